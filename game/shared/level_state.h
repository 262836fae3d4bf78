#pragma once

namespace ZeltoGame::SharedData {

/// How the running level stands, shared by the game's systems (injected). One per level, made when
/// the level wakes with every flag false; no flag is ever cleared, and both end flags may be set at
/// once (the character rides on after the finish and can still crash).
class LevelState {
  public:
    /// A failure was requested.
    bool levelFailed = false;
    /// The character reached the finish.
    bool levelCompleted = false;
    /// Carried for the pause; nothing reads or writes it.
    bool paused = false;

    [[nodiscard]] bool IsLevelOver() const noexcept { return levelFailed || levelCompleted; }
};

}  // namespace ZeltoGame::SharedData
