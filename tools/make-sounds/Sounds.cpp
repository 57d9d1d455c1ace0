#include "tools/make-sounds/Sounds.h"

#include <cmath>
#include <initializer_list>

namespace np::sounds {
namespace {

double sine(double freq, double t) { return std::sin(2 * kPi * freq * t); }

// A soft tick: a short high sine ping with a breath of filtered noise on its front.
Buffer click() {
    Buffer b(kRate, 0.035);
    Noise noise(1);
    Biquad band = Biquad::bandPass(kRate, 3500, 1.2);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        b.samples[i] = sine(1900, t) * attackDecay(t, 0.0008, 0.006) +
                       0.5 * band(noise.next()) * attackDecay(t, 0.0003, 0.002);
    }
    finish(b, 0.45);
    return b;
}

// "Nope": two low, rounded blips, the second lower, like a shaken head.
Buffer clickNegative() {
    Buffer b(kRate, 0.26);
    Biquad low = Biquad::lowPass(kRate, 900);
    struct Blip { double start, freq, length; };
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        double s = 0;
        for (Blip blip : {Blip{0.0, 196, 0.09}, Blip{0.11, 147, 0.14}}) {
            const double u = t - blip.start;
            const double g = attackRelease(u, blip.length, 0.006, 0.05);
            if (g > 0) s += g * (sine(blip.freq, u) + 0.35 * sine(3 * blip.freq, u));
        }
        b.samples[i] = low(s);
    }
    finish(b, 0.4);
    return b;
}

// Idle engine hum, one second. Every partial is a whole number of hertz and the noise is
// filtered around the circle, so the loop repeats exactly and pitches up cleanly. The
// harmonics reach well above the firing rate so a phone's small speaker still has
// something to play.
Buffer engine() {
    Buffer b(kRate, 1.0, true);
    const std::size_t n = b.samples.size();
    const double firing = 40; // power strokes per second at idle
    Noise noise(2);
    std::vector<double> rumble(n);
    for (double& s : rumble) s = noise.next();
    Biquad low = Biquad::lowPass(kRate, 700, 0.9);
    for (int pass = 0; pass < 2; ++pass) // the second pass starts in the steady state
        for (std::size_t i = 0; i < n; ++i) b.samples[i] = low(rumble[i]);
    double phases[20];
    for (double& p : phases) p = noise.uniform(0, 2 * kPi); // spread phases: no spiky peaks
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double tone = 0;
        for (int h = 1; h <= 20; ++h)
            tone += std::sin(2 * kPi * firing * h * t + phases[h - 1]) / std::pow(h, 0.9);
        // Each stroke thumps: the noise swells once per cycle.
        const double pulse = 0.5 + 0.5 * std::cos(2 * kPi * firing * t);
        b.samples[i] = 0.4 * tone + 1.6 * b.samples[i] * (0.3 + pulse * pulse);
    }
    finish(b, 0.7);
    return b;
}

// A car horn: two slightly detuned buzzy tones a major third apart.
Buffer horn() {
    Buffer b(kRate, 0.6);
    Biquad body = Biquad::lowPass(kRate, 2400, 0.8);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        double s = 0;
        for (double f : {415.0, 418.0, 523.0, 526.5})
            for (int h = 1; h <= 9; ++h) s += sine(f * h, t) / h;
        b.samples[i] = body(s) * attackRelease(t, 0.6, 0.012, 0.06);
    }
    finish(b, 0.8);
    return b;
}

// The parking sensor's pip: a short, pure 1.4 kHz tone with soft edges, easy to count
// at any pace. The tone it turns into up close is the same note held.
constexpr double kSensorPitch = 1400;

Buffer sensorBeep() {
    Buffer b(kRate, 0.07);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        b.samples[i] = (sine(kSensorPitch, t) + 0.2 * sine(2 * kSensorPitch, t)) * attackRelease(t, 0.07, 0.004, 0.02);
    }
    finish(b, 0.6);
    return b;
}

// Half a second of the pip's note: a whole number of cycles, so it loops without a seam.
Buffer sensorTone() {
    Buffer b(kRate, 0.5, true);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        b.samples[i] = sine(kSensorPitch, t) + 0.2 * sine(2 * kSensorPitch, t);
    }
    finish(b, 0.5);
    return b;
}

// A bell-like note: the fundamental and a quieter inharmonic partial, ringing out.
double bell(double freq, double t, double decay) {
    if (t < 0) return 0;
    return attackDecay(t, 0.003, decay) * (sine(freq, t) + 0.25 * sine(freq * 2.76, t) * std::exp(-t / (decay * 0.4)));
}

// Parked: a rising major arpeggio that rings out.
Buffer chime() {
    Buffer b(kRate, 1.5);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        double s = 0;
        for (int k = 0; k < 4; ++k) s += bell(notes[k], t - 0.11 * k, 0.35 + 0.05 * k);
        b.samples[i] = s * attackRelease(t, 1.5, 0.001, 0.3);
    }
    finish(b, 0.7);
    return b;
}

// A bump: a low thud with a noise burst, then a rattle of loose bits.
Buffer crash() {
    Buffer b(kRate, 0.75);
    Noise noise(3);
    Biquad thudNoise = Biquad::lowPass(kRate, 400);
    Biquad rattleBand = Biquad::bandPass(kRate, 2600, 2.0);
    // The rattle is a handful of tiny knocks at random moments, fading away.
    struct Knock { double at, gain; };
    std::vector<Knock> knocks;
    for (int k = 0; k < 28; ++k) {
        const double at = 0.03 + std::pow(noise.uniform(0, 1), 1.6) * 0.55;
        knocks.push_back({at, noise.uniform(0.3, 1.0) * std::exp(-at / 0.25)});
    }
    double phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        phase += 2 * kPi * (45 + 50 * std::exp(-t / 0.03)) / kRate; // the body drops in pitch
        const double thud = std::sin(phase) * attackDecay(t, 0.002, 0.09) +
                            0.8 * thudNoise(noise.next()) * attackDecay(t, 0.001, 0.05);
        double rattle = 0;
        for (const Knock& k : knocks) rattle += k.gain * attackDecay(t - k.at, 0.0005, 0.008);
        b.samples[i] = thud + 0.9 * rattleBand(noise.next() * rattle);
    }
    finish(b, 0.89);
    return b;
}

// A small crowd clapping: hundreds of short band-passed noise bursts at random moments,
// swelling in and dying away.
Buffer applause() {
    Buffer b(kRate, 2.5);
    Noise noise(4);
    const int claps = 520;
    for (int c = 0; c < claps; ++c) {
        const double at = noise.uniform(0, 2.35);
        // Fewer claps as the crowd tires at the end.
        const double density = at < 1.4 ? 1.0 : std::exp(-(at - 1.4) / 0.35);
        if (noise.uniform(0, 1) > density) continue;
        const double gain = noise.uniform(0.3, 1.0) * std::min(1.0, at / 0.15 + 0.2);
        Biquad hand = Biquad::bandPass(kRate, noise.uniform(900, 2600), noise.uniform(1.2, 2.5));
        const double decay = noise.uniform(0.004, 0.012);
        const long start = long(at * kRate);
        for (long i = 0; i < long(0.06 * kRate); ++i) {
            const double t = double(i) / kRate;
            b.add(start + i, gain * hand(noise.next()) * attackDecay(t, 0.0007, decay));
        }
    }
    for (std::size_t i = 0; i < b.samples.size(); ++i)
        b.samples[i] *= attackRelease(double(i) / kRate, 2.5, 0.05, 0.5);
    finish(b, 0.8);
    return b;
}

Buffer beep(double freq, double length, double peak) {
    Buffer b(kRate, length);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        b.samples[i] = (sine(freq, t) + 0.15 * sine(2 * freq, t)) * attackRelease(t, length, 0.005, length * 0.35);
    }
    finish(b, peak);
    return b;
}

Buffer countdown() { return beep(880, 0.18, 0.45); }
Buffer go() { return beep(1318.5, 0.42, 0.5); }

// Reward: two quick coin dings, then a sparkle up high.
Buffer coins() {
    Buffer b(kRate, 1.0);
    struct Ding { double at, freq, decay, gain; };
    const Ding dings[] = {{0.00, 987.77, 0.10, 0.8}, {0.07, 1318.5, 0.30, 1.0},
                          {0.30, 1567.98, 0.18, 0.5}, {0.36, 2093.0, 0.18, 0.45},
                          {0.42, 2637.0, 0.25, 0.4}};
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const double t = double(i) / kRate;
        double s = 0;
        for (const Ding& d : dings) s += d.gain * bell(d.freq, t - d.at, d.decay);
        b.samples[i] = s * attackRelease(t, 1.0, 0.001, 0.2);
    }
    finish(b, 0.7);
    return b;
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The menu music: twelve seconds at 80 beats a minute, four chords under a slow pad, a
// soft bass and an eighth-note arpeggio with an echo. Rendered around a circle, so the
// tails of the last bar ring into the first and the loop never seams.
Buffer musicMenu() {
    const double beat = 0.75, bar = 4 * beat;
    Buffer b(kRate, 4 * bar, true);
    // Cmaj7, Am7, Fmaj7, G6: root first, then the chord tones.
    const int chords[4][4] = {{48, 64, 67, 71}, {45, 64, 67, 72}, {41, 64, 69, 72}, {43, 62, 67, 71}};
    auto note = [&](double start, double length, double freq, double gain, double attack,
                    double release, int partials) {
        const long first = long(start * kRate), count = long((length + release) * kRate);
        for (long i = 0; i < count; ++i) {
            const double t = double(i) / kRate;
            const double env = t < length ? std::min(1.0, t / attack)
                                          : std::min(1.0, length / attack) * std::exp(-(t - length) / (release / 4));
            double s = 0;
            for (int h = 1; h <= partials; ++h) s += sine(freq * h, t) / (h * h);
            b.add(first + i, gain * env * s);
        }
    };
    for (int c = 0; c < 4; ++c) {
        const double at = c * bar;
        note(at, bar, noteHz(chords[c][0]), 0.55, 0.08, 1.0, 2); // bass
        for (int k = 1; k < 4; ++k) {                            // pad, two detuned voices
            note(at, bar, noteHz(chords[c][k]) * 1.0017, 0.16, 0.9, 1.6, 4);
            note(at, bar, noteHz(chords[c][k]) / 1.0017, 0.16, 0.9, 1.6, 4);
        }
        const int order[8] = {1, 2, 3, 2, 1, 2, 3, 2};
        for (int e = 0; e < 8; ++e) { // arpeggio an octave up, with a quieter echo
            const double start = at + e * beat / 2, f = noteHz(chords[c][order[e]] + 12);
            note(start, 0.05, f, 0.22, 0.004, 0.7, 2);
            note(start + beat * 0.75, 0.05, f, 0.08, 0.004, 0.7, 2);
        }
    }
    finish(b, 0.35);
    return b;
}

const Recipe kRecipes[] = {
    {"click", false, click},   {"click_negative", false, clickNegative},
    {"engine", true, engine},  {"horn", false, horn},
    {"chime", false, chime},   {"crash", false, crash},
    {"applause", false, applause}, {"countdown", false, countdown},
    {"go", false, go},         {"coins", false, coins},
    {"music_menu", true, musicMenu, true},
    {"sensor_beep", false, sensorBeep}, {"sensor_tone", true, sensorTone},
};

} // namespace

const Recipe* recipes(int& count) {
    count = int(sizeof(kRecipes) / sizeof(kRecipes[0]));
    return kRecipes;
}

} // namespace np::sounds
