#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's own Python, whose packages hold pyatspi.
"""The running program as a screen reader meets it over AT-SPI, from outside the process:
the main menu is a frame whose buttons are found by their Arabic names, and pressing one
through its action opens its screen, a frame of its own with named boxes and a described drawing,
whose measurement buttons describe their formulas. Return on a measurement button takes the focus
to the result box, which then holds the result, describes the calculation that gave it and gives
its text as one run, so that a screen reader reads it whole. Closing the window as a window
manager does asks the exit question: No keeps the screen and its numbers, Yes ends the program."""

import sys

sys.dont_write_bytecode = True

import os  # noqa: E402

from Xlib import XK, X, display as xdisplay, protocol  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

from x_session import Failure, Session, run_test, wait_for  # noqa: E402

MENU_BUTTONS = {
    "متوازي المستطيلات", "المكعب", "الأسطوانة", "المستطيل", "المربع", "الدائرة", "خروج", "نبذة",
}
CUBOID_BOXES = {"الطول", "العرض", "الإرتفاع", "الناتج"}
CUBOID_DRAWING = "رسم متوازي المستطيلات"
CUBOID_VOLUME = "الحجم = العرض × الطول × الإرتفاع"
# Length 2, width 3, height 4: the volume is width × length × height.
CUBOID_INPUTS = {"الطول": "2", "العرض": "3", "الإرتفاع": "4"}
CUBOID_WORKED = "3 × 2 × 4 = 24"


def descendants(node, role):
    found = []
    for child in node:
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        found.extend(descendants(child, role))
    return found


def only_frame(pyatspi, app, name):
    """The program's one window, if it is a frame of that name. A window that closes while
    it is being looked at is gone from the bus before the program's list says so: not yet."""
    from gi.repository import GLib

    app.clear_cache()
    try:
        shown = [child for child in app if child is not None]
        if len(shown) == 1 and shown[0].getRole() == pyatspi.ROLE_FRAME and shown[0].name == name:
            return shown[0]
    except GLib.GError:
        pass
    return None


def x_window(server, title):
    """The program's top-level X window of that title; without a window manager it is a child
    of the root window itself."""
    name, utf8 = server.intern_atom("_NET_WM_NAME"), server.intern_atom("UTF8_STRING")
    for window in server.screen().root.query_tree().children:
        shown = window.get_full_property(name, utf8)
        viewable = window.get_attributes().map_state == X.IsViewable
        if shown and shown.value.decode() == title and viewable:
            return window
    return None


def press_key(server, window, keysym):
    """The key as the keyboard sends it, to the window that has the keyboard."""
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    keycode = server.keysym_to_keycode(keysym)
    xtest.fake_input(server, X.KeyPress, keycode)
    xtest.fake_input(server, X.KeyRelease, keycode)
    server.sync()


def close_from_frame(server, window):
    """What a window manager sends for its close box or Alt+F4."""
    protocols, delete = server.intern_atom("WM_PROTOCOLS"), server.intern_atom("WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])
    )
    window.send_event(message)
    server.sync()


def focused(node, pyatspi):
    for child in node:
        if child is None:
            continue
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return child
        found = focused(child, pyatspi)
        if found:
            return found
    return None


def whole_run(box):
    """The box's text, if every offset of it lies in one run of attributes over all of it."""
    text = box.queryText()
    count = text.characterCount
    for offset in range(count + 1):
        _, start, end = text.getAttributeRun(offset, False)
        if (start, end) != (0, count):
            held = text.getText(0, -1)
            raise Failure(f"{box.name!r} holds {held!r}, and offset {offset} is in a run {start}..{end}")
    return text.getText(0, -1)


def press(button):
    actions = button.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        raise Failure(f"button {button.name!r} offers {names}, no Press")
    actions.doAction(names.index("Press"))


def main(program):
    with Session(bus=True) as session:
        os.environ.update(session.env)
        # The accessibility bus up before the program looks for it, so that it joins at once.
        session.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"],
            check=True,
        )
        import pyatspi

        app_process = session.start([program], QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        desktop = pyatspi.Registry.getDesktop(0)

        def our_application():
            if app_process.poll() is not None:
                raise Failure(f"the program ended with status {app_process.returncode} before it joined the bus")
            desktop.clear_cache()
            for app in desktop:
                if app is not None and app.get_process_id() == app_process.pid:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", 30, our_application, 0.25)
        menu = wait_for("the main menu as a frame", 10, lambda: only_frame(pyatspi, app, "فيلوناس"))
        buttons = {button.name: button for button in descendants(menu, pyatspi.ROLE_PUSH_BUTTON)}
        if set(buttons) != MENU_BUTTONS:
            raise Failure(f"the main menu's buttons are named {sorted(buttons)}")
        print("main menu: a frame with", len(buttons), "buttons named in Arabic")

        press(buttons["متوازي المستطيلات"])
        opened = wait_for(
            "the cuboid screen as the only frame", 10, lambda: only_frame(pyatspi, app, "متواز المستطيلات")
        )
        boxes = {box.name for box in descendants(opened, pyatspi.ROLE_TEXT)}
        if boxes != CUBOID_BOXES:
            raise Failure(f"the cuboid screen's boxes are named {sorted(boxes)}")
        drawings = [image.description for image in descendants(opened, pyatspi.ROLE_IMAGE)]
        if drawings != [CUBOID_DRAWING]:
            raise Failure(f"the cuboid screen's drawings are described as {drawings}")
        print("pressed: the cuboid screen opened as a frame, its boxes named", sorted(boxes))

        buttons = {button.name: button for button in descendants(opened, pyatspi.ROLE_PUSH_BUTTON)}
        measure = buttons["الحجم"]
        if measure.description != CUBOID_VOLUME:
            raise Failure(f"the volume button is described as {measure.description!r}")
        boxes = {box.name: box for box in descendants(opened, pyatspi.ROLE_TEXT)}
        result = boxes["الناتج"]
        if result.description:
            raise Failure(f"before any measurement the result box says {result.description!r}")
        for name, text in CUBOID_INPUTS.items():
            boxes[name].queryEditableText().setTextContents(text)

        server = xdisplay.Display(session.env["DISPLAY"])
        window = wait_for("the cuboid screen's window", 10, lambda: x_window(server, "متواز المستطيلات"))
        measure.queryComponent().grabFocus()
        wait_for("the volume button focused", 10, lambda: measure.getState().contains(pyatspi.STATE_FOCUSED))
        press_key(server, window, XK.string_to_keysym("Return"))

        def result_read_out():
            opened.clear_cache()
            now = focused(opened, pyatspi)
            return now if now and now.name == "الناتج" and now.description == CUBOID_WORKED else None

        now = wait_for(f"the result box focused and described as {CUBOID_WORKED!r}", 10, result_read_out)
        if whole_run(now) != "24":
            raise Failure(f"the result box holds {now.queryText().getText(0, -1)!r}")
        print("Return on the volume button: the focus on the result box, 24 as one run,", repr(CUBOID_WORKED))

        def question():
            app.clear_cache()
            for child in app:
                if child is not None and child.name == "خروج":
                    found = {b.name: b for b in descendants(child, pyatspi.ROLE_PUSH_BUTTON)}
                    if {"نعم", "لا"} <= set(found):
                        return found
            return None

        close_from_frame(server, window)
        press(wait_for("the exit question after closing the window", 10, question)["لا"])
        wait_for("the cuboid screen alone again", 10, lambda: only_frame(pyatspi, app, "متواز المستطيلات"))
        kept = {box.name: box.queryText().getText(0, -1) for box in descendants(opened, pyatspi.ROLE_TEXT)}
        if kept != dict(CUBOID_INPUTS, **{"الناتج": "24"}):
            raise Failure(f"after No the boxes hold {kept}")
        print("closing the window asked the exit question; No kept the screen and", kept)

        close_from_frame(server, window)
        press(wait_for("the exit question again", 10, question)["نعم"])
        wait_for("the program to end after Yes", 10, lambda: app_process.poll() is not None or None)
        if app_process.returncode != 0:
            raise Failure(f"Yes ended the program with status {app_process.returncode}")
        print("Yes ended the program with status 0")
    print("PASS")


if __name__ == "__main__":
    run_test(main)
