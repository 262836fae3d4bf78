#include "lib/ui/animated_canvas.h"

#include "base/assert.h"
#include "easing/interpolations.h"
#include "ecs/world/dtime.h"
#include "engine/assets/errors.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "lib/utils/timer.h"

#include <cstddef>
#include <string>

namespace ZeltoLib::UI {
namespace {

using Engine::Ref;
using Zelto::Tween::Easing;
using Zelto::Tween::Interpolations;

/// What an animation writes: the value at a normalized time, and the end value.
struct Channel {
    std::function<void(float normalizedTime)> at;
    std::function<void()> atEnd;
};

/// The eased blend from `start` to `end`, written by `write`.
template <class Value, class Write>
Channel EasedChannel(Value start, Value end, Easing::EasingFunction easing, Write write) {
    return {[=](float n) { write(Interpolations::Interpolate(start, end, n, easing)); }, [=] { write(end); }};
}

/// Writes the channel once a frame by the systems' frame clock, from the frame it starts in to the
/// frame its timer reaches the duration (which writes the end), and ends in the frame after that.
Engine::Routine Play(float duration, Channel channel) {
    Utils::Timer timer(duration);
    bool written = false;
    while (!timer.Update(Zelto::Ecs::DTime::deltaTime)) {
        channel.at(timer.NormalizedTime());
        written = true;
        co_await Engine::NextFrame();
    }
    // A duration of 0 or less ends before the first pass: the end is shown at once, never the start.
    if (!written) {
        channel.atEnd();
    }
}

}  // namespace

void AnimatedCanvas::Awake() {
    const Ref<AnimatedCanvas> self(this);
    for (const Ref<Engine::Button>& button : closeButtons) {
        const Engine::ListenerId id = button->onClick().AddListener([self] {
            if (self) {
                self->Remove();
            }
        });
        listeners_.emplace_back(button, id);
    }
    canvas_ = sceneObject()->GetBehaviour<Engine::Canvas>();
    ZELTO_ASSERT(canvas_, "an AnimatedCanvas needs a Canvas on its object");
    canvas_->sortingOrder = sortingOrder;
}

void AnimatedCanvas::OnEnable() {
    ++activePopupNumber_;
}

void AnimatedCanvas::OnDisable() {
    --activePopupNumber_;
}

void AnimatedCanvas::Start() {
    PlayAnimation(animationType, animationInDuration, false);
}

void AnimatedCanvas::OnDestroy() {
    for (const auto& [button, id] : listeners_) {
        // Also from a button destroyed before the popup: its memory lasts while this holds it.
        button.Get()->onClick().RemoveListener(id);
    }
    listeners_.clear();
}

void AnimatedCanvas::Remove(std::function<void()> onComplete) {
    if (removed_) {
        return;
    }
    removed_ = true;
    for (const Ref<Engine::Button>& button : closeButtons) {
        if (button) {
            button->SetEnabled(false);
        }
    }
    StartRoutine(PlayOutAndDestroy(std::move(onComplete)));
}

Engine::Routine AnimatedCanvas::PlayOutAndDestroy(std::function<void()> onComplete) {
    co_await PlayAnimation(animationType, animationOutDuration, true);
    Engine::Destroy(sceneObject());
    if (onComplete) {
        onComplete();
    }
}

Engine::RoutineHandle AnimatedCanvas::PlayAnimation(AnimationType type, float duration, bool reverse) {
    const Easing::EasingFunction easing = Easing::GetEasingFunction(animationEaseEnum);
    if (backgroundImageForFading) {
        FadeBackground(duration, reverse);
    }
    const Ref<Engine::RectTransform> panel = container;
    Channel channel;
    switch (type) {
        case AnimationType::SlideFromLeft:
        case AnimationType::SlideFromRight:
        case AnimationType::SlideFromBottom:
        case AnimationType::SlideFromTop: {
            // One canvas width or height off screen on that side, to where the panel is laid out.
            const Engine::Vector2 size = canvas_->rectTransform()->rect().size();
            const Engine::Vector2 p = panel->anchoredPosition();
            Engine::Vector2 start;
            switch (type) {
                case AnimationType::SlideFromLeft:
                    start = {-size.x, p.y};
                    break;
                case AnimationType::SlideFromRight:
                    start = {size.x, p.y};
                    break;
                case AnimationType::SlideFromBottom:
                    start = {p.x, -size.y};
                    break;
                default:
                    start = {p.x, size.y};
                    break;
            }
            Engine::Vector2 end = p;
            if (reverse) {
                std::swap(start, end);
            }
            panel->SetAnchoredPosition(start);
            channel = EasedChannel(start, end, easing, [panel](Engine::Vector2 position) {
                panel->SetAnchoredPosition(position);
            });
            break;
        }
        case AnimationType::Scale: {
            Engine::Vector3 start = Engine::Vector3::zero;
            Engine::Vector3 end = Engine::Vector3::one;
            if (reverse) {
                std::swap(start, end);
            }
            channel = EasedChannel(start, end, easing,
                                   [panel](Engine::Vector3 scale) { panel->SetLocalScale(scale); });
            break;
        }
        default:
            return {};
    }
    return StartRoutine(Play(duration, std::move(channel)));
}

void AnimatedCanvas::FadeBackground(float duration, bool reverse) {
    Engine::Color start = backgroundImageColor;
    Engine::Color end = backgroundImageFadeColor;
    if (reverse) {
        std::swap(start, end);
    }
    const Ref<Engine::Image> image = backgroundImageForFading;
    // Linear: the curve is the panel's alone.
    StartRoutine(Play(duration, {[=](float n) { image->color = Engine::Color::Lerp(start, end, n); },
                                 [=] { image->color = end; }}));
}

void AnimatedCanvas::CheckFileContent(AnimatedCanvas& popup) {
    if (!popup.sceneObject()->GetBehaviour<Engine::Canvas>()) {
        throw Engine::ContentError("", "needs a Canvas on its object");
    }
    if (!popup.container) {
        throw Engine::ContentError("container", "is missing: the panel that slides or scales");
    }
    for (std::size_t i = 0; i < popup.closeButtons.size(); ++i) {
        if (!popup.closeButtons[i]) {
            throw Engine::ContentError("closeButtons", "entry " + std::to_string(i) + " names no button");
        }
    }
}

}  // namespace ZeltoLib::UI
