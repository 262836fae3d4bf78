/*
 * Caches a text's runs and layout, and rebuilds both on access when the inputs they were made from
 * have changed.
 */
#include "engine/ui/text.h"

#include "engine/ui/rich_text.h"

#include <utility>

namespace Engine {

Text::~Text() = default;

const std::vector<TextRun>& Text::runs() const {
    Refresh();
    return runs_;
}

const TextLayout& Text::layout() const {
    Refresh();
    return layout_;
}

void Text::Refresh() const {
    Source now{text, richText, {color, static_cast<float>(fontSize), false, false}};
    if (source_ == now) {
        return;
    }
    if (now.richText) {
        runs_ = ParseRichText(now.text, now.base);
    } else if (now.text.empty()) {
        runs_.clear();
    } else {
        runs_ = {{now.text, now.base}};
    }
    layout_ = TextLayout::Measure(runs_);
    // Moved only at the end, because the steps above still read `now`.
    source_ = std::move(now);
}

}  // namespace Engine
