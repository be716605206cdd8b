/*
 * Simulates the game's rigid bodies and colliders in one Box2D world and reports their contacts to
 * the components. Enabling a component makes its body or fixture; after that, Sync compares the
 * component with the values last applied and pushes the differences into Box2D. Step runs in a
 * fixed order: Sync, BeforeStep, the world step, AfterStep, which writes new poses to the
 * transforms, and Dispatch, which calls the contact callbacks. Box2D's own callbacks only queue
 * events, because the world is locked while it steps. The state is shared through
 * PhysicsInternal::S(), and the overlap queries run Sync first so that they see the current
 * transforms.
 */
#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"

namespace hx {

// ---------------------------------------------------------------------------------------------
// Handles

namespace physics_detail {

// The handle owns its body: setting another one, or null, destroys the old body through its world.
// Box2D frees the body's fixtures with it, so the fixture handles must be cleared before this.
void BodyHandle::reset(b2Body* body) {
    if (body_ && body_ != body) body_->GetWorld()->DestroyBody(body_);
    body_ = body;
}

// Needs the fixture's body to be still alive. Destroying a fixture that touches something also
// ends its contacts, which calls Listener::EndContact and queues exit events.
void FixtureHandle::reset(b2Fixture* fixture) {
    if (fixture_ && fixture_ != fixture) fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = fixture;
}

}  // namespace physics_detail

namespace {

constexpr int kLayers = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D rejects degenerate shapes (it asserts); a collider scaled to nothing keeps a speck.
constexpr float kMinRadius = 0.001f;
constexpr float kMinHalfExtent = 0.005f;
// A mass of zero or less is raised to this, so that a dynamic body has a positive mass.
constexpr float kMinMass = 1e-4f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Counter-clockwise for positive angles: (1, 0) turned by half pi gives (0, 1).
Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

b2BodyType ToB2(Rigidbody2D::BodyType t) {
    switch (t) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// No object, or a layer outside 0..31, counts as layer 0. This keeps the matrix index and the mask
// shifts in range.
int LayerOf(const GameObject* go) {
    const int l = go ? go->layer : 0;
    return (l >= 0 && l < kLayers) ? l : 0;
}

// The tolerance is relative for large values and absolute below 1: values near 1000 may differ by
// 0.01, values near 0.5 by 0.00001.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b)));
}
bool Near(Vec2 a, Vec2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}

// Poses are worked out from world transforms, so they carry rounding noise. An exact comparison
// would let that noise rebuild the fixture while a body moves, ending and restarting its contacts.
bool SamePose(const physics_detail::ShapePose& a, const physics_detail::ShapePose& b) {
    return a.circle == b.circle && Near(a.center, b.center) && Near(a.angle, b.angle) &&
           Near(a.radius, b.radius) && Near(a.half, b.half);
}

// One queued contact, from Record to Dispatch. The point is filled in only when a solid contact
// begins. The velocities are stored because later steps and callbacks may change those of the
// bodies.
struct ContactEvent {
    bool begin = false;
    bool trigger = false;
    uint64_t a = 0, b = 0;  // collider handles: resolved when dispatched, so the dead stay silent
    Vec2 point{};
    Vec2 velocityA{}, velocityB{};
};

// Numbers the colliders as they are constructed. QueryLess breaks ties with it, so the older
// collider wins whatever order they were enabled in.
uint64_t g_colliderOrder = 0;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The world and its bookkeeping

class PhysicsInternal {
public:
    // Replaces Box2D's category and mask test with the layer matrix. The layers are read from the
    // objects at the time of the call, but Box2D asks again about an existing contact only after
    // Refilter.
    class Filter final : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            const Collider2D* ca = ColliderOf(a);
            const Collider2D* cb = ColliderOf(b);
            if (!ca || !cb) return true;
            return Collides(LayerOf(ca->gameObject), LayerOf(cb->gameObject));
        }
    };

    // Box2D calls these during the step and also while fixtures are being destroyed, so they must
    // not run game code or change the world.
    class Listener final : public b2ContactListener {
    public:
        void BeginContact(b2Contact* c) override { Record(c, true); }
        void EndContact(b2Contact* c) override { Record(c, false); }
    };

    struct State {
        std::array<uint32_t, kLayers> matrix{};  // bit b of matrix[a]: layers a and b collide
        bool matrixDirty = false;
        // The world keeps plain pointers to the filter and the listener, so they are declared
        // before it and outlive it.
        Filter filter;
        Listener listener;
        std::unique_ptr<b2World> world;
        // In order of attachment, which follows the order of creation: Box2D repeats itself only
        // when bodies are made and moved in the same order.
        std::vector<Collider2D*> colliders;
        std::vector<Rigidbody2D*> bodies;
        std::vector<ContactEvent> events;
        struct Moving {
            Rigidbody2D* rb;
            b2Vec2 pos;
            float angle;
        };
        // The poses just before the step; AfterStep compares against them and then empties the
        // list.
        std::vector<Moving> moving;
        bool stepping = false;

        State() { matrix.fill(kAllLayers); }
        ~State() {
            // Objects may outlive this state at exit: leave them unattached, not dangling.
            ReleaseAll();
            // The handles destroy their bodies through the world, so it may go only after
            // ReleaseAll has cleared them.
            world.reset();
        }
    };

    static State& S() {
        static State s;
        return s;
    }

    // The world is made when the first body is needed, and again after Reset. Code that uses
    // S().world directly must expect null until then.
    static b2World& World() {
        State& s = S();
        if (!s.world) {
            s.world = std::make_unique<b2World>(ToB2(Physics2D::gravity));
            s.world->SetContactFilter(&s.filter);
            s.world->SetContactListener(&s.listener);
        }
        return *s.world;
    }

    // Reads back the pointer that CreateFixture stored in the fixture.
    static Collider2D* ColliderOf(b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    }

    // Both layers must be in 0..31. With bit 5 of matrix[2] cleared, layers 2 and 5 do not
    // collide; IgnoreLayerCollision also clears bit 2 of matrix[5], so the order in which Box2D
    // names the pair does not matter.
    static bool Collides(int a, int b) { return (S().matrix[a] >> b) & 1u; }

    static void Record(b2Contact* c, bool begin) {
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) return;
        ContactEvent ev;
        ev.begin = begin;
        // One sensor is enough to make the contact a trigger; Box2D gives such a contact no
        // collision response.
        ev.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        ev.a = a->handle();
        ev.b = b->handle();
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        // Only a solid contact that begins has manifold points to average: (0, 0) and (2, 0) give
        // p = (1, 0). The velocities are taken at that point, so a body's spin counts. The other
        // events use the velocity of the centre of mass.
        if (begin && !ev.trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            const int n = c->GetManifold()->pointCount;
            b2Vec2 p(0, 0);
            for (int i = 0; i < n; ++i) p += wm.points[i];
            if (n > 0) p *= 1.f / static_cast<float>(n);
            ev.point = FromB2(p);
            ev.velocityA = FromB2(ba->GetLinearVelocityFromWorldPoint(p));
            ev.velocityB = FromB2(bb->GetLinearVelocityFromWorldPoint(p));
        } else {
            ev.velocityA = FromB2(ba->GetLinearVelocity());
            ev.velocityB = FromB2(bb->GetLinearVelocity());
        }
        S().events.push_back(ev);
    }

    /// Box2D leaves a sleeping body asleep when what it rests on moves, goes or stops colliding;
    /// wake everything touching `body` (only through `only` when given) before such a change.
    static void WakeTouching(b2Body* body, const b2Fixture* only = nullptr) {
        if (!body) return;
        // Box2D lists a contact as soon as the bounding boxes overlap, so this may also wake a
        // neighbour that is close but not touching.
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            if (only && e->contact->GetFixtureA() != only && e->contact->GetFixtureB() != only) continue;
            e->other->SetAwake(true);
        }
        body->SetAwake(true);
    }

    // ---- rigid bodies ----

    /// The body a collider belongs on: the nearest enabled Rigidbody2D on its object or a parent.
    static Rigidbody2D* DesiredBody(const Collider2D* c) {
        for (GameObject* g = c->gameObject; g; g = g->parent()) {
            for (auto& comp : g->components()) {
                // A component already marked as destroyed can still be in the list and must not
                // take on colliders.
                if (comp->destroyed()) continue;
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->enabled()) return rb;
            }
        }
        return nullptr;
    }

    // Does nothing if the body exists, so both Rigidbody2D::OnEnable and Attach can call it,
    // whichever comes first. It records the settings and the pose it used, so the next Sync finds
    // no difference to apply.
    static void EnsureBody(Rigidbody2D* rb) {
        if (rb->body_) return;
        const Transform& t = *rb->transform;
        b2BodyDef def;
        def.type = ToB2(rb->bodyType);
        def.position = ToB2(t.position().xy());
        def.angle = t.rotation() * Mathf::Deg2Rad;
        // Velocities set while there was no body were kept in the pending fields and take effect
        // here.
        def.linearVelocity = ToB2(rb->pendingVelocity_);
        def.angularVelocity = rb->pendingAngularVelocity_ * Mathf::Deg2Rad;
        def.linearDamping = std::max(0.f, rb->linearDrag);
        def.angularDamping = std::max(0.f, rb->angularDrag);
        def.fixedRotation = rb->freezeRotation;
        def.gravityScale = rb->gravityScale;
        def.enabled = rb->simulated;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        rb->body_.reset(World().CreateBody(&def));
        rb->applied_ = rb->Current();
        rb->syncedPos_ = t.position().xy();
        rb->syncedRot_ = t.rotation();
        if (!rb->registered_) {
            rb->registered_ = true;
            S().bodies.push_back(rb);
        }
        ApplyMass(rb);
    }

    /// Box2D recomputes mass from density whenever fixtures or the type change; put ours back with
    /// the centre it found and its inertia scaled to the new mass.
    static void ApplyMass(Rigidbody2D* rb) {
        b2Body* b = rb->body_.get();
        if (!b || b->GetType() != b2_dynamicBody) return;
        // Goes back to the mass worked out from the fixture densities, so that centre and inertia
        // fit the present shapes before they are scaled.
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        const float m = std::max(rb->mass, kMinMass);
        if (md.mass > 0) {
            // Inertia grows in proportion to mass for the same shape. A 2 by 3 box at density 1
            // has mass 6; for a wanted mass of 3 the factor is 3 / 6 = 0.5, and the inertia is
            // halved.
            md.I *= m / md.mass;
        } else {
            // There is no shape mass to scale, and dividing by it would be a division by zero. The
            // whole mass goes to the body's origin with no inertia, so torque does not turn it.
            md.center.SetZero();
            md.I = 0;
        }
        md.mass = m;
        b->SetMassData(&md);
    }

    static void ApplySettings(Rigidbody2D* rb) {
        b2Body* b = rb->body_.get();
        if (!b) return;
        const b2BodyType type = ToB2(rb->bodyType);
        // Must come before SetType and SetEnabled: both can destroy the body's contacts, and
        // WakeTouching finds the neighbours through them.
        if (b->GetType() != type || b->IsEnabled() != rb->simulated) WakeTouching(b);
        if (b->GetType() != type) b->SetType(type);
        b->SetGravityScale(rb->gravityScale);
        b->SetLinearDamping(std::max(0.f, rb->linearDrag));
        b->SetAngularDamping(std::max(0.f, rb->angularDrag));
        if (b->IsFixedRotation() != rb->freezeRotation) b->SetFixedRotation(rb->freezeRotation);
        if (b->IsEnabled() != rb->simulated) b->SetEnabled(rb->simulated);
        // SetFixedRotation makes Box2D recompute the mass as well, so this follows all the other
        // changes.
        ApplyMass(rb);
        rb->applied_ = rb->Current();
    }

    /// Takes the body out of the world. Its colliders move to whatever now carries them (a parent's
    /// body or their own static one) when `reattach` is set and they are still enabled.
    static void ReleaseBody(Rigidbody2D* rb, bool reattach) {
        // A copy, because ReleaseFixture erases each collider from rb->colliders_. The fixtures go
        // before the body, which would otherwise free them while their handles still point at
        // them.
        const std::vector<Collider2D*> attached = rb->colliders_;
        for (Collider2D* c : attached) ReleaseFixture(c);
        rb->body_.reset();
        rb->hasMoveTarget_ = false;
        if (rb->registered_) {
            rb->registered_ = false;
            auto& list = S().bodies;
            list.erase(std::remove(list.begin(), list.end(), rb), list.end());
        }
        for (Collider2D* c : attached) {
            // Attach asks DesiredBody again, so with reattach set rb must already read as disabled
            // or destroyed. Otherwise an active collider would choose it again and give it a new
            // body.
            if (reattach && c->isActiveAndEnabled())
                Attach(c);
            else
                Release(c);
        }
    }

    // Takes over the colliders that sat on their own static body or on a body further up.
    // DesiredBody leaves out those with a nearer body of their own, and the rigidbody_ test those
    // that are already here.
    static void AttachSubtree(Rigidbody2D* rb) {
        std::vector<Collider2D*> found;
        rb->gameObject->GetComponentsInChildren<Collider2D>(found);
        for (Collider2D* c : found)
            if (c->isActiveAndEnabled() && c->rigidbody_ != rb && DesiredBody(c) == rb) Attach(c);
    }

    // ---- colliders ----

    static physics_detail::ShapePose PoseIn(const Collider2D* c, const GameObject* frame) {
        const Transform& t = *c->transform;
        // Box2D bodies have no scale, so the world scale is worked into the shape itself.
        const Vec3 scale = t.lossyScale();
        physics_detail::ShapePose p = c->LocalShape({scale.x, scale.y});
        if (frame == c->gameObject) return p;
        // The collider sits below the body's object: express its shape in the body's frame.
        const float rot = t.rotation() * Mathf::Deg2Rad;
        const float bodyRot = frame->transform.rotation() * Mathf::Deg2Rad;
        // Goes through world space. With the body at (10, 0) turned by 90 degrees and an unturned
        // collider at (10, 2) without offset, the difference is (0, 2); turned back by 90 degrees
        // it becomes (2, 0), and the angle drops by 90 degrees.
        const Vec2 world = t.position().xy() + Rotate(p.center, rot);
        p.center = Rotate(world - frame->transform.position().xy(), -bodyRot);
        p.angle += rot - bodyRot;
        return p;
    }

    // Reads the shape from c->pose_, which the caller must set first. The material, trigger flag
    // and layer are recorded so that SyncCollider can tell when one of them changes.
    static void CreateFixture(Collider2D* c, b2Body* body) {
        b2FixtureDef fd;
        // These may be locals, because Box2D copies the shape when it makes the fixture.
        b2CircleShape circle;
        b2PolygonShape box;
        const auto& p = c->pose_;
        if (p.circle) {
            circle.m_p = ToB2(p.center);
            circle.m_radius = std::max(p.radius, kMinRadius);
            fd.shape = &circle;
        } else {
            box.SetAsBox(std::max(p.half.x, kMinHalfExtent), std::max(p.half.y, kMinHalfExtent),
                         ToB2(p.center), p.angle);
            fd.shape = &box;
        }
        fd.friction = std::max(0.f, c->material.friction);
        fd.restitution = std::max(0.f, c->material.bounciness);
        fd.density = 1;  // only the proportions matter: ApplyMass sets the mass itself
        fd.isSensor = c->isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->fixture_.reset(body->CreateFixture(&fd));
        c->appliedMaterial_ = c->material;
        c->appliedTrigger_ = c->isTrigger;
        c->appliedLayer_ = c->gameObject->layer;
    }

    /// (Re)makes the fixture on the body that should carry it now.
    static void Attach(Collider2D* c) {
        // Clearing the old fixture first lets the same method move a collider from one body to
        // another without leaving it in two lists.
        ReleaseFixture(c);
        Rigidbody2D* rb = DesiredBody(c);
        b2Body* body = nullptr;
        const GameObject* frame = c->gameObject;
        if (rb) {
            EnsureBody(rb);
            body = rb->body_.get();
            frame = rb->gameObject;
            c->rigidbody_ = rb;
            rb->colliders_.push_back(c);
        } else {
            const Transform& t = *c->transform;
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(t.position().xy());
            def.angle = t.rotation() * Mathf::Deg2Rad;
            // No Rigidbody2D carries this collider, so it gets a static body at its own transform;
            // SyncCollider moves that body when the transform changes.
            c->ownBody_.reset(World().CreateBody(&def));
            body = c->ownBody_.get();
            c->syncedPos_ = t.position().xy();
            c->syncedRot_ = t.rotation();
        }
        c->pose_ = PoseIn(c, frame);
        CreateFixture(c, body);
        c->parentAtAttach_ = c->gameObject->parent();
        if (!c->registered_) {
            c->registered_ = true;
            S().colliders.push_back(c);
        }
        if (rb) ApplyMass(rb);
    }

    /// Removes the fixture (and the collider's own static body) but keeps the registration.
    static void ReleaseFixture(Collider2D* c) {
        // The neighbours are woken while the fixture's contacts still exist, for they are found
        // through them.
        if (b2Fixture* f = c->fixture_.get()) WakeTouching(f->GetBody(), f);
        // The fixture goes before the collider's own body: destroying the body first would free
        // the fixture that fixture_ still points at.
        c->fixture_.reset();
        c->ownBody_.reset();
        if (Rigidbody2D* rb = c->rigidbody_) {
            c->rigidbody_ = nullptr;
            auto& list = rb->colliders_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
            ApplyMass(rb);
        }
    }

    // A second call finds nothing left to do, so OnDisable, OnDestroy and the destructor can each
    // call it on the same collider.
    static void Release(Collider2D* c) {
        ReleaseFixture(c);
        if (c->registered_) {
            c->registered_ = false;
            auto& list = S().colliders;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        }
    }

    static void ReleaseAll() {
        State& s = S();
        // Both loops run over copies, because releasing erases from the lists. Colliders go first,
        // so ReleaseBody has none left to deal with. The events are cleared last, since destroying
        // touching fixtures queues exits.
        for (Collider2D* c : std::vector<Collider2D*>(s.colliders)) Release(c);
        for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(s.bodies)) ReleaseBody(rb, false);
        s.events.clear();
    }

    // ---- keeping Box2D in step with the components ----

    static void SyncBody(Rigidbody2D* rb) {
        if (!(rb->applied_ == rb->Current())) ApplySettings(rb);
        b2Body* b = rb->body_.get();
        const Transform& t = *rb->transform;
        const Vec2 pos = t.position().xy();
        const float rot = t.rotation();
        // The synced values hold the pose last exchanged with Box2D, including what AfterStep
        // wrote, so a difference means that something else moved the transform. An exact
        // comparison works because both sides were read from the transform.
        if (pos != rb->syncedPos_ || rot != rb->syncedRot_) {
            WakeTouching(b);
            b->SetTransform(ToB2(pos), rot * Mathf::Deg2Rad);
            rb->syncedPos_ = pos;
            rb->syncedRot_ = rot;
        }
    }

    static void SyncCollider(Collider2D* c) {
        // The search up the parents is made only after the direct parent changes. A body that is
        // switched on or off moves its colliders itself, through AttachSubtree and ReleaseBody.
        const bool reparented = c->gameObject->parent() != c->parentAtAttach_;
        if (reparented && DesiredBody(c) != c->rigidbody_) {
            Attach(c);
            return;
        }
        c->parentAtAttach_ = c->gameObject->parent();
        const GameObject* frame = c->rigidbody_ ? c->rigidbody_->gameObject : c->gameObject;
        // Worked out at each Sync, because the offset, size or scale may change and a collider
        // below a body's object may move relative to it.
        const physics_detail::ShapePose pose = PoseIn(c, frame);
        b2Fixture* f = c->fixture_.get();
        // A size change or a switch between trigger and solid makes the fixture anew, so the
        // contacts end and begin again as the new kind.
        if (!SamePose(pose, c->pose_) || c->isTrigger != c->appliedTrigger_) {
            b2Body* body = f->GetBody();
            WakeTouching(body, f);
            c->fixture_.reset();
            c->pose_ = pose;
            CreateFixture(c, body);
            if (c->rigidbody_) ApplyMass(c->rigidbody_);
            f = c->fixture_.get();
        } else if (!(c->material == c->appliedMaterial_)) {
            f->SetFriction(std::max(0.f, c->material.friction));
            f->SetRestitution(std::max(0.f, c->material.bounciness));
            // Box2D stores the mixed friction and restitution in a contact when it is made, so
            // contacts that already exist would keep the old values without this reset.
            for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
                b2Contact* contact = e->contact;
                if (contact->GetFixtureA() != f && contact->GetFixtureB() != f) continue;
                contact->ResetFriction();
                contact->ResetRestitution();
            }
            c->appliedMaterial_ = c->material;
        }
        if (c->gameObject->layer != c->appliedLayer_) {
            WakeTouching(f->GetBody(), f);
            // Has Filter decide this fixture's pairs again, now with the new layer.
            f->Refilter();
            c->appliedLayer_ = c->gameObject->layer;
        }
        // Only a collider without a Rigidbody2D has its own body. For the others, the place
        // relative to the body is part of the pose compared above.
        if (b2Body* own = c->ownBody_.get()) {
            const Transform& t = *c->transform;
            const Vec2 pos = t.position().xy();
            const float rot = t.rotation();
            if (pos != c->syncedPos_ || rot != c->syncedRot_) {
                WakeTouching(own);
                own->SetTransform(ToB2(pos), rot * Mathf::Deg2Rad);
                c->syncedPos_ = pos;
                c->syncedRot_ = rot;
            }
        }
    }

    /// Everything game code changed since the last step: destroyed or switched-off components,
    /// settings, transforms, shapes, layers and the matrix.
    static void Sync() {
        State& s = S();
        // Destroy() takes effect at once for game code but OnDisable only runs at the end of the
        // frame; a body destroyed in a contact callback must not keep pushing others meanwhile.
        for (Collider2D* c : std::vector<Collider2D*>(s.colliders))
            if (c->registered_ && !c->isActiveAndEnabled()) Release(c);
        // These loops use copies because releasing and attaching change the lists. registered_ is
        // tested again since an earlier turn may have released a later entry. The inactive
        // colliders are already gone here, so ReleaseBody moves only those that remain.
        for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(s.bodies))
            if (rb->registered_ && !rb->isActiveAndEnabled()) ReleaseBody(rb, true);
        for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(s.bodies))
            if (rb->registered_ && rb->body_) SyncBody(rb);
        for (Collider2D* c : std::vector<Collider2D*>(s.colliders))
            if (c->registered_ && c->fixture_) SyncCollider(c);
        // Refilter drops the contacts that are no longer allowed and lets overlapping pairs that
        // may now collide be found. Waking the bodies lets one that slept on a newly ignored layer
        // fall. Without a world there are no fixtures to filter, so the flag is simply cleared.
        if (s.matrixDirty && s.world) {
            for (b2Body* b = s.world->GetBodyList(); b; b = b->GetNext()) {
                b->SetAwake(true);
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
            }
        }
        s.matrixDirty = false;
    }

    static void BeforeStep() {
        State& s = S();
        s.moving.clear();
        const float dt = Time::fixedDeltaTime;
        for (Rigidbody2D* rb : s.bodies) {
            b2Body* b = rb->body_.get();
            if (rb->hasMoveTarget_) {
                if (b->GetType() == b2_kinematicBody) {
                    // Sweep there this step; the velocity is put back afterwards.
                    rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
                    // With dt 0.02, a body at x = 1 and a target at x = 1.5, the speed is 0.5 /
                    // 0.02 = 25. Moving by velocity instead of jumping lets the body push what it
                    // meets on the way.
                    b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / dt));
                } else {
                    b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
                    b->SetAwake(true);
                    rb->hasMoveTarget_ = false;
                }
            }
            if (b->GetType() != b2_staticBody) s.moving.push_back({rb, b->GetPosition(), b->GetAngle()});
        }
    }

    static void AfterStep() {
        State& s = S();
        for (const auto& m : s.moving) {
            Rigidbody2D* rb = m.rb;
            b2Body* b = rb->body_.get();
            if (rb->hasMoveTarget_) {
                rb->hasMoveTarget_ = false;
                // Only a kinematic sweep still has its target here. It is set exactly, because
                // rounding or Box2D's limit on movement per step can leave the body short of it;
                // then the sweep speed is replaced by the velocity from before.
                b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
                b->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            }
            const b2Vec2 pos = b->GetPosition();
            const float angle = b->GetAngle();
            if (pos == m.pos && angle == m.angle) continue;  // asleep or held: leave the transform be
            Transform& t = *rb->transform;
            t.SetPosition(FromB2(pos));
            // Written only if it changed, so that converting from radians to degrees does not
            // nudge the rotation of a body that only slid.
            if (angle != m.angle) t.SetRotation(angle * Mathf::Rad2Deg);
            // Read back from the transform and not taken from pos: a rounding difference would
            // look to SyncBody like a move by game code, and the body would be set back and woken
            // at each step.
            rb->syncedPos_ = t.position().xy();
            rb->syncedRot_ = t.rotation();
        }
        s.moving.clear();
    }

    // Null if the handle has gone stale since the contact was recorded.
    static Collider2D* Resolve(uint64_t handle) {
        return dynamic_cast<Collider2D*>(Handles::GetComponent(handle));
    }

    /// Calls `f` on every live component of `go`, stopping if a callback deactivates or destroys it.
    template <class F>
    static void Send(GameObject* go, F&& f) {
        // Pointers and handles are copied first, because a callback may add or remove components
        // and so change the list being walked. The handle is checked before the pointer is used,
        // so a component freed by an earlier callback is skipped.
        std::vector<std::pair<Component*, uint64_t>> targets;
        targets.reserve(go->components().size());
        for (auto& c : go->components()) targets.emplace_back(c.get(), c->handle());
        for (auto& [comp, handle] : targets) {
            if (Handles::GetComponent(handle) != comp) continue;
            if (!go->activeInHierarchy()) return;
            f(comp);
        }
    }

    static void Dispatch() {
        State& s = S();
        if (s.events.empty()) return;
        std::vector<ContactEvent> events;
        events.swap(s.events);  // callbacks that remove fixtures queue their exits for next time
        for (const ContactEvent& ev : events) {
            // Both sides are resolved before either hears: a side destroyed by the first callback
            // is still named to the second (it is freed only at the end of the frame).
            Collider2D* a = Resolve(ev.a);
            Collider2D* b = Resolve(ev.b);
            // If either collider is gone, neither side hears of the contact.
            if (!a || !b) continue;
            GameObject* ga = a->gameObject;
            GameObject* gb = b->gameObject;
            if (ev.trigger) {
                if (ev.begin) {
                    Send(ga, [&](Component* c) { c->OnTriggerEnter2D(b); });
                    Send(gb, [&](Component* c) { c->OnTriggerEnter2D(a); });
                } else {
                    Send(ga, [&](Component* c) { c->OnTriggerExit2D(b); });
                    Send(gb, [&](Component* c) { c->OnTriggerExit2D(a); });
                }
                continue;
            }
            // Each side gets the other's velocity minus its own: if A moves at (3, 0) and B stands
            // still, A receives (-3, 0) and B receives (3, 0). An exit carries a zero point,
            // because Record finds one only for a beginning.
            const Collision2D forA{
                b, a, b->attachedRigidbody(), gb, ev.velocityB - ev.velocityA, ev.begin ? ev.point : Vec2{}};
            const Collision2D forB{
                a, b, a->attachedRigidbody(), ga, ev.velocityA - ev.velocityB, ev.begin ? ev.point : Vec2{}};
            if (ev.begin) {
                Send(ga, [&](Component* c) { c->OnCollisionEnter2D(forA); });
                Send(gb, [&](Component* c) { c->OnCollisionEnter2D(forB); });
            } else {
                Send(ga, [&](Component* c) { c->OnCollisionExit2D(forA); });
                Send(gb, [&](Component* c) { c->OnCollisionExit2D(forB); });
            }
        }
    }

    static bool InMask(const Collider2D* c, int layerMask) {
        // Bit n of the mask stands for layer n: mask 5 lets layers 0 and 2 through and stops layer
        // 1, and mask -1 lets every layer through.
        return (static_cast<uint32_t>(layerMask) >> LayerOf(c->gameObject)) & 1u;
    }

    /// Query order: lowest world z first, then the oldest collider.
    static bool QueryLess(const Collider2D* x, const Collider2D* y) {
        const float zx = x->transform->position().z, zy = y->transform->position().z;
        if (zx != zy) return zx < zy;
        // The numbers are unique, so two colliders never tie and the result does not depend on the
        // order in which Box2D reports them.
        return x->order_ < y->order_;
    }

    // Needs an existing world, so callers return early without one. Box2D compares slightly
    // enlarged bounding boxes, so f also receives fixtures that are only near the box and must
    // make the exact test itself.
    template <class F>
    static void Query(const b2AABB& box, F&& f) {
        struct Callback final : b2QueryCallback {
            F* fn;
            bool ReportFixture(b2Fixture* fixture) override {
                (*fn)(fixture);
                return true;
            }
        } cb;
        cb.fn = &f;
        S().world->QueryAABB(&cb, box);
    }
};

// ---------------------------------------------------------------------------------------------
// Rigidbody2D

Rigidbody2D::~Rigidbody2D() {
    // Covers a body destroyed without OnDisable or OnDestroy having run; after either of them
    // there is normally nothing left to release.
    if (registered_ || body_) PhysicsInternal::ReleaseBody(this, false);
}

// Bodies and colliders may be enabled in either order: a collider that comes first makes the body
// through Attach, and one that was attached elsewhere is collected by AttachSubtree.
void Rigidbody2D::OnEnable() {
    PhysicsInternal::EnsureBody(this);
    PhysicsInternal::AttachSubtree(this);
}

void Rigidbody2D::OnDisable() {
    // The current velocity is lost with the body, and clearing the pending values makes the body
    // start at rest when it is enabled again, unless a velocity is set in between.
    pendingVelocity_ = {};
    pendingAngularVelocity_ = 0;
    PhysicsInternal::ReleaseBody(this, true);
}

void Rigidbody2D::OnDestroy() {
    PhysicsInternal::ReleaseBody(this, false);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_.get()->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (b2Body* b = body_.get()) {
        b->SetLinearVelocity(ToB2(v));
        // Setting zero does not wake the body, so game code can hold a sleeping body at rest
        // without keeping it awake.
        if (v != Vec2{}) b->SetAwake(true);
    } else {
        pendingVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_.get()->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSec) {
    if (b2Body* b = body_.get()) {
        b->SetAngularVelocity(degPerSec * Mathf::Deg2Rad);
        if (degPerSec != 0) b->SetAwake(true);
    } else {
        pendingAngularVelocity_ = degPerSec;
    }
}

// Without a body the call is dropped; unlike a velocity, a force is not kept for later. A force
// acts during the next step, while an impulse changes the velocity at once by f / mass: (4, 0) on
// mass 2 adds (2, 0).
void Rigidbody2D::AddForce(Vec2 f, ForceMode m) {
    b2Body* b = body_.get();
    if (!b) return;
    if (m == ForceMode::Impulse)
        b->ApplyLinearImpulseToCenter(ToB2(f), true);
    else
        b->ApplyForceToCenter(ToB2(f), true);
}

void Rigidbody2D::AddTorque(float t) {
    if (b2Body* b = body_.get()) b->ApplyTorque(t, true);
}

// Only stores the target, which BeforeStep uses at the next step. A second call before that
// replaces the first, and until then position() gives the old place.
void Rigidbody2D::MovePosition(Vec2 p) {
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_.get()->GetPosition()) : transform->position().xy();
}

void Rigidbody2D::ApplySettings() {
    PhysicsInternal::ApplySettings(this);
}

// ---------------------------------------------------------------------------------------------
// Colliders

Collider2D::Collider2D() : order_(++g_colliderOrder) {}

Collider2D::~Collider2D() {
    if (registered_ || fixture_ || ownBody_) PhysicsInternal::Release(this);
}

// A registered collider names the body that holds its fixture now; an unregistered one looks up
// the body it would join.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    return registered_ ? rigidbody_ : PhysicsInternal::DesiredBody(this);
}

void Collider2D::OnEnable() {
    if (fixture_ && rigidbody_ == PhysicsInternal::DesiredBody(this)) return;  // a body's OnEnable came first
    PhysicsInternal::Attach(this);
}

void Collider2D::OnDisable() {
    PhysicsInternal::Release(this);
}

void Collider2D::OnDestroy() {
    PhysicsInternal::Release(this);
}

// Uses the component's current transform and shape, not Box2D, so it needs no Sync. The point is
// turned into the shape's axes: for a box with half size (1, 0.5) turned by 90 degrees at the
// origin, (0, 0.9) becomes (0.9, 0) and is inside, while (0.9, 0) becomes (0, -0.9) and is
// outside. Points on the edge count as inside.
bool Collider2D::OverlapPoint(Vec2 world) const {
    if (!isActiveAndEnabled()) return false;
    const Vec3 scale = transform->lossyScale();
    const physics_detail::ShapePose p = LocalShape({scale.x, scale.y});
    const Vec2 local = Rotate(world - transform->position().xy(), -transform->rotation() * Mathf::Deg2Rad);
    if (p.circle) return (local - p.center).SqrLength() <= p.radius * p.radius;
    const Vec2 d = Rotate(local - p.center, -p.angle);
    return std::fabs(d.x) <= p.half.x && std::fabs(d.y) <= p.half.y;
}

physics_detail::ShapePose CircleCollider2D::LocalShape(Vec2 s) const {
    physics_detail::ShapePose p;
    p.circle = true;
    p.center = {offset.x * s.x, offset.y * s.y};
    // A circle cannot become an ellipse, so the larger scale decides: radius 0.5 at scale (2, -3)
    // gives 1.5. The centre above keeps the sign, so a mirrored object mirrors its offset.
    p.radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return p;
}

physics_detail::ShapePose BoxCollider2D::LocalShape(Vec2 s) const {
    physics_detail::ShapePose p;
    p.circle = false;
    p.center = {offset.x * s.x, offset.y * s.y};
    // Half sizes stay positive under a mirrored scale: size (2, 1) at scale (-3, 1) gives (3,
    // 0.5).
    p.half = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    return p;
}

// ---------------------------------------------------------------------------------------------
// Physics2D

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // An index outside the range would read beyond the matrix, and a shift by 32 or more is
    // undefined.
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
        Log::Error("Physics2D.IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) +
                   " and " + std::to_string(b));
        return;
    }
    auto& s = PhysicsInternal::S();
    // True if the layers collided until now. When it equals ignore, the setting really changes:
    // they collided and shall be ignored, or were ignored and shall collide. A call that changes
    // nothing thus does not wake every body at the next Sync.
    const bool before = !GetIgnoreLayerCollision(a, b);
    if (ignore) {
        s.matrix[a] &= ~(1u << b);
        s.matrix[b] &= ~(1u << a);
    } else {
        s.matrix[a] |= 1u << b;
        s.matrix[b] |= 1u << a;
    }
    if (before == ignore) s.matrixDirty = true;
}

// Layers out of range read as not ignored, and no error is logged.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return false;
    return !PhysicsInternal::Collides(a, b);
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, int layerMask) {
    auto& s = PhysicsInternal::S();
    if (!s.world) return nullptr;
    PhysicsInternal::Sync();
    Collider2D* best = nullptr;
    // The search box is a little larger than the point, and TestPoint then decides for the exact
    // point.
    const float e = 1e-4f;
    PhysicsInternal::Query(b2AABB{{p.x - e, p.y - e}, {p.x + e, p.y + e}}, [&](b2Fixture* f) {
        Collider2D* c = PhysicsInternal::ColliderOf(f);
        if (!c || !PhysicsInternal::InMask(c, layerMask) || !f->TestPoint(ToB2(p))) return;
        if (!best || PhysicsInternal::QueryLess(c, best)) best = c;
    });
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float r, int layerMask) {
    std::vector<Collider2D*> out;
    auto& s = PhysicsInternal::S();
    if (!s.world) return out;
    PhysicsInternal::Sync();
    b2CircleShape circle;
    // A negative radius counts as 0. The shape stays at its own origin, and xf carries it to the
    // centre.
    circle.m_radius = std::max(r, 0.f);
    b2Transform xf;
    xf.Set(ToB2(center), 0);
    const float rr = std::max(r, 0.f);
    PhysicsInternal::Query(
        b2AABB{{center.x - rr, center.y - rr}, {center.x + rr, center.y + rr}}, [&](b2Fixture* f) {
            Collider2D* c = PhysicsInternal::ColliderOf(f);
            if (!c || !PhysicsInternal::InMask(c, layerMask)) return;
            if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) return;
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        });
    std::sort(out.begin(), out.end(), PhysicsInternal::QueryLess);
    return out;
}

void Physics2D::Step() {
    auto& s = PhysicsInternal::S();
    if (s.world) {
        PhysicsInternal::Sync();
        // Passed on before each step, so game code can change gravity at any time.
        s.world->SetGravity(ToB2(gravity));
        PhysicsInternal::BeforeStep();
        s.stepping = true;
        s.world->Step(Time::fixedDeltaTime, kVelocityIterations, kPositionIterations);
        s.stepping = false;
        PhysicsInternal::AfterStep();
    }
    // By now the world is unlocked and the transforms are up to date, so callbacks may make or
    // remove bodies and read the new positions.
    PhysicsInternal::Dispatch();
}

void Physics2D::Reset() {
    auto& s = PhysicsInternal::S();
    // Must come before the world is dropped, because the components' handles destroy their bodies
    // through it. It also clears the queued events, so none reach the callbacks after the reset.
    PhysicsInternal::ReleaseAll();
    s.world.reset();
    s.matrix.fill(kAllLayers);
    s.matrixDirty = false;
    gravity = {0, -9.81f};
}

// Includes the static bodies of colliders without a Rigidbody2D, so it can be larger than the
// number of Rigidbody2D components.
int Physics2D::BodyCount() {
    auto& s = PhysicsInternal::S();
    return s.world ? s.world->GetBodyCount() : 0;
}

}  // namespace hx
