#pragma once

#include "engine/assets/file_check.h"

namespace ZeltoGame::Content {

/// The game's content rules that no single behaviour can check, in two sets of file checks
/// (Engine::TypeRegistry::RegisterFileCheck). A broken rule fails the load naming the file, the object
/// and the field (Engine::ObjectContentError).

/// The rules without which the game's code would act on what is not there; the game's module
/// registers it, so every scene and template file keeps them.
///
/// Every file: each object's tag is one of the game's tags; an object with an authoring behaviour
/// carries the SceneObjectEntity that runs it; a citizen's animator has a Rigidbody on its object or
/// below it. A scene with an active, bound FollowerCamSerialized holds an active, bound
/// FollowerCamTargetSerialized. A boot scene (one holding Preload) holds no
/// LevelController. A level scene (one holding a LevelController): exactly one LevelController,
/// whose TemplateReferences is the scene's only active one; at least one player template, each with
/// SceneObjectEntity, PlayerSerialized, MovementSerialized and AnimatorSerialized with its animator on
/// its root; a progress text template, when set, with SceneObjectEntity and FeedbackTextSerialized on
/// its root; every character's newspaper template with a SceneObjectEntity on its root; the
/// layers "Default" and "NonVisible"; a character starting within the progress range
/// on its road; one active progress slider; a joystick; menu popups that close when clicked and hold no
/// level-changing button; every target with a marker.
void CheckFile(const Engine::LoadedFile& file);

/// What a level needs to be played through and finished as the player sees it; the programs that
/// play the game register it beside CheckFile, so a shipped level is checked whole while small test
/// levels may leave parts out.
///
/// A level scene: the end popups (an active bound root that is no counted popup, with its continue
/// or restart button), the feedback text and the vehicle burst set; every player template followed by the
/// camera; a main camera that follows and leaves "NonVisible" out; an event system; every target ahead of the
/// character's start; a finish.
void CheckCompleteLevel(const Engine::LoadedFile& file);

}  // namespace ZeltoGame::Content
