#pragma once
// A settings button that turns one of the parking assist's aids on and off: its record
// (absent reads as on) holds 1 or 0, written without a flush as the other settings are, and
// its caption says which is in force. The aid reads the record when the next level starts.
#include <string>

#include "engine/core/Component.h"

namespace np {

class AssistToggle : public Component {
public:
    std::string record;   // the aid's record, such as "ParkSensors"
    std::string onText;   // the caption while on: "SENSORS: ON"
    std::string offText;

    void onStart() override;
    void Flip();

    static bool isOn(const class RecordStore& records, const std::string& key);

private:
    void show();
};

} // namespace np
