#!/usr/bin/env python3
"""The kill campaign: plays play.scn over and over and ends the game with SIGKILL, at every
call that changes the record store's files (before it and after it), then at random moments
until --kills kills have landed mid-play; after each it checks that the store holds a state
the store could be in and opens in the game.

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
import threading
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


def plain_seconds(game, work):
    """How long the play takes without the shim: the median of three runs."""
    times = []
    for i in range(3):
        started = time.monotonic()
        play(game, os.path.join(work, f"timing{i}")).wait()
        times.append(time.monotonic() - started)
    return sorted(times)[1]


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
    calls, _, states = trial(args.game, args.shim, work)
    seconds = plain_seconds(args.game, work)
    rng = random.Random(args.seed)
    # Once before and once after every call that changes the store; then random moments
    # within a plain run until that many kills in all have landed mid-play.
    targeted = [("at", n, when) for n in range(1, calls + 1) for when in ("before", "after")]
    print(f"kill campaign: {calls} store calls and {len(states)} valid states in an uninterrupted run "
          f"of {seconds:.2f} s; {args.kills} kills", flush=True)

    def one(plan):
        kind, value, when = plan
        data = os.path.join(work, f"run{threading.get_ident()}-{time.monotonic_ns()}")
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
        return killed, problem, plan

    runs = killed = corrupt = 0
    by_kind = {"at": 0, "random": 0}
    with ThreadPoolExecutor(args.jobs) as pool:
        batch = targeted
        while batch:
            for was_killed, problem, plan in pool.map(one, batch):
                runs += 1
                killed += was_killed
                by_kind[plan[0]] += was_killed
                if problem:
                    corrupt += 1
                    print(f"kill campaign: CORRUPT after {plan}: {problem}", flush=True)
                if runs % 500 == 0:
                    print(f"kill campaign: {runs} runs, {killed} killed mid-play, {corrupt} corrupt", flush=True)
            left = args.kills - killed
            batch = [("random", rng.uniform(0, seconds), None) for _ in range(min(max(left, 0), 500))]
    shutil.rmtree(work, ignore_errors=True)
    print(f"kill campaign: {killed} kills mid-play ({by_kind['at']} at a store call, {by_kind['random']} at random "
          f"moments) in {runs} runs, {corrupt} corrupt")
    return 1 if corrupt else 0


if __name__ == "__main__":
    sys.exit(main())
