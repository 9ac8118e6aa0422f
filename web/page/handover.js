// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Screens and dialogs change under the student's hands; keys and taps still land where they were
// meant. Every screen and dialog goes through here as it comes and goes:
// - a control that is given the keyboard a moment late (for the screen reader) answers a key
//   pressed in that moment as if it had the keyboard already;
// - a tap or click belongs to the screen it began on, and a double tap to the screen of its first
//   tap: it does nothing on a screen or dialog that came after (each control's handler asks).

// Time for a screen reader to get to one change of focus before the next: Orca drops a focus
// that another follows before it got to it, and says nothing of one whose control just went.
const kFollowTime = 500;

// A second press this soon after the first, and this near it, is one double tap or double click:
// a phone's double-tap time, with a margin; a finger's width, or the few pixels a mouse may move.
const kDoubleTapTime = 400;
const kDoubleTapDistance = { mouse: 6, touch: 48, pen: 24 };

let generation = 0;
let press = null; // { generation, time, x, y } of the pointer's latest press
let waiting = null; // { control, from, timer }: the control that is to have the keyboard
let swallowUp = null; // the key whose release must not act again, once its press has acted

// A screen or dialog came or went: presses that began before it act on nothing now.
export function changed() {
    generation += 1;
}

function handOver() {
    const { control, timer } = waiting;
    clearTimeout(timer);
    waiting = null;
    if (control.isConnected) control.focus({ preventScroll: true });
}

// The control has the keyboard a moment after its screen or dialog replaced the one that had it,
// unless the student has moved it first; a key pressed before then goes to it.
export function giveKeyboard(control, from = document.body) {
    if (waiting) clearTimeout(waiting.timer);
    const timer = setTimeout(() => {
        if (waiting?.timer !== timer) return;
        if (document.activeElement === from) handOver();
        else waiting = null;
    }, kFollowTime);
    waiting = { control, from, timer };
}

function activates(control) {
    return control instanceof HTMLButtonElement || control instanceof HTMLAnchorElement;
}

const kModifiers = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'Fn']);

window.addEventListener(
    'keydown',
    (event) => {
        press = null; // what a key does is not a tap
        if (!event.repeat) swallowUp = null; // a release that never came is not waited for
        if (!waiting || event.isComposing || kModifiers.has(event.key)) return;
        if (document.activeElement !== waiting.from) {
            waiting = null; // the student has taken the keyboard elsewhere
            return;
        }
        // Tab goes on from where the keyboard is, and Escape answers a dialog, as they would.
        if (event.key === 'Tab' || event.key === 'Escape') return;
        const { control } = waiting;
        handOver();
        // Enter and Space press a button at once, as a message box's default button takes them;
        // any other key goes on to the control, as if it had had the keyboard all along.
        if ((event.key === 'Enter' || event.key === ' ') && activates(control) && control.isConnected) {
            event.preventDefault();
            event.stopPropagation();
            swallowUp = event.key;
            control.click();
        }
    },
    true,
);

window.addEventListener(
    'keyup',
    (event) => {
        if (event.key !== swallowUp) return;
        swallowUp = null;
        event.preventDefault();
        event.stopPropagation();
    },
    true,
);

// Only the primary button or a finger presses a control.
window.addEventListener(
    'pointerdown',
    (event) => {
        if (!event.isPrimary || event.button !== 0) return;
        const again =
            press &&
            event.timeStamp - press.time < kDoubleTapTime &&
            Math.hypot(event.clientX - press.x, event.clientY - press.y) < (kDoubleTapDistance[event.pointerType] ?? 6);
        press = {
            generation: again ? press.generation : generation,
            time: event.timeStamp,
            x: event.clientX,
            y: event.clientY,
        };
    },
    true,
);

// Whether a click is the student's on the screen or dialog shown: not when its press began on one
// that has gone since, nor as the second tap of a double tap whose first changed the screen. Each
// control's own handler asks, rather than one listener for the whole page: Chromium would tell
// screen readers that everything on the page is clickable.
export function belongs(event) {
    // A click the keyboard made (or a script) has no press of its own.
    if (!press || event.detail === 0) return true;
    return press.generation === generation;
}
