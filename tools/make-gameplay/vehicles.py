"""The ten cars of the garage as the game draws them.

Sizes follow the vehicle presets of the driving code (engine/vehicle/VehiclePresets.cpp):
the chassis half extents, wheel radius, wheelbase and track. The look (style, paint,
height of the roof) is ours. Keep this table in step with the presets when a car changes.
"""

# index, name, chassis half extents (x, y, z), wheel radius, wheelbase, track,
# body style, roof height, paint, underglow
VEHICLES = [
    (0, "Hatchback", (0.85, 0.35, 1.90), 0.30, 2.45, 1.45, "hatchback", 1.45, (0.90, 0.10, 0.16), (1.0, 0.15, 0.35)),
    (1, "City",      (0.78, 0.33, 1.50), 0.27, 2.00, 1.30, "hatchback", 1.50, (0.98, 0.80, 0.12), (1.0, 0.85, 0.2)),
    (2, "Saloon",    (0.88, 0.36, 2.20), 0.31, 2.65, 1.50, "sedan",     1.42, (0.12, 0.34, 0.86), (0.2, 0.55, 1.0)),
    (3, "Coupe",     (0.90, 0.30, 2.15), 0.32, 2.50, 1.55, "coupe",     1.26, (0.98, 0.45, 0.06), (1.0, 0.5, 0.1)),
    (4, "Estate",    (0.90, 0.38, 2.35), 0.32, 2.75, 1.55, "hatchback", 1.48, (0.16, 0.62, 0.32), (0.25, 1.0, 0.45)),
    (5, "Suv",       (0.95, 0.45, 2.30), 0.36, 2.80, 1.60, "suv",       1.76, (0.10, 0.10, 0.12), (0.3, 0.9, 1.0)),
    (6, "Pickup",    (0.95, 0.45, 2.65), 0.37, 3.20, 1.65, "pickup",    1.80, (0.92, 0.92, 0.90), (0.9, 0.9, 1.0)),
    (7, "Limousine", (0.95, 0.37, 2.90), 0.33, 3.60, 1.60, "sedan",     1.44, (0.42, 0.16, 0.62), (0.75, 0.3, 1.0)),
    (8, "Minibus",   (1.00, 0.60, 2.50), 0.35, 3.00, 1.70, "van",       2.10, (0.10, 0.55, 0.60), (0.2, 1.0, 0.9)),
    (9, "Van",       (1.02, 0.65, 3.00), 0.36, 3.90, 1.75, "van",       2.30, (0.62, 0.64, 0.68), (1.0, 0.4, 0.8)),
]


def r3(v):
    return [round(float(x), 3) for x in v]


def vehicle_look(index, underglow=True):
    """The root object of template VehicleN: the body, four wheels and (while the car is
    driven) a glow beneath."""
    _, name, half, radius, wheelbase, track, style, height, paint, glow = VEHICLES[index]
    width = 2 * half[0]
    length = 2 * half[2] + 0.06
    tyre = round(min(max(0.125 * width, 0.18), 0.28), 3)
    children = [
        {"name": "Body", "components": [
            {"type": "MeshRenderer", "mesh": {"name": "carBody", "style": style}, "size": r3([width, height, length]),
             "color": r3(paint) + [1], "gloss": 0.75}]},
    ]
    for label, side, front in (("FL", 1, True), ("FR", -1, True), ("RL", 1, False), ("RR", -1, False)):
        children.append({
            "name": "Wheel" + label,
            "position": r3([side * track * 0.5, radius, (0.5 if front else -0.5) * wheelbase]),
            "components": [{"type": "MeshRenderer", "mesh": "wheel", "size": r3([tyre, 2 * radius, 0]),
                            "segments": 16}]})
    if not underglow:
        return {"name": "Parked%d" % index, "children": children}
    children.append({
        "name": "Underglow", "position": [0, 0.02, 0],
        "components": [{"type": "MeshRenderer", "mesh": "decal", "size": r3([width + 0.5, 0, length + 0.3]),
                        "color": r3(glow) + [1], "emission": r3(glow), "emissionStrength": 1.2, "unlit": True,
                        "opacity": 0.45, "blend": "additive", "castsShadow": False}]})
    return {"name": "Vehicle%d" % index, "children": children}
