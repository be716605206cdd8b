#pragma once
// Audio: clips, sound sources and the single music stream, on SDL_mixer.
//
// With a device, sound effects play as decoded chunks on 32 mixing channels (44100 Hz stereo) and the
// music source streams its file through SDL_mixer's one music stream. Without one (headless tests,
// the sim) clips still load their length and every play is recorded, so a test can ask what sounded.
// Everything is safe to call in either mode, and before Init or after Shutdown.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace hx {

struct AudioClip {
    std::string path;              ///< the path it was loaded by ("Audio/b_shoot")
    float length = 0;              ///< seconds; 0 when the file does not say (mp3 without a device)
    std::shared_ptr<void> native;  ///< the backend's data (the decoded chunk and the file name)
};

class Audio {
  public:
    /// Opens the sound device (withDevice) or the null device. A device that fails to open leaves the
    /// null device in place and returns false. Calling it again first shuts the old one down.
    static bool Init(bool withDevice);
    /// Opens the sound device on top of the null device, keeping the clips (they decode when first
    /// played) and moving a playing music source onto the real stream. True when a device is open.
    static bool OpenDevice();
    static void Shutdown();
    static bool HasDevice();
    /// Per-frame housekeeping: forgets finished plays and applies volumes written to the sources.
    static void Update();

    /// The clip at `path` + .wav, .ogg or .mp3 in the asset roots; the same object while anyone holds
    /// it, and its samples are freed when the last holder lets go. Null (logged once per path) when
    /// the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    /// Every one-shot and every start of a source, by clip path, muted or not, oldest first.
    static const std::vector<std::string>& PlayLog();
    static void ClearPlayLog();
    /// Forgets the play log, the clip cache, what is playing and which missing clips were reported;
    /// the device stays open.
    static void Reset();
};

/// A sound source on an object, like an engine's audio source: its clip, looped or not, at a volume.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;      ///< 0..1; written directly it applies from the next frame, SetVolume at once
    bool isMusic = false;  ///< plays through the single music stream, which any music source replaces

    /// Starts `clip` from the beginning (restarting it if it plays).
    void Play();
    /// Stops the clip and this source's one-shots (and the music, if this source started it).
    void Stop();
    bool isPlaying() const;
    /// Plays `c` once at volume × volumeScale on a free channel, over whatever else sounds.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    /// A muted source plays silently; the change applies at once to what it is playing.
    void SetMute(bool m);
    bool mute() const { return mute_; }
    void SetVolume(float v);

    void OnDestroy() override;

  private:
    bool mute_ = false;
};

}  // namespace hx
