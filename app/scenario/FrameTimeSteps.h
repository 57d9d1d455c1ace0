#pragma once
// Scenario steps about how long frames take, for what measures them (the quality governor,
// the showroom's stat bars):
//   frame-time SECONDS   every frame from here on reports that duration (above 0) and moves
//                        game time on by it; wait, drive and the rest count frames of it
//   expect fps N         the frame rate the screen's governor (Optimizer) measured is N,
//                        within 0.05
namespace np {

class ScenarioPlayer;

void addFrameTimeSteps(ScenarioPlayer& player);

} // namespace np
