/*
 * Copies a pose out of a transform and back into it, with the flag choosing the space of position
 * and rotation. Reading and writing with different flags would carry numbers from one space into
 * the other.
 */
#include "tween/detail/tween_pose.h"

namespace Zelto::Tween::detail {

TweenPose TweenPose::Read(const Engine::Transform& transform, bool isLocal) {
    if (isLocal) {
        return {transform.localPosition(), transform.localRotation(), transform.localScale()};
    }
    return {transform.position(), transform.rotation(), transform.localScale()};
}

void TweenPose::Write(Engine::Transform& transform, bool isLocal) const {
    transform.SetLocalScale(scale);
    if (isLocal) {
        transform.SetLocalPosition(pos);
        transform.SetLocalRotation(rot);
    } else {
        transform.SetPositionAndRotation(pos, rot);
    }
}

}  // namespace Zelto::Tween::detail
