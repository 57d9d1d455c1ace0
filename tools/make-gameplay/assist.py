"""The parking assist's part of the gameplay screen: the sensor panel on the HUD and the
sensors on every car. Kept apart from the screen's own tables so they stay as they are."""
import ui

SENSORS_PER_BUMPER = 4
CELLS = 3
CELL = (24, 10)      # one cell of a sensor's column, px
PITCH = 13           # from one cell to the next outward
COLUMN_X = [-40, -14, 14, 40]   # the four columns across the car, left to right on screen
CURVE = [11, 0, 0, 11]          # the outer columns sit back, so each bumper's cells form an arc
ICON = (40, 76)
PANEL = (132, 222)
UNLIT = [0.35, 0.38, 0.5, 0.35]


def cell_name(sensor, cell):
    return "SensorCell%d%d" % (sensor, cell)


def sensor_panel():
    """A small car seen from above, front up, an arc of cells at each end and the nearest
    distance of each bumper in centimetres beyond it. Right of the screen, under the
    balance, clear of the pedals; nothing here takes a press."""
    children = [ui.image("SensorCar", [0.8, 0.84, 0.95, 0.9], 10, False, size=ICON, children=[
        ui.image("SensorCarScreen", [0.2, 0.24, 0.4, 0.9], 4, False, pos=(0, -16), size=(28, 14))])]
    for sensor in range(2 * SENSORS_PER_BUMPER):
        front = sensor < SENSORS_PER_BUMPER
        column = sensor % SENSORS_PER_BUMPER
        # The car's sensors run left to right in the car's own frame; front up, that is
        # left to right on screen for both bumpers.
        x = COLUMN_X[column]
        for cell in range(CELLS):
            out = ICON[1] / 2 + 8 + cell * PITCH - CURVE[column]
            y = -out if front else out
            children.append(ui.image(cell_name(sensor, cell), UNLIT, 2, False, pos=(x, round(y)), size=CELL))
    children.append(ui.label("SensorFrontCm", "", 22, [1, 1, 1, 1], True, anchor=(0.5, 0), pivot=(0.5, 0),
                             pos=(0, 0), size=(PANEL[0], 26)))
    children.append(ui.label("SensorRearCm", "", 22, [1, 1, 1, 1], True, anchor=(0.5, 1), pivot=(0.5, 1),
                             pos=(0, 0), size=(PANEL[0], 26)))
    return ui.image("SensorPanel", [0.05, 0.04, 0.12, 0.6], 18, False, anchor=(1, 0), pivot=(1, 0), pos=(-24, 92),
                    size=PANEL, children=children)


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
