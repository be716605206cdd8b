/*
 * Checks WAV writing and reading through small files in the system's temporary folder, and the
 * float to 16-bit conversion on a few chosen values. The file tests write a file, hand it to
 * ReadWav and remove it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Dsp.h"
#include "WavFile.h"

namespace {

// Byte strings with embedded zeros, kept whole.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the terminating zero of the literal, so one is taken off. Building the string from
    // the pointer alone would stop at the first embedded zero.
    return std::string(text, N - 1);
}

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("sfxgen_test_" + name);
}

TEST(WavFile, RoundTripsMonoAndStereo) {
    for (int channels : {1, 2}) {
        // The same eight samples, both 16-bit extremes among them, make eight mono frames or four
        // stereo ones.
        sfx::WavFile original{44100, channels, {0, 1, -1, 32767, -32768, 1234, -4321, 7}};
        std::filesystem::path path = TempFile("roundtrip.wav");
        sfx::WriteWav(path, original);
        sfx::WavFile read = sfx::ReadWav(path);
        EXPECT_EQ(read.channels, channels);
        EXPECT_EQ(read.sampleRate, 44100);
        EXPECT_EQ(read.samples, original.samples);
        // A 44-byte header plus two bytes a sample: 60 bytes for these eight.
        EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * original.samples.size());
        std::filesystem::remove(path);
    }
}

TEST(WavFile, RefusesWhatItCannotReadAndNamesTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    // The literal is broken before "data" because a hex escape swallows every hex digit that
    // follows it, and d and a are hex digits.
    std::string eightBit = Bytes(
        "RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
        "\x44\xAC\x00\x00\x44\xAC\x00\x00\x01\x00\x08\x00"
        "data\x00\x00\x00\x00");
    const Case cases[] = {
        {"not a wave file", "hello, this is text", "not a RIFF/WAVE"},
        {"8-bit samples", eightBit, "16 bits"},
        {"truncated chunk", Bytes("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00"), "past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path path = TempFile("broken.wav");
        {
            // The inner block closes the stream, so the bytes are on disk before ReadWav opens the
            // file.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << c.bytes;
        }
        try {
            sfx::ReadWav(path);
            ADD_FAILURE() << "read without complaint";
        } catch (const std::runtime_error& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        }
        std::filesystem::remove(path);
    }
    EXPECT_THROW(sfx::ReadWav(TempFile("does_not_exist.wav")), std::runtime_error);
}

TEST(Pcm16, RoundsAndClampsInsteadOfWrapping) {
    std::vector<std::int16_t> pcm = sfx::ToPcm16({0.0f, 0.5f, -0.5f, 1.0f, 1.5f, -1.5f});
    // Without the clamp, 1.5 would scale to about 49150, which wraps to -16386 in 16 bits.
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -16384, 32767, 32767, -32768}));
}

}  // namespace
