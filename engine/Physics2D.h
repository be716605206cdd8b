#pragma once
// Placeholder: the Box2D facade is being written. The loop calls these.
namespace hx {
class Physics2D {
public:
    static void Step();  ///< one fixed step of Time::fixedDeltaTime
    static void Reset();
};
}  // namespace hx
