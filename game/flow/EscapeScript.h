#pragma once
// The phone's back key on one screen. It acts when the key comes up, once per press.
// Outside the main menu it loads build position GoToLevel at once. In the main menu it
// flips isRatus and then, until the player has rated ("Rated" 0), opens or closes the
// rate-us dialog; after rating it opens or closes the quit dialog (showExitDb) or quits.
// BackAllowd false, or one of AppController's hold-off flags, makes it ignore the key.
// When created it sets the main camera to 16:9.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class EscapeScript : public Component {
public:
    // Follows the honoured back presses in the main menu (true after an odd number);
    // cleared by rating from the rate-us dialog.
    static inline bool isRatus = false;

    int32_t GoToLevel = 1;
    bool isMainMenu = false;
    bool BackAllowd = true;
    ObjectRef rateUsDialog;
    ObjectRef quitdialog;
    bool showExitDb = false;

    void onCreate() override;
    void onUpdate(float dt) override;
};

} // namespace np
