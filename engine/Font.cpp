#include "engine/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/Render.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace hx {
namespace {

constexpr int kFaceCount = 3;
constexpr int kMinPx = 1, kMaxPx = 512;
constexpr int kMaxBitmapSide = 4096;
constexpr size_t kBitmapBudgetBytes = size_t{48} << 20;  // about a hundred full-screen texts
constexpr size_t kMeasureCacheMax = 4096;

// ---- RAII for the C handles --------------------------------------------------------------------

struct TtfFontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
struct FcConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;
struct FcFontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct FcCharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

// ---- the faces -----------------------------------------------------------------------------------

struct FaceWanted {
    const char* role;
    const char* package;
    std::vector<const char*> families;  // in order of preference
    std::vector<char32_t> probes;       // a face must have all of these
};

const std::array<FaceWanted, kFaceCount>& Wanted() {
    static const std::array<FaceWanted, kFaceCount> wanted = {{
        {"CJK",
         "fonts-wqy-microhei",
         {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC", "Droid Sans Fallback"},
         {U'中', U'國', U'あ', U'カ', U'한'}},
        {"Thai",
         "fonts-thai-tlwg",
         {"Loma", "Garuda", "Waree", "Norasi", "Noto Sans Thai"},
         {U'ก', U'้', U'ำ'}},
        {"Latin",
         "fonts-dejavu-core",
         {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"},
         {U'A', U'é', U'Ж'}},
    }};
    return wanted;
}

struct FaceInfo {
    std::string family, file;
    int index = 0;
    std::vector<unsigned char> data;                // the file, read once; every size opens from it
    std::map<std::pair<int, bool>, FontPtr> sizes;  // (pixel size, bold); closed before `data` goes
};

// ---- the bitmap and measure caches ---------------------------------------------------------------

struct CachedBitmap {
    std::shared_ptr<Fonts::Bitmap> bitmap;
    std::list<std::string>::iterator lruPos;
};

struct FontState {
    bool initialised = false;
    bool attempted = false;  // Init ran (and maybe failed): the lazy callers do not retry
    bool harfBuzz = false;
    uint64_t generation = 0;  // part of every content key, so a new font set never reuses old pixels
    std::array<std::unique_ptr<FaceInfo>, kFaceCount> faces;

    std::list<std::string> lru;  // most recent first
    std::unordered_map<std::string, CachedBitmap> bitmaps;
    size_t bitmapBytes = 0;
    std::unordered_map<std::string, Vec2> measures;

    void CloseAll() {
        bitmaps.clear();
        lru.clear();
        bitmapBytes = 0;
        measures.clear();
        for (auto& f : faces) f.reset();
        if (initialised) TTF_Quit();
        initialised = false;
    }
    ~FontState() { CloseAll(); }
};

FontState& FontS() {
    static FontState s;
    return s;
}

// ---- text: UTF-8 and character classes -----------------------------------------------------------

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string EncodeUtf8(const char32_t* p, size_t n) {
    std::string out;
    out.reserve(n * 3);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

bool IsThai(char32_t c) {
    return In(c, 0x0E00, 0x0E7F);
}

bool IsHangul(char32_t c) {
    return In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF);
}

bool IsHanOrKana(char32_t c) {
    return In(c, 0x2E80, 0x2FDF) || In(c, 0x3040, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0x3400, 0x4DBF) ||
           In(c, 0x4E00, 0x9FFF) || In(c, 0xF900, 0xFAFF) || In(c, 0xFF66, 0xFF9F) ||
           In(c, 0x20000, 0x3FFFF) || c == 0x3005 || c == 0x3006 || c == 0x3007;
}

/// Characters set in the CJK face first: ideographs, kana, hangul and their punctuation and forms.
bool IsCjkClass(char32_t c) {
    return IsHanOrKana(c) || IsHangul(c) || In(c, 0x3000, 0x303F) || In(c, 0x3100, 0x312F) ||
           In(c, 0x31A0, 0x31BF) || In(c, 0x3200, 0x33FF) || In(c, 0xFE30, 0xFE4F) || In(c, 0xFF00, 0xFFEF);
}

/// Combining marks: they belong to the character before them, in its face, on its line.
bool IsMark(char32_t c) {
    return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || c == 0x0E31 || In(c, 0x0E34, 0x0E3A) ||
           In(c, 0x0E47, 0x0E4E) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
           In(c, 0x302A, 0x302F) || In(c, 0x3099, 0x309A) || In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) ||
           c == 0x200C || c == 0x200D || In(c, 0xE0100, 0xE01EF);
}

/// Invisible formatting characters: dropped before shaping, never "missing".
bool IsIgnorable(char32_t c) {
    return c == 0x00AD || c == 0x200B || In(c, 0x200E, 0x200F) || In(c, 0x2060, 0x2064) || c == 0xFEFF ||
           c == '\r';
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

/// Japanese and Chinese line rules: these never start a line...
bool NoBreakBefore(char32_t c) {
    static const std::u32string s =
        U"、。，．：；？！）」』】〕〉》｝〗〙〛ーゝゞヽヾ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・…‥"
        U"％"
        U",.!?;:)]}%\u201D\u2019";
    // ...nor do Thai vowels written after their consonant, nor the repetition and ellipsis signs.
    return s.find(c) != std::u32string::npos || c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 ||
           c == 0x0E46 || c == 0x0E2F;
}
/// ...and these never end one (opening brackets; Thai vowels written before their consonant).
bool NoBreakAfter(char32_t c) {
    static const std::u32string s = U"（「『【〔〈《｛〖〘〚([{\u201C\u2018";
    return s.find(c) != std::u32string::npos || In(c, 0x0E40, 0x0E44);
}

enum class Script { Common, Latin, Cyrillic, Thai, Han, Hangul, Other };

Script ScriptOf(char32_t c) {
    if (IsThai(c)) return Script::Thai;
    if (IsHangul(c)) return Script::Hangul;
    if (IsHanOrKana(c)) return Script::Han;  // kana shapes with the same default rules as Han
    if (In(c, 0x0400, 0x052F) || In(c, 0x1C80, 0x1C8F) || In(c, 0x2DE0, 0x2DFF) || In(c, 0xA640, 0xA69F))
        return Script::Cyrillic;
    if (In(c, 'A', 'Z') || In(c, 'a', 'z') || (In(c, 0x00C0, 0x024F) && c != 0xD7 && c != 0xF7) ||
        In(c, 0x1E00, 0x1EFF) || In(c, 0xFF21, 0xFF3A) || In(c, 0xFF41, 0xFF5A))
        return Script::Latin;
    if (c < 0x0370 || IsMark(c) || In(c, 0x2000, 0x2BFF) || In(c, 0x3000, 0x303F) || In(c, 0xFE30, 0xFE6F) ||
        In(c, 0xFF00, 0xFFEF))
        return Script::Common;
    return Script::Other;
}

const char* ScriptTag(Script s) {
    switch (s) {
        case Script::Latin:
            return "Latn";
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Thai:
            return "Thai";  // the Thai shaper stacks vowels and tone marks
        case Script::Han:
            return "Hani";
        case Script::Hangul:
            return "Hang";
        default:
            return "Zzzz";  // unknown: HarfBuzz's default rules
    }
}

// ---- fonts at a size -----------------------------------------------------------------------------

TTF_Font* FontAt(int face, int px, bool bold) {
    FaceInfo* f = FontS().faces[static_cast<size_t>(face)].get();
    if (!f) return nullptr;
    auto& slot = f->sizes[{px, bold}];
    if (!slot) {
        SDL_RWops* rw = SDL_RWFromConstMem(f->data.data(), static_cast<int>(f->data.size()));
        slot.reset(rw ? TTF_OpenFontIndexRW(rw, 1, px, f->index) : nullptr);
        if (!slot) {
            Log::Error("Fonts: cannot open " + f->file + " at " + std::to_string(px) +
                       " px: " + TTF_GetError());
            f->sizes.erase({px, bold});
            return nullptr;
        }
        TTF_SetFontDirection(slot.get(), TTF_DIRECTION_LTR);
        // Synthetic emboldening; a style change would flush SDL_ttf's glyph cache, so bold text
        // gets its own font object instead.
        if (bold) TTF_SetFontStyle(slot.get(), TTF_STYLE_BOLD);
    }
    return slot.get();
}

// Glyph coverage does not depend on the size; every face keeps this one open for the questions.
constexpr int kProbePx = 16;

bool Provides(int face, char32_t cp) {
    TTF_Font* f = FontAt(face, kProbePx, false);
    return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

const std::array<int, kFaceCount>& FaceOrder(char32_t cp) {
    static const std::array<int, kFaceCount> cjk{0, 2, 1}, thai{1, 2, 0}, rest{2, 0, 1};
    return IsCjkClass(cp) ? cjk : IsThai(cp) ? thai : rest;
}

/// The face a character is drawn in; `found` tells whether that face really has its glyph.
int ChooseFace(char32_t cp, int prevFace, bool* found = nullptr) {
    if (found) *found = true;
    if (IsMark(cp) && prevFace >= 0 && Provides(prevFace, cp)) return prevFace;
    int firstAvailable = -1;
    for (int f : FaceOrder(cp)) {
        if (!FontS().faces[static_cast<size_t>(f)]) continue;
        if (firstAvailable < 0) firstAvailable = f;
        if (Provides(f, cp)) return f;
    }
    if (found) *found = false;
    return firstAvailable;
}

struct Run {
    int face = 0;
    Script script = Script::Common;
    size_t begin = 0, end = 0;  // into the line's code points
};

/// Splits a line into runs of one face and one script. Neutral characters (digits, punctuation,
/// spaces) join the script of the text around them so a run is not cut at every space.
std::vector<Run> SplitRuns(const std::u32string& s) {
    std::vector<Run> runs;
    std::vector<Script> scripts(s.size());
    Script last = Script::Common;
    for (size_t i = 0; i < s.size(); ++i) {
        const Script own = ScriptOf(s[i]);
        scripts[i] = own == Script::Common ? last : own;
        if (own != Script::Common) last = own;
    }
    // Leading neutrals take the first real script after them.
    Script next = Script::Common;
    for (size_t i = s.size(); i-- > 0;) {
        if (scripts[i] == Script::Common)
            scripts[i] = next;
        else
            next = scripts[i];
    }
    int prevFace = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        const int face = ChooseFace(s[i], prevFace);
        prevFace = face;
        if (face < 0) continue;
        if (!runs.empty() && runs.back().face == face && runs.back().script == scripts[i] &&
            runs.back().end == i) {
            runs.back().end = i + 1;
        } else {
            runs.push_back(Run{face, scripts[i], i, i + 1});
        }
    }
    return runs;
}

/// Pixels the first glyph of a run reaches left of the pen: SDL_ttf widens the surface by that much
/// and starts the pen there.
int LeftOverhang(TTF_Font* font, char32_t first) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font, first, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return minx < 0 ? -minx : 0;
}

struct Shaped {
    TTF_Font* font = nullptr;
    std::string utf8;
    int overhang = 0;
};

Shaped Prepare(const std::u32string& s, const Run& r, int px, bool bold) {
    Shaped out;
    out.font = FontAt(r.face, px, bold);
    if (!out.font) return out;
    TTF_SetFontScriptName(out.font, ScriptTag(r.script));
    out.utf8 = EncodeUtf8(s.data() + r.begin, r.end - r.begin);
    out.overhang = LeftOverhang(out.font, s[r.begin]);
    return out;
}

/// Pen advance of a shaped line, in pixels.
int TextWidth(const std::u32string& s, int px, bool bold) {
    int width = 0;
    for (const Run& r : SplitRuns(s)) {
        Shaped sh = Prepare(s, r, px, bold);
        int w = 0, h = 0;
        if (!sh.font || TTF_SizeUTF8(sh.font, sh.utf8.c_str(), &w, &h) != 0) continue;
        width += std::max(0, w - sh.overhang);
    }
    return width;
}

// ---- layout --------------------------------------------------------------------------------------

struct LineMetrics {
    int ascent = 0;      // baseline below the line top
    int lineHeight = 0;  // one line's box
};

/// One line box for the whole text, tall enough for every face it uses, so lines keep an even pitch.
LineMetrics MetricsFor(const std::u32string& text, int px, bool bold) {
    std::array<bool, kFaceCount> used{};
    int prev = -1;
    for (char32_t c : text) {
        if (c == '\n' || IsIgnorable(c)) continue;
        prev = ChooseFace(c, prev);
        if (prev >= 0) used[static_cast<size_t>(prev)] = true;
    }
    if (std::none_of(used.begin(), used.end(), [](bool u) { return u; })) {
        const int f = ChooseFace(U'A', -1);
        if (f >= 0) used[static_cast<size_t>(f)] = true;
    }
    LineMetrics m;
    for (int f = 0; f < kFaceCount; ++f)
        if (used[static_cast<size_t>(f)])
            if (TTF_Font* font = FontAt(f, px, bold)) m.ascent = std::max(m.ascent, TTF_FontAscent(font));
    for (int f = 0; f < kFaceCount; ++f)
        if (used[static_cast<size_t>(f)])
            if (TTF_Font* font = FontAt(f, px, bold))
                m.lineHeight = std::max(m.lineHeight, m.ascent - TTF_FontAscent(font) + TTF_FontHeight(font));
    return m;
}

struct Cluster {
    size_t begin = 0, end = 0;
    bool space = false;  // a space or a zero-width space: a line may break after it and drops it at its end
};

std::vector<Cluster> Clusters(const std::u32string& p) {
    std::vector<Cluster> out;
    for (size_t i = 0; i < p.size(); ++i) {
        if (IsMark(p[i]) && !out.empty() && !out.back().space) {
            out.back().end = i + 1;  // a base character and its marks never part
            continue;
        }
        out.push_back(Cluster{i, i + 1, IsSpace(p[i]) || p[i] == 0x200B});
    }
    return out;
}

bool BreakableScript(char32_t c) {
    return IsCjkClass(c) || IsThai(c);
}

/// Greedy wrapping of one paragraph at `maxWidth` pixels: at spaces, and between any two characters of
/// CJK and Thai text; a word wider than the line is cut between characters.
std::vector<std::u32string> WrapParagraph(const std::u32string& p, float maxWidth, int px, bool bold) {
    const std::vector<Cluster> cl = Clusters(p);
    auto text = [&](size_t a, size_t b) {  // clusters [a, b) without their spaces at the end
        std::u32string s;
        while (b > a && cl[b - 1].space) --b;
        for (size_t i = a; i < b; ++i) s.append(p, cl[i].begin, cl[i].end - cl[i].begin);
        return s;
    };
    auto canBreakBefore = [&](size_t i) {
        const Cluster &prev = cl[i - 1], &cur = cl[i];
        if (cur.space) return false;
        if (prev.space) return true;
        const char32_t a = p[prev.begin], b = p[cur.begin];
        return (BreakableScript(a) || BreakableScript(b)) && !NoBreakBefore(b) && !NoBreakAfter(a);
    };

    std::vector<std::u32string> lines;
    size_t lineStart = 0;  // cluster index
    size_t i = 0;
    while (i < cl.size()) {
        // The next segment: up to the next break opportunity, with its trailing spaces.
        size_t j = i + 1;
        while (j < cl.size() && !canBreakBefore(j)) ++j;
        const bool fits = TextWidth(text(lineStart, j), px, bold) <= maxWidth + 0.5f;
        if (fits) {
            i = j;
            continue;
        }
        if (i > lineStart) {  // the line so far fits: end it before this segment
            lines.push_back(text(lineStart, i));
            lineStart = i;
            continue;
        }
        // A single segment wider than the line: cut it between clusters (at least one per line).
        size_t k = i + 1;
        while (k < j && TextWidth(text(i, k + 1), px, bold) <= maxWidth + 0.5f) ++k;
        lines.push_back(text(i, k));
        lineStart = i = k;
    }
    if (lineStart < cl.size() || lines.empty()) lines.push_back(text(lineStart, cl.size()));
    return lines;
}

struct Layout {
    std::vector<std::u32string> lines;
    std::vector<int> widths;
    LineMetrics metrics;
    float lineAdvance = 0;
    int maxWidth = 0;
    float BlockHeight() const {
        return lines.empty() ? 0.f
                             : static_cast<float>(metrics.lineHeight) + lineAdvance * (lines.size() - 1);
    }
};

Layout LayOut(const std::u32string& all, int px, bool bold, float wrapWidth, float lineSpacing) {
    Layout lay;
    lay.metrics = MetricsFor(all, px, bold);
    lay.lineAdvance = static_cast<float>(lay.metrics.lineHeight) * std::max(0.f, lineSpacing);
    size_t start = 0;
    while (start <= all.size()) {
        size_t nl = all.find(U'\n', start);
        if (nl == std::u32string::npos) nl = all.size();
        std::u32string para;
        for (size_t i = start; i < nl; ++i)
            if (all[i] == '\t')
                para.push_back(U' ');  // fonts draw no tab glyph, only a box
            else if (!IsIgnorable(all[i]) || all[i] == 0x200B)
                para.push_back(all[i]);
        if (wrapWidth > 0) {
            for (auto& l : WrapParagraph(para, wrapWidth, px, bold)) lay.lines.push_back(std::move(l));
        } else {
            while (!para.empty() && (IsSpace(para.back()) || para.back() == 0x200B)) para.pop_back();
            lay.lines.push_back(std::move(para));
        }
        start = nl + 1;
    }
    for (auto& l : lay.lines) {
        l.erase(std::remove(l.begin(), l.end(), U'\u200B'), l.end());
        lay.widths.push_back(TextWidth(l, px, bold));
        lay.maxWidth = std::max(lay.maxWidth, lay.widths.back());
    }
    return lay;
}

int PixelSize(const Text& t) {
    return std::clamp(t.fontSize, kMinPx, kMaxPx);
}

Vec2 OutlinePad(const Text& t) {
    if (!t.outline) return {};
    return {std::round(std::fabs(t.outlineOffset.x)), std::round(std::fabs(t.outlineOffset.y))};
}

/// Wrapping width inside the box: the box less the outline on both sides; none without wrapping.
float WrapWidth(const Text& t, float boxWidth) {
    if (!t.wrap || boxWidth <= 0) return 0;
    return std::max(1.f, boxWidth - 2 * OutlinePad(t).x);
}

bool EnsureInit() {
    if (!FontS().attempted) Fonts::Init();
    return FontS().initialised;
}

// ---- content keys --------------------------------------------------------------------------------

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f));
}

template <class T>
void Put(std::string& s, const T& v) {
    s.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void PutColor(std::string& s, Color c, bool withAlpha) {
    s += static_cast<char>(ToByte(c.r));
    s += static_cast<char>(ToByte(c.g));
    s += static_cast<char>(ToByte(c.b));
    if (withAlpha) s += static_cast<char>(ToByte(c.a));
}

struct BoxSize {
    int w = 0, h = 0;
};

BoxSize BoxOf(const Text& t) {
    Vec2 want = t.size;
    if (want.x < 1 || want.y < 1) {
        const Vec2 m = Fonts::Measure(t);
        if (want.x < 1) want.x = m.x;
        if (want.y < 1) want.y = m.y;
    }
    auto side = [](float v) { return std::clamp(static_cast<int>(std::ceil(v - 1e-3f)), 1, kMaxBitmapSide); };
    return {side(want.x), side(want.y)};
}

std::string ContentString(const Text& t, BoxSize box) {
    std::string s = t.text;
    s += '\0';
    Put(s, FontS().generation);
    Put(s, PixelSize(t));
    Put(s, box.w);
    Put(s, box.h);
    Put(s, static_cast<int>(t.alignment));
    s += static_cast<char>(t.wrap);
    s += static_cast<char>(t.bold);
    Put(s, t.lineSpacing);
    PutColor(s, t.color, false);  // the colour's alpha is the renderer's
    s += static_cast<char>(t.outline);
    if (t.outline) {
        PutColor(s, t.outlineColor, true);
        const Vec2 pad = OutlinePad(t);
        Put(s, pad.x);
        Put(s, pad.y);
    }
    s += static_cast<char>(t.gradient);
    if (t.gradient) {
        PutColor(s, t.gradientTop, true);
        PutColor(s, t.gradientBottom, true);
    }
    return s;
}

uint64_t Fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// ---- drawing -------------------------------------------------------------------------------------

/// Alpha of every pixel of a rendered run, placed into the face mask at (x, y) (top-left).
void BlendInto(std::vector<uint8_t>& mask, int W, int H, const SDL_Surface* s, int x, int y) {
    const SDL_PixelFormat* fmt = s->format;
    if (fmt->BytesPerPixel != 4 || fmt->Amask == 0) return;
    for (int sy = 0; sy < s->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= H) continue;
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
        for (int sx = 0; sx < s->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= W) continue;
            const uint32_t a = (row[sx] & fmt->Amask) >> fmt->Ashift;
            if (a == 0) continue;
            uint8_t& m = mask[static_cast<size_t>(dy) * W + dx];
            m = static_cast<uint8_t>(m + a - (m * a + 127) / 255);  // "over": neighbours never darken
        }
    }
}

/// Rows of the surface above the font's line box: SDL_ttf grows the surface for glyphs that reach past
/// the ascent or descent; a tall mark at the very top row means the growth is above.
int TopGrowth(const SDL_Surface* s, TTF_Font* font) {
    const int extra = s->h - TTF_FontHeight(font);
    if (extra <= 0) return 0;
    const SDL_PixelFormat* fmt = s->format;
    auto rowHasInk = [&](int y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & fmt->Amask) return true;
        return false;
    };
    const bool top = rowHasInk(0), bottom = rowHasInk(s->h - 1);
    if (top && !bottom) return extra;
    if (bottom && !top) return 0;
    return extra / 2;
}

void DrawLine(std::vector<uint8_t>& mask, int W, int H, const std::u32string& line, int x, int top,
              const LineMetrics& m, int px, bool bold) {
    int pen = x;
    for (const Run& r : SplitRuns(line)) {
        Shaped sh = Prepare(line, r, px, bold);
        if (!sh.font) continue;
        SurfacePtr surf(TTF_RenderUTF8_Blended(sh.font, sh.utf8.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surf) continue;  // a run of spaces only has no surface in some builds; it has no ink either
        if (SDL_MUSTLOCK(surf.get())) SDL_LockSurface(surf.get());
        const int y = top + (m.ascent - TTF_FontAscent(sh.font)) - TopGrowth(surf.get(), sh.font);
        BlendInto(mask, W, H, surf.get(), pen - sh.overhang, y);
        if (SDL_MUSTLOCK(surf.get())) SDL_UnlockSurface(surf.get());
        pen += std::max(0, surf->w - sh.overhang);
    }
}

bool IsUpper(TextAlign a) {
    return a == TextAlign::UpperLeft || a == TextAlign::UpperCenter || a == TextAlign::UpperRight;
}
bool IsLower(TextAlign a) {
    return a == TextAlign::LowerLeft || a == TextAlign::LowerCenter || a == TextAlign::LowerRight;
}
bool IsLeft(TextAlign a) {
    return a == TextAlign::UpperLeft || a == TextAlign::MiddleLeft || a == TextAlign::LowerLeft;
}
bool IsRight(TextAlign a) {
    return a == TextAlign::UpperRight || a == TextAlign::MiddleRight || a == TextAlign::LowerRight;
}

std::shared_ptr<Fonts::Bitmap> Draw(const Text& t, BoxSize box, uint64_t key) {
    const int W = box.w, H = box.h, px = PixelSize(t);
    const Vec2 pad = OutlinePad(t);
    const Layout lay =
        LayOut(DecodeUtf8(t.text), px, t.bold, WrapWidth(t, static_cast<float>(W)), t.lineSpacing);

    // The face: coverage of every line, aligned inside the box less the outline.
    std::vector<uint8_t> face(static_cast<size_t>(W) * H, 0);
    const float innerW = W - 2 * pad.x, innerH = H - 2 * pad.y;
    float blockTop = pad.y;  // text taller than the box overflows evenly (middle) or downwards (upper)
    if (!IsUpper(t.alignment)) blockTop += (innerH - lay.BlockHeight()) * (IsLower(t.alignment) ? 1.f : 0.5f);
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const float lw = static_cast<float>(lay.widths[i]);
        float x = pad.x;
        if (!IsLeft(t.alignment)) x += (innerW - lw) * (IsRight(t.alignment) ? 1.f : 0.5f);
        const int top = static_cast<int>(std::lround(blockTop + lay.lineAdvance * static_cast<float>(i)));
        DrawLine(face, W, H, lay.lines[i], static_cast<int>(std::lround(x)), top, lay.metrics, px, t.bold);
    }

    // The outline: the face moved by the offset in the four diagonal directions, under the face.
    std::vector<float> outline;
    if (t.outline && (pad.x > 0 || pad.y > 0)) {
        outline.assign(face.size(), 0.f);
        const int ox = static_cast<int>(pad.x), oy = static_cast<int>(pad.y);
        const int dirs[4][2] = {{ox, oy}, {ox, -oy}, {-ox, oy}, {-ox, -oy}};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float clear = 1;  // four copies drawn over each other
                for (const auto& d : dirs) {
                    const int sx = x - d[0], sy = y - d[1];
                    if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
                    clear *= 1.f - face[static_cast<size_t>(sy) * W + sx] / 255.f;
                }
                outline[static_cast<size_t>(y) * W + x] = 1.f - clear;
            }
    }

    // The gradient runs from the topmost to the lowest inked row of the face.
    int inkTop = 0, inkBottom = H - 1;
    if (t.gradient) {
        auto rowInk = [&](int y) {
            const uint8_t* r = &face[static_cast<size_t>(y) * W];
            return std::any_of(r, r + W, [](uint8_t v) { return v != 0; });
        };
        while (inkTop < H - 1 && !rowInk(inkTop)) ++inkTop;
        while (inkBottom > inkTop && !rowInk(inkBottom)) --inkBottom;
    }

    auto q = [](float v) { return ToByte(v) / 255.f; };  // colours as stored, so equal keys give equal pixels
    const Color base{q(t.color.r), q(t.color.g), q(t.color.b), 1};
    const Color oc{q(t.outlineColor.r), q(t.outlineColor.g), q(t.outlineColor.b), q(t.outlineColor.a)};
    const Color gTop{q(t.gradientTop.r), q(t.gradientTop.g), q(t.gradientTop.b), q(t.gradientTop.a)};
    const Color gBottom{q(t.gradientBottom.r), q(t.gradientBottom.g), q(t.gradientBottom.b),
                        q(t.gradientBottom.a)};

    auto bmp = std::make_shared<Fonts::Bitmap>();
    bmp->width = W;
    bmp->height = H;
    bmp->key = key;
    bmp->pixels.assign(face.size(), 0);
    for (int y = 0; y < H; ++y) {
        Color fc = base;
        if (t.gradient) {
            const float span = static_cast<float>(std::max(1, inkBottom - inkTop));
            fc = Color::Lerp(gTop, gBottom, Mathf::Clamp01(static_cast<float>(y - inkTop) / span));
        }
        for (int x = 0; x < W; ++x) {
            const size_t i = static_cast<size_t>(y) * W + x;
            const float af = face[i] / 255.f * fc.a;
            const float ao = outline.empty() ? 0.f : outline[i] * oc.a * (1 - af);
            const float a = af + ao;
            if (a <= 0) continue;
            const float r = (fc.r * af + oc.r * ao) / a, g = (fc.g * af + oc.g * ao) / a,
                        b = (fc.b * af + oc.b * ao) / a;
            bmp->pixels[i] = uint32_t{ToByte(r)} | uint32_t{ToByte(g)} << 8 | uint32_t{ToByte(b)} << 16 |
                             uint32_t{ToByte(a)} << 24;
        }
    }
    return bmp;
}

// ---- finding the faces ---------------------------------------------------------------------------

bool HasAll(FcPattern* p, const std::vector<char32_t>& probes) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    return std::all_of(probes.begin(), probes.end(), [&](char32_t c) { return FcCharSetHasChar(cs, c); });
}

bool HasFamily(FcPattern* p, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    return false;
}

std::unique_ptr<FaceInfo> FaceFrom(FcPattern* p, const FaceWanted& want) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    FcBool scalable = FcTrue;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return nullptr;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    FcPatternGetBool(p, FC_SCALABLE, 0, &scalable);
    if (!scalable) return nullptr;
    auto f = std::make_unique<FaceInfo>();
    f->file = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch && family)
        f->family = reinterpret_cast<const char*>(family);
    f->index = index;
    std::ifstream in(f->file, std::ios::binary);
    f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (f->data.empty()) return nullptr;
    // The face must open and really map the probe characters.
    SDL_RWops* rw = SDL_RWFromConstMem(f->data.data(), static_cast<int>(f->data.size()));
    FontPtr probe(rw ? TTF_OpenFontIndexRW(rw, 1, kProbePx, f->index) : nullptr);
    if (!probe) return nullptr;
    for (char32_t c : want.probes)
        if (!TTF_GlyphIsProvided32(probe.get(), c)) return nullptr;
    return f;
}

std::unique_ptr<FaceInfo> FindFace(FcConfig* cfg, const FaceWanted& want) {
    // The named families first, in order.
    for (const char* family : want.families) {
        FcPatternPtr pat(FcPatternCreate());
        FcPatternAddString(pat.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pat.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pat.get(), FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(cfg, pat.get(), FcMatchPattern);
        FcDefaultSubstitute(pat.get());
        FcResult result = FcResultNoMatch;
        FcPatternPtr match(FcFontMatch(cfg, pat.get(), &result));
        if (!match || !HasFamily(match.get(), family) || !HasAll(match.get(), want.probes)) continue;
        if (auto f = FaceFrom(match.get(), want)) return f;
    }
    // Then any installed face that covers the probe characters.
    std::unique_ptr<FcCharSet, FcCharSetDeleter> cs(FcCharSetCreate());
    for (char32_t c : want.probes) FcCharSetAddChar(cs.get(), c);
    FcPatternPtr pat(FcPatternCreate());
    FcPatternAddCharSet(pat.get(), FC_CHARSET, cs.get());
    FcPatternAddBool(pat.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(cfg, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FcFontSetDeleter> set(FcFontSort(cfg, pat.get(), FcTrue, nullptr, &result));
    if (!set) return nullptr;
    for (int i = 0; i < set->nfont; ++i)
        if (HasAll(set->fonts[i], want.probes))
            if (auto f = FaceFrom(set->fonts[i], want)) return f;
    return nullptr;
}

}  // namespace

// ---- public --------------------------------------------------------------------------------------

bool Fonts::Init() {
    FontState& s = FontS();
    if (s.initialised) return true;
    s.attempted = true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Fonts: SDL_ttf failed to start: ") + TTF_GetError());
        return false;
    }
    std::unique_ptr<FcConfig, FcConfigDeleter> cfg(FcInitLoadConfigAndFonts());
    if (!cfg) {
        Log::Error("Fonts: fontconfig could not load its configuration; no text can be drawn");
        TTF_Quit();
        return false;
    }
    std::string found, missing;
    for (int f = 0; f < kFaceCount; ++f) {
        const FaceWanted& want = Wanted()[static_cast<size_t>(f)];
        s.faces[static_cast<size_t>(f)] = FindFace(cfg.get(), want);
        if (auto* face = s.faces[static_cast<size_t>(f)].get())
            found += std::string(found.empty() ? "" : ", ") + want.role + " " + face->family + " (" +
                     face->file + ")";
        else
            missing +=
                std::string(missing.empty() ? "" : ", ") + want.role + " (package " + want.package + ")";
    }
    if (found.empty()) {
        Log::Error(
            "Fonts: no usable font found through fontconfig (looked for WenQuanYi Micro Hei, Loma or "
            "Garuda, DejaVu Sans, and any face covering their scripts); text will not be drawn");
        TTF_Quit();
        return false;
    }
    s.initialised = true;
    ++s.generation;
    int hbMajor = 0, hbMinor = 0, hbPatch = 0;
    TTF_GetHarfBuzzVersion(&hbMajor, &hbMinor, &hbPatch);
    s.harfBuzz = hbMajor > 0 || hbMinor > 0;
    Log::Info("Fonts: " + found +
              (s.harfBuzz ? "; shaping with HarfBuzz " + std::to_string(hbMajor) + "." +
                                std::to_string(hbMinor) + "." + std::to_string(hbPatch)
                          : "; SDL_ttf has no HarfBuzz: Thai marks will not be stacked"));
    if (!missing.empty()) Log::Error("Fonts: no face found for " + missing + "; those characters fall back");
    return true;
}

void Fonts::Shutdown() {
    FontState& s = FontS();
    s.CloseAll();
    s.attempted = false;
}

void Fonts::ClearCache() {
    FontState& s = FontS();
    s.bitmaps.clear();
    s.lru.clear();
    s.bitmapBytes = 0;
    s.measures.clear();
}

std::string Fonts::FaceFamily(Face face) {
    EnsureInit();
    const auto& f = FontS().faces[static_cast<size_t>(face)];
    return f ? f->family : std::string();
}

std::vector<char32_t> Fonts::MissingGlyphs(std::string_view utf8) {
    std::vector<char32_t> out;
    const std::u32string text = DecodeUtf8(utf8);
    if (!EnsureInit()) {
        for (char32_t c : text)
            if (c != '\n' && !IsSpace(c) && !IsIgnorable(c)) out.push_back(c);
        return out;
    }
    int prev = -1;
    for (char32_t c : text) {
        if (c == '\n' || IsSpace(c) || IsIgnorable(c)) continue;
        bool found = false;
        prev = ChooseFace(c, prev, &found);
        if (!found && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

Vec2 Fonts::Measure(const Text& t) {
    if (t.text.empty()) return {};
    if (!EnsureInit())  // no fonts at all: a rough size keeps layouts usable
        return {t.fontSize * 0.55f * static_cast<float>(t.text.size()), t.fontSize * 1.2f};
    FontState& s = FontS();
    const int px = PixelSize(t);
    const float wrap = WrapWidth(t, t.size.x);
    const Vec2 pad = OutlinePad(t);
    std::string key = t.text;
    key += '\0';
    Put(key, px);
    key += static_cast<char>(t.bold);
    Put(key, wrap);
    Put(key, t.lineSpacing);
    Put(key, pad.x);
    Put(key, pad.y);
    if (auto it = s.measures.find(key); it != s.measures.end()) return it->second;
    const Layout lay = LayOut(DecodeUtf8(t.text), px, t.bold, wrap, t.lineSpacing);
    const Vec2 size{static_cast<float>(lay.maxWidth) + 2 * pad.x, std::ceil(lay.BlockHeight()) + 2 * pad.y};
    if (s.measures.size() >= kMeasureCacheMax) s.measures.clear();
    s.measures.emplace(std::move(key), size);
    return size;
}

uint64_t Fonts::ContentKey(const Text& t) {
    EnsureInit();
    return Fnv1a(ContentString(t, BoxOf(t)));
}

std::shared_ptr<Fonts::Bitmap> Fonts::Rasterize(const Text& t) {
    if (!EnsureInit()) return nullptr;
    FontState& s = FontS();
    const BoxSize box = BoxOf(t);
    std::string content = ContentString(t, box);
    if (auto it = s.bitmaps.find(content); it != s.bitmaps.end()) {
        s.lru.splice(s.lru.begin(), s.lru, it->second.lruPos);
        return it->second.bitmap;
    }
    auto bmp = Draw(t, box, Fnv1a(content));
    s.lru.push_front(content);
    s.bitmapBytes += bmp->pixels.size() * sizeof(uint32_t);
    s.bitmaps.emplace(std::move(content), CachedBitmap{bmp, s.lru.begin()});
    // Old texts go first; whoever still holds one keeps it alive.
    while (s.bitmapBytes > kBitmapBudgetBytes && s.lru.size() > 1) {
        auto it = s.bitmaps.find(s.lru.back());
        s.bitmapBytes -= it->second.bitmap->pixels.size() * sizeof(uint32_t);
        s.bitmaps.erase(it);
        s.lru.pop_back();
    }
    return bmp;
}

}  // namespace hx
