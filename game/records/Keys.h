#pragma once
// The record store's keys, in one place: every site names a key through these.
#include <string>

namespace np::keys {

inline constexpr const char* coins = "coins";
inline constexpr const char* Level = "Level";
inline constexpr const char* ulevels = "ulevels";
inline constexpr const char* SelectedCar = "SelectedCar";
inline constexpr const char* Accepted = "Accepted";
inline constexpr const char* Rated = "Rated";
inline constexpr const char* ShowRateUS = "ShowRateUS";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* quality = "quality";
inline constexpr const char* Control = "Control";
// The promotion lists' addresses, as the main list gives them.
inline constexpr const char* InterstitialLink = "InterstitialLink";
inline constexpr const char* BannerLink = "BannerLink";
// What the promotion lists leave for the display: house interstitial first, start the
// rotation again after its last game ("true" or not), and the banner's refresh in seconds.
inline constexpr const char* CPF = "CPF";
inline constexpr const char* Repeat = "Repeat";
inline constexpr const char* BannerRefreshTime = "BannerRefreshTime";

// The parking assist's own settings, not among the game's rules.
inline constexpr const char* ParkSensors = "ParkSensors"; // 0: the distance sensors are off; absent: on
inline constexpr const char* CameraView = "CameraView";   // 0 (or absent) follow, 1 top, 2 bumper
inline constexpr const char* GhostCar = "GhostCar";       // 0: the best attempt is not shown; absent: on

// Ownership of garage vehicle n (1 to 10): "u1" .. "u10", nonzero when owned.
inline constexpr int ownedCarCount = 10;
inline std::string ownedCar(int n) { return "u" + std::to_string(n); }

} // namespace np::keys
