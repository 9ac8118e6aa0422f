// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The exit question and the warning: modal dialogs of the page, answered by their buttons or keys.

import { messages } from './designs.js';
import { belongs, changed, giveKeyboard } from './handover.js';
import { svgElement as svg } from './svg.js';

// A blue disc with a question mark, or an amber triangle with an exclamation mark.
function icon(kind) {
    const picture = svg('svg', { viewBox: '0 0 32 32', 'aria-hidden': 'true', focusable: 'false' });
    const mark = svg('text', {
        x: '16',
        'text-anchor': 'middle',
        'font-family': 'DejaVu Sans, sans-serif',
        'font-weight': '700',
    });
    if (kind === 'question') {
        picture.append(svg('circle', { cx: '16', cy: '16', r: '15', fill: '#2f6fb3', stroke: '#1d4f86' }));
        mark.setAttribute('y', '23');
        mark.setAttribute('font-size', '20');
        mark.setAttribute('fill', '#fff');
        mark.textContent = '?';
    } else {
        picture.append(
            svg('path', { d: 'M16 2 L31 29 H1 Z', fill: '#f2c12e', stroke: '#8a6d10', 'stroke-linejoin': 'round' }),
        );
        mark.setAttribute('y', '26');
        mark.setAttribute('font-size', '18');
        mark.setAttribute('fill', '#000');
        mark.textContent = '!';
    }
    picture.append(mark);
    return picture;
}

// A dialog is read out in full when it takes the focus itself; then its first control takes it,
// and a key pressed before then goes to that control.
export function introduce(dialog, first) {
    dialog.tabIndex = -1;
    dialog.focus({ preventScroll: true });
    giveKeyboard(first, dialog);
}

// Back, the browser's or the phone's, answers the open dialog as Escape does and stays on the
// screen, as a phone's dialogs do: the dialog has an entry of its own in the history while it is
// open. The page's navigation sees nothing of it, nor of the step back that takes it away.
let asking = null; // { id, escape() } of the open dialog
const ownSteps = []; // what is to follow each step back that a dialog took, in order
window.addEventListener(
    'popstate',
    (event) => {
        if (ownSteps.length) {
            event.stopImmediatePropagation();
            ownSteps.shift()();
            return;
        }
        if (!asking || history.state?.dialog === asking.id) return;
        event.stopImmediatePropagation();
        asking.escape();
    },
    true,
);

// Takes the dialog's entry out of the history, then closes it: the step back is over before the
// keyboard moves, else Orca, in Chromium, says nothing of the control that gets it back.
function stepBackThen(close) {
    let done = false;
    const once = () => {
        if (done) return;
        done = true;
        close();
    };
    ownSteps.push(once);
    history.back();
    // A step that never comes (a browser that refused it) keeps no dialog open.
    setTimeout(() => {
        const waiting = ownSteps.indexOf(once);
        if (waiting >= 0) ownSteps.splice(waiting, 1);
        once();
    }, 250);
}

let lastId = 0;

// Shows a modal dialog and settles with the value of the button pressed, or with onEscape's.
function ask(kind, message, title, answers, onEscape) {
    return new Promise((resolve) => {
        const id = `dialog-${++lastId}`;
        const dialog = document.createElement('dialog');
        dialog.setAttribute('aria-labelledby', `${id}-title`);
        dialog.setAttribute('aria-describedby', `${id}-message`);
        // A plain dialog for the warning too: Chromium reads an alert dialog out three times.

        const heading = document.createElement('h2');
        heading.id = `${id}-title`;
        heading.textContent = title;
        const body = document.createElement('div');
        body.className = 'body';
        const text = document.createElement('p');
        text.id = `${id}-message`;
        text.textContent = message;
        body.append(icon(kind), text);
        const row = document.createElement('div');
        row.className = 'answers';
        dialog.append(heading, body, row);

        const returnTo = document.activeElement;
        let settled = false;
        const settle = (value) => {
            if (settled) return;
            settled = true;
            asking = null;
            const close = () => {
                dialog.close();
                dialog.remove();
                changed();
                if (returnTo instanceof HTMLElement) giveKeyboard(returnTo);
                resolve(value);
            };
            // Its history entry goes with it, unless Back already took it.
            if (history.state?.dialog === id) stepBackThen(close);
            else close();
        };
        for (const [caption, value] of answers) {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = caption;
            button.addEventListener('click', (event) => {
                if (belongs(event)) settle(value);
            });
            row.append(button);
        }
        // Esc gives the answer that changes nothing.
        dialog.addEventListener('cancel', (event) => {
            event.preventDefault();
            settle(onEscape);
        });
        // Nothing for the browser to give the focus back to: settle does.
        if (returnTo instanceof HTMLElement) returnTo.blur();
        document.body.append(dialog);
        history.pushState({ ...history.state, dialog: id }, '');
        asking = { id, escape: () => settle(onEscape) };
        changed();
        dialog.showModal();
        // The first answer is the default one, and has the keyboard once the question is read; Enter
        // and Space press it from the moment the dialog shows.
        introduce(dialog, row.firstElementChild);
    });
}

export function askYesNo(message, title) {
    return ask(
        'question',
        message,
        title,
        [
            [messages.yes, true],
            [messages.no, false],
        ],
        false,
    );
}

export function warn(message, title) {
    return ask('warning', message, title, [[messages.acknowledge, undefined]], undefined);
}
