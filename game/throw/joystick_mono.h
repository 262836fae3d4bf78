#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace ZeltoGame::Mono {

/// An on-screen joystick: the rectangles JoystickInputSystem reads and moves. It acts on nothing
/// itself; the system finds every active one when the level wakes. The drag is measured from the
/// base's pivot and the knob is placed by its anchored position, so both sit at the base's centre.
class JoystickMono final : public Engine::Behaviour {
  public:
    enum class JoystickType : std::int32_t {
        /// Stays where it is authored; starts only on a touch that begins inside its base.
        Static = 0,
        /// The base goes under the finger wherever a touch begins that is not over a widget.
        Dynamic = 1,
        /// As Dynamic, and the base follows the finger dragged beyond its radius.
        DynamicAndFloating = 2,
    };
    BOOST_DESCRIBE_NESTED_ENUM(JoystickType, Static, Dynamic, DynamicAndFloating)

    /// The area in whose space a dynamic joystick's base is placed.
    Engine::Ref<Engine::RectTransform> knobContainerContainer;
    /// The base; half its width is the joystick's radius.
    Engine::Ref<Engine::RectTransform> knobContainer;
    /// The handle inside the base.
    Engine::Ref<Engine::RectTransform> knob;
    JoystickType joystickType = JoystickType::Static;
    ZELTO_REFLECT(JoystickMono, (), (knobContainerContainer, knobContainer, knob, joystickType))

    /// The load-time check of a file's joystick: the three rectangles are set and the base is wider
    /// than 0 (Engine::ContentError otherwise).
    static void CheckContent(JoystickMono& joystick);
};

}  // namespace ZeltoGame::Mono
