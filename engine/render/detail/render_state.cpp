/*
 * Keeps the state in one heap object; a reset assigns over it, so references from State() stay
 * valid.
 */
#include "engine/render/detail/render_state.h"

namespace Engine::detail {

RenderState& State() {
    static RenderState& state = *new RenderState();
    return state;
}

void ResetState() {
    State() = RenderState();
}

}  // namespace Engine::detail
