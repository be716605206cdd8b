#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sfx {

/// A 16-bit PCM clip; stereo samples are interleaved left, right.
struct WavFile {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

/// Writes a canonical RIFF/WAVE file. Throws std::runtime_error naming the path when it cannot.
void WriteWav(const std::filesystem::path& path, const WavFile& wav);

/// Reads a 16-bit PCM WAVE file. Throws std::runtime_error naming the path and what is wrong.
WavFile ReadWav(const std::filesystem::path& path);

}  // namespace sfx
