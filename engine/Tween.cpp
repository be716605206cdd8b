#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Render.h"

namespace hx {
namespace detail {

// Frame times arrive as float seconds; 15 frames of 0.02 s add up to a hair under 0.3 s. Anything
// within this of a boundary counts as on it, so a 0.3 s tween ends on frame 15, not 16.
constexpr double kEps = 1e-5;

// clang-format off
enum class TweenKind : uint8_t {
    Move, LocalMove, Scale, Rotate, Color, Fade, Fill, Value, Path, Punch, Shake, Call, Sequence
};
// clang-format on

struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

struct TweenSeqEntry {
    double at = 0;
    double length = 0;
    double lastT = -1;  // child time at the last render; -1 = not reached yet
    std::shared_ptr<TweenCore> tween;
    std::function<void()> call;  // set for callback entries
};

struct TweenCore {
    TweenKind kind = TweenKind::Value;
    uint8_t axes = 0x7;  // x, y, z bits a move writes; the other axes are left to other tweens
    int channels = 1;
    Ref<GameObject> target;
    Ref<Graphic> graphic;

    // ---- settings ----
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    double delay = 0;
    double duration = 0;
    bool relative = false;
    bool ignoreTimeScale = false;
    int id = 0;
    std::function<void()> onStart, onUpdate, onComplete, call;
    std::function<void(float)> setter;

    // ---- values ----
    TweenValue end;            // as given
    TweenValue from, to;       // read at start-up
    bool fixedFrom = false;    // Value tweens know their start
    std::vector<Vec3> points;  // path: start then waypoints; punch / shake: offsets at swing ends
    std::vector<float> marks;  // path: cumulative arc length per sample; punch / shake: swing ends 0..1
    bool local = false;        // path in local space

    // ---- state ----
    double elapsed = 0;   // seconds since creation, delay included (top-level tweens)
    double position = 0;  // seconds after the delay, all loops
    bool delayDone = false;
    bool started = false;
    bool paused = false;
    bool killed = false;
    bool completing = false;
    bool dead = false;  // target vanished
    std::weak_ptr<TweenCore> parent;
    bool sequenced = false;

    // ---- sequences ----
    std::vector<TweenSeqEntry> entries;
    double lastInsert = 0;
    double seqPos = -1;  // playhead inside the current cycle; -1 = at a fresh start
    int64_t seqCycle = 0;

    double FullLength() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
};

namespace {

struct State {
    std::vector<std::shared_ptr<TweenCore>> active;
    std::vector<std::shared_ptr<TweenCore>> pending;  // made since the last update
    bool updating = false;
};
State& S() {
    static State s;
    return s;
}

bool TargetsAlive(const TweenCore& c) {
    if (c.target.handle() != 0 && !c.target.get()) return false;
    if (c.graphic.handle() != 0 && !c.graphic.get()) return false;
    return true;
}

bool Live(const TweenCore& c) {
    return !c.killed && !c.sequenced && !c.dead && TargetsAlive(c);
}

// Calls a callback that may be called again later. Moved out while it runs, so a callback that
// replaces itself (or ends its own tween) does not pull the closure out from under itself.
void Fire(std::function<void()>& f) {
    if (!f) return;
    auto run = std::move(f);
    f = nullptr;
    run();
    if (!f) f = std::move(run);
}

// A one-time callback: released after the call.
void FireOnce(std::function<void()>& f) {
    if (!f) return;
    auto run = std::move(f);
    f = nullptr;
    run();
}

float Channel(const Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetChannel(Vec3& v, int i, float x) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = x;
}
TweenValue FromVec3(Vec3 v) {
    return TweenValue{{v.x, v.y, v.z, 0}};
}
Vec3 ToVec3(const TweenValue& v) {
    return {v.v[0], v.v[1], v.v[2]};
}

// ---------------------------------------------------------------------------------------------
// Paths: uniform Catmull-Rom through the points, travelled at constant speed.

constexpr int kPathSamples = 32;  // per segment, for the arc-length table

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

// Point at parameter u (0 .. segments) of the curve through `pts`; the ends are mirrored so the
// curve leaves the first point and reaches the last one heading along the first and last chords.
Vec3 CurveAt(const std::vector<Vec3>& pts, double u) {
    const int n = static_cast<int>(pts.size());
    const int segs = n - 1;
    int i = std::clamp(static_cast<int>(std::floor(u)), 0, segs - 1);
    const float t = static_cast<float>(std::clamp(u - i, 0.0, 1.0));
    const Vec3 p1 = pts[i], p2 = pts[i + 1];
    const Vec3 p0 = i > 0 ? pts[i - 1] : p1 * 2 - p2;
    const Vec3 p3 = i + 2 < n ? pts[i + 2] : p2 * 2 - p1;
    return CatmullRom(p0, p1, p2, p3, t);
}

void BuildArcTable(TweenCore& c) {
    c.marks.clear();
    const int segs = static_cast<int>(c.points.size()) - 1;
    if (segs < 1) return;
    c.marks.reserve(segs * kPathSamples + 1);
    c.marks.push_back(0);
    Vec3 prev = c.points[0];
    float sum = 0;
    for (int j = 1; j <= segs * kPathSamples; ++j) {
        const Vec3 p = CurveAt(c.points, static_cast<double>(j) / kPathSamples);
        sum += Vec3::Distance(prev, p);
        c.marks.push_back(sum);
        prev = p;
    }
}

Vec3 PathAt(const TweenCore& c, float e) {
    const int segs = static_cast<int>(c.points.size()) - 1;
    if (segs < 1) return c.points.empty() ? Vec3{} : c.points[0];
    if (e <= 0) return c.points.front();
    if (e >= 1) return c.points.back();
    const float total = c.marks.back();
    double u;
    if (total <= 1e-6f) {
        u = static_cast<double>(e) * segs;
    } else {
        const float d = e * total;
        const auto it = std::upper_bound(c.marks.begin(), c.marks.end(), d);
        const size_t j =
            std::min<size_t>(std::max<ptrdiff_t>(it - c.marks.begin(), 1), c.marks.size() - 1) - 1;
        const float span = c.marks[j + 1] - c.marks[j];
        const double f = span > 0 ? (d - c.marks[j]) / span : 0;
        u = (static_cast<double>(j) + f) / kPathSamples;
    }
    return CurveAt(c.points, u);
}

// ---------------------------------------------------------------------------------------------
// Punch and shake: a row of swings, each eased on its own; later swings take longer, so the motion
// settles instead of buzzing to a stop. points[i] is the offset at the end of swing i, marks[i]
// when swing i ends (0..1); the last offset is zero.

void SetSwings(TweenCore& c, std::vector<Vec3> offsets) {
    const size_t n = offsets.size();
    c.points = std::move(offsets);
    c.marks.assign(n, 0);
    const double total = static_cast<double>(n) * (n + 1) / 2;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += static_cast<double>(i + 1);
        c.marks[i] = static_cast<float>(sum / total);
    }
    c.marks[n - 1] = 1;
}

Vec3 SwingAt(const TweenCore& c, float p) {
    if (c.points.empty() || p >= 1) return {};
    size_t i = 0;
    while (i + 1 < c.marks.size() && p > c.marks[i]) ++i;
    const float s0 = i == 0 ? 0 : c.marks[i - 1], s1 = c.marks[i];
    const float local = s1 > s0 ? (p - s0) / (s1 - s0) : 1;
    const Vec3 a = i == 0 ? Vec3{} : c.points[i - 1];
    return Vec3::Lerp(a, c.points[i], Evaluate(c.ease, local));
}

int SwingCount(float d, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * d));
}

Vec3 ClampLength(Vec3 v, float len) {
    const float l = v.Length();
    return l > len && l > 0 ? v * (len / l) : v;
}

// ---------------------------------------------------------------------------------------------
// Reading and writing the tweened property.

Transform* Tr(const TweenCore& c) {
    GameObject* g = c.target.get();
    return g ? &g->transform : nullptr;
}

TweenValue Read(const TweenCore& c) {
    TweenValue r;
    Transform* tr = Tr(c);
    Graphic* gr = c.graphic.get();
    switch (c.kind) {
        case TweenKind::LocalMove:
        case TweenKind::Shake:
            return tr ? FromVec3(tr->localPosition) : r;
        case TweenKind::Move:
            return tr ? FromVec3(tr->position()) : r;
        case TweenKind::Path:
            return tr ? FromVec3(c.local ? tr->localPosition : tr->position()) : r;
        case TweenKind::Scale:
        case TweenKind::Punch:
            return tr ? FromVec3(tr->localScale) : r;
        case TweenKind::Rotate:
            r.v[0] = tr ? tr->rotation() : 0;
            return r;
        case TweenKind::Color:
            if (gr) r = TweenValue{{gr->color.r, gr->color.g, gr->color.b, gr->color.a}};
            return r;
        case TweenKind::Fade:
            r.v[0] = gr ? gr->color.a : 0;
            return r;
        case TweenKind::Fill:
            r.v[0] = gr ? static_cast<Image*>(gr)->fillAmount : 0;
            return r;
        case TweenKind::Value:
        case TweenKind::Call:
        case TweenKind::Sequence:
            return c.from;
    }
    return r;
}

void WriteMove(const TweenCore& c, Transform& tr, Vec3 v, bool world) {
    Vec3 p = world ? tr.position() : tr.localPosition;
    for (int i = 0; i < 3; ++i)
        if (c.axes & (1u << i)) SetChannel(p, i, Channel(v, i));
    if (world)
        tr.SetPosition(p);
    else
        tr.localPosition = p;
}

void Write(const TweenCore& c, const TweenValue& v) {
    Transform* tr = Tr(c);
    Graphic* gr = c.graphic.get();
    switch (c.kind) {
        case TweenKind::Move:
            if (tr) WriteMove(c, *tr, ToVec3(v), true);
            break;
        case TweenKind::LocalMove:
        case TweenKind::Shake:
            if (tr) WriteMove(c, *tr, ToVec3(v), false);
            break;
        case TweenKind::Path:
            if (tr) WriteMove(c, *tr, ToVec3(v), !c.local);
            break;
        case TweenKind::Scale:
        case TweenKind::Punch:
            if (tr) tr->localScale = ToVec3(v);
            break;
        case TweenKind::Rotate:
            if (tr) tr->SetRotation(v.v[0]);
            break;
        case TweenKind::Color:
            if (gr) gr->color = hx::Color{v.v[0], v.v[1], v.v[2], v.v[3]};
            break;
        case TweenKind::Fade:
            if (gr) gr->color.a = v.v[0];
            break;
        case TweenKind::Fill:
            if (gr) static_cast<Image*>(gr)->fillAmount = v.v[0];
            break;
        case TweenKind::Value:
            if (c.setter) c.setter(v.v[0]);
            break;
        case TweenKind::Call:
        case TweenKind::Sequence:
            break;
    }
}

// Exact at both ends, so a finished tween lands on its end value to the bit.
float Mix(float a, float b, float e) {
    if (e == 0) return a;
    if (e == 1) return b;
    return a + (b - a) * e;
}

void Startup(TweenCore& c) {
    c.started = true;
    if (!TargetsAlive(c)) {
        c.dead = true;
        return;
    }
    if (c.kind == TweenKind::Sequence) {
        std::stable_sort(c.entries.begin(), c.entries.end(),
                         [](const TweenSeqEntry& a, const TweenSeqEntry& b) { return a.at < b.at; });
    } else if (c.kind != TweenKind::Call) {
        if (!c.fixedFrom) c.from = Read(c);
        c.to = c.from;
        switch (c.kind) {
            case TweenKind::Path: {
                const Vec3 start = ToVec3(c.from);
                if (c.relative)
                    for (size_t i = 1; i < c.points.size(); ++i) c.points[i] += start;
                c.points.front() = start;
                BuildArcTable(c);
                c.to = FromVec3(c.points.back());
                break;
            }
            case TweenKind::Punch:
            case TweenKind::Shake:
                break;  // they end where they started
            default:
                for (int i = 0; i < c.channels; ++i) {
                    if (c.kind == TweenKind::Move || c.kind == TweenKind::LocalMove)
                        if (!(c.axes & (1u << i))) continue;
                    c.to.v[i] = c.relative ? c.from.v[i] + c.end.v[i] : c.end.v[i];
                }
                if (c.kind == TweenKind::Fill) c.to.v[0] = Mathf::Clamp01(c.to.v[0]);
                break;
        }
    }
    FireOnce(c.onStart);
}

struct Spot {
    int64_t cycle = 0;
    double local = 0;  // 0..1 inside the cycle
    bool done = false;
};

Spot Locate(const TweenCore& c, double t) {
    if (c.loops >= 0 && t + kEps >= c.FullLength()) return {c.loops - 1, 1.0, true};
    if (c.duration <= 0) return {0, 1.0, false};
    const double q = t / c.duration;
    const double cycle = std::floor(q);
    return {static_cast<int64_t>(cycle), std::clamp(q - cycle, 0.0, 1.0), false};
}

bool Backward(const TweenCore& c, int64_t cycle) {
    return c.loopType == LoopType::Yoyo && (cycle & 1);
}

void ApplyTweener(TweenCore& c, const Spot& pl) {
    const float p = static_cast<float>(Backward(c, pl.cycle) ? 1 - pl.local : pl.local);
    const int64_t k = c.loopType == LoopType::Incremental ? pl.cycle : 0;
    TweenValue v = c.from;
    switch (c.kind) {
        case TweenKind::Call:
            return;
        case TweenKind::Punch:
        case TweenKind::Shake: {
            const Vec3 o = SwingAt(c, p);
            v = FromVec3(ToVec3(c.from) + o);
            break;
        }
        case TweenKind::Path: {
            Vec3 at = PathAt(c, Evaluate(c.ease, p));
            if (k != 0) at += (ToVec3(c.to) - ToVec3(c.from)) * static_cast<float>(k);
            v = FromVec3(at);
            break;
        }
        default: {
            const float e = Evaluate(c.ease, p);
            for (int i = 0; i < c.channels; ++i) {
                const float change = c.to.v[i] - c.from.v[i];
                const float a = k != 0 ? c.from.v[i] + change * static_cast<float>(k) : c.from.v[i];
                const float b = k != 0 ? c.to.v[i] + change * static_cast<float>(k) : c.to.v[i];
                v.v[i] = Mix(a, b, e);
            }
            break;
        }
    }
    Write(c, v);
}

bool Goto(TweenCore& c, double t, bool backward = false);

// A top-level tween completes once; a tween in a looping sequence completes on every pass.
void FireComplete(TweenCore& c, bool once) {
    if (once) {
        FireOnce(c.call);
        FireOnce(c.onComplete);
    } else {
        Fire(c.call);
        Fire(c.onComplete);
    }
}

// Moves the playhead of a sequence from `from` to `to` inside one cycle, bringing every child that
// the playhead reaches to its time. Forward the children go in timeline order (a tween queued behind
// another reads the other's end as its start), backward in reverse order.
void SeqRender(TweenCore& s, double from, double to, bool callbacks) {
    const bool forward = to >= from;
    auto visit = [&](TweenSeqEntry& en) {
        if (en.call) {
            if (!callbacks) return;
            const bool crossed = forward ? (en.at > from + kEps && en.at <= to + kEps)
                                         : (en.at >= to - kEps && en.at < from - kEps);
            if (crossed) Fire(en.call);
            return;
        }
        TweenCore& c = *en.tween;
        if (c.dead) return;
        if (en.lastT < 0 && to + kEps < en.at) return;  // not reached yet
        const double nt = std::clamp(to - en.at, 0.0, en.length);
        if (nt == en.lastT) return;
        const double prev = en.lastT;
        en.lastT = nt;
        const bool done = Goto(c, nt, !forward);
        if (c.dead) return;
        if (callbacks && forward && done && prev + kEps < en.length) FireComplete(c, false);
    };
    // Entries are not added once the sequence has started, so indices stay valid during callbacks.
    const size_t n = s.entries.size();
    if (forward) {
        for (size_t i = 0; i < n && !s.killed && !s.dead; ++i) visit(s.entries[i]);
    } else {
        for (size_t i = n; i-- > 0 && !s.killed && !s.dead;) visit(s.entries[i]);
    }
}

void ApplySequence(TweenCore& s, const Spot& pl) {
    const double d = s.duration;
    const double p = Backward(s, pl.cycle) ? 1 - pl.local : pl.local;
    const double pos = Evaluate(s.ease, static_cast<float>(p)) * d;
    // A long frame may cross several cycles: finish each one properly, so children end where they
    // should and callbacks fire once per cycle. Far behind (an endless loop after a huge frame), the
    // cycles in between are skipped.
    if (pl.cycle - s.seqCycle > 64) s.seqCycle = pl.cycle - 1;
    // A sequence inside another one is wound back to an earlier cycle when the outer one restarts.
    if (pl.cycle < s.seqCycle) s.seqCycle = pl.cycle;
    while (s.seqCycle < pl.cycle && !s.killed && !s.dead) {
        const bool back = Backward(s, s.seqCycle);
        SeqRender(s, s.seqPos, back ? 0 : d, true);
        ++s.seqCycle;
        if (s.loopType == LoopType::Yoyo) {
            s.seqPos = back ? 0 : d;  // turn around where we are
            continue;
        }
        // Restart (and Incremental, which a sequence plays as Restart): every child back to its start.
        SeqRender(s, d, 0, false);
        s.seqPos = -1;
    }
    if (s.killed || s.dead) return;
    SeqRender(s, s.seqPos, pos, true);
    s.seqPos = pos;
}

// Brings a tween to `t` seconds after its delay (all loops together); returns true at its end.
// Going backward to 0 means its start, even for a tween of no length.
bool Goto(TweenCore& c, double t, bool backward) {
    if (!c.started) {
        Startup(c);
        if (c.killed || c.dead) return false;
    }
    if (!TargetsAlive(c)) {
        c.dead = true;
        return false;
    }
    c.position = t;
    const Spot pl = backward && t <= 0 ? Spot{} : Locate(c, t);
    if (c.kind == TweenKind::Sequence)
        ApplySequence(c, pl);
    else
        ApplyTweener(c, pl);
    if (c.killed || c.dead || !TargetsAlive(c)) return false;
    Fire(c.onUpdate);
    return pl.done;
}

// The tween has ended normally: it is removed, then told.
void Finish(TweenCore& c) {
    c.killed = true;
    if (TargetsAlive(c)) FireComplete(c, true);
}

void Advance(TweenCore& c, double step) {
    c.elapsed += step;
    if (!c.delayDone) {
        if (c.elapsed + kEps < c.delay) return;
        c.delayDone = true;
    }
    const bool done = Goto(c, std::max(0.0, c.elapsed - c.delay));
    if (c.dead) {
        c.killed = true;
        return;
    }
    if (done && !c.killed) Finish(c);
}

void CompleteNow(TweenCore& c) {
    if (c.killed || c.sequenced || c.completing) return;
    if (!TargetsAlive(c)) {
        c.killed = true;
        return;
    }
    c.completing = true;
    if (c.loops < 0) {
        // Endless: end with the loop now playing.
        const int64_t cycle = c.duration > 0 ? static_cast<int64_t>(std::floor(c.position / c.duration)) : 0;
        c.loops = static_cast<int>(std::min<int64_t>(cycle + 1, std::numeric_limits<int>::max()));
    }
    c.delayDone = true;
    const bool done = Goto(c, c.FullLength());
    c.completing = false;
    if (c.dead || c.killed || !done) {
        c.killed = true;
        return;
    }
    Finish(c);
}

std::shared_ptr<TweenCore> NewCore(TweenKind k) {
    auto c = std::make_shared<TweenCore>();
    c->kind = k;
    S().pending.push_back(c);
    return c;
}

std::shared_ptr<TweenCore> NewOn(TweenKind k, GameObject* g, float d) {
    if (!g || g->destroyed()) return nullptr;
    auto c = NewCore(k);
    c->target = g;
    c->duration = std::max(0.f, d);
    return c;
}

Tween MoveTween(TweenKind k, GameObject* g, Vec3 v, uint8_t axes, float d) {
    auto c = NewOn(k, g, d);
    if (!c) return {};
    c->channels = 3;
    c->axes = axes;
    c->end = FromVec3(v);
    return Tween(std::move(c));
}

Tween GraphicTween(TweenKind k, Graphic* gr, TweenValue end, int channels, float d) {
    if (!gr || gr->destroyed() || !gr->gameObject) return {};
    auto c = NewOn(k, gr->gameObject, d);
    if (!c) return {};
    c->graphic = gr;
    c->channels = channels;
    c->end = end;
    return Tween(std::move(c));
}

// Snapshot of the tweens a bulk call acts on: the calls below may run callbacks that make or end
// tweens, and must not iterate a list that changes under them.
template <class Pred>
std::vector<std::shared_ptr<TweenCore>> Select(Pred pred) {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (auto* list : {&S().active, &S().pending})
        for (auto& c : *list)
            if (Live(*c) && pred(*c)) out.push_back(c);
    return out;
}

int KillWhere(bool complete, auto pred) {
    auto hit = Select(pred);
    int n = 0;
    for (auto& c : hit) {
        if (c->killed) continue;
        ++n;
        if (complete)
            CompleteNow(*c);
        else
            c->killed = true;
    }
    return n;
}

bool Controllable(const std::shared_ptr<TweenCore>& c) {
    return c && !c->killed && !c->sequenced;
}

// The top-level tween that drives `c`: itself, or the outermost sequence holding it (none once that
// sequence is gone).
std::shared_ptr<TweenCore> Root(const std::shared_ptr<TweenCore>& c) {
    auto r = c;
    while (r && r->sequenced) r = r->parent.lock();
    return r;
}

}  // namespace
}  // namespace detail

using detail::TweenCore;

// ---------------------------------------------------------------------------------------------
// Tween handle

Tween& Tween::SetDelay(float seconds) {
    if (core_ && !core_->delayDone && !core_->sequenced) core_->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType t) {
    if (!core_ || core_->sequenced) return *this;
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = t;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (core_) core_->onComplete = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    if (core_) core_->onUpdate = std::move(f);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    if (core_ && !core_->started) core_->onStart = std::move(f);
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core_) core_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_ && !core_->started) core_->relative = relative;
    return *this;
}
Tween& Tween::SetId(int id) {
    if (core_) core_->id = id;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!detail::Controllable(core_)) return;
    auto hold = core_;  // the callbacks may drop the last other reference
    if (complete)
        detail::CompleteNow(*hold);
    else
        hold->killed = true;
}
void Tween::Complete() {
    Kill(true);
}
void Tween::Pause() {
    if (detail::Controllable(core_)) core_->paused = true;
}
void Tween::Play() {
    if (detail::Controllable(core_)) core_->paused = false;
}

bool Tween::IsActive() const {
    if (!core_) return false;
    const auto r = detail::Root(core_);
    return r && !r->killed && !r->dead && !core_->dead && detail::TargetsAlive(*r);
}
bool Tween::IsPlaying() const {
    return IsActive() && !detail::Root(core_)->paused;
}
float Tween::Duration() const {
    return core_ ? static_cast<float>(core_->FullLength()) : 0;
}
float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->position) : 0;
}
int Tween::Id() const {
    return core_ ? core_->id : 0;
}

// ---------------------------------------------------------------------------------------------
// Sequence

Sequence::Sequence() : core_(detail::NewCore(detail::TweenKind::Sequence)) {
    core_->ease = Ease::Linear;
}

void Sequence::Place(double at, Tween t) {
    auto& c = t.core_;
    if (!c) return;  // an empty handle (a tween of a missing object) adds nothing
    if (core_->started || core_->killed) {
        Log::Error("Sequence: a tween was added after the sequence started; it is ignored");
        return;
    }
    if (c == core_ || c->sequenced || c->killed || c->started || c->elapsed > 0) {
        Log::Error(
            "Sequence: only a fresh tween can be added (not one already playing, ended or in a sequence)");
        return;
    }
    if (c->loops < 0) c->loops = 1;
    at = std::max(0.0, at + c->delay);
    c->delay = 0;
    c->delayDone = true;
    c->sequenced = true;
    c->parent = core_;
    detail::TweenSeqEntry en;
    en.at = at;
    en.length = c->FullLength();
    en.tween = c;
    core_->entries.push_back(std::move(en));
    core_->lastInsert = at;
    core_->duration = std::max(core_->duration, at + c->FullLength());
}

Sequence& Sequence::Append(Tween t) {
    Place(core_->duration, std::move(t));
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    Place(core_->lastInsert, std::move(t));
    return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
    Place(at, std::move(t));
    return *this;
}
Sequence& Sequence::AppendInterval(float s) {
    if (core_->started) return *this;
    core_->lastInsert = core_->duration;
    core_->duration += std::max(0.f, s);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> f) {
    return InsertCallback(static_cast<float>(core_->duration), std::move(f));
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
    if (core_->started || !f) return *this;
    detail::TweenSeqEntry en;
    en.at = std::max(0.f, at);
    en.call = std::move(f);
    core_->lastInsert = en.at;
    core_->duration = std::max(core_->duration, en.at);
    core_->entries.push_back(std::move(en));
    return *this;
}
Sequence& Sequence::SetLoops(int n, LoopType t) {
    AsTween().SetLoops(n, t);
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> f) {
    core_->onComplete = std::move(f);
    return *this;
}
Sequence& Sequence::SetTarget(GameObject* g) {
    core_->target = g;
    return *this;
}
Tween Sequence::AsTween() {
    return Tween(core_);
}

// ---------------------------------------------------------------------------------------------
// Factories

namespace Tweens {
using detail::TweenKind;

Tween Move(GameObject* g, Vec3 world, float d) {
    return detail::MoveTween(TweenKind::Move, g, world, 0x7, d);
}
Tween LocalMove(GameObject* g, Vec3 local, float d) {
    return detail::MoveTween(TweenKind::LocalMove, g, local, 0x7, d);
}
Tween LocalMoveX(GameObject* g, float x, float d) {
    return detail::MoveTween(TweenKind::LocalMove, g, {x, 0, 0}, 0x1, d);
}
Tween LocalMoveY(GameObject* g, float y, float d) {
    return detail::MoveTween(TweenKind::LocalMove, g, {0, y, 0}, 0x2, d);
}
Tween MoveX(GameObject* g, float x, float d) {
    return detail::MoveTween(TweenKind::Move, g, {x, 0, 0}, 0x1, d);
}
Tween MoveY(GameObject* g, float y, float d) {
    return detail::MoveTween(TweenKind::Move, g, {0, y, 0}, 0x2, d);
}

Tween Scale(GameObject* g, Vec3 s, float d) {
    return detail::MoveTween(TweenKind::Scale, g, s, 0x7, d);
}
Tween Scale(GameObject* g, float s, float d) {
    return Scale(g, Vec3{s, s, s}, d);
}

Tween Rotate(GameObject* g, float zDegrees, float d) {
    auto c = detail::NewOn(TweenKind::Rotate, g, d);
    if (!c) return {};
    c->end.v[0] = zDegrees;
    return Tween(std::move(c));
}

Tween PunchScale(GameObject* g, Vec3 punch, float d, int vibrato, float elasticity) {
    auto c = detail::NewOn(TweenKind::Punch, g, d);
    if (!c) return {};
    const int n = detail::SwingCount(d, vibrato);
    float strength = punch.Length();
    const float decay = strength / static_cast<float>(n);
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<Vec3> offsets(n);
    for (int i = 0; i < n - 1; ++i) {
        if (i == 0)
            offsets[i] = punch;
        else if (i % 2 != 0)
            offsets[i] = -detail::ClampLength(punch, strength * elasticity);
        else
            offsets[i] = detail::ClampLength(punch, strength);
        strength -= decay;
    }
    detail::SetSwings(*c, std::move(offsets));
    return Tween(std::move(c));
}

Tween ShakePosition(GameObject* g, float d, float strength, int vibrato) {
    auto c = detail::NewOn(TweenKind::Shake, g, d);
    if (!c) return {};
    c->axes = 0x3;
    const int n = detail::SwingCount(d, vibrato);
    const float decay = strength / static_cast<float>(n);
    std::vector<Vec3> offsets(n);
    // Each jolt heads roughly back the way the last one came, within 90 degrees either side.
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) angle = angle - 180 + Random::Range(-90.f, 90.f);
        const float rad = angle * Mathf::Deg2Rad;
        offsets[i] = Vec3{std::cos(rad), std::sin(rad), 0} * strength;
        strength -= decay;
    }
    detail::SetSwings(*c, std::move(offsets));
    return Tween(std::move(c));
}

Tween Color(Graphic* gr, hx::Color col, float d) {
    return detail::GraphicTween(TweenKind::Color, gr, detail::TweenValue{{col.r, col.g, col.b, col.a}}, 4, d);
}
Tween Fade(Graphic* gr, float alpha, float d) {
    return detail::GraphicTween(TweenKind::Fade, gr, detail::TweenValue{{alpha, 0, 0, 0}}, 1, d);
}
Tween FillAmount(Image* img, float to, float d) {
    return detail::GraphicTween(TweenKind::Fill, img, detail::TweenValue{{to, 0, 0, 0}}, 1, d);
}

Tween Value(float from, float to, float d, std::function<void(float)> setter, GameObject* target) {
    if (target && target->destroyed()) return {};
    auto c = detail::NewCore(TweenKind::Value);
    if (target) c->target = target;
    c->duration = std::max(0.f, d);
    c->from.v[0] = from;
    c->fixedFrom = true;
    c->end.v[0] = to;
    c->setter = std::move(setter);
    return Tween(std::move(c));
}

Tween Path(GameObject* g, std::vector<Vec3> waypoints, float d, bool local) {
    auto c = detail::NewOn(TweenKind::Path, g, d);
    if (!c) return {};
    c->local = local;
    c->points.reserve(waypoints.size() + 1);
    c->points.push_back(Vec3{});  // the start, filled in when the tween starts
    for (const Vec3& w : waypoints) c->points.push_back(w);
    return Tween(std::move(c));
}

Tween DelayedCall(float seconds, std::function<void()> f, GameObject* target) {
    if (target && target->destroyed()) return {};
    auto c = detail::NewCore(TweenKind::Call);
    if (target) c->target = target;
    c->duration = std::max(0.f, seconds);
    c->ease = Ease::Linear;
    c->call = std::move(f);
    return Tween(std::move(c));
}

int Kill(GameObject* target, bool complete) {
    if (!target) return 0;
    const uint64_t h = target->handle();
    return detail::KillWhere(complete, [h](const TweenCore& c) { return c.target.handle() == h; });
}

int KillById(int id, bool complete) {
    return detail::KillWhere(complete, [id](const TweenCore& c) { return c.id == id; });
}

int KillAll(bool complete) {
    return detail::KillWhere(complete, [](const TweenCore&) { return true; });
}

int Pause(GameObject* target) {
    if (!target) return 0;
    const uint64_t h = target->handle();
    int n = 0;
    for (auto& c : detail::Select([h](const TweenCore& c) { return c.target.handle() == h && !c.paused; })) {
        c->paused = true;
        ++n;
    }
    return n;
}

int Play(GameObject* target) {
    if (!target) return 0;
    const uint64_t h = target->handle();
    int n = 0;
    for (auto& c : detail::Select([h](const TweenCore& c) { return c.target.handle() == h && c.paused; })) {
        c->paused = false;
        ++n;
    }
    return n;
}

int ActiveCount() {
    return static_cast<int>(detail::Select([](const TweenCore&) { return true; }).size());
}

bool IsTweening(GameObject* target) {
    if (!target) return false;
    const uint64_t h = target->handle();
    for (auto* list : {&detail::S().active, &detail::S().pending})
        for (auto& c : *list)
            if (c->target.handle() == h && detail::Live(*c)) return true;
    return false;
}
}  // namespace Tweens

// ---------------------------------------------------------------------------------------------
// The update

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
    auto& st = detail::S();
    if (st.updating) return;  // a callback must not run the tween update inside itself
    // Tweens made since the last update join now; those made by the callbacks below wait.
    if (!st.pending.empty()) {
        for (auto& c : st.pending)
            if (!c->killed && !c->sequenced) st.active.push_back(std::move(c));
        st.pending.clear();
    }
    st.updating = true;
    const size_t n = st.active.size();
    for (size_t i = 0; i < n && i < st.active.size(); ++i) {
        TweenCore& c = *st.active[i];
        if (c.killed || c.sequenced) continue;
        if (!detail::TargetsAlive(c)) {
            c.killed = true;  // the object went away: end without a word
            continue;
        }
        if (c.paused) continue;
        detail::Advance(c, c.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    st.updating = false;
    std::erase_if(st.active, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->sequenced; });
}

void TweenSystem::Reset() {
    auto& st = detail::S();
    for (auto* list : {&st.active, &st.pending})
        for (auto& c : *list) c->killed = true;
    st.pending.clear();
    if (!st.updating) st.active.clear();  // during an update the loop clears them when it is done
}

}  // namespace hx
