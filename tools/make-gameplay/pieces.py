"""Course pieces of the gameplay screen: what a level is built from.

Every obstacle the player must not touch is a trigger tagged "Hurdles" standing on the
solid ground; walls and raised roads are solid and only stop or carry the car; pop pads
and drop bridges move when the car's wheels touch them. Positions are metres on the
ground, yaw is degrees about the vertical (0 looks along +Z, 90 along +X).
"""
import math

from vehicles import VEHICLES, r3

CONCRETE = [0.46, 0.47, 0.52, 1]


def pose(o, x, z, yaw=0.0, y=0.0):
    o["position"] = r3([x, y, z])
    if yaw:
        o["rotation"] = [0, round(float(yaw), 3), 0]
    return o


def mesh(**fields):
    m = {"type": "MeshRenderer"}
    m.update(fields)
    return m


def hurdle_box(size, center_y):
    return {"type": "RigidBody", "shape": "box", "size": r3(size), "center": [0, round(center_y, 3), 0], "trigger": True}


def cone(name, x, z):
    return pose({"name": name, "template": "Cone"}, x, z)


def cone_row(prefix, x0, z0, x1, z1, n):
    """n cones evenly from (x0, z0) to (x1, z1), both ends included."""
    out = []
    for i in range(n):
        t = i / (n - 1) if n > 1 else 0.0
        out.append(cone("%s%d" % (prefix, i), x0 + (x1 - x0) * t, z0 + (z1 - z0) * t))
    return out


def barrier(name, x, z, yaw, length):
    """A striped boom across the way; its length runs along the piece's own X."""
    return pose({"name": name, "tag": "Hurdles", "components": [
        mesh(mesh={"name": "barrier", "stripes": max(2, int(round(length * 2)))}, size=r3([length, 1.1, 0])),
        hurdle_box([length, 1.0, 0.35], 0.6)]}, x, z, yaw)


def along(prefix, make, x0, z0, x1, z1, piece=4.0):
    """Pieces made by make(name, x, z, yaw, length) laid end to end from (x0, z0) to (x1, z1)."""
    length = math.hypot(x1 - x0, z1 - z0)
    n = max(1, int(math.ceil(length / piece - 1e-6)))
    yaw = -math.degrees(math.atan2(z1 - z0, x1 - x0))
    return [make("%s%d" % (prefix, i), x0 + (x1 - x0) * (i + 0.5) / n, z0 + (z1 - z0) * (i + 0.5) / n, yaw, length / n)
            for i in range(n)]


def barrier_line(prefix, x0, z0, x1, z1, piece=4.0):
    return along(prefix, barrier, x0, z0, x1, z1, piece)


def kerb(name, x, z, yaw, length):
    """A red and white kerb; its hurdle reaches up to the car's underside, so riding onto it counts."""
    return pose({"name": name, "tag": "Hurdles", "components": [
        mesh(mesh="kerb", size=r3([length, 0.16, 0.32])),
        hurdle_box([length, 0.9, 0.4], 0.5)]}, x, z, yaw)


def kerb_line(prefix, x0, z0, x1, z1, piece=4.0):
    return along(prefix, kerb, x0, z0, x1, z1, piece)


def parked_car(name, x, z, yaw, vehicle):
    """A parked car of the garage's line-up, its lights off; touching it fails the level."""
    half = VEHICLES[vehicle][2]
    box = [2 * half[0] + 0.1, 1.5, 2 * half[2] + 0.1]
    return pose({"name": name, "template": "Parked%d" % vehicle, "tag": "Hurdles",
                 "components": [hurdle_box(box, 0.85)]}, x, z, yaw)


def wall(name, x, z, yaw, length, height=1.2, neon=(0.2, 0.85, 1.0)):
    """A solid concrete wall with a neon strip along its top; its length runs along X."""
    return pose({"name": name, "components": [
        mesh(mesh="box", size=r3([length, height, 0.4]), color=CONCRETE),
        {"type": "RigidBody", "shape": "box", "size": r3([length, height, 0.4])}],
        "children": [{"name": name + "Neon", "position": [0, round(height / 2 + 0.04, 3), 0], "components": [
            mesh(mesh="box", size=r3([length, 0.08, 0.44]), color=[neon[0], neon[1], neon[2], 1],
                 emission=list(neon), emissionStrength=1.8, unlit=True, castsShadow=False)]}]}, x, z, yaw,
        y=height / 2)


def wall_line(name, x0, z0, x1, z1, height=1.2, neon=(0.2, 0.85, 1.0)):
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(z1 - z0, x1 - x0))
    return [wall(name, (x0 + x1) / 2, (z0 + z1) / 2, -yaw, length, height, neon)]


def bay_lines(name, x, z, yaw, width=2.8, length=5.4):
    """A painted bay that is not the goal: white lines only."""
    return pose({"name": name, "components": [
        mesh(mesh="bayOutline", size=r3([width, 0, length]), color=[0.94, 0.94, 0.92, 1], castsShadow=False)]},
        x, z, yaw)


def arrow(name, x, z, yaw):
    """A painted arrow on the ground pointing along the piece's +Z: a hint of the way."""
    return pose({"name": name, "components": [
        mesh(mesh="decal", size=[0.5, 0, 2.2], color=[0.95, 0.95, 0.9, 1], castsShadow=False)],
        "children": [
            pose({"name": name + "L", "components": [
                mesh(mesh="decal", size=[0.4, 0, 1.3], color=[0.95, 0.95, 0.9, 1], castsShadow=False)]},
                -0.35, 1.0, 40),
            pose({"name": name + "R", "components": [
                mesh(mesh="decal", size=[0.4, 0, 1.3], color=[0.95, 0.95, 0.9, 1], castsShadow=False)]},
                0.35, 1.0, -40)]}, x, z, yaw)


def to_world(frame, lx, lz):
    """A point given in a frame (x, z, yaw degrees) into world coordinates."""
    fx, fz, yaw = frame
    a = math.radians(yaw)
    return fx + lx * math.cos(a) + lz * math.sin(a), fz - lx * math.sin(a) + lz * math.cos(a)


# Pop pads: a striped plate lying across the way. Half a second after the car's wheels roll
# onto one it is kicked up (UpwardsMovement: 10 N·s, so 2 kg leaves at 5 m/s; the front and
# the rear wheels touch it in turn, so a crossing kicks it twice and it flies about 3 m
# high). A moving pad is an obstacle, wrapped in a "Hurdles" volume that reaches 0.05 m past
# the plate, below the car's underside while the plate lies still. So a pad is crossed
# briskly, front wheels on to back bumper off within the half second.
POP_PAD_WIDTH = 2.8
POP_PAD_LENGTH = 0.5
POP_PAD_HEIGHT = 0.12
POP_PAD_MASS = 2.0


def pop_pad(name, x, z, yaw, width=POP_PAD_WIDTH):
    length, height = POP_PAD_LENGTH, POP_PAD_HEIGHT
    stripes = max(2, int(round(width / 0.7)))
    yellow = [1.0, 0.78, 0.08, 1]
    glow = [1.0, 0.45, 0.1]
    # Glowing yellow bars on the dark plate: the plate between them is the black of the stripes.
    children = [{"name": "%sStripe%d" % (name, i), "position": [round(-width / 2 + (i + 0.5) * width / stripes, 3),
                                                                 round(height / 2 + 0.005, 3), 0],
                 "components": [mesh(mesh="box", size=r3([width / stripes / 2, 0.01, length - 0.08]), color=yellow,
                                     emission=yellow[:3], emissionStrength=1.1, unlit=True, castsShadow=False)]}
                for i in range(stripes)]
    for side, lz in (("Front", length / 2), ("Back", -length / 2)):
        children.append({"name": name + side + "Glow", "position": [0, round(height / 2 - 0.02, 3), round(lz, 3)],
                         "components": [mesh(mesh="box", size=r3([width, 0.05, 0.04]), color=glow + [1],
                                             emission=glow, emissionStrength=2.0, unlit=True, castsShadow=False)]})
    children.append({"name": name + "Moving", "tag": "Hurdles", "components": [
        {"type": "RigidBody", "shape": "box", "size": r3([width + 0.1, height + 0.1, length + 0.1]), "trigger": True}]})
    return pose({"name": name, "components": [
        mesh(mesh="box", size=r3([width, height, length]), color=[0.08, 0.08, 0.1, 1]),
        {"type": "RigidBody", "shape": "box", "size": r3([width, height, length]), "mass": POP_PAD_MASS,
         "friction": 0.8},
        {"type": "UpwardsMovement"}], "children": children}, x, z, yaw, y=height / 2)


# Drop bridges: a raised road (ramps up to decks DECK_HEIGHT high) over a glowing canal,
# spanned by a steel bridge held in place (kinematic) until the car's wheels touch it; a
# second later it lets go (Suspension) and falls into the canal. The canal is a "Hurdles"
# volume CANAL_DEPTH deep: a car on the decks stands clear above it, one that falls in
# (with the bridge, or off a deck's end) touches it.
DECK_HEIGHT = 0.6
DECK_WIDTH = 4.4
RAMP_LENGTH = 6.0
CANAL_DEPTH = 0.62
BRIDGE_THICKNESS = 0.15
CONCRETE_TOP = [0.52, 0.53, 0.58, 1]


def slab(name, frame, lz0, lz1, h0, h1, neon=(0.2, 0.85, 1.0)):
    """A solid block of raised road in a frame (x, z, yaw), its top face running from height
    h0 at lz0 to h1 at lz1 along the frame's Z: a deck when h0 == h1, else a ramp. The block
    is DECK_HEIGHT thick below its top face; what of it lies under the ground is never seen."""
    run, rise = lz1 - lz0, h1 - h0
    length = math.hypot(run, rise)
    pitch = -math.degrees(math.atan2(rise, run))  # negative: rises toward +Z
    a = math.radians(pitch)
    # The block's centre lies half its thickness below the middle of its top face.
    mid_z = (lz0 + lz1) / 2 - DECK_HEIGHT / 2 * math.sin(a)
    mid_y = (h0 + h1) / 2 - DECK_HEIGHT / 2 * math.cos(a)
    x, z = to_world(frame, 0, mid_z)
    o = {"name": name, "position": r3([x, mid_y, z]), "rotation": [round(pitch, 3), round(float(frame[2]), 3), 0],
         "components": [mesh(mesh="box", size=r3([DECK_WIDTH, DECK_HEIGHT, length]), color=CONCRETE_TOP),
                        {"type": "RigidBody", "shape": "box", "size": r3([DECK_WIDTH, DECK_HEIGHT, length])}],
         "children": [{"name": name + "Edge" + side, "position": r3([s * (DECK_WIDTH / 2 - 0.05), DECK_HEIGHT / 2 + 0.01, 0]),
                       "components": [mesh(mesh="box", size=r3([0.1, 0.03, length]), color=list(neon) + [1],
                                           emission=list(neon), emissionStrength=1.8, unlit=True, castsShadow=False)]}
                      for side, s in (("L", 1), ("R", -1))]}
    return o


def bridge(name, x, z, yaw, span):
    """The drop bridge itself: a steel plate over the canal, warning stripes at both ends."""
    glow = [1.0, 0.2, 0.3]
    children = [{"name": name + "Stripe" + end, "position": r3([0, BRIDGE_THICKNESS / 2 + 0.005, s * (span / 2 - 0.12)]),
                 "components": [mesh(mesh="box", size=r3([DECK_WIDTH - 0.1, 0.01, 0.16]), color=[1.0, 0.78, 0.08, 1],
                                     castsShadow=False)]}
                for end, s in (("In", -1), ("Out", 1))]
    children += [{"name": name + "Glow" + side, "position": r3([s * (DECK_WIDTH / 2 - 0.05), 0, 0]),
                  "components": [mesh(mesh="box", size=r3([0.06, BRIDGE_THICKNESS + 0.02, span]), color=glow + [1],
                                      emission=glow, emissionStrength=2.2, unlit=True, castsShadow=False)]}
                 for side, s in (("L", 1), ("R", -1))]
    return pose({"name": name, "components": [
        mesh(mesh="box", size=r3([DECK_WIDTH, BRIDGE_THICKNESS, span]), color=[0.36, 0.38, 0.44, 1], gloss=0.5),
        {"type": "RigidBody", "shape": "box", "size": r3([DECK_WIDTH, BRIDGE_THICKNESS, span]), "mass": 300,
         "kinematic": True},
        {"type": "Suspension"}], "children": children}, x, z, yaw, y=DECK_HEIGHT - BRIDGE_THICKNESS / 2)


def canal(name, x, z, yaw, span, width):
    """The glowing water under a bridge: a "Hurdles" volume, its light, and the banks it runs
    between (as high as the decks, on both sides of the road)."""
    water = [0.1, 0.55, 1.0]
    bank = (width - DECK_WIDTH) / 2
    children = [{"name": name + "Water", "position": [0, round(CANAL_DEPTH * 0.35, 3), 0], "components": [
        mesh(mesh="box", size=r3([width, CANAL_DEPTH * 0.7, span]), color=water + [1], emission=water,
             emissionStrength=1.1, unlit=True, opacity=0.55, blend="additive", castsShadow=False)]},
        {"name": name + "Bed", "components": [
            mesh(mesh="decal", size=r3([width, 0, span]), color=water + [1], emission=water, emissionStrength=0.9,
                 unlit=True, castsShadow=False)]}]
    for side, sx in (("L", 1), ("R", -1)):
        for end, sz in (("In", -1), ("Out", 1)):
            children.append({"name": name + "Bank" + side + end,
                             "position": r3([sx * (DECK_WIDTH / 2 + bank / 2), DECK_HEIGHT / 2, sz * (span / 2 + 0.6)]),
                             "components": [mesh(mesh="box", size=r3([bank, DECK_HEIGHT, 1.2]), color=CONCRETE_TOP),
                                            {"type": "RigidBody", "shape": "box", "size": r3([bank, DECK_HEIGHT, 1.2])}],
                             "children": [{"name": name + "Bank" + side + end + "Neon",
                                           "position": r3([0, DECK_HEIGHT / 2 + 0.01, -sz * 0.58]), "components": [
                                               mesh(mesh="box", size=r3([bank, 0.03, 0.06]), color=water + [1],
                                                    emission=water, emissionStrength=2.0, unlit=True,
                                                    castsShadow=False)]}]})
    return pose({"name": name, "tag": "Hurdles", "components": [
        {"type": "RigidBody", "shape": "box", "size": r3([width, CANAL_DEPTH, span]),
         "center": [0, round(CANAL_DEPTH / 2, 3), 0], "trigger": True}], "children": children}, x, z, yaw)
