/*
 * Turns what SDL has queued into the frame loop's own events, and takes presents and the time from
 * the window and SDL.
 */
#include "app/desktop_host.h"

#include "app/sdl_event_translation.h"

#include <SDL.h>

#include <optional>

namespace Zelto::App {

std::vector<AppEvent> DesktopHost::PollEvents() {
    std::vector<AppEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Read anew for each event, so each is translated with the sizes current at that moment.
        const WindowMetrics metrics{window_.width(), window_.height(), window_.drawableWidth(),
                                    window_.drawableHeight()};
        if (std::optional<AppEvent> translated = TranslateSdlEvent(event, metrics)) {
            events.push_back(*translated);
        }
    }
    return events;
}

void DesktopHost::Present() {
    window_.Present();
    // Calling an empty std::function would throw.
    if (presented_) {
        presented_(Now());
    }
}

double DesktopHost::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace Zelto::App
