// sfxgen: synthesises every sound effect and music loop of the game.
//   sfxgen <assets_dir>   writes <assets_dir>/Audio/<clip>.wav and <assets_dir>/Audio/Music/<loop>.wav
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Music.h"
#include "WavFile.h"

namespace {

// The braces fill sample rate, channel count and 16-bit samples, in that order.
sfx::WavFile MonoClip(const sfx::Mono& signal) {
    return {sfx::kSampleRate, 1, sfx::ToPcm16(signal)};
}

// Samples alternate left and right, so two frames become L0 R0 L1 R1. The left channel sets the
// length, and the right one must be at least as long because it is read at the same indexes.
sfx::WavFile StereoClip(const sfx::StereoLoop& loop) {
    sfx::Mono interleaved(loop.left.size() * 2);
    for (std::size_t i = 0; i < loop.left.size(); ++i) {
        interleaved[2 * i] = loop.left[i];
        interleaved[2 * i + 1] = loop.right[i];
    }
    return {sfx::kSampleRate, 2, sfx::ToPcm16(interleaved)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen <assets_dir>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    try {
        fs::path audio = fs::path(argv[1]) / "Audio";
        fs::path music = audio / "Music";
        // Creates Audio as well, being the parent of Music, so both loops below have their
        // folders. Folders that exist already are no error.
        fs::create_directories(music);
        // An exception ends the run at once with status 1, and clips written up to then stay on
        // disk.
        for (const sfx::EffectDef& effect : sfx::EffectCatalogue()) {
            sfx::WriteWav(audio / (std::string(effect.file) + ".wav"), MonoClip(sfx::RenderEffect(effect)));
        }
        for (const sfx::TrackDef& track : sfx::MusicCatalogue()) {
            sfx::WriteWav(music / (std::string(track.file) + ".wav"), StereoClip(sfx::RenderTrack(track)));
        }
        std::printf("sfxgen: %zu effects and %zu music loops in %s\n", sfx::EffectCatalogue().size(),
                    sfx::MusicCatalogue().size(), audio.string().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sfxgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
