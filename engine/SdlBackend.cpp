// The window backend: an SDL window with a renderer letterboxed to the 720 × 1280 reference
// screen, real time, mouse/touch and keys, and the audio device.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RenderList.h"
#include "engine/Resources.h"

namespace hx {
namespace {

// Drawing code works in this fixed logical size, and SDL scales it to the real window.
constexpr int kW = static_cast<int>(Input::kScreenWidth);
constexpr int kH = static_cast<int>(Input::kScreenHeight);

// Textures travel as shared_ptr<void> so that engine types need no SDL headers; this deleter
// restores the real type when the last reference goes.
struct SdlTextureDeleter {
    void operator()(void* t) const {
        if (t) SDL_DestroyTexture(static_cast<SDL_Texture*>(t));
    }
};

// Out-of-range channels are clamped first, as a plain cast would wrap or be undefined. 0.5 gives
// 127.5, which rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); }

// Owns the window, the renderer and the cached text textures. Init has to succeed before anything
// is drawn or loaded, and Shutdown has to run while the backend still exists, because the texture
// loader it installs points back to it.
class SdlBackend final : public Backend {
public:
    bool Init(const AppConfig& cfg) override {
        // SDL reads the scale quality when a texture is created, so the hint comes before any
        // loading; "1" asks for linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (cfg.renderDriver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Makes the Android back button arrive as a key event, which MapKey turns into Escape,
        // instead of closing the activity.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
            return false;
        }
        // IMG_Init returns the formats that are ready, so the PNG bit is tested. A failure is only
        // logged and start-up continues.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Error(std::string("IMG_Init: ") + IMG_GetError());
        window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg.windowWidth,
                                   cfg.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
            return false;
        }
        // -1 lets SDL pick the first driver that supports the requested flags. A configured name
        // that matches no driver leaves it at -1, so a wrong name does not stop the start.
        int driver = -1;
        if (!cfg.renderDriver.empty())
            for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                SDL_RendererInfo info;
                if (SDL_GetRenderDriverInfo(i, &info) == 0 && cfg.renderDriver == info.name) driver = i;
            }
        Uint32 flags = cfg.renderDriver == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
        if (cfg.vsync && cfg.renderDriver != "software") flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, driver, flags);
        // Second try with any driver and no flags, so a machine without acceleration or vsync
        // still gets a renderer.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            Log::Error(std::string("SDL_CreateRenderer failed: ") + SDL_GetError());
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        // Asks what the renderer really got, not what was requested, since FrameMicros has to pace
        // frames itself when vsync is absent.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("renderer: ") + info.name + (vsync_ ? " (vsync)" : ""));
        // With a logical size set, SDL also reports mouse positions in these units, which is why
        // ToScreen only has to flip y.
        SDL_RenderSetLogicalSize(renderer_, kW, kH);
        // Needed by FillRect: without blending, the alpha of a filled rectangle would be ignored.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        Resources::SetTextureLoader([this](const std::string& file) { return LoadTexture(file); });
        Fonts::Init();
        // The sound device opens after the first frame is up: opening it can take a good part of a
        // second on some systems, and the first picture should not wait for it.
        Audio::Init(false);
        openAudio_ = cfg.audio;
        // Starts the clock at the end of Init, so the first frame's time leaves out the start-up
        // work.
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    void Shutdown() override {
        // Textures are released before the renderer that made them. Removing the loader also drops
        // the callback that holds a pointer to this backend.
        textCache_.clear();
        Resources::SetTextureLoader(nullptr);
        Resources::UnloadAll();
        Audio::Shutdown();
        Fonts::Shutdown();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        IMG_Quit();
        SDL_Quit();
    }

    // Returns the time since the previous call, including any delay spent here, so it should be
    // called once per frame.
    int64_t FrameMicros() override {
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 now = SDL_GetPerformanceCounter();
        if (!vsync_) {
            // Without vsync keep to about 60 frames a second instead of spinning.
            const double elapsedMs = (now - last_) * 1000.0 / freq;
            // The cast drops the fraction: after 5.4 ms of work the wait is 10 ms, not 10.6. The
            // counter is read again afterwards so the delay becomes part of this frame's time.
            if (elapsedMs < 16.0) SDL_Delay(static_cast<Uint32>(16.0 - elapsedMs));
            now = SDL_GetPerformanceCounter();
        }
        int64_t micros = static_cast<int64_t>((now - last_) * 1000000.0 / freq);
        last_ = now;
        return std::min<int64_t>(micros, 250000);  // a stalled window must not jump the clock
    }

    void PollEvents() override {
        // frame_ is raised at the end of Render, so this holds from the first poll after a
        // presented picture. The flag is cleared before the attempt, so the device is requested
        // once even if opening it fails.
        if (openAudio_ && frame_ >= 1) {
            openAudio_ = false;
            Audio::OpenDevice();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: Application::Quit(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::PushPointerDown(ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::PushPointerUp(ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION: Input::PushPointerMove(ToScreen(e.motion.x, e.motion.y)); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    // Auto-repeat is dropped, so holding a key gives one press and one release.
                    if (e.key.repeat) break;
                    int key = MapKey(e.key.keysym.sym);
                    if (key) Input::PushKey(key, e.type == SDL_KEYDOWN);
                    break;
                }
                case SDL_APP_WILLENTERBACKGROUND: Application::SetPaused(true); break;
                case SDL_APP_DIDENTERFOREGROUND: Application::SetPaused(false); break;
                default: break;
            }
        }
    }

    void Render() override {
        Color bg{0, 0, 0, 1};
        if (Camera::main) bg = Camera::main->backgroundColor;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // Clearing ignores the logical viewport and blackens the whole output, including the
        // letterbox bars. The background colour is then filled over the logical screen only.
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
        SDL_Rect full{0, 0, kW, kH};
        SDL_RenderFillRect(renderer_, &full);
        // The clip stack starts empty for each frame, so nothing carries over from the previous
        // list.
        clips_.clear();
        for (const DrawCmd& cmd : BuildDrawList()) {
            switch (cmd.kind) {
                case DrawCmd::Kind::World: DrawGraphic(cmd.graphic, true); break;
                case DrawCmd::Kind::Canvas: DrawGraphic(cmd.graphic, false); break;
                case DrawCmd::Kind::PushClip: PushClip(cmd.clip); break;
                case DrawCmd::Kind::PopClip: PopClip(); break;
            }
        }
        // The clip is renderer state that outlives the frame; left in place it would also cut the
        // next background fill.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderPresent(renderer_);
        ++frame_;
        if (frame_ % 300 == 0) TrimTextCache();
    }

    bool IsHeadless() const override { return false; }

    bool SaveScreenshot(const std::string& file) override {
        // Re-draw so the picture is the current frame, then read the output back.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return false;
        // With the logical size off, the read covers the full w by h output instead of the
        // letterboxed area. It is set back right after, before the result is checked, so a failed
        // read does not disturb later drawing.
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        SDL_RenderSetLogicalSize(renderer_, kW, kH);
        const bool ok = rc == 0 && IMG_SavePNG(s, file.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

private:
    // Events count y downwards from the top, while Input gets y upwards from the bottom: on the
    // 1280-high screen, y 100 becomes 1180.
    Vec2 ToScreen(int x, int y) const { return {static_cast<float>(x), static_cast<float>(kH - y)}; }

    // Returns 0 for keys the game does not use, which the caller takes as "ignore". Letters and
    // digits keep their character code, and the function keys rely on Key::F1 and its successors
    // being consecutive.
    static int MapKey(SDL_Keycode k) {
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return Key::Escape;
        if (k == SDLK_RETURN) return Key::Return;
        if (k == SDLK_SPACE) return Key::Space;
        if (k >= SDLK_F1 && k <= SDLK_F12) return Key::F1 + (k - SDLK_F1);
        if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return static_cast<int>(k);
        return 0;
    }

    std::shared_ptr<Texture> LoadTexture(const std::string& file) {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) {
            Log::Error("cannot decode " + file + ": " + IMG_GetError());
            return nullptr;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        auto tex = std::make_shared<Texture>();
        // The size is copied before the surface is freed; the rest of the engine reads it from the
        // Texture, not from SDL.
        tex->width = s->w;
        tex->height = s->h;
        SDL_FreeSurface(s);
        if (!t) {
            Log::Error("cannot upload " + file + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        tex->native = std::shared_ptr<void>(t, SdlTextureDeleter{});
        return tex;
    }

    // Canvas pixels (origin at the centre, y up) to SDL logical pixels (origin top-left, y down).
    static SDL_FRect CanvasToSdl(const Rect& r) {
        // SDL wants the top edge, so the height is added before flipping. On the 720 by 1280
        // screen, the rect {-100, 200, 200, 50} gets x = -100 + 360 = 260 and y = 640 - 250 = 390.
        return SDL_FRect{r.x + kW / 2.f, kH / 2.f - (r.y + r.h), r.w, r.h};
    }

    // The rectangle, rotation and flips of a graphic in SDL logical pixels.
    struct Placement {
        SDL_FRect dst;
        // In degrees, clockwise, as SDL expects.
        double angle;
        SDL_RendererFlip flip;
        // The point to rotate about, measured from the top-left corner of dst, not from the
        // screen.
        SDL_FPoint centre;
    };

    // A world sprite goes through the camera. A sprite under a canvas (a figure in a panel) sits in
    // canvas pixels, its world size drawn at 100 pixels per unit, the scale of the default camera.
    Placement PlaceWorldSprite(const SpriteRenderer& sr) const {
        const Camera* cam = Camera::main;
        const float ppu = cam ? cam->PixelsPerUnit() : 100.f;
        const Vec3 p = sr.transform->position();
        // Without a camera the world origin is the screen centre at 100 pixels per unit, so (1, 2)
        // lands at (460, 840), counted from the lower left.
        const Vec2 screen = cam ? cam->WorldToScreenPoint(p.xy()) : Vec2{p.x * ppu + kW / 2.f, p.y * ppu + kH / 2.f};
        return PlaceSprite(sr, screen, ppu);
    }

    Placement PlaceCanvasSprite(const SpriteRenderer& sr) const {
        // The position is already in canvas pixels, so it only moves from a centre origin to a
        // lower-left one.
        const Vec3 p = sr.transform->position();
        return PlaceSprite(sr, Vec2{p.x + kW / 2.f, p.y + kH / 2.f}, 100.f);
    }

    // The sprite's rectangle around its pivot at `screen` (reference pixels, lower-left origin).
    static Placement PlaceSprite(const SpriteRenderer& sr, Vec2 screen, float pixelsPerUnit) {
        const Vec3 s = sr.transform->lossyScale();
        const Vec2 size = sr.DrawSize();
        // Sizes use the absolute scale because a rectangle cannot have a negative width; the sign
        // comes back below as a flip.
        const float w = size.x * std::fabs(s.x) * pixelsPerUnit, h = size.y * std::fabs(s.y) * pixelsPerUnit;
        const Vec2 pivot = sr.sprite ? sr.sprite->pivot : Vec2{0.5f, 0.5f};
        Placement pl;
        // Puts the pivot exactly on the screen point. With pivot (0.5, 0), size 100 by 200 and
        // screen (360, 640), the rect starts at (310, 440) and its bottom edge lies at y 640. The
        // pivot's y counts from the bottom, hence 1 - pivot.y.
        pl.dst = SDL_FRect{screen.x - pivot.x * w, (kH - screen.y) - (1 - pivot.y) * h, w, h};
        pl.centre = SDL_FPoint{pivot.x * w, (1 - pivot.y) * h};
        // SDL turns clockwise for positive angles, so the sign is reversed here and in the other
        // rotated draws.
        pl.angle = -sr.transform->rotation();
        int flip = SDL_FLIP_NONE;
        // Flipped when just one of the two applies; flipX together with a negative scale cancels
        // out.
        if (sr.flipX != (s.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
        if (sr.flipY != (s.y < 0)) flip |= SDL_FLIP_VERTICAL;
        pl.flip = static_cast<SDL_RendererFlip>(flip);
        return pl;
    }

    // A widget outside any canvas is drawn in the world at 100 pixels per unit of its size.
    Rect WidgetScreenRect(const Widget& w, bool world) const {
        if (!world) return w.CanvasRect();
        const Camera* cam = Camera::main;
        const float ppu = cam ? cam->PixelsPerUnit() : 100.f;
        const Vec3 p = w.transform->position();
        const Vec3 s = w.transform->lossyScale();
        const Vec2 screen = cam ? cam->WorldToScreenPoint(p.xy()) : Vec2{p.x * ppu + kW / 2.f, p.y * ppu + kH / 2.f};
        // Widget sizes are meant for 100 pixels per unit. At 50 pixels per unit k is 0.5, and a
        // widget 200 wide is drawn 100 wide.
        const float k = ppu / 100.f;
        const float ww = w.size.x * std::fabs(s.x) * k, hh = w.size.y * std::fabs(s.y) * k;
        // Moved back to a centre origin so that world and canvas widgets can share CanvasToSdl.
        return Rect{screen.x - kW / 2.f - w.pivot.x * ww, screen.y - kH / 2.f - w.pivot.y * hh, ww, hh};
    }

    // Null covers a missing sprite, a failed load and a texture that has only a size. Sprites are
    // then skipped, while images fall back to a plain rectangle.
    SDL_Texture* Native(const SpriteRef& sp) const {
        if (!sp || !sp->texture || !sp->texture->native) return nullptr;
        return static_cast<SDL_Texture*>(sp->texture->native.get());
    }

    // The modulation stays on the texture, which several graphics may share, so it has to be set
    // before each draw and not just once per texture.
    void Tint(SDL_Texture* t, Color c) const {
        SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(t, ToByte(c.a));
    }

    static SDL_Rect SrcRect(const Sprite& sp) {
        return SDL_Rect{static_cast<int>(sp.rect.x), static_cast<int>(sp.rect.y), static_cast<int>(sp.rect.w),
                        static_cast<int>(sp.rect.h)};
    }

    // Picks the drawing routine by concrete type and draws nothing for a type it does not know.
    // The world flag decides whether a position goes through the camera or is taken as canvas
    // pixels.
    void DrawGraphic(Graphic* g, bool world) {
        auto* asText = dynamic_cast<Text*>(g);
        // Gradient text draws its face from the gradient; its own colour may be fully transparent.
        if (g->color.a <= 0.001f && !(asText && asText->gradient)) return;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(g)) {
            SDL_Texture* t = Native(sr->sprite);
            if (!t) return;
            Placement pl = world ? PlaceWorldSprite(*sr) : PlaceCanvasSprite(*sr);
            Tint(t, sr->color);
            SDL_Rect src = SrcRect(*sr->sprite);
            SDL_RenderCopyExF(renderer_, t, &src, &pl.dst, pl.angle, &pl.centre, pl.flip);
            return;
        }
        if (auto* txt = dynamic_cast<Text*>(g)) {
            DrawText(*txt, world);
            return;
        }
        if (auto* img = dynamic_cast<Image*>(g)) {
            DrawImage(*img, world);
            return;
        }
        if (auto* m = dynamic_cast<Mask*>(g)) {
            FillRect(WidgetScreenRect(*m, world), m->color);
        }
    }

    void FillRect(const Rect& r, Color c) {
        SDL_FRect d = CanvasToSdl(r);
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderFillRectF(renderer_, &d);
    }

    void DrawImage(const Image& img, bool world) {
        Rect r = WidgetScreenRect(img, world);
        SDL_Texture* t = Native(img.sprite);
        if (!t) {
            // An image without a picture still works as a progress bar. In canvas space r.y is the
            // bottom edge, so a vertical fill grows upwards from it; the other methods grow from
            // the left.
            if (img.type == Image::Type::Filled) {
                if (img.fillMethod == Image::FillMethod::Vertical) r.h *= Mathf::Clamp01(img.fillAmount);
                else r.w *= Mathf::Clamp01(img.fillAmount);
            }
            FillRect(r, img.color);
            return;
        }
        Tint(t, img.color);
        const Sprite& sp = *img.sprite;
        SDL_Rect src = SrcRect(sp);
        const double angle = -img.transform->rotation();
        const Vec3 sc = img.transform->lossyScale();
        int flip = SDL_FLIP_NONE;
        if (sc.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (sc.y < 0) flip |= SDL_FLIP_VERTICAL;
        switch (img.type) {
            case Image::Type::Simple: {
                if (img.preserveAspect && sp.rect.w > 0 && sp.rect.h > 0) {
                    // The smaller ratio makes the picture fit both ways. A 200 by 100 sprite in a
                    // 100 by 100 box gets k = 0.5 and is drawn 100 by 50; with a centred pivot the
                    // spare 50 pixels are split evenly above and below.
                    const float k = std::min(r.w / sp.rect.w, r.h / sp.rect.h);
                    const float w = sp.rect.w * k, h = sp.rect.h * k;
                    r = Rect{r.x + (r.w - w) * img.pivot.x, r.y + (r.h - h) * img.pivot.y, w, h};
                }
                SDL_FRect d = CanvasToSdl(r);
                SDL_FPoint c{img.pivot.x * d.w, (1 - img.pivot.y) * d.h};
                SDL_RenderCopyExF(renderer_, t, &src, &d, angle, &c, static_cast<SDL_RendererFlip>(flip));
                break;
            }
            case Image::Type::Sliced: DrawSliced(t, sp, r); break;
            case Image::Type::Filled: DrawFilled(t, img, src, r); break;
        }
    }

    void DrawSliced(SDL_Texture* t, const Sprite& sp, const Rect& r) {
        // Cuts the sprite into a 3 by 3 grid: corners keep their size, edges stretch along one
        // axis and the middle stretches along both.
        const float L = sp.borderLeft, R = sp.borderRight, T = sp.borderTop, B = sp.borderBottom;
        // Borders shrink together when the target is smaller than they are.
        const float kx = (L + R) > r.w && (L + R) > 0 ? r.w / (L + R) : 1.f;
        // The two axes shrink independently. With left and right borders of 40 on a target 60
        // wide, kx is 60 / 80 = 0.75, so both borders become 30 and the middle column has no
        // width.
        const float ky = (T + B) > r.h && (T + B) > 0 ? r.h / (T + B) : 1.f;
        // Four cut lines bound three slices. For a 100-wide sprite at x 0 with borders 20 and 30
        // they are 0, 20, 70 and 100. Rows run from the top, matching the SDL destination below.
        const float sx[4] = {sp.rect.x, sp.rect.x + L, sp.rect.x + sp.rect.w - R, sp.rect.x + sp.rect.w};
        const float sy[4] = {sp.rect.y, sp.rect.y + T, sp.rect.y + sp.rect.h - B, sp.rect.y + sp.rect.h};
        const SDL_FRect d = CanvasToSdl(r);
        // Slice edges are rounded to whole pixels so neighbouring slices meet without a seam even
        // while a breathing button has a fractional size.
        const int dx[4] = {static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.x + L * kx)),
                           static_cast<int>(std::lround(d.x + d.w - R * kx)), static_cast<int>(std::lround(d.x + d.w))};
        const int dy[4] = {static_cast<int>(std::lround(d.y)), static_cast<int>(std::lround(d.y + T * ky)),
                           static_cast<int>(std::lround(d.y + d.h - B * ky)), static_cast<int>(std::lround(d.y + d.h))};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi) {
                SDL_Rect s{static_cast<int>(sx[xi]), static_cast<int>(sy[yi]), static_cast<int>(sx[xi + 1] - sx[xi]),
                           static_cast<int>(sy[yi + 1] - sy[yi])};
                SDL_Rect dd{dx[xi], dy[yi], dx[xi + 1] - dx[xi], dy[yi + 1] - dy[yi]};
                // Skips slices that have no area, such as those of a zero border or a middle
                // squeezed away.
                if (s.w <= 0 || s.h <= 0 || dd.w <= 0 || dd.h <= 0) continue;
                SDL_RenderCopy(renderer_, t, &s, &dd);
            }
    }

    void DrawFilled(SDL_Texture* t, const Image& img, SDL_Rect src, Rect r) {
        const float f = Mathf::Clamp01(img.fillAmount);
        if (f <= 0) return;
        if (img.fillMethod == Image::FillMethod::Horizontal) {
            // Source and target are cut by the same fraction, so the picture is uncovered rather
            // than squeezed: at 0.25, a source 200 wide shows its left 50 pixels.
            src.w = static_cast<int>(std::lround(src.w * f));
            r.w *= f;
            SDL_FRect d = CanvasToSdl(r);
            SDL_RenderCopyF(renderer_, t, &src, &d);
            return;
        }
        if (img.fillMethod == Image::FillMethod::Vertical) {
            const int full = src.h;
            src.h = static_cast<int>(std::lround(full * f));
            // Source rows count from the top, so the start moves down by the hidden part. At 0.3
            // of 100 rows, 30 are kept and the start moves by 70. The target needs no such shift,
            // because r.y is its bottom edge.
            src.y += full - src.h;  // fills from the bottom
            r.h *= f;
            SDL_FRect d = CanvasToSdl(r);
            SDL_RenderCopyF(renderer_, t, &src, &d);
            return;
        }
        // Radial: a fan of triangles clockwise from the top.
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        const SDL_FRect d = CanvasToSdl(r);
        const SDL_Color col{ToByte(img.color.r), ToByte(img.color.g), ToByte(img.color.b), ToByte(img.color.a)};
        auto vert = [&](float u, float v) {  // u, v in 0..1 of the sprite rect
            SDL_Vertex vx;
            vx.position = SDL_FPoint{d.x + u * d.w, d.y + v * d.h};
            vx.color = col;
            // Texture coordinates are fractions of the whole texture, while the sprite may be only
            // a part of it, hence the source offset and the division by the full size.
            vx.tex_coord = SDL_FPoint{(src.x + u * src.w) / tw, (src.y + v * src.h) / th};
            return vx;
        };
        std::vector<SDL_Vertex> v;
        // A full circle uses 64 triangles and a quarter uses 16, so none spans more than 5.625
        // degrees. Very small fractions still get one.
        const int segments = std::max(1, static_cast<int>(std::ceil(64 * f)));
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2 * Mathf::PI * f * i / segments, a1 = 2 * Mathf::PI * f * (i + 1) / segments;
            auto edge = [&](float a) {
                // Project the ray onto the unit square so the fan covers the whole picture.
                const float dx = std::sin(a), dy = -std::cos(a);
                // Scales the ray until its longer component reaches 0.5, the distance from the
                // centre to a side. Straight up gives (0.5, 0), and 45 degrees gives the top-right
                // corner (1, 0). One component is at least about 0.7, so the division cannot hit
                // zero.
                const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                return vert(0.5f + dx * k, 0.5f + dy * k);
            };
            v.push_back(vert(0.5f, 0.5f));
            v.push_back(edge(a0));
            v.push_back(edge(a1));
        }
        SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), nullptr, 0);
    }

    void DrawText(Text& txt, bool world) {
        if (txt.text.empty()) return;
        // The size has to be settled before rasterising and placing, since both the bitmap and the
        // rectangle are taken from the widget afterwards. This writes to the widget itself.
        if (txt.fitToContent) txt.size = txt.PreferredSize();
        auto bmp = Fonts::Rasterize(txt);
        if (!bmp || bmp->width <= 0 || bmp->height <= 0) return;
        // Looks the bitmap up by its key and creates an empty entry when it is new, so a texture
        // is uploaded once and reused while the key stays the same. If creating the texture fails,
        // the entry stays empty and the next draw tries again.
        auto& entry = textCache_[bmp->key];
        if (!entry.tex) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                               bmp->width, bmp->height);
            if (!t) return;
            // The row pitch is four bytes per pixel with no padding.
            SDL_UpdateTexture(t, nullptr, bmp->pixels.data(), bmp->width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            entry.tex = std::shared_ptr<void>(t, SdlTextureDeleter{});
            entry.w = bmp->width;
            entry.h = bmp->height;
        }
        entry.lastFrame = frame_;
        SDL_Texture* t = static_cast<SDL_Texture*>(entry.tex.get());
        // Only alpha is applied while drawing; the colour modulation is plain white, so the hue
        // must come from the bitmap. Gradient text ignores the widget's alpha, which matches the
        // exception in DrawGraphic.
        SDL_SetTextureAlphaMod(t, txt.gradient ? 255 : ToByte(txt.color.a));
        SDL_SetTextureColorMod(t, 255, 255, 255);
        Rect r = WidgetScreenRect(txt, world);
        // The bitmap covers the text box; keep its aspect if the box was scaled.
        SDL_FRect d = CanvasToSdl(r);
        const double angle = -txt.transform->rotation();
        SDL_FPoint c{txt.pivot.x * d.w, (1 - txt.pivot.y) * d.h};
        SDL_RenderCopyExF(renderer_, t, nullptr, &d, angle, &c, SDL_FLIP_NONE);
    }

    void PushClip(const Rect& r) {
        SDL_FRect f = CanvasToSdl(r);
        SDL_Rect c{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                   static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
        if (!clips_.empty()) {
            SDL_Rect out;
            // A nested clip can only narrow the one around it. Two rectangles that do not overlap
            // give an empty one, and anything pushed inside it stays empty too.
            if (!SDL_IntersectRect(&clips_.back(), &c, &out)) out = SDL_Rect{0, 0, 0, 0};
            c = out;
        }
        clips_.push_back(c);
        if (c.w <= 0 || c.h <= 0) c = SDL_Rect{-10, -10, 1, 1};  // an empty clip would mean "none"
        SDL_RenderSetClipRect(renderer_, &c);
    }

    // Returns to the enclosing clip, or to none at the outermost level. An extra pop finds an
    // empty stack and just leaves clipping off.
    void PopClip() {
        if (!clips_.empty()) clips_.pop_back();
        if (clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
        else SDL_RenderSetClipRect(renderer_, &clips_.back());
    }

    // Runs every 300 frames and drops text not drawn for more than 600. An entry last drawn at
    // frame 300 is kept at 900, where the difference is exactly 600, and goes at 1200. Erasing
    // returns the next iterator, so the loop must not advance it again.
    void TrimTextCache() {
        for (auto it = textCache_.begin(); it != textCache_.end();)
            if (frame_ - it->second.lastFrame > 600) it = textCache_.erase(it);
            else ++it;
    }

    struct TextEntry {
        std::shared_ptr<void> tex;
        int w = 0, h = 0;
        // Value of frame_ at the latest draw, which TrimTextCache uses as the entry's age.
        int64_t lastFrame = 0;
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool openAudio_ = false;
    // Performance counter reading taken at the end of Init and then by each FrameMicros call.
    Uint64 last_ = 0;
    // Number of frames presented so far; it times the audio opening and the ageing of cached text.
    int64_t frame_ = 0;
    // Active clips with the innermost last, each already cut to the one before it.
    std::vector<SDL_Rect> clips_;
    // Keyed by the rasteriser's bitmap key, so widgets whose text yields the same key share one
    // texture.
    std::unordered_map<uint64_t, TextEntry> textCache_;
};

}  // namespace

// The backend comes back without a window; Init creates it and reports failure through its return
// value.
std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace hx
