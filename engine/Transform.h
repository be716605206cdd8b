#pragma once
// Transform: where an object is. Local values are relative to the parent; world values are
// derived on demand (x/y scaled and rotated by the parents, z simply added up).
#include "engine/Math.h"

namespace hx {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}

    GameObject* const gameObject;
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  ///< degrees about z, counter-clockwise

    Transform* parent() const;

    Vec3 position() const;  ///< world position
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3{world, position().z}); }
    Vec3 lossyScale() const;
    float rotation() const;  ///< world rotation, degrees
    void SetRotation(float worldDegrees);

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    void Translate(Vec3 d) { localPosition += d; }
};

}  // namespace hx
