/*
 * Holds one ARGB picture in memory and hands out its pixels, alpha values and PNG form. Pixel
 * reads flush the surface first, so drawing still pending in Cairo shows up in the result.
 */
#include "Canvas.h"

#include <cstdint>
#include <stdexcept>

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
    // Cairo signals a failed creation through the surface status, not through a null pointer.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    cairo_set_antialias(cr_.get(), CAIRO_ANTIALIAS_BEST);
}

const unsigned char* Canvas::Pixels() const {
    cairo_surface_flush(surface_.get());
    return cairo_image_surface_get_data(surface_.get());
}

int Canvas::Stride() const {
    return cairo_image_surface_get_stride(surface_.get());
}

int Canvas::AlphaAt(int x, int y) const {
    // Pixels() + y * Stride() counts bytes while + x counts whole 32-bit pixels, so the cast has
    // to sit between them; x and y must lie inside the picture.
    const auto* px = reinterpret_cast<const std::uint32_t*>(Pixels() + y * Stride()) + x;
    return static_cast<int>(*px >> 24);
}

bool Canvas::WritePng(const std::string& file, std::string& error) const {
    cairo_surface_flush(surface_.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), file.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = file + ": cannot write the picture (" + cairo_status_to_string(status) + ")";
    return false;
}

}  // namespace art
