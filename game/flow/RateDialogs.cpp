/*
 * Handles the presses around the rating and quit dialogs. The saved Rated record outlasts the run,
 * while the static flags isRatus and isExitDialoge can turn a press into nothing.
 */
#include "game/flow/RateDialogs.h"

#include "engine/core/Context.h"
#include "engine/records/FirstUse.h"
#include "engine/records/RecordStore.h"
#include "game/flow/AppController.h"
#include "game/flow/EscapeScript.h"
#include "game/flow/StoreLinks.h"
#include "game/records/Keys.h"

namespace np {

void RateUs::onStart() { intWithDefault(*context().records, keys::Rated, 0); }

// Rating counts as done once the link is handed over: the record is safe before it is.
void RateUs::rate() {
    RecordStore& records = *context().records;
    records.setInt(keys::Rated, 1);
    records.flush();
    openLink(context(), storeDetailsLink(GameId));
}

void RateUs::Clicked() {
    if (isRateUsDialog) {
        rate();
        // With isRatus false again, the next honoured back press in the main menu flips it to
        // true, as the first one did.
        EscapeScript::isRatus = false;
        playBtn.setActive(true);
        dialog.setActive(false);
        return;
    }
    if (EscapeScript::isRatus) return;
    rate();
    dialog.setActive(false);
}

std::string publisherSearchTerm(const std::string& name) {
    std::string term = name;
    // The swap is one for one and keeps the length: "Red Blue Games" becomes "Red+Blue+Games".
    for (char& ch : term)
        if (ch == ' ') ch = '+';
    return term;
}

void MoreGames::Clicked() {
    if (AppController::isExitDialoge) return;
    openLink(context(), storeSearchLink(publisherSearchTerm(settingText(context(), "publisherSearchTerm"))));
}

void closeDb::clicked() { db.setActive(false); }

void crossRateUsDb::isClicked() {
    mainDb.setActive(true);
    RateUsdb.setActive(false);
}

} // namespace np
