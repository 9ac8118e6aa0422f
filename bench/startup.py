#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up of the real program against a bare Qt window as rich as its main menu.

Starts a private Xvfb (and session bus), launches the two programs in turn, A B A B, and
times each from launch to the MapNotify of its first top-level window, watched on the root
window; it also waits for the first drawing into that window (a DAMAGE event) and reads the
program's resident memory then, before ending it. Prints each run, both medians and the ratios.

    bench/startup.py [--build DIR] [--runs N]
    bench/startup.py --wine FOLDER [--runs N]

With --wine, the Windows program and the same bare window built for Windows, both in FOLDER
beside the DLLs they share, run under wine in the wine prefix that WINEPREFIX names.
"""

import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from x_session import Session  # noqa: E402

TIMEOUT_SECONDS = 20


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class Watcher:
    def __init__(self, name):
        self.display = display.Display(name)
        self.display.set_error_handler(lambda *args: None)  # windows may vanish under us
        if not self.display.has_extension("DAMAGE"):
            sys.exit("the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()

    def next_event(self, deadline):
        while not self.display.pending_events():
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.display], [], [], left)[0]:
                return None
        return self.display.next_event()

    def drain(self):
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def run(self, command, environment):
        """Milliseconds to the first mapped window and to its first drawing, and KiB resident then."""
        self.drain()
        started = time.perf_counter()
        child = subprocess.Popen(command, env=environment, cwd=os.path.dirname(command[-1]))
        deadline = time.monotonic() + TIMEOUT_SECONDS
        damages, mapped_window, mapped, drawn = {}, None, None, None
        try:
            while drawn is None:
                event = self.next_event(deadline)
                if event is None:
                    sys.exit(f"{command[-1]}: no window within {TIMEOUT_SECONDS} s")
                if event.type == X.CreateNotify:
                    # Watch for drawing from the start: the first paint may follow the map at once.
                    damages[event.window.id] = event.window.damage_create(damage.DamageReportNonEmpty)
                    self.display.flush()
                elif event.type == X.MapNotify and mapped is None and not event.override:
                    mapped = time.perf_counter()
                    mapped_window = event.window.id
                elif event.type == self.display.extension_event.DamageNotify and mapped_window is not None \
                        and event.drawable.id == mapped_window:
                    drawn = time.perf_counter()
            memory = resident_kib(child.pid)
        finally:
            child.send_signal(signal.SIGKILL)
            child.wait()
        for handle in damages.values():
            self.display.damage_destroy(handle)
        self.drain()
        return (mapped - started) * 1000, (drawn - started) * 1000, memory


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"),
                        help="the build directory (default: build)")
    parser.add_argument("--runs", type=int, default=15, help="runs of each program (default: 15)")
    parser.add_argument("--wine", metavar="FOLDER", help="run the Windows builds in FOLDER under wine")
    arguments = parser.parse_args()
    if arguments.wine:
        programs = {
            "filonas": ["wine", os.path.join(os.path.abspath(arguments.wine), "filonas.exe")],
            "floor": ["wine", os.path.join(os.path.abspath(arguments.wine), "startup_floor.exe")],
        }
        target = 1.20
    else:
        programs = {
            "filonas": [os.path.join(os.path.abspath(arguments.build), "desktop", "filonas")],
            "floor": [os.path.join(os.path.abspath(arguments.build), "bench", "startup_floor")],
        }
        target = 1.10
    for command in programs.values():
        if not os.path.isfile(command[-1]):
            sys.exit(f"not built: {command[-1]}")

    # A desktop session has a bus; without one, the toolkit's accessibility probe may try to
    # launch a bus of its own on every start.
    with Session(bus=True) as session:
        # The toolkit's own defaults, as on a user's desktop.
        environment = {key: value for key, value in session.env.items() if not key.startswith("QT_")}
        if arguments.wine:
            # One wine server for every run, as on a desktop where wine is already up.
            subprocess.run(["wineserver", "-p"], env=environment, check=True)
        try:
            watcher = Watcher(environment["DISPLAY"])
            results = {label: [] for label in programs}
            for label, command in programs.items():  # one unmeasured start each to warm the file cache
                watcher.run(command, environment)
            print(f"{'run':>4} {'program':<8} {'mapped ms':>10} {'drawn ms':>9} {'RSS KiB':>8}")
            for run in range(1, arguments.runs + 1):
                for label, command in programs.items():
                    figures = watcher.run(command, environment)
                    results[label].append(figures)
                    print(f"{run:>4} {label:<8} {figures[0]:>10.1f} {figures[1]:>9.1f} {figures[2]:>8}")
        finally:
            if arguments.wine:
                subprocess.run(["wineserver", "-k"], env=environment)

    medians = {label: [statistics.median(column) for column in zip(*runs)] for label, runs in results.items()}
    print()
    print(f"{'median':<8} {'mapped ms':>10} {'drawn ms':>9} {'RSS MiB':>8}")
    for label, (mapped, drawn, memory) in medians.items():
        print(f"{label:<8} {mapped:>10.1f} {drawn:>9.1f} {memory / 1024:>8.1f}")
    ours, floor = medians["filonas"], medians["floor"]
    print()
    print(f"start to mapped window: {ours[0] / floor[0]:.3f} x floor (target <= {target:.2f})")
    print(f"start to first drawing: {ours[1] / floor[1]:.3f} x floor")
    print(f"resident memory:        {ours[2] / floor[2]:.3f} x floor (target <= 1.10)")


if __name__ == "__main__":
    main()
