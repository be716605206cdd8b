#pragma once
// SkeletonAnimation: plays the named animations of a figure made of separately drawn parts (the
// shooter girl, the elves, the boss, the spider, the door and dust covers).
//
// A figure file (JSON, "Data/Anim/<figure>", layout in docs/figures.md) lists bones with their setup
// pose, an optional picture slot per bone, and animations made of keyframe tracks. Loading builds one
// child object per bone under this component's object, each with a SpriteRenderer, so the figure
// moves, scales, fades and sorts with its parent like any other object.
//
//   auto* girl = Instantiate("Girl", panel)->AddComponent<SkeletonAnimation>();
//   girl->Load("Data/Anim/girl");
//   girl->Play("fire", false);
//   girl->Queue("static", true);                   // starts the moment "fire" ends
//   girl->onComplete = [](const std::string& name) { ... };
//
// Rules the player keeps:
// - Time is scaled game time (Time::deltaTime) times `timeScale`; timeScale 0 freezes the figure.
// - onComplete fires once when a one-shot animation ends, and at the end of every loop of a looping
//   one. Events fire when the playhead passes their time, before the completion at the same moment.
// - A one-shot that ended holds its last pose; isPlaying() is false, current() still names it.
// - Switching animation blends from the pose on screen over the figure's "mix" seconds.
// - Callbacks may Play, Queue, Stop, Load or destroy the object; the player stops its own work for
//   that frame when they do.
// - Bad input is reported once through Log::Error: a broken file (the figure shows nothing), an
//   unknown animation, slot or skin (nothing changes), a missing picture (that part is left out).
// - No randomness: the same calls give the same poses.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace hx {

class SpriteRenderer;
struct SkeletonData;

class SkeletonAnimation : public Component {
  public:
    using CompleteFn = std::function<void(const std::string& animation)>;
    using EventFn = std::function<void(const std::string& animation, const std::string& event)>;

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    float timeScale = 1;    ///< multiplies the scaled frame time; 0 pauses this figure
    CompleteFn onComplete;  ///< (animation) at the end of a one-shot, at each loop end of a loop
    EventFn onEvent;        ///< (animation, event) when the playhead passes an event's time

    // ---- loading ----
    /// Loads the figure file at `path` ("Data/Anim/girl") and builds its parts. False (one error
    /// naming the file and the problem, no parts) when the file is missing or broken.
    bool Load(const std::string& path);
    /// Same from text; `name` stands for the file in messages.
    bool LoadFromText(const std::string& text, const std::string& name);
    bool loaded() const;
    /// The path or name the figure was loaded from.
    const std::string& figure() const { return figure_; }
    /// Forgets the parsed figure files (they are shared between figures loaded from the same path).
    static void ClearCache();

    // ---- playing ----
    /// Starts `name` from its beginning, dropping anything queued. False (one error) when the figure
    /// has no such animation; then nothing changes.
    bool Play(const std::string& name, bool loop);
    /// Plays with the loop flag written in the file.
    bool Play(const std::string& name);
    /// Plays `name` once the current animation ends (for a looping one: at the end of its current
    /// loop), after anything queued before. With nothing playing it starts at once.
    bool Queue(const std::string& name, bool loop);
    /// Stops where it is: the pose stays, the queue is dropped, no callback fires.
    void Stop();
    bool isPlaying() const { return playing_; }
    /// The animation playing or holding its last pose; empty before the first Play and after Stop.
    const std::string& current() const;
    /// Seconds into the current loop of the current animation.
    float time() const { return time_; }
    bool HasAnimation(const std::string& name) const;
    std::vector<std::string> AnimationNames() const;
    /// Length of one loop of `name` in seconds; 0 when there is no such animation.
    float Duration(const std::string& name) const;
    /// Moves the playhead by `seconds` of figure time, firing events and completions on the way,
    /// and poses the parts. Update does this with the frame time; tools and tests call it directly.
    void Advance(float seconds);

    // ---- looks ----
    /// Shows the slot's alternative picture `skin` (as named in the file) wherever no animation
    /// key picks another one (a key of "" picks this one); "" goes back to the slot's own picture.
    /// False (one error) when the slot or skin is unknown.
    bool SetSkin(const std::string& slot, const std::string& skin);
    /// Sorting order of every part (parts keep their draw order among themselves).
    void SetSortingOrder(int order);
    int sortingOrder() const { return sortingOrder_; }
    /// Tint of the whole figure, multiplied into every part's own colour.
    void SetColor(Color c);
    Color color() const { return color_; }
    /// Mirrors the figure left to right about its origin (rotations mirrored too).
    void SetFlipX(bool flip);
    bool flipX() const { return flipX_; }
    /// Seconds over which a new animation blends in from the pose on screen; starts as the file's "mix".
    float mixDuration = 0;

    /// The object of bone `name`, or null.
    GameObject* FindBone(const std::string& name) const;
    /// The picture of bone `name`'s slot, or null when the bone has none.
    SpriteRenderer* FindSlot(const std::string& name) const;

    void Update() override;

  private:
    struct Part;
    struct Entry {
        int anim = -1;
        bool loop = false;
    };

    bool Build(std::shared_ptr<const SkeletonData> data, const std::string& name);
    void Clear();
    int FindAnimation(const std::string& name, bool report) const;
    void Begin(Entry e, bool blend);
    void ApplyPose();
    void FireEvents(float from, float to, bool inclusiveEnd);
    bool Interrupted(uint64_t generation) const;

    std::shared_ptr<const SkeletonData> data_;
    std::string figure_;
    std::vector<Part> parts_;
    std::vector<Entry> queue_;
    Entry cur_;
    bool playing_ = false;
    bool frozen_ = false;  // stopped: the pose on screen stays
    float time_ = 0;
    float mixTime_ = 0;
    float mixFrom_ = 0;  // length of the blend in progress
    uint64_t generation_ = 0;
    int sortingOrder_ = 0;
    Color color_ = Color::White();
    bool flipX_ = false;
};

}  // namespace hx
