#!/usr/bin/env python3
"""Plays a level's solution headless and shows where the car went, for tuning a course and
its solution together:

    python3 tools/make-gameplay/trace.py tests/scenarios/levels/level05.scn [--every 0.5]

It replays the scenario's setup and drive steps with probes in between (the game is
deterministic, so the probes change nothing), then prints the car's path, the closest it
came to each obstacle of the level (trigger "Hurdles" pieces and solid walls, read from
content/screens/GamePlay.json) and where it stopped in the bay's own frame.
Needs a built game: --game build-x/app/neonpark/neonpark (default build-gameplay).
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from vehicles import VEHICLES  # noqa: E402
from course import _inside, _poly_gap, _seg, corners  # noqa: E402

FPS = 60
PROBE = re.compile(r":(\d+): expected (\w+) within 0 m of .*got \((-?[\d.]+), (-?[\d.]+), (-?[\d.]+)\)")


def footprint(o, parent_templates):
    """(kind, centre x, z, yaw rad, half x, half z | radius, hurdle?) of a piece, or None."""
    comps = list(o.get("components", []))
    tag = o.get("tag", "")
    if "template" in o:
        t = parent_templates(o["template"])
        comps = t.get("components", []) + comps
        tag = o.get("tag", t.get("tag", ""))
    x, _, z = o.get("position", [0, 0, 0])
    yaw = math.radians(o.get("rotation", [0, 0, 0])[1])
    for c in comps:
        if c["type"] != "RigidBody":
            continue
        size = c.get("size", [1, 1, 1])
        if c.get("shape") == "cylinder":
            return ("circle", x, z, yaw, size[0] / 2, 0, tag == "Hurdles")
        return ("box", x, z, yaw, size[0] / 2, size[2] / 2, tag == "Hurdles")
    return None


def distance(car, piece):
    """Gap in metres between the car's box and a piece (negative or 0: touching)."""
    kind, x, z, yaw, a, b, _ = piece
    if kind == "circle":
        if _inside((x, z), car):
            return -a
        return min(_seg((x, z), car[i], car[(i + 1) % 4]) for i in range(4)) - a
    return _poly_gap(car, corners(x, z, yaw, a, b))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario")
    ap.add_argument("--every", type=float, default=0.5, help="seconds between printed poses")
    ap.add_argument("--record", action="store_true",
                    help="store the path as the level's driving line in paths.json (play on a --bare screen)")
    ap.add_argument("--game", default=os.path.join(ROOT, "build-gameplay", "app", "neonpark", "neonpark"))
    args = ap.parse_args()

    lines = open(args.scenario).read().splitlines()
    level, car = 0, 0
    out = []
    chunk = max(1, int(round(args.every * FPS)))
    for line in lines:
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "set-record" and words[1] == "Level":
            level = int(words[2])
        if words[0] == "set-record" and words[1] == "SelectedCar":
            car = int(words[2])
        if words[0] == "drive":
            frames = int(round(float(words[3]) * FPS))
            while frames > 0:
                n = min(chunk, frames)
                out.append("drive %s %s %.6f" % (words[1], words[2], n / FPS))
                out.append("expect near Car%d 0 0 0 0" % car)
                out.append("expect near WheelFL 0 0 0 0")
                out.append("expect near WheelRL 0 0 0 0")
                frames -= n
            out.append("# step")
        elif words[0] in ("set-record", "load", "wait", "frames"):
            out.append(line)
            if words[0] == "load":
                out.append("expect near Car%d 0 0 0 0" % car)
                out.append("expect near WheelFL 0 0 0 0")
                out.append("expect near WheelRL 0 0 0 0")
    out.append("expect active ParkingImage")
    with tempfile.NamedTemporaryFile("w", suffix=".scn", delete=False) as f:
        f.write("\n".join(out) + "\n")
        probe_file = f.name
    res = subprocess.run([args.game, "--scenario", probe_file, "--content", os.path.join(ROOT, "content")],
                         capture_output=True, text=True)
    os.unlink(probe_file)
    got = {}
    for m in PROBE.finditer(res.stdout):
        got[int(m.group(1))] = (m.group(2), float(m.group(3)), float(m.group(5)))
    parked = "expected ParkingImage active" not in res.stdout
    for line in res.stdout.splitlines():
        if "within 0 m of" not in line and "ParkingImage" not in line and ("expected" in line or "fail" in line):
            print("!", line.split(": ", 1)[-1])

    screen = json.load(open(os.path.join(ROOT, "content", "screens", "GamePlay.json")))
    tcache = {}

    def template(name):
        if name not in tcache:
            tcache[name] = json.load(open(os.path.join(ROOT, "content", "templates", name + ".json")))["objects"][0]
        return tcache[name]

    by_name = {o["name"]: o for o in screen["objects"]}
    pieces = []
    for o in by_name["Level%d" % level].get("children", []):
        fp = footprint(o, template)
        if fp:
            pieces.append((o["name"], fp))
    head = by_name["NeonParking"]
    bay = by_name["Park%d" % level]
    bx, _, bz = bay["position"]
    byaw = math.radians(bay.get("rotation", [0, 0, 0])[1])
    for ch in head["children"]:
        if ch["name"] == "BayHead":
            lx, _, lz = ch["position"]
            wx = bx + lx * math.cos(byaw) + lz * math.sin(byaw)
            wz = bz - lx * math.sin(byaw) + lz * math.cos(byaw)
            pieces.append(("BayHead", ("box", wx, wz, byaw, 2.15, 0.2, False)))

    half = VEHICLES[car][2]
    nearest = {}
    t = 0.0
    keys = sorted(got)
    print("   t      x       z    heading")
    poses = []
    for i in range(0, len(keys) - 2, 3):
        c, fl, rl = got[keys[i]], got[keys[i + 1]], got[keys[i + 2]]
        x, z = c[1], c[2]
        if not poses:
            yaw = 0.0  # every car starts facing +Z
        else:
            # The heading from the way the car moved (the wheel probes may find a parked car's
            # wheels): a move against the last heading is a reverse.
            px, pz, yaw = poses[-1]
            if math.hypot(x - px, z - pz) > 0.01:
                moved = math.atan2(x - px, z - pz)
                turn = (moved - yaw + math.pi) % (2 * math.pi) - math.pi
                yaw = moved if abs(turn) < math.pi / 2 else moved + math.pi
                yaw = (yaw + math.pi) % (2 * math.pi) - math.pi
        poses.append((x, z, yaw))
        box = corners(x, z, yaw, half[0], half[2])
        for name, p in pieces:
            d = distance(box, p)
            if name not in nearest or d < nearest[name][0]:
                nearest[name] = (d, t)
        print("%6.2f %7.2f %7.2f %7.1f" % (t, x, z, math.degrees(yaw)))
        t += args.every
    last_x, last_z, last_yaw = x, z, yaw
    if args.record:
        store = os.path.join(HERE, "paths.json")
        paths = json.load(open(store)) if os.path.exists(store) else {}
        line = []
        for x, z, yaw in poses:
            point = [round(x, 3), round(z, 3), round(math.degrees(yaw), 2)]
            if not line or math.hypot(point[0] - line[-1][0], point[1] - line[-1][1]) > 0.02:
                line.append(point)
        paths[str(level)] = line
        with open(store, "w") as f:
            json.dump(paths, f, indent=0, sort_keys=True)
            f.write("\n")
    dx, dz = last_x - bx, last_z - bz
    local_x = dx * math.cos(byaw) - dz * math.sin(byaw)
    local_z = dx * math.sin(byaw) + dz * math.cos(byaw)
    print("stopped at x %.2f, z %.2f, heading %.1f deg" % (last_x, last_z, math.degrees(last_yaw)))
    print("in the bay's frame: across %.2f, along %.2f, turned %.1f deg; indicator %s" % (
        local_x, local_z, math.degrees(last_yaw - byaw), "ON" if parked else "off"))
    print("closest approaches (m, at s):")
    for name, (d, when) in sorted(nearest.items(), key=lambda kv: kv[1][0])[:8]:
        hurdle = dict(pieces)[name][6]
        print("  %-18s %6.2f at %5.2f%s" % (name, d, when, "  HURDLE" if hurdle and d <= 0.05 else ""))
    if "GameOverTrue" in res.stdout + res.stderr:
        print("the run touched an obstacle (GameOverTrue)")


if __name__ == "__main__":
    main()
