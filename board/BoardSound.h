#pragma once
// The board's sounds: every effect goes through the sound controller's repeat guard.
#include <string>

#include "audio/SoundController.h"

namespace BoardSound {
inline void Play(const std::string& name) {
    if (SoundController::action) SoundController::action->playNow(name, false, 300);
}
}  // namespace BoardSound
