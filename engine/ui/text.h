#pragma once

#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_run.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Where text sits in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                    LowerLeft, LowerCenter, LowerRight)

/// Screen-space text in its rectangle, in the widget's colour, with markup for bold, italic, colour and
/// size (see ParseRichText) unless `richText` is off. The runs and the layout are worked out when asked
/// for after a change, headless; the screen front end draws them.
class Text final : public Graphic {
  public:
    ~Text() override;

    /// UTF-8, with markup when `richText` is on.
    std::string text;
    /// Pixels per em, in canvas units; 14 by default, positive.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Whether tags in `text` are markup; true by default. Off, the text is shown as written.
    bool richText = true;

    /// `text` in runs of one style, markup removed, starting from the colour and the font size.
    /// Valid until the text or those settings change.
    [[nodiscard]] const std::vector<TextRun>& runs() const;
    /// The size the runs take (widest line, lines' heights). Valid as runs() is.
    [[nodiscard]] const TextLayout& layout() const;

    ZELTO_REFLECT(Text, (Graphic), (text, fontSize, alignment, richText))

  private:
    /// What the runs and the layout were worked out from.
    struct Source {
        std::string text;
        bool richText = true;
        TextStyle base;
        friend bool operator==(const Source&, const Source&) = default;
    };

    void Refresh() const;

    mutable std::optional<Source> source_;
    mutable std::vector<TextRun> runs_;
    mutable TextLayout layout_;
};

}  // namespace Engine
