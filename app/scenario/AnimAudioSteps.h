#pragma once
namespace np {
class ScenarioPlayer;
// Checks on sound and animation:
//   expect sound NAME         a sound of that clip played since the last "expect sound" (or the start)
//   expect sounds NAME COUNT  how many times that clip has played since the run began
//   expect volume X           the listener volume, within 1e-4
//   expect state OBJECT STATE the current state of the object's AnimationPlayer
void addAnimAudioSteps(ScenarioPlayer& player);
} // namespace np
