/*
 * Builds shader programs on demand and keeps them for reuse. A variant is picked by its flags,
 * which become preprocessor definitions in front of the shared source, so one source yields
 * several programs. The accessors build an empty slot on its first request and return the stored
 * program afterwards; BuildPrograms goes through the same accessors to fill the slots ahead of
 * drawing.
 */
#include "engine/gl/detail/draw_context.h"

#include "engine/gl/detail/shaders.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace Engine::detail {

namespace {

/// A program variant's stage: the version line, the variant's definitions (each 0 or 1), the source.
std::string VariantSource(const char* source,
                          std::initializer_list<std::pair<const char*, bool>> definitions) {
    // GLSL wants the version directive ahead of any other code, so the definitions go between it
    // and the source.
    std::string text = "#version 330 core\n";
    for (const auto& [name, on] : definitions) {
        text.append("#define ").append(name).append(on ? " 1\n" : " 0\n");
    }
    return text + source;
}

}  // namespace

// Both stages get the same definitions, so what the vertex stage passes on matches what the
// fragment stage reads. The locations are looked up in the finished program, which works because
// `program` is declared before them and members are initialised in declaration order.
LitProgram::LitProgram(bool shadowed, bool textured)
    : program("lit",
              VariantSource(Shaders::LitVertex, {{"SHADOWED", shadowed}, {"TEXTURED", textured}}).c_str(),
              VariantSource(Shaders::LitFragment, {{"SHADOWED", shadowed}, {"TEXTURED", textured}}).c_str()),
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
    // The flags form a two-bit index: shadowed but untextured is 2, both together 3.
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

// A program already made is left as it is, so calling this again builds nothing.
void DrawContext::BuildPrograms() {
    for (const bool shadowed : {false, true}) {
        for (const bool textured : {false, true}) {
            static_cast<void>(Lit(shadowed, textured));
        }
    }
    static_cast<void>(Depth());
    for (const bool picture : {false, true}) {
        static_cast<void>(Batch(picture));
    }
}

// Only the fragment stage depends on `picture`; the vertex source goes in unchanged.
BatchProgram::BatchProgram(bool picture)
    : program("batch", Shaders::BatchVertex,
              VariantSource(Shaders::BatchFragment, {{"PICTURE", picture}}).c_str()),
      viewProjection(program.Location("viewProjection")),
      atlas(program.Location("atlas")) {}

}  // namespace Engine::detail
