#pragma once
// Scenario steps about what the game shows:
//   screenshot FILE     draws the game as it is now and writes FILE as a PNG (folders are
//                       made). Needs a run that draws (--headless --render); in a run that
//                       draws nothing the step fails and says so.
//   expect sky NAME     the sky in force comes from the material NAME (content/materials)
//   expect quality N    the process-wide graphics quality level is N
namespace np {

class ScenarioPlayer;

void addRenderSteps(ScenarioPlayer& player);

} // namespace np
