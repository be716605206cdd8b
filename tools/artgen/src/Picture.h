#pragma once
// One generated picture: where it goes, how big it is, what it shows and how to draw it.
#include <functional>
#include <string>

#include <cairo.h>

namespace art {

/// Draws the whole picture into a cleared, transparent context of `width` × `height` pixels.
using DrawFn = std::function<void(cairo_t* cr, int width, int height)>;

struct Picture {
    std::string path{};  ///< resource path without extension, e.g. "Img/Bubble/bubble_3"
    int width = 0;
    int height = 0;
    std::string shows{};  ///< one line for the catalogue: what the picture shows and how it is used
    int index = 0;        ///< position in the board's bubble list (1-based); 0 for every other picture
    bool toEdges =
        false;  ///< meant to reach its frame edges (tiles, bars, backgrounds); others keep a clear rim
    DrawFn draw{};
    std::string section{};  ///< catalogue heading, filled in by the catalogue
};

}  // namespace art
