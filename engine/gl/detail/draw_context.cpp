#include "engine/gl/detail/draw_context.h"

#include "engine/gl/detail/shaders.h"

namespace Engine::detail {

LitProgram::LitProgram()
    : program("lit", Shaders::LitVertex, Shaders::LitFragment),
      model(program.Location("model")),
      viewProjection(program.Location("viewProjection")),
      normalMatrix(program.Location("normalMatrix")),
      color(program.Location("color")),
      lightDirection(program.Location("lightDirection")),
      ambient(program.Location("ambient")),
      textured(program.Location("textured")),
      mainTexture(program.Location("mainTexture")),
      sunViewProjection(program.Location("sunViewProjection")),
      shadowed(program.Location("shadowed")),
      shadowMap(program.Location("shadowMap")) {}

DepthProgram::DepthProgram()
    : program("depth", Shaders::DepthVertex, Shaders::DepthFragment),
      model(program.Location("model")),
      sunViewProjection(program.Location("sunViewProjection")) {}

BatchProgram::BatchProgram()
    : program("batch", Shaders::BatchVertex, Shaders::BatchFragment),
      viewProjection(program.Location("viewProjection")),
      atlas(program.Location("atlas")),
      picture(program.Location("picture")) {}

}  // namespace Engine::detail
