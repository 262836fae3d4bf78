#pragma once

#include "engine/math/color.h"

#include <string>

namespace Engine {

/// How a piece of text looks.
struct TextStyle {
    Color color = Color::white;
    /// Pixels per em, in the units of the text's canvas.
    float size = 14.0f;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A piece of text in one style, markup removed; it may hold line breaks ('\n').
struct TextRun {
    /// UTF-8.
    std::string text;
    TextStyle style;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace Engine
