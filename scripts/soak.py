#!/usr/bin/python3
"""Plays many games in a row in the headless runner and reports its memory as it goes.

Usage: scripts/soak [--games 50] [--runner build/dev/bin/varnholt-headless] [--seed 7]

The input is a fixed cycle that plays whatever screen is up: every second a click at the
bottom-right button (BEGIN on a briefing, LATER on a day of tape, AGAIN on a debriefing),
and between those, shots at fixed spots inside the crowd window (on the last day they fire
until the five bullets are gone; on the earlier days they only pick people). A game ends
with its debriefing, which the game logs. The resident memory (VmRSS) of the runner is
read when game 1, 10, 25 and the last end; the run fails if the last figure is more than
10 % or 8 MB above game 10's.
"""
import argparse
import os
import subprocess
import sys
import tempfile

CYCLE = 30  # frames; 30 a second
BUTTON = (810, 730)  # the bottom-right button, in window pixels
FRAMES_PER_GAME = 2000  # a generous bound: a game takes about 400 frames


def shot_spots():
    # Fixed spots over the crowd window (stage x 100..350, y 10..350), doubled.
    spots = []
    for i in range(97):
        x = 110 + (i * 37) % 230
        y = 20 + (i * 53) % 320
        spots.append((2 * x, 2 * y))
    return spots


def input_script(frames):
    lines = []
    spots = shot_spots()
    k = 0
    for start in range(10, frames, CYCLE):
        bx, by = BUTTON
        lines += [f"{start} move {bx} {by}", f"{start + 1} down", f"{start + 3} up"]
        for f in range(start + 6, start + CYCLE - 2, 3):
            x, y = spots[k % len(spots)]
            k += 1
            lines += [f"{f} move {x} {y}", f"{f + 1} down", f"{f + 2} up"]
    return "\n".join(lines) + "\n"


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--games", type=int, default=50)
    parser.add_argument("--runner", default="build/dev/bin/varnholt-headless")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

    frames = args.games * FRAMES_PER_GAME
    marks = sorted({1, 10, 25, args.games} & set(range(1, args.games + 1)))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "input.txt")
        with open(script, "w") as out:
            out.write(input_script(frames))
        env["HOME"] = tmp  # saved settings stay out of the user's folder
        env.setdefault("XDG_RUNTIME_DIR", tmp)
        runner = subprocess.Popen(
            [args.runner, "--frames", str(frames), "--seed", str(args.seed), "--input", script,
             "--log", "-"], stdout=subprocess.PIPE, text=True, env=env)
        games, figures, results = 0, {}, []
        for line in runner.stdout:
            # Each briefing and debriefing logs this; a debriefing names the people shot.
            if "victory = " not in line or "recentKilledPeopleIds =  " in line:
                continue
            games += 1
            results.append(line.rstrip().endswith("true"))
            if games in marks:
                figures[games] = rss_kb(runner.pid)
                print(f"game {games:3d}: RSS {figures[games] / 1024:.1f} MB", flush=True)
            if games == args.games:
                break
        if runner.poll() is None:
            runner.terminate()
        runner.wait()

    if games < args.games:
        print(f"soak: only {games} of {args.games} games ended", file=sys.stderr)
        return 1
    print(f"{games} games, {sum(results)} won")
    if len(figures) > 1:
        base = figures[min(10, args.games)]
        last = figures[args.games]
        if last > base * 1.10 and last - base > 8 * 1024:
            print(f"soak: memory grew from {base} kB to {last} kB", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
