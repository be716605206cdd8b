/*
 * Plays sound effects on mixer channels and one music track as a stream, or imitates both by the
 * clock when no device is open. A clip is found and measured by LoadClip, its samples are decoded
 * when needed, and a playing source is represented by Voice entries or by the single Music record.
 * All of this lives in one shared State, which Update must visit regularly to drop finished sounds
 * and pass on changed volumes. Sources remove their entries when stopped or destroyed, because
 * those entries hold plain pointers to them. At program exit g_alive turns false, and later calls
 * then leave the state alone.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace hx {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
constexpr uintmax_t kEagerDecodeBytes = uintmax_t{2} << 20;  // larger files (music) decode on first use
constexpr size_t kPlayLogMax = 100000;                       // a long session keeps the newest half

bool g_alive = true;  // false once the state below is gone (static destruction at exit)
bool DeviceOpen();

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const {
        // SDL_mixer would keep mixing freed samples: stop every channel that still uses them.
        if (DeviceOpen()) {
            // Passing -1 asks for the number of channels without changing it.
            const int n = Mix_AllocateChannels(-1);
            for (int ch = 0; ch < n; ++ch)
                if (Mix_GetChunk(ch) == c) Mix_HaltChannel(ch);
        }
        Mix_FreeChunk(c);
    }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

/// What AudioClip::native holds.
struct NativeClip {
    std::string file;
    ChunkPtr chunk;
    // Remembers a failed decode, so the file is not read again on every play.
    bool decodeFailed = false;
};

NativeClip* NativeOf(const std::shared_ptr<AudioClip>& c) {
    return c ? static_cast<NativeClip*>(c->native.get()) : nullptr;
}

/// One sound a source is playing on a mixer channel (or, without a device, pretends to).
struct Voice {
    AudioSource* owner = nullptr;
    std::shared_ptr<AudioClip> clip;  // held until the sound ends, so a dropped clip finishes playing
    int channel = -1;
    bool main = false;  // the source's own clip (Play), not a one-shot
    bool loop = false;
    float scale = 1;
    // -1 lies outside the mixer's range of 0 to 128, so the first ApplyVolume is sure to differ
    // and set the channel.
    int appliedVolume = -1;
    double endTime = 0;  // without a device
    // Grows with each voice started, which lets FreeChannel tell which one-shot is the oldest.
    uint64_t serial = 0;
};

struct Music {
    AudioSource* owner = nullptr;
    std::shared_ptr<AudioClip> clip;
    MusicPtr stream;
    bool loop = false;
    int appliedVolume = -1;
    double endTime = 0;  // without a device
};

struct State {
    bool device = false;
    // Weak entries let a clip be freed once nobody else holds it; the map alone does not keep
    // samples in memory.
    std::map<std::string, std::weak_ptr<AudioClip>> clips;
    std::set<std::string> reported;  // paths whose failure was logged already
    std::vector<std::string> playLog;
    std::vector<Voice> voices;
    Music music;
    uint64_t nextSerial = 1;

    void StopEverything();
    void CloseDevice();
    // The members are destroyed after this body has run. By then g_alive is false, so a
    // ChunkDeleter called for the last voices or clips does not reach back into this object.
    ~State() {
        CloseDevice();
        g_alive = false;
    }
};

State& S() {
    static State s;
    return s;
}

// g_alive is tested first, so S() is not touched after the state has been destroyed.
bool DeviceOpen() {
    return g_alive && S().device;
}

// Clamps to 0..1 and scales to the mixer's integer range: 0.5 gives 64, and anything from 1 up
// gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

float SourceVolume(const AudioSource* s) {
    return s->mute() ? 0.f : s->volume;
}

// insert reports whether the key is new, so a failure is logged once until Reset clears the set.
// Callers add prefixes such as "decode:" and "music:" to keep different failures of one file
// apart.
void LogOnce(const std::string& path, const std::string& line) {
    if (S().reported.insert(path).second) Log::Error(line);
}

void RecordPlay(const std::string& path) {
    auto& log = S().playLog;
    // At 100000 entries the oldest 50000 go in one erase, so the costly shift of the vector
    // happens rarely.
    if (log.size() >= kPlayLogMax) log.erase(log.begin(), log.begin() + static_cast<long>(kPlayLogMax / 2));
    log.push_back(path);
}

// ---- reading lengths from file headers -----------------------------------------------------------

uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, since a value of 128 or more would not
    // fit a signed int. The bytes 44 AC 00 00 give 44100.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

/// Seconds of sound in a RIFF/WAVE file, or a negative value with `why` set when it cannot be read.
double WavLength(const std::string& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    unsigned char h[12];
    if (!in.read(reinterpret_cast<char*>(h), 12) || std::memcmp(h, "RIFF", 4) != 0 ||
        std::memcmp(h + 8, "WAVE", 4) != 0) {
        why = "no RIFF/WAVE header";
        return -1;
    }
    uint32_t byteRate = 0;
    // Walks the chunks until it meets "data"; pos follows the read position so that the data size
    // can be checked against the file size.
    uint64_t pos = 12;
    for (;;) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) {
            why = byteRate ? "no data chunk" : "no fmt chunk";
            return -1;
        }
        const uint32_t size = Le32(ch + 4);
        pos += 8;
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            unsigned char f[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) {
                why = "fmt chunk too short";
                return -1;
            }
            const uint16_t channels = Le16(f + 2);
            const uint32_t rate = Le32(f + 4);
            byteRate = Le32(f + 8);
            if (channels == 0 || rate == 0 || byteRate == 0) {
                why = "fmt chunk with zero channels, rate or byte rate";
                return -1;
            }
            // Skips what is left of the chunk, plus the pad byte that follows an odd size. An
            // 18-byte fmt chunk has 2 bytes left after the 16 read.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (!byteRate) {
                why = "data before the fmt chunk";
                return -1;
            }
            // Streamed recordings leave the size at 0 or all ones: what is in the file counts.
            uint64_t bytes = size;
            // pos now marks the first sample byte. With a size of 0 in a 352844-byte file and pos
            // at 44, 352800 bytes count, which at 176400 bytes per second is 2 seconds. If the
            // file size could not be read, the header's size is used.
            if (!ec && (size == 0 || size == 0xFFFFFFFFu || pos + size > fileSize))
                bytes = fileSize > pos ? fileSize - pos : 0;
            return static_cast<double>(bytes) / byteRate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        pos += size + (size & 1);
    }
}

/// Seconds of an Ogg Vorbis file from its first and last pages; 0 when it does not say.
double OggLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(4096);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    uint32_t rate = 0;
    // The identification header is the byte 1, "vorbis", a 4-byte version and a channel count,
    // which puts the sample rate 12 bytes after the start of the match.
    for (size_t i = 0; i + 16 <= head.size(); ++i)
        if (head[i] == 1 && std::memcmp(&head[i + 1], "vorbis", 6) == 0) {
            rate = Le32(&head[i + 12]);
            break;
        }
    if (!rate) return 0;
    // A file shorter than 4096 bytes leaves the stream in a failed state after the first read, and
    // the seek would not work without this.
    in.clear();
    in.seekg(0, std::ios::end);
    const auto end = static_cast<int64_t>(in.tellg());
    // An Ogg page is at most 65307 bytes long, so the last 65536 bytes reach back to the header of
    // the final page.
    const int64_t tailStart = std::max<int64_t>(0, end - 65536);
    std::vector<unsigned char> tail(static_cast<size_t>(end - tailStart));
    in.seekg(tailStart);
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    // Searches backwards so the last page is found first. The start leaves room for the 8 position
    // bytes at offsets 6 to 13 of the page header.
    for (size_t i = tail.size() >= 14 ? tail.size() - 14 : 0; i-- > 0;)
        if (std::memcmp(&tail[i], "OggS", 4) == 0) {
            uint64_t granule = 0;
            for (int k = 7; k >= 0; --k) granule = granule << 8 | tail[i + 6 + static_cast<size_t>(k)];
            // The position counts samples, so 88200 at a rate of 44100 is 2 seconds. All ones
            // means that no packet ends on this page, and the length stays unknown.
            return granule == ~uint64_t{0} ? 0 : static_cast<double>(granule) / rate;
        }
    return 0;
}

// ---- the mixer -----------------------------------------------------------------------------------

/// Decodes the clip's samples on first need; false when there is no device or the file will not decode.
Mix_Chunk* EnsureChunk(const std::shared_ptr<AudioClip>& c) {
    NativeClip* n = NativeOf(c);
    if (!n || !DeviceOpen()) return nullptr;
    if (!n->chunk && !n->decodeFailed) {
        n->chunk.reset(Mix_LoadWAV(n->file.c_str()));
        if (!n->chunk) {
            n->decodeFailed = true;
            LogOnce("decode:" + n->file, "Audio: cannot decode " + n->file + ": " + Mix_GetError());
        }
    }
    return n->chunk.get();
}

double Now() {
    // Unscaled time keeps silent playback at its real length when the game is slowed or paused
    // through the time scale.
    return Time::unscaledTime;
}

// With a device, the channel must be playing this clip's own chunk, because the channel may since
// have been given to another sound. Without one, a looping voice lives until it is stopped and
// others until endTime.
bool VoiceAlive(const Voice& v) {
    if (DeviceOpen()) {
        const NativeClip* n = NativeOf(v.clip);
        return v.channel >= 0 && n && n->chunk && Mix_Playing(v.channel) &&
               Mix_GetChunk(v.channel) == n->chunk.get();
    }
    return v.loop || Now() < v.endTime;
}

bool MusicAlive(const Music& m) {
    if (!m.owner) return false;
    if (DeviceOpen()) return m.stream && Mix_PlayingMusic();
    return m.loop || Now() < m.endTime;
}

void HaltVoice(const Voice& v) {
    // The check for life keeps a stale voice from silencing a different clip that has taken over
    // its channel.
    if (DeviceOpen() && VoiceAlive(v)) Mix_HaltChannel(v.channel);
}

void ApplyVolume(Voice& v) {
    const int vol = MixVolume(SourceVolume(v.owner) * v.scale);
    // Update calls this every frame, so unchanged volumes stop here and do not reach the mixer.
    if (vol == v.appliedVolume) return;
    v.appliedVolume = vol;
    if (DeviceOpen() && v.channel >= 0) Mix_Volume(v.channel, vol);
}

void ApplyMusicVolume() {
    Music& m = S().music;
    if (!m.owner) return;
    const int vol = MixVolume(SourceVolume(m.owner));
    if (vol == m.appliedVolume) return;
    m.appliedVolume = vol;
    if (DeviceOpen()) Mix_VolumeMusic(vol);
}

void StopMusic() {
    Music& m = S().music;
    // Playback is halted before the stream it reads from is freed.
    if (DeviceOpen() && m.stream) Mix_HaltMusic();
    m.stream.reset();
    // A null owner is the mark for "no music", which the other functions test.
    m.owner = nullptr;
    m.clip.reset();
    // The next track starts with an unknown volume, so ApplyMusicVolume is sure to set it.
    m.appliedVolume = -1;
}

/// A free mixer channel; when all are busy the oldest one-shot gives way.
int FreeChannel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch >= 0) return ch;
    auto& voices = S().voices;
    auto oldest = voices.end();
    for (auto it = voices.begin(); it != voices.end(); ++it)
        if (!it->main && (oldest == voices.end() || it->serial < oldest->serial)) oldest = it;
    // When every tracked voice is a source's main clip, the mixer's longest-playing channel is
    // taken instead.
    if (oldest == voices.end()) return Mix_GroupOldest(-1);
    ch = oldest->channel;
    voices.erase(oldest);
    if (ch >= 0) Mix_HaltChannel(ch);
    return ch;
}

// The voice is stored as the last step, so a clip that cannot be decoded, a missing channel or a
// refused play leaves no entry behind.
void StartVoice(AudioSource* owner, const std::shared_ptr<AudioClip>& c, bool main, bool loop, float scale) {
    Voice v;
    v.owner = owner;
    v.clip = c;
    v.main = main;
    v.loop = loop;
    v.scale = scale;
    v.serial = S().nextSerial++;
    v.endTime = Now() + c->length;
    if (DeviceOpen()) {
        Mix_Chunk* chunk = EnsureChunk(c);
        if (!chunk) return;
        const int ch = FreeChannel();
        if (ch < 0) return;
        v.channel = ch;
        ApplyVolume(v);  // before the first samples are mixed
        // For channels the count is of extra repeats: 0 plays once and -1 repeats without end.
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return;
    } else {
        ApplyVolume(v);
    }
    S().voices.push_back(std::move(v));
}

void StartMusic(AudioSource* owner, const std::shared_ptr<AudioClip>& c, bool loop) {
    // There is one music slot, so a new track ends the old one, whichever source owned it.
    StopMusic();
    Music& m = S().music;
    if (DeviceOpen()) {
        const NativeClip* n = NativeOf(c);
        if (!n) return;
        m.stream.reset(Mix_LoadMUS(n->file.c_str()));
        if (!m.stream) {
            LogOnce("music:" + n->file, "Audio: cannot stream " + n->file + ": " + Mix_GetError());
            return;
        }
    }
    // The owner is set after the stream has loaded, so a failed load leaves the slot empty.
    m.owner = owner;
    m.clip = c;
    m.loop = loop;
    m.endTime = Now() + c->length;
    ApplyMusicVolume();
    // Unlike the channel call, this one counts plays, so 1 means once; -1 again loops without end.
    if (DeviceOpen() && Mix_PlayMusic(m.stream.get(), loop ? -1 : 1) < 0) {
        LogOnce("music:" + NativeOf(c)->file,
                "Audio: cannot play " + NativeOf(c)->file + ": " + Mix_GetError());
        StopMusic();
    }
}

void ForgetSource(AudioSource* s, bool includingMusic) {
    // A source may be destroyed at exit after the state has gone.
    if (!g_alive) return;
    auto& voices = S().voices;
    for (auto it = voices.begin(); it != voices.end();) {
        if (it->owner == s) {
            HaltVoice(*it);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
    if (includingMusic && S().music.owner == s) StopMusic();
}

void State::StopEverything() {
    for (const Voice& v : voices) HaltVoice(v);
    voices.clear();
    StopMusic();
}

// The order matters: sounds stop and decoded samples are freed while the mixer is still open, and
// device is cleared last because the halting code asks DeviceOpen.
void State::CloseDevice() {
    StopEverything();
    if (!device) return;
    // Clips that outlive the device keep their path and length and decode again if a device comes.
    for (auto& [path, weak] : clips)
        if (auto c = weak.lock())
            if (NativeClip* n = NativeOf(c)) n->chunk.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = false;
}

}  // namespace

// ---- Audio ---------------------------------------------------------------------------------------

bool Audio::Init(bool withDevice) {
    // Starting again first closes a device left open and clears clips, voices and logs from the
    // earlier run.
    Shutdown();
    if (!withDevice) return true;
    return OpenDevice();
}

bool Audio::OpenDevice() {
    if (!g_alive) return false;
    if (S().device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    const int got = Mix_Init(wanted);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("Audio: cannot open the sound device (") + Mix_GetError() +
                   "); playing silently");
        if (got) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // A missing decoder is reported but does not fail the opening.
    if ((got & wanted) != wanted)
        Log::Info(std::string("Audio: ") + ((got & MIX_INIT_OGG) ? "" : "Ogg ") +
                  ((got & MIX_INIT_MP3) ? "" : "MP3 ") + "decoding unavailable; WAV clips still play");
    Mix_AllocateChannels(kChannels);
    S().device = true;
    Log::Info(std::string("Audio: ") + SDL_GetCurrentAudioDriver() + " device, " +
              std::to_string(kFrequency) + " Hz stereo, " + std::to_string(kChannels) + " channels");
    // What played silently before the device came keeps going for real: the music restarts on the
    // stream; short effects of the null device are simply forgotten.
    State& st = S();
    for (const Voice& v : st.voices) HaltVoice(v);
    st.voices.clear();
    if (st.music.owner && st.music.clip) {
        // Owner and clip are copied because StartMusic first calls StopMusic, which clears both
        // fields; a reference to the stored clip would be empty by the time it is used.
        AudioSource* owner = st.music.owner;
        auto clip = st.music.clip;
        const bool loop = st.music.loop;
        StartMusic(owner, clip, loop);
    }
    return true;
}

void Audio::Shutdown() {
    if (!g_alive) return;
    // Closing comes before Reset because CloseDevice finds the decoded chunks through the clips
    // map, which Reset empties.
    S().CloseDevice();
    Reset();
}

bool Audio::HasDevice() {
    return DeviceOpen();
}

// Leaves an open device open. Clips held elsewhere survive, but loading their path again creates a
// new clip.
void Audio::Reset() {
    if (!g_alive) return;
    State& s = S();
    s.StopEverything();
    s.clips.clear();
    s.reported.clear();
    s.playLog.clear();
}

void Audio::Update() {
    if (!g_alive) return;
    State& s = S();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        if (!VoiceAlive(*it)) {
            it = s.voices.erase(it);
            continue;
        }
        ApplyVolume(*it);  // a tween may have written `volume` directly
        ++it;
    }
    // Ended music gives up its owner and stream here, so the slot is free again by the next frame.
    if (s.music.owner && !MusicAlive(s.music)) StopMusic();
    ApplyMusicVolume();
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& path) {
    if (!g_alive || path.empty()) return nullptr;
    State& s = S();
    // The key is the path as given, so "b_shoot" and "b_shoot.mp3" are cached as separate clips
    // even when they lead to one file.
    if (auto it = s.clips.find(path); it != s.clips.end())
        if (auto c = it->second.lock()) return c;

    // A name given with its ending ("b_shoot.mp3") still finds whichever of the three exists.
    std::string stem = path;
    for (const char* ext : {".wav", ".ogg", ".mp3"})
        if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ext) == 0) stem.resize(stem.size() - 4);
    const std::string file = Resources::FindFile(stem, {".wav", ".ogg", ".mp3"});
    if (file.empty()) {
        LogOnce(path, "Audio: clip not found: " + path +
                          " (no .wav, .ogg or .mp3 of that path in the asset roots)");
        return nullptr;
    }

    auto native = std::make_shared<NativeClip>();
    native->file = file;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    const std::string ext = file.substr(file.size() - 4);
    if (ext == ".wav") {
        std::string why;
        const double len = WavLength(file, why);
        if (len < 0) {
            LogOnce(path, "Audio: " + file + " is not a readable WAV file: " + why);
            return nullptr;
        }
        // A WAV without samples yields 0 and is accepted; a negative length is what marks an
        // unreadable file.
        clip->length = static_cast<float>(len);
    } else if (ext == ".ogg") {
        clip->length = static_cast<float>(OggLength(file));
    }
    clip->native = native;

    // Samples decode when a clip first plays, so a run holds only the sounds it has used; a small
    // file whose length its header does not give is decoded now to learn it.
    if (DeviceOpen() && clip->length <= 0) {
        std::error_code ec;
        if (std::filesystem::file_size(file, ec) <= kEagerDecodeBytes && !ec) {
            // With a device open, a small file that cannot be decoded is refused before it enters
            // the cache.
            if (!EnsureChunk(clip)) return nullptr;
            if (clip->length <= 0) {  // length from the decoded samples
                int freq = 0, channels = 0;
                Uint16 format = 0;
                if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0)
                    clip->length = static_cast<float>(native->chunk->alen) /
                                   static_cast<float>(freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
            }
        } else {
            // A large file is opened as a stream just to ask its duration, which avoids holding
            // all its samples; the probe is freed at the end of the if.
            if (MusicPtr probe{Mix_LoadMUS(file.c_str())})
                clip->length = static_cast<float>(Mix_MusicDuration(probe.get()));
        }
    }

    if (s.clips.size() > 256)  // drop the entries of clips nobody holds any more
        for (auto it = s.clips.begin(); it != s.clips.end();)
            it = it->second.expired() ? s.clips.erase(it) : ++it;
    // Failed loads return before this point, so a later call searches for the file again.
    s.clips[path] = clip;
    return clip;
}

const std::vector<std::string>& Audio::PlayLog() {
    return S().playLog;
}

void Audio::ClearPlayLog() {
    if (g_alive) S().playLog.clear();
}

// ---- AudioSource ---------------------------------------------------------------------------------

AudioSource::~AudioSource() {
    ForgetSource(this, true);
}

void AudioSource::OnDestroy() {
    // The destructor repeats this call harmlessly, since by then no entry of this source is left.
    ForgetSource(this, true);
}

void AudioSource::Play() {
    if (!clip || !g_alive) return;
    // Logged before playback starts, so the log also holds plays without a device and those the
    // mixer refuses.
    RecordPlay(clip->path);
    if (isMusic) {
        StartMusic(this, clip, loop);
        return;
    }
    // Restarting: the previous play of the source's own clip ends, its one-shots go on.
    auto& voices = S().voices;
    for (auto it = voices.begin(); it != voices.end();) {
        if (it->owner == this && it->main) {
            HaltVoice(*it);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
    StartVoice(this, clip, true, loop, 1);
}

// Ends the source's one-shots and its music as well as its main clip.
void AudioSource::Stop() {
    ForgetSource(this, true);
}

bool AudioSource::isPlaying() const {
    if (!g_alive) return false;
    const State& s = S();
    if (s.music.owner == this && MusicAlive(s.music)) return true;
    // One-shots count too, so this can be true although the source's own clip has ended.
    return std::any_of(s.voices.begin(), s.voices.end(),
                       [&](const Voice& v) { return v.owner == this && VoiceAlive(v); });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c || !g_alive) return;
    RecordPlay(c->path);
    // A scale above 1 is kept, and the limit applies to the product: volume 0.5 with scale 1.5
    // gives 0.75, or 96 for the mixer.
    StartVoice(this, c, false, false, std::max(0.f, volumeScale));
}

void AudioSource::SetMute(bool m) {
    // volume itself is untouched, so unmuting brings back the earlier loudness.
    mute_ = m;
    if (!g_alive) return;
    for (Voice& v : S().voices)
        if (v.owner == this) ApplyVolume(v);
    if (S().music.owner == this) ApplyMusicVolume();
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.f, 1.f);
    // Passing the current mute flag changes nothing there but sends the new volume to the voices
    // and music at once, without waiting for Update.
    SetMute(mute_);
}

}  // namespace hx
