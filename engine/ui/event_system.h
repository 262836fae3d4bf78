#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// Takes the pointer and the fingers to the screen interface. While one runs, each frame's pointer
/// events reach the widgets in the interface's event dispatch stage, after the input snapshot and
/// before every Update, in the order they happened:
/// - a press (button 0 of the mouse, or a finger) goes to the topmost raycast-target widget under it
///   (UiWidgets), which hides everything below; the widget's nearest Button, on its object or above,
///   is pressed (none: the press is taken and goes nowhere);
/// - a release over the same button clicks it (Button::Click: listeners run when it is enabled and
///   interactable); a release anywhere else, or over nothing, clicks nothing. A press and a release
///   in one frame click.
/// Without a running event system no press is taken and no pointer is over a widget.
class EventSystem final : public Behaviour {
  public:
    ~EventSystem() override;

    /// The one that dispatches: of the running event systems, the one that started running first.
    /// Missing when none runs.
    [[nodiscard]] static Ref<EventSystem> current();

    /// Whether a pointer is over a raycast-target widget now: -1 asks about the mouse (pointer 0,
    /// which a first finger also moves; false until the pointer has a position), another id about the
    /// finger with that id (false when that finger is not down and did not lift in this frame).
    [[nodiscard]] bool IsPointerOverWidget(int pointerId = -1) const;

    /// No event system is running. For the UI module's reset.
    static void ResetForTests() noexcept;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
