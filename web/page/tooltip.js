// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A control's description: a tooltip while the pointer rests on it or a finger holds it, and what
// a screen reader says of the control beyond its name.

const kHoverDelay = 700; // milliseconds, as the desktop waits
const kHoldDelay = 500;
const kShownAfterHold = 4000;

const notes = new WeakMap(); // control -> the hidden element that carries its description
const plain = new WeakSet(); // controls whose tooltip is a plain one, not a formula
let tip = null;
let shownFor = null;
let timer = 0;
let lastId = 0;

function tooltip() {
    if (!tip) {
        tip = document.createElement('div');
        tip.className = 'tooltip';
        tip.dir = 'rtl';
        // Screen readers have the description already, through the control itself.
        tip.setAttribute('aria-hidden', 'true');
        tip.hidden = true;
        document.body.append(tip);
    }
    return tip;
}

export function hideTooltip() {
    clearTimeout(timer);
    if (tip) tip.hidden = true;
    shownFor = null;
}

// Below the point, or above it where the viewport ends, and never past its sides; above the
// control, below it only where the viewport ends, when above is asked for.
function showAt(control, x, y, below, { above = false } = {}) {
    const box = tooltip();
    box.textContent = notes.get(control).textContent;
    box.classList.toggle('plain', plain.has(control));
    box.hidden = false;
    shownFor = control;
    const margin = 8;
    const { width, height } = box.getBoundingClientRect();
    const right = document.documentElement.clientWidth - margin;
    const bottom = document.documentElement.clientHeight - margin;
    const left = Math.max(margin, Math.min(x - width / 2, right - width));
    const over = y - height - margin;
    const top = above
        ? over >= margin ? over : below
        : below + height <= bottom ? below : Math.max(margin, over);
    box.style.left = `${left}px`;
    box.style.top = `${top}px`;
}

// Held by a finger: above the control, clear of the hand and of what lies below it, the result
// box and Back, which the student needs next.
function showOver(control) {
    const rect = control.getBoundingClientRect();
    showAt(control, rect.left + rect.width / 2, rect.top, rect.bottom + 4, { above: true });
}

function follow(control) {
    let suppressClick = false;
    control.addEventListener('pointerenter', (event) => {
        if (event.pointerType !== 'mouse') return;
        clearTimeout(timer);
        const { clientX: x, clientY: y } = event;
        timer = setTimeout(() => showAt(control, x, y, y + 20), kHoverDelay);
    });
    control.addEventListener('pointerleave', (event) => {
        if (event.pointerType === 'mouse') hideTooltip();
    });
    control.addEventListener('pointerdown', (event) => {
        hideTooltip();
        suppressClick = false;
        if (event.pointerType === 'mouse') return;
        timer = setTimeout(() => {
            showOver(control);
            suppressClick = control.localName !== 'input';
        }, kHoldDelay);
    });
    const release = () => {
        clearTimeout(timer);
        if (shownFor === control) timer = setTimeout(hideTooltip, kShownAfterHold);
    };
    control.addEventListener('pointerup', release);
    control.addEventListener('pointercancel', () => {
        release();
        suppressClick = false;
    });
    // A hold that showed the formula is not also a press of the button.
    control.addEventListener(
        'click',
        (event) => {
            if (!suppressClick) return;
            suppressClick = false;
            event.preventDefault();
            event.stopImmediatePropagation();
        },
        { capture: true },
    );
    if (control.localName !== 'input') control.addEventListener('contextmenu', (event) => event.preventDefault());
    control.addEventListener('keydown', hideTooltip);
}

// The note that the page's markup brought with the control, written by this module at the site's
// build.
function noteAfter(control) {
    for (let next = control.nextElementSibling; next?.matches('span[hidden]'); next = next.nextElementSibling)
        if (next.id.startsWith('description-')) return next;
    return null;
}

// Gives the control its description, or a new one; the control must be in a parent already.
// A plain description is a hint in the interface's face; otherwise it is a formula or a
// calculation, set in the book face.
export function describe(control, text, { asHint = false } = {}) {
    if (asHint) plain.add(control);
    let note = notes.get(control);
    if (!note) {
        note = noteAfter(control);
        if (!note) {
            note = document.createElement('span');
            // Past the ids that the page's markup brought.
            do note.id = `description-${++lastId}`;
            while (document.getElementById?.(note.id));
            note.hidden = true;
            control.after(note);
            control.setAttribute('aria-describedby', note.id);
        }
        notes.set(control, note);
        follow(control);
    }
    note.textContent = text;
    if (shownFor === control) tooltip().textContent = text;
}
