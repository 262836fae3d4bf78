#pragma once

#include "engine/ui/text_run.h"

#include <string_view>
#include <vector>

namespace Engine {

/// Reads text with markup into runs of one style each, starting from `base`. The tags, with names in
/// any case, nest and close by kind:
///   <b>...</b>                 bold
///   <i>...</i>                 italic
///   <color=#RRGGBB>...</color> also #RGB, #RGBA, #RRGGBBAA, a value in quotes, and the names black,
///                              blue, green, orange, purple, red, white and yellow
///   <size=40>...</size>        pixels per em; <size=150%> is a share of the base size
/// A tag left open lasts to the end. What is not one of these tags (an unknown name, a bad value, a
/// closing tag with nothing of its kind open) stays in the text as written. Neighbouring pieces of
/// the same style make one run; empty text gives no run.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base);

}  // namespace Engine
