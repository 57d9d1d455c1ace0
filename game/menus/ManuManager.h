#pragma once
// The main menu's controller: play (on to the garage), the exit dialog, rate, more games,
// privacy, and the settings dialog with sound, music and quality.
//
// Sound and music share one setting: both pairs of buttons write "Sound" and set the
// listener volume (1 on, 0 off). Quality low / medium / high writes "quality" 0 / 1 / 2,
// moves the selection mark and sets quality level 2 / 3 / 5. No write here flushes. The
// marks and switches start as the screen lays them out; nothing is read back at start.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class ManuManager : public Component {
public:
    ObjectRef lowimage;
    ObjectRef mediumimage;
    ObjectRef highimage;
    ObjectRef SettingDialog;
    ObjectRef soundOffButton;
    ObjectRef soundOnButton;
    ObjectRef MusicOffButton;
    ObjectRef MusicOnButton;
    SoundRef clickmm;
    // The publisher's account in the store, words separated by single spaces.
    std::string accountName;
    std::vector<std::string> _splitString;
    std::string _newString;
    bool _splitted = false; // the search term is built (once per visit)
    ObjectRef CloseD;

    void onStart() override;

    void play();
    void OpenExitD();
    void OpenExitY();
    void OpenExitN();
    void RateUS();
    void MoreGames();
    void PrivacyButton();
    void Setting();
    void settingcross();
    void TurnSoundon();
    void TurnSoundOff();
    void TurnMusicon();
    void TurnMusicOff();
    void QualityLow();
    void QualityMedium();
    void QualityHigh();
    void playClickSound();

private:
    void setSound(bool on);
    void setQuality(int record, int level, const ObjectRef& mark);
};

} // namespace np
