// The picture set as the game sees it: the catalogue page, the files artgen writes, their sizes,
// and the properties players rely on (five bubble colours told apart, the same pixels every build).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CairoPtr.h"
#include "CairoSession.h"
#include "Catalogue.h"
#include "Render.h"

namespace fs = std::filesystem;

namespace {

// One picture as the page describes it. The path has no extension, so GeneratedSet::File and the
// listing test add ".png" themselves, and the sizes are what the written files are held to.
struct PageRow {
    std::string path;
    int width = 0, height = 0;
    int index = 0;  // bubble list index, 0 when the row has none
};

// A file that can't be opened gives an empty string, not an error, so a missing page shows up as a
// failed comparison or an empty row list.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Table rows of the catalogue page that name a picture: "| [index |] `path` | W×H | shows |".
std::vector<PageRow> ParsePage(const std::string& page) {
    std::vector<PageRow> rows;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        // Headings, separator rows and prose have no back-quoted path starting with Img/, so they
        // drop out here.
        const size_t open = line.find("`Img/");
        if (line.rfind("| ", 0) != 0 || open == std::string::npos) continue;
        const size_t close = line.find('`', open + 1);
        const std::string_view times = "\u00d7";
        // The multiplication sign takes more than one byte in UTF-8. It is searched for as a
        // string, and its size is added to reach the height.
        const size_t sizeStart = line.find("| ", close) + 2, cross = line.find(times, sizeStart);
        if (close == std::string::npos || cross == std::string::npos) continue;
        PageRow r;
        r.path = line.substr(open + 1, close - open - 1);
        // atoi stops at the first non-digit: for "128×96 |" it reads 128 here, and 96 from just
        // after the sign.
        r.width = std::atoi(line.c_str() + sizeStart);
        r.height = std::atoi(line.c_str() + cross + times.size());
        // Position 2 follows the leading "| ". A digit there means the row begins with an index
        // column; in other rows the path's back quote stands there and the index stays 0. The cast
        // keeps isdigit defined for bytes above 127.
        if (std::isdigit(static_cast<unsigned char>(line[2]))) r.index = std::atoi(line.c_str() + 2);
        rows.push_back(r);
    }
    return rows;
}

// Cairo hands back a surface object even when the file is missing or broken and records the
// failure in its status, so the status tells whether loading worked, not a null pointer.
art::SurfacePtr LoadPng(const fs::path& file) {
    return art::SurfacePtr(cairo_image_surface_create_from_png(file.c_str()));
}

// Writes the whole set once into a temporary folder and parses the committed page once; the tests
// then compare the two. The shared members are static because GoogleTest builds a new fixture
// object for each test.
class GeneratedSet : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs going on at the same time apart. Clearing the folder
        // first matters when an id comes round again: an old file left there would look like an
        // unlisted picture.
        out_ = fs::temp_directory_path() / ("artgen_test_" + std::to_string(getpid()));
        fs::remove_all(out_);
        written_ = art::WriteAll(art::Catalogue::Standard(), out_, error_);
        page_ = ParsePage(ReadFile(ARTGEN_CATALOGUE_PAGE));
    }
    static void TearDownTestSuite() { fs::remove_all(out_); }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a failed write is reported
    // with its reason and not as a long list of missing files.
    void SetUp() override { ASSERT_TRUE(written_) << error_; }

    static fs::path File(const std::string& path) { return out_ / (path + ".png"); }

    // Drawn once for the whole suite: the set takes about a second.
    static inline fs::path out_;
    static inline std::string error_;
    static inline std::vector<PageRow> page_;
    static inline bool written_ = false;
};

TEST_F(GeneratedSet, CataloguePageIsCurrent) {
    // Game code trusts the page; a picture added, renamed or resized without rewriting it is a bug.
    EXPECT_EQ(ReadFile(ARTGEN_CATALOGUE_PAGE), art::Catalogue::Standard().Markdown())
        << "docs/art-catalogue.md is out of date: cmake --build <build> --target art_catalogue";
    // This also guards ParsePage: a row it could not read would otherwise drop out of the
    // row-based checks below without a sound.
    ASSERT_EQ(page_.size(), art::Catalogue::Standard().Pictures().size())
        << "the page lists a different number of pictures";
}

TEST_F(GeneratedSet, EveryListedPictureIsWrittenWithItsSizeAndVisibleInk) {
    ASSERT_FALSE(page_.empty());
    for (const PageRow& row : page_) {
        SCOPED_TRACE(row.path);
        const art::SurfacePtr png = LoadPng(File(row.path));
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS) << "missing or unreadable";
        EXPECT_EQ(cairo_image_surface_get_width(png.get()), row.width);
        EXPECT_EQ(cairo_image_surface_get_height(png.get()), row.height);
        const unsigned char* data = cairo_image_surface_get_data(png.get());
        // Cairo may pad rows, so the step from one row to the next is the stride and not width *
        // 4.
        const int stride = cairo_image_surface_get_stride(png.get());
        int maxAlpha = 0;
        long inked = 0;
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x) {
                const int a = data[y * stride + x * 4 + 3];
                maxAlpha = std::max(maxAlpha, a);
                inked += a > 0;
            }
        EXPECT_GE(maxAlpha, 128) << "nothing opaque enough to see";
        // The division is whole-number: a 64×64 picture has 4096 pixels, 4096 / 100 is 40, so at
        // least 41 must have some alpha.
        EXPECT_GT(inked, row.width * row.height / 100) << "almost empty";
    }
}

// The reverse of the previous test: it starts from the files on disk and looks for their rows, so
// a stray or renamed output is caught.
TEST_F(GeneratedSet, WritesNothingTheCatalogueDoesNotList) {
    std::set<std::string> listed;
    for (const PageRow& row : page_) listed.insert(row.path + ".png");
    for (const auto& entry : fs::recursive_directory_iterator(out_)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(listed.count(fs::relative(entry.path(), out_).string()))
            << entry.path() << " is written but not in the catalogue";
    }
}

TEST_F(GeneratedSet, BubbleListKeepsItsIndexesAndGaps) {
    std::set<int> indexes;
    for (const PageRow& row : page_) {
        if (row.index == 0) continue;
        EXPECT_EQ(row.path, "Img/Bubble/bubble_" + std::to_string(row.index))
            << "index and file name disagree";
        // insert reports false in second when the index is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(indexes.insert(row.index).second) << "index " << row.index << " listed twice";
    }
    // The board's bubble table addresses these ranges by "img"; the gaps stay free.
    for (int i : {1, 5, 6, 10, 11, 21, 25, 30, 34, 35, 39, 40})
        EXPECT_TRUE(indexes.count(i)) << "index " << i << " missing";
    for (int i = 12; i <= 20; ++i) EXPECT_FALSE(indexes.count(i)) << "index " << i << " should be a gap";
    for (int i = 26; i <= 29; ++i) EXPECT_FALSE(indexes.count(i)) << "index " << i << " should be a gap";
    // The set is ordered, so rbegin is the highest index in use. From 40 up to it no number may be
    // skipped, and a new kind has to take the next free one.
    for (int i = 40; i <= *indexes.rbegin(); ++i)
        EXPECT_TRUE(indexes.count(i)) << "hole at " << i << " among the special kinds";
}

/// Circular mean hue (degrees) of the clearly coloured, fully opaque pixels of a picture.
double DominantHue(const fs::path& file) {
    const art::SurfacePtr png = LoadPng(file);
    const unsigned char* data = cairo_image_surface_get_data(png.get());
    const int w = cairo_image_surface_get_width(png.get()), h = cairo_image_surface_get_height(png.get());
    const int stride = cairo_image_surface_get_stride(png.get());
    double sx = 0, sy = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + y * stride + x * 4;  // premultiplied B, G, R, A
            if (p[3] != 255) continue;
            const double b = p[0] / 255.0, g = p[1] / 255.0, r = p[2] / 255.0;
            const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
            // Dark and washed-out pixels have no dependable hue. The brightness test comes first
            // so that black doesn't divide by zero, and a pixel passing the second has mx above
            // mn, which keeps the hue divisions defined.
            if (mx < 0.3 || (mx - mn) / mx < 0.4) continue;
            double hue;
            if (mx == r)
                hue = 60 * std::fmod((g - b) / (mx - mn) + 6, 6.0);
            else if (mx == g)
                hue = 60 * ((b - r) / (mx - mn) + 2);
            else
                hue = 60 * ((r - g) / (mx - mn) + 4);
            // Hues are summed as unit vectors because they wrap: 350° and 10° average to 0° this
            // way, while a plain mean would say 180°.
            sx += std::cos(hue * M_PI / 180);
            sy += std::sin(hue * M_PI / 180);
        }
    // atan2 answers from -180 to 180 degrees. Adding 360 before the remainder maps -30 to 330.
    return std::fmod(std::atan2(sy, sx) * 180 / M_PI + 360, 360.0);
}

TEST_F(GeneratedSet, FivePlainBubbleColoursArePairwiseFarApartInHue) {
    double hue[5];
    for (int i = 0; i < 5; ++i) hue[i] = DominantHue(File("Img/Bubble/bubble_" + std::to_string(i + 1)));
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            // Hue is a circle, so the shorter way round counts: 350 and 20 differ by 330, but are
            // just 30 apart and would fail.
            const double d = std::abs(hue[a] - hue[b]), apart = std::min(d, 360 - d);
            EXPECT_GE(apart, 40) << "bubble_" << a + 1 << " (" << hue[a] << "°) and bubble_" << b + 1 << " ("
                                 << hue[b] << "°) are too close in hue";
        }
}

TEST(Rendering, DrawsTheSamePixelsEveryTime) {
    // Builds compare and cache assets by content, so a drawing must not depend on leftover state.
    for (const art::Picture& p : art::Catalogue::Standard().Pictures()) {
        const art::Canvas first = art::Render(p), second = art::Render(p);
        // Whole rows are compared, including bytes between the last pixel and the stride.
        const size_t bytes = static_cast<size_t>(first.Stride()) * p.height;
        EXPECT_TRUE(std::equal(first.Pixels(), first.Pixels() + bytes, second.Pixels()))
            << p.path << " differs between runs";
    }
}

TEST(Rendering, KeepsAClearRimUnlessMeantToReachTheEdges) {
    // A shape, glow or shadow that runs into the frame edge shows a hard cut in the game.
    constexpr int kMostlyClear = 40;
    for (const art::Picture& p : art::Catalogue::Standard().Pictures()) {
        // Pictures flagged toEdges are meant to fill their frame and are left out of the rim
        // check.
        if (p.toEdges) continue;
        const art::Canvas canvas = art::Render(p);
        int worst = 0;
        for (int x = 0; x < p.width; ++x)
            worst = std::max({worst, canvas.AlphaAt(x, 0), canvas.AlphaAt(x, p.height - 1)});
        for (int y = 0; y < p.height; ++y)
            worst = std::max({worst, canvas.AlphaAt(0, y), canvas.AlphaAt(p.width - 1, y)});
        EXPECT_LE(worst, kMostlyClear) << p.path << " is cut off at its frame edge";
    }
}

TEST(WriteAll, NamesTheFolderItCannotCreate) {
    const fs::path blocker = fs::temp_directory_path() / ("artgen_blocker_" + std::to_string(getpid()));
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // WriteAll runs. A regular file can't hold a subfolder, which forces the failure.
    std::ofstream(blocker) << "a file where a folder should go";
    std::string error;
    EXPECT_FALSE(art::WriteAll(art::Catalogue::Standard(), blocker / "assets", error));
    EXPECT_NE(error.find((blocker / "assets").string()), std::string::npos) << error;
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    fs::remove(blocker);
}

TEST(CatalogueBuilding, RefusesASecondPictureWithTheSamePath) {
    art::Catalogue c;
    c.Section("Test");
    const art::Picture p{.path = "Img/Test/one", .width = 4, .height = 4, .draw = [](cairo_t*, int, int) {}};
    c.Add(p);
    EXPECT_THROW(c.Add(p), std::logic_error);
    // This entry has a zero width and no draw function, and its path is new, so the refusal can't
    // come from the duplicate check.
    EXPECT_THROW(c.Add(art::Picture{.path = "Img/Test/empty", .width = 0, .height = 4}), std::logic_error);
}

}  // namespace

namespace {
// Cairo's and fontconfig's process-wide caches go once every test has drawn its last picture.
class CairoShutdown : public testing::Environment {
  public:
    void TearDown() override { const art::CairoSession release; }
};
// Registered environments are owned and deleted by GoogleTest.
const testing::Environment* const kCairoShutdown = testing::AddGlobalTestEnvironment(new CairoShutdown);
}  // namespace
