#!/usr/bin/env python3
"""Writes the solution scenario of every level (tests/scenarios/levels/levelNN.scn): from a
fresh install, play level k with the first car, drive it into the bay with drive steps
only, complete the level and check what it paid. Each path is a list of
(throttle, steering, seconds); throttle 0.5 is 10 km/h for the hatchback, and steering
is positive to the right.

    python3 tools/make-gameplay/solutions.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "tests", "scenarios", "levels"))

BRAKE = (-1, 0, 0.35)        # from 10 km/h forward to a stand
BRAKE_BACK = (1, 0, 0.3)     # from reversing to a stand
HOLD = (0, 0, 1.0)

F = 0.5                      # forward at 10 km/h
R = -0.6                     # reverse at 5.4 km/h
SETTLE = (0, 0, 0.3)         # let the car stand before the gear changes

# Brisk: the pop pads are crossed at about 30 km/h, front wheels on to back bumper off inside
# their half second; drop bridges at about 22 km/h, off before they let go a second later.
DASH = 0.9
RUSH = 0.75
BRAKE_DASH = (-1, 0, 1.25)   # from DASH speed to a stand
BRAKE_RUSH = (-1, 0, 0.95)   # from RUSH speed to a stand

# A slalom: out to the left, then three swings across, back straight.
WEAVE = [(F, -0.6, 1.2), (F, 0.6, 2.2), (F, -0.6, 2.2), (F, 0.6, 2.2), (F, -0.6, 1.1)]
# Half a slalom, as an entry to a harder part.
SWING = [(F, -0.6, 1.2), (F, 0.6, 2.2), (F, -0.6, 1.1)]
# Into a gap on the right (or left) behind the car, reversing: the parallel park.
PARALLEL_RIGHT = [(R, 1, 2.6), (R, -1, 3.0)]
PARALLEL_LEFT = [(R, -1, 2.6), (R, 1, 3.0)]

PATHS = {
    0: ("straight in", [(F, 0, 4.4), BRAKE, HOLD]),
    1: ("a gentle bend to the left", [(F, 0, 1.5), (F, -0.3, 2.2), (F, 0, 2.4), BRAKE, HOLD]),
    2: ("a lane change to the right", [(F, 0, 1.2), (F, 0.45, 1.8), (F, -0.45, 1.8), (F, 0, 2.6), BRAKE, HOLD]),
    3: ("a slalom through cones", [(F, 0, 1.2)] + WEAVE + [(F, 0, 1.5), BRAKE, HOLD]),
    4: ("a tight turn left round a barrier", [(F, 0, 2.6), (F, -1, 2.65), (F, 0, 2.2), BRAKE, HOLD]),
    5: ("an S-bend between barriers", [(F, 0, 1.5), (F, -1, 2.65), (F, 0, 1.2), (F, 1, 2.65), (F, 0, 2.0), BRAKE, HOLD]),
    6: ("a U-turn round an island", [(F, 0, 3.0), (F, -1, 5.25), (F, 0, 2.6), BRAKE, HOLD]),
    7: ("reversing into a bay between parked cars",
        [(F, 0, 4.0), BRAKE, SETTLE, (R, 1, 4.9), (R, 0, 4.4), BRAKE_BACK, HOLD]),
    8: ("parallel parking on the right", [(F, 0, 4.0), BRAKE, SETTLE] + PARALLEL_RIGHT + [BRAKE_BACK, HOLD]),
    9: ("through narrow gates", [(F, 0, 2.0), (F, 0.5, 1.4), (F, -0.5, 1.4), (F, 0, 3.0), BRAKE, HOLD]),
    10: ("a slalom into a right turn", [(F, 0, 1.2)] + SWING + [(F, 0, 0.5), (F, 1, 2.65), (F, 0, 2.0), BRAKE, HOLD]),
    11: ("a U-turn, then backing into a bay",
         [(F, 0, 3.0), (F, 1, 5.25), (F, 0, 2.0), BRAKE, SETTLE, (R, -1, 4.9), (R, 0, 4.4), BRAKE_BACK, HOLD]),
    12: ("a zig-zag of narrow gates",
         [(F, 0, 1.0), (F, 0.5, 1.4), (F, -0.5, 2.8), (F, 0.5, 2.8), (F, -0.5, 1.4), (F, 0, 2.0), BRAKE, HOLD]),
    13: ("down the aisle and into a row of parked cars", [(F, 0, 4.5), (F, 1, 2.65), (F, 0, 1.5), BRAKE, HOLD]),
    14: ("backing out of the start into a side bay", [(R, 0, 2.0), (R, -1, 4.9), (R, 0, 2.2), BRAKE_BACK, HOLD]),
    15: ("parallel parking on the left", [(F, 0, 4.0), BRAKE, SETTLE] + PARALLEL_LEFT + [BRAKE_BACK, HOLD]),
    16: ("a kerbed chicane", [(F, 0, 1.5), (F, 1, 1.6), (F, -1, 3.2), (F, 1, 1.6), (F, 0, 2.0), BRAKE, HOLD]),
    17: ("a slalom, then reversing between parked cars",
         [(F, 0, 1.2)] + SWING + [(F, 0, 3.0), BRAKE, SETTLE, (R, 1, 4.9), (R, 0, 4.2), BRAKE_BACK, HOLD]),
    18: ("a hairpin and a right turn", [(F, 0, 1.0), (F, -1, 5.25), (F, 0, 1.0), (F, 1, 2.65), (F, 0, 1.5), BRAKE, HOLD]),
    20: ("a pop pad across the lane, crossed briskly", [(F, 0, 0.8), (DASH, 0, 2.6), BRAKE_DASH, HOLD]),
    21: ("a drop bridge over the canal", [(F, 0, 1.0), (RUSH, 0, 4.0), BRAKE_RUSH, HOLD]),
    22: ("two pop pads between barriers", [(F, 0, 0.8), (DASH, 0, 3.4), BRAKE_DASH, HOLD]),
    23: ("a drop bridge, then a left turn round a barrier",
         [(F, 0, 1.0), (RUSH, 0, 4.0), (F, 0, 1.0), (F, -1, 2.65), (F, 0, 1.6), BRAKE, HOLD]),
    24: ("a slalom, then a pop pad", [(F, 0, 1.2)] + WEAVE + [(F, 0, 0.5), (DASH, 0, 2.8), BRAKE_DASH, HOLD]),
    25: ("over a drop bridge and backing into a bay",
         [(F, 0, 1.0), (RUSH, 0, 4.0), (F, 0, 2.35), BRAKE, SETTLE, (R, 1, 4.9), (R, 0, 3.6), BRAKE_BACK, HOLD]),
    26: ("a lane change onto a pop pad", [(F, 0, 1.2), (F, 0.45, 1.8), (F, -0.45, 1.8), (DASH, 0, 2.6), BRAKE_DASH,
                                          HOLD]),
    27: ("a pop pad, then a drop bridge", [(F, 0, 0.8), (DASH, 0, 4.8), BRAKE_DASH, HOLD]),
    28: ("a pop pad, then parallel parking on the right",
         [(F, 0, 0.8), (DASH, 0, 2.6), BRAKE_DASH, HOLD, (F, 0, 2.0), BRAKE, SETTLE] + PARALLEL_RIGHT +
         [(R, 0, 0.4), BRAKE_BACK, HOLD]),
    29: ("a swing, a pop pad and a drop bridge", [(F, 0, 1.2)] + SWING + [(F, 0, 0.5), (DASH, 0, 5.0), BRAKE_DASH,
                                                                       HOLD]),
    19: ("a slalom, a U-turn and a parallel park",
         [(F, 0, 1.2)] + SWING + [(F, 0, 0.8), (F, 1, 5.25), (F, 0, 6.0), BRAKE, SETTLE] + PARALLEL_RIGHT +
         [BRAKE_BACK, HOLD]),
}

# Levels finished by backing into the bay.
REVERSED = {7, 8, 11, 14, 15, 17, 19, 25, 28}


def scenario(level, title, steps):
    lines = ["# Level %d, %s: proven finishable with the first car from a fresh install." % (level, title),
             "set-record Level %d" % level,
             "load GamePlay",
             "wait 0.5"]
    lines += ["drive %g %g %g" % s for s in steps]
    lines += ["expect active ParkingImage",
              "press OnComplete",
              "expect inactive ParkingImage",
              "expect active %s" % ("LvlCmpltDialogue" if level <= 13 else "LvlCmpltDialogueRateus"),
              "expect kinematic Car0",
              # A fresh install's 500 coins from the parking judge, plus the reward.
              "expect record coins between 800 899",
              "expect record ulevels 1"]
    return "\n".join(lines) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for level, (title, steps) in sorted(PATHS.items()):
        with open(os.path.join(OUT, "level%02d.scn" % level), "w") as f:
            f.write(scenario(level, title, steps))


if __name__ == "__main__":
    main()
