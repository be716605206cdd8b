#include "engine/Physics2D.h"
namespace hx {
void Physics2D::Step() {}
void Physics2D::Reset() {}
}  // namespace hx
