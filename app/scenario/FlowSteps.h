#pragma once
// Scenario steps about the screen flow:
//   expect placements N   N ad placements so far in this run
//   screen WxH            the screen turns or resizes to W by H pixels, as a phone's rotation
//                         does: portrait when taller than wide; the main camera takes the
//                         new shape
//   expect aspect VALUE   the main camera's aspect (width / height) is VALUE, within 1e-4
//   expect framerate N    the target frame rate is N
//   key back down         the back key goes down and stays held (one frame runs)
//   key back up           the held back key comes up (one frame runs)
namespace np {

class ScenarioPlayer;

void addFlowSteps(ScenarioPlayer& player);

} // namespace np
