/*
 * Mixes a sound from the lines of a recipe and packs samples into a WAV file. The first line sets
 * the length and with it the size of the shared buffer `mix`; later lines add a voice to it or
 * echo what it holds so far. A voice is played once for each note of each phrase, with variations
 * from `Chance` that repeat from run to run. `SetPeak` scales the sum at the end, so the volumes
 * of voices count only relative to each other.
 */
#include "tools/bake/sound_recipe.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "tools/bake/recipe/statement.h"

namespace tavrik::bake {
namespace {

constexpr float LongestSoundSeconds = 60;
/// Every voice ends on a slope of this many seconds, so that none clicks.
constexpr float ShortestRelease = 0.008f;

/// The wave's height at a phase within 0..1; `sample` feeds the noise.
using Wave = float (*)(float phase, int sample);

// The square is a sine cut off at a fifth of its height, which leaves its edges a slope. The saw
// climbs for 95% of the phase and then drops: at 1 it is 1 - 0.05 * 40 = -1, where it began. Noise
// ignores the phase, so pitch reaches it only through the filters.
const std::map<std::string, Wave> Waves{
    {"sine", [](float phase, int) { return std::sin(2 * Pi * phase); }},
    {"triangle", [](float phase, int) { return 4 * std::abs(phase - 0.5f) - 1; }},
    {"square", [](float phase, int) { return Clamp(5 * std::sin(2 * Pi * phase), -1, 1); }},
    {"saw", [](float phase, int) { return phase < 0.95f ? phase / 0.475f - 1 : 1 - (phase - 0.95f) * 40; }},
    {"bell", [](float phase, int) { return 0.7f * std::sin(2 * Pi * phase) + 0.3f * std::sin(8 * Pi * phase); }},
    {"noise", [](float, int sample) { return Chance(sample, 7) * 2 - 1; }},
};

int ToSamples(float seconds) {
    return RoundToInt(seconds * SoundSampleRate);
}

/// From one frequency to another, evenly to the ear.
float Glide(Vector2 hertz, float progress) {
    // Halfway from 220 to 880 is 440. Both must be above 0 unless they are equal.
    return hertz.x == hertz.y ? hertz.x : hertz.x * std::pow(hertz.y / hertz.x, progress);
}

/// A sine of `swing.x` hertz and height `swing.y`.
float Swing(Vector2 swing, float time) {
    return swing.y == 0 ? 0 : swing.y * std::sin(2 * Pi * swing.x * time);
}

/// Two poles, which take off 12 decibels to the octave.
struct LowPass {
    float first = 0;
    float second = 0;

    float Pass(float value, float hertz) {
        // A higher cutoff gives a share nearer to 1, which follows the input more closely. The
        // state carries over, so samples have to pass in order.
        const float share = 1 - std::exp(-2 * Pi * hertz / SoundSampleRate);
        first += (value - first) * share;
        second += (first - second) * share;
        return second;
    }
};

struct Voice {
    Wave wave;
    // Hertz at the start and at the end. The two filters work the same way, with 0 for no filter.
    Vector2 pitch{1, 1};
    float seconds;
    float volume;
    float attack;
    float decay;  ///< The power of the fall to silence: 0 holds, 1 falls evenly, more is plucked.
    Vector2 vibrato;
    Vector2 tremolo;
    Vector2 lowPass;
    Vector2 highPass;

    /// What runs past the end comes in at the start of a loop, and is cut off otherwise.
    void Play(std::vector<float>& mix, bool loops, float start, float pitchFactor, int noiseOffset) const {
        LowPass low, high;
        float phase = 0;
        const int first = ToSamples(start), count = ToSamples(seconds);
        // A voice at least as long as the loop gets no attack, decay or release, which would be
        // heard each time round.
        const bool isSeamless = loops && count >= int(mix.size());
        const auto filter = [&](float value, float progress) {
            value = lowPass.x > 0 ? low.Pass(value, Glide(lowPass, progress) * pitchFactor) : value;
            return value - (highPass.x > 0 ? high.Pass(value, Glide(highPass, progress) * pitchFactor) : 0);
        };
        // The filters start out as the loop's end leaves them, or noise would click each time round.
        for (int i = isSeamless ? count - count / 20 : count; i < count; ++i) {
            // Only the state that this leaves in the filters matters. The sample numbers are those
            // of the voice's last twentieth, so noise repeats exactly.
            filter(wave(0, i + noiseOffset), 0);
        }
        for (int i = 0; i < count && (loops || first + i < int(mix.size())); ++i) {
            const float time = float(i) / SoundSampleRate, progress = float(i) / float(count);
            // Added up step by step because the pitch may change on the way; multiplying the
            // current pitch by the time would make the phase jump.
            phase += Glide(pitch, progress) * pitchFactor * (1 + Swing(vibrato, time)) / SoundSampleRate;
            phase -= std::floor(phase);
            const float value = filter(wave(phase, i + noiseOffset), progress);
            const float ends = std::min({1.f, time / attack, (seconds - time) / ShortestRelease});
            // With a decay of 2, a quarter of the height is left halfway.
            const float envelope = isSeamless ? 1 : ends * std::pow(1 - progress, decay);
            mix[(first + i) % mix.size()] += value * volume * envelope * (1 + Swing(tremolo, time));
        }
    }
};

Vector2 TakeFrequencies(Statement& statement, std::string_view name, Vector2 fallback) {
    const Vector2 hertz = statement.TakePair(name, fallback);
    // A pair equal to the fallback passes, so that 0 can stand for no filter.
    if (hertz != fallback && std::min(hertz.x, hertz.y) <= 0) {
        statement.Fail(std::string(name) + " must be above 0");
    }
    return hertz;
}

void AddVoice(std::vector<float>& mix, bool loops, Statement& statement, Wave wave, int seed) {
    const float whole = float(mix.size()) / SoundSampleRate, start = statement.TakeNumber("at", 0);
    const Voice voice{.wave = wave,
                      .pitch = TakeFrequencies(statement, "pitch", {440, 440}),
                      .seconds = statement.TakeNumber("for", whole - start),
                      .volume = statement.TakeNumber("volume", 1),
                      .attack = std::max(statement.TakeNumber("attack", 0.003f), 1e-4f),
                      .decay = statement.TakeNumber("decay", 2),
                      .vibrato = statement.TakePair("vibrato", {}),
                      .tremolo = statement.TakePair("tremolo", {}),
                      .lowPass = TakeFrequencies(statement, "below", {}),
                      .highPass = TakeFrequencies(statement, "above", {})};
    // This also catches a voice that begins past the end: with `at=3` in a sound of 2 seconds, the
    // length falls back to -1.
    if (start < 0 || voice.seconds <= 0 || voice.seconds > LongestSoundSeconds) {
        statement.Fail("the voice lies outside the sound");
    }
    const std::vector<float> notes = statement.ToNumbers(statement.TakeOption("notes").value_or("0"));
    const float every = std::abs(statement.TakeNumber("every", voice.seconds)), vary = statement.TakeNumber("vary", 0);
    const int scatter = statement.TakeCount("scatter", 0, 0, 10000);
    for (int phrase = 0; phrase < std::max(scatter, 1); ++phrase) {
        // Each phrase gets an equal slot and a chance point within it: with 4 phrases in 2
        // seconds, the offset of phrase 1 lies between 0.5 and 1.
        const float offset = scatter > 0 ? (float(phrase) + Chance(seed, phrase)) / float(scatter) * whole : 0;
        // One detuning for the whole phrase keeps its notes in tune with each other.
        const float detune = (Chance(seed, phrase, 1) * 2 - 1) * vary;
        for (size_t note = 0; note < notes.size(); ++note) {
            // Notes count in semitones, so 12 doubles the pitch and the filters' cutoffs. The 2
            // keeps the noise offset apart from the draws above.
            voice.Play(mix, loops, start + offset + every * float(note), std::exp2((notes[note] + detune) / 12),
                       RoundToInt(Chance(seed, phrase, int(note), 2) * 1e7f));
        }
    }
}

void AddEcho(std::vector<float>& mix, bool loops, Statement& statement) {
    constexpr int Returns = 4;
    const size_t delay = std::abs(ToSamples(statement.ToNumber(statement.TakeValue("a delay"))));
    const float volume = statement.TakeNumber("volume", 0.3f);
    // The echoes read from a copy, or each would pick up those already added.
    const std::vector<float> dry = mix;
    for (int echo = 1; echo <= Returns; ++echo) {
        // A volume of 0.3 gives 0.3, 0.09, 0.027 and 0.0081.
        const float gain = std::pow(volume, float(echo));
        for (size_t i = 0; i < dry.size() && (loops || i + delay * echo < dry.size()); ++i) {
            mix[(i + delay * echo) % mix.size()] += dry[i] * gain;
        }
    }
}

void SetPeak(std::vector<float>& mix, bool loops, float peak) {
    // Starts above 0 so that silence doesn't lead to a division by 0.
    float loudest = 1e-6f;
    for (const float sample : mix) {
        loudest = std::max(loudest, std::abs(sample));
    }
    for (size_t i = 0; i < mix.size(); ++i) {
        const float secondsLeft = float(mix.size() - 1 - i) / SoundSampleRate;
        // The last sample becomes 0, except in a loop, whose end runs on into its start.
        mix[i] *= peak / loudest * (loops ? 1 : Clamp01(secondsLeft / ShortestRelease));
    }
}

}  // namespace

std::vector<float> MixSound(const Recipe& recipe, const Cookbook& cookbook) {
    std::vector<float> mix;
    bool loops = false;
    float peak = 0;
    for (int seed = 0; const Line& line : recipe) {
        Statement statement(line, cookbook);
        if (line.Command() == "length") {
            const float seconds = statement.ToNumber(statement.TakeValue("the seconds"));
            if (seconds < ShortestRelease || seconds > LongestSoundSeconds) {
                line.Fail("the length is too short or too long");
            }
            mix.assign(ToSamples(seconds), 0);
            loops = statement.TakeFlag("loop");
            // At most 1, so that the samples fit the 16 bits of `WriteWav`.
            peak = Clamp01(statement.TakeNumber("peak", 0.7f));
        } else if (mix.empty()) {
            line.Fail("a sound begins with its length");
        } else if (line.Command() == "echo") {
            AddEcho(mix, loops, statement);
        } else if (const auto wave = Waves.find(line.Command()); wave != Waves.end()) {
            // Each voice has its own seed, so two equal lines draw different chances. A voice put
            // in between changes the draws of those after it.
            AddVoice(mix, loops, statement, wave->second, ++seed);
        } else {
            line.Fail("'" + line.Command() + "' is no voice");
        }
        statement.Finish();
    }
    SetPeak(mix, loops, peak);
    return mix;
}

std::string WriteWav(const std::vector<float>& samples) {
    const auto bytes = [](size_t value, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            // Lowest byte first. A negative sample becomes a large `size_t` whose low two bytes
            // are its two's complement: -32767 gives 01 80 in hexadecimal.
            text += char(value >> 8 * i);
        }
        return text;
    };
    const size_t size = samples.size() * 2;
    // The header has 44 bytes, and the first size leaves out the 8 up to its own end, hence 36.
    std::string wav = "RIFF" + bytes(36 + size, 4) + "WAVEfmt " + bytes(16, 4) + bytes(1, 2) + bytes(1, 2) +
                      bytes(SoundSampleRate, 4) + bytes(size_t(SoundSampleRate) * 2, 4) + bytes(2, 2) + bytes(16, 2) +
                      "data" + bytes(size, 4);
    for (const float sample : samples) {
        wav += bytes(size_t(RoundToInt(sample * 32767)), 2);
    }
    return wav;
}

}  // namespace tavrik::bake
