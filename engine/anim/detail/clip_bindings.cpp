/*
 * Ties the curves of a controller's clips to properties of the objects below a root and writes
 * sampled values to them. The constructor resolves the paths once into a list of channels, one per
 * object and property, and playing then works with channel indices alone. Apply and ApplyFade
 * clear the touched marks, sample states into per-channel buffers and write just the marked
 * channels. Snapshot has to run when a fade begins, because ApplyFade takes from it whatever one
 * side does not animate. The buffers and marks are shared by all layers, so these calls must not
 * overlap.
 */
#include "engine/anim/detail/clip_bindings.h"

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace Engine::detail {
namespace {

using Property = AnimationClip::Property;

bool IsColour(Property property) noexcept {
    return property == Property::Color || property == Property::Alpha;
}

struct Target {
    Ref<Transform> transform;
    Ref<Renderer> renderer;
    Ref<Graphic> graphic;
};

/// What `curve` animates below `root`; false with `problem` set when there is nothing.
bool FindTarget(Transform& root, const AnimationClip::Curve& curve, Target& target, std::string& problem) {
    // Walks down one name at a time: "arm/hand" looks for "arm" below root, then for "hand" below
    // that. An empty path skips the loop and leaves root as the target.
    Ref<Transform> at(&root);
    const std::string_view path = curve.path;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        Ref<Transform> child = at->Find(name);
        if (!child) {
            // Built by appending: GCC 12 sees a false overlap in "\"" + std::string(...) when optimising.
            problem.assign("no child \"").append(name).append("\" under ");
            if (start == 0) {
                problem.append("the animator's object");
            } else {
                // The part of the path already found, without its '/': when "hand" is missing from
                // "arm/hand", start is 4 and this gives "arm".
                problem.append(1, '"').append(path.substr(0, start - 1)).append(1, '"');
            }
            return false;
        }
        at = std::move(child);
        start = end + 1;
    }
    target.transform = at;
    if (!IsColour(curve.property)) {
        return true;
    }
    const Ref<SceneObject> object = at->sceneObject();
    // A renderer takes precedence: the widget is looked up only when there is none, so at most one
    // of the two is set.
    target.renderer = object->GetBehaviour<Renderer>();
    if (!target.renderer) {
        target.graphic = object->GetBehaviour<Graphic>();
    }
    if (!target.renderer && !target.graphic) {
        problem = (curve.path.empty() ? std::string("the animator's object") : "\"" + curve.path + "\"") +
                  " has no renderer or widget to colour";
        return false;
    }
    return true;
}

std::string CurveLabel(const AnimatorController::Layer& layer, const AnimatorController::State& state,
                       std::size_t index, const AnimationClip::Curve& curve) {
    // Reads through state.clip, so the clip must be alive; BindCurves has checked that before it
    // asks for a label.
    return "state \"" + state.name + "\" of layer \"" + layer.name + "\" plays clip \"" +
           state.clip->resourceName() + "\", whose curves[" + std::to_string(index) + "] (" +
           AnimationClip::PropertyName(curve.property) +
           (curve.path.empty() ? "" : " of \"" + curve.path + "\"") + ") finds nothing: ";
}

/// Calls `bound(layer, state, curve index, target)` for each curve of the controller's clips that
/// finds its target, `unbound(message)` for each that does not.
template <class Bound, class Unbound>
void BindCurves(const AnimatorController& controller, Transform& root, Bound bound, Unbound unbound) {
    // Visits layers, states and curves in index order. `unbound` returns whether to go on; false
    // leaves all three loops at once.
    const std::vector<AnimatorController::Layer>& layers = controller.layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        for (std::size_t s = 0; s < layers[l].states.size(); ++s) {
            const AnimatorController::State& state = layers[l].states[s];
            if (!state.clip.isAlive()) {
                continue;
            }
            const std::vector<AnimationClip::Curve>& curves = state.clip->curves();
            for (std::size_t c = 0; c < curves.size(); ++c) {
                Target target;
                std::string problem;
                if (FindTarget(root, curves[c], target, problem)) {
                    bound(l, s, c, target);
                } else if (!unbound(CurveLabel(layers[l], state, c, curves[c]) + problem)) {
                    return;
                }
            }
        }
    }
}

Vector4 Blend(Property property, Vector4 from, Vector4 to, float weight) noexcept {
    // Rotations arrive here as quaternions and are turned along the arc between them, since mixing
    // their components one by one would not keep unit length. Other values mix linearly: from 0 to
    // 8 at weight 0.25 gives 2.
    if (property == Property::LocalRotation) {
        const Quaternion q =
            Quaternion::Slerp({from.x, from.y, from.z, from.w}, {to.x, to.y, to.z, to.w}, weight);
        return {q.x, q.y, q.z, q.w};
    }
    return Vector4::LerpUnclamped(from, to, weight);
}

/// A sampled curve value as its channel holds it: rotations as quaternions.
Vector4 ChannelValue(Property property, Vector4 sampled) noexcept {
    // Rotation curves hold Euler angles. Converting them right after sampling gives them the same
    // form as the values Read takes from a transform, so Blend can mix the two.
    if (property == Property::LocalRotation) {
        const Quaternion q = Quaternion::Euler(sampled.x, sampled.y, sampled.z);
        return {q.x, q.y, q.z, q.w};
    }
    return sampled;
}

}  // namespace

ClipBindings::ClipBindings(const AnimatorController& controller, Transform& root,
                           const std::function<void(const std::string& problem)>& report) {
    const std::vector<AnimatorController::Layer>& layers = controller.layers();
    // Sized before BindCurves runs, because its callback stores into both by index.
    states_.resize(layers.size());
    layerChannels_.resize(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        states_[l].resize(layers[l].states.size());
        for (std::size_t s = 0; s < layers[l].states.size(); ++s) {
            const Ref<AnimationClip>& clip = layers[l].states[s].clip;
            states_[l][s].clip = clip;
            // One slot per curve, in the clip's order; those the binding never reaches stay -1 and
            // are skipped by Sample.
            states_[l][s].channels.assign(clip.isAlive() ? clip->curves().size() : 0, -1);
        }
    }
    BindCurves(
        controller, root,
        [this](std::size_t layer, std::size_t state, std::size_t curve, const Target& target) {
            const Channel wanted{target.transform, target.renderer, target.graphic,
                                 states_[layer][state].clip->curves()[curve].property};
            const int channel = ChannelFor(wanted);
            states_[layer][state].channels[curve] = channel;
            std::vector<int>& mine = layerChannels_[layer];
            // Several states of a layer often animate the same channel; it is listed once, so that
            // Snapshot reads it once.
            if (std::find(mine.begin(), mine.end(), channel) == mine.end()) {
                mine.push_back(channel);
            }
        },
        [&report](const std::string& problem) {
            report(problem);
            // Going on after a problem reports every unbound curve and still binds the rest.
            return true;
        });
    // Must follow the binding, which settles the number of channels. Each layer's snapshot has a
    // slot for every channel, not just its own, so one index serves all buffers: 2 layers and 5
    // channels make 2 snapshots of 5.
    snapshots_.assign(layers.size(), std::vector<Vector4>(channels_.size()));
    from_.resize(channels_.size());
    to_.resize(channels_.size());
    touched_.resize(channels_.size());
}

std::string ClipBindings::FirstProblem(const AnimatorController& controller, Transform& root) {
    std::string first;
    // The same walk as the constructor's, but binding nothing; returning false stops it at the
    // first problem.
    BindCurves(
        controller, root, [](std::size_t, std::size_t, std::size_t, const Target&) {},
        [&first](const std::string& problem) {
            first = problem;
            return false;
        });
    return first;
}

int ClipBindings::ChannelFor(const Channel& wanted) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        // States and layers that animate the same property of the same object share a channel,
        // which is what lets a fade blend them in one slot. Renderer and widget need no comparing,
        // as they were found from the transform. Channels are never removed, so the index stays
        // good.
        if (channels_[i].transform == wanted.transform && channels_[i].property == wanted.property) {
            return static_cast<int>(i);
        }
    }
    channels_.push_back(wanted);
    return static_cast<int>(channels_.size() - 1);
}

bool ClipBindings::Animates(int layer) const {
    return !layerChannels_[static_cast<std::size_t>(layer)].empty();
}

// Slots the state does not animate keep what `values` held, which ApplyFade relies on. Marks are
// added and never cleared here, so the caller clears them before its first sampling.
void ClipBindings::Sample(int layer, int state, float seconds, std::vector<Vector4>& values) {
    const StateCurves& curves = states_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
    if (!curves.clip.isAlive()) {
        return;
    }
    const float time = curves.clip->ClipTime(seconds);
    const std::vector<AnimationClip::Curve>& list = curves.clip->curves();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int channel = curves.channels[i];
        if (channel >= 0) {
            values[static_cast<std::size_t>(channel)] =
                ChannelValue(list[i].property, list[i].Evaluate(time));
            touched_[static_cast<std::size_t>(channel)] = 1;
        }
    }
}

void ClipBindings::Apply(int layer, int state, float seconds) {
    // to_ may still hold values of an earlier call; with the marks cleared, those are not written.
    std::fill(touched_.begin(), touched_.end(), 0);
    Sample(layer, state, seconds, to_);
    WriteTouched(to_);
}

void ClipBindings::Snapshot(int layer) {
    std::vector<Vector4>& snapshot = snapshots_[static_cast<std::size_t>(layer)];
    // Slots of other layers' channels are left alone; a fade of this layer never marks them.
    for (const int channel : layerChannels_[static_cast<std::size_t>(layer)]) {
        snapshot[static_cast<std::size_t>(channel)] = Read(channels_[static_cast<std::size_t>(channel)]);
    }
}

void ClipBindings::ApplyFade(int layer, int fromState, float fromSeconds, int toState, float toSeconds,
                             float weight) {
    const std::vector<Vector4>& snapshot = snapshots_[static_cast<std::size_t>(layer)];
    // Both sides start as the snapshot, so a property that one state does not animate blends with
    // its value from when the fade began. If the outgoing state samples 6, the snapshot holds 2
    // and the incoming state leaves it alone, weight 0.25 writes 5.
    from_ = snapshot;
    to_ = snapshot;
    std::fill(touched_.begin(), touched_.end(), 0);
    // With -1 the outgoing side stays the snapshot for the whole fade.
    if (fromState >= 0) {
        Sample(layer, fromState, fromSeconds, from_);
    }
    Sample(layer, toState, toSeconds, to_);
    // The marks now cover what either state animates.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (touched_[i] != 0) {
            to_[i] = Blend(channels_[i].property, from_[i], to_[i], weight);
        }
    }
    WriteTouched(to_);
}

void ClipBindings::WriteTouched(const std::vector<Vector4>& values) const {
    // Two passes, because writing a Color sets all four components. With a colour curve giving
    // alpha 1 and an alpha curve giving 0.3, the object ends at 0.3; in the other order the 0.3
    // would be lost.
    for (const bool alphas : {false, true}) {
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            if (touched_[i] != 0 && (channels_[i].property == Property::Alpha) == alphas) {
                Write(channels_[i], values[i]);
            }
        }
    }
}

Vector4 ClipBindings::Read(const Channel& channel) const {
    // The empty value does no harm in a snapshot, since Write skips a destroyed target as well.
    if (!channel.transform.isAlive()) {
        return {};
    }
    Transform& transform = *channel.transform;
    // Stands in for a renderer without a material, so that a fade on it starts from white.
    Color colour = Color::white;
    if (channel.renderer.isAlive()) {
        if (const Ref<Material> material = channel.renderer->material()) {
            colour = material->color();
        }
    } else if (channel.graphic.isAlive()) {
        colour = channel.graphic->color;
    }
    // The component layout has to match Write and ChannelValue: rotations as x, y, z, w, and a
    // lone alpha in x.
    switch (channel.property) {
        case Property::LocalPosition:
            return Vector4(transform.localPosition());
        case Property::LocalRotation: {
            const Quaternion q = transform.localRotation();
            return {q.x, q.y, q.z, q.w};
        }
        case Property::LocalScale:
            return Vector4(transform.localScale());
        case Property::Color:
            return {colour.r, colour.g, colour.b, colour.a};
        case Property::Alpha:
            return {colour.a, 0.0f, 0.0f, 0.0f};
    }
    return {};
}

void ClipBindings::Write(const Channel& channel, Vector4 value) const {
    if (!channel.transform.isAlive()) {
        return;
    }
    Transform& transform = *channel.transform;
    switch (channel.property) {
        case Property::LocalPosition:
            transform.SetLocalPosition({value.x, value.y, value.z});
            return;
        case Property::LocalRotation:
            // Normalized so that rounding from sampling and blending does not reach the transform.
            transform.SetLocalRotation(Quaternion(value.x, value.y, value.z, value.w).Normalized());
            return;
        case Property::LocalScale:
            transform.SetLocalScale({value.x, value.y, value.z});
            return;
        case Property::Color:
        case Property::Alpha:
            break;
    }
    // An alpha value replaces only the opacity and keeps the present red, green and blue; a colour
    // value replaces everything.
    const auto paint = [&channel, value](Color colour) {
        if (channel.property == Property::Alpha) {
            colour.a = value.x;
            return colour;
        }
        return Color(value.x, value.y, value.z, value.w);
    };
    // Same precedence as in Read. If the renderer or widget is gone while the transform lives on,
    // nothing is written.
    if (channel.renderer.isAlive()) {
        Ref<Material> material = channel.renderer->material();
        if (!material) {
            // A renderer without materials draws white; colouring it needs one of its own.
            channel.renderer->SetMaterial(Material::Create());
            material = channel.renderer->material();
        }
        material->SetColor(paint(material->color()));
    } else if (channel.graphic.isAlive()) {
        channel.graphic->color = paint(channel.graphic->color);
    }
}

}  // namespace Engine::detail
