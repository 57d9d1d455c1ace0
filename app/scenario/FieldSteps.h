#pragma once
// Scenario steps on a plain field of a component or one of the game's process-wide flags,
// named as in ScenarioNames.h (GameManager.DontPlayVideo, SceneLoader.lastSceneID):
//   expect field FIELD VALUE   the field holds VALUE (true or false, a whole number, a
//                              number, a text): numbers as every check compares them
//   set FIELD VALUE            writes VALUE into it, as if the game had
namespace np {

class ScenarioPlayer;

void addFieldSteps(ScenarioPlayer& player);

} // namespace np
