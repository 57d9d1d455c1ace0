"""The parking assist's part of the gameplay screen: the sensor panel on the HUD and the
sensors on every car. Kept apart from the screen's own tables so they stay as they are."""
import ui

SENSORS_PER_BUMPER = 4
CELLS = 3
CELL = (20, 8)       # one cell of a sensor's column, px
PITCH = 10           # from one cell to the next outward
COLUMN_X = [-33, -11, 11, 33]   # the four columns across the car, left to right on screen
CURVE = [9, 0, 0, 9]            # the outer columns sit back, so each bumper's cells form an arc
ICON = (32, 60)
PANEL = (180, 146)
CARS_X = 40                     # the car and its arcs, right of the panel's middle
LABEL_W = 74                    # the centimetres, left of the car
UNLIT = [0.35, 0.38, 0.5, 0.35]


def cell_name(sensor, cell):
    return "SensorCell%d%d" % (sensor, cell)


def sensor_panel():
    """A small car seen from above, front up, an arc of cells at each end and, beside it,
    the nearest distance of each bumper in centimetres. At the right of the screen, left of
    the horn and clear of the parking button on every screen shape: it stands a fixed share
    of the safe area down, below the parking signal on a tall screen. Nothing here takes a
    press."""
    children = [ui.image("SensorCar", [0.8, 0.84, 0.95, 0.9], 8, False, pos=(CARS_X, 0), size=ICON, children=[
        ui.image("SensorCarScreen", [0.2, 0.24, 0.4, 0.9], 3, False, pos=(0, -12), size=(22, 11))])]
    for sensor in range(2 * SENSORS_PER_BUMPER):
        front = sensor < SENSORS_PER_BUMPER
        column = sensor % SENSORS_PER_BUMPER
        # The car's sensors run left to right in the car's own frame; front up, that is
        # left to right on screen for both bumpers.
        x = CARS_X + COLUMN_X[column]
        for cell in range(CELLS):
            out = ICON[1] / 2 + 6 + cell * PITCH - CURVE[column]
            y = -out if front else out
            children.append(ui.image(cell_name(sensor, cell), UNLIT, 2, False, pos=(x, round(y)), size=CELL))
    children.append(ui.label("SensorFrontCm", "", 17, [1, 1, 1, 1], True, anchor=(0, 0), pivot=(0, 0),
                             pos=(8, 12), size=(LABEL_W, 26)))
    children.append(ui.label("SensorRearCm", "", 17, [1, 1, 1, 1], True, anchor=(0, 1), pivot=(0, 1),
                             pos=(8, -12), size=(LABEL_W, 26)))
    return ui.image("SensorPanel", [0.05, 0.04, 0.12, 0.6], 18, False, anchor=(1, 0.14), pivot=(1, 0),
                    pos=(-116, 0), size=PANEL, children=children)


def car_parts():
    """What the assist puts on every car: the sensors, and the recorder of the attempt."""
    return [car_sensors(), {"type": "AttemptRecorder"}]


def car_sensors():
    return {"type": "ParkingSensors", "Panel": "SensorPanel",
            "Cells": [cell_name(s, c) for s in range(2 * SENSORS_PER_BUMPER) for c in range(CELLS)],
            "FrontCm": "SensorFrontCm", "RearCm": "SensorRearCm", "beep": "sensor_beep", "tone": "sensor_tone",
            "volume": 0.6}


def camera_button():
    """Beside the pause button: names the view in force; a press moves to the next."""
    return ui.button("CameraBtn", "VIEW: FOLLOW", "CameraChoice.NextView", [0.16, 0.14, 0.3, 0.95],
                     [0.85, 0.9, 1, 1], 18, anchor=(0, 0), pivot=(0, 0), pos=(116, 20), size=(150, 48),
                     on="MainCamera")


def camera_choice():
    return {"type": "CameraChoice", "Bay": "NeonParking", "Caption": "CameraBtnLabel", "stiffness": 3.0}


REPLAY_LINE = [0.2, 0.85, 1.0]
CONTACT_RED = [1.0, 0.2, 0.25]


def templates():
    """A piece of the replay's path line, 1 m along +Z (stretched to each piece's length),
    and the mark of the first touch: a red ring with a dot, plain against any ground."""
    line = {"objects": [{"name": "ReplaySegment", "components": [
        {"type": "MeshRenderer", "mesh": "decal", "size": [0.28, 0, 1.0], "color": REPLAY_LINE + [1],
         "emission": REPLAY_LINE, "emissionStrength": 1.6, "unlit": True, "castsShadow": False}]}]}
    mark = {"objects": [{"name": "ReplayContact", "components": [
        {"type": "MeshRenderer", "mesh": {"name": "bayOutline", "lineWidth": 0.22}, "size": [2.2, 0, 2.2],
         "color": CONTACT_RED + [1], "emission": CONTACT_RED, "emissionStrength": 2.2, "unlit": True,
         "castsShadow": False}],
        "children": [{"name": "ReplayContactDot", "position": [0, 0.01, 0], "components": [
            {"type": "MeshRenderer", "mesh": "decal", "size": [0.8, 0, 0.8], "color": CONTACT_RED + [1],
             "emission": CONTACT_RED, "emissionStrength": 2.2, "unlit": True, "castsShadow": False}]}]}]}
    return {"ReplaySegment": line, "ReplayContact": mark}


def replay_button():
    """On the complete and failed dialogs: watch the attempt again."""
    return ui.button("ReplayBtn", "REPLAY", "ReplayView.Open", ui.NEON_CYAN, font=28, size=(190, 68),
                     on="ReplayController")


def replay_objects(n_cars):
    """The replay's controller and its controls: a strip along the bottom of the safe area
    with play / pause, the speed, the time bar and the time, and a close button; a title
    at the top. Above the dialogs; shown only while a replay is open."""
    g = ui
    small = lambda name, text, handler, color, width: g.button(name, text, "ReplayView." + handler, color, font=26,
                                                                 size=(width, 64), on="ReplayController")
    bar = {"name": "ReplayBar", "components": [
        g.element(size=(520, 56)), {"type": "Image", "color": [0.2, 0.22, 0.35, 0.95], "cornerRadius": 14},
        {"type": "ScrubBar", "View": "ReplayController"}],
        "children": [{"name": "ReplayBarFill", "components": [
            {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-12, -12]},
            {"type": "Image", "color": REPLAY_LINE + [1], "cornerRadius": 10, "fillMethod": "horizontal",
             "raycastTarget": False}]}]}
    # Two rows: the time bar with the time, then the buttons; as wide as they need.
    strip = {"name": "ReplayStrip", "components": [
        g.element(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -16), size=(1, 1)),
        {"type": "Image", "color": [0.06, 0.05, 0.14, 0.92], "cornerRadius": 24},
        {"type": "StackLayout", "direction": "column", "spacing": 12, "padding": [20, 14], "fitContent": True}],
        "children": [
            g.row("ReplayTimeRow", [bar, g.label("ReplayTime", "0.0 / 0.0 s", 24, [0.85, 0.9, 1, 1], True,
                                                 size=(170, 40))], 16),
            g.row("ReplayButtons", [small("ReplayPlay", "PAUSE", "PlayPause", g.NEON_GREEN, 150),
                                    small("ReplaySpeed", "1x", "Speed", [1.0, 0.75, 0.2, 1], 120),
                                    small("ReplayClose", "CLOSE", "Close", [0.55, 0.6, 0.9, 1], 150)], 24)]}
    title = g.image("ReplayTitlePanel", [0.06, 0.05, 0.14, 0.85], 18, False, anchor=(0.5, 0), pivot=(0.5, 0),
                    pos=(0, 16), size=(260, 60), children=[g.label("ReplayTitle", "REPLAY", 40, REPLAY_LINE + [1], True)])
    safe = {"name": "ReplaySafe", "components": [g.element(stretch=True), {"type": "SafeArea"}],
            "children": [title, strip]}
    overlay = {"name": "ReplayOverlay", "active": False, "components": [
        {"type": "UiCanvas", "referenceSize": [1280, 720], "matchHeight": 0.5, "sortOrder": 20}],
        "children": [{"name": "ReplayBlocker", "components": [
            g.element(stretch=True), {"type": "Image", "color": [0, 0, 0, 0]}]}, safe]}
    controller = {"name": "ReplayController", "components": [{
        "type": "ReplayView", "Overlay": "ReplayOverlay", "Hide": ["Hud", "Dialogs", "IntroCanvas"], "Camera": "MainCamera",
        "Bay": "NeonParking", "Looks": ["Vehicle%d" % i for i in range(n_cars)], "Segment": "ReplaySegment",
        "Contact": "ReplayContact", "Bar": "ReplayBarFill", "TimeText": "ReplayTime",
        "PlayCaption": "ReplayPlayLabel", "SpeedCaption": "ReplaySpeedLabel"}]}
    ghost = {"name": "Ghost", "components": [
        {"type": "GhostCar", "Looks": ["Vehicle%d" % i for i in range(n_cars)], "opacity": 0.35}]}
    return [controller, overlay, ghost]
