/*
 * Binds the names used in screen files to the members of the assist's components: field ties a
 * name to a data member, handler ties one to a method. The strings are what the files depend on
 * and are separate from the C++ names, so renaming a member leaves the files working, while
 * changing a string breaks those that use it.
 */
#include "game/assist/AssistTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/assist/AssistToggle.h"
#include "game/assist/AttemptRecorder.h"
#include "game/assist/CameraChoice.h"
#include "game/assist/GhostCar.h"
#include "game/assist/ParkingSensors.h"
#include "game/assist/ReplayView.h"
#include "game/assist/ScrubBar.h"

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
    // It has nothing to set from a file, but needs a name so that a screen can put it on the car,
    // where GhostCar looks for it.
    types.add<AttemptRecorder>("AttemptRecorder");
    // Looks is indexed by car preset, so its order in the file has to follow the preset numbers.
    types.add<GhostCar>("GhostCar").field("Looks", &GhostCar::Looks).field("opacity", &GhostCar::opacity)
        .field("glow", &GhostCar::glow);
    types.add<ReplayView>("ReplayView")
        .field("Overlay", &ReplayView::Overlay)
        .field("Hide", &ReplayView::Hide)
        .field("Camera", &ReplayView::Camera)
        .field("Bay", &ReplayView::Bay)
        .field("Looks", &ReplayView::Looks)
        .field("Segment", &ReplayView::Segment)
        .field("Contact", &ReplayView::Contact)
        .field("Bar", &ReplayView::Bar)
        .field("TimeText", &ReplayView::TimeText)
        .field("PlayCaption", &ReplayView::PlayCaption)
        .field("SpeedCaption", &ReplayView::SpeedCaption)
        .handler("Open", &ReplayView::Open)
        .handler("Close", &ReplayView::Close)
        .handler("PlayPause", &ReplayView::PlayPause)
        .handler("Speed", &ReplayView::Speed);
    types.add<ScrubBar>("ScrubBar").field("View", &ScrubBar::View);
    // One class serves several aids; record decides which of them a button switches.
    types.add<AssistToggle>("AssistToggle")
        .field("record", &AssistToggle::record)
        .field("onText", &AssistToggle::onText)
        .field("offText", &AssistToggle::offText)
        .handler("Flip", &AssistToggle::Flip);
}

} // namespace np
