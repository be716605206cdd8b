// artgen: draws every picture of the game with Cairo.
//   artgen <out_assets_dir>                 all pictures as <out>/Img/....png
//   artgen --catalogue <file.md>            the picture catalogue page
//   artgen --sheet <file.png> [prefix] [tile]  a contact sheet for looking pictures over
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "CairoSession.h"
#include "Catalogue.h"
#include "Render.h"

namespace {

// Returning the exit status lets a caller print and leave in one statement. Status 1 means the run
// failed, while Usage returns 2 for a wrong command line.
int Fail(const std::string& message) {
    std::fprintf(stderr, "artgen: %s\n", message.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: artgen <out_assets_dir>\n"
                 "       artgen --catalogue <file.md>\n"
                 "       artgen --sheet <file.png> [path-prefix] [tile-pixels]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const art::CairoSession session;  // outlives every picture drawn below
    const std::string first = argv[1];
    try {
        const art::Catalogue& catalogue = art::Catalogue::Standard();
        // WriteSheet and WriteAll report trouble by returning false with the reason in this
        // string. Exceptions, such as a refused catalogue entry, go to the handler at the end
        // instead.
        std::string error;
        if (first == "--catalogue") {
            if (argc != 3) return Usage();
            // Binary mode keeps line endings as Markdown() made them. The test compares the page
            // byte for byte.
            std::ofstream md(argv[2], std::ios::binary);
            md << catalogue.Markdown();
            // A failed open leaves the stream in a failed state and turns the write into a no-op,
            // so this check covers opening too.
            if (!md) return Fail(std::string(argv[2]) + ": cannot write the catalogue");
            return 0;
        }
        if (first == "--sheet") {
            if (argc < 3 || argc > 5) return Usage();
            const std::string prefix = argc >= 4 ? argv[3] : "";
            int tile = 150;
            if (argc == 5) {
                const std::string_view text = argv[4];
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), tile);
                // from_chars stops at the first character it can't use: "200px" yields 200 with
                // end at the "p". Zeroing the tile sends such input to the range error below.
                if (ec != std::errc() || end != text.data() + text.size()) tile = 0;
            }
            if (tile < 32 || tile > 1400) return Fail("tile size must be a number of pixels from 32 to 1400");
            return art::WriteSheet(catalogue, argv[2], prefix, tile, error) ? 0 : Fail(error);
        }
        // rfind with position 0 is a prefix test, so a mistyped option gets the usage text instead
        // of becoming an output folder.
        if (first.rfind("--", 0) == 0 || argc != 2) return Usage();
        return art::WriteAll(catalogue, first, error) ? 0 : Fail(error);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
