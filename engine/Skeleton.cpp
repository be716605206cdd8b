/*
 * Parses a JSON figure into bones, slots and animations, builds one game object per bone from it,
 * and poses those objects as time passes. Load and LoadFromText both end in Build, which fills
 * parts_ in step with the bone list, so one index serves both. Advance then moves the clock, fires
 * events, walks through loops and the queue, and leaves every write to the scene to ApplyPose.
 * Callbacks may start, stop or replace anything while Advance is running; Clear, Begin and Stop
 * raise generation_ so that the running call can notice and return.
 */
#include "engine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"

#include <nlohmann/json.hpp>

namespace hx {

// ---------------------------------------------------------------------------------------------
// The parsed figure file, shared by every figure loaded from the same path.

namespace {

// A curve belongs to the key at the start of a segment and shapes the way to the next key, so the
// curve of a track's last key has no effect.
struct Curve {
    enum class Kind { Linear, Stepped, Smooth, Bezier };
    Kind kind = Kind::Linear;
    float c[4] = {0, 0, 1, 1};  // Bezier handles x1, y1, x2, y2
};

// How much of v is used depends on the track: x and y for translate and scale, one value for
// rotate and alpha, and r, g, b, a for color.
struct Key {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    Curve curve;
};

// Pictures switch rather than blend, so these keys carry no curve; each holds until the next one.
struct PictureKey {
    float time = 0;
    int picture = 0;  // index into the slot's pictures, kNone or kChosenSkin
};

constexpr int kNone = -1;
// A lookup result only: ParseAnimation throws on it and SetSkin refuses it, so it is not stored as
// a picture.
constexpr int kUnknown = -2;
constexpr int kChosenSkin = -3;  // whatever SetSkin chose for the slot

// An empty list means the file has no such track and the bone keeps its rest value there. The
// parser refuses lists that are present but empty, so the two cases cannot be confused.
struct BoneTrack {
    int bone = -1;
    std::vector<Key> translate, rotate, scale, color, alpha;
    std::vector<PictureKey> picture;
};

struct EventKey {
    float time = 0;
    std::string name;
};

// The time order of events is a rule and not a convenience: FireEvents stops at the first event
// past its range.
struct AnimationDef {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<EventKey> events;  // by time
};

// The two lists are offset by one: skinNames[i] names pictures[i + 1]. Anything that adds a skin
// has to push to both.
struct SlotDef {
    std::vector<std::string> pictures;   // 0 = the slot's own picture, then the skins
    std::vector<std::string> skinNames;  // names of pictures[1..]
    bool pivotGiven = false;
    Vec2 pivot{};  // pixels from the picture's top-left corner
    float pixelsPerUnit = 200;
    Color color = Color::White();
};

// The rest pose, relative to the parent. A parent's index is lower than its child's, so a single
// forward pass meets parents first.
struct BoneDef {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    int order = 0;
    // For example, three bones with orders 5, 0 and 0 get the ranks 2, 0 and 1.
    int drawIndex = 0;  // rank among all bones by (order, listing)
    bool hasSlot = false;
    SlotDef slot;
};

}  // namespace

// Handed out as a pointer to const once parsed, since several figures may hold the same instance.
// State that differs between figures belongs in Part or in the component.
struct SkeletonData {
    std::vector<BoneDef> bones;
    std::vector<AnimationDef> animations;
    float mix = 0;
};

namespace {

using json = nlohmann::json;

// An empty place is used for errors about the file as a whole, which then read without a prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where.empty() ? what : where + ": " + what);
}

// The finite check comes after narrowing to float, because a value such as 1e300 is a fine double
// but becomes infinite here.
float Number(const json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    const float v = j.get<float>();
    if (!std::isfinite(v)) Fail(where, "expected a finite number");
    return v;
}

// Turns a misspelt member into an error instead of a silently ignored setting. Callers check that
// obj is an object first, since key() has no meaning for other JSON values. A new member has to be
// added to the caller's list as well as to its parsing.
void CheckMembers(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = it.key() == "note";  // designers' remarks are allowed anywhere
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) Fail(where, "unknown member \"" + it.key() + "\"");
    }
}

// Channels become 0..1 and alpha defaults to 1: "#ff8000" gives about (1, 0.502, 0, 1).
Color ParseColor(const json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    const std::string s = j.get<std::string>();
    // The digits are checked here because strtol would not complain: it skips blanks, accepts
    // signs and stops quietly at the first bad character.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        Fail(where, "\"" + s + "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
    auto byte = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.f; };
    return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
}

// Accepts a name or four handle numbers. Only the handles' x is limited; their y may leave 0..1,
// which lets a value overshoot its key and come back.
Curve ParseCurve(const json& j, const std::string& where) {
    Curve c;
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "linear")
            c.kind = Curve::Kind::Linear;
        else if (s == "stepped")
            c.kind = Curve::Kind::Stepped;
        else if (s == "smooth")
            c.kind = Curve::Kind::Smooth;
        else
            Fail(where, "unknown curve \"" + s + "\" (linear, stepped, smooth or [x1, y1, x2, y2])");
        return c;
    }
    if (!j.is_array() || j.size() != 4) Fail(where, "a curve is a name or [x1, y1, x2, y2]");
    c.kind = Curve::Kind::Bezier;
    for (int i = 0; i < 4; ++i) c.c[i] = Number(j[i], where + ", curve");
    // The handles' x must stay inside the segment, or the curve would run back in time.
    if (c.c[0] < 0 || c.c[0] > 1 || c.c[2] < 0 || c.c[2] > 1)
        Fail(where, "curve handles need x between 0 and 1");
    return c;
}

/// Rows [time, v1..vn, curve?] of one numeric track.
std::vector<Key> ParseKeys(const json& rows, int values, bool colour, const std::string& where,
                           float duration) {
    // Sample reads keys.front() without a check, so an empty list must not get past this point.
    if (!rows.is_array() || rows.empty()) Fail(where, "expected a list of keys");
    std::vector<Key> keys;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string at = where + " key " + std::to_string(i + 1);
        const json& r = rows[i];
        // A row is the time, its values and at most one curve. With two values, as for translate,
        // that means 3 or 4 entries.
        if (!r.is_array() || r.size() < static_cast<size_t>(1 + values) ||
            r.size() > static_cast<size_t>(2 + values))
            Fail(at, colour ? "expected [time, \"#colour\", curve?]"
                            : "expected [time, " + std::string(values == 1 ? "value" : "x, y") + ", curve?]");
        Key k;
        k.time = Number(r[0], at + ", time");
        // Colour tracks pass values = 1 because the colour takes one entry in the row, yet it
        // fills all four places of v.
        if (colour) {
            const Color c = ParseColor(r[1], at);
            k.v[0] = c.r, k.v[1] = c.g, k.v[2] = c.b, k.v[3] = c.a;
        } else {
            for (int v = 0; v < values; ++v) k.v[v] = Number(r[1 + v], at);
        }
        if (r.size() == static_cast<size_t>(2 + values)) k.curve = ParseCurve(r[1 + values], at);
        // The small margin lets a key meant for the very end pass despite rounding.
        if (k.time < 0 || k.time > duration + 1e-4f)
            Fail(at, "time " + std::to_string(k.time) + " lies outside the animation (0.." +
                         std::to_string(duration) + " s)");
        // Equal times are allowed and make a jump: from that time on, the later of the two keys
        // counts.
        if (!keys.empty() && k.time < keys.back().time) Fail(at, "keys must be in time order");
        keys.push_back(k);
    }
    return keys;
}

// While the file is being parsed this sees only the bones added so far, and ParseBone relies on
// that to make parents come first. Names are unique, so the first match is the only one.
int FindBoneIndex(const SkeletonData& d, const std::string& name) {
    for (size_t i = 0; i < d.bones.size(); ++i)
        if (d.bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// Checks one bone and appends it only when everything about it holds. The index serves the
// messages until the name is known, and later the default draw order.
void ParseBone(SkeletonData& d, const json& j, size_t index, float defaultPpu) {
    std::string where = "bone " + std::to_string(index + 1);
    if (!j.is_object()) Fail(where, "expected an object");
    CheckMembers(j, {"name", "parent", "x", "y", "rotation", "scale", "order", "slot"}, where);
    BoneDef b;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        Fail(where, "needs a \"name\"");
    b.name = j["name"].get<std::string>();
    where = "bone \"" + b.name + "\"";
    if (FindBoneIndex(d, b.name) >= 0) Fail(where, "is listed twice");
    // The bone itself is not in the list yet, so it cannot be its own parent, and no cycle can be
    // written.
    if (j.contains("parent")) {
        if (!j["parent"].is_string()) Fail(where, "\"parent\" must be a bone name");
        b.parent = FindBoneIndex(d, j["parent"].get<std::string>());
        if (b.parent < 0)
            Fail(where, "parent \"" + j["parent"].get<std::string>() + "\" is not a bone listed before it");
    }
    if (j.contains("x")) b.x = Number(j["x"], where + ", x");
    if (j.contains("y")) b.y = Number(j["y"], where + ", y");
    if (j.contains("rotation")) b.rotation = Number(j["rotation"], where + ", rotation");
    // A single number scales both axes; a pair gives x and y apart.
    if (j.contains("scale")) {
        const json& s = j["scale"];
        if (s.is_array() && s.size() == 2) {
            b.scaleX = Number(s[0], where + ", scale");
            b.scaleY = Number(s[1], where + ", scale");
        } else {
            b.scaleX = b.scaleY = Number(s, where + ", scale");
        }
    }
    // Bones without an order count by their place in the list, and a given order competes with
    // those places. If the first of four bones has order 3 and the others have none, they draw as
    // second, third, first, fourth: the tie at 3 goes to the bone listed earlier.
    b.order = static_cast<int>(index);
    if (j.contains("order")) {
        if (!j["order"].is_number_integer()) Fail(where, "\"order\" must be a whole number");
        b.order = j["order"].get<int>();
    }
    if (j.contains("slot")) {
        const json& s = j["slot"];
        const std::string sw = where + ", slot";
        if (!s.is_object()) Fail(sw, "expected an object");
        CheckMembers(s, {"picture", "pivot", "pixelsPerUnit", "color", "skins"}, sw);
        b.hasSlot = true;
        SlotDef& slot = b.slot;
        // The file's own default goes in first, so that a value in the slot can replace it.
        slot.pixelsPerUnit = defaultPpu;
        if (!s.contains("picture") || !s["picture"].is_string() || s["picture"].get<std::string>().empty())
            Fail(sw, "needs a \"picture\" path");
        slot.pictures.push_back(s["picture"].get<std::string>());
        if (s.contains("pivot")) {
            const json& p = s["pivot"];
            if (!p.is_array() || p.size() != 2) Fail(sw, "\"pivot\" is [x, y] in pixels from the top-left");
            slot.pivot = {Number(p[0], sw + ", pivot"), Number(p[1], sw + ", pivot")};
            slot.pivotGiven = true;
        }
        if (s.contains("pixelsPerUnit")) {
            slot.pixelsPerUnit = Number(s["pixelsPerUnit"], sw + ", pixelsPerUnit");
            if (slot.pixelsPerUnit <= 0) Fail(sw, "\"pixelsPerUnit\" must be above 0");
        }
        if (s.contains("color")) slot.color = ParseColor(s["color"], sw + ", color");
        if (s.contains("skins")) {
            if (!s["skins"].is_object()) Fail(sw, "\"skins\" maps names to picture paths");
            // Both lists grow in the same step, which keeps each skin's name one place behind its
            // picture.
            for (auto it = s["skins"].begin(); it != s["skins"].end(); ++it) {
                if (!it.value().is_string() || it.value().get<std::string>().empty())
                    Fail(sw, "skin \"" + it.key() + "\" needs a picture path");
                // These words already have a meaning where skins are chosen: PictureIndex resolves
                // "default" and "none" before it looks at the names, and an empty string is
                // handled before PictureIndex is asked.
                if (it.key().empty() || it.key() == "default" || it.key() == "none")
                    Fail(sw, "\"" + it.key() + "\" cannot be a skin name");
                slot.skinNames.push_back(it.key());
                slot.pictures.push_back(it.value().get<std::string>());
            }
        }
    }
    d.bones.push_back(std::move(b));
}

// With skins "blue" and "red" in that order, "red" gives 2, as 0 is the slot's own picture.
int PictureIndex(const SlotDef& slot, const std::string& name) {
    if (name == "default") return 0;
    if (name == "none") return kNone;
    for (size_t i = 0; i < slot.skinNames.size(); ++i)
        if (slot.skinNames[i] == name) return static_cast<int>(i + 1);
    return kUnknown;
}

// Resolves bone and skin names to indices, so all bones must have been parsed before. As in
// ParseBone, the result is added only after the last check has passed.
void ParseAnimation(SkeletonData& d, const std::string& name, const json& j) {
    const std::string where = "animation \"" + name + "\"";
    if (!j.is_object()) Fail(where, "expected an object");
    CheckMembers(j, {"duration", "loop", "bones", "events"}, where);
    AnimationDef a;
    a.name = name;
    if (!j.contains("duration")) Fail(where, "needs a \"duration\" in seconds");
    a.duration = Number(j["duration"], where + ", duration");
    // Zero is allowed and describes a single held pose.
    if (a.duration < 0) Fail(where, "\"duration\" cannot be negative");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) Fail(where, "\"loop\" must be true or false");
        a.loop = j["loop"].get<bool>();
    }
    if (j.contains("bones")) {
        if (!j["bones"].is_object()) Fail(where, "\"bones\" maps bone names to their tracks");
        for (auto it = j["bones"].begin(); it != j["bones"].end(); ++it) {
            const std::string bw = where + ", bone \"" + it.key() + "\"";
            BoneTrack t;
            t.bone = FindBoneIndex(d, it.key());
            if (t.bone < 0) Fail(bw, "no such bone");
            const json& tracks = it.value();
            if (!tracks.is_object()) Fail(bw, "expected an object of tracks");
            CheckMembers(tracks, {"translate", "rotate", "scale", "color", "alpha", "picture"}, bw);
            if (tracks.contains("translate"))
                t.translate = ParseKeys(tracks["translate"], 2, false, bw + ", translate", a.duration);
            if (tracks.contains("rotate"))
                t.rotate = ParseKeys(tracks["rotate"], 1, false, bw + ", rotate", a.duration);
            if (tracks.contains("scale"))
                t.scale = ParseKeys(tracks["scale"], 2, false, bw + ", scale", a.duration);
            if (tracks.contains("color"))
                t.color = ParseKeys(tracks["color"], 1, true, bw + ", color", a.duration);
            if (tracks.contains("alpha"))
                t.alpha = ParseKeys(tracks["alpha"], 1, false, bw + ", alpha", a.duration);
            if (tracks.contains("picture")) {
                const BoneDef& bone = d.bones[t.bone];
                const std::string pw = bw + ", picture";
                // Picture keys are stored as indices into the slot's pictures, which a bone
                // without a slot does not have.
                if (!bone.hasSlot) Fail(pw, "the bone has no slot to show a picture in");
                const json& rows = tracks["picture"];
                if (!rows.is_array() || rows.empty()) Fail(pw, "expected a list of keys");
                for (size_t i = 0; i < rows.size(); ++i) {
                    const std::string at = pw + " key " + std::to_string(i + 1);
                    const json& r = rows[i];
                    if (!r.is_array() || r.size() != 2 || !r[1].is_string())
                        Fail(at, "expected [time, \"skin\" | \"default\" | \"none\" | \"\"]");
                    PictureKey k;
                    k.time = Number(r[0], at + ", time");
                    if (k.time < 0 || k.time > a.duration + 1e-4f)
                        Fail(at, "time lies outside the animation");
                    if (!t.picture.empty() && k.time < t.picture.back().time)
                        Fail(at, "keys must be in time order");
                    const std::string pic = r[1].get<std::string>();
                    // An empty string hands the slot back to the skin picked through SetSkin,
                    // while "default" forces the slot's own picture.
                    k.picture = pic.empty() ? kChosenSkin : PictureIndex(bone.slot, pic);
                    if (k.picture == kUnknown)
                        Fail(at, "the slot has no skin \"" + r[1].get<std::string>() + "\"");
                    t.picture.push_back(k);
                }
            }
            a.tracks.push_back(std::move(t));
        }
    }
    if (j.contains("events")) {
        const json& ev = j["events"];
        if (!ev.is_array()) Fail(where, "\"events\" is a list of [time, \"name\"]");
        for (size_t i = 0; i < ev.size(); ++i) {
            const std::string at = where + ", event " + std::to_string(i + 1);
            if (!ev[i].is_array() || ev[i].size() != 2 || !ev[i][1].is_string())
                Fail(at, "expected [time, \"name\"]");
            EventKey e{Number(ev[i][0], at + ", time"), ev[i][1].get<std::string>()};
            if (e.time < 0 || e.time > a.duration + 1e-4f) Fail(at, "time lies outside the animation");
            a.events.push_back(std::move(e));
        }
        // Unlike keys, events may be listed in any order. The stable sort keeps the listed order
        // for events at the same time, so they fire in that order.
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
    }
    d.animations.push_back(std::move(a));
}

// All or nothing: any error leaves by exception, and the caller never sees half a figure. Bones
// come before animations, which refer to them by name.
std::shared_ptr<const SkeletonData> Parse(const std::string& text) {
    const json root = json::parse(text);  // throws with the line and column of a syntax error
    if (!root.is_object()) Fail("", "the file must hold one object");
    CheckMembers(root, {"pixelsPerUnit", "mix", "bones", "animations"}, "");
    auto d = std::make_shared<SkeletonData>();
    float ppu = 200;  // world pictures are drawn at 200 px per unit
    if (root.contains("pixelsPerUnit")) {
        ppu = Number(root["pixelsPerUnit"], "pixelsPerUnit");
        if (ppu <= 0) Fail("pixelsPerUnit", "must be above 0");
    }
    if (root.contains("mix")) {
        d->mix = Number(root["mix"], "mix");
        if (d->mix < 0) Fail("mix", "cannot be negative");
    }
    if (!root.contains("bones") || !root["bones"].is_array() || root["bones"].empty())
        Fail("", "needs a list of \"bones\"");
    const json& bones = root["bones"];
    for (size_t i = 0; i < bones.size(); ++i) ParseBone(*d, bones[i], i, ppu);
    // Indices are sorted instead of the bones, because moving the bones would break the parent
    // indices already stored in them.
    std::vector<int> byOrder(d->bones.size());
    for (size_t i = 0; i < byOrder.size(); ++i) byOrder[i] = static_cast<int>(i);
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [&](int a, int b) { return d->bones[a].order < d->bones[b].order; });
    // Turns the sorted list around, from "which bone has this rank" to "which rank has this bone".
    for (size_t rank = 0; rank < byOrder.size(); ++rank)
        d->bones[byOrder[rank]].drawIndex = static_cast<int>(rank);
    if (root.contains("animations")) {
        const json& anims = root["animations"];
        if (!anims.is_object()) Fail("", "\"animations\" maps names to animations");
        for (auto it = anims.begin(); it != anims.end(); ++it) ParseAnimation(*d, it.key(), it.value());
    }
    return d;
}

// A local static is built on first use, so a figure loaded during start-up does not depend on the
// order in which globals are set up.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

// ---------------------------------------------------------------------------------------------
// Sampling

/// Progress along a segment (0..1) after its curve.
float Shape(const Curve& c, float p) {
    switch (c.kind) {
        case Curve::Kind::Linear:
            return p;
        // Stays on the first key for the whole segment; the jump comes when Sample moves on to the
        // next key.
        case Curve::Kind::Stepped:
            return 0;
        // Starts and ends with no slope: a quarter of the way in time is about 0.156 of the way in
        // value.
        case Curve::Kind::Smooth:
            return p * p * (3 - 2 * p);
        case Curve::Kind::Bezier: {
            // x(s) rises from 0 to 1 because the handles' x lie in 0..1; find s with x(s) = p.
            auto bez = [](float a, float b, float s) {
                // A cubic whose end points are fixed at 0 and 1, which leaves only the two handle
                // values a and b to pass in.
                const float u = 1 - s;
                return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
            };
            // Halving the range 24 times narrows s to about 6e-8, near the limit of a float, with
            // no special case for flat stretches.
            float lo = 0, hi = 1;
            for (int i = 0; i < 24; ++i) {
                const float mid = (lo + hi) / 2;
                (bez(c.c[0], c.c[2], mid) < p ? lo : hi) = mid;
            }
            // The s found from the x handles is put into the y handles to get the progress in
            // value.
            return bez(c.c[1], c.c[3], (lo + hi) / 2);
        }
    }
    return p;
}

// Writes the first n values at time t, holding the first key before the track starts and the last
// one after it ends. The keys must not be empty. With 0 at 0 s and 10 at 2 s on a linear curve, t
// = 0.5 gives p = 0.25 and the value 2.5.
void Sample(const std::vector<Key>& keys, float t, int n, float* out) {
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin()) {
        std::copy(keys.front().v, keys.front().v + n, out);
        return;
    }
    const Key& a = *(next - 1);
    if (next == keys.end()) {
        std::copy(a.v, a.v + n, out);
        return;
    }
    // The search gives a.time <= t < b.time, so the division below cannot be by zero, even where
    // keys share a time.
    const Key& b = *next;
    const float p = Shape(a.curve, (t - a.time) / (b.time - a.time));
    for (int i = 0; i < n; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * p;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The component

struct SkeletonAnimation::Part {
    // Local to the parent bone and free of the figure's flip and tint, which ApplyPose adds only
    // while writing to the scene.
    struct Pose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        Color color = Color::White();
    };
    Ref<GameObject> object;
    Ref<SpriteRenderer> renderer;
    std::vector<SpriteRef> sprites;  // by picture index; null where the picture is missing
    std::vector<float> pivotX;       // each sprite's own pivot, for mirroring
    float localZ = 0;
    // Either an index into sprites or kNone. Picture keys override it for a while without changing
    // it.
    int skin = 0;  // the picture shown where no key picks one
    // During a blend this is the mixed pose and not the animation's own, which lets another blend
    // start from what is on screen.
    Pose shown;    // the pose last written
    Pose blendFrom;
    Pose target;  // scratch of ApplyPose: this frame's pose before blending
    // Worked out anew on each ApplyPose, except after Stop, when the last choice has to survive.
    int picture = 0;
};

// Defined here, where Part is a complete type, which creating and destroying the list of parts
// needs.
SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

// Figures already built keep working, as each holds its own reference to the data; the next Load
// of a path reads the file again.
void SkeletonAnimation::ClearCache() {
    Cache().clear();
}

bool SkeletonAnimation::loaded() const {
    return data_ != nullptr;
}

// Reads and parses a path once and builds later figures from the cached data. Failures are not
// cached, so a later call tries again. A failed load also removes the figure shown before and
// keeps the new path as the name used in messages.
bool SkeletonAnimation::Load(const std::string& path) {
    if (auto it = Cache().find(path); it != Cache().end()) return Build(it->second, path);
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Clear();
        figure_ = path;
        Log::Error("figure " + path + ": " + Resources::LastError());
        return false;
    }
    std::shared_ptr<const SkeletonData> data;
    try {
        data = Parse(*text);
    } catch (const std::exception& e) {
        Clear();
        figure_ = path;
        Log::Error("figure " + path + ": " + e.what());
        return false;
    }
    Cache()[path] = data;
    return Build(data, path);
}

// Bypasses the cache both ways: the text is parsed on every call, and the name only labels
// messages.
bool SkeletonAnimation::LoadFromText(const std::string& text, const std::string& name) {
    std::shared_ptr<const SkeletonData> data;
    try {
        data = Parse(text);
    } catch (const std::exception& e) {
        Clear();
        figure_ = name;
        Log::Error("figure " + name + ": " + e.what());
        return false;
    }
    return Build(data, name);
}

// Only the objects of bones without a parent are destroyed by hand, since the others hang below
// them. The loop reads the parents from data_, so data_ has to be released after it. Flip, tint
// and sorting order are left alone and carry over to the next figure.
void SkeletonAnimation::Clear() {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (data_ && data_->bones[i].parent < 0) Destroy(parts_[i].object.get());
    parts_.clear();
    queue_.clear();
    data_.reset();
    cur_ = Entry{};
    playing_ = false;
    frozen_ = false;
    time_ = mixTime_ = mixFrom_ = 0;
    ++generation_;
}

// Creates the objects in list order, so a parent's object exists before its children ask for it.
// Missing pictures are logged together and do not fail the build; their slots stay hidden.
bool SkeletonAnimation::Build(std::shared_ptr<const SkeletonData> data, const std::string& name) {
    Clear();
    data_ = std::move(data);
    figure_ = name;
    // The file's mix time replaces whatever was set before, so a caller who wants another value
    // has to set it after loading.
    mixDuration = data_->mix;
    constexpr float kLayer = 0.001f;  // z step between parts: enough to order them, too small to see
    std::string missing;
    parts_.resize(data_->bones.size());
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        const BoneDef& b = data_->bones[i];
        Part& p = parts_[i];
        GameObject* parent = b.parent < 0 ? gameObject : parts_[b.parent].object.get();
        GameObject* go = Instantiate(b.name, parent);
        p.object = go;
        // The z is relative to the parent, so the parent's share is taken off again. With ranks 2
        // for the parent, itself without a parent, and 5 for the child, the child gets -0.005 +
        // 0.002 = -0.003, and both together come to -0.005, its own rank.
        p.localZ = -b.drawIndex * kLayer - (b.parent < 0 ? 0 : -data_->bones[b.parent].drawIndex * kLayer);
        if (!b.hasSlot) continue;
        auto* sr = go->AddComponent<SpriteRenderer>();
        p.renderer = sr;
        for (const std::string& path : b.slot.pictures) {
            SpriteRef sp = Resources::LoadSprite(path);
            if (sp) {
                sp->pixelsPerUnit = b.slot.pixelsPerUnit;
                // Turns pixels from the top-left into fractions from the bottom-left: in a picture
                // of 100 by 200, the pivot (50, 150) becomes (0.5, 0.25). An empty rectangle is
                // left out to avoid dividing by zero.
                if (b.slot.pivotGiven && sp->rect.w > 0 && sp->rect.h > 0)
                    sp->pivot = {b.slot.pivot.x / sp->rect.w, 1 - b.slot.pivot.y / sp->rect.h};
            } else {
                missing += (missing.empty() ? "" : ", ") + path;
            }
            // An entry is added even for a missing picture, or the later indices would no longer
            // match the slot's pictures.
            p.pivotX.push_back(sp ? sp->pivot.x : 0.5f);
            p.sprites.push_back(std::move(sp));
        }
    }
    if (!missing.empty()) Log::Error("figure " + name + ": picture not found: " + missing);
    // A flip chosen before loading has to be applied to the pivots of the new sprites as well.
    SetFlipX(flipX_);
    ApplyPose();
    return true;
}

// Returns -1 when nothing is loaded or the name is unknown; only the second case is logged, and
// only if asked for.
int SkeletonAnimation::FindAnimation(const std::string& name, bool report) const {
    if (!data_) return -1;
    for (size_t i = 0; i < data_->animations.size(); ++i)
        if (data_->animations[i].name == name) return static_cast<int>(i);
    if (report) Log::Error("figure " + figure_ + ": no animation \"" + name + "\"");
    return -1;
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
    return FindAnimation(name, false) >= 0;
}

std::vector<std::string> SkeletonAnimation::AnimationNames() const {
    std::vector<std::string> names;
    if (data_)
        for (const auto& a : data_->animations) names.push_back(a.name);
    return names;
}

// Gives 0 for an unknown name as well as for a held pose; HasAnimation tells them apart.
float SkeletonAnimation::Duration(const std::string& name) const {
    const int i = FindAnimation(name, false);
    return i < 0 ? 0 : data_->animations[i].duration;
}

// The reference points into the figure's data, so copy the name if it has to outlive a Clear or
// another load. It still names a finished animation until Stop or the next start.
const std::string& SkeletonAnimation::current() const {
    static const std::string kEmpty;
    return data_ && cur_.anim >= 0 ? data_->animations[cur_.anim].name : kEmpty;
}

// Every start goes through here. The pose on screen is saved first, since ApplyPose at the end
// overwrites it. With a blend that first write has weight 0 and shows the old pose; without one it
// shows the new animation's first frame.
void SkeletonAnimation::Begin(Entry e, bool blend) {
    for (Part& p : parts_) p.blendFrom = p.shown;
    mixFrom_ = blend && mixDuration > 0 ? mixDuration : 0;
    mixTime_ = 0;
    cur_ = e;
    time_ = 0;
    playing_ = true;
    frozen_ = false;
    ++generation_;
    ApplyPose();
}

// Restarts the animation even if it is already playing, and drops whatever was queued. An unknown
// name changes nothing. It blends only from another animation: a finished one still counts, but
// after a load or Stop the change is immediate.
bool SkeletonAnimation::Play(const std::string& name, bool loop) {
    const int i = FindAnimation(name, true);
    if (i < 0) return false;
    queue_.clear();
    Begin({i, loop}, cur_.anim >= 0);
    return true;
}

// Takes the loop setting from the file. An unknown name is reported once, as the second call is
// then not made.
bool SkeletonAnimation::Play(const std::string& name) {
    const int i = FindAnimation(name, true);
    return i >= 0 && Play(name, data_->animations[i].loop);
}

// Waits for the end of what is playing, which for a loop is the end of its current lap. If nothing
// plays, it starts at once.
bool SkeletonAnimation::Queue(const std::string& name, bool loop) {
    const int i = FindAnimation(name, true);
    if (i < 0) return false;
    if (playing_)
        queue_.push_back({i, loop});
    else
        Begin({i, loop}, cur_.anim >= 0);
    return true;
}

// Ends playback without calling onComplete. Resetting cur_ makes the next Play start without a
// blend.
void SkeletonAnimation::Stop() {
    playing_ = false;
    queue_.clear();
    cur_ = Entry{};
    time_ = 0;
    mixFrom_ = 0;
    frozen_ = true;  // the pose stays exactly as it is on screen
    ++generation_;
}

bool SkeletonAnimation::Interrupted(uint64_t generation) const {
    return generation != generation_;
}

// Covers from up to but not including to, so that an event on the border of two steps fires once:
// with steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 belongs to the second. The end of an
// animation has no following step, so there the end is included.
void SkeletonAnimation::FireEvents(float from, float to, bool inclusiveEnd) {
    if (!onEvent || cur_.anim < 0) return;
    const std::shared_ptr<const SkeletonData> keep = data_;  // a callback may load another figure
    const AnimationDef& a = keep->animations[cur_.anim];
    const uint64_t gen = generation_;
    for (const EventKey& e : a.events) {
        if (e.time < from) continue;
        if (inclusiveEnd ? e.time > to : e.time >= to) break;
        onEvent(a.name, e.name);
        // The callback changed what is playing, so the remaining events belong to an animation
        // that is no longer current.
        if (Interrupted(gen)) return;
    }
}

void SkeletonAnimation::Update() {
    Advance(Time::deltaTime * timeScale);
}

// Moves playback on by one step, which may cross several ends. For a loop of 1 s at 0.9 with a
// step of 1.3, to is 2.2: the loop below fires 0.9 to 1, then 0 to 1, and leaves 0.2 for the part
// after it. After each callback the generation is checked before any member is written.
void SkeletonAnimation::Advance(float seconds) {
    if (!data_) return;
    // Keeps the animations alive should a callback clear or replace the figure.
    const std::shared_ptr<const SkeletonData> keep = data_;
    // Written this way round so that NaN counts as zero too, along with negative steps; time does
    // not run backwards.
    if (!(seconds > 0)) seconds = 0;
    // A blend can outlast a short animation, so it goes on after playback has ended.
    const bool blending = mixTime_ < mixFrom_;
    if (!playing_ && !blending) return;  // a held pose needs no work
    if (blending) mixTime_ += seconds;
    uint64_t gen = generation_;
    float from = time_, to = time_ + seconds;
    int ends = 0;
    while (playing_) {
        const AnimationDef& a = keep->animations[cur_.anim];
        // A looping animation of no length holds its pose: it has no ends to report, unless
        // something waits in the queue.
        if (to < a.duration || (cur_.loop && a.duration <= 0 && queue_.empty())) break;
        FireEvents(from, a.duration, true);
        if (Interrupted(gen)) return;
        const std::string name = a.name;
        float rest = to - a.duration;
        // Without this, a long pause or a tiny duration could mean a vast number of passes. After
        // 64 ends only the part of a lap is kept, and the skipped laps fire neither events nor
        // onComplete.
        if (++ends > 64 && a.duration > 0) rest = std::fmod(rest, a.duration);  // a huge step: skip laps
        if (!queue_.empty()) {
            // The entry leaves the queue before onComplete runs, so a callback that queues more
            // adds behind it and one that calls Play replaces it.
            const Entry next = queue_.front();
            queue_.erase(queue_.begin());
            time_ = a.duration;  // the blend into the next one starts from the last frame
            ApplyPose();
            if (onComplete) {
                onComplete(name);
                if (Interrupted(gen)) return;
            }
            Begin(next, true);
            // Begin has just raised the generation itself; without reading it again, the next
            // check would take that for an interruption.
            gen = generation_;
        } else if (cur_.loop) {
            if (onComplete) {
                onComplete(name);
                if (Interrupted(gen)) return;
            }
        } else {
            // The last frame is held and cur_ stays set, so current() still names it. playing_ is
            // cleared before the callback so that a Queue call made there starts at once. Nothing
            // is touched after the callback, hence no check.
            time_ = a.duration;
            playing_ = false;
            ApplyPose();
            if (onComplete) onComplete(name);
            return;
        }
        // Time left over is carried into the next lap or the next animation, which keeps the
        // rhythm independent of the step length.
        from = 0;
        to = rest;
    }
    if (playing_) {
        FireEvents(from, to, false);
        if (Interrupted(gen)) return;
        // Set only after the check, or it would overwrite the start time of an animation begun by
        // a callback.
        time_ = to;
    }
    ApplyPose();
}

// Works out a target for each part from rest pose and tracks, then blends and writes it. It moves
// no time, so the setters can call it whenever a look has changed.
void SkeletonAnimation::ApplyPose() {
    if (!data_) return;
    const AnimationDef* a = cur_.anim >= 0 ? &data_->animations[cur_.anim] : nullptr;
    const float t = time_;
    // The weight of the new pose: 0.05 s into a blend of 0.2 s gives 0.25. Without a blend it is 1
    // and the saved pose is ignored.
    const float w = mixFrom_ > 0 ? Mathf::Clamp01(mixTime_ / mixFrom_) : 1;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const BoneDef& b = data_->bones[i];
        if (frozen_) {
            parts_[i].target = parts_[i].shown;  // stopped: keep the pictures too
        } else {
            // Starting from the rest pose each time keeps the offsets below from piling up frame
            // by frame.
            parts_[i].target = {b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.slot.color};
            parts_[i].picture = parts_[i].skin;
        }
    }
    // Translation and rotation add to the rest pose, scale multiplies it and colour replaces it: a
    // rest rotation of 10 with a key of 15 gives 25. Alpha comes after colour because it overrides
    // only that channel.
    if (a)
        for (const BoneTrack& tr : a->tracks) {
            Part::Pose& p = parts_[tr.bone].target;
            float v[4];
            if (!tr.translate.empty()) {
                Sample(tr.translate, t, 2, v);
                p.x += v[0];
                p.y += v[1];
            }
            if (!tr.rotate.empty()) {
                Sample(tr.rotate, t, 1, v);
                p.rotation += v[0];
            }
            if (!tr.scale.empty()) {
                Sample(tr.scale, t, 2, v);
                p.scaleX *= v[0];
                p.scaleY *= v[1];
            }
            if (!tr.color.empty()) {
                Sample(tr.color, t, 4, v);
                p.color = {v[0], v[1], v[2], v[3]};
            }
            if (!tr.alpha.empty()) {
                Sample(tr.alpha, t, 1, v);
                p.color.a = v[0];
            }
            // Before the first picture key the chosen skin stays, whereas numeric tracks hold
            // their first value from the start. The test also makes next - 1 valid.
            if (!tr.picture.empty() && t >= tr.picture.front().time) {
                auto next = std::upper_bound(tr.picture.begin(), tr.picture.end(), t,
                                             [](float v, const PictureKey& k) { return v < k.time; });
                if ((next - 1)->picture != kChosenSkin) parts_[tr.bone].picture = (next - 1)->picture;
            }
        }
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& part = parts_[i];
        Part::Pose p = part.target;
        // Only the pose is blended; the picture changes at once. Rotation is mixed as a plain
        // number, with no wrap at a full turn.
        if (w < 1) {
            const Part::Pose& f = part.blendFrom;
            p.x = Mathf::Lerp(f.x, p.x, w);
            p.y = Mathf::Lerp(f.y, p.y, w);
            p.rotation = Mathf::Lerp(f.rotation, p.rotation, w);
            p.scaleX = Mathf::Lerp(f.scaleX, p.scaleX, w);
            p.scaleY = Mathf::Lerp(f.scaleY, p.scaleY, w);
            p.color = Color::Lerp(f.color, p.color, w);
        }
        // Stored before flip and tint are applied, or a later blend or a stopped pose would get
        // them twice.
        part.shown = p;
        GameObject* go = part.object.get();
        if (!go) continue;
        // Mirroring every local position and rotation mirrors the figure as a whole; the
        // renderer's flipX turns the pictures to match. The z scale stays 1 so that the layer
        // steps add up along the chain.
        go->transform.localPosition = {flipX_ ? -p.x : p.x, p.y, part.localZ};
        go->transform.localRotation = flipX_ ? -p.rotation : p.rotation;
        go->transform.localScale = {p.scaleX, p.scaleY, 1};
        if (SpriteRenderer* sr = part.renderer.get()) {
            // kNone falls outside the range and hides the slot, just as a missing picture does.
            const int pic = part.picture;
            sr->sprite =
                pic >= 0 && pic < static_cast<int>(part.sprites.size()) ? part.sprites[pic] : nullptr;
            sr->visible = sr->sprite != nullptr;
            sr->color = p.color * color_;
            sr->flipX = flipX_;
            sr->sortingOrder = sortingOrder_;
        }
    }
}

// A slot goes by its bone's name. An empty skin means the slot's own picture, and "none" is a
// valid choice that hides it. A picture key in the running animation still wins over the choice
// made here.
bool SkeletonAnimation::SetSkin(const std::string& slot, const std::string& skin) {
    if (!data_) return false;
    const int bone = FindBoneIndex(*data_, slot);
    if (bone < 0 || !data_->bones[bone].hasSlot) {
        Log::Error("figure " + figure_ + ": no slot \"" + slot + "\"");
        return false;
    }
    const int pic = skin.empty() ? 0 : PictureIndex(data_->bones[bone].slot, skin);
    if (pic == kUnknown) {
        Log::Error("figure " + figure_ + ": slot \"" + slot + "\" has no skin \"" + skin + "\"");
        return false;
    }
    parts_[bone].skin = pic;
    // A stopped pose no longer takes its picture from skin, so the change has to be made here to
    // be seen.
    if (frozen_) parts_[bone].picture = pic;
    ApplyPose();
    return true;
}

void SkeletonAnimation::SetSortingOrder(int order) {
    sortingOrder_ = order;
    ApplyPose();
}

// Multiplied with each part's own colour, so white leaves the figure as authored. Kept when
// another figure is loaded.
void SkeletonAnimation::SetColor(Color c) {
    color_ = c;
    ApplyPose();
}

void SkeletonAnimation::SetFlipX(bool flip) {
    flipX_ = flip;
    for (Part& p : parts_)
        for (size_t i = 0; i < p.sprites.size(); ++i)
            if (p.sprites[i]) p.sprites[i]->pivot.x = flip ? 1 - p.pivotX[i] : p.pivotX[i];
    ApplyPose();
}

// The object belongs to the figure and goes with it on Clear or another load. Its local position,
// rotation and scale are overwritten by the next ApplyPose, so attach things to it instead of
// moving it.
GameObject* SkeletonAnimation::FindBone(const std::string& name) const {
    if (!data_) return nullptr;
    const int i = FindBoneIndex(*data_, name);
    return i < 0 ? nullptr : parts_[i].object.get();
}

// Null for an unknown name and also for a bone without a slot. Sprite, colour, visibility and
// sorting order set on the renderer last only until the next ApplyPose.
SpriteRenderer* SkeletonAnimation::FindSlot(const std::string& name) const {
    if (!data_) return nullptr;
    const int i = FindBoneIndex(*data_, name);
    return i < 0 ? nullptr : parts_[i].renderer.get();
}

}  // namespace hx
