#pragma once

namespace pc {

/// The shape of a tween's progress over one play. In-eases start slowly, out-eases end slowly,
/// in-out eases do both; the back eases overshoot (in-back dips below the start first, out-back
/// passes the end before settling).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

/// The easing of every tween that sets none (timelines run in linear time).
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// The usual overshoot of the back eases: about 10 % past the end.
inline constexpr float kBackOvershoot = 1.70158f;

/// The eased value of progress `t`, clamped to [0, 1]; exactly 0 at 0 and exactly 1 at 1.
/// `overshoot` only shapes the back eases (0 removes the overshoot).
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);

} // namespace pc
