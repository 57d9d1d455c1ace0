"""An applauding crowd on a small stand behind the bay (AudienceAnim keeps each spectator in
its "applause" state): seven figures in two rows, some clapping, some cheering with their
arms up, each in its own shirt. Scenery only, with no bodies: the car never reaches it.
"""
from intro import key, part, pivot
from pieces import mesh, to_world

SHIRTS = [[0.95, 0.25, 0.55, 1], [0.2, 0.75, 1.0, 1], [1.0, 0.8, 0.2, 1], [0.55, 0.35, 1.0, 1],
          [0.3, 0.9, 0.5, 1], [1.0, 0.5, 0.2, 1]]
SKINS = [[0.93, 0.72, 0.58, 1], [0.62, 0.42, 0.3, 1], [0.8, 0.6, 0.45, 1]]


def spectator(name, i, cheer):
    """A fan whose arms hang from shoulder pivots: each arm's own pivot is turned once (held
    forward for clapping, up for cheering) and its clip swings a child pivot about one axis
    only, the cheapest track there is to apply."""
    shirt, skin = SHIRTS[i % len(SHIRTS)], SKINS[i % len(SKINS)]
    arms = [pivot("Shoulder" + side, (s * 0.23, 0.91, 0), [pivot("Arm" + side, (0, 0, 0), [
        part(name + "Arm" + side, "box", [0.1, 0.52, 0.11], shirt, (0, -0.25, 0))])],
        rot=[0, 0, s * 150] if cheer else [-75, 0, 0])
        for side, s in (("L", 1), ("R", -1))]
    # The body's own mesh is the legs; the rest stands on it.
    body = {"name": "Body", "position": [0, 0.37, 0], "components": [
        mesh(mesh="box", size=[0.3, 0.74, 0.18], color=[0.16, 0.17, 0.24, 1])], "children": [
        part(name + "Chest", "box", [0.36, 0.5, 0.22], shirt, (0, 0.63, 0)),
        part(name + "Head", "cylinder", [0.25, 0.26, 0], skin, (0, 1.05, 0), segments=12)] + arms}
    return {"name": name, "components": [
        {"type": "AnimationPlayer", "controller": "AudienceCheer" if cheer else "AudienceClap", "playOnStart": False},
        {"type": "AudienceAnim"}], "children": [body]}


def stand(prefix, bay):
    """The stand in the bay's frame, 7 m behind its middle, facing the bay."""
    lz = 7.2
    x, z = to_world(bay, 0, lz)
    yaw = round((bay[2] + 180 + 180) % 360 - 180, 2)
    steps = [
        {"name": prefix + "Step0", "position": [0, 0.2, 0], "components": [
            mesh(mesh="box", size=[7.0, 0.4, 1.3], color=[0.22, 0.22, 0.28, 1])]},
        {"name": prefix + "Step1", "position": [0, 0.45, -1.2], "components": [
            mesh(mesh="box", size=[7.0, 0.9, 1.3], color=[0.2, 0.2, 0.26, 1])]},
        {"name": prefix + "StandNeon", "position": [0, 0.41, 0.66], "components": [
            mesh(mesh="box", size=[7.0, 0.05, 0.04], color=[1.0, 0.3, 0.7, 1], emission=[1.0, 0.3, 0.7],
                 emissionStrength=2.0, unlit=True, castsShadow=False)]}]
    people = []
    for row, (y, z0, n) in enumerate(((0.4, 0.0, 4), (0.9, -1.2, 3))):
        for k in range(n):
            i = row * 4 + k
            p = spectator("%sFan%d" % (prefix, i), i, cheer=(i % 3 == 1))
            p["position"] = [round(-2.4 + k * 1.6 + row * 0.8, 3), y, z0]
            p["rotation"] = [0, (k * 7 % 20) - 10, 0]
            people.append(p)
    return {"name": prefix + "Stand", "position": [round(x, 3), 0, round(z, 3)], "rotation": [0, yaw, 0],
            "children": steps + people}


def animations():
    clap_t, cheer_t = 0.45, 0.9
    swing = lambda arm, a, b, t: {"object": "Body/Shoulder%s/Arm%s" % (arm, arm), "property": "rotation",
                                  "keys": [key(0, [0, 0, a]), key(t / 2, [0, 0, b]), key(t, [0, 0, a])]}
    clap = {"length": clap_t, "loop": True, "tracks": [swing("L", -20, 5, clap_t), swing("R", 20, -5, clap_t)]}
    cheer = {"length": cheer_t, "loop": True, "tracks": [swing("L", 10, -15, cheer_t), swing("R", -10, 15, cheer_t)]}
    return {"AudienceClap": clap, "AudienceCheer": cheer,
            "AudienceClap.controller": {"states": {"applause": "AudienceClap"}, "default": "applause"},
            "AudienceCheer.controller": {"states": {"applause": "AudienceCheer"}, "default": "applause"}}


__all__ = ["stand", "animations"]
