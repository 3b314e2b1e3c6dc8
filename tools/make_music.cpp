// Composes and synthesises the game's music: one gentle piece of more than a minute per scene, written as a
// mono 22050 Hz 16-bit WAV that tools/make-sounds.sh turns into OGG Vorbis. Everything is computed: the
// melody walks the scale from a fixed seed over each piece's chord plan, the instruments are sums of decaying
// sines, so a second run writes the same bytes. Each piece ends on a released tonic that has died away before
// the last sample, so it loops without a click. Usage: make_music PIECE OUT.wav (PIECE: background,
// music_room, music_dressup, music_art).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A small fixed-seed generator: the same notes on every machine.
struct Lcg {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    double Unit() { return static_cast<double>(Next() & 0xFFFF) / 65535.0; }
};

double Hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

enum class Voice { MusicBox, Marimba, Bell, Pad, Bass, Pluck, Brush };

struct Note {
    double start;  // seconds
    double length;
    int midi;
    double level;
    Voice voice;
};

// One sample of a voice, t seconds into a note of the given length.
double VoiceSample(Voice v, double f, double t, double length, Lcg& noise) {
    const double w = 2 * kPi * f * t;
    const double attack = std::min(1.0, t / 0.006);
    switch (v) {
        case Voice::MusicBox:
            return attack * (std::sin(w) * std::exp(-t * 2.2) + 0.35 * std::sin(2 * w) * std::exp(-t * 4.0) +
                             0.12 * std::sin(5.4 * w) * std::exp(-t * 9.0));
        case Voice::Marimba:
            return attack * (std::sin(w) * std::exp(-t * 3.4) + 0.22 * std::sin(4 * w) * std::exp(-t * 12.0));
        case Voice::Bell:
            return attack *
                   (std::sin(w) * std::exp(-t * 1.6) + 0.4 * std::sin(2.76 * w) * std::exp(-t * 3.0) +
                    0.15 * std::sin(5.4 * w) * std::exp(-t * 6.0));
        case Voice::Pad: {
            // Slow swell and release, three slightly detuned sines for a soft chorus.
            const double in = std::min(1.0, t / 0.5);
            const double out = std::clamp((length - t) / 0.7, 0.0, 1.0);
            const double s = std::sin(w) + 0.6 * std::sin(w * 1.0035 + 1.0) +
                             0.5 * std::sin(w * 0.9968 + 2.0) + 0.18 * std::sin(2 * w + 0.5);
            return in * out * s / 2.3;
        }
        case Voice::Bass: {
            const double out = std::clamp((length - t) / 0.08, 0.0, 1.0);
            return std::min(1.0, t / 0.012) * out * (std::sin(w) + 0.25 * std::sin(2 * w)) *
                   std::exp(-t * 1.3);
        }
        case Voice::Pluck:
            return attack * (std::sin(w) + 0.3 * std::sin(3 * w) * std::exp(-t * 10.0)) * std::exp(-t * 6.5);
        case Voice::Brush: {
            // A soft filtered-noise stroke (a brush on a snare, far away).
            const double n = noise.Unit() * 2 - 1;
            return n * std::exp(-t * 28.0) * std::min(1.0, t / 0.003);
        }
    }
    return 0;
}

// How long a voice rings after the note's written length.
double Ring(Voice v) {
    switch (v) {
        case Voice::Pad:
            return 0.0;
        case Voice::Bass:
            return 0.0;
        case Voice::Brush:
            return 0.2;
        default:
            return 1.6;
    }
}

struct Piece {
    const char* name;
    double bpm;
    int beatsPerBar;
    int tonic;               // midi of the key's tonic in the melody's octave
    std::vector<int> scale;  // semitones above the tonic
    // Sections of chord roots (scale degrees, 0-based), one per bar; the piece plays them in order.
    std::vector<std::vector<int>> sections;
    Voice lead;
    Voice second;  // the lead of the contrasting sections
    bool brush;
    uint32_t seed;
};

int Degree(const Piece& p, int degree, int baseMidi) {
    const int n = static_cast<int>(p.scale.size());
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int idx = degree - octave * n;
    return baseMidi + 12 * octave + p.scale[static_cast<size_t>(idx)];
}

// Rhythms of one bar as note lengths in beats; a melody bar picks one.
const std::vector<std::vector<double>>& Rhythms(int beatsPerBar) {
    static const std::vector<std::vector<double>> four = {
        {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}, {2, 1, 1}, {1, 1, 2}};
    static const std::vector<std::vector<double>> three = {
        {1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {1, 0.5, 0.5, 1}};
    return beatsPerBar == 3 ? three : four;
}

std::vector<Note> Compose(const Piece& p) {
    Lcg rng{p.seed};
    std::vector<Note> notes;
    const double beat = 60.0 / p.bpm;
    const double bar = beat * p.beatsPerBar;
    double at = 0;
    int melody = 4;  // scale degree of the last melody note
    int sectionIndex = 0;
    for (const std::vector<int>& section : p.sections) {
        // Every other section is the contrast: the second voice, an octave up, busier rhythms.
        const bool contrast = sectionIndex % 2 == 1;
        const Voice lead = contrast ? p.second : p.lead;
        const int lift = contrast ? 7 : 0;
        for (size_t b = 0; b < section.size(); ++b) {
            const int root = section[b];
            const bool phraseEnd = (b % 4) == 3;
            // Chord: root, third and fifth of the scale, low, held for the bar.
            for (int k : {0, 2, 4})
                notes.push_back({at, bar, Degree(p, root + k, p.tonic - 12), 0.16, Voice::Pad});
            notes.push_back({at, beat * 1.8, Degree(p, root, p.tonic - 24), 0.42, Voice::Bass});
            if (p.beatsPerBar == 3) {
                for (int k = 1; k < 3; ++k)
                    notes.push_back({at + k * beat, beat * 0.8, Degree(p, root + 2 * k, p.tonic - 12), 0.2,
                                     Voice::Pluck});
            } else {
                notes.push_back(
                    {at + 2 * beat, beat * 1.5, Degree(p, root + 4, p.tonic - 24), 0.3, Voice::Bass});
            }
            if (p.brush)
                for (int k = 1; k < p.beatsPerBar; k += 2)
                    notes.push_back({at + k * beat, 0.1, 60, 0.05, Voice::Brush});

            // Melody: chord tones on the first beat, small steps between; a phrase ends on a long chord tone.
            const auto& rhythms = Rhythms(p.beatsPerBar);
            const std::vector<double> rhythm =
                phraseEnd ? std::vector<double>{static_cast<double>(p.beatsPerBar)}
                          : rhythms[static_cast<size_t>(rng.Below(static_cast<int>(rhythms.size())))];
            double t = at;
            for (size_t i = 0; i < rhythm.size(); ++i) {
                if (i == 0 || phraseEnd) {
                    // The chord tone nearest to where the tune is.
                    int best = root;
                    for (int cand = root - 7; cand <= root + 14; ++cand) {
                        const int rel = ((cand - root) % 7 + 7) % 7;
                        if (rel != 0 && rel != 2 && rel != 4) continue;
                        if (std::abs(cand - melody) < std::abs(best - melody)) best = cand;
                    }
                    melody = best;
                } else {
                    static const int steps[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
                    melody += steps[rng.Below(9)];
                }
                melody = std::clamp(melody, 0, 9);
                // A rest now and then lets the tune breathe.
                const bool rest = !phraseEnd && i > 0 && rng.Below(7) == 0;
                if (!rest)
                    notes.push_back({t, rhythm[i] * beat, Degree(p, melody, p.tonic + lift),
                                     0.5 + 0.1 * rng.Unit(), lead});
                t += rhythm[i] * beat;
            }
            at += bar;
        }
        ++sectionIndex;
    }
    // The closing tonic, left to die away inside the piece.
    notes.push_back({at, bar, Degree(p, 0, p.tonic), 0.45, p.lead});
    for (int k : {0, 2, 4}) notes.push_back({at, bar, Degree(p, k, p.tonic - 12), 0.14, Voice::Pad});
    notes.push_back({at, bar, Degree(p, 0, p.tonic - 24), 0.4, Voice::Bass});
    return notes;
}

std::vector<float> Render(const Piece& p) {
    const std::vector<Note> notes = Compose(p);
    const double beat = 60.0 / p.bpm;
    double end = 0;
    for (const Note& n : notes) end = std::max(end, n.start + n.length);
    // Room for the last notes to ring out, rounded to whole beats so a loop keeps the pulse.
    const double total = std::ceil((end + 2.0) / beat) * beat;
    std::vector<float> out(static_cast<size_t>(total * kRate), 0.f);
    Lcg noise{p.seed ^ 0x5EEDu};
    for (const Note& n : notes) {
        const double f = Hz(n.midi);
        const double span = n.length + Ring(n.voice);
        const size_t from = static_cast<size_t>(n.start * kRate);
        const size_t count = static_cast<size_t>(span * kRate);
        for (size_t i = 0; i < count && from + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[from + i] += static_cast<float>(n.level * VoiceSample(n.voice, f, t, n.length, noise));
        }
    }
    // A gentle fade over the last second: nothing is left sounding where the loop starts again.
    const size_t fade = static_cast<size_t>(kRate);
    for (size_t i = 0; i < fade && i < out.size(); ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    const double gain = peak > 0 ? std::pow(10.0, peakDb / 20.0) / peak : 1.0;
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32767.0));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
    };
    auto u16 = [&](uint16_t v) {
        std::fputc(v & 0xFF, f);
        std::fputc(v >> 8, f);
    };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    const bool wrote = std::fwrite(pcm.data(), 2, pcm.size(), f) == pcm.size();
    return std::fclose(f) == 0 && wrote;
}

std::vector<Piece> Pieces() {
    // Degrees: 0 I, 1 ii, 2 iii, 3 IV, 4 V, 5 vi.
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
    const std::vector<int> verse = {0, 5, 3, 4, 0, 5, 1, 4};
    const std::vector<int> bridge = {3, 4, 2, 5, 3, 1, 4, 4};
    return {
        // The menu: a slow music box over soft chords.
        {"background",
         84,
         4,
         72,
         major,
         {verse, bridge, verse, {3, 0, 3, 4, 5, 3, 4, 0}},
         Voice::MusicBox,
         Voice::Bell,
         false,
         11},
        // The house: a brighter marimba tune with a walking bass.
        {"music_room",
         100,
         4,
         65,
         major,
         {verse, bridge, {0, 3, 0, 4, 5, 3, 1, 4}, bridge, verse},
         Voice::Marimba,
         Voice::MusicBox,
         false,
         23},
        // The dress-up room: a little waltz.
        {"music_dressup",
         132,
         3,
         67,
         major,
         {{0, 0, 4, 4, 1, 4, 0, 0, 3, 3, 0, 5, 1, 4, 0, 0},
          {5, 5, 2, 2, 3, 3, 4, 4, 5, 5, 2, 2, 3, 4, 0, 0},
          {0, 0, 4, 4, 1, 4, 0, 0, 3, 3, 0, 5, 1, 4, 0, 0}},
         Voice::Bell,
         Voice::Marimba,
         false,
         37},
        // The art room: dreamy bells over long chords and a far-away brush.
        {"music_art",
         76,
         4,
         74,
         major,
         {{0, 3, 0, 3, 5, 4, 3, 4}, {1, 4, 0, 5, 1, 4, 3, 3}, {0, 3, 0, 3, 5, 4, 3, 0}},
         Voice::Bell,
         Voice::MusicBox,
         true,
         51},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_music PIECE OUT.wav\n");
        return 2;
    }
    for (const Piece& p : Pieces()) {
        if (p.name != std::string(argv[1])) continue;
        // Every piece is mastered to the same peak; make-sounds.sh reports the levels.
        if (!WriteWav(argv[2], Render(p), -8.0)) {
            std::fprintf(stderr, "make_music: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "make_music: no piece named %s\n", argv[1]);
    return 2;
}
