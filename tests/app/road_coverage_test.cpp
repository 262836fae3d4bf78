// The road and the ground of the shipped levels as the game's camera sees them: over a whole ride
// neither end of the road nor an edge of the ground comes into view, on the portrait and the landscape
// screen; and where two pieces of the road meet at an angle, the road's whole width is laid.

#include "engine/assets/scene_manager.h"
#include "engine/math/plane.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitive_type.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/services/spline.h"
#include "tests/app/shipped_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Zelto::App::Testing {
namespace {

using Engine::Vector3;

/// How far the rider moves between two looks.
constexpr float Step = 1.0f;
/// A step off a piece's end, to see whether another piece goes on there.
constexpr float Beyond = 0.05f;

/// A piece of the road: a box lying along it.
struct Piece {
    Engine::Ref<Engine::Transform> transform;
};

/// The asphalt and the pavement: the level's "Street", its pieces named "Asphalt ..." and "Pavement ...".
struct Street {
    std::vector<Piece> asphalt;
    std::vector<Piece> pavement;
};

/// The running level's root object named `name`; missing when there is none.
Engine::Ref<Engine::SceneObject> Root(std::string_view name) {
    for (const Engine::Ref<Engine::SceneObject>& root :
         Engine::SceneManager::GetActiveScene()->GetRootObjects()) {
        if (root->name() == name) {
            return root;
        }
    }
    return nullptr;
}

Street StreetOf(const std::string& scene) {
    Street street;
    const Engine::Ref<Engine::SceneObject> root = Root("Street");
    if (!root) {
        ADD_FAILURE() << scene << " has no Street";
        return street;
    }
    for (const Engine::Ref<Engine::MeshFilter>& filter :
         root->GetBehavioursInChildren<Engine::MeshFilter>()) {
        const std::string& name = filter->sceneObject()->name();
        EXPECT_EQ(filter->sharedMesh, Engine::Mesh::Primitive(Engine::PrimitiveType::Cube))
            << scene << ": the road's piece " << name << " is no box";
        (name.starts_with("Asphalt") ? street.asphalt : street.pavement).push_back({filter->transform()});
    }
    return street;
}

/// Whether `point` lies over the piece (its footprint on the ground).
bool Over(const Piece& piece, Vector3 point) {
    const Vector3 local = piece.transform->InverseTransformPoint(point);
    return std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f;
}

bool OverAny(const std::vector<Piece>& pieces, Vector3 point) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& piece) { return Over(piece, point); });
}

struct Edge {
    Vector3 a;
    Vector3 b;
    std::string what;
};

/// The top edges of the box pieces' ends that no other piece of their kind goes on from: the road's
/// ends.
void AddEnds(const std::vector<Piece>& pieces, const char* kind, std::vector<Edge>& ends) {
    for (const Piece& piece : pieces) {
        for (const float side : {-0.5f, 0.5f}) {
            const Engine::Transform& t = *piece.transform;
            const Vector3 middle = t.TransformPoint({0.0f, 0.5f, side});
            const Vector3 out = (middle - t.position()).Normalized();
            const Vector3 past = middle + Vector3{out.x, 0.0f, out.z} * Beyond;
            const bool goesOn = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& other) {
                return other.transform != piece.transform && Over(other, past);
            });
            if (!goesOn) {
                std::ostringstream what;
                what << "the " << kind << "'s end at z " << middle.z;
                ends.push_back({t.TransformPoint({-0.5f, 0.5f, side}), t.TransformPoint({0.5f, 0.5f, side}),
                                what.str()});
            }
        }
    }
}

/// The edges of the ground's top face.
std::vector<Edge> GroundEdges(const std::string& scene) {
    const Engine::Ref<Engine::SceneObject> ground = Root("Ground");
    const Engine::Ref<Engine::Transform> grass = ground ? ground->transform()->Find("Grass") : nullptr;
    if (!grass) {
        ADD_FAILURE() << scene << " has no Ground/Grass";
        return {};
    }
    const std::vector<Engine::Bounds> boxes = MeshBoxes(*grass);
    const Vector3 low = boxes.front().min();
    const Vector3 high = boxes.front().max();
    const Vector3 corner[4] = {
        {low.x, high.y, low.z}, {high.x, high.y, low.z}, {high.x, high.y, high.z}, {low.x, high.y, high.z}};
    const char* names[4] = {"near", "right", "far", "left"};
    std::vector<Edge> edges;
    for (int k = 0; k < 4; ++k) {
        edges.push_back({corner[k], corner[(k + 1) % 4], std::string("the ground's ") + names[k] + " edge"});
    }
    return edges;
}

/// Whether any part of the segment lies inside the view: the segment clipped by each plane in turn.
bool Seen(const Engine::Frustum::Planes& planes, const Edge& edge) {
    float from = 0.0f;
    float to = 1.0f;
    for (const Engine::Plane& plane : planes) {
        const float a = plane.GetDistanceToPoint(edge.a);
        const float b = plane.GetDistanceToPoint(edge.b);
        if (a < 0.0f && b < 0.0f) {
            return false;
        }
        if (a < 0.0f || b < 0.0f) {
            const float cross = a / (a - b);
            (a < 0.0f ? from : to) = a < 0.0f ? std::max(from, cross) : std::min(to, cross);
        }
        if (from > to) {
            return false;
        }
    }
    return true;
}

TEST(RoadCoverage, NeitherEndOfTheRoadNorAnEdgeOfTheGroundComesIntoView) {
    ForEveryShippedLevelClear([](ShippedLevel& level, const std::string& scene) {
        const Street street = StreetOf(scene);
        std::vector<Edge> hidden = GroundEdges(scene);
        AddEnds(street.asphalt, "asphalt", hidden);
        AddEnds(street.pavement, "pavement", hidden);
        // Each edge the first place it was seen from.
        std::map<std::string, float> seen;
        const Engine::Spline& road = *level.movement().spline;
        const float end = road.Evaluate(1.0).position.z;
        for (float z = road.Evaluate(0.0).position.z;; z = std::min(z + Step, end)) {
            level.PlaceRiderAt(z);
            ASSERT_FALSE(level.failed()) << "the rider crashed at z " << z;
            const Engine::Frustum::Planes planes = Engine::Frustum::PlanesFromCamera(level.camera());
            for (const Edge& edge : hidden) {
                if (!seen.contains(edge.what) && Seen(planes, edge)) {
                    seen.emplace(edge.what, level.riderPosition().z);
                }
            }
            if (z >= end) {
                break;
            }
        }
        for (const auto& [what, from] : seen) {
            ADD_FAILURE() << what << " shows with the rider at z " << from;
        }
    });
}

/// Whether `point` lies on the road as it should be laid `halfWidth` either side of its line: along
/// each stretch of the line, its edges running on at a turn to where they meet the next stretch's.
bool OnIdealRoad(const std::vector<Vector3>& line, float halfWidth, Vector3 point) {
    const auto heading = [&](std::size_t k) {
        const Vector3 along = line[k + 1] - line[k];
        return std::atan2(along.x, along.z);
    };
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const Vector3 along = (line[k + 1] - line[k]).Normalized();
        const Vector3 across{along.z, 0.0f, -along.x};
        const float length = Vector3::Distance(line[k], line[k + 1]);
        const float before =
            k == 0 ? 0.0f : halfWidth * std::tan(std::abs(heading(k) - heading(k - 1)) * 0.5f);
        const float after =
            k + 2 == line.size() ? 0.0f : halfWidth * std::tan(std::abs(heading(k + 1) - heading(k)) * 0.5f);
        const Vector3 from = point - line[k];
        const float s = Vector3::Dot(from, along);
        if (std::abs(Vector3::Dot(from, across)) <= halfWidth && s >= -before && s <= length + after) {
            return true;
        }
    }
    return false;
}

TEST(RoadCoverage, WhereTheRoadTurnsItKeepsItsWidthWithoutNotchOrTooth) {
    // Around every turn the asphalt and the pavement cover the road as it should be laid, and nothing
    // beyond it: no gap on the outer side, no corner sticking out.
    constexpr float Around = 6.0f;
    constexpr float Spacing = 0.1f;
    constexpr float Slack = 0.02f;
    for (const std::string& scene : ShippedLevels()) {
        SCOPED_TRACE(scene);
        const ShippedLevel level(scene, Portrait);
        const Street street = StreetOf(scene);
        const Engine::Spline& road = *level.movement().spline;
        std::vector<Vector3> line;
        for (const Vector3& point : road.points) {
            const Vector3 world = road.transform()->TransformPoint(point);
            line.push_back({world.x, 0.0f, world.z});
        }
        const struct {
            const std::vector<Piece>* pieces;
            const char* kind;
            float halfWidth;
        } layers[] = {{&street.asphalt, "asphalt", 3.0f}, {&street.pavement, "pavement", 5.5f}};
        for (std::size_t k = 1; k + 1 < line.size(); ++k) {
            int wrong = 0;
            for (const auto& [pieces, kind, halfWidth] : layers) {
                for (float dx = -Around; dx <= Around; dx += Spacing) {
                    for (float dz = -Around; dz <= Around; dz += Spacing) {
                        const Vector3 at = line[k] + Vector3{dx, 0.0f, dz};
                        const bool over = OverAny(*pieces, at);
                        const bool inside = OnIdealRoad(line, halfWidth - Slack, at);
                        const bool outside = !OnIdealRoad(line, halfWidth + Slack, at);
                        if ((inside && !over) || (outside && over)) {
                            if (++wrong <= 3) {
                                ADD_FAILURE()
                                    << (over ? "a corner of " : "a gap in ") << "the " << kind << " at ("
                                    << at.x << ", " << at.z << "), by the road's turn at (" << line[k].x
                                    << ", " << line[k].z << ")";
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace Zelto::App::Testing
