// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// طريقة الحل: under a calculator's screen, in plain sight, the formula of each of its measurements,
// and for each measurement made the formula, the calculation with the numbers used, the result and
// the book's answer (the exact value, the rounding chosen, the unit), as a teacher writes them on
// the board, under the drawing of the shape; the student chooses the rounding and the unit, and
// can copy it or share it, with a link that opens the same example. Every line comes from
// measure/; this only lays them out.

import { unitWords } from './choices.js';

const kCopiedShownFor = 3000;

// Each line of copied text opens with a right-to-left mark, so that a messaging app sets even a
// line of numbers and signs right to left, as it reads here.
const kRightToLeftMark = '\u200F';

// The solution of a screen, not yet in the document: formulas maps each measurement button's name
// to its formula, in the screen's order; choices are the student's, and onChoose(choices) is
// called when the student changes one; linkTo(examples) is the link that makes the examples
// worked, in the order given. Its words are the page's own, in index.html.
export function buildSolution(id, formulas, choices, onChoose, linkTo) {
    const section = document.getElementById('solution').content.firstElementChild.cloneNode(true);
    const heading = section.querySelector('h2');
    heading.id = `${id}-title`;
    section.setAttribute('aria-labelledby', heading.id);

    const steps = new Map();
    const list = section.querySelector('.steps');
    for (const [button, formula] of formulas) {
        const step = document.createElement('div');
        step.className = 'step';
        step.append(line({ text: formula }));
        steps.set(button, step);
        list.append(step);
    }

    // The measurements made, by button, each with the lines it shows; the latest last.
    const solved = new Map();
    let link = '';

    // Radio buttons, not lists: Chromium tells a screen reader of a list's selection as the list
    // comes into the page, and Orca then leaves the box the student is typing in for it.
    const picked = (name) => section.querySelector(`[data-choice="${name}"] input:checked`).value;
    for (const [name, value] of [['round', String(choices.rounding)], ['unit', choices.unit]]) {
        for (const option of section.querySelectorAll(`[data-choice="${name}"] input`)) {
            option.name = `${id}-${name}`;
            option.checked = option.value === value;
        }
    }
    section.querySelector('.choices').addEventListener('change', () =>
        onChoose({ rounding: Number(picked('round')), unit: picked('unit') }),
    );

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

    // Every line in the screen's order, as plain text; then the link, on a line of its own and left
    // to right, as a messaging app shows an address.
    function text() {
        const lines = [...steps.keys()].flatMap((button) => solved.get(button)?.lines ?? [{ text: formulas.get(button) }]);
        return [...lines.map((one) => kRightToLeftMark + plain(one)), ...(link ? [link] : [])].join('\n');
    }

    // The link makes every measurement shown, and only those, so that it opens what is copied.
    function relink() {
        const examples = [...solved.values()].map((one) => one.example);
        link = examples.length ? linkTo(examples) : '';
    }

    // A worked example's solution in place of its measurement's formula, standing out as the latest.
    function show(example) {
        const button = example.measured.name;
        const lines = linesOf(example);
        solved.delete(button);
        solved.set(button, { example, lines });
        const step = steps.get(button);
        step.replaceChildren(...lines.map(line));
        step.classList.add('solved');
        for (const other of steps.values()) other.classList.toggle('latest', other === step);
        relink();
    }

    // The measurements worked with other texts than the boxes hold now go back to their formulas.
    function keepOnly(texts) {
        for (const [button, { example }] of solved) {
            if (example.boxes.every((box, i) => box.text === texts[i])) continue;
            solved.delete(button);
            steps.get(button).replaceChildren(line({ text: formulas.get(button) }));
            steps.get(button).classList.remove('solved', 'latest');
        }
        relink();
    }

    // The formulas of the measurements not made yet, written anew (in the student's digits).
    function rewrite(fresh) {
        for (const [button, formula] of fresh) {
            formulas.set(button, formula);
            if (!solved.has(button)) steps.get(button).replaceChildren(line({ text: formula }));
        }
    }

    // The drawing of the shape, at the top, in the room kept for it from the start so that nothing
    // below moves when it comes; none, and no room, where it cannot be drawn.
    const figure = section.querySelector('.figure');
    function showDrawing(drawing) {
        if (drawing) figure.replaceChildren(drawing);
        else figure.remove();
    }

    return { section, show, keepOnly, rewrite, showDrawing, solved: () => [...solved.values()].map((one) => one.example) };
}

// The lines of a worked example: the formula, the calculation, the result, then the exact value
// where it is not the result's own text, and the value rounded as chosen where it is not the exact
// one; the last three in the unit chosen, to the power of what is measured.
function linesOf({ answer, measured, choices }) {
    const unit = unitWords(choices.unit, measured.action.unitPower);
    const { formula, calculation, result, exact, rounded, resultSpoken, roundedSpoken } = answer.solution;
    const { numerator, denominator, exactSpoken } = answer.book;
    return [
        { text: formula },
        { text: calculation },
        // A power of ten in words, as the announcement says it.
        { text: result, unit, spoken: resultSpoken || null },
        exact && { text: exact, unit, fraction: numerator ? { numerator, denominator, spoken: exactSpoken } : null },
        // Its sign in words: a speech engine says ≈ in English, if at all.
        rounded && { text: rounded, unit, spoken: roundedSpoken },
    ].filter(Boolean);
}

function plain({ text, unit }) {
    return unit?.written ? `${text} ${unit.written}` : text;
}

// Shown as it is written, said as spoken says it.
function sayingOtherwise(written, spoken) {
    const shown = document.createElement('span');
    shown.setAttribute('aria-hidden', 'true');
    shown.textContent = written;
    const said = document.createElement('span');
    said.className = 'unseen';
    said.textContent = spoken;
    return [shown, said];
}

// A fraction as a book sets it, the numerator over the denominator; said as Arabic reads it.
function stacked({ numerator, denominator, spoken }) {
    const fraction = document.createElement('span');
    fraction.className = 'fraction';
    fraction.setAttribute('aria-hidden', 'true');
    for (const part of [numerator, denominator]) {
        const term = document.createElement('span');
        term.textContent = part;
        fraction.append(term);
    }
    const said = document.createElement('span');
    said.className = 'unseen';
    said.textContent = spoken;
    return [fraction, said];
}

function line({ text, unit, fraction, spoken }) {
    const element = document.createElement('p');
    element.className = 'line';
    const written = fraction ? `${fraction.numerator}/${fraction.denominator}` : '';
    const at = written ? text.indexOf(written) : -1;
    if (spoken) element.append(...sayingOtherwise(text, spoken));
    else if (at < 0) element.append(text);
    else element.append(text.slice(0, at), ...stacked(fraction), text.slice(at + written.length));
    if (unit?.written) element.append(' ', ...sayingOtherwise(unit.written, unit.spoken));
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
