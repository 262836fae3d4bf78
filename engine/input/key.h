#pragma once

#include <cstdint>

namespace Engine {

/// A key of the keyboard, as Input reports it and InputFeed takes it. The window maps its own key
/// codes onto these; keys it cannot map are not reported.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    /// The digit keys of the main block, 0 to 9.
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
};

/// The number of keys above.
inline constexpr int KeyCount = static_cast<int>(Key::DownArrow) + 1;

}  // namespace Engine
