/*
 * Checks clip loading, one-shots, the single music stream, muting and the play log. The fixture
 * writes small WAV files into a temporary folder, points Resources at it and gathers the error
 * lines from the log, so a test can check both a result and what was reported. Only the last test
 * calls Audio::Init and compares the sources with the state of SDL_mixer itself; the others let
 * time pass with Seconds and ask the sources.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

using namespace hx;
namespace fs = std::filesystem;

namespace {

// Writes the lowest `bytes` bytes, least significant first, whatever the machine's own byte order.
// Higher bytes are dropped, which is how a negative sample passes through: -2000 as 32 bits ends
// in F830 and is written as 30 F8.
void PutLe(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

/// A PCM WAV of a quiet tone; `listChunk` puts a metadata chunk before the samples, as editors do.
void WriteWav(const fs::path& file, int rate, int channels, double seconds, bool listChunk = false) {
    fs::create_directories(file.parent_path());
    // A fraction of a frame is cut off. Half a second at 22050 Hz gives 11025 frames, which in
    // mono at two bytes each make 22050 data bytes.
    const uint32_t frames = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    // The length is passed because the text contains zero bytes; without it the string would end
    // at the first one, after 9 characters.
    const std::string list("INFOISFT\x06\0\0\0hexpop", 18);  // an even size: no pad byte
    const uint32_t listBytes = listChunk ? 8 + static_cast<uint32_t>(list.size()) : 0;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk with its
    // header, the optional list chunk, 8 for the data header, then the samples. For the mono beep
    // that is 22086.
    PutLe(out, 4 + 24 + listBytes + 8 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    // Bytes per second, followed by bytes per frame: 176400 and 4 for 44100 Hz stereo.
    PutLe(out, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLe(out, static_cast<uint32_t>(channels * 2), 2);
    PutLe(out, 16, 2);
    // Placed between the format and the samples, so a reader that expects samples at a fixed
    // offset would take this text for sound.
    if (listChunk) {
        out.write("LIST", 4);
        PutLe(out, static_cast<uint32_t>(list.size()), 4);
        out.write(list.data(), static_cast<std::streamsize>(list.size()));
    }
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    // A square wave, 50 frames up and 50 down, with the same value in each channel.
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            PutLe(out, static_cast<uint32_t>((i % 100) < 50 ? 2000 : -2000), 2);
}

class AudioTest : public EngineTest {
  protected:
    fs::path root;
    std::vector<std::string> errors;
    // Handle from AddSink, needed to take the sink off again in TearDown.
    int sink = 0;

    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("hexpop_audio_" + std::to_string(::getpid()));
        fs::remove_all(root);
        WriteWav(root / "Audio/beep.wav", 22050, 1, 0.5);
        WriteWav(root / "Audio/Music/theme.wav", 44100, 2, 1.25, true);
        WriteWav(root / "Audio/Music/combo.wav", 44100, 2, 0.3);
        // A RIFF wrapper around a single "junk" chunk, so loading fails for want of a format. The
        // temporary stream closes at the end of the statement, so the file is complete before it
        // is read.
        std::ofstream(root / "Audio/broken.wav", std::ios::binary)
            .write("RIFF\x14\0\0\0WAVEjunk\x04\0\0\0abcd", 24);
        Resources::SetRoots({root.string()});
        sink = Log::AddSink([this](bool isError, const std::string& line) {
            if (isError) errors.push_back(line);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must be gone before the fixture is. The
        // folder is deleted last, after audio has been reset and the roots point elsewhere.
        Log::RemoveSink(sink);
        Audio::Reset();
        Resources::SetRoots(Resources::DefaultRoots());
        EngineTest::TearDown();
        fs::remove_all(root);
    }
    // Each source sits on its own new object, which owns it; the pointer is good only until that
    // object is destroyed.
    AudioSource* Source(const std::string& name, bool music = false) {
        auto* s = Instantiate(name)->AddComponent<AudioSource>();
        s->isMusic = music;
        return s;
    }
};

TEST_F(AudioTest, ClipsLoadTheirLengthFromTheWavHeaderAndAreShared) {
    auto beep = Audio::LoadClip("Audio/beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->path, "Audio/beep");
    EXPECT_NEAR(beep->length, 0.5f, 1e-3f);
    // Compares pointers: while `beep` is held, a second load must return the same clip and not an
    // equal copy.
    EXPECT_EQ(Audio::LoadClip("Audio/beep"), beep);

    auto theme = Audio::LoadClip("Audio/Music/theme");  // stereo, metadata before the samples
    ASSERT_TRUE(theme);
    EXPECT_NEAR(theme->length, 1.25f, 1e-3f);

    // The audio table names clips with ".mp3"; whichever file exists is found.
    auto named = Audio::LoadClip("Audio/beep.mp3");
    ASSERT_TRUE(named);
    EXPECT_NEAR(named->length, 0.5f, 1e-3f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioTest, MissingAndBrokenClipsAreNullAndReportedOnce) {
    EXPECT_FALSE(Audio::LoadClip("Audio/nothing_here"));
    EXPECT_FALSE(Audio::LoadClip("Audio/nothing_here"));
    // Two failed requests, one line in the log: the second failure is not reported again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Audio/nothing_here"), std::string::npos);

    EXPECT_FALSE(Audio::LoadClip("Audio/broken"));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("broken.wav"), std::string::npos);
    EXPECT_NE(errors[1].find("no fmt chunk"), std::string::npos);

    // Playing nothing is harmless and records nothing.
    auto* s = Source("sfx");
    // Two ways to have nothing to play: a null clip handed in, and Play on a source whose clip was
    // never set.
    s->PlayOneShot(nullptr);
    s->Play();
    EXPECT_TRUE(Audio::PlayLog().empty());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayLogRecordsEveryStartMutedOrNot) {
    auto beep = Audio::LoadClip("Audio/beep");
    auto theme = Audio::LoadClip("Audio/Music/theme");
    auto* sfx = Source("sfx");
    auto* music = Source("music", true);
    music->clip = theme;
    music->loop = true;

    sfx->PlayOneShot(beep);
    music->Play();
    sfx->SetMute(true);
    sfx->PlayOneShot(beep, 0.5f);
    // One log for all sources, in the order of the starts; the muted one-shot is listed like the
    // others.
    EXPECT_EQ(Audio::PlayLog(), (std::vector<std::string>{"Audio/beep", "Audio/Music/theme", "Audio/beep"}));
    EXPECT_TRUE(sfx->mute());
    EXPECT_TRUE(sfx->isPlaying()) << "a muted source still plays, silently";

    Audio::ClearPlayLog();
    EXPECT_TRUE(Audio::PlayLog().empty());
}

TEST_F(AudioTest, OneShotsEndAfterTheirLengthAndKeepADroppedClipAlive) {
    auto* sfx = Source("sfx");
    std::weak_ptr<AudioClip> weak;
    {
        auto beep = Audio::LoadClip("Audio/beep");
        // A weak pointer watches the clip without keeping it alive. Once the block ends, only the
        // playing source can still be holding it.
        weak = beep;
        sfx->PlayOneShot(beep);
        sfx->PlayOneShot(beep);  // overlapping
    }
    EXPECT_FALSE(weak.expired()) << "a clip nobody holds still finishes playing";
    EXPECT_TRUE(sfx->isPlaying());
    // The beep lasts 0.5 s: at 0.4 s it must still sound, and at 0.6 s it must be over.
    Seconds(0.4);
    EXPECT_TRUE(sfx->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(sfx->isPlaying());
    // This also means that the sharing in LoadClip may not own its clips, or the pointer would
    // never expire.
    EXPECT_TRUE(weak.expired()) << "the samples go with the last holder";

    // Stop ends one-shots at once, as does destroying the source.
    auto beep = Audio::LoadClip("Audio/beep");
    sfx->PlayOneShot(beep);
    sfx->Stop();
    EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(AudioTest, StartingMusicReplacesTheTrackAndRestartsIt) {
    auto theme = Audio::LoadClip("Audio/Music/theme");
    auto combo = Audio::LoadClip("Audio/Music/combo");
    auto* menu = Source("menu", true);
    auto* level = Source("level", true);
    menu->clip = theme;
    menu->loop = true;
    level->clip = combo;

    menu->Play();
    EXPECT_TRUE(menu->isPlaying());
    level->Play();
    EXPECT_FALSE(menu->isPlaying()) << "one music stream: the new track replaces the old";
    EXPECT_TRUE(level->isPlaying());
    menu->Stop();  // not the owner of the stream any more: the level track goes on
    EXPECT_TRUE(level->isPlaying());

    // A track that does not loop ends after its length; Play starts it again from the beginning.
    Seconds(0.32);
    EXPECT_FALSE(level->isPlaying());
    level->Play();
    Seconds(0.2);
    // Without a restart the track would be 0.4 s old at the check below, past its 0.3 s, and would
    // have ended.
    level->Play();
    Seconds(0.2);
    EXPECT_TRUE(level->isPlaying()) << "restarted 0.2 s ago, 0.3 s long";
    // One entry for each of the four Play calls so far; Stop adds none.
    EXPECT_EQ(Audio::PlayLog(), (std::vector<std::string>{"Audio/Music/theme", "Audio/Music/combo",
                                                          "Audio/Music/combo", "Audio/Music/combo"}));

    // A looping track plays on until stopped.
    menu->Play();
    // More than two full lengths of the 1.25 s theme, so it must have started over.
    Seconds(3);
    EXPECT_TRUE(menu->isPlaying());
    // Volume is held to a maximum of 1.
    menu->SetVolume(2);
    EXPECT_FLOAT_EQ(menu->volume, 1);
}

// The real mixer, on SDL's dummy driver so the machine needs no sound card.
TEST_F(AudioTest, PlaysThroughSdlMixerOnTheDummyDriver) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the string that getenv returned; after this `old`
    // only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = Audio::Init(true);
    // Put back before the first assertion, so a failure to open cannot leave the dummy driver set
    // for later tests.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened);
    ASSERT_TRUE(Audio::HasDevice());

    auto beep = Audio::LoadClip("Audio/beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length, 0.5f, 1e-3f);
    auto* sfx = Source("sfx");
    sfx->SetVolume(0.5f);
    sfx->PlayOneShot(beep);
    sfx->PlayOneShot(beep);
    EXPECT_EQ(Mix_Playing(-1), 2) << "overlapping one-shots on two channels";
    // Collects the volume of each busy channel. Passing -1 to Mix_AllocateChannels and Mix_Volume
    // only reads the current value. The mixer's full volume is 128, so a source at 0.5 shows 64.
    auto channelVolumes = [] {
        std::vector<int> v;
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
        return v;
    };
    EXPECT_EQ(channelVolumes(), (std::vector<int>{64, 64}));
    sfx->SetMute(true);
    EXPECT_EQ(channelVolumes(), (std::vector<int>{0, 0})) << "mute applies at once";
    sfx->SetMute(false);
    EXPECT_EQ(channelVolumes(), (std::vector<int>{64, 64}));

    auto theme = Audio::LoadClip("Audio/Music/theme");
    auto* music = Source("music", true);
    music->clip = theme;
    music->loop = true;
    music->SetVolume(0.25f);
    music->Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    // 0.25 of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    music->SetMute(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    music->Stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    music->Play();
    Destroy(music->gameObject);
    Frames(1);
    EXPECT_FALSE(Mix_PlayingMusic()) << "the music goes with its source";

    // The dummy device consumes samples in real time: the half-second beeps end.
    for (int i = 0; i < 100 && Mix_Playing(-1) > 0; ++i) SDL_Delay(20);
    // No frame runs during the wait, so the sources are brought up to date by hand before one is
    // asked.
    Audio::Update();
    EXPECT_FALSE(sfx->isPlaying());

    sfx->PlayOneShot(beep);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Destroy(sfx->gameObject);
    Frames(1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a destroyed source falls silent";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Audio::Shutdown();
    EXPECT_FALSE(Audio::HasDevice());
}

}  // namespace
