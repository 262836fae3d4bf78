/*
 * Maps each quality step to backend settings and a message text, and recognises CPU renderers by
 * name, all without shared state.
 */
#include "engine/gl/draw_quality.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {

GlBackendSettings SettingsAt(DrawQuality quality, bool debugDraw) noexcept {
    GlBackendSettings settings;
    settings.debugDraw = debugDraw;
    settings.shadows = quality == DrawQuality::High;
    // Stays on at NoShadows, so the first step down from High gives up shadows alone.
    settings.multisample = quality == DrawQuality::High || quality == DrawQuality::NoShadows;
    // Low falls through to 1.0f like the two steps above it, so only the last two shrink the
    // views: 1920 pixels across become 1440, then 960.
    settings.drawingScale = quality == DrawQuality::ThreeQuarterResolution ? 0.75f
                            : quality == DrawQuality::HalfResolution       ? 0.5f
                                                                           : 1.0f;
    return settings;
}

std::string_view Describe(DrawQuality quality) noexcept {
    switch (quality) {
        case DrawQuality::High:
            return "shadows and smoothed edges at full resolution";
        case DrawQuality::NoShadows:
            return "smoothed edges, no shadows, at full resolution";
        case DrawQuality::Low:
            return "no shadows, no smoothed edges, at full resolution";
        case DrawQuality::ThreeQuarterResolution:
            return "no shadows, no smoothed edges, the scene at 3/4 resolution";
        case DrawQuality::HalfResolution:
            return "no shadows, no smoothed edges, the scene at 1/2 resolution";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

bool IsSoftwareRenderer(std::string_view renderer) noexcept {
    // As the implementations name themselves, in lower case.
    static constexpr std::array<std::string_view, 6> Names = {
        "llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "basic render driver"};
    // Without the cast to unsigned char, a negative char would be undefined behaviour in
    // std::tolower.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::ranges::any_of(Names, [&](std::string_view name) {
        // Only the renderer's characters are lowered, so an entry of Names with a capital would
        // never match. A name may stand anywhere in the string.
        return !std::ranges::search(renderer, name, [&](char a, char b) { return lower(a) == b; }).empty();
    });
}

}  // namespace Engine
