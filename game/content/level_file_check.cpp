/*
 * Checks the rules of a loaded scene or template file that span several objects or behaviours, and
 * throws at the first one broken. Both entry points flatten the file's trees into one list in file
 * order, pick out the objects carrying a given behaviour, and hand them to small checks that
 * report through one throwing helper. CheckFile goes deeper for scenes and deeper again for
 * levels, while CheckCompleteLevel adds what a finished level needs. The latter dereferences
 * player templates, characters and layer numbers that the former has tested, so it counts on
 * CheckFile having passed.
 */
#include "game/content/level_file_check.h"

#include "engine/anim/animator.h"
#include "engine/assets/template.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"
#include "game/camera/follower_cam_serialized.h"
#include "game/camera/follower_cam_target_serialized.h"
#include "game/level_controller.h"
#include "game/levels/finish_serialized.h"
#include "game/levels/preload.h"
#include "game/popups/button_serialized.h"
#include "game/popups/continue_button_serialized.h"
#include "game/popups/popup_button_serialized.h"
#include "game/popups/popup_serialized.h"
#include "game/popups/restart_button_serialized.h"
#include "game/progress/character_progress_slider_ui_serialized.h"
#include "game/progress/feedback_text_serialized.h"
#include "game/ride/movement_serialized.h"
#include "game/ride/player_serialized.h"
#include "game/shared/physics_layers.h"
#include "game/shared/tags.h"
#include "game/shared/template_references.h"
#include "game/targets/bottle_serialized.h"
#include "game/targets/house_serialized.h"
#include "game/targets/physics_obstacle_serialized.h"
#include "game/targets/platform_button_serialized.h"
#include "game/targets/pointer_serialized.h"
#include "game/targets/target_citizen_serialized.h"
#include "game/throw/joystick_mono.h"
#include "integration/authoring/animator_serialized.h"
#include "integration/scene_object_entity.h"
#include "integration/serialized_component.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ZeltoGame::Content {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Zelto::ZeltoEcsIntegration::SceneObjectEntity;
namespace Authoring = SerializedComponents;

// CheckEveryFile compares each object's tag with this list, so a tag added to the table file must
// be added here too, or files using it fail to load.
constexpr std::array<std::string_view, 7> KnownTags = {Tags::Untagged,      Tags::Respawn,    Tags::Finish,
                                                       Tags::EditorOnly,    Tags::MainCamera, Tags::Player,
                                                       Tags::GameController};

// Callers rely on this never returning: many dereference, right after the test, the very reference
// whose absence they report here. An empty field blames the object as a whole.
[[noreturn]] void Fail(SceneObject& object, std::string field, std::string reason) {
    throw Engine::ObjectContentError(object, std::move(field), std::move(reason));
}

// Adds the object before its children, so a root A with children B and D, where B holds C, gives
// A, B, C, D. Inactive objects are collected as well; checks that care about activity must ask for
// it themselves. The pointers do not own the objects and are good only while the trees live.
void Collect(SceneObject& object, std::vector<SceneObject*>& into) {
    into.push_back(&object);
    const Ref<Engine::Transform> transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        Collect(*transform->GetChild(i)->sceneObject(), into);
    }
}

/// Every object of the trees, depth first in file order.
std::vector<SceneObject*> AllObjects(std::span<const Ref<SceneObject>> roots) {
    std::vector<SceneObject*> objects;
    for (const Ref<SceneObject>& root : roots) {
        Collect(*root, objects);
    }
    return objects;
}

/// Active once loaded: the object and every ancestor active in the file.
bool ActiveInFile(const SceneObject& object) {
    // The walk starts at the object itself and ends when a root has no parent; one inactive link
    // anywhere on the way is enough to answer false.
    for (Ref<Engine::Transform> at = object.transform(); at; at = at->parent()) {
        if (!at->sceneObject()->activeSelf()) {
            return false;
        }
    }
    return true;
}

/// The objects carrying a `T`, with the first one each carries.
template <class T>
std::vector<std::pair<SceneObject*, Ref<T>>> With(const std::vector<SceneObject*>& objects) {
    // The result keeps the order of `objects`, so front() is the first carrier in file order.
    // Activity is not looked at, and an object with several `T` appears once.
    std::vector<std::pair<SceneObject*, Ref<T>>> found;
    for (SceneObject* object : objects) {
        if (Ref<T> behaviour = object->GetBehaviour<T>()) {
            found.emplace_back(object, std::move(behaviour));
        }
    }
    return found;
}

// Searches the root and its whole subtree, inactive objects included, unlike InActiveTree. It
// serves both to demand a button in the end popups and to forbid one in menu popups.
template <class T>
bool AnyIn(SceneObject& root) {
    std::vector<SceneObject*> objects;
    Collect(root, objects);
    return std::any_of(objects.begin(), objects.end(), [](const SceneObject* object) {
        return static_cast<bool>(object->GetBehaviour<T>());
    });
}

/// Whether `object`, or a descendant whose objects down to it are active in the file, carries a `T`.
template <class T>
bool InActiveTree(const SceneObject& object) {
    // The starting object counts whether or not it is active itself; only the objects below it are
    // tested for that.
    if (object.GetBehaviour<T>()) {
        return true;
    }
    const Ref<Engine::Transform> transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        const SceneObject& child = *transform->GetChild(i)->sceneObject();
        // An inactive child cuts off its whole branch: a body on an active grandchild under an
        // inactive child is not found.
        if (child.activeSelf() && InActiveTree<T>(child)) {
            return true;
        }
    }
    return false;
}

/// A hit citizen turns into a ragdoll and pushes the body nearest the newspaper: without a body
/// under its animator there is none to push.
void CheckCitizen(SceneObject& object) {
    if (!object.GetBehaviour<Authoring::TargetCitizenSerialized>()) {
        return;
    }
    const Ref<Zelto::ZeltoEcsIntegration::SerializedComponents::AnimatorSerialized> animator =
        object.GetBehaviour<Zelto::ZeltoEcsIntegration::SerializedComponents::AnimatorSerialized>();
    // A citizen without an animator, or with the animator unset, passes here; the rule only
    // concerns bodies under an animator that is there.
    if (animator && animator->animator &&
        !InActiveTree<Engine::Rigidbody>(*animator->animator->sceneObject())) {
        Fail(object, "AnimatorSerialized.animator",
             "a citizen needs a Rigidbody on its animator's object or below it, for a hit to push");
    }
}

// The asset is dereferenced, so callers must have ruled out an unset reference first.
std::string TemplateName(const Ref<Engine::Template>& asset) {
    return "\"" + asset->resourceName() + "\"";
}

/// The newspaper a character takes into its hand is made an entity through its root's binding.
void CheckNewspaperTemplate(SceneObject& object) {
    const Ref<Authoring::PlayerSerialized> player = object.GetBehaviour<Authoring::PlayerSerialized>();
    // A newspaper template that is not set is accepted; only one that is set must have the binding
    // on its root. This runs for template files as well as scenes, so characters kept in their own
    // files are covered.
    if (player && player->newspaperEntityTemplate &&
        !player->newspaperEntityTemplate->root()->GetBehaviour<SceneObjectEntity>()) {
        Fail(object, "PlayerSerialized.newspaperEntityTemplate",
             "the newspaper " + TemplateName(player->newspaperEntityTemplate) +
                 " needs a SceneObjectEntity on its root");
    }
}

void CheckEveryFile(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        CheckCitizen(*object);
        CheckNewspaperTemplate(*object);
        if (std::find(KnownTags.begin(), KnownTags.end(), object->tag()) == KnownTags.end()) {
            Fail(*object, "tag", "\"" + object->tag() + "\" is not one of the game's tags");
        }
        // The query is for SerializedComponent, the general authoring type, so this rule names no
        // particular behaviour.
        if (object->GetBehaviour<Zelto::ZeltoEcsIntegration::SerializedComponent>() &&
            !object->GetBehaviour<SceneObjectEntity>()) {
            Fail(*object, {},
                 "an authoring behaviour needs a SceneObjectEntity on its object, or it never runs");
        }
    }
}

/// A complete character: what the swap to its vehicle relies on.
void CheckPlayerTemplate(SceneObject& holder, const std::string& field, const Ref<Engine::Template>& asset) {
    const Ref<SceneObject> root = asset->root();
    // The first part found missing ends the check, so a template lacking several parts is reported
    // for one at a time, in the order tested below.
    const auto missing = [&](std::string_view what) {
        Fail(holder, field,
             "the player template " + TemplateName(asset) + " has no " + std::string(what) + " on its root");
    };
    if (!root->GetBehaviour<SceneObjectEntity>()) {
        missing("SceneObjectEntity");
    }
    if (!root->GetBehaviour<Authoring::PlayerSerialized>()) {
        missing("PlayerSerialized");
    }
    if (!root->GetBehaviour<Authoring::MovementSerialized>()) {
        missing("MovementSerialized");
    }
    const Ref<Zelto::ZeltoEcsIntegration::SerializedComponents::AnimatorSerialized> animator =
        root->GetBehaviour<Zelto::ZeltoEcsIntegration::SerializedComponents::AnimatorSerialized>();
    // Both halves are needed: the authoring behaviour may be present while its own animator
    // reference is still unset, and that counts as missing too.
    if (!animator || !animator->animator) {
        missing("AnimatorSerialized with its animator");
    }
}

/// A level-end popup: a bound, active root that is not a counted popup, holding `Button`.
template <class Button>
void CheckEndPopup(SceneObject& holder, const std::string& field, const Ref<Engine::Template>& asset,
                   std::string_view button) {
    const Ref<SceneObject> root = asset->root();
    // The order of the tests decides the message: an inactive root is reported before a wrong
    // popup kind or a missing button.
    if (!root->activeSelf() || !root->GetBehaviour<SceneObjectEntity>()) {
        Fail(holder, field,
             "the popup " + TemplateName(asset) + " needs an active root with a SceneObjectEntity");
    }
    if (root->GetBehaviour<UI::PopupSerialized>()) {
        Fail(holder, field, "the level-end popup " + TemplateName(asset) + " must not be a PopupSerialized");
    }
    // The button may sit at any depth, and one on an inactive object satisfies the rule. `button`
    // only supplies its name for the message, so it must match the template argument.
    if (!AnyIn<Button>(*root)) {
        Fail(holder, field, "the popup " + TemplateName(asset) + " has no " + std::string(button));
    }
}

/// A menu popup: its root closes it when clicked, and nothing inside it changes the level.
void CheckMenuPopup(SceneObject& holder, const Ref<Engine::Template>& asset) {
    const std::string field = "PopupButtonSerialized.popupTemplate";
    // This must come before the root is read, since a button's popup reference can be empty.
    if (!asset) {
        Fail(holder, field, "the popup is not set");
    }
    const Ref<SceneObject> root = asset->root();
    if (!root->activeSelf() || !root->GetBehaviour<SceneObjectEntity>() ||
        !root->GetBehaviour<UI::PopupSerialized>() || !root->GetBehaviour<UI::ButtonSerialized>() ||
        !root->GetBehaviour<Zelto::ZeltoEcsIntegration::SerializedComponents::AnimatorSerialized>()) {
        Fail(holder, field,
             "the popup " + TemplateName(asset) +
                 " needs an active root with SceneObjectEntity, PopupSerialized, ButtonSerialized and "
                 "AnimatorSerialized");
    }
    // Even a restart or continue button on an inactive object is refused, because AnyIn ignores
    // activity.
    if (AnyIn<UI::RestartButtonSerialized>(*root) || AnyIn<UI::ContinueButtonSerialized>(*root)) {
        Fail(holder, field,
             "the popup " + TemplateName(asset) +
                 " pauses play and must not hold a restart or continue button");
    }
}

void CheckPlayerTemplates(SceneObject& object, const SharedData::TemplateReferences& references) {
    // An empty list needs its own test, as the loop below would pass it without a word.
    if (references.playerEntitiesTemplates.empty()) {
        Fail(object, "TemplateReferences.playerEntitiesTemplates",
             "a level needs at least one player template");
    }
    for (std::size_t i = 0; i < references.playerEntitiesTemplates.size(); ++i) {
        // The index goes into the field name, so the second entry is reported as
        // "TemplateReferences.playerEntitiesTemplates[1]".
        const std::string field = "TemplateReferences.playerEntitiesTemplates[" + std::to_string(i) + "]";
        // Refusing unset entries here is what lets CheckPlayerTemplate, and later
        // CheckEndTemplates, go to each template's root without a test.
        if (!references.playerEntitiesTemplates[i]) {
            Fail(object, field, "not set");
        }
        CheckPlayerTemplate(object, field, references.playerEntitiesTemplates[i]);
    }
}

/// The popups and effects a level that ends needs.
void CheckEndTemplates(SceneObject& object, const SharedData::TemplateReferences& references) {
    // It throws through Fail, so once the four tests below are passed the references are set and
    // CheckEndPopup can dereference the popups.
    const auto unset = [&](std::string_view field) {
        Fail(object, "TemplateReferences." + std::string(field), "not set");
    };
    if (!references.levelCompletePopupTemplate) {
        unset("levelCompletePopupTemplate");
    }
    if (!references.levelFailedPopupTemplate) {
        unset("levelFailedPopupTemplate");
    }
    if (!references.progressTextEntity) {
        unset("progressTextEntity");
    }
    if (!references.vehicleParticleEffect) {
        unset("vehicleParticleEffect");
    }
    // The two calls mirror each other: a completed level must offer the continue button and a
    // failed one the restart button. Type, field name and button name have to be changed together.
    CheckEndPopup<UI::ContinueButtonSerialized>(object, "TemplateReferences.levelCompletePopupTemplate",
                                                references.levelCompletePopupTemplate,
                                                "ContinueButtonSerialized");
    CheckEndPopup<UI::RestartButtonSerialized>(object, "TemplateReferences.levelFailedPopupTemplate",
                                               references.levelFailedPopupTemplate,
                                               "RestartButtonSerialized");
    for (std::size_t i = 0; i < references.playerEntitiesTemplates.size(); ++i) {
        // The entry is used without a null test because CheckPlayerTemplates, reached through
        // CheckFile, has refused unset ones.
        const Ref<Engine::Template>& asset = references.playerEntitiesTemplates[i];
        if (!asset->root()->GetBehaviour<CameraSystems::FollowerCamTargetSerialized>()) {
            Fail(object, "TemplateReferences.playerEntitiesTemplates[" + std::to_string(i) + "]",
                 "the player template " + TemplateName(asset) +
                     " has no FollowerCamTargetSerialized on its root, so the camera would stop following "
                     "after a "
                     "swap");
        }
    }
}

/// The feedback text a hit or a miss makes an entity of, when the level has one.
void CheckProgressText(SceneObject& object, const SharedData::TemplateReferences& references) {
    // An unset text is accepted at this point, so a small level may leave it out;
    // CheckEndTemplates is the stricter check that demands it.
    if (!references.progressTextEntity) {
        return;
    }
    const Ref<SceneObject> text = references.progressTextEntity->root();
    if (!text->GetBehaviour<SceneObjectEntity>() ||
        !text->GetBehaviour<Authoring::UI::FeedbackTextSerialized>()) {
        Fail(object, "TemplateReferences.progressTextEntity",
             "the progress text " + TemplateName(references.progressTextEntity) +
                 " needs SceneObjectEntity and FeedbackTextSerialized on its root");
    }
}

/// The level's one controller (the first, when a second breaks the rule).
const LevelController& TheController(const std::vector<SceneObject*>& objects) {
    // Callers must know that the list holds at least one controller, as front() on an empty result
    // is undefined. CheckFile and CheckCompleteLevel both test for that before coming here.
    const auto controllers = With<LevelController>(objects);
    if (controllers.size() > 1) {
        Fail(*controllers[1].first, "LevelController", "a level scene holds one LevelController");
    }
    return *controllers.front().second;
}

// Decides which objects need a marker in CheckLevel and a place ahead of the start in
// CheckCompleteLevel. A new kind of target has to be added here to be held to either rule.
bool IsTarget(const SceneObject& object) {
    return object.GetBehaviour<Authoring::HouseSerialized>() ||
           object.GetBehaviour<Authoring::TargetCitizenSerialized>() ||
           object.GetBehaviour<Authoring::BottleSerialized>() ||
           object.GetBehaviour<Authoring::PhysicsObstacleSerialized>() ||
           object.GetBehaviour<Authoring::PlatformButtonSerialized>();
}

/// The rules without which a level's systems would act on what is not there.
void CheckLevel(const std::vector<SceneObject*>& objects) {
    // The controller's `templateReferences` is dereferenced below without a test;
    // LevelController::CheckContent is the load-time check that refuses an unset one.
    const LevelController& controller = TheController(objects);
    SceneObject& controllerObject = *controller.sceneObject();

    // The controller's TemplateReferences is the one the progress looks up as the first active one.
    int active = 0;
    for (const auto& [object, references] : With<SharedData::TemplateReferences>(objects)) {
        if (ActiveInFile(*object)) {
            ++active;
            // Any active one other than the controller's own throws, so after the loop `active` is
            // 0 or 1, and 0 means that the controller's own is not active.
            if (references != controller.templateReferences) {
                Fail(*object, "TemplateReferences",
                     "a second active TemplateReferences; the level's is on \"" +
                         controller.templateReferences->sceneObject()->name() + "\"");
            }
        }
    }
    SceneObject& referencesObject = *controller.templateReferences->sceneObject();
    if (active == 0) {
        Fail(referencesObject, "TemplateReferences",
             "the level's TemplateReferences must be on an active object");
    }
    CheckPlayerTemplates(referencesObject, *controller.templateReferences);
    CheckProgressText(referencesObject, *controller.templateReferences);
    // Converted to float to be compared with `upgradeValue` below. With three player templates the
    // accepted range is 0 to 3, both ends included.
    const auto playerCount =
        static_cast<float>(controller.templateReferences->playerEntitiesTemplates.size());

    // A negative number stands for a layer that is not found. Besides the rule itself, this keeps
    // the shift by the "NonVisible" number in CheckCompleteLevel valid.
    if (PhysicsLayers::DefaultLayer() < 0 || PhysicsLayers::NonVisibleLayer() < 0) {
        Fail(controllerObject, {}, R"(the project's layers need "Default" and "NonVisible")");
    }
    const auto characters = With<Authoring::PlayerSerialized>(objects);
    if (characters.empty()) {
        Fail(controllerObject, {}, "the level has no character (PlayerSerialized)");
    }
    // The first character in file order stands for the level's character: its progress and road
    // are checked here, and CheckCompleteLevel measures the targets from the same one.
    SceneObject& character = *characters.front().first;
    if (const float upgrade = characters.front().second->upgradeValue;
        upgrade < 0.0f || upgrade > playerCount) {
        Fail(character, "PlayerSerialized.upgradeValue",
             "the starting progress must lie from 0 to the number of player templates");
    }
    const Ref<Authoring::MovementSerialized> movement =
        character.GetBehaviour<Authoring::MovementSerialized>();
    // The movement behaviour is tested before its spline, so a character without one is reported
    // the same way as one whose road is unset.
    if (!movement || !movement->spline) {
        Fail(character, "MovementSerialized.spline", "the character's road is not set");
    }
    // The character's progress is shown on the first slider from the level's first frame on.
    std::vector<SceneObject*> sliders;
    for (const auto& [object, slider] : With<Authoring::UI::CharacterProgressSliderUiSerialized>(objects)) {
        if (ActiveInFile(*object)) {
            sliders.push_back(object);
        }
    }
    // With no active slider there is no object to blame, so the controller's is named; with two or
    // more, the second one is, as the surplus. Inactive sliders were left out above and do not
    // count.
    if (sliders.size() != 1) {
        Fail(sliders.empty() ? controllerObject : *sliders[1], {},
             "a level shows one active progress slider (CharacterProgressSliderUiSerialized)");
    }
    if (With<Mono::JoystickMono>(objects).empty()) {
        Fail(controllerObject, {}, "the level has no JoystickMono");
    }
    // Buttons on inactive objects are included, so a popup that is reachable only after something
    // is switched on is checked at load too.
    for (const auto& [object, button] : With<UI::PopupButtonSerialized>(objects)) {
        CheckMenuPopup(*object, button->popupTemplate);
    }
    for (SceneObject* object : objects) {
        // Only the presence of the behaviour is tested, for inactive targets as well.
        if (IsTarget(*object) && !object->GetBehaviour<Authoring::PointerSerialized>()) {
            Fail(*object, {}, "a target needs a PointerSerialized with its marker, or it never scores");
        }
    }
}

/// A following camera takes its offset from the first target when it wakes: a scene with one running
/// needs a target running too.
void CheckFollowerCameras(const std::vector<SceneObject*>& objects) {
    // Running takes both an active object, with all its ancestors, and the binding; an authoring
    // behaviour on an inactive object does not count.
    const auto running = [](SceneObject* object) {
        return ActiveInFile(*object) && object->GetBehaviour<SceneObjectEntity>();
    };
    const auto cameras = With<CameraSystems::FollowerCamSerialized>(objects);
    const auto camera =
        std::find_if(cameras.begin(), cameras.end(), [&](const auto& each) { return running(each.first); });
    // A scene whose following cameras are all inactive or unbound needs no target, so the rule
    // ends here.
    if (camera == cameras.end()) {
        return;
    }
    const auto targets = With<CameraSystems::FollowerCamTargetSerialized>(objects);
    // none_of is true for an empty list, so a scene without any target fails just like one whose
    // targets are all inactive.
    if (std::none_of(targets.begin(), targets.end(), [&](const auto& each) { return running(each.first); })) {
        Fail(*camera->first, "FollowerCamSerialized",
             "a following camera needs an active FollowerCamTargetSerialized in its scene to follow");
    }
}

}  // namespace

// The object list is built once and shared by all the checks. The per-object rules come first, so
// a level with a wrong tag is reported for the tag before any level rule is tried.
void CheckFile(const Engine::LoadedFile& file) {
    const std::vector<SceneObject*> objects = AllObjects(file.roots);
    CheckEveryFile(objects);
    // Template files stop here: the rules below concern what a scene holds together.
    if (!file.isScene) {
        return;
    }
    CheckFollowerCameras(objects);
    const bool level = !With<LevelController>(objects).empty();
    // This is tested before CheckLevel, so a boot scene with a controller gets this message and
    // not a complaint about some missing level part.
    if (const auto boot = With<Preload>(objects); !boot.empty() && level) {
        Fail(*boot.front().first, {}, "a boot scene must not hold a LevelController");
    }
    if (level) {
        CheckLevel(objects);
    }
}

void CheckCompleteLevel(const Engine::LoadedFile& file) {
    const std::vector<SceneObject*> objects = AllObjects(file.roots);
    // Template files and scenes without a controller pass silently, so the check can be registered
    // for every file.
    if (!file.isScene || With<LevelController>(objects).empty()) {
        return;
    }
    const LevelController& controller = TheController(objects);
    SceneObject& controllerObject = *controller.sceneObject();
    CheckEndTemplates(*controller.templateReferences->sceneObject(), *controller.templateReferences);

    bool camera = false;
    for (const auto& [object, each] : With<Engine::Camera>(objects)) {
        // Cameras with other tags are free of these rules, but each one tagged as the main camera
        // must keep them, not just the first.
        if (object->tag() != Tags::MainCamera) {
            continue;
        }
        camera = true;
        if (!object->GetBehaviour<SceneObjectEntity>() ||
            !object->GetBehaviour<CameraSystems::FollowerCamSerialized>()) {
            Fail(*object, {},
                 "the main camera needs a SceneObjectEntity and FollowerCamSerialized to follow");
        }
        // Shifts the layer's bit down to the lowest place and tests it; the shift binds tighter
        // than the `&`. If the layer's number were 8, a mask of 0x1FF would give 1 and fail, while
        // 0xFF would give 0 and pass.
        if ((each->cullingMask >> static_cast<unsigned>(PhysicsLayers::NonVisibleLayer()) & 1U) != 0) {
            Fail(*object, "Camera.cullingMask", "the main camera must leave the layer \"NonVisible\" out");
        }
    }
    if (!camera) {
        Fail(controllerObject, {}, "the level has no camera tagged \"MainCamera\"");
    }
    if (With<Engine::EventSystem>(objects).empty()) {
        Fail(controllerObject, {}, "the level has no EventSystem, so no clicks would arrive");
    }
    // front() needs at least one character in the level, which CheckLevel has made sure of.
    const float start = With<Authoring::PlayerSerialized>(objects).front().first->transform()->position().z;
    for (SceneObject* object : objects) {
        // A target level with the start is refused too: with the start at z 2, a target at 2 fails
        // and one at 2.5 passes. Inactive targets are measured as well.
        if (IsTarget(*object) && object->transform()->position().z <= start) {
            Fail(*object, {},
                 "a target must lie ahead of the character's start (a larger z), or it costs at once");
        }
    }
    if (With<Authoring::FinishSerialized>(objects).empty()) {
        Fail(controllerObject, {}, "the level has no finish (FinishSerialized), so it never ends");
    }
}

}  // namespace ZeltoGame::Content
