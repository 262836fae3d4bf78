#pragma once

/// The game's bridge to the publisher's analytics, through Engine::Analytics (a JSON-lines file in
/// the data directory on the desktop). Level numbers go out as the level counter in decimal.
class TavroSdkWrapper {
  public:
    TavroSdkWrapper() = delete;

    /// The game-started report of the level counter `levelNo`.
    static void SendLevelStarted(int levelNo);
    /// The game-finished report of a completed level: completed, the score as a float, the counter.
    static void SendLevelComplete(int levelNo, int score);
};
