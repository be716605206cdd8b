#pragma once
// Placeholder: the tween system is being written. The loop calls these two.
namespace hx {
class TweenSystem {
public:
    static void Update(float deltaTime, float unscaledDeltaTime);
    static void Reset();
};
}  // namespace hx
