#include "engine/Font.h"
#include "engine/Render.h"
namespace hx {
bool Fonts::Init() { return true; }
void Fonts::Shutdown() {}
Vec2 Fonts::Measure(const Text& t) { return {t.fontSize * 0.55f * static_cast<float>(t.text.size()), t.fontSize * 1.2f}; }
std::shared_ptr<Fonts::Bitmap> Fonts::Rasterize(const Text&) { return nullptr; }
}  // namespace hx
