/*
 * Binds string names to the menu controllers, the menu music and the frame-rate governor, with the
 * fields and handlers each one exposes. Names belong to their type, so the same handler name can
 * stand under two controllers and do different work. The handlers registered here take no
 * argument; helpers that need one, such as setQuality, are reached through a handler for each
 * choice.
 */
#include "game/menus/MenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/ManuManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuMusic.h"
#include "game/menus/Optimizer.h"

namespace np {

void registerMenuTypes(TypeRegistry& types) {
    // The split words, the finished search term and its built flag are left out: MoreGames fills
    // them itself from accountName, which is the part to set.
    types.add<ManuManager>("ManuManager")
        .field("lowimage", &ManuManager::lowimage)
        .field("mediumimage", &ManuManager::mediumimage)
        .field("highimage", &ManuManager::highimage)
        .field("SettingDialog", &ManuManager::SettingDialog)
        .field("soundOffButton", &ManuManager::soundOffButton)
        .field("soundOnButton", &ManuManager::soundOnButton)
        .field("MusicOffButton", &ManuManager::MusicOffButton)
        .field("MusicOnButton", &ManuManager::MusicOnButton)
        .field("clickmm", &ManuManager::clickmm)
        .field("accountName", &ManuManager::accountName)
        .field("CloseD", &ManuManager::CloseD)
        .handler("play", &ManuManager::play)
        .handler("OpenExitD", &ManuManager::OpenExitD)
        .handler("OpenExitY", &ManuManager::OpenExitY)
        .handler("OpenExitN", &ManuManager::OpenExitN)
        .handler("RateUS", &ManuManager::RateUS)
        .handler("MoreGames", &ManuManager::MoreGames)
        .handler("PrivacyButton", &ManuManager::PrivacyButton)
        .handler("Setting", &ManuManager::Setting)
        .handler("settingcross", &ManuManager::settingcross)
        .handler("TurnSoundon", &ManuManager::TurnSoundon)
        .handler("TurnSoundOff", &ManuManager::TurnSoundOff)
        .handler("TurnMusicon", &ManuManager::TurnMusicon)
        .handler("TurnMusicOff", &ManuManager::TurnMusicOff)
        .handler("QualityLow", &ManuManager::QualityLow)
        .handler("QualityMedium", &ManuManager::QualityMedium)
        .handler("QualityHigh", &ManuManager::QualityHigh)
        .handler("playClickSound", &ManuManager::playClickSound);
    // Several names match ManuManager's but act differently: QualityLow here closes the dialog,
    // while there it plays a click and moves the selection mark. OnRateButton and
    // OnMoreGamesButton have empty bodies, so their names can be bound but a press has no effect.
    types.add<MenuManager>("MenuManager")
        .field("SettingDialog", &MenuManager::SettingDialog)
        .handler("OnPlayButton", &MenuManager::OnPlayButton)
        .handler("OnRateButton", &MenuManager::OnRateButton)
        .handler("OnMoreGamesButton", &MenuManager::OnMoreGamesButton)
        .handler("Setting", &MenuManager::Setting)
        .handler("settingcross", &MenuManager::settingcross)
        .handler("QualityLow", &MenuManager::QualityLow)
        .handler("QualityMedium", &MenuManager::QualityMedium)
        .handler("QualityHigh", &MenuManager::QualityHigh)
        .handler("TurnSoundon", &MenuManager::TurnSoundon)
        .handler("steering", &MenuManager::steering)
        .handler("TiltFunction", &MenuManager::TiltFunction)
        .handler("TouchButtons", &MenuManager::TouchButtons);
    // clicked and playanimation stay unregistered. Play is the way in, because it checks the flag
    // before it starts the task; starting the task directly would go round that check.
    types.add<MainMenuManager>("MainMenuManager")
        .field("menucam", &MainMenuManager::menucam)
        .field("menu", &MainMenuManager::menu)
        .field("vehicleselection", &MainMenuManager::vehicleselection)
        .field("vehiclemanager", &MainMenuManager::vehiclemanager)
        .field("vehiclemenu", &MainMenuManager::vehiclemenu)
        .field("vehiclecam", &MainMenuManager::vehiclecam)
        .field("settingD", &MainMenuManager::settingD)
        .handler("SettingBtn", &MainMenuManager::SettingBtn)
        .handler("close", &MainMenuManager::close)
        .handler("Play", &MainMenuManager::Play)
        .handler("OnRat", &MainMenuManager::OnRat)
        .handler("OnMore", &MainMenuManager::OnMore);
    // The fade time is the one value to set. The playing instance and the wanted and fading flags
    // are worked out at run time.
    types.add<MenuMusic>("MenuMusic").field("fadeSeconds", &MenuMusic::fadeSeconds);
    // Nothing of the governor is set on a screen.
    types.add<Optimizer>("Optimizer");
}

} // namespace np
