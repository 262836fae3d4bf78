#pragma once

#include "ecs/world/system_manager.h"
#include "ecs/world/world.h"
#include "engine/runtime/frame_stage.h"
#include "engine/scene/behaviour.h"
#include "integration/system_steps.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Zelto::ZeltoEcsIntegration {

namespace Systems {
class ReplaySystem;
}

/// The behaviour that turns one level scene into one ECS run: it owns the level's `World` and its
/// `SystemManager` and drives them from the engine's callbacks, writing the engine's times into
/// `DTime` first. It is the only place the ECS is driven. A level scene carries one object with a
/// concrete subclass, which implements `AddSystems` and `OnInject`:
///
///     class LevelController final : public Zelto::ZeltoEcsIntegration::EasyLevelController {
///       protected:
///         void AddSystems() override {
///             systemManager().AddSystem(std::make_unique<Systems::LevelLoadingSystem>(), 0);
///             systemManager().AddSystem(std::make_unique<Zelto::Systems::RawInputSystem>(), 0);
///         }
///         void OnInject() override { systemManager().Inject(levelState); }
///       private:
///         LevelState levelState;
///     };
///
/// At creation (Awake): a new world, a new manager bound to it, `AddSystems`, `record` set to true,
/// `OnInject`, then `SystemManager::Awake` (injection into every system, then each active system's
/// Awake). Then, in live mode: `Start` before the first frame; each fixed step `DTime::fixedDeltaTime`
/// and `FixedUpdate`; each frame `DTime::deltaTime` and `Update`; after each frame `LateUpdate`. In
/// playback mode (`record` false, set in `OnInject` together with `replaySystem`) the frame and
/// after-frame steps go to the replay system instead and the fixed steps drive nothing; a replay
/// system that has no recording to play (it records instead) leaves the level in live mode. When the
/// controller is destroyed (with its scene, or on its own) it runs `World::Destroy`: every system's
/// OnDestroy, then every entity with components is destroyed, and with it every bound scene object.
/// The world itself stays until the next scene load completes (IntegrationModule, which a level
/// needs installed), so handles that the scene's other objects keep can still be tested.
///
/// While the frame profile runs (Engine::FrameProfile) when a controller wakes, its systems' steps
/// are timed too, per system and stage, under SystemProfileKey: those the system's class has
/// (AddSystem with its SystemSteps; a system added to the manager directly, each of them), and the
/// delayed calls of all the systems under DelayedCallsProfileKey.
class EasyLevelController : public Engine::Behaviour {
  public:
    /// The stages whose behaviour callbacks run the systems' passes, in live mode: FixedUpdate,
    /// Update (each system's delayed calls, then its Update), LateUpdate.
    static constexpr std::array<Engine::FrameStage, 3> SystemStages = {
        Engine::FrameStage::FixedUpdate, Engine::FrameStage::Update, Engine::FrameStage::LateUpdate};

    /// A system class's name without its namespaces ("TweenSystem"), as SystemProfileKey takes it.
    [[nodiscard]] static std::string SystemClassName(const std::type_info& systemClass);
    /// The frame profile's key of the system whose class is named `systemName` (no namespaces), in
    /// `stage`.
    [[nodiscard]] static std::string SystemProfileKey(Engine::FrameStage stage, std::string_view systemName);
    /// The frame profile's key of the systems' delayed calls, which the Update pass ticks for every
    /// system, active or not, just before its Update.
    [[nodiscard]] static std::string DelayedCallsProfileKey();

    ~EasyLevelController() override;

    /// The level's world; made at creation.
    [[nodiscard]] Ecs::World& gameWorld() const noexcept { return *gameWorld_; }
    /// The level's system manager, bound to gameWorld(); made at creation.
    [[nodiscard]] Ecs::SystemManager& systemManager() const noexcept { return *systemManager_; }

  protected:
    EasyLevelController();

    /// Registers the level's shared records with `systemManager().Inject`. Runs after AddSystems, so
    /// a subclass that wants playback sets `record` to false and `replaySystem` here.
    virtual void OnInject() = 0;
    /// Adds the level's systems in run order, each with its group bits.
    virtual void AddSystems() = 0;

    /// Appends `system` to the manager with its group bits (SystemManager::AddSystem), telling the
    /// frame profile the steps its class has (`SystemSteps::Of<S>()`), the only ones it times.
    void AddSystem(std::unique_ptr<Ecs::System> system, int groupFlags, SystemSteps steps);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The recorder and player of playback mode; null unless a subclass sets it. Owned by the manager.
    Systems::ReplaySystem* replaySystem = nullptr;
    /// True: live driving; false: playback through `replaySystem`. Creation sets it to true after
    /// AddSystems, so only OnInject can change it, and back to true after OnInject when the replay
    /// system has nothing to play.
    bool record = true;

  private:
    // The manager is declared after the world, so it goes first and unsubscribes from a live world.
    std::unique_ptr<Ecs::World> gameWorld_;
    std::unique_ptr<Ecs::SystemManager> systemManager_;
    /// The steps of the systems added with AddSystem.
    std::vector<std::pair<const Ecs::System*, SystemSteps>> systemSteps_;
};

}  // namespace Zelto::ZeltoEcsIntegration
