#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the eased progress. Every curve starts
// at exactly 0 and ends at exactly 1, so a finished tween lands on its end value; Back and Elastic
// overshoot in between (OutBack peaks near 1.1), Bounce stays inside 0..1.
namespace hx {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce
};
// clang-format on

/// Eased progress for linear progress `t`; t is clamped to 0..1 first.
float Evaluate(Ease e, float t);

}  // namespace hx
