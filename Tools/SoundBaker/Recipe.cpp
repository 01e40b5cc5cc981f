/*
 * Turns a parsed recipe into the plain structs that the renderer works from, checking each field
 * as it is read. ReadRecipe takes the top level and hands each voice to ReadVoice; both fall back
 * to a default where an optional field is absent. A value that will not do is thrown as a
 * ValueError whose text starts with the field's name, and no partial recipe is returned. Keys that
 * are not looked up pass without complaint.
 */
#include "Engine/Base/Json.h"
#include "Tools/SoundBaker/Private.h"

#include <cmath>

// A recipe, with every field optional but "voices":
//
//     { "rate": 44100, "channels": 1, "length": 2.0, "loop": true, "peak": 0.9,
//       "voices": [
//         { "wave": "saw", "frequency": "A2", "to": "A3", "amplitude": 0.5, "pan": 0, "duty": 0.5,
//           "vibrato": { "rate": 5, "depth": 0.01 },
//           "envelope": { "attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.2 },
//           "filter": { "type": "lowpass", "cutoff": 2000, "to": 400, "resonance": 0.7 },
//           "sequence": { "steps": ["C4", "-", "E4", "G4"], "step": 0.125, "gate": 0.8 },
//           "seed": 7 } ] }
//
// Waves: sine, square, saw, triangle, white, pink, brown (the last three are noise). Filters: lowpass, highpass,
// bandpass. A sequence plays its steps one after another, again and again, each note with the envelope.
namespace Axle::SoundBaker::Detail {
namespace {

// Bounds the memory of a bake: 600 seconds at 96000 Hz in two channels is already 115.2 million
// samples in the mix.
constexpr int k_longestSeconds = 600;

// Being noreturn, it lets Choice end in a call to this without a return value.
[[noreturn]] void Refuse(std::string_view where, std::string_view why) {
    throw ValueError(std::string(where) + ": " + std::string(why));
}

// The fallback is returned unchecked, so it must itself lie within the limits. Both limits are
// allowed values.
float Number(const ValueMap& map, std::string_view key, float fallback, float least, float most) {
    const Value* value = map.Find(key);
    if (!value) {
        return fallback;
    }
    if (!value->IsNumber()) {
        Refuse(key, "not a number");
    }
    const double number = value->AsDouble();
    // NaN compares false with both limits, so it needs the finite test to be caught.
    if (!std::isfinite(number) || number < least || number > most) {
        Refuse(key, fmt::format("{} is outside {} to {}", number, least, most));
    }
    return static_cast<float>(number);
}

template <class E>
E Choice(const ValueMap& map, std::string_view key, E fallback,
         std::initializer_list<std::pair<std::string_view, E>> names) {
    const Value* value = map.Find(key);
    if (!value) {
        return fallback;
    }
    for (const auto& [name, choice] : names) {
        // A value that is not text matches no name, so it ends in the same refusal as an unknown
        // name.
        if (value->IsText() && value->AsText() == name) {
            return choice;
        }
    }
    Refuse(key, "not one of the known names");
}

const ValueMap& Section(const ValueMap& map, std::string_view key) {
    // Static, so that the reference returned for an absent section outlives the call; the caller
    // then finds no keys in it and gets its defaults.
    static const ValueMap none;
    const Value* value = map.Find(key);
    if (value && !value->IsMap()) {
        Refuse(key, "not an object");
    }
    return value ? value->AsMap() : none;
}

Voice ReadVoice(const ValueMap& map) {
    Voice voice;
    voice.wave = Choice<Wave>(map, "wave", Wave::Sine,
                              {{"sine", Wave::Sine},
                               {"square", Wave::Square},
                               {"saw", Wave::Saw},
                               {"triangle", Wave::Triangle},
                               {"white", Wave::WhiteNoise},
                               {"pink", Wave::PinkNoise},
                               {"brown", Wave::BrownNoise}});
    if (const Value* frequency = map.Find("frequency")) {
        voice.frequency = NoteFrequency(*frequency);
    }
    // Without "to" the end equals the start, so the pitch holds still. This has to follow the
    // reading of "frequency", or the end would stay at 440 Hz.
    voice.frequencyEnd = map.Find("to") ? NoteFrequency(*map.Find("to")) : voice.frequency;
    voice.amplitude = Number(map, "amplitude", voice.amplitude, 0.0f, 4.0f);
    voice.pan = Number(map, "pan", 0.0f, -1.0f, 1.0f);
    voice.duty = Number(map, "duty", 0.5f, 0.01f, 0.99f);
    const ValueMap& vibrato = Section(map, "vibrato");
    voice.vibratoRate = Number(vibrato, "rate", 0.0f, 0.0f, 100.0f);
    voice.vibratoDepth = Number(vibrato, "depth", 0.0f, 0.0f, 1.0f);
    const ValueMap& envelope = Section(map, "envelope");
    voice.envelope.attack = Number(envelope, "attack", voice.envelope.attack, 0.0f, 60.0f);
    voice.envelope.decay = Number(envelope, "decay", voice.envelope.decay, 0.0f, 60.0f);
    voice.envelope.sustain = Number(envelope, "sustain", voice.envelope.sustain, 0.0f, 1.0f);
    voice.envelope.release = Number(envelope, "release", voice.envelope.release, 0.0f, 60.0f);
    const ValueMap& filter = Section(map, "filter");
    voice.filter.type = Choice<FilterType>(
        filter, "type", FilterType::None,
        {{"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}});
    // The lower limit keeps the cutoff above zero, which RenderVoice needs because it divides the
    // end cutoff by this one to get the sweep.
    voice.filter.cutoff = Number(filter, "cutoff", voice.filter.cutoff, 10.0f, 22000.0f);
    // The fallback is the cutoff just read, so a filter without "to" does not sweep.
    voice.filter.cutoffEnd = Number(filter, "to", voice.filter.cutoff, 10.0f, 22000.0f);
    voice.filter.resonance = Number(filter, "resonance", voice.filter.resonance, 0.1f, 30.0f);
    const ValueMap& sequence = Section(map, "sequence");
    if (const Value* steps = sequence.Find("steps")) {
        // An empty list is refused because RenderVoice takes a voice without steps to be one
        // continuous sound, not silence.
        if (!steps->IsList() || steps->AsList().empty()) {
            Refuse("steps", "not a list of notes");
        }
        for (const Value& step : steps->AsList()) {
            // The rest is picked out first, since NoteFrequency would refuse "-" as a note.
            const bool rest = step.IsText() && step.AsText() == "-";
            voice.steps.push_back({rest ? std::nullopt : std::optional(NoteFrequency(step))});
        }
    }
    // RenderVoice divides the time by this to find the current step, so it must not reach zero.
    voice.stepLength = Number(sequence, "step", voice.stepLength, 0.005f, 60.0f);
    voice.gate = Number(sequence, "gate", voice.gate, 0.01f, 1.0f);
    voice.seed = static_cast<std::uint64_t>(Number(map, "seed", 1.0f, 0.0f, 1e9f));
    return voice;
}

} // namespace

// Takes a number as Hz, or a note as a capital letter, an optional # or b, and one octave digit,
// tuned to A4 at 440 Hz. "Eb5" is -5 for E, -1 for the flat and +12 for the octave: 6 semitones
// above A4, about 622 Hz.
float NoteFrequency(const Value& note) {
    if (note.IsNumber()) {
        const double hertz = note.AsDouble();
        // Written as a negated range so that NaN is refused too. Zero is left out because the
        // glide in RenderVoice divides by the starting frequency.
        if (!(hertz > 0.0 && hertz < 22000.0)) {
            Refuse("frequency", "outside 0 to 22000 Hz");
        }
        return static_cast<float>(hertz);
    }
    if (!note.IsText()) {
        Refuse("frequency", "neither a number nor a note");
    }
    // Semitones from A: C is 9 below it, D 7 below, and so on.
    static constexpr int k_fromA[] = {0, 2, -9, -7, -5, -4, -2}; // A B C D E F G
    const std::string& text = note.AsText();
    std::size_t at = 0;
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        Refuse("frequency", "\"" + text + "\" is not a note such as A4 or C#3");
    }
    int semitones = k_fromA[text[at++] - 'A'];
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
        semitones += text[at++] == '#' ? 1 : -1;
    }
    // Exactly one character must remain and it must be a digit, so "A", "A10" and "C##4" are all
    // refused.
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '9') {
        Refuse("frequency", "\"" + text + "\" is not a note such as A4 or C#3");
    }
    // Octave numbers change between B and C, which the table allows for by putting C to G below A:
    // B3 is 2 - 12 = -10 and C4 is -9, one semitone higher.
    semitones += (text[at] - '4') * 12;
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

Recipe ReadRecipe(const Value& value) {
    if (!value.IsMap()) {
        Refuse("recipe", "not an object");
    }
    const ValueMap& map = value.AsMap();
    Recipe recipe;
    // The casts here and for the channels drop any fraction after the range check, so 1.5 channels
    // becomes 1.
    recipe.sampleRate = static_cast<int>(Number(map, "rate", 44100.0f, 8000.0f, 96000.0f));
    recipe.channels = static_cast<int>(Number(map, "channels", 1.0f, 1.0f, 2.0f));
    recipe.length = Number(map, "length", 1.0f, 0.01f, static_cast<float>(k_longestSeconds));
    recipe.loop = map.Find("loop") && map.Find("loop")->AsBool();
    recipe.peak = Number(map, "peak", 0.9f, 0.0f, 1.0f);
    const Value* voices = map.Find("voices");
    // The list must be there but may be empty, in which case Bake produces silence.
    if (!voices || !voices->IsList()) {
        Refuse("voices", "a recipe needs a list of voices");
    }
    for (std::size_t i = 0; i < voices->AsList().size(); ++i) {
        const Value& voice = voices->AsList()[i];
        if (!voice.IsMap()) {
            Refuse(fmt::format("voices/{}", i), "not an object");
        }
        try {
            recipe.voices.push_back(ReadVoice(voice.AsMap()));
        } catch (const ValueError& error) {
            // Puts the voice's position, counted from 0, before the field's name: a bad duty in
            // the third voice is reported as voices/2/duty.
            throw ValueError(fmt::format("voices/{}/{}", i, error.what()));
        }
    }
    return recipe;
}

} // namespace Axle::SoundBaker::Detail
