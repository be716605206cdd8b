#pragma once
// Physics2D: rigid bodies, colliders and contacts over Box2D 2.4.
//
// Components describe what should exist; the facade owns the Box2D world and keeps it in step with
// them. A collider makes its fixture when it is enabled, on the body of the nearest Rigidbody2D on
// its object or a parent, or else on a static body of its own that follows the object's transform.
// Disabling, deactivating or destroying removes it again; re-enabling makes it anew.
//
// Each fixed step (Step, 0.02 s): static and kinematic bodies (and any body whose transform was
// moved by game code) are moved to their transforms, changed collider sizes, triggers, materials
// and layers are picked up, the world steps, moving bodies write their pose back to their
// transforms, and the contacts that began or ended are handed to the components of both objects.
//
// Units: world units (1 unit = 1 metre to Box2D), seconds, kilograms, degrees for angles given to
// or read from this API (radians only inside).
//
// Box2D rule worth knowing: contacts only happen when at least one of the two bodies is dynamic.
// Two static colliders, or a kinematic and a static one, never touch, triggers included.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;

namespace hx {

class PhysicsInternal;
class Rigidbody2D;

namespace physics_detail {

/// The only owner of one Box2D body: reset or destruction removes the body (and its fixtures) from
/// its world. Never outlives the world: Physics2D::Reset releases every handle first.
class BodyHandle {
public:
    BodyHandle() = default;
    ~BodyHandle() { reset(); }
    BodyHandle(const BodyHandle&) = delete;
    BodyHandle& operator=(const BodyHandle&) = delete;
    b2Body* get() const { return body_; }
    explicit operator bool() const { return body_ != nullptr; }
    void reset(b2Body* body = nullptr);

private:
    b2Body* body_ = nullptr;
};

/// The only owner of one Box2D fixture; reset or destruction removes it from its body.
class FixtureHandle {
public:
    FixtureHandle() = default;
    ~FixtureHandle() { reset(); }
    FixtureHandle(const FixtureHandle&) = delete;
    FixtureHandle& operator=(const FixtureHandle&) = delete;
    b2Fixture* get() const { return fixture_; }
    explicit operator bool() const { return fixture_ != nullptr; }
    void reset(b2Fixture* fixture = nullptr);

private:
    b2Fixture* fixture_ = nullptr;
};

/// A collider's shape in the frame of the body it hangs on (already scaled).
struct ShapePose {
    bool circle = true;
    Vec2 center{};
    float angle = 0;  ///< radians, boxes only
    float radius = 0;
    Vec2 half{};  ///< half extents, boxes only
};

}  // namespace physics_detail

/// Surface of a collider. Friction mixes as sqrt(a * b), bounciness (restitution) as max(a, b);
/// contacts slower than 1 unit/s never bounce.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

/// A body that moves by physics. Changing the public fields takes effect at the next step, or at
/// once through ApplySettings().
class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;     ///< multiplies Physics2D::gravity; 0 floats
    float mass = 1;             ///< kg, set exactly (centre of mass and inertia follow the shapes)
    float linearDrag = 0;       ///< Box2D linear damping: v *= 1 / (1 + dt * drag) each step
    float angularDrag = 0.05f;  ///< the same for the spin
    bool freezeRotation = false;
    bool simulated = true;  ///< false takes the body out of the world (no contacts)

    ~Rigidbody2D() override;

    /// Units per second. Before the body exists (inactive object) the value is kept for it.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSec);

    enum class ForceMode { Force, Impulse };
    /// Force in newtons (applied over the next step) or an impulse in N·s (changes the velocity by
    /// f / mass at once), at the centre of mass.
    void AddForce(Vec2 f, ForceMode m = ForceMode::Force);
    /// Torque in N·m for the next step.
    void AddTorque(float t);
    /// Kinematic bodies: arrive at `p` (world) at the end of the next step, sweeping through
    /// whatever lies between so dynamic bodies are pushed. Other body types are placed there.
    void MovePosition(Vec2 p);
    /// World position of the body (the transform's while there is no body).
    Vec2 position() const;
    /// Pushes changed fields (type, gravity scale, mass, drag, rotation lock, simulated) to the
    /// body now instead of at the next step.
    void ApplySettings();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsInternal;
    friend class Collider2D;
    struct Settings {
        BodyType bodyType;
        float gravityScale, mass, linearDrag, angularDrag;
        bool freezeRotation, simulated;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const {
        return {bodyType, gravityScale, mass, linearDrag, angularDrag, freezeRotation, simulated};
    }

    physics_detail::BodyHandle body_;
    std::vector<Collider2D*> colliders_;  // the colliders whose fixtures hang on body_
    Settings applied_{};
    Vec2 syncedPos_{};  // transform pose last put into or read from the body
    float syncedRot_ = 0;
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;  // degrees per second
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{};
    Vec2 velocityBeforeMove_{};  // a kinematic MovePosition borrows the velocity for one step
    bool registered_ = false;
};

/// Base of the shapes. `offset` is in the object's local units (scaled with it).
class Collider2D : public Component {
public:
    bool isTrigger = false;  ///< overlaps report OnTrigger*, nothing is pushed
    Vec2 offset{};
    PhysicsMaterial2D material;

    Collider2D();
    ~Collider2D() override;

    /// The body this collider moves with, or null for a collider fixed in the world.
    Rigidbody2D* attachedRigidbody() const;
    /// True when the enabled collider covers the world point (edges included), at the object's
    /// current transform.
    bool OverlapPoint(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The shape in the object's own frame (unrotated), scaled by the object's world scale.
    virtual physics_detail::ShapePose LocalShape(Vec2 worldScale) const = 0;

private:
    friend class PhysicsInternal;
    friend class Rigidbody2D;
    physics_detail::FixtureHandle fixture_;
    physics_detail::BodyHandle ownBody_;  // the static body of a collider without a Rigidbody2D
    Rigidbody2D* rigidbody_ = nullptr;    // the body fixture_ hangs on, when not ownBody_
    GameObject* parentAtAttach_ = nullptr;
    physics_detail::ShapePose pose_;
    PhysicsMaterial2D appliedMaterial_;
    bool appliedTrigger_ = false;
    int appliedLayer_ = 0;
    Vec2 syncedPos_{};
    float syncedRot_ = 0;
    uint64_t order_ = 0;  // creation order: ties in queries go to the older collider
    bool registered_ = false;
};

/// A circle; its radius grows with the larger of the object's |world scale| x and y.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    physics_detail::ShapePose LocalShape(Vec2 worldScale) const override;
};

/// An axis-aligned box in the object's frame (it turns with the object).
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    physics_detail::ShapePose LocalShape(Vec2 worldScale) const override;
};

/// What a solid contact tells each side. Seen from the receiving object: `collider` is the other
/// one, `otherCollider` ours.
struct Collision2D {
    Collider2D* collider = nullptr;       ///< the other
    Collider2D* otherCollider = nullptr;  ///< ours
    Rigidbody2D* rigidbody = nullptr;     ///< the other's body, null when it is fixed in the world
    GameObject* gameObject = nullptr;     ///< the other's object
    Vec2 relativeVelocity;  ///< the other's velocity minus ours at the contact point, units/s (at impact)
    Vec2 point;             ///< world contact point (zero on exit)
};

class Physics2D {
public:
    /// Units/s². Read at every step.
    static inline Vec2 gravity{0, -9.81f};

    /// Layers 0..31; all pairs collide by default. Applies to solids and triggers alike, and to
    /// contacts already touching (they end at the next step).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// The collider covering the point, among layers in `layerMask` (bit n = layer n; -1 all).
    /// Triggers count. Of several, the one with the lowest world z wins, then the oldest.
    static Collider2D* OverlapPoint(Vec2 p, int layerMask = -1);
    /// Every collider touching the circle (centre and radius in world units), lowest z first.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 c, float r, int layerMask = -1);

    /// One fixed step of Time::fixedDeltaTime (0.02 s), called by the loop after FixedUpdate.
    /// Contact callbacks run after the step; they may destroy objects or add bodies.
    static void Step();
    /// Destroys the world and all bodies; restores the default matrix and gravity. Colliders and
    /// bodies still alive stay without a Box2D body until they are enabled again.
    static void Reset();
    /// Box2D bodies in the world, the static bodies of unattached colliders included.
    static int BodyCount();
};

}  // namespace hx
