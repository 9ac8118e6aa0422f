// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// طريقة الحل: under a calculator's screen, in plain sight, the formula of each of its measurements,
// and for each measurement made the formula, the calculation with the numbers used and the result,
// as a teacher writes them on the board, under the drawing of the shape; the student can copy it
// or share it, with a link that opens the same example. Every line comes from measure/; this only
// lays them out.

import { isolatingExponents } from './tooltip.js';

const kCopiedShownFor = 3000;

// Each line of copied text opens with a right-to-left mark, so that a messaging app sets even a
// line of numbers and signs right to left, as it reads here.
const kRightToLeftMark = '\u200F';

// The solution of a screen, not yet in the document: formulas maps each measurement button's name
// to its formula, in the screen's order. Its words are the page's own, in index.html.
export function buildSolution(id, formulas) {
    const section = document.getElementById('solution').content.firstElementChild.cloneNode(true);
    const heading = section.querySelector('h2');
    heading.id = `${id}-title`;
    section.setAttribute('aria-labelledby', heading.id);

    const steps = new Map();
    const list = section.querySelector('.steps');
    for (const [button, formula] of formulas) {
        const step = document.createElement('div');
        step.className = 'step';
        step.append(line(formula));
        steps.set(button, step);
        list.append(step);
    }

    const copied = section.querySelector('.copied');
    let hideCopied = 0;
    section.querySelector('.copy').addEventListener('click', async () => {
        if (!(await copyText(text()))) return;
        copied.textContent = document.getElementById('copied').content.textContent;
        clearTimeout(hideCopied);
        hideCopied = setTimeout(() => {
            copied.textContent = '';
        }, kCopiedShownFor);
    });
    const share = section.querySelector('.share');
    if (typeof navigator.share === 'function') {
        share.addEventListener('click', () =>
            navigator.share({ title: heading.textContent, text: text() }).catch(() => {
                // The student closed the share sheet: nothing to say.
            }),
        );
    } else {
        share.remove();
    }

    // The link, on a line of its own and left to right, as a messaging app shows an address.
    let link = '';
    function text() {
        const lines = [...list.querySelectorAll('.line')].map((element) => kRightToLeftMark + element.textContent);
        return [...lines, ...(link ? [link] : [])].join('\n');
    }

    // A measurement's solution in place of its formula, standing out as the latest; example is the
    // link that opens it again.
    function show(button, lines, example) {
        const step = steps.get(button);
        step.replaceChildren(...lines.map(line));
        step.classList.add('solved');
        for (const other of steps.values()) other.classList.toggle('latest', other === step);
        link = example;
    }

    // The formulas of the measurements not made yet, written anew (in the student's digits).
    function rewrite(formulas) {
        for (const [button, formula] of formulas) {
            const step = steps.get(button);
            if (!step.classList.contains('solved')) step.replaceChildren(line(formula));
        }
    }

    // The drawing of the shape, at the top, in the room kept for it from the start so that nothing
    // below moves when it comes; none, and no room, where it cannot be drawn.
    const figure = section.querySelector('.figure');
    function showDrawing(drawing) {
        if (drawing) figure.replaceChildren(drawing);
        else figure.remove();
    }

    return { section, show, rewrite, showDrawing };
}

function line(text) {
    const element = document.createElement('p');
    element.className = 'line';
    element.textContent = isolatingExponents(text);
    return element;
}

// The Clipboard API where the page is served safely; a selection copied the old way elsewhere.
async function copyText(text) {
    try {
        await navigator.clipboard.writeText(text);
        return true;
    } catch {
        const area = document.createElement('textarea');
        area.value = text;
        area.className = 'unseen';
        area.setAttribute('aria-hidden', 'true');
        const focused = document.activeElement;
        document.body.append(area);
        area.select();
        const done = document.execCommand('copy');
        area.remove();
        focused?.focus({ preventScroll: true });
        return done;
    }
}
