#pragma once
// Counts the number in its object's label up each time the label's text changes, as coins
// are counted onto the complete dialog: the label keeps the text it was given (what the
// game set and reads), while what is drawn climbs from 0 to the text's number over
// `seconds`, quick at first and slowing to its end, the words around the number as they
// are ("$ 0" ... "$ 345"). The count starts `delay` seconds after the change (the dialog
// has come up by then), with `sound` as a one-shot from its object. A text without a
// number is drawn as it is; the text a label has as it comes up is not counted.
#include <cstddef>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace np {

class TextLabel;

class CountUp : public Component {
public:
    float delay = 0.3f;   // seconds
    float seconds = 1.0f; // the count itself
    SoundRef sound;

    void onEnable() override;
    void onUpdate(float dt) override;

private:
    TextLabel* label() const;
    void show(TextLabel& label, long long value);

    std::string counted_;   // the text the count runs to
    double time_ = -1;      // since the text changed; below 0: not counting
    bool sounded_ = false;
    size_t at_ = 0, digits_ = 0; // where the number sits in the text
    long long target_ = 0;
    std::string shown_;     // reused, so counting allocates nothing after the first frame
};

} // namespace np
