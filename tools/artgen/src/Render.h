#pragma once
// Turning catalogue entries into pixels and files.
#include <filesystem>
#include <string>
#include <string_view>

#include "Canvas.h"
#include "Catalogue.h"

namespace art {

/// Draws one picture on a fresh transparent canvas of its size.
Canvas Render(const Picture& picture);

/// Writes every picture as `<out>/<path>.png`, creating folders. Returns false with one message
/// naming the file and the problem at the first failure.
bool WriteAll(const Catalogue& catalogue, const std::filesystem::path& out, std::string& error);

/// A contact sheet of the pictures whose path starts with `prefix` (all when empty): each on a
/// checkerboard tile with its path below, for looking the set over.
bool WriteSheet(const Catalogue& catalogue, const std::string& file, std::string_view prefix, int tile,
                std::string& error);

}  // namespace art
