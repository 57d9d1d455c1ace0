#pragma once
// A knock when the object runs into something: plays "clip" as a one-shot, once each time
// the object starts touching (or enters the trigger of) an object whose tag is "tag".
// Screen-file fields: "clip", "tag", "volume" 0..1 (a factor on the volume of the object's
// AudioSource when it has one, which carries the sound setting). The clip is read when the component starts, so the first crash
// never waits for the disk.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace np {

class CrashSound : public Component {
public:
    SoundRef clip;
    std::string tag;
    float volume = 1.0f;

    void onStart() override;
    void onTriggerEnter(Object& other) override;
    void onContact(Object& other) override;

    int plays() const { return plays_; }

private:
    void hit(const Object& other);

    int plays_ = 0;
};

} // namespace np
