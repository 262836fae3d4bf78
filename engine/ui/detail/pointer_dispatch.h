#pragma once

#include "engine/core/ref.h"
#include "engine/input/input_event.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"

#include <map>
#include <span>

namespace Engine::detail {

/// The presses going on, one per pointer, and the dispatch of a frame's pointer events to buttons
/// (the rules are on EventSystem).
class PointerDispatch {
  public:
    /// Plays `events` in order while an event system runs; without one, drops every press.
    void Dispatch(std::span<const InputEvent> events);
    /// Forgets every press.
    void Reset() noexcept { pressed_.clear(); }

  private:
    void Press(int pointer, Vector2 position);
    void Release(int pointer, Vector2 position);

    /// By pointer: -1 for the mouse's button 0, the finger id otherwise. A missing button is a press
    /// that a widget without a button took.
    std::map<int, Ref<Button>> pressed_;
};

}  // namespace Engine::detail
