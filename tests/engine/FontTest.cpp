/*
 * Checks how text is measured, broken into lines, drawn and cached, using the fonts installed on
 * the machine. A case is a plain TextSetup that the helpers turn into a Text and hand to Fonts;
 * InkOf and At then read the drawn pixels. Expected sizes are mostly measured from simpler texts
 * and not written as numbers, so they hold for whichever face is found. The fonts are opened once
 * for the whole suite, while the cache is emptied before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Render.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

using namespace hx;

namespace {

// Bounding box of the drawn pixels, edges included. The starting values lie beyond any bitmap so
// that the first pixel sets all four edges; while count is 0 the edges and centres mean nothing.
struct Ink {
    int count = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    float CenterX() const { return (left + right) / 2.f; }
    float CenterY() const { return (top + bottom) / 2.f; }
};

// A pixel counts as soon as its alpha, the top byte, is not zero, so the faint smoothed rim of a
// glyph is included.
Ink InkOf(const Fonts::Bitmap& b) {
    Ink ink;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.pixels[static_cast<size_t>(y) * b.width + x] >> 24) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// Does not check its arguments: x and y must lie inside the bitmap. Rows follow each other without
// padding, so row y starts at y times the width.
uint32_t At(const Fonts::Bitmap& b, int x, int y) {
    return b.pixels[static_cast<size_t>(y) * b.width + x];
}

// Text widgets cannot be copied; the cases are written as plain setups and turned into one per call.
struct TextSetup {
    std::string text;
    Vec2 size{600, 200};
    int fontSize = 32;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    bool bold = false;
    Color color = Color::White();
    bool outline = false;
    Color outlineColor = Color::Black();
    Vec2 outlineOffset{2, -2};
    bool gradient = false;
    Color gradientTop = Color::White(), gradientBottom = Color::White();
};

// Copies field by field. A field added to TextSetup must be added here too, or Text silently keeps
// its own default.
std::unique_ptr<Text> Build(const TextSetup& s) {
    auto t = std::make_unique<Text>();
    t->text = s.text;
    t->size = s.size;
    t->fontSize = s.fontSize;
    t->alignment = s.alignment;
    t->wrap = s.wrap;
    t->lineSpacing = s.lineSpacing;
    t->bold = s.bold;
    t->color = s.color;
    t->outline = s.outline;
    t->outlineColor = s.outlineColor;
    t->outlineOffset = s.outlineOffset;
    t->gradient = s.gradient;
    t->gradientTop = s.gradientTop;
    t->gradientBottom = s.gradientBottom;
    return t;
}
Vec2 MeasureOf(const TextSetup& s) {
    return Fonts::Measure(*Build(s));
}
// A new Text is built for each call, so when two calls return the same bitmap it is the content
// that matched, not the object.
std::shared_ptr<Fonts::Bitmap> Raster(const TextSetup& s) {
    return Fonts::Rasterize(*Build(s));
}
uint64_t KeyOf(const TextSetup& s) {
    return Fonts::ContentKey(*Build(s));
}

TextSetup Make(const std::string& text, Vec2 size = {600, 200}, int fontSize = 32) {
    TextSetup s;
    s.text = text;
    s.size = size;
    s.fontSize = fontSize;
    return s;
}

/// Height of `lines` lines of `sample` (one line each) at the default spacing.
float LinesHeight(const TextSetup& like, int lines, const std::string& sample = "X") {
    // Keeps the font size and weight of `like` but turns wrapping off, so only the line breaks
    // added here make new lines.
    TextSetup s = like;
    s.wrap = false;
    s.lineSpacing = 1;
    s.text = sample;
    // Starts at 1 because the first line is already in place: three lines need two breaks. The
    // sample should be in the script under test, as faces can differ in line height.
    for (int i = 1; i < lines; ++i) s.text += "\n" + sample;
    return MeasureOf(s).y;
}

class FontTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Fonts::Init()); }
    static void TearDownTestSuite() { Fonts::Shutdown(); }
    // Bitmaps drawn by an earlier test must not answer for this one.
    void SetUp() override { Fonts::ClearCache(); }
};

TEST_F(FontTest, FindsTheCjkThaiAndLatinFaces) {
    EXPECT_FALSE(Fonts::FaceFamily(Fonts::Face::Cjk).empty());
    EXPECT_FALSE(Fonts::FaceFamily(Fonts::Face::Thai).empty());
    // The Latin face is a nicety (the CJK face covers Latin and Cyrillic too), but our machines have it.
    EXPECT_FALSE(Fonts::FaceFamily(Fonts::Face::Latin).empty());
}

TEST_F(FontTest, EveryLanguageRasterisesWithInkAndNoMissingGlyphs) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"English", "Level complete! Score 12,345"},   {"Simplified Chinese", "关卡完成，获得金币"},
        {"Traditional Chinese", "關卡完成，獲得金幣"}, {"Japanese", "レベルクリア！ありがとう"},
        {"Korean", "레벨 완료! 감사합니다"},           {"Thai", "ผ่านด่านแล้ว ยินดีด้วย น้ำ ที่นี่"},
        {"Russian", "Уровень пройден! Ёлка"},          {"Mixed", "Lv.5 关卡 레벨 ด่าน Уровень"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_TRUE(Fonts::MissingGlyphs(c.text).empty());
        auto bmp = Raster(Make(c.text));
        ASSERT_TRUE(bmp);
        // The bitmap has the size of the text's box, not of its ink.
        EXPECT_EQ(bmp->width, 600);
        EXPECT_EQ(bmp->height, 200);
        // A bitmap of the right size could still be blank; the ink count rules that out.
        EXPECT_GT(InkOf(*bmp).count, 200);
    }
    // The check itself sees a character no face has (a private-use code point).
    const auto missing = Fonts::MissingGlyphs("A\U0010FFFD\n B");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], U'\U0010FFFD');
}

TEST_F(FontTest, WrapsAtSpacesBetweenCjkCharactersAndNeverInsideAThaiCluster) {
    TextSetup word = Make("Shooter", {0, 0});
    // With wrapping off the zero box sets no limit, and the word's natural width is measured.
    word.wrap = false;
    const float wordWidth = MeasureOf(word).x;

    // Room for one word but not two: the break falls at the space, so the first line is one word.
    TextSetup english = Make("Shooter Shooter Shooter", {wordWidth + 20, 0});
    const Vec2 e = MeasureOf(english);
    // Equal to the bare word, so the space at which the line breaks adds nothing to the width.
    EXPECT_FLOAT_EQ(e.x, wordWidth);
    EXPECT_FLOAT_EQ(e.y, LinesHeight(english, 3));

    TextSetup three = Make("泡泡龙", {0, 0});
    three.wrap = false;
    const float threeWidth = MeasureOf(three).x;
    // Eight characters without a space. The 4 extra pixels are too few for a fourth character, so
    // lines can only break between characters.
    TextSetup chinese = Make("泡泡龙泡泡龙泡泡", {threeWidth + 4, 0});
    const Vec2 c = MeasureOf(chinese);
    EXPECT_FLOAT_EQ(c.x, threeWidth);
    EXPECT_FLOAT_EQ(c.y, LinesHeight(chinese, 3, "泡"));  // 3 + 3 + 2 characters

    // A box narrower than one character still keeps each consonant with its vowel and tone mark.
    TextSetup cluster = Make("กิ่", {0, 0});
    cluster.wrap = false;
    // Four clusters of three code points each in a box one pixel wide. They must give four lines
    // as wide as a whole cluster, even though that is wider than the box.
    TextSetup thai = Make("กิ่กิ่กิ่กิ่", {1, 0});
    const Vec2 t = MeasureOf(thai);
    EXPECT_FLOAT_EQ(t.x, MeasureOf(cluster).x);
    EXPECT_FLOAT_EQ(t.y, LinesHeight(thai, 4, "กิ่"));

    // Without wrapping only line breaks start lines; line spacing stretches the pitch.
    TextSetup lines = Make("Shooter Shooter\nShooter", {wordWidth + 20, 0});
    lines.wrap = false;
    // Two lines although the first does not fit the box; wrapping would have made three.
    EXPECT_FLOAT_EQ(MeasureOf(lines).y, LinesHeight(lines, 2));
    // The distance between two lines is what the second line adds. Spacing stretches this and not
    // the first line: a line of 40 with a pitch of 45 would measure 40 + 2 * 45 = 130 at double
    // spacing.
    const float one = LinesHeight(lines, 1), pitch = LinesHeight(lines, 2) - one;
    lines.lineSpacing = 2;
    EXPECT_FLOAT_EQ(MeasureOf(lines).y, one + 2 * pitch);
}

TEST_F(FontTest, AlignmentPlacesTheInkInTheBox) {
    const int W = 400, H = 200;
    struct Case {
        TextAlign align;
        int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
    };
    const Case cases[] = {
        {TextAlign::UpperLeft, 0, 0},  {TextAlign::UpperCenter, 1, 0},  {TextAlign::UpperRight, 2, 0},
        {TextAlign::MiddleLeft, 0, 1}, {TextAlign::MiddleCenter, 1, 1}, {TextAlign::MiddleRight, 2, 1},
        {TextAlign::LowerLeft, 0, 2},  {TextAlign::LowerCenter, 1, 2},  {TextAlign::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextSetup t = Make("Hexpop 泡泡", {W, H});
        t.alignment = c.align;
        auto bmp = Raster(t);
        ASSERT_TRUE(bmp);
        const Ink ink = InkOf(*bmp);
        ASSERT_GT(ink.count, 0);
        // Left and right only have to touch a strip 8 pixels wide, while the centre is compared by
        // the middle of the ink.
        switch (c.column) {
            case 0:
                EXPECT_LT(ink.left, 8);
                break;
            case 1:
                EXPECT_NEAR(ink.CenterX(), W / 2.f, 4);
                break;
            default:
                EXPECT_GT(ink.right, W - 8);
                break;
        }
        // The limits are wider than across, because a line's height includes room above and below
        // the letters that holds no ink.
        switch (c.row) {
            case 0:
                EXPECT_LT(ink.top, 16);
                break;
            case 1:
                EXPECT_NEAR(ink.CenterY(), H / 2.f, 8);
                break;
            default:
                EXPECT_GT(ink.bottom, H - 16);
                break;
        }
    }
    // Text taller than its box overflows evenly around the middle: the middle line stays centred.
    TextSetup tall = Make("one\ntwo\nthree\nfour\nfive", {W, 60});
    auto bmp = Raster(tall);
    ASSERT_TRUE(bmp);
    const Ink ink = InkOf(*bmp);
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.bottom, 59);
}

TEST_F(FontTest, OutlineGradientAndBoldChangeThePixels) {
    TextSetup plain = Make("HEXPOP", {300, 80}, 48);
    plain.color = Color::White();
    // The measure for the outline and bold checks below, which differ from this setup in one
    // effect each.
    const Ink plainInk = InkOf(*Raster(plain));

    TextSetup outlined = plain;
    outlined.outline = true;
    outlined.outlineColor = Color(1, 0, 0, 1);
    outlined.outlineOffset = {3, -3};
    auto ob = Raster(outlined);
    const Ink outlineInk = InkOf(*ob);
    EXPECT_GT(outlineInk.count, plainInk.count);
    // Beside the face the outline shows in its own colour; the face stays white on top.
    const int y = (outlineInk.top + outlineInk.bottom) / 2;
    // Walks in from the left, past the thin smoothed rim, to the first nearly solid pixel. The
    // assertion after the loop matters: without a hit x would equal the width, and At would read
    // outside the row.
    int x = 0;
    while (x < ob->width && (At(*ob, x, y) >> 24) < 200) ++x;
    ASSERT_LT(x, ob->width);
    EXPECT_EQ(At(*ob, x, y) & 0xFFFFFF, 0x0000FFu);  // red: R in the lowest byte
    bool whiteFace = false;
    for (int k = x; k < ob->width && !whiteFace; ++k) whiteFace = (At(*ob, k, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(whiteFace);

    TextSetup graded = plain;
    graded.gradient = true;
    graded.gradientTop = Color(1, 1, 0, 1);     // yellow
    graded.gradientBottom = Color(0, 0, 1, 1);  // blue
    auto gb = Raster(graded);
    const Ink gi = InkOf(*gb);
    // Colour of the first fully opaque pixel in a row, as half-covered ones are less reliable. A
    // row without any gives 0, which fails the checks for high red or high blue.
    auto opaqueIn = [&](int row) {
        for (int k = 0; k < gb->width; ++k)
            if ((At(*gb, k, row) >> 24) == 255) return At(*gb, k, row) & 0xFFFFFF;
        return 0u;
    };
    // One row inside the ink at each end, since the outermost rows may hold nothing but faint edge
    // pixels.
    const uint32_t top = opaqueIn(gi.top + 1), bottom = opaqueIn(gi.bottom - 1);
    EXPECT_GT(top & 0xFF, 200u);    // red high at the top
    EXPECT_LT(top >> 16, 60u);      // little blue
    EXPECT_LT(bottom & 0xFF, 60u);  // little red at the bottom
    EXPECT_GT(bottom >> 16, 200u);  // blue high

    TextSetup bold = plain;
    bold.bold = true;
    // Bold must add more than a tenth: 1000 plain pixels would call for over 1100.
    EXPECT_GT(InkOf(*Raster(bold)).count, plainInk.count * 11 / 10);
}

TEST_F(FontTest, SameContentGivesTheSameCachedBitmap) {
    TextSetup a = Make("Score 100");
    auto first = Raster(a);
    // Compares pointers: the second call must return the very same bitmap, not an equal one.
    EXPECT_EQ(Raster(a), first);
    EXPECT_EQ(first->key, KeyOf(a));

    // The colour's alpha is applied by the renderer: a fading text keeps its bitmap.
    TextSetup faded = a;
    faded.color.a = 0.3f;
    EXPECT_EQ(KeyOf(faded), KeyOf(a));
    EXPECT_EQ(Raster(faded), first);

    TextSetup changed = a;
    changed.text = "Score 101";
    // Only alpha is left out of the key; a change of red, green or blue needs a new bitmap.
    TextSetup recoloured = a;
    recoloured.color = Color(1, 0, 0, 1);
    TextSetup resized = a;
    // The letters stay the same, but the box sets the bitmap's size and so belongs to the key.
    resized.size.x += 10;
    for (const TextSetup* t : {&changed, &recoloured, &resized}) {
        EXPECT_NE(KeyOf(*t), KeyOf(a));
        EXPECT_NE(Raster(*t), first);
    }
}

// Renders every script into one picture (font_samples.png in the build folder) to look at by eye.
TEST_F(FontTest, WritesASampleSheet) {
    const char* lines[] = {
        "English: Level complete! Bubble Shooter",
        "简体中文：关卡完成，获得金币",
        "繁體中文：關卡完成，獲得金幣",
        "日本語：レベルクリア！ありがとう",
        "한국어: 레벨 완료! 감사합니다",
        "ไทย: ผ่านด่านแล้ว ยินดีด้วย น้ำ ที่นี่ ปั้น ญู ฐู",
        "Русский: Уровень пройден! Ёлка",
    };
    const int W = 720, rowH = 64;
    const int n = static_cast<int>(std::size(lines));
    // One row for each line plus two for the large sample at the end: 9 * 64 = 576 pixels high.
    // The format keeps red in the lowest byte, like the font bitmaps.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W, rowH * (n + 2), 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(sheet);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 48, 80, 255));
    // A failed assertion in here leaves only the lambda: that line stays off the sheet and the
    // test goes on to the next.
    auto blit = [&](const TextSetup& t, int y) {
        auto bmp = Raster(t);
        ASSERT_TRUE(bmp);
        // The surface borrows the bitmap's pixels without copying them, so bmp has to live until
        // the surface is freed. Freeing it does not touch the pixels.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bmp->pixels.data(), bmp->width, bmp->height, 32,
                                                            bmp->width * 4, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_TRUE(s);
        // Blending lets the sheet's background show through where the text is transparent.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{0, y, bmp->width, bmp->height};
        SDL_BlitSurface(s, nullptr, sheet, &dst);
        SDL_FreeSurface(s);
    };
    for (int i = 0; i < n; ++i) {
        TextSetup t = Make(lines[i], {W, rowH}, 30);
        t.alignment = TextAlign::MiddleLeft;
        blit(t, i * rowH);
    }
    TextSetup fx = Make("Great! 太棒了 ยอดเยี่ยม", {W, rowH * 2}, 48);
    fx.bold = true;
    fx.outline = true;
    fx.outlineColor = Color::Rgb255(90, 30, 0);
    fx.outlineOffset = {3, -3};
    fx.gradient = true;
    fx.gradientTop = Color::Rgb255(255, 240, 120);
    fx.gradientBottom = Color::Rgb255(255, 140, 0);
    // Starts right below the last language row, at 7 * 64 = 448, and fills the two spare rows.
    blit(fx, n * rowH);
    const std::string file = std::string(HEXPOP_BIN_DIR) + "/font_samples.png";
    // Returns 0 on success, so an unwritable folder fails the test with SDL_image's own message.
    EXPECT_EQ(IMG_SavePNG(sheet, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(sheet);
}

}  // namespace
