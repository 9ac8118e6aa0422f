#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The mouse pointer as the X server shows it over the main menu, at scale factors 1, 1.5
and 2: it grows with the screen, and its hot spot, the pixel that does the clicking, is
the arrow's tip, the top-left end of what the picture draws."""

import sys

sys.dont_write_bytecode = True

import ctypes  # noqa: E402

from x_session import Failure, Session, run_test, wait_for  # noqa: E402


class CursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
xlib.XFree.argtypes = [ctypes.c_void_p]
xfixes = ctypes.CDLL("libXfixes.so.3")
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]


def shown_pointer(display):
    """Size, hot spot and opaque pixels of the pointer the server shows now."""
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise Failure(f"cannot open the display {display}")
    try:
        image = xfixes.XFixesGetCursorImage(connection)
        cursor = image.contents
        opaque = {
            (x, y)
            for y in range(cursor.height)
            for x in range(cursor.width)
            if (cursor.pixels[y * cursor.width + x] >> 24) & 0xFF >= 128
        }
        result = (cursor.width, cursor.height), (cursor.xhot, cursor.yhot), opaque
        xlib.XFree(image)
        return result
    finally:
        xlib.XCloseDisplay(connection)


def check(session, program, factor):
    app = session.start([program], QT_SCALE_FACTOR=str(factor))
    found = session.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(app.pid)])
    window = found.stdout.split()[0] if found.returncode == 0 else None
    if not window:
        raise Failure(f"at {factor}: the main menu was not mapped")
    shell = session.run(["xdotool", "getwindowgeometry", "--shell", window]).stdout
    geometry = dict(line.split("=") for line in shell.split())
    # The top-left corner shows the background, so the screen's own pointer.
    corner = (str(int(geometry["X"]) + 3), str(int(geometry["Y"]) + 3))
    session.run(["xdotool", "mousemove", *corner], check=True)

    expected = round(32 * factor)
    def pointer_of_expected_size():
        shown = shown_pointer(session.env["DISPLAY"])
        return shown if shown[0] == (expected, expected) else None

    what = f"at {factor}: a pointer of {expected} pixels"
    size, hot, opaque = wait_for(what, 10, pointer_of_expected_size)
    top = min(y for _, y in opaque)
    tip = (min(x for x, y in opaque if y == top), top)
    if abs(hot[0] - tip[0]) > 1 or abs(hot[1] - tip[1]) > 1:
        raise Failure(f"at {factor}: the hot spot is at {hot}, the arrow's tip at {tip}")
    print(f"at {factor}: {size[0]} x {size[1]} pointer, hot spot {hot} on the tip {tip}")
    app.terminate()
    app.wait(10)


def main(program):
    with Session() as session:
        for factor in (1, 1.5, 2):
            check(session, program, factor)
    print("PASS")


if __name__ == "__main__":
    run_test(main)
