"""The intro of the gameplay screen: the intro camera and its two clips, the countdown signs,
the skip button, and the starter who waves the car off.

The first level plays "CameraAnimation": the camera sweeps from above the lit bay back
along the course to the start line, where the starter stands beside the car; the signs
count three, two, one and GO!, the starter celebrates, and the driving camera takes over.
Every other level plays "SkipBachiAnimation", a short glide down behind the car with a GO!
at its start. The clips call the CamChanging handlers by their events; the camera path is
worked out from the first level's bay, so it is written here with the screen.
"""
import math

import ui
from pieces import mesh, pose

# When the full intro's handlers run, seconds from the screen's start.
SWEEP_END = 2.6
THREE, TWO, ONE, GO = 2.6, 3.3, 4.0, 4.7
DRIVING = 5.5           # AnimEvent: the driving camera and the HUD
INTRO_END = 5.6         # EndVideo: the skip button goes
SKIP_GO, SKIP_DRIVING, SKIP_END = 0.0, 0.4, 0.45

# The driving camera's own start pose (make_gameplay.py puts it there).
FOLLOW_START = (0.0, 3.6, -9.0)
FOLLOW_LOOK = (0.0, 1.0, 1.0)

# Where the starter stands: at the start line, left of the car, turned toward the lane.
STARTER_AT = (-2.3, 0.0, 0.6)
STARTER_YAW = 20

SKIN = [0.93, 0.72, 0.58, 1]
VEST = [0.75, 1.0, 0.15, 1]
NAVY = [0.1, 0.12, 0.28, 1]
PINK = [1.0, 0.3, 0.65, 1]
HAIR = [0.22, 0.12, 0.08, 1]
DISC = [0.03, 0.02, 0.1, 0.94]  # a countdown sign's dark middle


def look(frm, to):
    """Euler degrees (pitch down, yaw toward +X) that turn a camera at frm to look at to."""
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def key(t, value):
    return {"time": round(t, 3), "value": value}


def camera_clip(bay):
    """The full intro: a sweep from over the bay back to the start line, then the countdown."""
    bx, bz = bay[0], bay[1]
    shots = [
        (0.0, (bx + 7.0, 10.0, bz + 11.0), (bx, 0.0, bz)),
        (1.3, (8.0, 5.0, bz * 0.5), (0.0, 0.4, bz * 0.4)),
        (SWEEP_END, (-4.3, 1.9, 5.4), (-1.3, 2.4, 0.0)),
        (DRIVING, (-4.8, 2.0, 6.0), (-1.3, 2.4, -0.2)),
    ]
    pos = [key(t, [round(v, 3) for v in p]) for t, p, _ in shots]
    rot = [key(t, look(p, at)) for t, p, at in shots]
    events = [(THREE, "three"), (TWO, "two"), (ONE, "one"), (GO, "changeAnim"), (DRIVING, "AnimEvent"),
              (INTRO_END, "EndVideo")]
    return {"length": INTRO_END, "loop": False,
            "tracks": [{"object": "IntroCamera", "property": "position", "keys": pos},
                       {"object": "IntroCamera", "property": "rotation", "keys": rot}],
            "events": [{"time": t, "call": "CamChanging." + h} for t, h in events]}


def skip_clip():
    """The short intro: GO! at once, a glide down behind the car onto the driving camera's
    own pose, and the switch. The countdown's first three signs are held off, so a skip
    in the middle of the full intro leaves none of them behind."""
    start = (0.0, 7.0, -16.0)
    pos = [key(0, list(start)), key(SKIP_DRIVING, list(FOLLOW_START))]
    rot = [key(0, look(start, FOLLOW_LOOK)), key(SKIP_DRIVING, look(FOLLOW_START, FOLLOW_LOOK))]
    tracks = [{"object": "IntroCamera", "property": "position", "keys": pos},
              {"object": "IntroCamera", "property": "rotation", "keys": rot}]
    tracks += [{"object": "IntroCanvas/IntroSafe/" + sign, "property": "active", "keys": [key(0, False)]}
               for sign in ("CountThree", "CountTwo", "CountOne")]
    events = [(SKIP_GO, "changeAnim"), (SKIP_DRIVING, "AnimEvent"), (SKIP_END, "EndVideo")]
    return {"length": SKIP_END, "loop": False, "tracks": tracks,
            "events": [{"time": t, "call": "CamChanging." + h} for t, h in events]}


def sign_pop():
    """A countdown sign comes in with a flash: its disc starts white and darkens behind the
    figure. Colours only: a text size that changed every frame would bake the font afresh
    at each size it passed."""
    return {"length": 0.25, "loop": False, "tracks": [
        {"object": "Disc", "property": "Image.color",
         "keys": [key(0, [1, 1, 1, 1]), key(0.25, DISC)]}]}


def countdown_sign(name, text, color, sound, wide=False):
    """A neon ring high on the screen, clear of the car and the starter below it."""
    w, h = (400, 250) if wide else (250, 250)
    return {"name": name, "active": False, "components": [
        ui.element(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(w, h)),
        {"type": "Image", "color": color[:3] + [0.95], "cornerRadius": h / 2, "raycastTarget": False},
        {"type": "AnimationPlayer", "clip": "CountPop"},
        {"type": "AudioSource", "clip": sound, "playOnStart": True, "volume": 0.9}],
        "children": [
            ui.image("Disc", DISC, h / 2 - 12, False, anchor=(0.5, 0.5), size=(w - 24, h - 24)),
            ui.label("Figure", text, 144, color, True, anchor=(0.5, 0.5), pos=(0, -4), size=(w, h))]}


def intro_canvas():
    skip = {"name": "SkipBtn", "components": [
        # Bottom right, where the HUD's pedals will be: clear of the signs in either orientation.
        ui.element(anchor=(1, 1), pivot=(1, 1), pos=(-24, -24), size=(170, 64)),
        {"type": "Image", "color": [0.05, 0.04, 0.12, 0.85], "cornerRadius": 32},
        {"type": "Button", "onClick": {"call": "CamChanging.SkipAnimation", "on": "Intro"}}],
        "children": [ui.label("SkipBtnLabel", "SKIP \u00bb", 30, [0.85, 0.9, 1, 1], True)]}
    # In the phone's safe area, clear of a notch, the status bar and the gesture bar.
    return {"name": "IntroCanvas", "components": [
        {"type": "UiCanvas", "referenceSize": [1280, 720], "matchHeight": 0.5, "sortOrder": 5}],
        "children": [{"name": "IntroSafe", "components": [ui.element(stretch=True), {"type": "SafeArea"}], "children": [
            countdown_sign("CountThree", "3", ui.NEON_CYAN, "countdown"),
            countdown_sign("CountTwo", "2", ui.NEON_PINK, "countdown"),
            countdown_sign("CountOne", "1", [1.0, 0.82, 0.2, 1], "countdown"),
            countdown_sign("CountGo", "GO!", ui.NEON_GREEN, "go", wide=True),
            skip]}]}


def intro():
    """The intro object: its player, CamChanging, the intro camera and the signs' canvas."""
    return {"name": "Intro", "components": [
        {"type": "AnimationPlayer", "controller": "Intro", "playOnStart": False},
        {"type": "CamChanging", "PreCam": "IntroCamera", "NextCam": "MainCamera", "obj": "Starter",
         "Count": ["CountThree", "CountTwo", "CountOne", "CountGo"], "ModelGirl": "Starter", "CanvasOn": "Hud",
         "Skipbtn": "SkipBtn"}],
        "children": [
            # Drawn over the driving camera while it is live.
            {"name": "IntroCamera", "position": list(FOLLOW_START), "rotation": look(FOLLOW_START, FOLLOW_LOOK),
             "components": [{"type": "Camera", "fov": 55, "near": 0.2, "main": True, "depth": 1}]},
            intro_canvas()]}


# The starter: a stylised figure in a hi-vis vest and cap, a chequered flag in her right hand.
def part(name, shape, size, color, at=(0, 0, 0), rot=None, children=None, **extra):
    o = {"name": name, "position": [round(v, 3) for v in at],
         "components": [mesh(mesh=shape, size=size, color=color, **extra)]}
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    return o


def pivot(name, at, children, rot=None):
    o = {"name": name, "position": [round(v, 3) for v in at], "children": children}
    if rot:
        o["rotation"] = rot
    return o


def arm(side, flag):
    """An arm hanging from its shoulder pivot; the right one holds the flag, its pole going
    on from the fist along the arm and the chequered cloth at the pole's end."""
    s = 1 if side == "L" else -1
    parts = [part("Sleeve" + side, "box", [0.12, 0.24, 0.13], VEST, (0, -0.12, 0)),
             part("Forearm" + side, "box", [0.09, 0.3, 0.09], SKIN, (0, -0.38, 0)),
             part("Hand" + side, "box", [0.1, 0.1, 0.1], SKIN, (0, -0.56, 0))]
    if flag:
        white, black = [0.97, 0.97, 0.97, 1], [0.05, 0.05, 0.07, 1]
        parts.append(part("FlagPole", "cylinder", [0.035, 0.8, 0], [0.8, 0.82, 0.88, 1], (0, -0.9, 0), segments=6))
        # A white cloth with black squares on both its faces: chequered from either side.
        parts.append(part("FlagCloth", "box", [0.012, 0.36, 0.48], white, (0, -1.12, 0.26), unlit=True))
        parts += [part("FlagCell%d" % i, "box", [0.03, 0.12, 0.12], black,
                       (0, -1.0 - 0.12 * (i // 2), 0.08 + 0.12 * (2 * (i % 2) + (i // 2) % 2)), unlit=True)
                  for i in range(6)]
    return pivot("Arm" + side, (s * 0.25, 1.36, 0), parts, rot=[0, 0, s * 8])


def starter():
    legs = [pivot("Leg" + side, (s * 0.1, 0.78, 0), [
        part("Thigh" + side, "box", [0.14, 0.42, 0.15], NAVY, (0, -0.2, 0)),
        part("Shin" + side, "box", [0.12, 0.34, 0.13], SKIN, (0, -0.56, 0)),
        part("Shoe" + side, "box", [0.14, 0.08, 0.24], [0.95, 0.95, 0.95, 1], (0, -0.74, 0.04))])
        for side, s in (("L", 1), ("R", -1))]
    head = pivot("Head", (0, 1.47, 0), [
        part("Neck", "cylinder", [0.1, 0.1, 0], SKIN, (0, 0.0, 0), segments=8),
        part("Face", "cylinder", [0.27, 0.27, 0], SKIN, (0, 0.16, 0), segments=14),
        part("Hair", "cylinder", [0.29, 0.14, 0], HAIR, (0, 0.25, -0.01), segments=14),
        part("Ponytail", "box", [0.09, 0.24, 0.09], HAIR, (0, 0.12, -0.17), rot=[20, 0, 0]),
        part("Cap", "cylinder", [0.3, 0.07, 0], PINK, (0, 0.33, 0), segments=14),
        part("Visor", "box", [0.24, 0.025, 0.14], PINK, (0, 0.31, 0.17)),
        part("EyeL", "box", [0.035, 0.05, 0.02], [0.08, 0.06, 0.1, 1], (0.055, 0.18, 0.13)),
        part("EyeR", "box", [0.035, 0.05, 0.02], [0.08, 0.06, 0.1, 1], (-0.055, 0.18, 0.13))])
    body = pivot("Body", (0, 0, 0), legs + [
        part("Skirt", "cone", [0.5, 0.42, 0], NAVY, (0, 0.66, 0), segments=12),
        part("Torso", "box", [0.38, 0.42, 0.22], VEST, (0, 1.16, 0)),
        part("VestStripe", "box", [0.39, 0.05, 0.23], [0.9, 0.9, 0.95, 1], (0, 1.1, 0), emission=[0.8, 0.8, 0.85],
             emissionStrength=0.6),
        head, arm("L", False), arm("R", True)])
    o = pose({"name": "Starter", "components": [
        {"type": "AnimationPlayer", "controller": "Starter", "playOnStart": False},
        {"type": "NavAnimScript", "Model": "Starter"}], "children": [body]},
        STARTER_AT[0], STARTER_AT[2], STARTER_YAW)
    return o


def starter_idle():
    """Standing by: a slow breath, the flag held high and swaying over her head."""
    t = 2.4
    return {"length": t, "loop": True, "tracks": [
        {"object": "Body", "property": "position", "keys": [key(0, [0, 0, 0]), key(t / 2, [0, 0.015, 0]),
                                                            key(t, [0, 0, 0])]},
        {"object": "Body/ArmR", "property": "rotation", "keys": [key(0, [-10, 0, -150]), key(t / 2, [-10, 0, -160]),
                                                                 key(t, [-10, 0, -150])]},
        {"object": "Body/ArmL", "property": "rotation", "keys": [key(0, [4, 0, 8]), key(t / 2, [-4, 0, 10]),
                                                                 key(t, [4, 0, 8])]},
        {"object": "Body/Head", "property": "rotation", "keys": [key(0, [0, -10, 0]), key(t / 2, [0, 10, 0]),
                                                                 key(t, [0, -10, 0])]}]}


def starter_celebration():
    """GO!: a jump with the other arm thrown up, the flag swept from side to side."""
    t = 0.8
    return {"length": t, "loop": True, "tracks": [
        {"object": "Body", "property": "position", "keys": [key(0, [0, 0, 0]), key(t * 0.3, [0, 0.28, 0]),
                                                            key(t * 0.6, [0, 0, 0]), key(t, [0, 0, 0])]},
        {"object": "Body/ArmR", "property": "rotation", "keys": [key(0, [-10, 0, -120]), key(t / 2, [-10, 0, -200]),
                                                                 key(t, [-10, 0, -120])]},
        {"object": "Body/ArmL", "property": "rotation", "keys": [key(0, [0, 0, 150]), key(t / 2, [0, 0, 130]),
                                                                 key(t, [0, 0, 150])]},
        {"object": "Body/LegL", "property": "rotation", "keys": [key(0, [0, 0, 0]), key(t * 0.3, [-25, 0, 0]),
                                                                 key(t * 0.6, [0, 0, 0])]},
        {"object": "Body/LegR", "property": "rotation", "keys": [key(0, [0, 0, 0]), key(t * 0.3, [20, 0, 0]),
                                                                 key(t * 0.6, [0, 0, 0])]}]}


def animations(bay):
    """The clips and controllers the intro plays, by file name under content/animations."""
    return {
        "CameraAnimation": camera_clip(bay),
        "SkipBachiAnimation": skip_clip(),
        "Intro.controller": {"states": {"CameraAnimation": "CameraAnimation",
                                        "SkipBachiAnimation": "SkipBachiAnimation"},
                             "default": "CameraAnimation"},
        "CountPop": sign_pop(),
        "StarterIdle": starter_idle(),
        "StarterCelebration": starter_celebration(),
        "Starter.controller": {"states": {"Idle": "StarterIdle", "celebration": "StarterCelebration"},
                               "default": "Idle"},
    }


__all__ = ["intro", "starter", "animations"]
