#include "engine/Tween.h"
namespace hx {
void TweenSystem::Update(float, float) {}
void TweenSystem::Reset() {}
}  // namespace hx
