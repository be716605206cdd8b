#include "engine/Audio.h"
namespace hx {
bool Audio::Init(bool) { return true; }
void Audio::Shutdown() {}
void Audio::Update() {}
}  // namespace hx
