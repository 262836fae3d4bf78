#pragma once

#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/click_event.h"

namespace Engine {

/// A clickable widget. It draws nothing itself: the Image or Text on its object or below it takes the
/// pointer, and a press and a release on the same button click it (EventSystem). A button that is
/// disabled or not interactable still takes the pointer from what lies under it, and from buttons
/// above it in the hierarchy, but its clicks do nothing.
class Button final : public Behaviour {
  public:
    ~Button() override;

    /// Whether clicks run the listeners; true by default.
    bool interactable = true;

    /// The listeners of a click.
    [[nodiscard]] ClickEvent& onClick() noexcept { return onClick_; }
    /// A click: runs the listeners when the button is interactable and running (enabled, on an object
    /// active in the hierarchy); otherwise does nothing. The event system calls it, and so may a bot.
    void Click();

    ZELTO_REFLECT(Button, (), (interactable))

  private:
    ClickEvent onClick_;
};

}  // namespace Engine
