# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private X server, and when asked a private session bus, for the tests that drive the
real program from outside as a user's tools would. Every wait is bounded, and on leaving
every process started here ends, down to those that the bus started on demand."""

import ctypes
import os
import select
import shutil
import signal
import sys
import subprocess
import tempfile
import time

_PR_SET_CHILD_SUBREAPER = 36


class Failure(AssertionError):
    pass


def limit_to(seconds):
    """Fails the whole test, cleaning up on the way out, if it runs longer than that."""

    def expire(*_):
        raise Failure(f"the test ran longer than {seconds} s")

    signal.signal(signal.SIGALRM, expire)
    signal.alarm(seconds)


def run_test(main, seconds=90):
    """Runs main(program) within the time limit; a Failure prints FAIL and exits 1."""
    limit_to(seconds)
    try:
        main(sys.argv[1])
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)


def wait_for(what, seconds, probe, interval=0.1):
    """Polls probe until it returns something true, and returns that."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {seconds} s")
        time.sleep(interval)


def _read_line(stream, seconds, what):
    fd = stream if isinstance(stream, int) else stream.fileno()
    data = b""
    deadline = time.monotonic() + seconds
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failure(f"{what}: no answer within {seconds} s")
        chunk = os.read(fd, 256)
        if not chunk:
            raise Failure(f"{what}: ended without an answer")
        data += chunk
    return data.decode().strip()


def _children():
    """Our own child processes, as the kernel knows them."""
    me = str(os.getpid())
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] == me and fields[0] != "Z":
            found.append(int(entry))
    return found


class Session:
    def __init__(self, bus=False, screen="1024x768x24"):
        self.bus = bus
        self.screen = screen
        self.started = []
        self.env = {}

    def __enter__(self):
        # Whatever the bus starts on demand, and leaves behind when it goes, becomes ours to end.
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.runtime_dir = tempfile.mkdtemp(prefix="filonas-session-")
        try:
            self._start_x()
            if self.bus:
                self._start_bus()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start_x(self):
        read_end, write_end = os.pipe()
        self.started.append(
            subprocess.Popen(
                # -noreset: the server would reset when its last client leaves, as a probe of the
                # accessibility bus does, and refuse the program connecting meanwhile.
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten",
                 "tcp", "-noreset"],
                pass_fds=[write_end],
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
        )
        os.close(write_end)
        try:
            display = _read_line(read_end, 20, "Xvfb")
        finally:
            os.close(read_end)
        # On this server only, even from a Wayland desktop.
        self.env = dict(os.environ, DISPLAY=f":{display}", XDG_RUNTIME_DIR=self.runtime_dir, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.env.pop("AT_SPI_BUS_ADDRESS", None)

    def _start_bus(self):
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            env=self.env,
        )
        self.started.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = _read_line(bus.stdout, 20, "dbus-daemon")

    def start(self, argv, **extra):
        process = subprocess.Popen(argv, env=dict(self.env, **extra))
        self.started.append(process)
        return process

    def run(self, argv, seconds=20, **kwargs):
        return subprocess.run(
            argv, env=self.env, timeout=seconds, capture_output=True, text=True, **kwargs
        )

    def __exit__(self, *exc):
        # The program first, then the bus, then the X server; then anything left over.
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(5)
        deadline = time.monotonic() + 5
        while (left := _children()) and time.monotonic() < deadline:
            for pid in left:
                os.kill(pid, signal.SIGTERM if time.monotonic() < deadline - 2 else signal.SIGKILL)
            time.sleep(0.1)
            self._reap()
        self._reap()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    @staticmethod
    def _reap():
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                return
