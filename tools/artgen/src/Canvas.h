#pragma once
// One picture being drawn: a premultiplied ARGB image surface with its drawing context.
#include <string>

#include "CairoPtr.h"

namespace art {

class Canvas {
  public:
    Canvas(int width, int height);

    cairo_t* Context() const { return cr_.get(); }
    cairo_surface_t* Surface() const { return surface_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Finishes pending drawing and returns the pixel rows (premultiplied BGRA in memory order on
    /// little-endian machines, `Stride()` bytes per row).
    const unsigned char* Pixels() const;
    int Stride() const;
    /// Alpha of one pixel, 0..255.
    int AlphaAt(int x, int y) const;

    /// Writes the picture as PNG. On failure returns false and names the file and the reason.
    bool WritePng(const std::string& file, std::string& error) const;

  private:
    int width_, height_;
    SurfacePtr surface_;
    ContextPtr cr_;
};

}  // namespace art
