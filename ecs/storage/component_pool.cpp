/*
 * Throws for `ComponentPool<T>::DebugSetComponent`, which rejects an empty value before it tries
 * the cast to `T`.
 */
#include "ecs/storage/component_pool.h"

#include "ecs/errors.h"

namespace Zelto::Ecs::detail {

void ThrowEmptyDebugValue() {
    throw NullReferenceError("DebugSetComponent was given an empty value");
}

void ThrowDebugValueOfOtherType() {
    throw InvalidCastError("DebugSetComponent was given a value of another component type");
}

}  // namespace Zelto::Ecs::detail
