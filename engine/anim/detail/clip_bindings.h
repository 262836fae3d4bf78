#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/math/vector4.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::detail {

/// The curves of a controller's clips tied to the objects below an animator's object that they
/// animate, and the writing of sampled values to them. Built once per controller an animator runs;
/// a target destroyed later is skipped without a word.
class ClipBindings {
  public:
    /// Binds every curve of every clip of `controller` below `root`; calls `report` with a message
    /// naming the state, the clip and the curve for each curve that finds nothing to animate.
    ClipBindings(const AnimatorController& controller, Transform& root,
                 const std::function<void(const std::string& problem)>& report);

    /// The first curve of `controller`'s clips that would find nothing to animate below `root`, as
    /// `report` would name it; empty when every curve finds its target.
    [[nodiscard]] static std::string FirstProblem(const AnimatorController& controller, Transform& root);

    /// Whether any state of `layer` animates something.
    [[nodiscard]] bool Animates(int layer) const;

    /// Writes what `state` of `layer` animates as it stands `seconds` into the state.
    void Apply(int layer, int state, float seconds);
    /// Notes the present values of everything `layer` animates: where a cross-fade beginning now starts
    /// from, for what one side of it does not animate.
    void Snapshot(int layer);
    /// Writes a cross-fade `weight` of the way (0 to 1) from `fromState` at `fromSeconds` (-1: the
    /// snapshot itself, for a fade interrupted by another) to `toState` at `toSeconds`.
    void ApplyFade(int layer, int fromState, float fromSeconds, int toState, float toSeconds, float weight);

  private:
    /// What takes the values of one property of one object.
    struct Channel {
        Ref<Transform> transform;
        /// For colours: the renderer, or else the widget.
        Ref<Renderer> renderer;
        Ref<Graphic> graphic;
        AnimationClip::Property property = AnimationClip::Property::LocalPosition;
    };
    struct StateCurves {
        Ref<AnimationClip> clip;
        /// Per curve of the clip, its channel; -1 for one that found nothing.
        std::vector<int> channels;
    };

    [[nodiscard]] int ChannelFor(const Channel& channel);
    /// Samples `state` into `values` and marks what it animates in `touched`.
    void Sample(int layer, int state, float seconds, std::vector<Vector4>& values);
    [[nodiscard]] Vector4 Read(const Channel& channel) const;
    void Write(const Channel& channel, Vector4 value) const;
    /// Writes the touched channels, colours before alphas so that an alpha curve wins over a colour's.
    void WriteTouched(const std::vector<Vector4>& values) const;

    std::vector<Channel> channels_;
    /// Per layer, per state.
    std::vector<std::vector<StateCurves>> states_;
    /// Per layer, the channels its states animate.
    std::vector<std::vector<int>> layerChannels_;
    /// Per layer, every channel's value when its last cross-fade began.
    std::vector<std::vector<Vector4>> snapshots_;
    // Scratch space of one sampling, kept to spare allocations each frame.
    std::vector<Vector4> from_;
    std::vector<Vector4> to_;
    std::vector<char> touched_;
};

}  // namespace Engine::detail
