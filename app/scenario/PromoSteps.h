#pragma once
// Scenario steps of the house promotion (the feed loader and the promotion display):
//   serve-promo DIR                    serves content/DIR on 127.0.0.1 (PromoServer.h) and
//                                      starts the game again pointed at it, as restart-app
//   wait-downloads                     frames until no feed or banner download is in flight
//   wait-downloads N                   at most N rounds: the downloads in flight end, then a
//                                      frame hands them over (and may start the next)
//   install APPID                      that game is on the device from now on
//   expect banner showing|hidden       the house banner is on screen
//   expect banner-game ID              the game a tap on the house banner opens ("none": no
//                                      banner up, or its entry has gone from the list)
//   expect interstitial showing|hidden the house interstitial is on screen
//   expect interstitial-game ID        the game the house interstitial on screen shows ("none")
//   expect promo-lists banner N interstitial N   the display's game counts
namespace np {

class ScenarioPlayer;

void addPromoSteps(ScenarioPlayer& player);

} // namespace np
