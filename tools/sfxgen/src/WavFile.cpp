/*
 * Builds and parses 16-bit PCM WAVE files wholly in memory. Writing appends the header fields and
 * samples to one byte string, then hands it to the stream in a single call. Reading loads the
 * whole file, checks the RIFF/WAVE signature, then walks the chunks until it reaches the samples.
 * The Put and Get helpers fix the byte order as little-endian whatever the host uses, and problems
 * found on either path leave through Fail as an exception.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sfx {
namespace {

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Starts from the highest byte, so 44 AC 00 00 gives 0xAC44 = 44100. The unsigned char cast
// matters where char is signed: a byte of 0x80 would otherwise widen to 0xFFFFFF80 and overwrite
// the upper bits. The caller must know that four bytes exist at `at`.
std::uint32_t GetU32(const std::string& data, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t GetU16(const std::string& data, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      (static_cast<unsigned char>(data[at + 1]) << 8));
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& problem) {
    throw std::runtime_error(path.string() + ": " + problem);
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const WavFile& wav) {
    // Checked before the file is opened with trunc, so a refused clip leaves an existing file as
    // it was.
    if (wav.channels < 1 || wav.channels > 2) Fail(path, "only mono or stereo clips are written");
    auto dataBytes = static_cast<std::uint32_t>(wav.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data chunk header. 100 mono samples give 200 data bytes, a size of 236 and a 244-byte
    // file.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<std::uint16_t>(wav.channels));
    PutU32(out, static_cast<std::uint32_t>(wav.sampleRate));
    PutU32(out, static_cast<std::uint32_t>(wav.sampleRate * wav.channels * 2));
    PutU16(out, static_cast<std::uint16_t>(wav.channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (std::int16_t sample : wav.samples) PutU16(out, static_cast<std::uint16_t>(sample));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) Fail(path, "cannot open for writing");
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) Fail(path, "write failed");
}

WavFile ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail(path, "cannot open");
    std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) {
        Fail(path, "not a RIFF/WAVE file");
    }
    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= data.size()) {
        std::string id = data.substr(at, 4);
        std::uint32_t size = GetU32(data, at + 4);
        std::size_t body = at + 8;
        // Must come before the body is read, because the getters and the sample loop do no bounds
        // checks.
        if (body + size > data.size()) Fail(path, "chunk '" + id + "' runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) Fail(path, "format chunk is too short");
            if (GetU16(data, body) != 1) Fail(path, "not PCM");
            wav.channels = GetU16(data, body + 2);
            wav.sampleRate = static_cast<int>(GetU32(data, body + 4));
            if (GetU16(data, body + 14) != 16) Fail(path, "not 16 bits per sample");
            if (wav.channels < 1) Fail(path, "no channels");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) Fail(path, "data chunk before the format chunk");
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<std::int16_t>(GetU16(data, body + 2 * i));
            }
            return wav;
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte: a body at 20
        // with size 5 puts the next header at 26. Chunks with other ids are skipped this way.
        at = body + size + (size & 1);
    }
    Fail(path, haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace sfx
