/*
 * Logs haptic requests and passes effects on to an optional device. The static methods share one
 * function-local state, without locking, and its log grows until ResetForTests clears it.
 */
#include "engine/services/haptics.h"

#include <utility>

namespace Engine {
namespace {

struct HapticsState {
    std::unique_ptr<HapticsDevice> device;
    bool active = true;
    std::vector<HapticsCall> calls;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

bool Haptics::isSupported() {
    const HapticsState& state = State();
    return state.device != nullptr && state.device->isSupported();
}

bool Haptics::active() noexcept {
    return State().active;
}

void Haptics::SetActive(bool active) {
    HapticsState& state = State();
    state.calls.push_back({HapticsCall::Kind::SetActive, active, HapticKind::Selection});
    state.active = active;
}

void Haptics::Play(HapticKind kind) {
    HapticsState& state = State();
    // Recorded before the checks, so a Play made while switched off or without a device still
    // appears in calls().
    state.calls.push_back({HapticsCall::Kind::Play, false, kind});
    // isSupported() is false for a null device, so the dereference below needs no check of its
    // own.
    if (state.active && isSupported()) {
        state.device->Play(kind);
    }
}

const std::vector<HapticsCall>& Haptics::calls() noexcept {
    return State().calls;
}

void Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) {
    State().device = std::move(device);
}

void Haptics::ResetForTests() {
    HapticsState& state = State();
    state.device.reset();
    state.active = true;
    state.calls.clear();
}

}  // namespace Engine
