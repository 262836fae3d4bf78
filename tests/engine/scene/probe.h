#pragma once

#include "engine/assets/resource.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

/// A registered behaviour that writes each of its callbacks to Calls() as "label.Callback" and counts
/// the live instances, so tests see what woke and what was freed.
class Probe : public Behaviour {
  public:
    Probe();
    explicit Probe(std::string label);
    ~Probe() override;

    /// Probes allocated now.
    [[nodiscard]] static int Live() noexcept;
    /// Runs inside every Probe's Awake (after it is recorded); cleared before each test.
    static std::function<void(Probe&)>& AwakeHook();

    std::string label;
    ZELTO_REFLECT(Probe, (), (label))

  protected:
    void Awake() override;
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void Record(std::string_view callback) const;
};

/// A record nested in a behaviour, holding a reference of its own.
struct Target {
    Ref<SceneObject> target;
    int weight = 0;
    ZELTO_REFLECT(Target, (), (target, weight))
};

/// References of every kind. Its Awake notes where its probe sits ("in the scene" or "outside"), so a
/// test sees that references were remapped before anything woke. It lets go of them in OnDestroy, as
/// the rule for behaviour-to-behaviour references asks.
class Linker final : public Probe {
  public:
    Ref<SceneObject> object;
    Ref<Transform> transform;
    Ref<Probe> probe;
    Ref<Linker> peer;
    Ref<Template> spawn;
    std::vector<Ref<Transform>> points;
    Target nested;
    ZELTO_REFLECT(Linker, (Probe), (object, transform, probe, peer, spawn, points, nested))

  protected:
    void Awake() override;
    void OnDestroy() override;
};

/// A data resource shaped like the game's level list.
class LevelList final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "a level list";
    std::vector<std::string> levels;
    Ref<Template> loadingPopup;
    ZELTO_REFLECT(LevelList, (), (levels, loadingPopup))
};

/// Registers Probe ("Probe") and Linker ("Linker"); install it with TypeRegistry::Install.
void RegisterProbeTypes();

/// The fixtures of the scene tests, as an assets root: tests/fixtures/engine_scene.
[[nodiscard]] std::string FixtureAssets();

}  // namespace Engine::Testing
