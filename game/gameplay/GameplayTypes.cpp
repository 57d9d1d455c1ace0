/*
 * Binds the gameplay components, their fields and their handlers to string names in the type
 * registry. Each entry pairs a name with a member pointer, so the compiler checks the member but
 * not the spelling of the name. Renaming a member leaves its string as it was, and whatever looks
 * it up by that string depends on this.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/BayFlash.h"
#include "game/gameplay/CamChanging.h"
#include "game/gameplay/ContactFlash.h"
#include "game/gameplay/CountUp.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NavAnimScript.h"
#include "game/gameplay/Parking.h"
#include "game/gameplay/scenery/SceneryTypes.h"

namespace np {

void registerGameplayTypes(TypeRegistry& types) {
    // The static flags TimerBool, DontPlayVideo and Paused are not fields here, as they belong to
    // no single instance. Handlers cover the dialog, steering and exit actions; pauseBehind stays
    // out because the lifecycle listener calls it directly.
    types.add<GameManager>("GameManager")
        .field("Levels", &GameManager::Levels)
        .field("ParkingPoints", &GameManager::ParkingPoints)
        .field("NeonParking", &GameManager::NeonParking)
        .field("Cars", &GameManager::Cars)
        .field("ParkingSignal", &GameManager::ParkingSignal)
        .field("LvlCmpltDialogue", &GameManager::LvlCmpltDialogue)
        .field("LvlCmpltDialogueRateus", &GameManager::LvlCmpltDialogueRateus)
        .field("LvlfailedDialogue", &GameManager::LvlfailedDialogue)
        .field("PausedDialogue", &GameManager::PausedDialogue)
        .field("Earned", &GameManager::Earned)
        .field("earneddd", &GameManager::earneddd)
        .field("Night", &GameManager::Night)
        .field("controlls", &GameManager::controlls)
        .field("SpawnPoints", &GameManager::SpawnPoints)
        .field("Click", &GameManager::Click)
        .field("NextButtons", &GameManager::NextButtons)
        .handler("OnComplete", &GameManager::OnComplete)
        .handler("OnPause", &GameManager::OnPause)
        .handler("OnResume", &GameManager::OnResume)
        .handler("playClickSound", &GameManager::playClickSound)
        .handler("steering", &GameManager::steering)
        .handler("Tilt", &GameManager::Tilt)
        .handler("Buttons", &GameManager::Buttons)
        .handler("OnHome", &GameManager::OnHome)
        .handler("OnRestart", &GameManager::OnRestart)
        .handler("OnNext", &GameManager::OnNext)
        .handler("OnRateUs", &GameManager::OnRateUs);
    // FrontCube and BackCube are running state, rewritten by the trigger callbacks, yet they are
    // registered too, so a value set through the registry counts as the starting state. The
    // failure flag is static and is left out.
    types.add<Parking>("Parking")
        .field("Cube1", &Parking::Cube1)
        .field("Cube2", &Parking::Cube2)
        .field("FrontCube", &Parking::FrontCube)
        .field("BackCube", &Parking::BackCube)
        .field("ParkingImage", &Parking::ParkingImage)
        .field("CarTime", &Parking::CarTime)
        .field("Cash", &Parking::Cash);
    types.add<BayFlash>("BayFlash")
        .field("Cars", &BayFlash::Cars)
        .field("Glows", &BayFlash::Glows)
        .field("rate", &BayFlash::rate)
        .field("boost", &BayFlash::boost)
        .field("breathRate", &BayFlash::breathRate)
        .field("breathDepth", &BayFlash::breathDepth);
    // The burst's age is private and not registered: it starts at -1, which means no burst until a
    // touch.
    types.add<ContactFlash>("ContactFlash")
        .field("Flash", &ContactFlash::Flash)
        .field("Outline", &ContactFlash::Outline)
        .field("tag", &ContactFlash::tag)
        .field("time", &ContactFlash::time)
        .field("growth", &ContactFlash::growth);
    // Registers the tuning values alone; the text being counted and the position of its number are
    // worked out anew from the label.
    types.add<CountUp>("CountUp")
        .field("delay", &CountUp::delay)
        .field("seconds", &CountUp::seconds)
        .field("sound", &CountUp::sound);
    // Model is the one input, since the animation player is looked up through it on each call.
    types.add<NavAnimScript>("NavAnimScript").field("Model", &NavAnimScript::Model);
    // The handlers are bound by name as well, so a renamed method keeps working for its callers as
    // long as the string stays the same.
    types.add<CamChanging>("CamChanging")
        .field("PreCam", &CamChanging::PreCam)
        .field("NextCam", &CamChanging::NextCam)
        .field("obj", &CamChanging::obj)
        .field("Count", &CamChanging::Count)
        .field("ModelGirl", &CamChanging::ModelGirl)
        .field("CanvasOn", &CamChanging::CanvasOn)
        .field("Skipbtn", &CamChanging::Skipbtn)
        .handler("three", &CamChanging::three)
        .handler("two", &CamChanging::two)
        .handler("one", &CamChanging::one)
        .handler("changeAnim", &CamChanging::changeAnim)
        .handler("AnimEvent", &CamChanging::AnimEvent)
        .handler("EndVideo", &CamChanging::EndVideo)
        .handler("SkipAnimation", &CamChanging::SkipAnimation);
    // Chained here so that one call to this function registers the scenery components as well.
    registerSceneryTypes(types);
}

} // namespace np
