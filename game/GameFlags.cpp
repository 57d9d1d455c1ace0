/*
 * Resets the program's static state and lets scripts reach it by name. resetProcessFlags hands the
 * work to each subsystem, while kFlags is a separate table of pointers to statics, so a new flag
 * needs both a reset in its subsystem and a row here to be reset and scriptable. The table holds
 * addresses, not values: a read or write through it acts on the live flag.
 */
#include "game/GameFlags.h"

#include "engine/vehicle/SteeringInput.h"
#include "game/flow/AppController.h"
#include "game/flow/Consent.h"
#include "game/flow/EscapeScript.h"
#include "game/flow/FlowFlags.h"
#include "game/gameplay/AppgController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameplayFlags.h"
#include "game/gameplay/Parking.h"
#include "game/promo/AdsBridge.h"
#include "game/promo/AppControllerAds.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/OnEnableAdCall.h"
#include "game/promo/PromoFlags.h"
#include "game/promo/UtilityAds.h"

namespace np {

// One line per folder that has process-wide flags (static members of its classes); each
// subsystem resets its own. The garage, levels and menus keep none.
void resetProcessFlags() {
    resetGameplayFlags();           // GameManager, Parking, AppgController
    resetFlowFlags();               // EscapeScript, AppController, SoundPoolInit; SceneLoader, next
    resetPromoFlags();              // AppControllerAds, AdsBridge, OnEnableAdCall, UtilityAds, CrossPromotion, GetSplashLink
    VehicleInputSettings::reset();  // the car's steering scheme: the wheel
}

namespace {

// A row compiles only if its static is a bool, int or float, because the variant holds pointers to
// just these. The names are matched exactly, odd spellings such as gameoverr and isExitDialoge
// included, so changing one breaks a script that uses it.
const ProcessFlag kFlags[] = {
    {"GameManager.TimerBool", &GameManager::TimerBool},
    {"GameManager.DontPlayVideo", &GameManager::DontPlayVideo},
    {"GameManager.Paused", &GameManager::Paused},
    {"Parking.gameoverr", &Parking::gameoverr},
    {"AppgController.Time", &AppgController::Time},
    {"EscapeScript.isRatus", &EscapeScript::isRatus},
    {"AppController.isDialogue", &AppController::isDialogue},
    {"AppController.isGameOver", &AppController::isGameOver},
    {"AppController.isGamePaused", &AppController::isGamePaused},
    {"AppController.isExitDialoge", &AppController::isExitDialoge},
    {"AppController.rewardedVideoCompleted", &AppController::rewardedVideoCompleted},
    {"AppControllerAds.PutOffLogs", &AppControllerAds::PutOffLogs},
    {"AppControllerAds.isSdkBannerShowing", &AppControllerAds::isSdkBannerShowing},
    {"AppControllerAds.isSdkInterstitialPending", &AppControllerAds::isSdkInterstitialPending},
    {"AdsBridge.VideoAdNotAvailable", &AdsBridge::VideoAdNotAvailable},
    {"OnEnableAdCall.dontShowAd", &OnEnableAdCall::dontShowAd},
    {"UtilityAds.placements", &UtilityAds::placements},
    {"CrossPromotion.totalBannerLinks", &CrossPromotion::totalBannerLinks},
    {"CrossPromotion.totalInterstitialLinks", &CrossPromotion::totalInterstitialLinks},
    {"CrossPromotion.linkNumber", &CrossPromotion::linkNumber},
    {"CrossPromotion.bannerlinkNumber", &CrossPromotion::bannerlinkNumber},
    {"CrossPromotion.BannerFirstTime", &CrossPromotion::BannerFirstTime},
    {"SoundPoolInit.activity", &SoundPoolInit::activity},
    {"VehicleInputSettings.wheel", &VehicleInputSettings::wheel},
    {"VehicleInputSettings.tilt", &VehicleInputSettings::tilt},
};

} // namespace

// The span views a table with static storage, so it and pointers into it stay valid for the life
// of the program.
std::span<const ProcessFlag> processFlags() { return kFlags; }

// A linear, case-sensitive search. Null means that no row has this name, so a caller has to test
// the result before using it.
const ProcessFlag* findProcessFlag(std::string_view name) {
    for (const ProcessFlag& f : kFlags)
        if (f.name == name) return &f;
    return nullptr;
}

} // namespace np
