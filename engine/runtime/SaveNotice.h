#pragma once
// Tells the player, over whatever screen is up, when the record store can no longer save
// ("Progress cannot be saved: disk full") and when it can again. The game goes on either
// way: the store keeps every change in memory until a save works.
#include <string>

namespace np {

class Notice;
class RecordStore;

class SaveNotice {
public:
    static constexpr float kFailingSeconds = 8;
    static constexpr float kWorkingAgainSeconds = 4;

    // Listens to the store until destroyed; the store and the notice must outlive it.
    SaveNotice(RecordStore& records, Notice& notice);
    ~SaveNotice();
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    static std::string failingText(const std::string& problem) { return "Progress cannot be saved: " + problem; }
    static constexpr const char* workingAgainText = "Progress is being saved again";

private:
    RecordStore& records_;
};

} // namespace np
