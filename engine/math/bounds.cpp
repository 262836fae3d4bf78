/*
 * Implements growing, hit tests and distance queries for a box stored as centre and extents. Most
 * methods work on the corners from min() and max(), and those that enclose more go back through
 * SetMinMax. The tests assume extents that are not negative.
 */
#include "engine/math/bounds.h"

#include "engine/math/mathf.h"

namespace Engine {

// The centre is derived from the new extents, so they come first: corners (0, 0, 0) and (4, 2, 2)
// give extents and centre (2, 1, 1).
void Bounds::SetMinMax(Vector3 min, Vector3 max) noexcept {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(Vector3 point) noexcept {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& bounds) noexcept {
    SetMinMax(Vector3::Min(min(), bounds.min()), Vector3::Max(max(), bounds.max()));
}

void Bounds::Expand(float amount) noexcept {
    Expand({amount, amount, amount});
}

void Bounds::Expand(Vector3 amount) noexcept {
    // The centre stays put. A negative amount shrinks the box.
    extents += amount * 0.5f;
}

bool Bounds::Contains(Vector3 point) const noexcept {
    const Vector3 low = min();
    const Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
           point.z >= low.z && point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& bounds) const noexcept {
    const Vector3 low = min();
    const Vector3 high = max();
    const Vector3 otherLow = bounds.min();
    const Vector3 otherHigh = bounds.max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

bool Bounds::IntersectRay(const Ray& ray) const noexcept {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const noexcept {
    // Slab test: clip the ray's parameter range against the three pairs of faces.
    const Vector3 low = min();
    const Vector3 high = max();
    // Start with the whole line; each axis can only narrow the range.
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // Dividing by zero would give NaN for an origin exactly on a face.
        if (direction == 0.0f) {
            // Parallel to these faces: the ray is between them everywhere or nowhere.
            if (origin < low[axis] || origin > high[axis]) {
                return false;
            }
            continue;
        }
        float near = (low[axis] - origin) / direction;
        float far = (high[axis] - origin) / direction;
        // With a negative direction the ray reaches the high face first.
        if (near > far) {
            const float swap = near;
            near = far;
            far = swap;
        }
        enter = Mathf::Max(enter, near);
        exit = Mathf::Min(exit, far);
    }
    // For a box from -1 to 1 and a ray along +x, origin -3 gives the range 2 to 4, a hit at 2;
    // origin 3 gives -4 to -2, a miss behind the ray.
    if (enter > exit || exit < 0.0f) {
        return false;
    }
    // A zero direction is parallel to every face: it meets the box only where it starts, inside.
    distance = enter == Mathf::NegativeInfinity ? 0.0f : enter;
    return true;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const noexcept {
    // Clamps each axis on its own.
    return Vector3::Max(min(), Vector3::Min(point, max()));
}

float Bounds::SqrDistance(Vector3 point) const noexcept {
    return (ClosestPoint(point) - point).SqrMagnitude();
}

}  // namespace Engine
