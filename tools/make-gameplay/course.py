"""Placing course pieces around a level's driving line.

A level's line is the path its solution drives (paths.json, one [x, z, heading] every
0.1 s; heading in degrees, 0 along +Z, positive toward +X, which is the car's left). The
pieces keep a clear gap from the car at every point of the line, so the level can be
finished, and the generator refuses a placed piece that comes closer.
"""
import math

from pieces import DECK_HEIGHT, DECK_WIDTH, RAMP_LENGTH, barrier, bridge, canal, cone, kerb, parked_car, pop_pad, pose, slab
from vehicles import VEHICLES

CAR = VEHICLES[0][2]   # the hatchback, which the solutions drive
GAP = 0.35             # m, the least gap kept between the car and a hurdle
PUSHES = (0.0, 0.3, 0.6, 0.9)  # m, how far a piece beside the line may step out to keep GAP


class Line:
    def __init__(self, points):
        self.points = points
        self.s = [0.0]
        for a, b in zip(points, points[1:]):
            self.s.append(self.s[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))

    @property
    def length(self):
        return self.s[-1]

    def at(self, s):
        """(x, z, heading radians) at arc length s."""
        s = max(0.0, min(self.length, s))
        for i in range(1, len(self.s)):
            if self.s[i] >= s:
                a, b = self.points[i - 1], self.points[i]
                span = self.s[i] - self.s[i - 1] or 1.0
                t = (s - self.s[i - 1]) / span
                return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, math.radians(a[2] + (b[2] - a[2]) * t))
        p = self.points[-1]
        return p[0], p[1], math.radians(p[2])

    def offset(self, s, lateral, ahead=0.0):
        """A point beside the line: lateral metres to the car's left (+) or right (-)."""
        x, z, h = self.at(s)
        # Forward is (sin h, cos h); the car's left is (cos h, -sin h).
        return x + lateral * math.cos(h) + ahead * math.sin(h), z - lateral * math.sin(h) + ahead * math.cos(h), h

    def end(self):
        p = self.points[-1]
        return p[0], p[1], p[2]

    def car_boxes(self):
        for x, z, h in self.points:
            yield corners(x, z, math.radians(h), CAR[0], CAR[2])


def corners(x, z, yaw, hx, hz):
    c, s = math.cos(yaw), math.sin(yaw)
    return [(x + lx * c + lz * s, z - lx * s + lz * c) for lx, lz in ((-hx, -hz), (hx, -hz), (hx, hz), (-hx, hz))]


def _seg(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / (dx * dx + dz * dz or 1)))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz)


def _inside(p, poly):
    sign = 0
    for i in range(4):
        a, b = poly[i], poly[(i + 1) % 4]
        cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        if cross:
            if not sign:
                sign = 1 if cross > 0 else -1
            elif (cross > 0) != (sign > 0):
                return False
    return True


def _poly_gap(a, b):
    if any(_inside(p, b) for p in a) or any(_inside(p, a) for p in b):
        return 0.0
    return min(min(_seg(p, b[i], b[(i + 1) % 4]) for p in a for i in range(4)),
               min(_seg(p, a[i], a[(i + 1) % 4]) for p in b for i in range(4)))


def footprint(piece):
    """The ground outline of a hurdle piece: ("circle", x, z, r) or ("box", corners)."""
    x, _, z = piece["position"]
    yaw = math.radians(piece.get("rotation", [0, 0, 0])[1])
    if piece.get("template") == "Cone":
        return ("circle", x, z, 0.25)
    for c in piece.get("components", []):
        if c["type"] == "RigidBody":
            return ("box", corners(x, z, yaw, c["size"][0] / 2, c["size"][2] / 2))
    return None


def gap(line, piece):
    """The least gap between the car anywhere on the line and the piece, metres."""
    fp = footprint(piece)
    best = 1e9
    for box in line.car_boxes():
        if fp[0] == "circle":
            _, x, z, r = fp
            d = -r if _inside((x, z), box) else min(_seg((x, z), box[i], box[(i + 1) % 4]) for i in range(4)) - r
        else:
            d = _poly_gap(box, fp[1])
        best = min(best, d)
    return best


class Course:
    """The pieces of one level, checked against its line as they are added."""

    def __init__(self, level, line):
        self.level = level
        self.line = line
        self.pieces = []
        self.count = {}

    def name(self, kind):
        n = self.count.get(kind, 0)
        self.count[kind] = n + 1
        return "L%d%s%d" % (self.level, kind, n)

    def add(self, piece, optional=False):
        """Adds a hurdle; an optional one that would crowd the line is left out instead."""
        if piece.get("tag") == "Hurdles" or piece.get("template") == "Cone":
            d = gap(self.line, piece)
            if d < GAP:
                if optional:
                    return False
                raise SystemExit("level %d: %s comes within %.2f m of the driving line" % (self.level, piece["name"], d))
        self.pieces.append(piece)
        return True

    def extra(self, piece):
        """Scenery that the car cannot touch (painted lines, solid walls far off)."""
        self.pieces.append(piece)

    # Pieces along the line.
    def cones_along(self, lateral, spacing=2.4, s0=0.0, s1=None, ahead=0.0):
        s1 = self.line.length if s1 is None else s1
        s = s0
        while s <= s1 + 1e-6:
            # On a bend the inside of the line comes closer: such a cone steps out a little.
            for push in PUSHES:
                x, z, _ = self.line.offset(s, lateral + push * (1 if lateral > 0 else -1), ahead)
                if self.add(cone("L%dCone%d" % (self.level, self.count.get("Cone", 0)), x, z), optional=True):
                    self.count["Cone"] = self.count.get("Cone", 0) + 1
                    break
            s += spacing

    def rail_along(self, lateral, make, piece=3.0, s0=0.0, s1=None, kind="Rail"):
        """Barriers or kerbs end to end beside the line, turned with it."""
        s1 = self.line.length if s1 is None else s1
        s = s0
        while s + piece / 2 <= s1 + 1e-6:
            for push in PUSHES:
                x, z, h = self.line.offset(s + piece / 2, lateral + push * (1 if lateral > 0 else -1))
                n = self.count.get(kind, 0)
                # A piece's length runs along its own X: turned a quarter from the heading.
                yaw = math.degrees(h) - 90
                if self.add(make("L%d%s%d" % (self.level, kind, n), x, z, yaw, piece * 0.96), optional=True):
                    self.count[kind] = n + 1
                    break
            s += piece

    def apex_cones(self, clearance=0.45):
        """Slalom cones: one on the inside of each swing, the car weaving round them."""
        pts = self.line.points
        # The swings' far points are where the heading changes sign (the line runs along +Z).
        for i in range(1, len(pts)):
            a, b = pts[i - 1][2], pts[i][2]
            if a and b and (a > 0) != (b > 0) and abs(a - b) < 5:
                # Heading crosses zero: the car is at its furthest out; the cone goes on the
                # side it is turning toward.
                turning_right = pts[i][2] < pts[i - 1][2]
                s = self.line.s[i]
                side = -1 if turning_right else 1
                x, z, _ = self.line.offset(s, side * (CAR[0] + 0.25 + clearance))
                self.add(cone(self.name("Apex"), x, z), optional=True)

    def gate(self, s, width, piece=2.5):
        """Two booms across the way leaving an opening `width` wide, centred on the line."""
        for side in (1, -1):
            x, z, h = self.line.offset(s, side * (width / 2 + piece / 2))
            self.add(barrier(self.name("Gate"), x, z, math.degrees(h) + 90, piece))

    def parked(self, frame, lx, lz, yaw, vehicle):
        """A parked car placed in a frame (x, z, yaw) of the level, e.g. the bay's."""
        fx, fz, fyaw = frame
        a = math.radians(fyaw)
        x = fx + lx * math.cos(a) + lz * math.sin(a)
        z = fz - lx * math.sin(a) + lz * math.cos(a)
        self.add(parked_car(self.name("Parked"), x, z, fyaw + yaw, vehicle))

    def frame_at(self, s):
        """The line's frame (x, z, heading degrees) at arc length s."""
        x, z, h = self.line.at(s)
        return x, z, math.degrees(h)

    def pad(self, s):
        """A pop pad across the line at arc length s; the car drives over it."""
        x, z, yaw = self.frame_at(s)
        self.extra(pop_pad(self.name("Pad"), x, z, yaw))

    def canal(self, s, span=2.4, deck=2.5):
        """A drop bridge over a canal centred at arc length s, with a deck and a ramp on
        either side; the line must run straight through it. Returns the arc lengths where
        the raised road begins and ends."""
        f = self.frame_at(s)
        n = self.name("Canal")
        half = span / 2
        pieces = [
            slab(n + "RampIn", f, -(half + deck + RAMP_LENGTH), -(half + deck), 0.0, DECK_HEIGHT),
            slab(n + "DeckIn", f, -(half + deck), -half, DECK_HEIGHT, DECK_HEIGHT),
            slab(n + "DeckOut", f, half, half + deck, DECK_HEIGHT, DECK_HEIGHT),
            slab(n + "RampOut", f, half + deck, half + deck + RAMP_LENGTH, DECK_HEIGHT, 0.0),
            bridge(n + "Bridge", f[0], f[1], f[2], span - 0.04),
            canal(n + "Water", f[0], f[1], f[2], span, DECK_WIDTH + 8)]
        for p in pieces:
            self.extra(p)
        reach = half + deck + RAMP_LENGTH
        return s - reach, s + reach

    def at(self, frame, make, lx, lz, yaw, *args, optional=False):
        fx, fz, fyaw = frame
        a = math.radians(fyaw)
        x = fx + lx * math.cos(a) + lz * math.sin(a)
        z = fz - lx * math.sin(a) + lz * math.cos(a)
        return self.add(make(self.name(make.__name__.capitalize()), x, z, fyaw + yaw, *args), optional=optional)


def bay_pose(line, reversed_in, inset=1.1):
    """Where the bay goes so the car, stopped at the end of the line, stands well inside it:
    its centre `inset` metres from the bay's middle toward the head wall."""
    x, z, h = line.end()
    a = math.radians(h)
    fx, fz = math.sin(a), math.cos(a)
    if reversed_in:
        return round(x + fx * inset, 3), round(z + fz * inset, 3), round((h + 180 + 180) % 360 - 180, 2)
    return round(x - fx * inset, 3), round(z - fz * inset, 3), round(h, 2)


__all__ = ["Course", "Line", "bay_pose", "pose", "kerb", "barrier"]
