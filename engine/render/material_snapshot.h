#pragma once

#include "engine/math/color.h"

#include <string>

namespace Engine {

/// What a material looks like at one moment, as a drawing backend reads it from a RenderFrame.
struct MaterialSnapshot {
    Color color = Color::white;
    /// The texture's logical name under the assets root; empty for none.
    std::string mainTexture;

    friend bool operator==(const MaterialSnapshot&, const MaterialSnapshot&) = default;
};

}  // namespace Engine
