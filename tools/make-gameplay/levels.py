"""The levels of the gameplay screen, from the start line (z = 0, facing +Z) to the bay.

Each level is built around its driving line, the path its solution drives (paths.json,
recorded with trace.py --record on a --bare screen): the bay stands where that path ends,
and the course's pieces keep their distance from it. The courses overlap in space: only
the level being played is active.
"""
import json
import os

import crowd
from course import Course, Line, bay_pose, gap
from pieces import arrow, barrier, bay_lines, kerb, wall
from solutions import PATHS, REVERSED

# Levels where a crowd behind the bay applauds the player in.
CROWDS = {9, 24, 29}
# Where along each level's line its pop pads and drop bridges lie, metres from the start.
PADS = {20: (12.0,), 22: (13.0, 21.0), 24: (43.0,), 26: (25.0,), 27: (12.5,), 28: (12.5,), 29: (30.0,)}
BRIDGES = {21: (14.0,), 23: (14.0,), 25: (14.0,), 27: (27.0,), 29: (44.0,)}

HERE = os.path.dirname(os.path.abspath(__file__))


def load_lines():
    path = os.path.join(HERE, "paths.json")
    stored = json.load(open(path)) if os.path.exists(path) else {}
    return {int(k): v for k, v in stored.items()}


def spare_bays(c, bay, sides=(-1, 1), parked=None):
    """Painted bays beside the goal; parked holds a car index (or None) for each side."""
    for i, side in enumerate(sides):
        c.extra(c_at(bay, bay_lines, c.name("Bay"), side * 3.45, -0.8, 0, 3.0, 5.6))
        if parked and parked[i] is not None:
            c.parked(bay, side * 3.45, -0.6, 0, parked[i])


def lane_cones(c, half_width, spacing, s0, s1):
    """Cones on both sides of the line from s0 to s1: a lane half_width either side."""
    c.cones_along(half_width, spacing, s0, s1)
    c.cones_along(-half_width, spacing, s0, s1)


def c_at(frame, make, name, lx, lz, yaw, *args):
    import math
    fx, fz, fyaw = frame
    a = math.radians(fyaw)
    return make(name, fx + lx * math.cos(a) + lz * math.sin(a), fz - lx * math.sin(a) + lz * math.cos(a),
                fyaw + yaw, *args)


def level_pieces(k, c, bay):
    """The course of level k: c is its Course, bay the pose (x, z, yaw) of its bay."""
    L = c.line.length
    if k == 0:
        c.cones_along(2.0, 2.5, 2.0, L - 3)
        c.cones_along(-2.0, 2.5, 2.0, L - 3)
        c.extra(arrow("L0Arrow", 0, 3.5, 0))
        spare_bays(c, bay)
    elif k == 1:
        c.cones_along(2.1, 2.2, 1.5, L - 2)
        c.cones_along(-2.1, 2.2, 1.5, L - 2)
        spare_bays(c, bay, parked=(2, None))
    elif k == 2:
        # The straight lane is closed: a boom across it makes the car change lanes.
        c.add(barrier(c.name("Block"), 0.4, 11.5, 0, 2.6))
        c.add(barrier(c.name("Block"), 0.4, 14.5, 0, 2.6))
        c.cones_along(2.2, 2.3, 1.0)
        c.cones_along(-2.2, 2.3, 1.0)
        spare_bays(c, bay, parked=(None, 4))
    elif k == 3:
        c.apex_cones()
        c.cones_along(3.2, 3.0, 0.0, L - 4)
        c.cones_along(-3.2, 3.0, 0.0, L - 4)
        spare_bays(c, bay, parked=(1, 5))
    elif k == 4:
        # A wall of booms ahead forces the left turn; cones mark its inside.
        c.rail_along(-2.4, barrier, 3.0, 0.0, L - 3)
        c.cones_along(2.2, 1.8, 2.0, L - 3)
        c.add(barrier(c.name("Stop"), 0, 13.2, 0, 6))
        spare_bays(c, bay, parked=(6, 3))
    elif k == 5:
        c.rail_along(2.4, barrier, 2.0, 0.0, L - 2)
        c.rail_along(-2.4, barrier, 2.0, 0.0, L - 2)
        spare_bays(c, bay, parked=(0, 7))
    elif k == 6:
        # An island of booms in the middle of the U-turn.
        mid = [p for p in c.line.points if abs(abs(p[2]) - 90) < 3]
        c.add(barrier(c.name("Island"), mid[0][0], mid[0][1] - 4.5, 90, 6.0), optional=True)
        c.rail_along(-2.6, barrier, 3.0, 0.0, L - 2)
        c.cones_along(2.2, 2.4, 0.0, L - 2)
        spare_bays(c, bay, parked=(8, 2))
    elif k == 7:
        spare_bays(c, bay, parked=(5, 9))
        c.cones_along(2.4, 2.4, 0.0, 9.0)
        c.cones_along(-2.4, 2.4, 0.0, 6.0)
    elif k in (8, 15):
        # A gap between two parked cars along a kerb.
        c.parked(bay, 0, 3.75 + 0.4 + 2.4, 0, 6 if k == 8 else 4)
        c.parked(bay, 0, -3.5 - 0.6 - 2.3, 180, 5 if k == 8 else 2)
        c.at(bay, kerb, (1.65 + 0.55) * (1 if k == 8 else -1), 0, 90, 14.0)
        # The far side of the street.
        c.cones_along(2.6 if k == 8 else -2.6, 2.4, 0.0, 9.0)
        c.rail_along(4.5 if k == 8 else -4.5, kerb, 3.0, 0.0, 10.0, kind="Kerb")
    elif k == 9:
        c.gate(8.2, 2.75)
        c.gate(14.0, 2.7)
        c.cones_along(2.4, 2.4, 0.0, L - 3)
        c.cones_along(-2.4, 2.4, 0.0, L - 3)
        spare_bays(c, bay, parked=(7, 1))
    elif k == 10:
        c.apex_cones()
        c.rail_along(-2.4, barrier, 2.0, L * 0.5, L - 2)
        c.rail_along(2.5, barrier, 2.0, L * 0.5, L - 2)
        c.cones_along(2.8, 2.4, 0.0, L * 0.5)
        c.cones_along(-2.8, 2.4, 0.0, L * 0.5)
        spare_bays(c, bay, parked=(3, 8))
    elif k == 11:
        c.rail_along(2.5, barrier, 3.0, 0.0, 18)
        c.cones_along(-2.3, 2.4, 0.0, 16)
        spare_bays(c, bay, parked=(9, 0))
    elif k == 12:
        c.gate(6.5, 2.8)
        c.gate(12.0, 2.8)
        c.gate(18.5, 2.8)
        c.cones_along(2.5, 2.6)
        c.cones_along(-2.5, 2.6)
        spare_bays(c, bay, parked=(4, 6))
    elif k == 13:
        # An aisle between two rows of parked cars.
        for i, v in enumerate((2, 5, 0, 7)):
            c.parked((4.6, 2.0 + i * 3.4, 90), 0, 0, 0, v)
        spare_bays(c, bay, parked=(1, 9))
        c.cones_along(-2.3, 2.4, 0.0, 7.0)
    elif k == 14:
        c.cones_along(2.3, 2.4, 0.0)
        c.cones_along(-2.3, 2.4, 0.0, 6.0)
        spare_bays(c, bay, parked=(3, 7))
    elif k == 16:
        c.rail_along(2.2, kerb, 1.5, 0.0, L - 2, kind="Kerb")
        c.rail_along(-2.2, kerb, 1.5, 0.0, L - 2, kind="Kerb")
        c.apex_cones(0.5)
        spare_bays(c, bay, parked=(5, 4))
    elif k == 17:
        c.apex_cones()
        c.cones_along(3.0, 3.0, 0.0, 12)
        spare_bays(c, bay, parked=(6, 8))
    elif k == 18:
        # The island stands in the middle of the hairpin, half way between its two legs.
        mid = [p for p in c.line.points if abs(abs(p[2]) - 90) < 3]
        if mid:
            c.add(barrier(c.name("Island"), mid[0][0], mid[0][1] - 4.0, 90, 4.0), optional=True)
        c.rail_along(-2.5, barrier, 3.0, 0.0, L - 2)
        c.cones_along(2.2, 2.2, 0.0, L - 2)
        spare_bays(c, bay, parked=(2, 9))
    elif k == 19:
        c.apex_cones()
        c.parked(bay, 0, 3.75 + 0.4 + 2.4, 0, 9)
        c.parked(bay, 0, -3.5 - 0.6 - 2.3, 180, 3)
        c.at(bay, kerb, 1.65 + 0.55, 0, 90, 14.0)
        c.cones_along(2.6, 2.8, 0.0, 10)
    elif k == 20:
        lane_cones(c, 2.3, 2.4, 0.0, 8.0)
        spare_bays(c, bay, parked=(0, None))
    elif k == 21:
        lane_cones(c, 2.3, 2.2, 0.0, 3.5)
        spare_bays(c, bay, parked=(None, 5))
    elif k == 22:
        c.rail_along(2.4, barrier, 3.0, 2.0, L - 3)
        c.rail_along(-2.4, barrier, 3.0, 2.0, L - 3)
    elif k == 23:
        # A wall of booms ahead of the raised road's end: the way on is to the left.
        lane_cones(c, 2.3, 2.2, 0.0, 3.5)
        c.add(barrier(c.name("Stop"), c.line.at(26.0)[0], c.line.at(26.0)[1] + 10.5, 0, 7))
        c.rail_along(-2.6, barrier, 3.0, 27.0, L - 2)
        spare_bays(c, bay, parked=(2, 6))
    elif k == 24:
        c.apex_cones()
        lane_cones(c, 2.6, 3.0, 30.0, L - 3)
        spare_bays(c, bay, parked=(8, 1))
    elif k == 25:
        lane_cones(c, 2.3, 2.2, 0.0, 3.5)
        spare_bays(c, bay, parked=(4, 7))
    elif k == 26:
        # The straight lane is closed by a boom: change lanes, then dash over the pad.
        c.add(barrier(c.name("Block"), 0.4, 9.5, 0, 2.6))
        c.add(barrier(c.name("Block"), 0.4, 12.5, 0, 2.6))
        lane_cones(c, 2.4, 2.6, 0.0, L - 3)
        spare_bays(c, bay, parked=(3, None))
    elif k == 27:
        lane_cones(c, 2.3, 2.4, 0.0, 15.0)
        spare_bays(c, bay, parked=(9, 0))
    elif k == 28:
        # A gap between two parked cars along a kerb, past a pad.
        c.parked(bay, 0, 3.75 + 0.4 + 2.4, 0, 7)
        c.parked(bay, 0, -3.5 - 0.6 - 2.3, 180, 2)
        c.at(bay, kerb, 1.65 + 0.55, 0, 90, 14.0)
        lane_cones(c, 2.4, 2.4, 0.0, 9.0)
    elif k == 29:
        c.apex_cones()
        lane_cones(c, 2.6, 3.0, 18.0, 32.0)
        spare_bays(c, bay, parked=(6, 4))
    for at in PADS.get(k, ()):
        c.pad(at)
    for at in BRIDGES.get(k, ()):
        c.canal(at)
    if k in CROWDS:
        c.extra(crowd.stand("L%d" % k, bay))


def build(bare=False):
    """The level objects and parking points; bare leaves the courses empty and the bay far
    off (for recording a new driving line)."""
    lines = load_lines()
    objects, points = [], []
    for k in sorted(PATHS):
        line = Line(lines.get(k, [[0, -1.9, 0], [0, 10, 0]]))
        bay = bay_pose(line, k in REVERSED) if not bare else (300, 300, 0)
        c = Course(k, line)
        if not bare:
            level_pieces(k, c, bay)
            # The bay's solid head wall must stay clear of the way in too.
            head = c_at(bay, wall, "Head", 0, 3.75, 0, 3.8)
            head["tag"] = "Hurdles"
            if gap(line, head) < 0.2:
                raise SystemExit("level %d: the driving line runs into the bay's head wall" % k)
        points.append({"name": "Park%d" % k, "position": [bay[0], 0, bay[1]], "rotation": [0, bay[2], 0]})
        objects.append({"name": "Level%d" % k, "active": False, "children": c.pieces})
    return objects, points


__all__ = ["build", "wall"]
