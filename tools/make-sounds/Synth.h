#pragma once
// Small building blocks for making sounds: a seeded noise source, filters, envelopes and
// a buffer that can be written around a circle (for loops that join without a seam).
// Times are in seconds, frequencies in Hz, at the rate given to each buffer.
#include <cstdint>
#include <vector>

namespace np::sounds {

constexpr double kPi = 3.14159265358979323846;

// Same seed, same sounds on every machine (unlike the standard distributions).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    double next();                       // white, -1..1
    double uniform(double lo, double hi); // lo..hi
private:
    std::uint64_t state_;
};

// Second-order filter (the usual "cookbook" forms).
class Biquad {
public:
    static Biquad lowPass(double rate, double cutoff, double q = 0.707);
    static Biquad bandPass(double rate, double centre, double q);
    double operator()(double x);
    void reset() { x1_ = x2_ = y1_ = y2_ = 0; }
private:
    static Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Rises linearly over `attack`, then falls as exp(-t / decay).
double attackDecay(double t, double attack, double decay);

// Linear attack, flat, linear release, zero outside 0..length.
double attackRelease(double t, double length, double attack, double release);

struct Buffer {
    Buffer(int rate, double seconds, bool circular = false);
    int rate;
    bool circular; // writes past the end wrap to the start
    std::vector<double> samples;

    // Adds `value` at sample index i (wrapping or dropping past the end).
    void add(long i, double value);
    double seconds() const { return double(samples.size()) / rate; }
};

// Loops: removes the mean. One-shots: also removes the mean, then fades the first few
// and last milliseconds so the sound starts and ends at rest. Then scales to `peak`.
void finish(Buffer& b, double peak);

} // namespace np::sounds
