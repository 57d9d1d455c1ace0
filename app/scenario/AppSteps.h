#pragma once
// Scenario steps about the game's place on the phone:
//   background            the game goes behind other apps (the home button, a call): the
//                         records are committed, the sound is held, a level pauses itself
//   foreground            it comes back to the front; a paused level waits for the player
//   expect audio paused   the sound is held (also: expect audio running)
//   expect safe-area L T R B   the pixels the phone keeps for itself along the left, top,
//                         right and bottom edges (--safe-area), which the UI keeps out of
namespace np {

class ScenarioPlayer;

void addAppSteps(ScenarioPlayer& player);

} // namespace np
