"""The driving controls of the gameplay HUD: the pedals, and the steering widget, which shows
what the steering mode in force needs wherever it stands (a wheel, a tilt gauge, or left
and right buttons). Pedals and steer buttons light while held; the scheme buttons mark the
mode in force."""
import ui

CYAN = [0.2, 0.85, 1.0, 0.95]
DIM = [0.07, 0.07, 0.15, 0.95]
SCHEME_LIT = [0.42, 0.3, 0.95, 1]


def pedals(prefix):
    """GO above the bottom right corner, STOP beside it and R above STOP."""
    def pedal(name, kind, text, font, colour, lit, text_colour, pos, size, radius):
        return {"name": prefix + name, "components": [
            ui.element(anchor=(1, 1), pivot=(1, 1), pos=pos, size=size),
            {"type": "Image", "color": colour, "cornerRadius": radius},
            {"type": "PedalWidget", "pedal": kind},
            {"type": "LitLook", "color": lit, "halo": 10}],
            "children": [ui.label(prefix + name + "Label", text, font, text_colour, True)]}
    return [
        pedal("Gas", "throttle", "GO", 34, [0.15, 0.75, 0.35, 0.9], [0.45, 1.0, 0.6, 1], [0.03, 0.1, 0.05, 1],
              (-36, -36), (130, 200), 22),
        pedal("Brake", "brake", "STOP", 30, [0.9, 0.2, 0.25, 0.9], [1.0, 0.5, 0.5, 1], [0.12, 0.02, 0.03, 1],
              (-186, -36), (130, 130), 22),
        pedal("Reverse", "reverse", "R", 36, [0.95, 0.75, 0.15, 0.9], [1.0, 0.95, 0.45, 1], [0.15, 0.1, 0.02, 1],
              (-186, -186), (130, 80), 18)]


def wheel(name):
    """A steering wheel: a cyan rim round a dark disc, spokes across and down to a hub, and a
    pink mark at the top of the rim that shows how far it is turned."""
    return {"name": name, "components": [
        ui.element(size=(248, 248)), {"type": "Image", "color": CYAN, "cornerRadius": 124, "raycastTarget": False}],
        "children": [
            ui.image(name + "Inside", DIM, 100, False, size=(200, 200)),
            ui.image(name + "SpokeAcross", CYAN, 10, False, size=(204, 22)),
            ui.image(name + "SpokeDown", CYAN, 10, False, pivot=(0.5, 0), size=(22, 102)),
            ui.image(name + "Hub", [0.1, 0.45, 0.65, 1], 32, False, size=(64, 64)),
            ui.image(name + "TopMark", [1.0, 0.3, 0.7, 1], 5, False, anchor=(0.5, 0), pivot=(0.5, 0), size=(16, 28))]}


def tilt_gauge(name):
    """The phone leaning as the player's does, and beneath it the steering that gives: a knob
    off the middle of its track, lit while it steers."""
    knob = {"name": name + "Knob", "components": [
        ui.element(size=(30, 30)), {"type": "Image", "color": [0.55, 0.6, 0.85, 1], "cornerRadius": 15,
                                     "raycastTarget": False},
        {"type": "LitLook", "color": CYAN, "halo": 6}]}
    return {"name": name, "active": False, "components": [
        ui.element(size=(248, 248)), {"type": "Image", "color": DIM, "cornerRadius": 124, "raycastTarget": False},
        {"type": "TiltGauge", "phone": name + "Phone", "marker": name + "Knob", "reach": 78}],
        "children": [
            ui.label(name + "Caption", "TILT TO STEER", 20, [0.8, 0.88, 1, 0.95], True, anchor=(0.5, 0),
                     pivot=(0.5, 0), pos=(0, 36), size=(170, 30)),
            ui.image(name + "Phone", [0.78, 0.84, 1, 1], 14, False, pos=(0, -2), size=(120, 62), children=[
                ui.image(name + "PhoneScreen", [0.12, 0.16, 0.34, 1], 8, False, size=(100, 46))]),
            ui.image(name + "Track", [0.22, 0.24, 0.4, 1], 6, False, anchor=(0.5, 1), pos=(0, -64), size=(180, 12),
                     children=[ui.image(name + "Middle", [0.5, 0.55, 0.75, 1], 2, False, size=(4, 24)), knob])]}


def steer_buttons(name):
    """Steer left and right, a round button each, side by side."""
    def side(which, text, anchor):
        return {"name": name + which, "components": [
            ui.element(anchor=(anchor, 0.5), pivot=(anchor, 0.5), size=(132, 132)),
            {"type": "Image", "color": [0.2, 0.22, 0.4, 0.92], "cornerRadius": 66},
            {"type": "SteerButtonWidget", "side": which.lower()},
            {"type": "LitLook", "color": [0.32, 0.5, 1.0, 1], "halo": 8}],
            "children": [ui.label(name + which + "Label", text, 76, [0.85, 0.92, 1, 1], True)]}
    return {"name": name, "active": False, "components": [ui.element(size=(286, 132))],
            "children": [side("Left", "<", 0), side("Right", ">", 1)]}


def steering(prefix):
    """At the bottom left: the wheel in wheel mode, the tilt gauge in tilt mode, the steer
    buttons in buttons mode, whichever overlay it stands in."""
    n = prefix + "Steering"
    return {"name": n, "components": [
        ui.element(anchor=(0, 1), pivot=(0.5, 0.5), pos=(180, -160), size=(300, 260)),
        {"type": "SteeringWheelWidget", "maxDegrees": 270, "returnTime": 0.3, "wheel": n + "Wheel",
         "tiltGauge": n + "Gauge", "steerButtons": n + "Buttons"}],
        "children": [wheel(n + "Wheel"), tilt_gauge(n + "Gauge"), steer_buttons(n + "Buttons")]}


def scheme_button(name, text, handler, mode):
    """A steering scheme's button, lit while its mode is in force."""
    return ui.button(name, text, "GameManager." + handler, [0.16, 0.14, 0.3, 0.95], [0.85, 0.9, 1, 1], 22,
                     extra=[{"type": "SteeringModeMark", "mode": mode}, {"type": "LitLook", "color": SCHEME_LIT,
                                                                         "halo": 6}],
                     size=(140, 50))
