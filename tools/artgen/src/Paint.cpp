/*
 * Sets colours, builds gradients, fills and strokes the current path, and paints blurred
 * silhouettes for shadows and glows. SoftShadow and Glow both run through PaintBlurred, which
 * traces the shape into an A8 mask as large as the target, finds the inked box, blurs inside it
 * and paints a colour through the result. The plain fill and stroke helpers leave their source and
 * line settings on the caller's context, while the blurred effects put the graphics state back.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "SavedState.h"

namespace art {

void SetColour(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace {
void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
}
}  // namespace

PatternPtr Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    PatternPtr p(cairo_pattern_create_linear(x0, y0, x1, y1));
    AddStops(p.get(), stops);
    return p;
}

PatternPtr Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                  std::initializer_list<Stop> stops) {
    PatternPtr p(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
    AddStops(p.get(), stops);
    return p;
}

// Both ends share x = 0, so the colour changes with y alone and the gradient suits a shape at any
// x.
PatternPtr Vertical(double y0, double y1, std::initializer_list<Stop> stops) {
    return Linear(0, y0, 0, y1, stops);
}

// With `preserve` the path stays on the context, so a stroke can follow on the same outline;
// without it Cairo clears the path.
void Fill(cairo_t* cr, const Rgba& c, bool preserve) {
    SetColour(cr, c);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void FillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve) {
    // Cairo fixes the pattern's coordinates to the transform in force at this call, so a later
    // move or scale does not shift the gradient.
    cairo_set_source(cr, pattern);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void Stroke(cairo_t* cr, const Rgba& c, double width, bool preserve) {
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    preserve ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

// Cap and join are context state and outlive this call: a later plain Stroke also comes out round
// unless the state is restored.
void StrokeRound(cairo_t* cr, const Rgba& c, double width, bool preserve) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, c, width, preserve);
}

namespace {
struct Box {
    int x0, y0, x1, y1;  // half-open
};

/// Three box-blur passes over `box` of an A8 surface. Everything outside the box must be clear,
/// and the box must leave room for the blur to spread (3 × radius on every side).
void BlurBox(cairo_surface_t* a8, int radius, Box box) {
    // Direct pixel access needs pending drawing finished first, and the mark_dirty at the end
    // tells Cairo that the pixels changed.
    cairo_surface_flush(a8);
    unsigned char* data = cairo_image_surface_get_data(a8);
    const int stride = cairo_image_surface_get_stride(a8);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // One buffer serves rows and columns, hence the longer side.
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    const int window = 2 * radius + 1;
    // One box pass along a line of `n` samples spaced `step` bytes apart; outside is transparent.
    auto pass = [&](unsigned char* start, int n, int step) {
        // The pass overwrites its input, so it reads from a copy; otherwise samples leaving the
        // window would already be blurred.
        for (int i = 0; i < n; ++i) line[i] = start[i * step];
        int sum = 0;
        // Preloads the window for i = 0 except its last sample, which the loop adds before the sum
        // is used.
        for (int i = 0; i < std::min(radius, n); ++i) sum += line[i];
        for (int i = 0; i < n; ++i) {
            if (i + radius < n) sum += line[i + radius];
            if (i - radius - 1 >= 0) sum -= line[i - radius - 1];
            // Adding half the window rounds to nearest: with radius 2, a lone 255 becomes (255 +
            // 2) / 5 = 51 in five samples. The sum cannot pass 255 × window, so the result fits a
            // byte.
            start[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
        }
    };
    unsigned char* origin = data + box.y0 * stride + box.x0;
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y) pass(origin + y * stride, w, 1);
        for (int x = 0; x < w; ++x) pass(origin + x, h, stride);
    }
    cairo_surface_mark_dirty(a8);
}

/// The smallest box holding every non-clear pixel, grown by `margin` and kept inside the surface.
bool InkBox(cairo_surface_t* a8, int margin, Box& box) {
    cairo_surface_flush(a8);
    const unsigned char* data = cairo_image_surface_get_data(a8);
    const int w = cairo_image_surface_get_width(a8), h = cairo_image_surface_get_height(a8);
    const int stride = cairo_image_surface_get_stride(a8);
    // Starts inside out, so the first inked pixel sets all four sides; with no ink the box stays
    // that way and the test below returns false.
    box = {w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + y * stride;
        for (int x = 0; x < w; ++x)
            if (row[x]) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x + 1);
                box.y0 = std::min(box.y0, y);
                box.y1 = std::max(box.y1, y + 1);
            }
    }
    if (box.x1 <= box.x0) return false;
    box = {std::max(0, box.x0 - margin), std::max(0, box.y0 - margin), std::min(w, box.x1 + margin),
           std::min(h, box.y1 + margin)};
    return true;
}
}  // namespace

// Pixels beyond the surface count as clear, so ink within 3 × radius of an edge loses whatever
// spreads outside.
void BlurAlpha(cairo_surface_t* a8, int radius) {
    if (radius < 1) return;
    BlurBox(a8, radius, {0, 0, cairo_image_surface_get_width(a8), cairo_image_surface_get_height(a8)});
}

namespace {
void PaintBlurred(cairo_t* cr, const PathFn& path, double dx, double dy, double blur, const Rgba& colour,
                  double spread) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    {
        ContextPtr mcr(cairo_create(mask.get()));
        cairo_matrix_t m;
        // Sharing the transform puts the path on the same device pixels as on the target. The
        // offset is applied after it, so dx and dy scale and turn with the drawing.
        cairo_get_matrix(cr, &m);
        cairo_set_matrix(mcr.get(), &m);
        cairo_translate(mcr.get(), dx, dy);
        path(mcr.get());
        cairo_set_source_rgba(mcr.get(), 0, 0, 0, 1);
        // The stroke is centred on the edge, so a spread of 6 grows the shape by 3 units all
        // round.
        if (spread > 0) {
            cairo_set_line_width(mcr.get(), spread);
            cairo_set_line_join(mcr.get(), CAIRO_LINE_JOIN_ROUND);
            cairo_fill_preserve(mcr.get());
            cairo_stroke(mcr.get());
        } else {
            cairo_fill(mcr.get());
        }
    }
    // Blur and paint only around the shape: most shadows are small on a large picture.
    const int radius = static_cast<int>(std::lround(blur / 2));
    Box box;
    // Each of the three passes carries ink `radius` pixels further, so this margin holds the full
    // blur: a blur of 5 rounds to radius 3 and margin 10. A shape that leaves no ink on the
    // surface paints nothing.
    if (!InkBox(mask.get(), 3 * radius + 1, box)) return;
    if (radius >= 1) BlurBox(mask.get(), radius, box);
    SavedState keep(cr);
    // Box and mask are in device pixels, so the caller's transform must not apply. The clip uses
    // up the current path, which cairo_save does not keep, so callers trace their own shape after
    // the shadow.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_clip(cr);
    SetColour(cr, colour);
    cairo_mask_surface(cr, mask.get(), 0, 0);
}
}  // namespace

void SoftShadow(cairo_t* cr, const PathFn& path, double dx, double dy, double blur, const Rgba& colour) {
    PaintBlurred(cr, path, dx, dy, blur, colour, 0);
}

void Glow(cairo_t* cr, const PathFn& path, double blur, const Rgba& colour, double spread) {
    PaintBlurred(cr, path, 0, 0, blur, colour, spread);
}

}  // namespace art
