// hexpop: the game. With --headless it runs without a window for --seconds of game time and prints
// one JSON line with the scene it ended in.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Scene.h"
#include "frame/GameApp.h"

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    GameOptions opt;
    std::string error;
    if (!GameApp::ParseArgs(argc, argv, opt, error)) {
        std::fprintf(stderr,
                     "hexpop: %s\nusage: hexpop [--headless --seconds S] [--data-dir DIR] [--seed N] [--lang L]\n"
                     "              [--renderer software|opengl] [--window WxH] [--screenshot FILE] [--level N]\n"
                     "              [--frames N] [--report]\n"
                     "              [--time-service URL] [--error-report URL]\n",
                     error.c_str());
        return 2;
    }
    if (opt.headless && opt.seconds < 0) opt.seconds = 10;
    if (!GameApp::Start(opt)) return 1;
    // The first frame is timed on its own: start-up to the first drawn login frame.
    hx::Application::Frame();
    const double firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    if (opt.frames != 1) GameApp::Run(opt);
    if (!opt.screenshot.empty() && hx::Application::backend()) {
        if (!hx::Application::backend()->SaveScreenshot(opt.screenshot))
            std::fprintf(stderr, "hexpop: could not save the screenshot %s\n", opt.screenshot.c_str());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    nlohmann::json out{{"scene", hx::SceneManager::ActiveSceneName()},
                       {"frames", hx::Application::framesRun()},
                       {"first_frame_ms", firstFrameMs},
                       {"peak_rss_kb", usage.ru_maxrss}};
    GameApp::Stop();
    if (opt.headless || opt.report) std::cout << out.dump() << std::endl;
    return 0;
}
