// The gameplay screen's exits: home, restart, next level, rate.
#include "engine/core/Context.h"
#include "engine/records/RecordStore.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/StoreLinks.h"
#include "game/gameplay/GameManager.h"
#include "game/promo/OnEnableAdCall.h"
#include "game/promo/UtilityAds.h"
#include "game/records/Keys.h"
#include "game/records/RecordMath.h"

namespace np {

// The open pause panel has placed its ad already: leaving from it places none.
void GameManager::OnHome() {
    if (!OnEnableAdCall::dontShowAd) UtilityAds::ShowAds(context());
    playClickSound();
    loadThroughSceneLoader(context(), "MainManu");
}

void GameManager::OnRestart() {
    playClickSound();
    DontPlayVideo = false;
    loadThroughSceneLoader(context(), "GamePlay");
}

// No upper bound but the record's own: past the last level the screen plays the last one
// that exists.
void GameManager::OnNext() {
    playClickSound();
    RecordStore& records = *context().records;
    records.setInt(keys::Level, addSaturated(records.getInt(keys::Level), 1));
    loadThroughSceneLoader(context(), "GamePlay");
}

void GameManager::OnRateUs() { openLink(context(), storeDetailsLink(settingText(context(), "applicationId"))); }

} // namespace np
