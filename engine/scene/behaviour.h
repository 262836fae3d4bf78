#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/fwd.h"
#include "engine/scene/routine.h"

#include <cstdint>

namespace Engine {

/// The one attachable base: game behaviours and engine components (colliders, renderers...) derive
/// from it and are added with `SceneObject::AddBehaviour<T>()`. The engine calls the virtual callbacks
/// below; each does nothing by default.
///
/// A behaviour runs while it is enabled and its object is active in the hierarchy. Its life:
/// - `Awake` once, when it is added to an object active in the hierarchy, or at the object's first
///   activation (even when the behaviour itself is disabled);
/// - `OnEnable` whenever it starts running, `OnDisable` whenever it stops (also before `OnDestroy`);
/// - `Start` once, in the pending-start pass of the first frame that begins after it started
///   running; no `FixedUpdate`, `Update` or `LateUpdate` reaches it before its `Start`;
/// - `FixedUpdate` every fixed step, `Update` and `LateUpdate` every frame, while it runs;
/// - `OnDestroy` when its destruction happens at the end of the frame (only after an `Awake`).
/// An exception escaping a callback is logged with the behaviour and the callback; the frame goes on.
class Behaviour : public Object {
  public:
    ~Behaviour() override;

    /// The object it is attached to; missing once the behaviour is destroyed.
    [[nodiscard]] Ref<SceneObject> sceneObject() const;
    /// Its object's transform; missing once the behaviour is destroyed.
    [[nodiscard]] Ref<Transform> transform() const;

    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    /// Runs `OnEnable` or `OnDisable` at once when the change starts or stops the behaviour.
    void SetEnabled(bool enabled);
    /// True from just before `OnEnable` to just before `OnDisable`: enabled, on an object active in
    /// the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept { return running_; }

    /// Runs `routine` on this behaviour: at once up to its first wait, then once per frame after the
    /// `Update`s. It stops when the behaviour is destroyed or its object leaves the active hierarchy;
    /// disabling the behaviour alone does not stop it. The object must be active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops every routine started on this behaviour (a running one at its next wait).
    void StopAllRoutines() noexcept;

  protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class detail::Lifecycle;
    friend class detail::Destruction;
    friend class detail::StepLists;

    /// The frame steps a type without its own gets: each notes that it ran, so the frame stops calling
    /// it. Private, so that no override can call them on to here.
    virtual void FixedUpdate() { defaultSteps_ |= DefaultFixedUpdate; }
    virtual void Update() { defaultSteps_ |= DefaultUpdate; }
    virtual void LateUpdate() { defaultSteps_ |= DefaultLateUpdate; }

    static constexpr std::uint8_t DefaultFixedUpdate = 1U << 0U;
    static constexpr std::uint8_t DefaultUpdate = 1U << 1U;
    static constexpr std::uint8_t DefaultLateUpdate = 1U << 2U;

    /// The owner; a raw back link, null before attachment and after destruction.
    SceneObject* sceneObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    /// OnEnable has run and OnDisable has not run since.
    bool running_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    /// Its destruction has begun: it runs no more and is never woken.
    bool dying_ = false;
    bool destroyQueued_ = false;
    /// The steps whose default ran: the type has none of its own.
    std::uint8_t defaultSteps_ = 0;
};

}  // namespace Engine
