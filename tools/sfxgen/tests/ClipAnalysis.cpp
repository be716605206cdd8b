/*
 * Turns clips into numbers that tests can compare, and parses the audio table that says which
 * clips exist. Level measurements work on the raw 16-bit samples, while the body, seam and
 * spectrum measurements take one channel as floats, normally obtained from Channel. The two
 * spectral measurements share PowerSpectrum, which cuts the signal into overlapping windowed
 * frames and runs Fft on each. The table side reports problems through a return value and a
 * message instead of throwing, and no state is kept between calls.
 */
#include "ClipAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <set>
#include <sstream>

namespace sfxtest {
namespace {

constexpr double kFullScale = 32768.0;

// std::getline yields nothing after a final comma, so the empty last field is added by hand:
// "a,b," gives "a", "b" and "". ReadAudioTable relies on that extra field to see that a line ends
// with a separator. An empty line gives one empty field, so the result is never empty.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    if (line.empty()) fields.emplace_back();
    return fields;
}

// In-place radix-2 transform; the size must be a power of two, as kFrame is, because both the
// reordering and the doubling of `len` depend on it.
void Fft(std::vector<std::complex<double>>& a) {
    std::size_t n = a.size();
    // Puts the elements in bit-reversed order, with `j` counting upward from the top bit. For 8
    // elements, index 1 pairs with 4 and 3 with 6; the i < j test swaps each pair once, as a
    // second swap would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        double angle = -2.0 * M_PI / static_cast<double>(len);
        std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k];
                std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= unit;
            }
        }
    }
}

constexpr std::size_t kFrame = 2048;

std::vector<double> PowerSpectrum(const std::vector<float>& signal) {
    // A real signal has a mirrored upper half in its spectrum, so bins 0 to 1024 hold all the
    // information.
    std::vector<double> power(kFrame / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame(kFrame);
    // Frames advance by half their length, so sound faded out by one window is near the middle of
    // the next. The start == 0 clause gives even an empty or very short signal one frame, padded
    // with zeros. With 3000 samples, frames start at 0 and 1024, and the second reaches the end.
    for (std::size_t start = 0; start + kFrame / 2 < signal.size() || start == 0; start += kFrame / 2) {
        for (std::size_t i = 0; i < kFrame; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / kFrame);
            double x = start + i < signal.size() ? signal[start + i] : 0.0;
            frame[i] = x * hann;
        }
        Fft(frame);
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(frame[k]);
        if (start + kFrame >= signal.size()) break;
    }
    return power;
}

}  // namespace

std::filesystem::path AudioDir() {
    return SFXGEN_AUDIO_DIR;
}
std::filesystem::path AudioTablePath() {
    return SFXGEN_AUDIO_TABLE;
}

// Stops at the first problem. Failures before rows.clear() leave the caller's rows untouched,
// while later ones leave the rows parsed so far, so `rows` is meaningful only when the result is
// true.
bool ReadAudioTable(const std::filesystem::path& path, std::vector<AudioRow>& rows, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path.string() + ": cannot open";
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    std::string text = buffer.str();
    if (text.find('\r') != std::string::npos) {
        error = path.string() + ": carriage return found; lines must end with \\n only";
        return false;
    }
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Keeps the piece after the last newline even when it is empty: "a\nb\n" gives "a", "b" and
    // "". The final newline check at the end depends on that.
    while (true) {
        std::size_t at = text.find('\n', from);
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    if (lines.size() < 2) {
        error = path.string() + ": needs a comment line and a column line";
        return false;
    }
    std::vector<std::string> header = SplitFields(lines[1]);
    // Three parts are the minimum: a key column, one more column and the empty part after the
    // trailing comma.
    if (header.size() < 3 || !header.back().empty()) {
        error = path.string() + ": line 2: column names must end with a trailing ','";
        return false;
    }
    auto nameColumn = std::find(header.begin(), header.end(), "name");
    if (nameColumn == header.end()) {
        error = path.string() + ": line 2: no \"name\" column";
        return false;
    }
    auto nameIndex = static_cast<std::size_t>(nameColumn - header.begin());
    std::set<std::string> keys;
    rows.clear();
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::string where = path.string() + ": line " + std::to_string(i + 1) + ": ";
        if (lines[i].empty()) {
            // The file's final "\n" leaves one empty line, which the game reads as a harmless
            // row with an empty key; a second one would be a duplicate key and stop the load.
            if (i + 1 != lines.size()) {
                error = where + "empty line inside the table";
                return false;
            }
            continue;
        }
        std::vector<std::string> fields = SplitFields(lines[i]);
        if (fields.size() != header.size() || !fields.back().empty()) {
            error = where + "expected " + std::to_string(header.size() - 1) + " fields each followed by ','";
            return false;
        }
        if (fields[0].size() <= 1) {
            error = where + "a sound name needs more than one character";
            return false;
        }
        if (!keys.insert(fields[0]).second) {
            error = where + "duplicate sound name \"" + fields[0] + "\"";
            return false;
        }
        // The key is taken from the first column and the remark from the third, whatever their
        // headings; only the clip name is looked up by heading. "key,name," splits into 3 parts,
        // so it has no third column and the remark stays empty.
        rows.push_back({fields[0], fields[nameIndex], header.size() > 3 ? fields[2] : ""});
    }
    if (lines.back() != "") {
        error = path.string() + ": the last line must end with \\n";
        return false;
    }
    return true;
}

std::filesystem::path ClipPathFor(const std::string& tableName) {
    std::string name = tableName;
    const std::string mp3 = ".mp3";
    if (name.size() >= mp3.size() && name.compare(name.size() - mp3.size(), mp3.size(), mp3) == 0) {
        name.resize(name.size() - mp3.size());
    }
    return AudioDir() / (name + ".wav");
}

std::vector<float> Channel(const sfx::WavFile& wav, int channel) {
    std::vector<float> out(wav.Frames());
    auto channels = static_cast<std::size_t>(wav.channels);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] =
            static_cast<float>(wav.samples[i * channels + static_cast<std::size_t>(channel)] / kFullScale);
    }
    return out;
}

double PeakDbfs(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak == 0 ? -200.0 : 20.0 * std::log10(peak / kFullScale);
}

// Takes 10 times the logarithm, not 20, because the mean is still squared and is divided by the
// squared full scale. A constant 16384 gives a ratio of 0.25, or about -6.02 dB, the same as its
// peak.
double RmsDbfs(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    if (samples.empty() || sum == 0.0) return -200.0;
    return 10.0 * std::log10(sum / static_cast<double>(samples.size()) / (kFullScale * kFullScale));
}

std::size_t ClippedSamples(const std::vector<std::int16_t>& samples) {
    return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(),
                                                  [](std::int16_t s) { return s >= 32767 || s <= -32767; }));
}

Body FindBody(const std::vector<float>& signal, int sampleRate) {
    // Whole samples only: 44100 Hz gives 220, slightly under 5 ms, so times are computed from the
    // real block length. The rate must be at least 200, or the block would be 0 and the loop below
    // would not advance.
    const auto block = static_cast<std::size_t>(sampleRate / 200);  // 5 ms
    const double threshold = std::pow(10.0, -50.0 / 20.0);
    std::vector<bool> loud;
    for (std::size_t start = 0; start < signal.size(); start += block) {
        float peak = 0.0f;
        for (std::size_t i = start; i < std::min(signal.size(), start + block); ++i) {
            peak = std::max(peak, std::fabs(signal[i]));
        }
        loud.push_back(peak >= threshold);
    }
    Body body;
    auto first = std::find(loud.begin(), loud.end(), true);
    if (first == loud.end()) return body;
    // base() of the reverse iterator points one past the last loud block, which makes body.end the
    // end of that block. The final block may be partial, hence the cap at the signal's length.
    auto last = std::find(loud.rbegin(), loud.rend(), true).base();
    double blockSeconds = static_cast<double>(block) / sampleRate;
    body.start = static_cast<double>(first - loud.begin()) * blockSeconds;
    body.end = std::min(static_cast<double>(last - loud.begin()) * blockSeconds,
                        static_cast<double>(signal.size()) / sampleRate);
    std::size_t run = 0;
    std::size_t longest = 0;
    for (auto it = first; it != last; ++it) {
        // Any loud block resets the count. Loud, quiet, quiet, quiet, loud gives a longest run of
        // 3, about 15 ms.
        run = *it ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    body.longestGap = static_cast<double>(longest) * blockSeconds;
    return body;
}

double SeamJumpRatio(const std::vector<float>& loop, int sampleRate) {
    std::size_t n = loop.size();
    auto window = static_cast<std::size_t>(sampleRate / 200);  // 5 ms on each side of the seam
    // Shorter loops cannot hold two separate windows with room to spare, so they report 0, meaning
    // no measurable jump.
    if (n < 4 * window) return 0.0;
    // Sample i of the loop played endlessly: ... n-2, n-1, 0, 1, ...
    auto at = [&](long i) {
        return static_cast<double>(loop[static_cast<std::size_t>(
            (i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))]);
    };
    auto step = [&](long i) { return std::fabs(at(i) - at(i - 1)); };                    // from i-1 to i
    auto bend = [&](long i) { return std::fabs(at(i + 1) - 2.0 * at(i) + at(i - 1)); };  // around i
    // Steps and bends near the seam that do not touch it: what the music does right there.
    const double floor = 2.0 / 32768.0;  // two steps of 16-bit quantisation
    // Starting from the floor avoids division by zero in silence and keeps rounding noise in very
    // quiet passages from looking like a jump.
    double localStep = floor;
    double localBend = floor;
    auto w = static_cast<long>(window);
    for (long i = 1; i <= w; ++i) {
        localStep = std::max({localStep, step(i), step(-i)});
        // The offset of one keeps the seam out: bend(-2) reads samples -3 to -1, while bend(-1)
        // would already reach across to sample 0.
        localBend = std::max({localBend, bend(i), bend(-i - 1)});
    }
    double seamStep = step(0);
    // Both bends that span the seam count, as a join can match in level yet change slope abruptly.
    // If the largest nearby step is 0.01 and the seam step is 0.2, the step ratio is 20.
    double seamBend = std::max(bend(0), bend(-1));
    return std::max(seamStep / localStep, seamBend / localBend);
}

double DominantFrequency(const std::vector<float>& signal, int sampleRate) {
    std::vector<double> power = PowerSpectrum(signal);
    double binHz = static_cast<double>(sampleRate) / kFrame;
    std::size_t best = 1;
    // The bounds keep best - 1 and best + 1 inside the spectrum for the interpolation below.
    for (std::size_t k = 2; k + 1 < power.size(); ++k) {
        if (k * binHz < 100.0) continue;
        if (power[k] > power[best]) best = k;
    }
    // Parabolic interpolation on the log power around the peak bin.
    double a = std::log(power[best - 1] + 1e-30);
    double b = std::log(power[best] + 1e-30);
    double c = std::log(power[best + 1] + 1e-30);
    double denominator = a - 2.0 * b + c;
    // Moves the peak toward its stronger neighbour, which gives finer results than the bin spacing
    // of about 21.5 Hz at 44100. Log powers 0, 2 and 1 give 0.5 * (0 - 1) / -3, about 0.17 of a
    // bin upward. A zero denominator means the three points lie on a line, so the bin centre is
    // used.
    double offset = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
    return (static_cast<double>(best) + offset) * binHz;
}

double SpectralCentroid(const std::vector<float>& signal, int sampleRate) {
    std::vector<double> power = PowerSpectrum(signal);
    double binHz = static_cast<double>(sampleRate) / kFrame;
    double weighted = 0.0;
    double total = 0.0;
    // Bin 0 is left out because a constant offset has no pitch, yet would add to the total and
    // drag the mean down. Equal power in bins 10 and 30 alone gives bin 20, about 431 Hz at 44100.
    // The number of summed frames cancels in the division, so clip length does not scale the
    // result.
    for (std::size_t k = 1; k < power.size(); ++k) {
        weighted += static_cast<double>(k) * binHz * power[k];
        total += power[k];
    }
    return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace sfxtest
