/*
 * Passes a button press on to the ads bridge, and each frame mirrors the coin record into a label
 * and pays out a waiting reward.
 */
#include "game/promo/ShowRewardedVideo.h"

#include <charconv>
#include <string_view>

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/records/RecordStore.h"
#include "game/flow/AppController.h"
#include "game/promo/AdsBridge.h"
#include "game/records/Keys.h"
#include "game/records/RecordMath.h"

namespace np {

void ShowRewardedVideo::PlayVideoAd() {
    Object* o = world().findActive(AdsBridge::kObjectName);
    AdsBridge* bridge = o ? o->get<AdsBridge>() : nullptr;
    if (!bridge) {
        context().log->write("No ads bridge: the rewarded video cannot be asked for");
        return;
    }
    bridge->ShowRewardBasedVideo();
}

void ShowRewardedVideo::onUpdate(float) {
    RecordStore& records = *context().records;
    const int32_t coins = records.getInt(keys::coins);
    if (TextLabel* label = txt.get()) {
        // Formatted on the stack and written only when it differs: a frame allocates nothing.
        char digits[16];
        // An int32 needs at most 11 characters ("-2147483648"), so 16 suffice and the error code
        // needs no check.
        const auto end = std::to_chars(digits, digits + sizeof digits, coins).ptr;
        const std::string_view text(digits, size_t(end - digits));
        if (label->text != text) label->text.assign(text);
    }
    // Outside the label test, so the reward is paid even when txt refers to nothing. With 1200
    // coins the label reads 1200 in this frame, and the record becomes 1700 for the next.
    if (AppController::rewardedVideoCompleted) {
        records.setInt(keys::coins, addSaturated(coins, kReward));
        AppController::rewardedVideoCompleted = false;
    }
}

} // namespace np
