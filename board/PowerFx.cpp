/*
 * Draws short-lived picture effects over the board and shakes the main camera. The drawing
 * functions create sprites under the object that Layer returns, start scale, fade or move tweens
 * on them and schedule their destruction, so callers have nothing to clean up. The shake keeps its
 * state on the camera instead: ShakeCamera sets up one CameraShake component, which adds a dying
 * swing in LateUpdate and takes it off again in the next Update.
 */
#include "board/PowerFx.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleSpawner.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {

constexpr float kFxZ = -40;  // in front of the board, the shot and the covers
constexpr float kRowPitch = 0.5540863f;

// The depth of `at` is ignored: x and y are kept and z becomes kFxZ, so callers can pass a
// bubble's own position.
hx::GameObject* Sprite(const std::string& name, const std::string& picture, hx::Vec3 at, hx::Vec2 size,
                       hx::Color tint) {
    auto* go = hx::Instantiate(name, PowerFx::Layer());
    go->transform.SetPosition(hx::Vec3{at.x, at.y, kFxZ});
    auto* sr = go->AddComponent<hx::SpriteRenderer>();
    sr->sprite = hx::Resources::LoadSprite(picture);
    sr->size = size;
    sr->color = tint;
    return go;
}

// The camera swings about where the other code puts it: the offset is taken off before the frame's
// moves and put back on after them, so a camera tween running at the same time is not disturbed.
class CameraShake : public hx::Component {
  public:
    float across = 0, up = 0, speed = 55, decay = 0.6f;
    double startedAt = 0;
    hx::Vec2 applied{};

    void Update() override {
        transform->localPosition.x -= applied.x;
        transform->localPosition.y -= applied.y;
        applied = {};
    }
    void LateUpdate() override {
        const float t = static_cast<float>(hx::Time::time - startedAt);
        // One swing is half a period; every swing is `decay` of the one before.
        const float swings = t * speed / 3.14159265f;
        // With decay 0.6 the size falls below 0.02 after about 7.7 swings, which at speed 55 is
        // some 0.44 seconds. A decay of 1 or more would never get there, so callers must pass less
        // than 1.
        const float size = std::pow(decay, swings);
        if (size < 0.02f) {
            hx::Destroy(this);
            return;
        }
        const float s = std::sin(t * speed) * size;
        applied = {across * s, up * s};
        transform->localPosition.x += applied.x;
        transform->localPosition.y += applied.y;
    }
    // A shake destroyed between LateUpdate and the next Update still has its offset on the camera,
    // and taking it off here keeps the camera from staying displaced. After Update `applied` is
    // zero, so nothing is subtracted twice.
    void OnDestroy() override {
        transform->localPosition.x -= applied.x;
        transform->localPosition.y -= applied.y;
        applied = {};
    }
};

}  // namespace

namespace PowerFx {

hx::GameObject* Layer() {
    if (auto* b = BubbleSpawner::Instance)
        if (auto* fx = b->FxParent.get()) return fx;
    return nullptr;
}

hx::GameObject* Burst(hx::Vec3 at, const std::string& picture, float seconds, float size, hx::Color tint,
                      float from, float to) {
    auto* go = Sprite("fx_burst", picture, at, {size, size}, tint);
    // The scale multiplies `size`: with size 2 and the default range the picture grows from 1.2 to
    // 2.4 units. It keeps its tint's alpha for the first half and fades over the second.
    go->transform.localScale = {from, from, 1};
    hx::Tweens::Scale(go, to, seconds).SetEase(hx::Ease::OutCubic);
    hx::Tweens::Fade(go->GetComponent<hx::SpriteRenderer>(), 0, seconds * 0.5f)
        .SetDelay(seconds * 0.5f)
        .SetEase(hx::Ease::InQuad);
    hx::Destroy(go, seconds);
    return go;
}

hx::GameObject* Zap(float y, float seconds) {
    auto* go = Sprite("fx_zap", "Img/Fx/zap", {0, y, 0}, {7.2f, 0.5f}, hx::Color::White());
    auto* sr = go->GetComponent<hx::SpriteRenderer>();
    // The bolt flickers: it is drawn anew several times while it lasts, each time a little thicker.
    hx::Sequence seq;
    // Four dips and returns, seconds / 8 each way, fill the lifetime exactly: 0.8 seconds makes
    // eight fades of 0.1.
    for (int k = 0; k < 4; ++k) {
        seq.Append(hx::Tweens::Fade(sr, 0.35f, seconds / 8).SetEase(hx::Ease::Linear));
        seq.Append(hx::Tweens::Fade(sr, 1.0f, seconds / 8).SetEase(hx::Ease::Linear));
    }
    seq.SetTarget(go);
    go->transform.localScale = {1, 0.6f, 1};
    hx::Tweens::Scale(go, hx::Vec3{1, 1.3f, 1}, seconds);
    hx::Destroy(go, seconds);
    return go;
}

hx::GameObject* WoodColumn(hx::Vec3 from, int rows, float seconds) {
    // A count of 0 or less still draws one row; 5 rows give 5 * 0.5540863 + 0.3, about 3.07 units.
    const float height = std::max(1, rows) * kRowPitch + 0.3f;
    auto* root = hx::Instantiate("fx_wood", Layer());
    root->transform.SetPosition(hx::Vec3{from.x, from.y, kFxZ});
    auto* col = hx::Instantiate("column", root);
    auto* sr = col->AddComponent<hx::SpriteRenderer>();
    sr->sprite = hx::Resources::LoadSprite("Img/Fx/wood_column");
    sr->size = {0.64f, height};
    // The column grows upwards from the wood bubble, one row after the other as its cells go.
    col->transform.localPosition = {0, height / 2, 0};
    // The root sits at the foot of the column, so stretching its y leaves the foot in place and
    // raises the top. Growth takes 0.2 seconds a row plus 0.1, capped by `seconds`: 5 rows take
    // 1.1.
    root->transform.localScale = {1, 0.05f, 1};
    hx::Tweens::Scale(root, hx::Vec3{1, 1, 1}, std::min(seconds, 0.2f * rows + 0.1f))
        .SetEase(hx::Ease::OutQuad);
    hx::Tweens::Fade(sr, 0, seconds * 0.3f).SetDelay(seconds * 0.7f);
    hx::Destroy(root, seconds);
    return root;
}

hx::GameObject* Beam(hx::Vec3 from, hx::Vec3 to, float seconds) {
    const hx::Vec2 d = to.xy() - from.xy();
    // Two equal points still give a sliver 0.01 long, and atan2(0, 0) then gives an angle of 0.
    const float len = std::max(0.01f, d.Length());
    const hx::Vec3 mid{(from.x + to.x) / 2, (from.y + to.y) / 2, 0};
    auto* go = Sprite("fx_laser", "Img/Fx/laser_beam", mid, {len, 0.22f}, hx::Color::White());
    // The rotation is in degrees. From (0, 0) to (3, 4) the beam is 5 long, centred on (1.5, 2)
    // and turned by about 53.
    go->transform.localRotation = std::atan2(d.y, d.x) * 57.29578f;
    go->transform.localScale = {0.2f, 1, 1};
    hx::Tweens::Scale(go, hx::Vec3{1, 1, 1}, 0.12f).SetEase(hx::Ease::OutQuad);
    hx::Tweens::Fade(go->GetComponent<hx::SpriteRenderer>(), 0, seconds * 0.4f).SetDelay(seconds * 0.6f);
    hx::Destroy(go, seconds);
    return go;
}

hx::GameObject* Band(float top, float bottom, float seconds, float delay) {
    const float h = std::max(0.6f, top - bottom);
    auto* go =
        Sprite("fx_band", "Img/Fx/band_glow", {0, (top + bottom) / 2, 0}, {7.6f, h}, hx::Color(1, 1, 1, 0));
    // Five units behind the other effects, so bursts and beams show on top of the glow.
    go->transform.SetPosition(hx::Vec3{0, (top + bottom) / 2, kFxZ + 5});
    auto* sr = go->GetComponent<hx::SpriteRenderer>();
    hx::Tweens::Fade(sr, 0.9f, std::min(0.3f, seconds / 4)).SetDelay(delay);
    // Timed back from the end: for 2 seconds the light swells over 0.3 and fades from 1.4 to 2.0,
    // both counted after the delay. The swell takes at most a quarter and the fade at most a third
    // of `seconds`, so the two never overlap.
    hx::Tweens::Fade(sr, 0, std::min(0.6f, seconds / 3))
        .SetDelay(delay + seconds - std::min(0.6f, seconds / 3));
    hx::Destroy(go, delay + seconds);
    return go;
}

hx::GameObject* BandBurst(float top, float bottom, float seconds, float delay) {
    auto* root = hx::Instantiate("fx_band_burst", Layer());
    root->transform.SetPosition(hx::Vec3{0, bottom, kFxZ});
    const float h = std::max(0.6f, top - bottom);
    // A wall of flames that climbs the band row by row: one strip per row, each lit a moment later.
    const int strips = std::max(1, static_cast<int>(std::round(h / kRowPitch)));
    const float climb = std::min(seconds * 0.6f, 0.05f * strips + 0.6f);
    for (int k = 0; k < strips; ++k) {
        auto* strip = hx::Instantiate("strip", root);
        strip->transform.localPosition = {0, (k + 0.5f) * (h / strips), 0};
        auto* sr = strip->AddComponent<hx::SpriteRenderer>();
        sr->sprite = hx::Resources::LoadSprite("Img/Fx/fire_band");
        // A strip is 1.6 times as high as its share of the band, so neighbouring flames overlap.
        sr->size = {7.4f, h / strips * 1.6f};
        sr->color = hx::Color(1, 1, 1, 0);
        // With 4 strips and a climb of 0.8 seconds the strips light at 0, 0.2, 0.4 and 0.6 after
        // the delay.
        const float at = delay + climb * k / strips;
        hx::Tweens::Fade(sr, 1, 0.12f).SetDelay(at);
        // The strips go out together over the last 0.4 seconds, except that one lit late first
        // burns for 0.2 seconds.
        hx::Tweens::Fade(sr, 0, 0.4f).SetDelay(std::max(at + 0.2f, delay + seconds - 0.4f));
    }
    hx::Destroy(root, delay + seconds);
    return root;
}

void Sparks(hx::Vec3 at, const std::string& picture, int count, float seconds, float spread) {
    for (int k = 0; k < count; ++k) {
        // Between 20 and 160 degrees, so the sparks fly upwards and to the sides but not down.
        const float a = (90.f + hx::Random::Range(-70.f, 70.f)) / 57.29578f;
        const float r = spread * hx::Random::Range(0.5f, 1.0f);
        auto* go = Sprite("fx_spark", picture, at, {0.22f, 0.22f}, hx::Color::White());
        hx::Tweens::Move(go, {at.x + std::cos(a) * r, at.y + std::sin(a) * r, kFxZ}, seconds)
            .SetEase(hx::Ease::OutQuad);
        hx::Tweens::Fade(go->GetComponent<hx::SpriteRenderer>(), 0, seconds * 0.5f).SetDelay(seconds * 0.5f);
        hx::Destroy(go, seconds);
    }
}

void ShakeCamera(float across, float up, float speed, float decay) {
    hx::Camera* cam = hx::Camera::main;
    if (!cam) return;
    auto* shake = cam->gameObject->GetComponent<CameraShake>();
    // A shake already running is reused with new values and a new start time. Its `applied` is
    // left alone, because the next Update still has to take that offset off the camera.
    if (!shake) shake = cam->gameObject->AddComponent<CameraShake>();
    shake->across = across;
    shake->up = up;
    // The value is used as radians per second, so 55 makes about 17.5 half-period swings a second.
    shake->speed = speed;
    shake->decay = decay;
    shake->startedAt = hx::Time::time;
}

}  // namespace PowerFx
