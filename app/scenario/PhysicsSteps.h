#pragma once
// Scenario steps about driving and bodies:
//   drive THROTTLE STEERING SECONDS   the first live car takes these controls (throttle
//                                     -1..1, negative reverses; steering -1..1, positive
//                                     right) for that many seconds of frames, then lets go
//   expect kinematic NAME             the object's body is frozen
//   expect dynamic NAME               the object's body is not frozen
//   tilt X Y                          the phone's accelerometer reads X and Y m/s² along its
//                                     axes from now on (Y leans across a landscape screen;
//                                     4.9, half of g, is full tilt right)
//   expect mode wheel|tilt|buttons    the player's steering-input mode
//   expect near NAME X Y Z TOLERANCE  the object's world position is within TOLERANCE m
namespace np {

class ScenarioPlayer;

void addPhysicsSteps(ScenarioPlayer& player);

} // namespace np
