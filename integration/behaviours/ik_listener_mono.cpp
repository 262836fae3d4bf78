/*
 * Passes each inverse-kinematics call on to a list of callbacks.
 */
#include "integration/behaviours/ik_listener_mono.h"

namespace Zelto::ZeltoEcsIntegration {

void IKListenerMono::OnInverseKinematicsPass(int layer) {
    for (const IKListener& listener : listeners) {
        // Calling an empty std::function throws std::bad_function_call, so unset entries are
        // skipped.
        if (listener) {
            listener(layer);
        }
    }
}

}  // namespace Zelto::ZeltoEcsIntegration
