#include "game/assist/AssistTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/assist/AssistToggle.h"
#include "game/assist/CameraChoice.h"
#include "game/assist/ParkingSensors.h"

namespace np {

void registerAssistTypes(TypeRegistry& types) {
    types.add<ParkingSensors>("ParkingSensors")
        .field("Panel", &ParkingSensors::Panel)
        .field("Cells", &ParkingSensors::Cells)
        .field("FrontCm", &ParkingSensors::FrontCm)
        .field("RearCm", &ParkingSensors::RearCm)
        .field("beep", &ParkingSensors::beep)
        .field("tone", &ParkingSensors::tone)
        .field("volume", &ParkingSensors::volume);
    types.add<CameraChoice>("CameraChoice")
        .field("Bay", &CameraChoice::Bay)
        .field("Caption", &CameraChoice::Caption)
        .field("stiffness", &CameraChoice::stiffness)
        .handler("NextView", &CameraChoice::NextView);
    types.add<AssistToggle>("AssistToggle")
        .field("record", &AssistToggle::record)
        .field("onText", &AssistToggle::onText)
        .field("offText", &AssistToggle::offText)
        .handler("Flip", &AssistToggle::Flip);
}

} // namespace np
