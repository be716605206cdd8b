#pragma once
// A colour with straight (not premultiplied) alpha, 0..1 per channel, and the few colour
// operations the drawing code leans on: tinting towards white or black, mixing, hue shifts.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    /// 0xRRGGBB.
    static constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    /// Hue in degrees, saturation and value 0..1.
    static Rgba Hsv(double h, double s, double v, double alpha = 1) {
        h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
        const int sector = static_cast<int>(h);
        const double f = h - sector, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (sector) {
            case 0:
                return {v, t, p, alpha};
            case 1:
                return {q, v, p, alpha};
            case 2:
                return {p, v, t, alpha};
            case 3:
                return {p, q, v, alpha};
            case 4:
                return {t, p, v, alpha};
            default:
                return {v, p, q, alpha};
        }
    }
    static constexpr Rgba White(double alpha = 1) { return {1, 1, 1, alpha}; }
    static constexpr Rgba Black(double alpha = 1) { return {0, 0, 0, alpha}; }

    constexpr Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    /// Towards white by t (0 = unchanged, 1 = white); alpha kept.
    constexpr Rgba Lighter(double t) const { return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a}; }
    /// Towards black by t.
    constexpr Rgba Darker(double t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
    constexpr Rgba Mix(const Rgba& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

}  // namespace art
