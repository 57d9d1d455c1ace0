#pragma once
// The buttons around the back key's dialogs.
//
// RateUs: makes sure "Rated" exists at start (0, flushed). Pressed inside the rate-us
// dialog it records the rating (1, flushed), opens the game's store page, clears
// EscapeScript::isRatus, shows playBtn and closes the dialog. Pressed elsewhere it does
// nothing while isRatus is set, else records the rating, opens the page and closes dialog.
// MoreGames: the publisher's store search, unless AppController::isExitDialoge is set.
// closeDb closes db; crossRateUsDb shows mainDb and hides RateUsdb.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class RateUs : public Component {
public:
    ObjectRef dialog;
    bool isRateUsDialog = false;
    ObjectRef playBtn;
    std::string GameId;

    void onStart() override;
    void Clicked();

private:
    void rate();
};

class MoreGames : public Component {
public:
    void Clicked();
};

class closeDb : public Component {
public:
    ObjectRef db;
    void clicked();
};

class crossRateUsDb : public Component {
public:
    ObjectRef mainDb;
    ObjectRef RateUsdb;
    void isClicked();
};

// The publisher's name as a store search term: every space written as "+".
std::string publisherSearchTerm(const std::string& name);

} // namespace np
