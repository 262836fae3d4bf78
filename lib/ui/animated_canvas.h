#pragma once

#include "easing/easing.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_event.h"
#include "engine/ui/image.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ZeltoLib::UI {

/// The root of a popup: a canvas with a panel (`container`), close buttons and an optional full-screen
/// background. Shown, the panel slides in from a screen edge or grows from nothing while the
/// background fades; closed (Remove, or a close button), it plays the reverse and the popup is
/// destroyed. Everything advances by the systems' frame clock (Zelto::Ecs::DTime::deltaTime), so a
/// popup stands still while no level controller writes it. Set up on popup templates; scene files name
/// it "AnimatedCanvas".
class AnimatedCanvas final : public Engine::Behaviour {
  public:
    enum class AnimationType : std::int32_t {
        SlideFromLeft = 0,
        SlideFromRight = 1,
        SlideFromBottom = 2,
        SlideFromTop = 3,
        Scale = 4,
    };
    BOOST_DESCRIBE_NESTED_ENUM(AnimationType, SlideFromLeft, SlideFromRight, SlideFromBottom, SlideFromTop,
                               Scale)

    /// Buttons that close the popup (possibly none).
    std::vector<Engine::Ref<Engine::Button>> closeButtons;
    /// The panel that slides or scales.
    Engine::Ref<Engine::RectTransform> container;
    /// Given to the canvas on the same object at creation.
    std::int32_t sortingOrder = 1;
    /// Seconds of frame time; 0 or less shows the end at once.
    float animationInDuration = 0.2f;
    float animationOutDuration = 0.2f;
    AnimationType animationType = AnimationType::Scale;
    /// The curve of the panel's motion, in and out (the background fades linearly).
    Zelto::Tween::Easing::EaseEnum animationEaseEnum = Zelto::Tween::Easing::EaseEnum::SmoothStart2;
    /// Missing: no fade.
    Engine::Ref<Engine::Image> backgroundImageForFading;
    /// The background's colour when the popup starts to come in, and once it is in.
    Engine::Color backgroundImageColor;
    Engine::Color backgroundImageFadeColor;

    /// The enabled popups of the whole program.
    [[nodiscard]] static std::int32_t ActivePopupNumber() noexcept { return activePopupNumber_; }
    static void ResetForTests() noexcept { activePopupNumber_ = 0; }

    /// Set by the first Remove.
    [[nodiscard]] bool removed() const noexcept { return removed_; }
    /// The canvas on the same object, taken at creation.
    [[nodiscard]] const Engine::Ref<Engine::Canvas>& canvas() const noexcept { return canvas_; }

    /// Closes the popup: disables the close buttons, plays the out-animation, hands the popup's object
    /// to destruction (it goes at the end of that frame), then calls `onComplete` when it is not empty.
    /// Only the first call does anything (a later one never calls its `onComplete`). The popup's
    /// object must be active in the hierarchy.
    void Remove(std::function<void()> onComplete = {});

    /// The scene loader's check of a popup described in a file: its object has a Canvas, it names its
    /// container, and every close button it lists exists. Throws Engine::ContentError.
    static void CheckFileContent(AnimatedCanvas& popup);

    ZELTO_REFLECT(AnimatedCanvas, (),
                  (closeButtons, container, sortingOrder, animationInDuration, animationOutDuration,
                   animationType, animationEaseEnum, backgroundImageForFading, backgroundImageColor,
                   backgroundImageFadeColor))

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    /// Starts the panel's animation over `duration` (and the background's fade beside it); the handle
    /// ends with it, and at once for a type that animates nothing.
    Engine::RoutineHandle PlayAnimation(AnimationType type, float duration, bool reverse);
    void FadeBackground(float duration, bool reverse);
    Engine::Routine PlayOutAndDestroy(std::function<void()> onComplete);

    static inline std::int32_t activePopupNumber_ = 0;

    bool removed_ = false;
    Engine::Ref<Engine::Canvas> canvas_;
    /// The close buttons' listeners, removed in OnDestroy: each holds this popup, and the popup its
    /// buttons.
    std::vector<std::pair<Engine::Ref<Engine::Button>, Engine::ListenerId>> listeners_;
};

}  // namespace ZeltoLib::UI
