/*
 * Ties the string name of each screen-flow component to its C++ type, and the names of its fields
 * and handlers to member pointers. The strings have to match what refers to them from outside the
 * types, such as the handler names given to callLater, so odd spellings are kept as they stand.
 * Run-time state such as SceneLoader's loadingScreenHolder stays out.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/Consent.h"
#include "game/flow/EscapeScript.h"
#include "game/flow/LoadingHelpers.h"
#include "game/flow/RateDialogs.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/ScreenLink.h"
#include "game/flow/Splash.h"

namespace np {

void registerFlowTypes(TypeRegistry& types) {
    // LoadScene is overloaded, so its address alone would be ambiguous. The cast picks the int
    // form, which makes the handler name "LoadScene" mean a build position, not a screen name.
    // EnableLoadingScreen is listed because cover() schedules it by that string.
    types.add<SceneLoader>("SceneLoader")
        .field("fadePanel", &SceneLoader::fadePanel)
        .field("loadingScreen", &SceneLoader::loadingScreen)
        .field("loadingTimer", &SceneLoader::loadingTimer)
        .field("lastSceneID", &SceneLoader::lastSceneID)
        .handler("EnableLoadingScreen", &SceneLoader::EnableLoadingScreen)
        .handler("LoadScene", static_cast<void (SceneLoader::*)(int)>(&SceneLoader::LoadScene));
    // onStart reads both fields, so they have to be filled in before it runs. It also schedules
    // "Fun" by name.
    types.add<next>("next")
        .field("canshowLogs", &next::canshowLogs)
        .field("splashTimer", &next::splashTimer)
        .handler("Fun", &next::Fun);
    // The delay is the constant kDelay, so there is no field to set it by.
    types.add<Splash>("Splash").handler("Fun", &Splash::Fun);
    // Each sound has its own pair of handlers without arguments, so a control or clip can start or
    // stop it by name alone.
    types.add<ChangeLevel>("ChangeLevel")
        .field("games", &ChangeLevel::games)
        .field("tag", &ChangeLevel::tag)
        .field("pop", &ChangeLevel::pop)
        .handler("changeLevel", &ChangeLevel::changeLevel)
        .handler("playAudioGames", &ChangeLevel::playAudioGames)
        .handler("stopAudioGames", &ChangeLevel::stopAudioGames)
        .handler("playAudioTag", &ChangeLevel::playAudioTag)
        .handler("stopAudioTag", &ChangeLevel::stopAudioTag)
        .handler("playAudiopop", &ChangeLevel::playAudiopop)
        .handler("stopAudiopop", &ChangeLevel::stopAudiopop);
    // SceneLoader has a handler of the same name, but this one only shows the object's first
    // child.
    types.add<InitLoadScreen>("InitLoadScreen")
        .field("timeToLoad", &InitLoadScreen::timeToLoad)
        .handler("EnableLoadingScreen", &InitLoadScreen::EnableLoadingScreen);
    types.add<DontDestroyOnLoads>("DontDestroyOnLoads").field("bg", &DontDestroyOnLoads::bg);
    // DestroyFadingObj is reached by name in two ways: from the fade clip's last event and from
    // the fallback timer in onStart. A lifetime of 0 or less turns that timer off.
    types.add<DestroyFader>("DestroyFader")
        .field("lifetime", &DestroyFader::lifetime)
        .handler("DestroyFadingObj", &DestroyFader::DestroyFadingObj);
    types.add<LoadingLook>("LoadingLook")
        .field("waitingState", &LoadingLook::waitingState)
        .field("revealState", &LoadingLook::revealState);
    types.add<ScreenLink>("ScreenLink")
        .field("screen", &ScreenLink::screen)
        .field("Click", &ScreenLink::Click)
        .handler("Open", &ScreenLink::Open);

    types.add<PotraitKroScreneko>("PotraitKroScreneko")
        .field("isConsent", &PotraitKroScreneko::isConsent)
        .field("consentObj", &PotraitKroScreneko::consentObj)
        .field("consentNext", &PotraitKroScreneko::consentNext)
        .handler("test", &PotraitKroScreneko::test);
    types.add<AcceptConsentBtn>("AcceptConsentBtn")
        .field("isAcceptBtn", &AcceptConsentBtn::isAcceptBtn)
        .field("isLink", &AcceptConsentBtn::isLink)
        .handler("ClickMeBtnEvent", &AcceptConsentBtn::ClickMeBtnEvent);
    types.add<toggleOnOff>("toggleOnOff")
        .field("myToggle", &toggleOnOff::myToggle)
        .field("accepted", &toggleOnOff::accepted)
        .handler("ToggleClicked", &toggleOnOff::ToggleClicked);
    types.add<SoundPoolInit>("SoundPoolInit");

    // There are no handlers because the key is read in onUpdate. isRatus is static and shared by
    // every EscapeScript, so it is not a field here.
    types.add<EscapeScript>("EscapeScript")
        .field("GoToLevel", &EscapeScript::GoToLevel)
        .field("isMainMenu", &EscapeScript::isMainMenu)
        .field("BackAllowd", &EscapeScript::BackAllowd)
        .field("rateUsDialog", &EscapeScript::rateUsDialog)
        .field("quitdialog", &EscapeScript::quitdialog)
        .field("showExitDb", &EscapeScript::showExitDb);
    types.add<RateUs>("RateUs")
        .field("dialog", &RateUs::dialog)
        .field("isRateUsDialog", &RateUs::isRateUsDialog)
        .field("playBtn", &RateUs::playBtn)
        .field("GameId", &RateUs::GameId)
        .handler("Clicked", &RateUs::Clicked);
    types.add<MoreGames>("MoreGames").handler("Clicked", &MoreGames::Clicked);
    types.add<closeDb>("closeDb").field("db", &closeDb::db).handler("clicked", &closeDb::clicked);
    types.add<crossRateUsDb>("crossRateUsDb")
        .field("mainDb", &crossRateUsDb::mainDb)
        .field("RateUsdb", &crossRateUsDb::RateUsdb)
        .handler("isClicked", &crossRateUsDb::isClicked);
}

} // namespace np
