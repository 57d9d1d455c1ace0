/*
 * Generates and shapes the sample data for synthesised sounds. The noise source and the
 * second-order filters carry state from one call to the next, so samples must pass through them in
 * time order, while the envelopes depend only on their arguments. Results gather in a Buffer, and
 * finish comes last because it rescales whatever has been written.
 */
#include "tools/make-sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace np::sounds {

double Noise::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly. Dividing by 2^52 gives 0 up to but not including 2, so
    // the result can be -1 but never reaches 1.
    return double(z >> 11) / double(1ull << 52) - 1.0;
}

double Noise::uniform(double lo, double hi) { return lo + (next() + 1.0) * 0.5 * (hi - lo); }

Biquad Biquad::normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::lowPass(double rate, double cutoff, double q) {
    const double w = 2 * kPi * cutoff / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(double rate, double centre, double q) {
    const double w = 2 * kPi * centre / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // x2_ must take the old x1_ before x overwrites it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double attackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double attackRelease(double t, double length, double attack, double release) {
    if (t < 0 || t > length) return 0;
    double g = 1;
    if (t < attack) g = t / attack;
    // Taking the smaller gain lets attack and release overlap in a short sound without a jump.
    if (t > length - release) g = std::min(g, (length - t) / release);
    return g;
}

Buffer::Buffer(int r, double secs, bool c)
    : rate(r), circular(c), samples(std::size_t(std::lround(secs * r)), 0.0) {}

void Buffer::add(long i, double value) {
    const long n = long(samples.size());
    if (circular) {
        // The remainder keeps the sign of i: with n = 100, 250 becomes 50, while -1 stays -1 and
        // then becomes 99.
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    samples[std::size_t(i)] += value;
}

void finish(Buffer& b, double peak) {
    auto& x = b.samples;
    if (x.empty()) return;
    double mean = 0;
    for (double s : x) mean += s;
    mean /= double(x.size());
    for (double& s : x) s -= mean;
    // A loop gets no fades, as they would leave a dip at the seam.
    if (!b.circular) {
        // Fades after the mean is taken out, so the ends really are at zero; what they
        // shift the mean by is far below anything audible.
        const std::size_t in = std::size_t(b.rate * 0.002), out = std::size_t(b.rate * 0.012);
        for (std::size_t i = 0; i < in && i < x.size(); ++i) x[i] *= double(i) / double(in);
        for (std::size_t i = 0; i < out && i < x.size(); ++i) x[x.size() - 1 - i] *= double(i) / double(out);
    }
    double top = 0;
    for (double s : x) top = std::max(top, std::fabs(s));
    if (top > 0)
        for (double& s : x) s *= peak / top;
}

} // namespace np::sounds
