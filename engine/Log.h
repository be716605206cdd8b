#pragma once
// Log: the game's diagnostic lines. Info and Error go to stderr; tests and the error-report hook
// can add a sink that sees every line.
#include <functional>
#include <string>
#include <string_view>

namespace hx {

class Log {
public:
    using Sink = std::function<void(bool isError, const std::string& line)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);

    /// Adds a sink that receives every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Silences stderr output (sinks still receive lines). Used by tests and the sim.
    static void SetQuiet(bool quiet);
    static bool Quiet();
};

}  // namespace hx
