/*
 * Writes each line to stderr unless quiet, then passes it to the sinks. A line logged from inside
 * a sink goes to stderr only.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>

namespace hx {
namespace {
std::map<int, Log::Sink>& Sinks() {
    static std::map<int, Log::Sink> sinks;
    return sinks;
}
int g_nextSink = 1;
bool g_quiet = false;
bool g_inSink = false;

void Emit(bool isError, std::string_view line) {
    std::string text(line);
    if (!g_quiet) std::fprintf(stderr, "%s%s\n", isError ? "[E] " : "[I] ", text.c_str());
    if (g_inSink) return;  // a sink that logs must not recurse into itself
    g_inSink = true;
    // Works on a copy, so a sink may add or remove sinks during the loop; one removed there still
    // gets this line.
    auto copy = Sinks();
    for (auto& [id, sink] : copy) sink(isError, text);
    g_inSink = false;
}
}  // namespace

void Log::Info(std::string_view line) { Emit(false, line); }
void Log::Error(std::string_view line) { Emit(true, line); }

int Log::AddSink(Sink sink) {
    int id = g_nextSink++;
    Sinks()[id] = std::move(sink);
    return id;
}
void Log::RemoveSink(int id) { Sinks().erase(id); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
bool Log::Quiet() { return g_quiet; }

}  // namespace hx
