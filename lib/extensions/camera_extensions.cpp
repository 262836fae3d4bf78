/*
 * Converts viewport corners to world x and y and tests world points against the viewport; the size
 * is computed from the two corner helpers, so changing either corner changes it too.
 */
#include "lib/extensions/camera_extensions.h"

#include "engine/math/vector3.h"

namespace ZeltoLib {
namespace {

Engine::Vector2 WorldXY(const Engine::Camera& camera, Engine::Vector3 viewportPoint) {
    const Engine::Vector3 world = camera.ViewportToWorldPoint(viewportPoint);
    return {world.x, world.y};
}

}  // namespace

Engine::Vector2 CameraExtensions::ZelTopRight(const Engine::Ref<Engine::Camera>& c) {
    return WorldXY(*c, {1.0f, 1.0f, 1.0f});
}

Engine::Vector2 CameraExtensions::ZelBottomLeft(const Engine::Ref<Engine::Camera>& c) {
    return WorldXY(*c, {0.0f, 0.0f, 0.0f});
}

Engine::Vector2 CameraExtensions::ZelSize(const Engine::Ref<Engine::Camera>& c) {
    return ZelTopRight(c) - ZelBottomLeft(c);
}

bool CameraExtensions::ZelContainsPoint(const Engine::Ref<Engine::Camera>& c, Engine::Vector2 worldPos) {
    const Engine::Vector3 viewport = c->WorldToViewportPoint({worldPos.x, worldPos.y, 0.0f});
    // Strict comparisons put a viewport x of exactly 1 outside, and a NaN coordinate fails them as
    // well, so it also counts as outside.
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

}  // namespace ZeltoLib
