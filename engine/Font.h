#pragma once
// Placeholder: text rasterising is being written.
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/Math.h"
namespace hx {
class Text;
class Fonts {
public:
    struct Bitmap {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  ///< RGBA8888, row-major, premultiplied = false
        uint64_t key = 0;
    };
    static bool Init();
    static void Shutdown();
    static Vec2 Measure(const Text& text);
    static std::shared_ptr<Bitmap> Rasterize(const Text& text);
};
}  // namespace hx
