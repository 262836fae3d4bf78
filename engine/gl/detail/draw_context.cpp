#include "engine/gl/detail/draw_context.h"

#include "engine/gl/detail/shaders.h"

#include <string>

namespace Engine::detail {

namespace {

/// A lit program's stage with its variant's definitions.
std::string LitSource(const char* source, bool shadowed, bool textured) {
    return std::string("#version 330 core\n#define SHADOWED ") + (shadowed ? "1" : "0") +
           "\n#define TEXTURED " + (textured ? "1" : "0") + "\n" + source;
}

}  // namespace

LitProgram::LitProgram(bool shadowed, bool textured)
    : program("lit", LitSource(Shaders::LitVertex, shadowed, textured).c_str(),
              LitSource(Shaders::LitFragment, shadowed, textured).c_str()),
      model(program.Location("model")),
      viewProjection(program.Location("viewProjection")),
      normalMatrix(program.Location("normalMatrix")),
      color(program.Location("color")),
      lightDirection(program.Location("lightDirection")),
      ambient(program.Location("ambient")),
      mainTexture(program.Location("mainTexture")),
      sunViewProjection(program.Location("sunViewProjection")),
      shadowMap(program.Location("shadowMap")) {}

DepthProgram::DepthProgram()
    : program("depth", Shaders::DepthVertex, Shaders::DepthFragment),
      model(program.Location("model")),
      viewProjection(program.Location("viewProjection")) {}

const LitProgram& DrawContext::Lit(bool shadowed, bool textured) {
    std::unique_ptr<LitProgram>& variant = litPrograms[(shadowed ? 2 : 0) + (textured ? 1 : 0)];
    if (!variant) {
        variant = std::make_unique<LitProgram>(shadowed, textured);
    }
    return *variant;
}

const DepthProgram& DrawContext::Depth() {
    if (!depthProgram) {
        depthProgram = std::make_unique<DepthProgram>();
    }
    return *depthProgram;
}

const BatchProgram& DrawContext::Batch(bool picture) {
    std::unique_ptr<BatchProgram>& variant = batchPrograms[picture ? 1 : 0];
    if (!variant) {
        variant = std::make_unique<BatchProgram>(picture);
    }
    return *variant;
}

BatchProgram::BatchProgram(bool picture)
    : program("batch", Shaders::BatchVertex,
              (std::string("#version 330 core\n#define PICTURE ") + (picture ? "1" : "0") + "\n" +
               Shaders::BatchFragment)
                  .c_str()),
      viewProjection(program.Location("viewProjection")),
      atlas(program.Location("atlas")) {}

}  // namespace Engine::detail
