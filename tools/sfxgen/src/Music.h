#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Dsp.h"

namespace sfx {

enum class MelodyVoice { Marimba, Celesta, PulseLead };
enum class CompStyle { Arpeggio, Strum, Stabs };
enum class BassStyle { Whole, Bounce, Octaves };
enum class DrumStyle { Light, Groove, Dance };

/// One background loop: tempo, harmony and arrangement. The melody is composed from the seed.
struct TrackDef {
    const char* file;  ///< Audio/Music/<file>.wav
    double bpm;
    int bars;                 ///< 4/4 bars in one loop
    int tonic;                ///< MIDI note of the melody's home note
    bool minor;               ///< natural minor instead of major
    std::vector<int> chords;  ///< scale degree (0 = tonic chord) of each bar's triad
    MelodyVoice melody;
    bool glockenspiel;  ///< a bell doubling the melody an octave up
    bool busyMelody;    ///< eighth and sixteenth note rhythms instead of quarters and eighths
    CompStyle comp;
    BassStyle bass;
    DrumStyle drums;
    std::uint64_t seed;
};

/// A stereo loop whose last frame flows straight into its first.
struct StereoLoop {
    Mono left;
    Mono right;
};

/// The five loops in the order the music player indexes them: 0 menu, 1 level, 2 combo,
/// 3 level music of the challenge stages, 4 combo music of the challenge stages.
const std::vector<TrackDef>& MusicCatalogue();

/// Frames in one loop: whole bars at the track's tempo.
std::size_t LoopFrames(const TrackDef& track);

StereoLoop RenderTrack(const TrackDef& track);

}  // namespace sfx
