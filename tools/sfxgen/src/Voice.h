#pragma once

#include <cstdint>
#include <vector>

#include "Dsp.h"

// Cartoon voice lines: a glottal pulse train with a pitch contour, shaped by three formant
// filters that glide between vowels. Nobody says words; the melody of the voice carries the mood.
namespace sfx {

/// One syllable: pitch and vowel glide from the first value to the second over its length.
/// Vowels: 'a', 'e', 'i', 'o', 'u', '@' (as in "uh"), 'm' (closed-mouth hum).
struct Syllable {
    double len = 0.2;
    double pitch0 = 300.0;  ///< Hz
    double pitch1 = 0.0;    ///< Hz at the end; 0 = steady
    char vowel0 = 'a';
    char vowel1 = 0;  ///< 0 = same vowel throughout
    double gain = 1.0;
    double breath = 0.04;      ///< aspiration noise mixed into the source
    double onsetBreath = 0.0;  ///< seconds of an "h"-like breathy start
    double growl = 0.0;        ///< 0..1 rough, pulsing anger
    double wobbleHz = 0.0;     ///< extra pitch wobble (crying)
    double wobbleSemis = 0.0;
};

struct VoiceStyle {
    double formantScale = 1.15;  ///< > 1 = smaller, cuter speaker
    double vibratoHz = 5.5;
    double vibratoSemis = 0.25;
    double brightness = 1.0;  ///< weight of the upper formants
};

/// Adds a voice line starting at `at` seconds; syllables follow each other without gaps,
/// with a short dip of level between them.
void AddVoice(Mono& out, double at, const VoiceStyle& style, const std::vector<Syllable>& syllables,
              double gain, std::uint64_t seed);

}  // namespace sfx
