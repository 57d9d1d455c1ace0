#!/usr/bin/env python3
"""Writes the gameplay screen content/screens/GamePlay.json, the templates it copies
(content/templates/Vehicle0..9.json, Parked0..9.json, Cone.json) and the clips its intro
and props play (content/animations) from the tables in vehicles.py, levels.py and
intro.py. Run it by hand after changing a table:

    python3 tools/make-gameplay/make_gameplay.py

The game reads only the JSON it writes.
"""
import json
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from vehicles import VEHICLES, r3, vehicle_look  # noqa: E402
from pieces import mesh, pose  # noqa: E402
import controls  # noqa: E402
import crowd  # noqa: E402
import intro  # noqa: E402
import levels  # noqa: E402
import ui  # noqa: E402
import assist  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# The bay: 3.3 m wide, 7 m long, entered from its -Z end, a solid head wall at its +Z end.
# The markers are two thin posts on a diagonal: the back one 0.5 m ahead of the bay's
# middle on the left, the front one 2.5 m ahead on the right. The car's body touches both
# only when it covers that 2 m span and the 0.8 m between them across, which a car shorter
# than 6 m can only do with its back inside the entrance (6 m ahead of it) and its nose
# short of the head wall; the 3 m city car still has a metre to spare.
# The complete dialogs' coins count up from this long after the dialog opens, for so long.
COIN_COUNT_DELAY = 0.3
COIN_COUNT_SECONDS = 1.0
COIN_COUNT_END = COIN_COUNT_DELAY + COIN_COUNT_SECONDS

BAY_WIDTH = 3.3
BAY_LENGTH = 7.0
MARKER_SIDE = 0.4
BACK_MARKER_Z = 0.45
FRONT_MARKER_Z = 2.55


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def templates():
    out = {}
    for i in range(len(VEHICLES)):
        out["Vehicle%d" % i] = {"objects": [vehicle_look(i)]}
        # A parked car's lights are off: no glow under it that could pass for the lit bay.
        out["Parked%d" % i] = {"objects": [vehicle_look(i, underglow=False)]}
    out["Cone"] = {"objects": [{"name": "Cone", "tag": "Hurdles", "components": [
        mesh(mesh="trafficCone", size=[0, 0.75, 0]),
        {"type": "RigidBody", "shape": "cylinder", "size": [0.5, 0.8, 0], "center": [0, 0.45, 0], "trigger": True}]}]}
    return out


def neon_parking():
    # The goal's own green, in no other bay and no other neon of the lot: dark paint lit by
    # a green with little red or blue in it, so that its brightest does not wash out to a
    # pale cyan, and below full strength at rest, so that its breath shows.
    paint, glow = [0.04, 0.35, 0.1], [0.05, 1.0, 0.15]
    lit = lambda strength, **more: dict(color=paint + [1], emission=glow, emissionStrength=strength, unlit=True,
                                         castsShadow=False, **more)
    half = BAY_LENGTH / 2
    marker = lambda name, x, z: {"name": name, "position": [x, 1.0, z], "components": [
        {"type": "RigidBody", "shape": "box", "size": [0.1, 2.0, 0.1], "trigger": True}]}
    head = {"name": "BayHead", "position": [0, 0.55, half + 0.25], "components": [
        mesh(mesh="box", size=[BAY_WIDTH + 0.5, 1.1, 0.4], color=[0.12, 0.12, 0.16, 1]),
        {"type": "RigidBody", "shape": "box", "size": [BAY_WIDTH + 0.5, 1.1, 0.4]}],
        "children": [{"name": "BayHeadNeon", "position": [0, 0.2, -0.21], "components": [
            mesh(mesh="box", size=[BAY_WIDTH + 0.3, 0.14, 0.04], **lit(0.9))]}]}
    sign = {"name": "BaySign", "position": [0, 2.6, half + 0.3], "components": [
        mesh(mesh="box", size=[1.3, 1.3, 0.12], **lit(0.8))],
        "children": [{"name": "BaySignPost", "position": [0, -1.45, 0.05], "components": [
            mesh(mesh="cylinder", size=[0.12, 1.6, 0], segments=8, color=[0.3, 0.3, 0.34, 1])]}]}
    # It breathes while the car is away; it flashes while the car stands in it with both ends.
    flash = {"type": "BayFlash", "Cars": ["Car%d" % i for i in range(len(VEHICLES))],
             "Glows": ["BayLines", "BayFloor", "BayBeam", "BayHeadNeon", "BaySign"], "breathRate": 0.7,
             "breathDepth": 0.6}
    return {"name": "NeonParking", "components": [flash], "children": [
        {"name": "BayLines", "components": [
            mesh(mesh={"name": "bayOutline", "lineWidth": 0.16}, size=[BAY_WIDTH, 0, BAY_LENGTH], **lit(0.8))]},
        {"name": "BayFloor", "components": [
            mesh(mesh="decal", size=[BAY_WIDTH - 0.2, 0, BAY_LENGTH - 0.2],
                 **lit(0.8, opacity=0.3, blend="additive"))]},
        {"name": "BayBeam", "position": [0, 0.7, 0], "components": [
            mesh(mesh="box", size=[BAY_WIDTH, 1.4, BAY_LENGTH], **lit(0.6, opacity=0.1, blend="additive"))]},
        head, sign,
        marker("Cube1", -MARKER_SIDE, FRONT_MARKER_Z),
        marker("Cube2", MARKER_SIDE, BACK_MARKER_Z)]}


def spawn_z(i):
    # Every car stands with its nose on the start line z = 0.
    return -VEHICLES[i][2][2]


def guide_arrow(i):
    """A neon arrow floating over car i, turned toward the lit bay all the way there. Its
    face is tipped up toward the chasing camera, so from behind it reads as an arrow, not
    as a line."""
    glow = [1.0, 0.85, 0.15]
    look = dict(color=glow + [1], emission=glow, emissionStrength=1.8, unlit=True, castsShadow=False)
    return {"name": "GuideArrow%d" % i, "position": [0, round(VEHICLES[i][7] + 0.85, 3), 0],
            "components": [{"type": "arrow", "EndPoint": "NeonParking"}],
            "children": [{"name": "GuideArrowFace%d" % i, "rotation": [-40, 0, 0], "children": [
                {"name": "GuideArrowShaft%d" % i, "position": [0, 0, -0.38], "components": [
                    mesh(mesh="box", size=[0.32, 0.08, 0.8], **look)]},
                # A four-sided cone on its side, flattened: a filled arrowhead.
                {"name": "GuideArrowHead%d" % i, "position": [0, 0, 0.02], "rotation": [90, 0, 0],
                 "scale": [1, 1, 0.12], "components": [mesh(mesh="cone", size=[1.0, 0.75, 0], segments=4, **look)]}]}]}


def headlights(i):
    """At night, the road ahead in the light of the car's headlamps: a long soft pool of warm
    light on the ground before its nose, and the lamps themselves lit."""
    half = VEHICLES[i][2]
    warm = [1.0, 0.93, 0.78]
    lamp = lambda name, side: {"name": name, "position": r3([side * (half[0] - 0.28), 0.62, half[2] + 0.02]),
                               "components": [mesh(mesh="box", size=[0.34, 0.12, 0.04], color=warm + [1],
                                                   emission=warm, emissionStrength=2.5, unlit=True,
                                                   castsShadow=False)]}
    return {"name": "Car%dLights" % i, "components": [{"type": "ShownAtNight"}], "children": [
        # The picture's soft fall-off is the light's (an emission would light it evenly).
        {"name": "Car%dBeam" % i, "position": r3([0, 0.01, half[2] + 7.0]), "components": [
            mesh(mesh="decal", size=r3([2 * half[0] + 3.0, 0, 16]), color=warm + [1], unlit=True, opacity=0.75,
                 blend="additive", texture="spot", castsShadow=False)]},
        lamp("Car%dLampL" % i, 1), lamp("Car%dLampR" % i, -1)]}


def outline(i):
    """The car rimmed in red, shown from the moment it touches an obstacle: its body a little
    larger, drawn from behind so only the rim shows round it."""
    _, _, half, _, _, _, style, height, _, _ = VEHICLES[i]
    red = [1.0, 0.18, 0.22]
    return {"name": "Car%dOutline" % i, "active": False, "scale": [1.08, 1.05, 1.05], "components": [
        mesh(mesh={"name": "carBody", "style": style}, size=r3([2 * half[0], height, 2 * half[2] + 0.06]),
             color=red + [1], emission=red, emissionStrength=1.6, unlit=True, backFaces=True, castsShadow=False)]}


def hit_flash():
    """The burst of light where the car touched an obstacle: a soft orange glow round a white
    core. The contact flash turns it to face the camera (its up); its pictures stand a little
    towards the camera, so that the car's body and the obstacle do not hide half of them."""
    def spot(name, size, colour, lift):
        return {"name": name, "position": [0, lift, 0], "components": [
            mesh(mesh="decal", size=[size, 0, size], color=colour + [1], unlit=True, blend="additive",
                 texture="spot", castsShadow=False)]}
    return {"name": "HitFlash", "active": False, "children": [
        spot("HitFlashGlow", 1.8, [1.0, 0.45, 0.15], 0.9), spot("HitFlashCore", 0.8, [1.0, 0.95, 0.8], 0.95)]}


def cars():
    out = []
    for i in range(len(VEHICLES)):
        out.append(pose({"name": "Car%d" % i, "template": "Vehicle%d" % i, "tag": "Player", "active": False,
                         "components": [
                             {"type": "VehicleController", "preset": i},
                             {"type": "Parking", "Cube1": "Cube1", "Cube2": "Cube2", "ParkingImage": "ParkingImage",
                              "CarTime": "CarTime", "Cash": "Cash"},
                             # The hum idles quietly and swells with the revs; a crash is
                             # louder than the hum at any revs.
                             {"type": "AudioSource", "clip": "engine", "loop": True, "playOnStart": True,
                              "volume": 1.0},
                             {"type": "EngineSound", "minPitch": 0.9, "maxPitch": 1.6, "minVolume": 0.2,
                              "maxVolume": 0.4},
                             {"type": "CrashSound", "clip": "crash", "tag": "Hurdles", "volume": 0.9},
                             {"type": "ContactFlash", "Flash": "HitFlash", "Outline": "Car%dOutline" % i,
                              "tag": "Hurdles"},
                             ] + assist.car_parts(),
                         "children": [guide_arrow(i), headlights(i), outline(i)]},
                        0, spawn_z(i)))
    return out


def spawns():
    return [pose({"name": "Spawn%d" % i}, 0, spawn_z(i)) for i in range(len(VEHICLES))]


def scenery():
    """What every level shares: the ground, the start pad, lamps and the lit town around."""
    out = [
        {"name": "Ground", "components": [
            mesh(mesh={"name": "ground", "lanes": 0}, size=[180, 0, 180]),
            {"type": "RigidBody", "shape": "box", "size": [400, 1, 400], "center": [0, -0.5, 0]}]},
        pose({"name": "StartPad", "components": [
            mesh(mesh={"name": "bayOutline", "lineWidth": 0.14, "openFront": False}, size=[3.4, 0, 6.6],
                 color=[1.0, 0.8, 0.2, 1], emission=[1.0, 0.75, 0.15], emissionStrength=1.4, unlit=True,
                 castsShadow=False)]}, 0, -3.1),
        pose({"name": "StartLine", "components": [
            mesh(mesh="decal", size=[3.4, 0, 0.3], color=[1, 1, 1, 1], castsShadow=False)]}, 0, 0.15),
    ]
    # Lamps down both sides of the lot.
    for i, (x, z) in enumerate([(-24, -6), (24, -6), (-24, 22), (24, 22), (-24, 50), (24, 50)]):
        side = 1 if x < 0 else -1
        out.append(pose({"name": "Lamp%d" % i, "components": [
            mesh(mesh="cylinder", size=[0.16, 6, 0], segments=8, color=[0.3, 0.31, 0.35, 1])],
            "children": [{"name": "Lamp%dHead" % i, "position": [side * 0.4, 3.0, 0], "components": [
                mesh(mesh="box", size=[0.9, 0.14, 0.35], color=[1, 0.9, 0.7, 1], emission=[1.0, 0.85, 0.6],
                     emissionStrength=2.2, unlit=True)]},
                # At night the lamp lights the ground round it, brightest under its head.
                {"name": "Lamp%dLight" % i, "position": [side * 1.2, -2.99, 0],
                 "components": [{"type": "ShownAtNight"}], "children": [
                    {"name": "Lamp%dPool" % i, "components": [
                        mesh(mesh="decal", size=[16, 0, 16], color=[1, 0.85, 0.6, 1], unlit=True, opacity=0.55,
                             blend="additive", texture="spot", castsShadow=False)]}]}]},
            x, z, y=3.0))
    # Town blocks with neon bands, far enough not to be driven into.
    neons = [(1.0, 0.2, 0.7), (0.2, 0.8, 1.0), (0.7, 0.3, 1.0), (1.0, 0.6, 0.1)]
    blocks = [(-60, 70, 14, 18), (-38, 78, 10, 26), (-14, 82, 16, 12), (12, 80, 12, 30), (36, 76, 14, 16),
              (60, 68, 12, 22), (-70, 20, 10, 14), (72, 24, 12, 20), (-66, -30, 14, 10), (68, -28, 12, 16)]
    for i, (x, z, w, h) in enumerate(blocks):
        n = neons[i % len(neons)]
        out.append(pose({"name": "Block%d" % i, "components": [
            mesh(mesh="box", size=[w, h, 10], color=[0.3, 0.31, 0.38, 1])],
            "children": [{"name": "Block%dNeon%d" % (i, k), "position": [0, round(-h / 2 + 3 + k * 4.5, 2), -5.05],
                          "components": [mesh(mesh="box", size=[w - 1.5, 0.4, 0.06], color=[n[0], n[1], n[2], 1],
                                              emission=list(n), emissionStrength=2.0, unlit=True,
                                              castsShadow=False)]}
                         for k in range(min(3, int(h // 6)))]},
            x, z, y=h / 2))
    return out


def hud():
    g = ui
    overlay = lambda name, active, children: {"name": name, "active": active, "components": [g.element(stretch=True)],
                                             "children": children}
    # The three schemes' overlays hold the same controls: whichever the screen shows, the
    # steering widget draws what the mode in force needs.
    tilt = overlay("TiltControls", False, controls.pedals("Tilt") + [controls.steering("Tilt")])
    buttons = overlay("ButtonControls", False, controls.pedals("Buttons") + [controls.steering("Buttons")])
    wheel = overlay("WheelControls", True, controls.pedals("Wheel") + [controls.steering("Wheel")])

    horn = {"name": "HornBtn", "components": [
        # Under the coins in the top right corner, clear of the steering schemes on the left.
        g.element(anchor=(1, 0), pivot=(1, 0), pos=(-20, 96), size=(84, 84)),
        {"type": "Image", "color": [1.0, 0.62, 0.12, 0.95], "cornerRadius": 42},
        {"type": "Button", "onClick": {"call": "SoundsScriptsforHorn.BlowUp", "on": "HornBtn"}},
        {"type": "AudioSource", "volume": 0.9},
        {"type": "SoundsScriptsforHorn", "horn": "horn"}],
        "children": [g.label("HornBtnLabel", "HONK", 22, [0.2, 0.08, 0.02, 1], True)]}

    # Where the right thumb already is, just above the pedals, and never over the car in the
    # middle of the screen: a green pill with the parking sign and the word.
    park = {"name": "ParkingImage", "active": False, "components": [
        g.element(anchor=(1, 1), pivot=(1, 1), pos=(-36, -284), size=(280, 100)),
        {"type": "Image", "color": [0.15, 0.95, 0.5, 1], "cornerRadius": 50},
        {"type": "Button", "onClick": {"call": "GameManager.OnComplete", "on": "GameController"}},
        {"type": "AudioSource", "clip": "chime", "playOnStart": True, "volume": 0.8}],
        "children": [
            g.image("ParkSign", [0.02, 0.12, 0.06, 1], 16, False, anchor=(0, 0.5), pivot=(0, 0.5), pos=(16, 0),
                    size=(68, 68), children=[g.label("ParkLetter", "P", 52, [0.15, 0.95, 0.5, 1], True)]),
            g.label("ParkWord", "PARK!", 44, [0.02, 0.12, 0.06, 1], True, anchor=(0, 0.5), pivot=(0, 0.5),
                    pos=(96, 0), size=(168, 64))]}

    # On a dark pill of its own (over a bright day the green text alone is lost), at the
    # bottom of the camera's picture between the wheel and the pedals: over the road the car
    # has left behind, never over the way ahead or the bay, up towards the horizon.
    signal = g.image("ParkingSignal", [0.05, 0.04, 0.12, 0.78], 20, False, anchor=(0.5, 1), pivot=(0.5, 1),
                     pos=(0, -24), size=(330, 40),
                     children=[g.label("ParkingSignalText", "Park in the glowing bay", 26, [0.35, 1.0, 0.6, 1], True)])
    signal["components"].append({"type": "SceneArea"})

    # Everything a finger or an eye needs keeps to the safe area, clear of a notch and the
    # system's bars; the steering schemes stack under the pause button.
    safe = {"name": "HudSafe", "components": [g.element(stretch=True), {"type": "SafeArea"}], "children": [
        tilt, buttons, wheel,
        g.button("PauseBtn", "II", "GameManager.OnPause", [0.16, 0.14, 0.3, 0.95], [0.85, 0.9, 1, 1], 40,
                 anchor=(0, 0), pivot=(0, 0), pos=(20, 20), size=(84, 84)),
        g.column("SchemeButtons", [controls.scheme_button("SteeringBtn", "WHEEL", "steering", "wheel"),
                                   controls.scheme_button("TiltBtn", "TILT", "Tilt", "tilt"),
                                   controls.scheme_button("ButtonsBtn", "BUTTONS", "Buttons", "buttons")], 8,
                 place=g.element(anchor=(0, 0), pivot=(0, 0), pos=(20, 118), size=(1, 1))),
        horn,
        g.image("TimePanel", [0.05, 0.04, 0.12, 0.85], 18, False, anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 16),
                size=(220, 72), children=[g.label("CarTime", "00:00", 50, [0.3, 1.0, 0.6, 1], True)]),
        g.image("CashPanel", [0.05, 0.04, 0.12, 0.85], 18, False, anchor=(1, 0), pivot=(1, 0), pos=(-20, 20),
                size=(190, 60), children=[g.label("Cash", "$ 0", 34, [1.0, 0.85, 0.25, 1], True)]),
        signal,
        park, assist.sensor_panel(), assist.camera_button()]}

    return {"name": "Hud", "components": [{"type": "UiCanvas", "referenceSize": [1280, 720], "matchHeight": 0.5}],
            "children": [safe]}


def dialogs():
    g = ui
    home = ("HomeBtn", "HOME", [0.55, 0.6, 0.9, 1], "GameManager.OnHome")
    restart = ("RestartBtn", "RETRY", [1.0, 0.75, 0.2, 1], "GameManager.OnRestart")
    nxt = ("NextBtn", "NEXT", g.NEON_GREEN, "GameManager.OnNext")

    def next_slot(slot):
        # The next button sits in a holder of its own so the controller can hide it after the
        # last level without touching the button (its handler is bound elsewhere); a hidden
        # holder takes no room in the panel.
        b = g.dialog_button(nxt, primary=True)
        b["components"][0] = g.element(stretch=True)
        return {"name": slot, "components": [g.element(size=(420, 80))], "children": [b]}

    def earned(name):
        # The reward counts up onto the dialog to the coin sound; the label's text is the
        # amount paid from the start.
        coins = g.label(name, "$ 0", 64, [1.0, 0.85, 0.25, 1], True, size=(500, 80))
        coins["components"].append({"type": "CountUp", "delay": COIN_COUNT_DELAY, "seconds": COIN_COUNT_SECONDS,
                                    "sound": "coins"})
        return [g.label(name + "Caption", "You earned", 30, [0.8, 0.85, 1, 1], size=(500, 40)), coins]
    complete = g.dialog("LvlCmpltDialogue", "LEVEL COMPLETE", g.NEON_GREEN, earned("Earned"), [
        next_slot("CmpltNextSlot"),
        g.row("CmpltButtons", [g.dialog_button(home), g.dialog_button(restart), assist.replay_button()])])
    rate_body = earned("earneddd") + [
        g.label("RateInvite", "Enjoying Neon Park? Rate us!", 28, [0.9, 0.8, 1, 1], size=(560, 40))]
    rate = g.dialog("LvlCmpltDialogueRateus", "LEVEL COMPLETE", g.NEON_GREEN, rate_body, [
        next_slot("RateusNextSlot"),
        g.row("RateusButtons", [g.dialog_button(home), g.dialog_button(restart),
                                g.dialog_button(("RateBtn", "RATE", g.NEON_PINK, "GameManager.OnRateUs"))]),
        g.row("RateusMore", [assist.replay_button()])])
    failed = g.dialog("LvlfailedDialogue", "YOU HIT IT!", [1.0, 0.3, 0.35, 1], [
        g.label("FailedText", "Obstacles end the run. Try again?", 30, [0.9, 0.85, 0.95, 1], size=(560, 44))], [
        g.dialog_button(restart, primary=True),
        g.row("FailedButtons", [g.dialog_button(home), assist.replay_button()])])
    paused = g.dialog("PausedDialogue", "PAUSED", g.NEON_CYAN, [
        g.label("PausedText", "The clock has stopped", 30, [0.85, 0.9, 1, 1], size=(560, 44))], [
        g.dialog_button(("ResumeBtn", "RESUME", g.NEON_GREEN, "GameManager.OnResume"), primary=True),
        g.row("PausedButtons", [g.dialog_button(home), g.dialog_button(restart)])])
    # Opening the pause dialog or the failure dialog is an ad placement; the pause dialog's
    # own placement also spares the way home from a second one.
    paused["components"].append({"type": "OnEnableAdCall", "isPausePanel": True})
    failed["components"].append({"type": "OnEnableAdCall"})
    # It comes up from below after the touch has been seen (the car outlined, the flash).
    failed["children"][0]["components"].append({"type": "SlideIn", "from": [0, 600], "time": 0.3})
    # A finished level is cheered each time its dialog opens, with a PARKED! burst that the
    # dialog's clip switches off before it outgrows the screen. The word starts above the
    # panel, in the safe area, and is drawn before it: as it grows it rises from behind the
    # panel rather than over its title. The rating dialog's rate button comes in once its
    # coins have counted up; its main buttons take presses from the start.
    for d, clip, burst in ((complete, "CompleteShow", "ParkedBurst"), (rate, "RateusShow", "RateusParkedBurst")):
        d["components"].append({"type": "AudioSource", "clip": "applause", "playOnStart": True, "volume": 0.9})
        d["components"].append({"type": "AnimationPlayer", "clip": clip})
        d["children"].insert(0, {"name": burst + "Safe", "components": [g.element(stretch=True), {"type": "SafeArea"}],
                                 "children": [{"name": burst, "components": [
                                     g.element(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 4), size=(600, 100)),
                                     {"type": "TextLabel", "text": "PARKED!", "fontSize": 80, "color": g.NEON_GREEN,
                                      "bold": True},
                                     {"type": "AnimText"}]}]})
    rate["components"].append({"type": "Activatebtns", "Btns": "RateBtn"})
    ui.find(rate, "RateBtn")["active"] = False
    return {"name": "Dialogs", "components": [{"type": "UiCanvas", "referenceSize": [1280, 720], "matchHeight": 0.5,
                                                "sortOrder": 10}],
            "children": [complete, rate, failed, paused]}


def screen(bare=False):
    level_objects, park_points = levels.build(bare)
    n_cars = len(VEHICLES)
    controller = {"name": "GameController", "components": [
        {"type": "GameManager",
         "Levels": [o["name"] for o in level_objects],
         "ParkingPoints": [p["name"] for p in park_points],
         "NeonParking": "NeonParking",
         "Cars": ["Car%d" % i for i in range(n_cars)],
         "ParkingSignal": "ParkingSignal",
         "LvlCmpltDialogue": "LvlCmpltDialogue",
         "LvlCmpltDialogueRateus": "LvlCmpltDialogueRateus",
         "LvlfailedDialogue": "LvlfailedDialogue",
         "PausedDialogue": "PausedDialogue",
         "Earned": "Earned",
         "earneddd": "earneddd",
         "Night": "Night",
         "controlls": ["TiltControls", "ButtonControls", "WheelControls"],
         "SpawnPoints": ["Spawn%d" % i for i in range(n_cars)],
         "Click": "click",
         "NextButtons": ["CmpltNextSlot", "RateusNextSlot"]},
        {"type": "AudioSource", "volume": 1.0}]}
    camera = pose({"name": "MainCamera", "components": [
        {"type": "Camera", "fov": 60, "near": 0.2, "main": True},
        {"type": "FollowCamera", "CarsForCams": ["Car%d" % i for i in range(n_cars)], "targetRecord": "SelectedCar",
         "distance": 7.5, "height": 3.6, "stiffness": 3.5}, assist.camera_choice()]}, 0, -9, y=3.6)
    sun = {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]}
    sky = {"name": "Sky", "components": [{"type": "ScreenSky", "material": "Day"}]}
    back_key = {"name": "BackKey", "components": [{"type": "EscapeScript"}]}  # back: to the main menu at once
    # Upright, the wheel and pedals fill the bottom edge: the house banner stands above them.
    banner_space = {"name": "PromoBannerSpace", "components": [{"type": "BannerClearance", "uprightLift": 300}]}
    # Sets the quality level from the frame rate, a second into the level.
    governor = {"name": "QualityGovernor", "components": [{"type": "Optimizer"}]}
    objects = [controller, camera, sun, sky, back_key, banner_space, governor, intro.intro(), intro.starter()]
    objects += scenery()
    objects.append(neon_parking())
    objects.append(hit_flash())
    objects += park_points
    objects += level_objects
    objects += spawns()
    objects += cars()
    objects.append(hud())
    objects.append(dialogs())
    objects += assist.replay_objects(n_cars)
    return {"objects": objects}


def dialog_clips():
    """What the complete dialogs play as they open: the burst goes out at 0.45 s (the word
    has grown from 80 to about 160 by then); on the rating dialog the rate button comes in
    as the coins' count-up ends (COIN_COUNT_END)."""
    def show(burst, rate):
        clip = {"length": COIN_COUNT_END, "loop": False, "tracks": [
            {"object": burst + "Safe", "property": "active",
             "keys": [{"time": 0, "value": True}, {"time": 0.45, "value": False}]}]}
        if rate:
            clip["events"] = [{"time": COIN_COUNT_END, "call": "Activatebtns.EnableBtnz"}]
        return clip
    return {"CompleteShow": show("ParkedBurst", False), "RateusShow": show("RateusParkedBurst", True)}


def main():
    bare = "--bare" in sys.argv
    for name, doc in list(templates().items()) + list(assist.templates().items()):
        write(os.path.join(CONTENT, "templates", name + ".json"), doc)
    doc = screen(bare)
    write(os.path.join(CONTENT, "screens", "GamePlay.json"), doc)
    if bare:
        return
    # The intro's camera sweeps over the first level's bay.
    first_bay = next(o for o in doc["objects"] if o["name"] == "Park0")["position"]
    clips = intro.animations((first_bay[0], first_bay[2]))
    clips.update(dialog_clips())
    clips.update(crowd.animations())
    for name, clip in clips.items():
        write(os.path.join(CONTENT, "animations", name + ".json"), clip)


if __name__ == "__main__":
    main()
