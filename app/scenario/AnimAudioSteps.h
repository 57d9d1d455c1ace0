#pragma once
namespace np {
class ScenarioPlayer;
// Checks on sound and animation:
//   expect sound NAME         a sound of that clip was started by the step before the checks
//   expect sounds NAME COUNT  how many times that clip has played since the run began
//   expect volume X           the listener volume, within 1e-4
//   expect playing OBJECT STATE the current state of the object's AnimationPlayer
void addAnimAudioSteps(ScenarioPlayer& player);
} // namespace np
