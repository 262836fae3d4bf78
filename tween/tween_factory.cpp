/*
 * Builds a sequence of tweens by chained calls and hands it to an entity's time line. Each step is
 * made from a predicted pose and a running clock, and adding it moves both on to where the step
 * ends, so the next step can start there although nothing has played yet. The order of calls is
 * CreateFactory, then the steps, then one Start. Start merges the tweens into the entity's
 * component and returns the factory to a shared pool, so the caller's reference must not be used
 * after it.
 */
#include "tween/tween_factory.h"

#include "base/assert.h"
#include "engine/core/ref.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"
#include "integration/components/transform_comp.h"
#include "integration/entity_extensions.h"
#include "tween/kinds/destroy_entity_tween.h"
#include "tween/kinds/jump_tween.h"
#include "tween/kinds/position_tween.h"
#include "tween/kinds/rotation_swing_tween.h"
#include "tween/kinds/rotation_tween.h"
#include "tween/kinds/scale_tween.h"
#include "tween/kinds/shake_pos_tween.h"
#include "tween/kinds/shake_scale_tween.h"
#include "tween/kinds/tween_callback.h"
#include "tween/kinds/unbind_entity_tween.h"
#include "tween/local_tween_comp.h"
#include "tween/tween_comp.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr std::size_t InitialPoolCapacity = 10;

/// Every factory ever made (owned here, so one that is never started is not lost), and the stack of
/// idle ones.
struct FactoryStore {
    std::vector<std::unique_ptr<TweenFactory>> all;
    // Pointers into `all`, which keeps the ownership; a factory is on this stack only while idle.
    std::vector<TweenFactory*> pool;

    FactoryStore() { pool.reserve(InitialPoolCapacity); }
};

FactoryStore& Store() {
    // Made on the first call, so it does not depend on the order in which other statics are
    // initialized.
    static FactoryStore store;
    return store;
}

/// The length of the destroy and unbind steps: the smallest positive float, which leaves any start
/// time above 0 unchanged, so they take no time.
constexpr float InstantDuration = Engine::Mathf::Epsilon;

}  // namespace

TweenFactory::TweenFactory() : state{} {}

TweenFactory& TweenFactory::CreateFactory(Ecs::Entity entity, bool isLocal) {
    FactoryStore& store = Store();
    TweenFactory* factory = nullptr;
    if (store.pool.empty()) {
        store.all.push_back(std::unique_ptr<TweenFactory>(new TweenFactory()));
        // This pointer stays valid when `all` grows, since the vector then moves the owning
        // pointers and not the factories.
        factory = store.all.back().get();
    } else {
        // The factory returned last is reused first.
        factory = store.pool.back();
        store.pool.pop_back();
    }
    factory->Setup(entity, isLocal);
    return *factory;
}

void TweenFactory::Setup(Ecs::Entity e, bool isLocal) {
    ZELTO_ASSERT(e.IsAlive() && e.HasComponent<ZeltoEcsIntegration::Components::TransformComp>(),
                 "tweens need a live entity with a TransformComp");
    tweens.clear();
    // The pose is read once, here. If the entity moves between this call and Start, the steps
    // still begin from the pose read now.
    const Engine::Ref<Engine::Transform> transform = ZeltoEcsIntegration::EntityExtensions::GetTransform(e);
    state.currentScale = transform->localScale();
    state.currentPos = isLocal ? transform->localPosition() : transform->position();
    state.currentRot = isLocal ? transform->localRotation() : transform->rotation();
    // Times count from the sequence's own zero; Start shifts them onto the entity's clock.
    state.currentTime = 0.0f;
    state.entity = e;
    state.isLocal = isLocal;
    inUse_ = true;
}

// The one place where steps enter the sequence. It places the tween in time and carries the clock
// and the predicted pose to its end, which keeps the two in step with each other.
void TweenFactory::AddTween(std::shared_ptr<Tween> tween, float startTime, float endTime) {
    ZELTO_ASSERT(inUse_, "a started factory must not be used again");
    tween->startTime = startTime;
    tween->endTime = endTime;
    state.currentTime = endTime;
    // Must come before the push, which moves the pointer away.
    tween->Predict(state.currentPos, state.currentRot, state.currentScale);
    tweens.push_back(std::move(tween));
}

// Appends at the running clock: at 2 seconds, a duration of 0.5 gives a tween from 2 to 2.5 and
// leaves the clock at 2.5.
void TweenFactory::AddTween(std::shared_ptr<Tween> tween, float duration) {
    const float start = state.currentTime;
    AddTween(std::move(tween), start, start + duration);
}

void TweenFactory::AddPunch(std::shared_ptr<Tween> jump, std::shared_ptr<Tween> back, float duration) {
    const float start = state.currentTime;
    AddTween(std::move(jump), start, start);
    AddTween(std::move(back), duration);
}

TweenFactory& TweenFactory::Move(float duration, Vector3 movement, Easing::EasingFunction easingFunction) {
    // The tween is made before AddTween runs, so it captures the pose before this step; only then
    // does the prediction move on. The other steps rely on the same order.
    AddTween(PositionTween::Move(state.currentPos, movement, std::move(easingFunction)), duration);
    return *this;
}

TweenFactory& TweenFactory::MoveTo(float duration, Vector3 targetPos, Easing::EasingFunction easingFunction) {
    AddTween(PositionTween::MoveTo(state.currentPos, targetPos, std::move(easingFunction)), duration);
    return *this;
}

TweenFactory& TweenFactory::PunchMove(float duration, Vector3 movement,
                                      Easing::EasingFunction easingFunction) {
    const float start = state.currentTime;
    // Saved before the jump is added, because adding it replaces the predicted position with the
    // displaced one.
    const Vector3 rest = state.currentPos;
    // Takes no time, so the return below begins at the same start time and has the whole duration
    // to itself.
    AddTween(PositionTween::Move(rest, movement, &Easing::Linear), start, start);
    AddTween(PositionTween::MoveTo(state.currentPos, rest, std::move(easingFunction)), duration);
    return *this;
}

TweenFactory& TweenFactory::ShakePosition(float duration, float minDistance, float maxDistance,
                                          int nSamples) {
    AddTween(ShakePosTween::Shake(state.currentPos, minDistance, maxDistance, nSamples), duration);
    return *this;
}

TweenFactory& TweenFactory::Rotate(float duration, Quaternion deltaRot,
                                   Easing::EasingFunction easingFunction) {
    // Turns add up across calls, as each one starts from the rotation predicted after the last.
    AddTween(RotationTween::Rotate(state.currentRot, deltaRot, std::move(easingFunction)), duration);
    return *this;
}

TweenFactory& TweenFactory::RotateTo(float duration, Quaternion targetRotation,
                                     Easing::EasingFunction easingFunction) {
    AddTween(RotationTween::RotateTo(state.currentRot, targetRotation, std::move(easingFunction)), duration);
    return *this;
}

TweenFactory& TweenFactory::Scale(float duration, Vector3 scaleAmount,
                                  Easing::EasingFunction easingFunction) {
    AddTween(ScaleTween::Scale(state.currentScale, scaleAmount, std::move(easingFunction)), duration);
    return *this;
}

TweenFactory& TweenFactory::ScaleTo(float duration, Vector3 targetScale,
                                    Easing::EasingFunction easingFunction) {
    AddTween(ScaleTween::ScaleTo(state.currentScale, targetScale, std::move(easingFunction)), duration);
    return *this;
}

// A jump to the multiplied scale and an eased return: with a rest scale of 2 and an amount of 1.5,
// the scale jumps to 3 and comes back to 2 over the duration.
TweenFactory& TweenFactory::PunchScale(float duration, Vector3 scaleAmount,
                                       Easing::EasingFunction easingFunction) {
    const float start = state.currentTime;
    const Vector3 rest = state.currentScale;
    // Even a step without length needs a curve, as ScaleTween asserts that it has one.
    AddTween(ScaleTween::Scale(rest, scaleAmount, &Easing::Linear), start, start);
    // Returns to the saved scale rather than dividing by the amount, so an amount with a zero
    // component works too.
    AddTween(ScaleTween::ScaleTo(state.currentScale, rest, std::move(easingFunction)), duration);
    return *this;
}

TweenFactory& TweenFactory::ShakeScale(float duration, float minScaleDif, float maxScaleDif, int nSamples) {
    AddTween(ShakeScaleTween::Shake(state.currentScale, minScaleDif, maxScaleDif, nSamples), duration);
    return *this;
}

TweenFactory& TweenFactory::RotateSwing(float duration, Quaternion amount, std::int32_t numberOfShakes) {
    // The swing leaves the predicted rotation as it was, so a following step starts from the
    // middle of the swing.
    AddTween(RotationSwingTween::Swing(state.currentRot, amount, numberOfShakes), duration);
    return *this;
}

TweenFactory& TweenFactory::Jump(float duration, Vector3 jumpMovement) {
    AddTween(JumpTween::Jump(state.currentPos, jumpMovement), duration);
    return *this;
}

TweenFactory& TweenFactory::JumpTo(float duration, Vector3 endPos, Vector3 jumpMovement) {
    AddTween(JumpTween::JumpTo(state.currentPos, endPos, jumpMovement), duration);
    return *this;
}

TweenFactory& TweenFactory::AddCallback(std::function<void(Ecs::Entity)> action) {
    const float start = state.currentTime;
    // Start and end are equal, so the clock does not advance and the next step shares this start
    // time.
    AddTween(std::make_shared<TweenCallback>(std::move(action)), start, start);
    return *this;
}

TweenFactory& TweenFactory::DestroyEntity() {
    AddTween(DestroyEntityTween::DestroyEntity(), InstantDuration);
    return *this;
}

TweenFactory& TweenFactory::UnbindEntity() {
    AddTween(UnbindEntityTween::Unbind(), InstantDuration);
    return *this;
}

TweenFactory& TweenFactory::Wait(float duration) {
    ZELTO_ASSERT(inUse_, "a started factory must not be used again");
    // Adds no tween, only a gap before the next step. A wait at the end still counts, because
    // Start takes the length from this clock.
    state.currentTime += duration;
    return *this;
}

void TweenFactory::Start() {
    ZELTO_ASSERT(inUse_, "a factory is started once");
    const Ecs::Entity entity = state.entity;
    auto& comp = entity.AddComponent<TweenComp>();
    // Deliberately one way: the tag, once there, stays, so a world sequence started after a local one
    // is played by the local pass, with the world pose it captured written into the local pose.
    if (state.isLocal) {
        entity.AddComponent<LocalTweenComp>();
    }

    // On a time line already playing, this sequence starts now rather than at 0, where its tweens
    // would sort before the ones already started and never start, or start those a second time.
    const float offset = comp.time;
    // Begins with the length already there, so a short new sequence cannot cut a longer one off.
    float total = comp.totalTweenDuration;
    for (std::shared_ptr<Tween>& tween : tweens) {
        // Start and end move by the same offset, which keeps the duration: a step from 0 to 1
        // added at clock 1.5 runs from 1.5 to 2.5.
        tween->startTime += offset;
        tween->endTime += offset;
        total = std::max(total, tween->endTime);
        // Leaves null pointers behind in `tweens`; the clear below removes them.
        comp.tweensSortedByStartTime.push_back(std::move(tween));
    }
    // Only the tweens not yet started: every started one begins at or before the clock, every new or
    // waiting one after it. Stable, so equal start times keep build order (a punch's jump before its
    // return, callbacks in the order they were added).
    std::stable_sort(comp.tweensSortedByStartTime.begin() + comp.tweenStartIdx,
                     comp.tweensSortedByStartTime.end(),
                     [](const std::shared_ptr<Tween>& a, const std::shared_ptr<Tween>& b) {
                         // Must stay a strict comparison: with <=, equal start times would break
                         // the ordering the sort requires.
                         return a->startTime < b->startTime;
                     });
    // The sequence's own clock is included for the sake of a wait at the end: a move of 1 second
    // and a wait of 2 give a length of 3, though the last tween ends at 1.
    comp.totalTweenDuration = std::max(total, offset + state.currentTime);

    tweens.clear();
    // A late call through the old reference now trips the assertions, until the factory is handed
    // out again.
    inUse_ = false;
    // Comes last, since from here on the next CreateFactory may hand this object to another
    // caller.
    Store().pool.push_back(this);
}

// Counts the idle factories only, not those still being filled.
int TweenFactory::PoolCount() noexcept {
    return static_cast<int>(Store().pool.size());
}

void TweenFactory::ResetForTests() {
    FactoryStore& store = Store();
    // The stack goes first, as its pointers would dangle once the owners are cleared. References
    // that callers still hold end here as well.
    store.pool.clear();
    store.all.clear();
}

}  // namespace Zelto::Tween
