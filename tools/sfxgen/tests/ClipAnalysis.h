#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "WavFile.h"

// Measurements the clip tests make on the generated files, and access to the audio table.
namespace sfxtest {

std::filesystem::path AudioDir();
std::filesystem::path AudioTablePath();

struct AudioRow {
    std::string key;
    std::string name;  ///< clip file name as written in the table, ending ".mp3"
    std::string remark;
};

/// Reads the audio table's rows; on a format problem returns false and says which line and why.
bool ReadAudioTable(const std::filesystem::path& path, std::vector<AudioRow>& rows, std::string& error);

/// The generated clip a table name loads: the game strips ".mp3" and asks for "Audio/" + name.
std::filesystem::path ClipPathFor(const std::string& tableName);

/// One channel as floats in -1..1 (full scale 32768).
std::vector<float> Channel(const sfx::WavFile& wav, int channel);

double PeakDbfs(const std::vector<std::int16_t>& samples);
double RmsDbfs(const std::vector<std::int16_t>& samples);
std::size_t ClippedSamples(const std::vector<std::int16_t>& samples);

/// Where the sound is: the span from the first to the last 5 ms block louder than -50 dBFS,
/// and the longest run of quieter blocks inside that span.
struct Body {
    double start = 0.0;  ///< seconds
    double end = 0.0;
    double longestGap = 0.0;
};
Body FindBody(const std::vector<float>& signal, int sampleRate);

/// How much the jump from the last sample back to the first exceeds what the signal does right
/// around the seam: the larger of the step ratio and the curvature ratio, each against the
/// largest of its kind within 5 ms on either side. Smooth music stays near or below 1 there;
/// a cut, even of a quiet tail, jumps far above.
double SeamJumpRatio(const std::vector<float>& loop, int sampleRate);

/// Frequency with the most energy (Hann-windowed frames, summed power spectrum).
double DominantFrequency(const std::vector<float>& signal, int sampleRate);

/// Power-weighted mean frequency: the "brightness" of a clip.
double SpectralCentroid(const std::vector<float>& signal, int sampleRate);

}  // namespace sfxtest
