#pragma once

#include "engine/assets/resource.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The behaviour and data types the scene loader fuzzer registers: those the test fixtures name
/// (Probe, Linker, Elsewhere and the data records), so the fixtures seed the corpus as they are, and
/// Chaos, whose callbacks change the scenes while a load completes.
namespace Engine::Fuzzing {

class Probe : public Behaviour {
  public:
    std::string label;
    ZELTO_REFLECT(Probe, (), (label))
};

struct Target {
    Ref<SceneObject> target;
    int weight = 0;
    ZELTO_REFLECT(Target, (), (target, weight))
};

class Linker final : public Probe {
  public:
    Ref<SceneObject> object;
    Ref<Transform> transform;
    Ref<Probe> probe;
    Ref<Linker> peer;
    Ref<Template> spawn;
    std::vector<Ref<Transform>> points;
    Target nested;
    Ref<RectTransform> panel;
    ZELTO_REFLECT(Linker, (Probe), (object, transform, probe, peer, spawn, points, nested, panel))

  protected:
    /// Breaks the loops a file can close between linkers.
    void OnDestroy() override;
};

class Elsewhere final : public Behaviour {
  public:
    int count = 0;
    ZELTO_REFLECT(Elsewhere, (), (count))
};

enum class ChaosAction : std::uint8_t {
    None,
    DestroySelf,
    DestroyTarget,
    Reparent,
    Unparent,
    Deactivate,
    Keep,
    InstantiateTemplate,
    InstantiateTarget,
    LoadTemplate,
    LoadData,
    LoadScene,
};
BOOST_DESCRIBE_ENUM(ChaosAction, None, DestroySelf, DestroyTarget, Reparent, Unparent, Deactivate, Keep,
                    InstantiateTemplate, InstantiateTarget, LoadTemplate, LoadData, LoadScene)

enum class ChaosMoment : std::uint8_t { AfterLoad, Awake, OnEnable, Start, Update, OnDisable, OnDestroy };
BOOST_DESCRIBE_ENUM(ChaosMoment, AfterLoad, Awake, OnEnable, Start, Update, OnDisable, OnDestroy)

/// Does `action` at `moment`: destroys, reparents, deactivates or keeps objects, instantiates, loads
/// resources and scenes, while its own file is loaded or woken. It keeps to the preconditions a game
/// must keep (it moves only objects active in the hierarchy, keeps only roots, and so on); every action
/// of one input counts against a budget, so callbacks that copy themselves end.
class Chaos final : public Behaviour {
  public:
    ChaosAction action = ChaosAction::None;
    ChaosMoment moment = ChaosMoment::Awake;
    Ref<SceneObject> target;
    Ref<Template> spawn;
    std::string name;
    ZELTO_REFLECT(Chaos, (), (action, moment, target, spawn, name))

    /// The actions every input may take: reset before each one.
    static void ResetBudget() noexcept;
    /// The AfterLoad moment, run by the type's after-load hook.
    void AfterLoad() { Act(ChaosMoment::AfterLoad); }

  protected:
    void Awake() override { Act(ChaosMoment::Awake); }
    void OnEnable() override { Act(ChaosMoment::OnEnable); }
    void Start() override { Act(ChaosMoment::Start); }
    void Update() override { Act(ChaosMoment::Update); }
    void OnDisable() override { Act(ChaosMoment::OnDisable); }
    void OnDestroy() override;

  private:
    void Act(ChaosMoment now);
};

/// Every field kind, and the fields of the fixtures' data files.
class FuzzData final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "a fuzz data record";
    bool flag = false;
    std::int32_t count = 0;
    std::uint8_t small = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string text;
    ChaosAction mode = ChaosAction::None;
    std::int16_t plain = 0;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion turn = Quaternion::identity;
    Color tint;
    Color opaque;
    std::vector<int> numbers;
    std::vector<bool> flags;
    std::vector<std::vector<float>> grid;
    Target inner;
    std::vector<Target> inners;
    Ref<Template> popup;
    std::vector<Ref<Template>> templates;
    Ref<SceneObject> where;
    Ref<FuzzData> next;
    std::vector<std::string> levels;
    Ref<Template> loadingPopup;
    ZELTO_REFLECT(FuzzData, (),
                  (flag, count, small, big, huge, ratio, precise, text, mode, plain, v2, v3, v4, turn, tint,
                   opaque, numbers, flags, grid, inner, inners, popup, templates, where, next, levels,
                   loadingPopup))
};

/// Registers the behaviour types above; install it with TypeRegistry::Install.
void RegisterFuzzTypes();

}  // namespace Engine::Fuzzing
