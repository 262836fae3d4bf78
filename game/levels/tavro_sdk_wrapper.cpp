/*
 * Turns level counters into text and forwards start and finish reports, each finish marked as
 * completed.
 */
#include "game/levels/tavro_sdk_wrapper.h"

#include "engine/services/analytics.h"

#include <string>

void TavroSdkWrapper::SendLevelStarted(int levelNo) {
    Engine::Analytics::GameStarted(std::to_string(levelNo));
}

void TavroSdkWrapper::SendLevelComplete(int levelNo, int score) {
    Engine::Analytics::GameFinished(true, static_cast<float>(score), std::to_string(levelNo));
}
