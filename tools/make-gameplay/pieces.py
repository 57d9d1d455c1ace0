"""Course pieces of the gameplay screen: what a level is built from.

Every obstacle the player must not touch is a trigger tagged "Hurdles" standing on the
solid ground; walls are solid and only stop the car. Positions are metres on the ground,
yaw is degrees about the vertical (0 looks along +Z, 90 along +X).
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
    """A parked car of the garage's line-up; touching it fails the level."""
    half = VEHICLES[vehicle][2]
    box = [2 * half[0] + 0.1, 1.5, 2 * half[2] + 0.1]
    return pose({"name": name, "template": "Vehicle%d" % vehicle, "tag": "Hurdles",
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
