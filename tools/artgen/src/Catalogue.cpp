/*
 * Collects the pictures in order and prints them as a Markdown page. A section has to be opened
 * before a picture is added, and the picture then takes the title of the latest section. That
 * title text is the only link between the two lists: Markdown() uses it to put each picture back
 * under its heading, so section titles have to differ.
 */
#include "Catalogue.h"

#include <set>
#include <sstream>
#include <stdexcept>

#include "Families.h"

namespace art {

const Catalogue& Catalogue::Standard() {
    // Built once, on the first call, and shared read-only afterwards. The order of the calls
    // decides the order of the sections on the page. A logic_error from Add() passes on to the
    // caller of Standard().
    static const Catalogue all = [] {
        Catalogue c;
        AddBubbles(c);
        AddObstacleBubbles(c);
        AddCovers(c);
        AddEffects(c);
        AddAiming(c);
        AddBoardScene(c);
        AddGirl(c);
        AddBuckets(c);
        AddFigures(c);
        AddHud(c);
        AddInterfaceKit(c);
        AddItemIcons(c);
        AddMap(c);
        AddFigureParts(c);
        return c;
    }();
    return all;
}

void Catalogue::Section(std::string title, std::string intro) {
    sections_.push_back({std::move(title), std::move(intro)});
}

void Catalogue::Add(Picture picture) {
    if (sections_.empty()) throw std::logic_error("picture " + picture.path + " added before any section");
    if (Find(picture.path)) throw std::logic_error("picture " + picture.path + " is listed twice");
    if (picture.width <= 0 || picture.height <= 0)
        throw std::logic_error("picture " + picture.path + " has no size");
    picture.section = sections_.back().title;
    pictures_.push_back(std::move(picture));
}

// Searches the list from the front. The result points into pictures_, so a later Add() that makes
// the vector grow leaves it dangling.
const Picture* Catalogue::Find(std::string_view path) const {
    for (const Picture& p : pictures_)
        if (p.path == path) return &p;
    return nullptr;
}

std::string Catalogue::Markdown() const {
    std::ostringstream md;
    md << "# Picture catalogue\n\n"
          "Every picture below is drawn by `artgen` (tools/artgen) at build time into the build's asset\n"
          "folder as a PNG with alpha. Game code loads a picture by its path without the `.png`\n"
          "(\"Img/Bubble/bubble_3\"). Sizes are in pixels; the world is 7.2 units = 720 reference pixels "
          "wide,\n"
          "so a 128 px bubble picture is drawn at about 0.65 units: world pictures (board, figures, buckets) "
          "are\n"
          "drawn at 200 px per world unit unless their section says otherwise, interface pictures at "
          "reference\n"
          "pixels of the 720×1280 screen. A hand-made file of the same path under\n"
          "`assets/` replaces the generated one.\n\n"
          "This page is written by `artgen --catalogue docs/art-catalogue.md`; the art tests check that it\n"
          "matches what the tool draws.\n";
    for (const SectionInfo& s : sections_) {
        md << "\n## " << s.title << "\n\n";
        if (!s.intro.empty()) md << s.intro << "\n\n";
        bool indexed = false;
        // One picture with an index above 0 is enough to give the whole section's table an Index
        // column; its rows without an index then show a dash.
        for (const Picture& p : pictures_)
            if (p.section == s.title && p.index > 0) indexed = true;
        md << (indexed ? "| Index | Path | Size | Shows |\n|---|---|---|---|\n"
                       : "| Path | Size | Shows |\n|---|---|---|\n");
        for (const Picture& p : pictures_) {
            if (p.section != s.title) continue;
            md << "| ";
            if (indexed) md << (p.index > 0 ? std::to_string(p.index) : std::string("—")) << " | ";
            md << "`" << p.path << "` | " << p.width << "×" << p.height << " | " << p.shows << " |\n";
        }
    }
    return md.str();
}

}  // namespace art
