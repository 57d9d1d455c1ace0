#!/usr/bin/env python3
"""The kill campaign: plays play.scn over and over and ends the game with SIGKILL, at every
call that changes the record store's files (before it and after it) and at random moments,
then checks that each store opens in the game and holds a state the store could be in.

A valid state is one the store held durably in an uninterrupted run: the shim copies the
store after every sync of it, and those copies (with the empty store) make the set.
"""
import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))


def read_state(folder):
    """The records of a store folder as a sorted tuple, read from a copy (reading may write)."""
    if not os.path.isdir(folder):
        return ()  # killed before the game made its data folder
    copy = tempfile.mkdtemp(prefix="np-kill-read-")
    try:
        for name in os.listdir(folder):
            if name.startswith("records.db"):
                shutil.copy(os.path.join(folder, name), copy)
        path = os.path.join(copy, "records.db")
        if not os.path.exists(path):
            return ()
        db = sqlite3.connect(path)
        try:
            if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
                return None
            if not db.execute("SELECT 1 FROM sqlite_schema WHERE name = 'records'").fetchone():
                return ()
            return tuple(sorted(db.execute("SELECT key, value FROM records").fetchall()))
        finally:
            db.close()
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def game_env(shim, **extra):
    env = dict(os.environ)
    env["LD_PRELOAD"] = shim
    env.update({k: str(v) for k, v in extra.items()})
    return env


def play(game, data, env=None):
    return subprocess.Popen([game, "--scenario", os.path.join(HERE, "play.scn"), "--data", data],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)


def trial(game, shim, work):
    """One uninterrupted run: how many store calls it makes, how long it takes, the valid states."""
    data, snaps, count = os.path.join(work, "trial"), os.path.join(work, "snapshots"), os.path.join(work, "count")
    os.makedirs(snaps)
    started = time.monotonic()
    play(game, data, game_env(shim, NP_COUNT_FILE=count, NP_SNAPSHOT_DIR=snaps)).wait()
    seconds = time.monotonic() - started
    states = {()}
    for snap in os.listdir(snaps):
        state = read_state(os.path.join(snaps, snap))
        if state is None:
            sys.exit(f"kill campaign: the uninterrupted run's store copy {snap} is not sound")
        states.add(state)
    states.add(read_state(data))
    with open(count) as f:
        return int(f.read()), seconds, states


def check(game, data, states):
    """'' when the store holds a valid state and opens in the game, else what is wrong.

    The state is read first (from a copy): opening the game runs its first screen, which may
    write records of its own."""
    state = read_state(data)
    if state is None:
        return "integrity check failed"
    if state not in states:
        return f"a state no uninterrupted run had: {state}"
    opened = subprocess.run([game, "--headless", "--seconds", "0", "--data", data],
                            capture_output=True, text=True)
    if opened.returncode != 0:
        return "the game cannot open it: " + opened.stderr.strip()
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--kills", type=int, default=10000)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="np-kill-campaign-")
    calls, seconds, states = trial(args.game, args.shim, work)
    rng = random.Random(args.seed)
    plans = [("at", n, when) for n in range(1, calls + 1) for when in ("before", "after")]
    plans += [("random", rng.uniform(0, seconds * 1.2), None) for _ in range(max(0, args.kills - len(plans)))]
    print(f"kill campaign: {calls} store calls and {len(states)} valid states in an uninterrupted run "
          f"of {seconds:.2f} s; {len(plans)} kills", flush=True)

    def one(i):
        kind, value, when = plans[i]
        data = os.path.join(work, f"run{i}")
        if kind == "at":
            proc = play(args.game, data, game_env(args.shim, NP_KILL_AT=value, NP_KILL_WHEN=when))
            proc.wait()
        else:
            proc = play(args.game, data)
            try:
                proc.wait(timeout=value)
            except subprocess.TimeoutExpired:
                proc.send_signal(signal.SIGKILL)
                proc.wait()
        killed = proc.returncode == -signal.SIGKILL
        problem = check(args.game, data, states)
        shutil.rmtree(data, ignore_errors=True)
        return kind, killed, problem, (kind, value, when)

    done = killed = corrupt = 0
    with ThreadPoolExecutor(args.jobs) as pool:
        for kind, was_killed, problem, plan in pool.map(one, range(len(plans))):
            done += 1
            killed += was_killed
            if problem:
                corrupt += 1
                print(f"kill campaign: CORRUPT after {plan}: {problem}", flush=True)
            if done % 500 == 0:
                print(f"kill campaign: {done}/{len(plans)} runs, {killed} killed mid-play, {corrupt} corrupt", flush=True)
    shutil.rmtree(work, ignore_errors=True)
    print(f"kill campaign: {done} runs, {killed} killed mid-play ({done - killed} ended before the kill), "
          f"{corrupt} corrupt")
    return 1 if corrupt else 0


if __name__ == "__main__":
    sys.exit(main())
