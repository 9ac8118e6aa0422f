// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// تمرين: under طريقة الحل, an exercise like the measurement last made, set from a seed as a book
// words one; the student answers it, the page says whether it is right and what to look at, and
// shows the way in the solution's own lines. The sentence, the reading of the answer and the
// verdict all come from measure/; this only lays them out. Its words are the page's own, in
// index.html.

import { unitWords } from './choices.js';
import { giveKeyboard } from './handover.js';
import { workedLines } from './solution.js';

// The page's units of length in the order measure counts them; an exercise without a unit chosen
// is in centimetres, as a book's would be.
const kUnits = ['mm', 'cm', 'm', 'km'];
export const kDefaultUnit = 'cm';
const kArabicIndic = 1;

// A sentence with each of its numbers in a span of its own, set in the solution's book face as its
// lines set them: the page's own face has no Arabic-Indic digits.
const kNumber = /([0-9\u0660-\u0669\u06F0-\u06F9][0-9\u0660-\u0669\u06F0-\u06F9.\u066B/]*)/u;
function withNumbers(text) {
    return text.split(kNumber).map((part, i) => {
        if (i % 2 === 0) return part;
        const number = document.createElement('span');
        number.className = 'number';
        number.textContent = part;
        return number;
    });
}

function newSeed() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
}

// The practice part of a solution's section. arithmetic is the loaded measure; setting() gives what
// a new exercise is set on now: { measured: a measurement's design row, labels: the boxes' labels,
// choices, digits }; work(shown) works an exercise out as a measurement of its lengths, as solve
// does; onShown(shown) is told of every exercise shown: { task, setting, set }; announce(text)
// says a verdict or the worked exercise to screen readers, once, as the page says a result.
export function buildPractice(section, { arithmetic, setting, work, onShown, announce }) {
    const part = section.querySelector('.practice');
    const exercise = part.querySelector('.exercise');
    const question = part.querySelector('.question');
    const box = part.querySelector('.answer');
    const verdict = part.querySelector('.verdict');
    const worked = part.querySelector('.worked');
    // The box is read with the exercise it answers.
    question.id = `${section.getAttribute('aria-labelledby')}-exercise`;
    box.setAttribute('aria-describedby', question.id);

    let shown = null;

    function show(seed, at, { focus = true } = {}) {
        const task = {
            formula: at.measured.action.formula,
            seed,
            rounding: at.choices.rounding,
            unit: Math.max(0, kUnits.indexOf(at.choices.unit || kDefaultUnit)),
            digits: at.digits ?? kArabicIndic,
        };
        shown = { task, setting: at, set: arithmetic.exercise(task) };
        question.replaceChildren(...withNumbers(shown.set.text));
        box.value = '';
        verdict.textContent = '';
        worked.replaceChildren();
        worked.hidden = true;
        exercise.hidden = false;
        section.classList.add('practising');
        onShown(shown);
        // A moment later, as a screen's first box: Chromium tells a screen reader nothing of a box
        // focused in the task that brought it, and Orca would take the first digit typed for a
        // key of its own.
        if (focus) giveKeyboard(box, document.activeElement);
    }

    part.querySelector('.set-exercise').addEventListener('click', () => show(newSeed(), setting()));
    part.querySelector('.another').addEventListener('click', () => show(newSeed(), shown.setting));
    part.querySelector('.answering').addEventListener('submit', (event) => {
        event.preventDefault();
        const { right, verdict: said } = arithmetic.check(shown.task, box.value);
        verdict.classList.toggle('right', right);
        verdict.textContent = said;
        announce(said);
    });
    part.querySelector('.show-way').addEventListener('click', () => {
        const example = work(shown);
        worked.replaceChildren(...workedLines(example));
        worked.hidden = false;
        // Said once, as a result is: the lines come in above the button, behind a screen reader's
        // cursor, and Orca said nothing of them.
        const unit = unitWords(example.choices.unit, example.measured.action.unitPower).spoken;
        announce(unit ? `${example.answer.spoken} ${unit}` : example.answer.spoken);
    });

    return {
        // The exercise of a seed, on a setting; a link's, or the same again with other choices.
        show,
        // The same exercise in the student's new choices of rounding and unit, where one is shown.
        rechoose(choices) {
            if (shown) show(shown.task.seed, { ...shown.setting, choices }, { focus: false });
        },
    };
}

// The fields of a link that opens the exercise again, without its answer: its seed, the
// measurement it is set on and its digits where they are not Arabic-Indic.
export function exerciseFields({ task, setting }) {
    return [
        ['ex', String(task.seed)],
        ['of', setting.measured.name],
        ...(task.digits === kArabicIndic ? [] : [['digits', String(task.digits)]]),
    ];
}

// The seed and digits a link's fields give, or null where they give no exercise.
export function exerciseOfLink(values) {
    const seed = values.get('ex') ?? '';
    if (!/^\d{1,10}$/.test(seed) || Number(seed) > 0xffffffff) return null;
    const digits = values.get('digits');
    return {
        seed: Number(seed),
        measurement: values.get('of') ?? '',
        digits: ['0', '1', '2'].includes(digits) ? Number(digits) : kArabicIndic,
    };
}
