#pragma once
// Scenario steps about the parking assist:
//   expect sensor front|rear CM TOLERANCE  the nearest reading of that bumper's sensors,
//                                          in centimetres, within TOLERANCE cm
//   expect sensor front|rear clear         nothing within that bumper's range
//   expect beeping                         the sensors sound (pips or the held tone)
//   expect silent                          they do not
//   camera follow|top|bumper               the view button pressed until that view is in force
//   expect camera follow|top|bumper        the driving view in force
//   replay open                            the active dialog's replay button pressed
//   replay close                           the replay's close button pressed
//   replay scrub SECONDS                   the time bar dragged to that time
//   expect replay-car near X Y Z TOLERANCE the replayed car within TOLERANCE m of there
//   expect ghost near X Y Z TOLERANCE      the level's ghost car within TOLERANCE m of there
namespace np {

class ScenarioPlayer;

void addAssistSteps(ScenarioPlayer& player);

} // namespace np
