#pragma once
// Fonts: turns a Text widget into a bitmap of its box, on SDL_ttf with HarfBuzz shaping.
//
// Three faces found through fontconfig cover the game's languages: a CJK face (WenQuanYi Micro Hei)
// for Han, Kana and Hangul, a Thai face (Loma, Garuda, ...) for Thai, and a Latin face (DejaVu Sans)
// for everything else. Each character takes the first of its preferred faces that has a glyph for
// it; each run of one face is shaped as a whole, so Thai vowels and tone marks stack correctly.
//
// Pixel format of a Bitmap: each uint32_t is R | G << 8 | B << 16 | A << 24 (SDL_PIXELFORMAT_ABGR8888
// as a packed value, whatever the byte order), straight alpha, rows top to bottom.
//
// The colour's alpha is not in the bitmap: the renderer applies `color.a` to the whole texture, so
// a fading text is not rasterised again every frame. Outline and gradient alphas are in the bitmap.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace hx {

class Text;

class Fonts {
  public:
    struct Bitmap {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  ///< width * height, R in the lowest byte, straight alpha
        uint64_t key = 0;              ///< ContentKey of the text it was made from
    };
    enum class Face { Cjk, Thai, Latin };

    /// Finds the faces through fontconfig. Logs one error and returns false when none is found.
    /// Measure and Rasterize call it on first use, so it needs no window and no explicit call.
    static bool Init();
    static void Shutdown();

    /// Preferred size in reference pixels: the widest line and the height of all lines, wrapped at
    /// `text.size.x` when `wrap` is set; an outline adds its offset on every side.
    static Vec2 Measure(const Text& text);
    /// The whole text box (`text.size`, rounded up to whole pixels) with the text laid out and aligned
    /// in it. The same content gives the same shared bitmap until the cache lets it go.
    static std::shared_ptr<Bitmap> Rasterize(const Text& text);
    /// Hash of everything that changes the pixels of Rasterize (not the colour's alpha).
    static uint64_t ContentKey(const Text& text);

    /// The code points of `utf8` that no face has a glyph for (they would show as empty boxes).
    /// Line breaks, spaces and zero-width formatting characters are never reported.
    static std::vector<char32_t> MissingGlyphs(std::string_view utf8);
    /// Family name of a face ("" when that face was not found).
    static std::string FaceFamily(Face face);
    /// Drops every cached bitmap and measurement (the open fonts stay).
    static void ClearCache();
};

}  // namespace hx
