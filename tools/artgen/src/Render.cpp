/*
 * Draws catalogue pictures in memory and writes them as PNG files, either one file each or tiled
 * together on a labelled sheet. Both writers go through Render, so the sheet shows the same
 * drawing as the separate files. They return false when something fails and use `error` for the
 * message.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "Paint.h"
#include "SavedState.h"

namespace art {

// The picture's `draw` has to be set: calling an empty std::function throws
// std::bad_function_call.
Canvas Render(const Picture& picture) {
    Canvas canvas(picture.width, picture.height);
    picture.draw(canvas.Context(), picture.width, picture.height);
    return canvas;
}

// Files written before a failure stay in place.
bool WriteAll(const Catalogue& catalogue, const std::filesystem::path& out, std::string& error) {
    for (const Picture& p : catalogue.Pictures()) {
        const std::filesystem::path file = out / (p.path + ".png");
        std::error_code ec;
        // The return value is also false for a folder that already exists, so only `ec` tells a
        // failure.
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = file.parent_path().string() + ": cannot create the folder (" + ec.message() + ")";
            return false;
        }
        if (!Render(p).WritePng(file.string(), error)) return false;
    }
    return true;
}

bool WriteSheet(const Catalogue& catalogue, const std::string& file, std::string_view prefix, int tile,
                std::string& error) {
    std::vector<const Picture*> chosen;
    for (const Picture& p : catalogue.Pictures())
        if (p.path.compare(0, prefix.size(), prefix) == 0) chosen.push_back(&p);
    if (chosen.empty()) {
        error = "no picture path starts with \"" + std::string(prefix) + "\"";
        return false;
    }
    // Aims for a sheet wider than it is tall, with 1 to 10 columns: 20 pictures give sqrt(32),
    // rounded up to 6 columns, and 4 rows.
    const int label = 14, columns = std::max(
                              1, std::min(10, static_cast<int>(std::ceil(std::sqrt(chosen.size() * 1.6)))));
    const int rows = static_cast<int>((chosen.size() + columns - 1) / columns);
    Canvas sheet(columns * tile, rows * (tile + label));
    cairo_t* cr = sheet.Context();
    SetColour(cr, Rgba::Hex(0x30343c));
    cairo_paint(cr);
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Picture& p = *chosen[i];
        const int x = static_cast<int>(i % columns) * tile,
                  y = static_cast<int>(i / columns) * (tile + label);
        SavedState keep(cr);
        cairo_rectangle(cr, x + 2, y + 2, tile - 4, tile - 4);
        cairo_clip(cr);
        // Squares may overrun the tile when its size is no multiple of 12; the clip cuts them off.
        for (int cy = 0; cy < tile; cy += 12)
            for (int cx = 0; cx < tile; cx += 12) {
                cairo_rectangle(cr, x + cx, y + cy, 12, 12);
                SetColour(cr, ((cx + cy) / 12) % 2 ? Rgba::Hex(0x9aa0aa) : Rgba::Hex(0xc4c8d0));
                cairo_fill(cr);
            }
        const Canvas pic = Render(p);
        // Only shrinks, never enlarges, and needs a tile above 8. In a tile of 128, a 240 × 120
        // picture gets scale 0.5 and sits at offset (4, 34).
        const double scale = std::min(1.0, (tile - 8.0) / std::max(p.width, p.height));
        cairo_translate(cr, x + (tile - p.width * scale) / 2, y + (tile - p.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pic.Surface(), 0, 0);
        cairo_paint(cr);
        // The label lies below the clipped tile and is placed in sheet pixels, so both clip and
        // transform must go first.
        cairo_reset_clip(cr);
        cairo_identity_matrix(cr);
        // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
        // path.
        std::string name = p.path.substr(p.path.find_last_of('/') + 1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        SetColour(cr, Rgba::White());
        cairo_move_to(cr, x + 3, y + tile + 10);
        cairo_show_text(cr, name.c_str());
    }
    return sheet.WritePng(file, error);
}

}  // namespace art
