// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// طريقة الحل: under a calculator's screen, in plain sight, the formula of each of its measurements,
// and for each measurement made the formula, the calculation with the numbers used, the result and
// the book's answer (the exact value, the rounding chosen, the unit), as a teacher writes them on
// the board, under the drawing of the shape; the student can copy it or share it, with a link
// that opens the same examples. Every line comes from measure/, every example from main.js; this
// only lays them out.

import { unitWords } from './choices.js';

const kCopiedShownFor = 3000;

// Each line of copied text opens with a right-to-left mark, so that a messaging app sets even a
// line of numbers and signs right to left, as it reads here.
const kRightToLeftMark = '\u200F';

// The solution of a screen (id), not yet in the document: render(formulas, examples, link) lays it
// out, showDrawing(drawing) places the shape's drawing, and share({ lines, link }) has نسخ and
// مشاركة give an exercise in its place (null: the solution again). Its words are the page's own, in
// index.html.
export function buildSolution(id) {
    const section = document.getElementById('solution').content.firstElementChild.cloneNode(true);
    const heading = section.querySelector('h2');
    heading.id = `${id}-title`;
    section.setAttribute('aria-labelledby', heading.id);

    const steps = stepsIn(section.querySelector('.steps'));
    let link = '';
    // What نسخ and مشاركة give in place of the solution while an exercise is shown: its lines and
    // its link, without its answer.
    let instead = null;
    offerCopies(section, heading, () =>
        instead ? copiedText(instead.lines, instead.link) : copiedText(steps.lines().map(plain), link),
    );

    // The drawing of the shape, at the top, in the room kept for it from the start so that nothing
    // below moves when it comes; none, and no room, where it cannot be drawn.
    const figure = section.querySelector('.figure');
    function showDrawing(drawing) {
        if (drawing) figure.replaceChildren(drawing);
        else figure.remove();
    }

    return {
        section,
        render(formulas, examples, newLink) {
            steps.render(formulas, examples);
            link = newLink;
        },
        showDrawing,
        share(replacement) {
            instead = replacement;
        },
    };
}

// The steps in list, one for each measurement: render(formulas, examples) shows, in the screen's
// order (formulas maps each button's name to its formula), the solution of its example where one
// was made (examples, the latest last), else its formula; lines() gives every line shown, in order.
// A step is written anew only when what it shows has changed.
function stepsIn(list) {
    // By measurement button: its element, what it shows (the example, or the formula) and its lines.
    const steps = new Map();
    function render(formulas, examples) {
        const made = new Map(examples.map((example) => [example.measured.name, example]));
        const latest = examples.at(-1);
        for (const [button, formula] of formulas) {
            if (!steps.has(button)) {
                const element = document.createElement('div');
                element.className = 'step';
                list.append(element);
                steps.set(button, { element, shows: null, lines: [] });
            }
            const step = steps.get(button);
            const example = made.get(button);
            if (step.shows !== (example ?? formula)) {
                step.shows = example ?? formula;
                step.lines = example ? linesOf(example) : [{ text: formula }];
                step.element.replaceChildren(...step.lines.map(line));
            }
            step.element.classList.toggle('solved', Boolean(example));
            step.element.classList.toggle('latest', Boolean(example) && example === latest);
        }
    }
    return { render, lines: () => [...steps.values()].flatMap((step) => step.lines) };
}

// Lines as plain text, each after a right-to-left mark; then the link, if any, on a line of its own
// and left to right, as a messaging app shows an address.
function copiedText(lines, link) {
    return [...lines.map((one) => kRightToLeftMark + one), ...(link ? [link] : [])].join('\n');
}

// A worked example's lines as the solution shows them, for another part of the page to show.
export function workedLines(example) {
    return linesOf(example).map(line);
}

// The buttons that copy the solution's text, or share it where the browser shares.
function offerCopies(section, heading, text) {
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
