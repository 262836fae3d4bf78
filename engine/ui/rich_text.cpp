/*
 * Turns marked-up text into styled runs in a single pass. ParseRichText walks the characters and
 * offers each bracketed piece to a StyleStack, which either changes its open styles or refuses the
 * piece. Refused pieces and ordinary characters go to Append with the style current at that point.
 * The colour and size parsers report a bad value as an empty optional, and that is what makes the
 * stack refuse a tag.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are lower case because ParseColor lowers its input before comparing.
constexpr std::array<NamedColor, 8> ColorNames = {{
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
    {"purple", {160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // std::tolower is undefined for negative values other than EOF, hence the cast through
        // unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return std::nullopt;
}

/// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; alpha 1 when absent.
std::optional<Color> ParseHexColor(std::string_view value) {
    if (value.empty() || value.front() != '#') {
        return std::nullopt;
    }
    const std::string_view digits = value.substr(1);
    // Up to four digits means one per channel, otherwise two. Five digits give perChannel 2 and
    // match neither 6 nor 8, so the check below rejects them, as it does a lone "#".
    const std::size_t perChannel = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * perChannel && digits.size() != 4 * perChannel) {
        return std::nullopt;
    }
    std::array<float, 4> channels = {0.0f, 0.0f, 0.0f, 1.0f};
    // Channels not reached keep their initial value, which leaves alpha at 1 for the three-channel
    // forms. In #F80 the levels 15, 8 and 0 become 255, 136 and 0 before the division.
    for (std::size_t channel = 0; channel * perChannel < digits.size(); ++channel) {
        int level = 0;
        for (std::size_t i = 0; i < perChannel; ++i) {
            const std::optional<int> digit = HexDigit(digits[channel * perChannel + i]);
            if (!digit) {
                return std::nullopt;
            }
            level = level * 16 + *digit;
        }
        // One digit stands for itself twice: #F80 is #FF8800.
        channels[channel] = static_cast<float>(perChannel == 1 ? level * 17 : level) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ParseColor(std::string_view value) {
    if (std::optional<Color> hex = ParseHexColor(value)) {
        return hex;
    }
    const std::string name = Lower(value);
    for (const NamedColor& named : ColorNames) {
        if (named.name == name) {
            return named.color;
        }
    }
    return std::nullopt;
}

/// "40" or "40.5" pixels, or "150%" of the base size; positive.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) {
        value.remove_suffix(1);
    }
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be used up, so "40px" is rejected. Writing the test as !(number > 0)
    // also turns away NaN, which a plain number <= 0 would let through.
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0.0f)) {
        return std::nullopt;
    }
    return percent ? baseSize * number / 100.0f : number;
}

/// The style changes open at a point of the text, by kind; a closing tag ends the latest of its kind.
class StyleStack {
  public:
    explicit StyleStack(const TextStyle& base) : base_(base) {}

    // Builds the style afresh from what is open, so closing a tag brings back the enclosing colour
    // or size, or the base one when none is left.
    [[nodiscard]] TextStyle Current() const {
        TextStyle style = base_;
        style.bold = bold_ > 0;
        style.italic = italic_ > 0;
        if (!colors_.empty()) {
            style.color = colors_.back();
        }
        if (!sizes_.empty()) {
            style.size = sizes_.back();
        }
        return style;
    }

    /// Applies the tag between '<' and '>'; false when it is not a tag (it then stays text).
    bool Apply(std::string_view tag) {
        // Without an equals sign, find gives npos and substr takes the whole tag as the name.
        // Spaces are not trimmed, so "< b>" is no tag.
        const std::size_t equals = tag.find('=');
        const std::string name = Lower(tag.substr(0, equals));
        if (equals == std::string_view::npos) {
            return ApplyBare(name);
        }
        std::string_view value = tag.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (name == "color") {
            const std::optional<Color> color = ParseColor(value);
            if (color) {
                colors_.push_back(*color);
            }
            return color.has_value();
        }
        if (name == "size") {
            // Percentages are taken of the base size, not of the enclosing tag's: with a base of
            // 20, a 150% tag inside another 150% tag still gives 30.
            const std::optional<float> size = ParseSize(value, base_.size);
            if (size) {
                sizes_.push_back(*size);
            }
            return size.has_value();
        }
        return false;
    }

  private:
    bool ApplyBare(const std::string& name) {
        if (name == "b" || name == "i") {
            // Counted rather than flagged, so two nested bold tags need two closing ones.
            ++(name == "b" ? bold_ : italic_);
            return true;
        }
        if (name == "/b" || name == "/i") {
            int& open = name == "/b" ? bold_ : italic_;
            if (open == 0) {
                return false;
            }
            --open;
            return true;
        }
        if (name == "/color") {
            return Close(colors_);
        }
        if (name == "/size") {
            return Close(sizes_);
        }
        return false;
    }

    template <class T>
    static bool Close(std::vector<T>& open) {
        if (open.empty()) {
            return false;
        }
        open.pop_back();
        return true;
    }

    TextStyle base_;
    // Each kind has its own counter or stack, which lets tags of different kinds overlap: closing
    // bold while a later italic is open leaves the italic alone.
    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
};

void Append(std::vector<TextRun>& runs, char c, const TextStyle& style) {
    // Comparing styles, not tag positions, keeps a tag pair with nothing between from splitting a
    // run.
    if (runs.empty() || runs.back().style != style) {
        runs.push_back({std::string(), style});
    }
    runs.back().text += c;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base) {
    std::vector<TextRun> runs;
    StyleStack styles(base);
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            const std::size_t close = markup.find('>', i + 1);
            // The piece runs to the first '>'. When it is refused only the '<' becomes text and
            // scanning resumes just after it, so in "a < b <b>c" the first '<' stays as written
            // and the later tag still makes "c" bold.
            if (close != std::string_view::npos && styles.Apply(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        Append(runs, markup[i], styles.Current());
        ++i;
    }
    return runs;
}

}  // namespace Engine
