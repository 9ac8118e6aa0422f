#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's own Python, whose packages hold pyatspi.
"""The running program as a screen reader meets it over AT-SPI, from outside the process:
the main menu is a frame whose buttons are found by their Arabic names, and pressing one
through its action opens its screen, a frame of its own with named boxes and a described drawing,
whose measurement buttons describe their formulas and whose result box, once a measurement
is pressed, describes the calculation that gave it."""

import sys

sys.dont_write_bytecode = True

import os  # noqa: E402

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
        press(measure)

        def worked():
            result.clear_cache()
            return result.description == CUBOID_WORKED

        wait_for(f"the result box described as {CUBOID_WORKED!r}", 10, worked)
        print("the volume button reads its formula; the result box reads", repr(CUBOID_WORKED))
    print("PASS")


if __name__ == "__main__":
    run_test(main)
