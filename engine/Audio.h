#pragma once
// Placeholder: the SDL_mixer facade is being written. The loop calls these.
namespace hx {
class Audio {
public:
    static bool Init(bool withDevice);
    static void Shutdown();
    static void Update();
};
}  // namespace hx
