/*
 * Plays a level by feeding pointer events into the running game and turns what the board did into
 * JSON. Start brings the game up and gets past the opening, Play performs one action at a time,
 * Finish waits for the ending and Result sums it up. The game advances only while these functions
 * run frames, mostly through RunUntil, whose limits are in unscaled game time. BoardRecorder
 * gathers the pops, falls and events, and Play empties it first so that each report covers one
 * action. The board, the recorder and the overrides are shared by the whole process, so one player
 * has to Stop before another starts.
 */
#include "board/BoardPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "audio/SoundController.h"
#include "board/BoardHud.h"
#include "board/BoardRecorder.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/LevelManager.h"
#include "board/MapMoveSpawner.h"
#include "board/MuTong.h"
#include "board/PassLevel.h"
#include "board/ReadyBubble.h"
#include "board/RemoveController.h"
#include "data/DataManager.h"
#include "data/DataTable.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "frame/GameApp.h"
#include "hud/ReadyGoUI.h"
#include "hud/SkillView.h"
#include "store/PayManager.h"
#include "ui/UI.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

// ordered_json keeps the order of insertion, so a cell always prints as row, col, key.
OrderedJson CellJson(const BUBBLEDATA& d) {
    return OrderedJson{{"row", d.row}, {"col", d.col}, {"key", d.key}};
}

OrderedJson Cells(const std::vector<BUBBLEDATA>& list) {
    OrderedJson a = OrderedJson::array();
    for (const auto& d : list) a.push_back(CellJson(d));
    return a;
}

// Empty slots are skipped, so a position in the array is not a slot number: with slot 1 empty, the
// first entry is slot 2's key.
OrderedJson ReadyKeys() {
    OrderedJson a = OrderedJson::array();
    if (auto* b = BubbleSpawner::Instance)
        for (auto* slot : {&b->ready_1, &b->ready_2, &b->ready_3})
            if (BubbleObj* r = slot->get()) a.push_back(r->mBubbleData.key);
    return a;
}

// The slot-1 bubble's shooting part, when it can still shoot.
ReadyBubble* Shooter() {
    auto* b = BubbleSpawner::Instance;
    BubbleObj* r = b ? b->ready_1.get() : nullptr;
    auto* rb = r ? r->GetComponent<ReadyBubble>() : nullptr;
    // A bubble already in flight gives null too, and Play then reports the shot as not done.
    return rb && rb->enabled() && !rb->move ? rb : nullptr;
}

bool AnyShotFlying() {
    auto* b = BubbleSpawner::Instance;
    if (!b || !b->ReadyBubbleParent) return false;
    std::vector<ReadyBubble*> parts;
    b->ReadyBubbleParent->GetComponentsInChildren<ReadyBubble>(parts);
    for (ReadyBubble* rb : parts)
        if (rb->move && rb->enabled()) return true;
    return false;
}

// Without a main camera the world position is returned unchanged.
hx::Vec2 ScreenOf(hx::Vec2 world) {
    return hx::Camera::main ? hx::Camera::main->WorldToScreenPoint(world) : world;
}

}  // namespace

// "%g" drops trailing zeros: 90 gives "shot 90" and 87.5 gives "shot 87.5".
std::string BoardPlayer::Action::Describe() const {
    switch (kind) {
        case Kind::Shot: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", degrees);
            return std::string("shot ") + buf;
        }
        case Kind::ShotAt:
            return "shot-at " + std::to_string(row) + "," + std::to_string(col);
        case Kind::Swap:
            return "swap";
        case Kind::Booster:
            return "booster " + std::to_string(value);
        case Kind::PreBooster:
            return "pre " + std::to_string(value);
        case Kind::Bucket:
            return "bucket " + std::to_string(value);
    }
    return "";
}

// On success i rests on the last argument used, so a caller's own increment moves to the next
// option; "--swap" has no value and leaves i alone. out is written only once the value has passed
// its check, and fields the action does not use keep what they held.
bool BoardPlayer::ParseAction(int argc, char** argv, int& i, Action& out, std::string& error) {
    const std::string a = argv[i];
    if (a == "--swap") {
        out.kind = Action::Kind::Swap;
        return true;
    }
    if (a != "--shot" && a != "--shot-at" && a != "--booster" && a != "--pre" && a != "--bucket") {
        error = "unknown action " + a;
        return false;
    }
    if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
    }
    const std::string v = argv[++i];
    if (a == "--booster" || a == "--pre" || a == "--bucket") {
        const auto n = ParseInt(v);
        // Each option has its own range: 0 is valid for "--pre", whose boosters count from 0, but
        // not for "--booster", whose buttons start at 1.
        const bool ok = n && (a == "--booster" ? (*n >= 1 && *n <= 3)
                              : a == "--pre"   ? (*n >= 0 && *n <= 3)
                                               : (*n == 1 || *n == 2 || *n == 4 || *n == 5));
        if (!ok) {
            error = a == "--booster" ? "--booster needs a button type 1..3, not \"" + v + "\""
                    : a == "--pre"   ? "--pre needs a pre-level booster 0..3, not \"" + v + "\""
                                     : "--bucket needs a bucket 1, 2, 4 or 5, not \"" + v + "\"";
            return false;
        }
        out.kind = a == "--booster" ? Action::Kind::Booster
                   : a == "--pre"   ? Action::Kind::PreBooster
                                    : Action::Kind::Bucket;
        out.value = *n;
        return true;
    }
    if (a == "--shot") {
        char* end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        // An unmoved end means no number was read, and a leftover character rejects input such as
        // "45x". strtod also accepts "inf" and "nan", which would give no usable direction, hence
        // the isfinite test.
        if (end == v.c_str() || *end != '\0' || !std::isfinite(d)) {
            error = "--shot needs an angle in degrees, not \"" + v + "\"";
            return false;
        }
        out.kind = Action::Kind::Shot;
        out.degrees = static_cast<float>(d);
        return true;
    }
    const auto comma = v.find(',');
    // Without a comma both halves stay empty and the next test fails; "3,4" gives row 3 and column
    // 4.
    auto r = comma == std::string::npos ? std::nullopt : ParseInt(v.substr(0, comma));
    auto c = comma == std::string::npos ? std::nullopt : ParseInt(v.substr(comma + 1));
    if (!r || !c || !BubbleSpawner::IsValidPos(*r, *c)) {
        error = "--shot-at needs a cell ROW,COL of the board, not \"" + v + "\"";
        return false;
    }
    out.kind = Action::Kind::ShotAt;
    out.row = *r;
    out.col = *c;
    return true;
}

BoardPlayer::~BoardPlayer() {
    Stop();
}

// The condition is tested before the first frame, so one that already holds costs no time. A
// condition that is always false turns this into a plain pause, as Play uses it. It also returns
// false when the application stops running.
bool BoardPlayer::RunUntil(const std::function<bool()>& pred, double seconds) {
    const double end = hx::Time::unscaledTime + seconds;
    while (!pred()) {
        if (hx::Time::unscaledTime > end || !hx::Application::Running()) return false;
        hx::Application::Frame();
    }
    return true;
}

void BoardPlayer::Tap(float x, float y) {
    hx::Input::PushTap({x, y});
    RunUntil([] { return !hx::Input::HasQueuedEvents(); }, 1);
    // One more frame after the queue has drained, so the game gets to act on the last event.
    hx::Application::Frame();
}

// An error return may leave a temporary folder or a running game behind; both are already noted in
// the members, so Stop still cleans them up.
bool BoardPlayer::Start(const Options& opt, std::string& error) {
    opt_ = opt;
    std::string dir = opt.dataDir;
    if (dir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hexpop-sim-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer.
        if (!mkdtemp(tmpl.data())) {
            error = "cannot make a temporary save folder";
            return false;
        }
        // Set only for a folder made here; Stop deletes what this names, so a folder given by the
        // caller stays.
        tempDir_ = dir = tmpl;
    }
    if (!opt.picturesDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opt.picturesDir, ec);
    }
    GameOptions go;
    go.headless = !opt.window;
    if (opt.window) {
        go.renderer = "software";
        go.windowWidth = 720;
        go.windowHeight = 1280;
    }
    go.dataDir = dir;
    go.seed = opt.seed;
    go.lang = "en_US";
    // Text that reads as a number is a level id, anything else a path. The override is static, so
    // it is cleared for an id; otherwise a file from an earlier run would still be in force.
    if (auto id = ParseInt(opt.level)) {
        go.level = *id;
        LevelManager::sLevelFileOverride.clear();
    } else {
        if (!std::filesystem::exists(opt.level)) {
            error = opt.level + ": the level file is missing";
            return false;
        }
        go.level = opt.levelId > 0 ? opt.levelId : 1;
        LevelManager::sLevelFileOverride = opt.level;
    }
    BubbleSpawner::forcedRandomIndex = opt.rotation;
    hx::Prefs::Close();
    if (!GameApp::Start(go)) {
        error = "the game could not start";
        return false;
    }
    // Set only after the game came up, since Stop shuts the game down just when this is true.
    started_ = true;
    BoardRecorder::enabled = true;
    BoardRecorder::ClearAll();
    // The level scene comes up behind the login screen's loading bar.
    if (!RunUntil(
            [] {
                return BubbleSpawner::Instance &&
                       (BubbleSpawner::Instance->initEnd || BubbleSpawner::Instance->loadFailed);
            },
            60)) {
        error = "the level scene did not come up";
        return false;
    }
    if (BubbleSpawner::Instance->loadFailed) {
        error = LevelManager::Instance()->sLoadError;
        return false;
    }
    // The clock starts once the level scene is up, so loading is not counted in the played time,
    // but the pan and the banner are.
    startTime_ = hx::Time::unscaledTime;
    // A quick player taps through the opening pan, then through the ready banner.
    hx::Application::Frame();
    auto* cam = MapMoveSpawner::Instance;
    // Tapped only while the pan still runs; once it has ended there is nothing to skip.
    if (cam && !cam->isMoveEnd) Tap(360, 640);
    if (!RunUntil([] { return BubbleSpawner::Instance && BubbleSpawner::Instance->initReady; }, 30)) {
        error = "the opening pan did not end";
        return false;
    }
    // The result is ignored on purpose: whether the banner came or not, the next line looks at
    // bGameStart to decide about the tap.
    RunUntil([] { return UI::Instance()->IsInStack(UIPanelType::ReadyGoUI) || PassLevel::bGameStart; }, 2);
    if (!PassLevel::bGameStart) Tap(360, 900);
    if (!RunUntil([] { return PassLevel::bGameStart && Settled(); }, 30)) {
        error = "the level did not start";
        return false;
    }
    if (opt.stock > 0 && PayManager::action) {
        // Stock numbers 4 to 6 are the in-level boosters; 0 to 3 are the pre-level ones that
        // BoardHud takes from the same store.
        for (int t = 4; t <= 6; ++t) PayManager::action->AddSkill(t, opt.stock);
        SkillView::Refresh(100);
    }
    // Sounds of the opening count as already seen, so the first action reports only its own.
    if (SoundController::action) soundsSeen_ = SoundController::action->playedNames.size();
    BoardRecorder::Clear();
    return true;
}

// A missing board, remover or camera counts as settled, as does a failed load, so a wait ends when
// the scene goes away instead of running to its limit. After a win only bpath2 still holds it
// back, not bpath.
bool BoardPlayer::Settled() {
    auto* b = BubbleSpawner::Instance;
    auto* rc = RemoveController::Instance;
    auto* cam = MapMoveSpawner::Instance;
    if (!b || !rc || !cam) return true;
    if (b->loadFailed) return true;
    const bool shotsLeft = LevelManager::Instance()->iBubbleCount > 0;
    // isReadyMove matters only while shots are left; at a count of 0 it cannot keep the wait
    // going.
    if (!b->initReady || b->gameMove || b->isCheckMove || (shotsLeft && b->isReadyMove)) return false;
    // Bubbles being removed or falling hang under these two parents, so a child there means the
    // board is still busy.
    if (b->RemoveParent && b->RemoveParent->ChildCount() > 0) return false;
    if (b->FallParent && b->FallParent->ChildCount() > 0) return false;
    if (!cam->isMoveEnd || rc->isFallBubble || rc->isFallBubbleCheck || rc->bBoss3Change) return false;
    if (AnyShotFlying()) return false;
    // The flying elf's way, found or being flown, holds the next shot.
    if (FindPath::bpath2 || (FindPath::bpath && !PassLevel::bWin)) return false;
    return true;
}

OrderedJson BoardPlayer::BoardCells() {
    OrderedJson a = OrderedJson::array();
    auto* b = BubbleSpawner::Instance;
    if (!b) return a;
    // Odd rows are one cell shorter than even ones, so row 1 ends one column before row 0.
    for (int r = 0; r < BubbleSpawner::rows; ++r)
        for (int c = 0; c < BubbleSpawner::cols - (r % 2); ++c) {
            BubbleObj* o = b->At(r, c);
            if (!o) continue;
            // One bubble can carry several covers at once, so they are listed rather than reduced
            // to one.
            OrderedJson covers = OrderedJson::array();
            if (o->fx_suo_obj) covers.push_back("Suo");
            if (o->fx_cloud_obj) covers.push_back("S");
            if (o->fx_lian_obj) covers.push_back("L");
            if (o->fx_DianDian_obj) covers.push_back("YunDian");
            if (o->SubMenObj) covers.push_back(o->bMenOpen ? "door_open" : "door_closed");
            if (o->fx_ganran_obj) covers.push_back("web");
            if (o->DownBubble_energy_glowObj) covers.push_back("MF" + std::to_string(o->iDownType));
            a.push_back({{"row", r}, {"col", c}, {"key", o->mBubbleData.key}, {"covers", covers}});
        }
    return a;
}

namespace {

OrderedJson PowersJson() {
    OrderedJson a = OrderedJson::array();
    for (const auto& p : BoardRecorder::powers)
        a.push_back({{"power", p.name}, {"at", CellJson(p.at)}, {"cleared", Cells(p.cleared)}});
    return a;
}

OrderedJson BucketsJson() {
    OrderedJson a = OrderedJson::array();
    // Buckets that do not exist in the scene are left out, so the array can have fewer than four
    // entries.
    for (int n : {1, 2, 4, 5})
        if (MuTong* mt = MuTong::Get(n))
            a.push_back(
                {{"bucket", n}, {"power", mt->isSkill}, {"charge", mt->mtScore}, {"charged", mt->Charged()}});
    return a;
}

// The win is tested first, so a level won with its last shot is "won" and not "out_of_shots".
std::string State() {
    if (PassLevel::bWin) return "won";
    if (LevelManager::Instance()->iBubbleCount < 1) return "out_of_shots";
    return "in_play";
}

}  // namespace

// Acts, lets the board settle, then reads the record and the game state. When the target is
// missing (no button, no bucket, no bubble ready to shoot) "done" is false, but the rest of the
// report is still filled in.
OrderedJson BoardPlayer::Play(const Action& act) {
    auto* b = BubbleSpawner::Instance;
    auto* lm = LevelManager::Instance();
    BoardRecorder::Clear();
    OrderedJson out{{"action", act.Describe()}};
    const int shotsBefore = lm->iBubbleCount;
    bool done = false;
    bool shot = false;
    if (b && act.kind == Action::Kind::Swap) {
        // The second slot is the swap button.
        const hx::Vec2 p = b->ready2 ? ScreenOf(b->ready2->transform.position().xy()) : hx::Vec2{230, 140};
        Tap(p.x, p.y);
        done = true;
    } else if (act.kind == Action::Kind::Booster) {
        // The button of the interface canvas (reference pixels about the screen's centre).
        if (SkillView* v = SkillView::Get(act.value)) {
            const hx::Vec3 p = v->gameObject->transform.localPosition;
            // The canvas position counts from the centre and taps from the corner, so half the
            // screen is added: on a 720 x 1280 screen, (-200, 100) becomes (160, 740).
            Tap(p.x + hx::Input::kScreenWidth / 2, p.y + hx::Input::kScreenHeight / 2);
            done = true;
        }
    } else if (act.kind == Action::Kind::PreBooster) {
        // Applied directly, without a tap and without the stock payment that InitUserSkillAni
        // makes.
        BoardHud::UsePreBooster(act.value);
        done = true;
    } else if (act.kind == Action::Kind::Bucket) {
        if (MuTong* mt = MuTong::Get(act.value)) {
            const hx::Vec2 p = ScreenOf(mt->gameObject->transform.position().xy());
            Tap(p.x, p.y);
            done = true;
        }
    } else if (ReadyBubble* rb = Shooter()) {
        const hx::Vec2 from = ScreenOf(rb->transform->position().xy());
        hx::Vec2 dir;
        if (act.kind == Action::Kind::Shot) {
            // cos and sin take radians: 90 degrees becomes about 1.571 and the direction (0, 1),
            // straight up.
            const float rad = act.degrees * 3.14159265358979f / 180.f;
            dir = {std::cos(rad), std::sin(rad)};
        } else {
            // b needs no test here, because Shooter returned a bubble and does so only with a
            // board present. The aim is the straight line to the cell; walls and bubbles in
            // between are not considered.
            dir = (ScreenOf(b->AnchorPos(act.row, act.col)) - from).Normalized();
        }
        // The finger goes 300 pixels from the bubble along the aim: from (360, 200) at 90 degrees
        // it presses at (360, 500).
        const hx::Vec2 p = from + dir * 300.f;
        hx::Input::PushPointerDown(p);
        // The pointer stays down for six frames, so the game sees a held aim before the release
        // that shoots.
        for (int k = 0; k < 6; ++k) {
            hx::Input::PushPointerMove(p);
            hx::Application::Frame();
        }
        hx::Input::PushPointerUp(p);
        RunUntil([] { return !hx::Input::HasQueuedEvents(); }, 1);
        hx::Application::Frame();
        done = true;
        shot = true;
    }
    out["done"] = done;
    // Releasing the pointer does not prove a shot: if the shot count did not change, "done" is
    // true and "fired" false.
    out["fired"] = shot && lm->iBubbleCount != shotsBefore;
    // Right after the input the board may still look settled, so some time passes before Settled
    // is asked; otherwise the report could be taken before the action shows any effect.
    RunUntil([] { return false; },
             act.kind == Action::Kind::Shot || act.kind == Action::Kind::ShotAt ? 0.05 : 0.3);
    if (!opt_.picturesDir.empty()) {
        // What the action looks like while it plays out: shortly after it, a little later, at rest.
        Picture("a");
        // These pauses add 1.25 seconds of game time, and only when pictures are wanted.
        RunUntil([] { return false; }, 0.45);
        Picture("b");
        RunUntil([] { return false; }, 0.8);
        Picture("b2");
    }
    // A time-out does not drop the report: it shows the board as it stands and is marked "stuck".
    const bool settled = RunUntil([] { return Settled(); }, opt_.settleSeconds);
    if (!opt_.picturesDir.empty()) Picture("c");
    // Raised after the last picture, so the pictures of one action share a number. Those of Finish
    // carry the next one: after three actions they begin with "03_end0".
    ++actionIndex_;
    if (!settled) out["stuck"] = true;
    // If several landings were recorded the last one counts; null means nothing landed.
    out["landing"] = BoardRecorder::landed.empty() ? OrderedJson(nullptr) : CellJson(BoardRecorder::landed.back());
    out["popped"] = Cells(BoardRecorder::popped);
    out["fell"] = Cells(BoardRecorder::fell);
    out["powers"] = PowersJson();
    OrderedJson catches = OrderedJson::array();
    for (const auto& c : BoardRecorder::catches)
        catches.push_back({{"bucket", c.bucket}, {"points", c.points}});
    out["catches"] = catches;
    OrderedJson charges = OrderedJson::array();
    for (const auto& c : BoardRecorder::charges)
        charges.push_back({{"bucket", c.bucket}, {"charge", c.score}, {"full", c.full}});
    out["charges"] = charges;
    out["buckets"] = BucketsJson();
    out["events"] = BoardRecorder::events;
    out["score"] = lm->iNowScore;
    out["Combo"] = b ? b->Combo : 0;
    out["NoKill"] = b ? b->NoKill : 0;
    out["shots_left"] = lm->iBubbleCount;
    out["ready"] = ReadyKeys();
    if (PassLevel::action) out["elves_freed"] = PassLevel::action->iNowMubiaoTmpCount;
    out["state"] = State();
    OrderedJson sounds = OrderedJson::array();
    if (auto* s = SoundController::action) {
        // playedNames keeps growing, so soundsSeen_ marks where the last report ended: with 40
        // seen and 43 played, entries 40 to 42 are new.
        for (size_t k = soundsSeen_; k < s->playedNames.size(); ++k) sounds.push_back(s->playedNames[k]);
        soundsSeen_ = s->playedNames.size();
    }
    out["sounds"] = sounds;
    out["board"] = BoardCells();
    return out;
}

void BoardPlayer::Finish(double seconds) {
    // A dare stage hands over to the next stage's scene: what it handed over is kept from before.
    auto handedOver = [this] {
        // The condition also collects: each test copies the hand-over text into handoff_, and does
        // so before the board is looked at, so the text survives even if the scene is already
        // gone.
        if (PassLevel::action && !PassLevel::action->sResult.empty()) handoff_ = PassLevel::action->sResult;
        for (const auto& s : BoardRecorder::screens)
            if (s.rfind("NextDareStage", 0) == 0) handoff_ = s;
        if (!handoff_.empty() && handoff_.rfind("NextDareStage", 0) == 0) return true;
        if (!BubbleSpawner::Instance) return true;
        if (PassLevel::bWin) return PassLevel::action && !PassLevel::action->sResult.empty();
        // Out of shots: the board has come to rest and the extra-shots offer was asked for.
        if (LevelManager::Instance()->iBubbleCount < 1) {
            const auto& s = BoardRecorder::screens;
            return Settled() && std::find(s.begin(), s.end(), "NowBuyBubbleUI") != s.end();
        }
        // Neither won nor out of shots: the level has no ending to wait for.
        return true;
    };
    BoardRecorder::Clear();
    if (!opt_.picturesDir.empty())
        for (int k = 0; k < 8 && !handedOver(); ++k) {
            RunUntil([] { return false; }, 0.5);
            Picture("end" + std::to_string(k));
        }
    // The wait for the fireworks gets its own allowance of the same length, so a won level can
    // take up to twice this time.
    RunUntil(handedOver, seconds);
    // The last bonus fireworks still pop after the hand-over; the score is final once they are gone.
    if (PassLevel::bWin)
        RunUntil([] { return !PassLevel::action || PassLevel::action->CheckDown(); }, seconds);
    // Copied, because the next Play or Stop empties the recorder.
    finishEvents_ = BoardRecorder::events;
}

// Reads the live game state, so it has to be called before Stop resets it.
OrderedJson BoardPlayer::Result() const {
    auto* lm = LevelManager::Instance();
    OrderedJson out{{"result", State()},
             {"score", lm->iNowScore},
             {"stars", lm->iNowStar},
             {"shots_left", lm->iBubbleCount},
             {"shots_fired", lm->RBubbleSum}};
    if (PassLevel::action) {
        out["elves_freed"] = PassLevel::action->iNowMubiaoTmpCount;
        out["elves_goal"] = PassLevel::action->iMubiaoSum;
    }
    if (!handoff_.empty()) out["handoff"] = handoff_;
    if (lm->bBossHuang) out["boss_hp"] = BoardHud::BossHp();
    if (handoff_.rfind("NextDareStage", 0) == 0) {
        // dareIndex counts from 0 and the report from 1, so index 0 is stage 1.
        out["dare_stage"] = lm->dareIndex + 1;
        out["dare_shots"] = DataManager::Instance()->iDareBushu;
    }
    if (!PassLevel::bWin && lm->iBubbleCount < 1) {
        const auto& s = BoardRecorder::screens;
        if (std::find(s.begin(), s.end(), "NowBuyBubbleUI") != s.end()) out["handoff"] = "NowBuyBubbleUI";
    }
    if (auto* b = BubbleSpawner::Instance) out["bonus_bubbles"] = b->iBonusLaunched;
    out["screens"] = BoardRecorder::screens;
    if (!finishEvents_.empty()) out["end_events"] = finishEvents_;
    out["game_seconds"] = gameSecondsPlayed();
    return out;
}

// The two-digit number keeps the files in playing order: index 3 with name "a" gives "03_a.png".
// Without a backend no picture is made.
void BoardPlayer::Picture(const std::string& name) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d_", actionIndex_);
    const std::string file = opt_.picturesDir + "/" + prefix + name + ".png";
    if (hx::Backend* b = hx::Application::backend()) b->SaveScreenshot(file);
}

double BoardPlayer::gameSecondsPlayed() const {
    return hx::Time::unscaledTime - startTime_;
}

// The recorder is switched off and emptied before the game goes down, so the shutdown leaves no
// entries. The static overrides are reset even when Start failed early. The temporary folder goes
// last, since the running game uses it as its data folder, and its name is cleared so that the
// destructor's call does not delete it again.
void BoardPlayer::Stop() {
    if (started_) {
        BoardRecorder::enabled = false;
        BoardRecorder::ClearAll();
        GameApp::Stop();
        GameApp::ResetGameState();
        started_ = false;
    }
    BubbleSpawner::forcedRandomIndex = -1;
    LevelManager::sLevelFileOverride.clear();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
        tempDir_.clear();
    }
}
