/*
 * Turns sound names into clips and passes plays on to the engine it owns. Lookups go through one
 * cache, so preloading and playing share the same loaded clip. Live AudioSource components sit in
 * a list of plain pointers, which is why each must leave before it dies. Plays are stamped with
 * the clock value last handed over, normally at the start of the frame.
 */
#include "engine/audio/AudioOut.h"

#include <algorithm>

#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace np {

namespace {
// Live sources of a busy screen, so joining never grows the list mid-level.
constexpr size_t kReservedSources = 64;
} // namespace

AudioOut::AudioOut(const Content& content, const GameClock& clock, Log& log, AudioDevice device)
    : content_(content), clock_(clock), log_(log), engine_(log, device) {
    // Without this, sounds played before the first beginFrame() would be stamped 0.
    engine_.setClock(clock.now());
    sources_.reserve(kReservedSources);
}

ClipPtr AudioOut::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    ClipPtr c;
    if (!content_.exists("sounds", name)) {
        log_.write(content_.shown(content_.path("sounds", name)) + ": no such sound");
    } else {
        try {
            c = loadClip(content_.path("sounds", name).string());
        } catch (const AudioError& e) {
            log_.write(e.what());
        }
    }
    clips_.emplace(name, c);
    return c;
}

void AudioOut::playOneShot(Object& source, const SoundRef& sound) {
    if (sound.empty()) return;
    ClipPtr c = clip(sound.name);
    if (!c) return;
    const AudioSource* s = source.get<AudioSource>();
    engine_.playOneShot(c, s ? s->volume * s->gain() : 1.0f);
}

void AudioOut::preloadSources(const World& world) {
    world.forEachObject([this](const Object& o) {
        if (const AudioSource* s = o.get<AudioSource>(); s && !s->clip.empty()) clip(s->clip.name);
    });
}

void AudioOut::setVolumeOfAllActiveSources(float volume) {
    // Goes through the components, not the engine's call of the same name, so each volume field
    // follows and its gain still counts: 0.5 with a gain of 0.8 reaches the voice as 0.4.
    for (AudioSource* s : sources_) s->setVolume(volume);
}

std::span<const PlayedSound> AudioOut::playedSinceMark() const {
    const auto& all = engine_.played();
    // The engine's list can be cleared after the mark was set. With a mark of 5 and 2 plays left,
    // from becomes 2 and the span is empty.
    size_t from = std::min(mark_, all.size());
    return std::span<const PlayedSound>(all).subspan(from);
}

void AudioOut::beginFrame() { engine_.setClock(clock_.now()); }

void AudioOut::join(AudioSource& source) { sources_.push_back(&source); }

void AudioOut::leave(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

} // namespace np
