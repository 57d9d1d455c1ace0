/*
 * Adds the playing voices into one stereo buffer, then limits the sum. Clips held in memory are
 * read here, with a straight line drawn between neighbouring frames, while streamed ones are left
 * to the voice's decoder. advance() moves the same positions without reading samples, so looping
 * and ending follow one rule in step().
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace np {
namespace {

// Steps a voice's position; returns false when a non-looping voice has run out.
bool step(Voice& v, double frames, double length) {
    v.position += frames;
    if (v.position < length) return true;
    if (v.loop) {
        // Keeps the overshoot, so a loop stays in time even when one step spans several rounds:
        // position 250 in a clip of 100 frames becomes 50.
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.playing = false;
    return false;
}

// Clip frames a voice moves on per mixed frame.
double speedOf(const Voice& v) { return double(v.pitch) * v.clip->rate() / AudioClip::kRate; }

} // namespace

std::size_t Mixer::freeSlot() const {
    for (std::size_t i = 0; i < kMaxVoices; ++i)
        if (!voices_[i].reserved && !voices_[i].playing) return i;
    return kMaxVoices;
}

void Mixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        if (!v.playing || !v.clip || v.clip->frames() == 0) continue;
        const float gain = v.volume * listener_;
        if (v.clip->streamed()) {
            // A streamed voice ends when its decoder reports the end, or at once if it has none.
            if (!v.stream || !v.stream->mixInto(out, frames, gain, speedOf(v), v.loop)) v.playing = false;
            continue;
        }
        const AudioClip& clip = *v.clip;
        const float* s = clip.samples().data();
        const std::size_t length = clip.frames();
        const std::size_t ch = std::size_t(clip.channels());
        const double speed = v.pitch;
        for (std::size_t f = 0; f < frames; ++f) {
            const std::size_t i = std::size_t(v.position);
            const float frac = float(v.position - double(i));
            // The frame after the last is the first again when looping, silence otherwise.
            const std::size_t j = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
            // On the last frame of a clip that does not loop, j equals i, so that sample is held.
            const float l0 = s[i * ch], l1 = s[j * ch];
            const float left = l0 + (l1 - l0) * frac;
            float right = left;
            if (ch == 2) {
                const float r0 = s[i * ch + 1], r1 = s[j * ch + 1];
                right = r0 + (r1 - r0) * frac;
            }
            out[2 * f] += left * gain;
            out[2 * f + 1] += right * gain;
            if (!step(v, speed, double(length))) break;
        }
    }
    // Limits only after every voice is in: two voices at 0.7 sum to 1.4 and leave as 1.0.
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::advance(std::size_t frames) {
    for (Voice& v : voices_) {
        if (!v.playing || !v.clip || v.clip->frames() == 0) continue;
        step(v, double(frames) * speedOf(v), double(v.clip->frames()));
    }
}

void Mixer::reap(std::array<Leftover, kMaxVoices>& released) {
    for (std::size_t i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (v.reserved || v.playing || !v.clip) continue;
        released[i].clip = std::move(v.clip);
        released[i].stream = std::move(v.stream);
    }
}

} // namespace np
