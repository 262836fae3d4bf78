#pragma once

#include <cstdint>

/// Declarations of the scene library's types, for headers that only name them.
namespace Engine {

template <class T>
class Ref;

class Object;
class SceneObject;
class Transform;
class RectTransform;
class Behaviour;
class Scene;
class Routine;
class RoutineHandle;
class SceneGraph;

/// The transform an object is made with: a plain one, or a rectangle transform for screen interface.
enum class TransformKind : std::uint8_t { Plain, Rect };

namespace detail {
class Lifecycle;
class Destruction;
class Routines;
class StepLists;
}  // namespace detail

}  // namespace Engine
