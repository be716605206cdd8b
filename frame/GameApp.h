#pragma once
// The game's one start-up shape, shared by the executable, the headless runner and the tests:
// open the save store, start the engine, register the scenes, load the first scene.
#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    double seconds = -1;         ///< stop after this much game time (< 0: run until quit)
    std::string dataDir;         ///< folder of the save database ("" = the per-user data folder)
    std::optional<unsigned long long> seed;
    std::string lang;            ///< stands in for the device language
    std::string renderer;        ///< SDL render driver for the window ("software", "opengl", ...)
    std::string timeService;     ///< address of the network-day service ("" = none)
    std::string errorReport;     ///< address of the error-report service ("" = none)
    std::string screenshot;      ///< window only: save the last frame here before exiting
    int windowWidth = 450, windowHeight = 800;
    std::string firstScene = "LoginScene";
    int level = 0;               ///< go straight into this level after the login screen
    int frames = 0;              ///< stop after this many frames (0 = no limit)
    bool report = false;         ///< print the JSON result line in the window too
};

class GameApp {
public:
    /// Parses the command line; false (with `error`) on a bad option.
    static bool ParseArgs(int argc, char** argv, GameOptions& out, std::string& error);
    /// Opens the store, starts the engine and loads the first scene. False when it cannot start.
    static bool Start(const GameOptions& opt);
    /// Runs frames until the time is up or the window closes.
    static void Run(const GameOptions& opt);
    static void Stop();
    /// The save database file for a data folder ("" = the per-user folder of the platform).
    static std::string DatabasePath(const std::string& dataDir);
    /// Clears every singleton, static hand-over flag and scene object of the game (tests).
    static void ResetGameState();
};
