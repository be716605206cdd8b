#pragma once
// Application: the frame loop and the backend it runs on. One shape for the game, the tools and the
// tests: Init, then Frame() until Running() is false, then Shutdown.
//
// Frame order: input and interface events; up to 4 fixed steps (FixedUpdate, physics, contacts);
// Start and Update; routines; tweens; audio; delayed destroys; LateUpdate; drawing; end-of-frame
// routines; then destroyed objects are freed and a requested scene switch happens.
#include <cstdint>
#include <memory>
#include <string>

namespace hx {

struct AppConfig {
    bool headless = true;
    int64_t frameMicros = 16667;  ///< fixed frame time of the headless backend (60 fps)
    int windowWidth = 450, windowHeight = 800;
    std::string title = "Hexpop";
    /// SDL render driver: "software" keeps the window off the software-OpenGL path under Xvfb;
    /// empty lets SDL choose (a real GPU on a desktop).
    std::string renderDriver;
    bool vsync = true;
    bool audio = true;  ///< open the audio device (window backend only)
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init(const AppConfig& cfg) = 0;
    virtual void Shutdown() = 0;
    /// Microseconds since the previous frame (fixed when headless).
    virtual int64_t FrameMicros() = 0;
    /// Moves window and input events into Input's queue.
    virtual void PollEvents() = 0;
    /// Draws the current scene (nothing when headless).
    virtual void Render() = 0;
    virtual bool IsHeadless() const = 0;
    /// Saves the last drawn frame as a PNG (window backend only).
    virtual bool SaveScreenshot(const std::string& /*file*/) { return false; }
};

class Application {
public:
    static bool Init(const AppConfig& cfg);
    static void Frame();
    static bool Running();
    static void Quit();
    static void Shutdown();
    static Backend* backend();
    static const AppConfig& config();
    static bool IsHeadless();
    /// Runs frames until `seconds` of unscaled game time have passed or Quit was called.
    static void RunFor(double seconds);
    /// Pauses or resumes the application (OnApplicationPause on every component).
    static void SetPaused(bool paused);
    static int64_t framesRun();
};

std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace hx
