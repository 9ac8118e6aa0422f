// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The student's choices in طريقة الحل: how far the book's answer is rounded, and the unit of
// length. Their words are the page's own, in index.html; nothing keeps them but the link.

const kDefault = { rounding: 2, unit: '' };
const kFields = { rounding: 'round', unit: 'unit' };
const kRaised = ['', '', '²', '³'];

function group(name) {
    return document.getElementById('solution').content.querySelector(`[data-choice="${name}"]`);
}

function option(name, value) {
    return [...group(name).querySelectorAll('input')].find((one) => one.value === value) ?? null;
}

// The choices a link's fields give (a Map of texts; outside input): each one the page offers, the
// default for any other.
export function chosen(fields = new Map()) {
    const rounding = fields.get(kFields.rounding) ?? '';
    const unit = fields.get(kFields.unit) ?? '';
    return {
        rounding: option('round', rounding) ? Number(rounding) : kDefault.rounding,
        unit: unit && option('unit', unit) ? unit : kDefault.unit,
    };
}

// The fields that carry the choices in a link, those that differ from the default.
export function linkFields(choices) {
    return Object.entries(kFields)
        .filter(([choice]) => choices[choice] !== kDefault[choice])
        .map(([choice, field]) => [field, String(choices[choice])]);
}

// The radio groups of a solution (in section, named for it by id) set to choices; onChoose(choices)
// when the student changes one. Radio buttons, not lists: Chromium tells a screen reader of a
// list's selection as the list comes into the page, and Orca then leaves the box the student is
// typing in for it.
export function bindChoices(section, id, choices, onChoose) {
    const picked = (name) => section.querySelector(`[data-choice="${name}"] input:checked`).value;
    for (const [choice, name] of Object.entries(kFields)) {
        for (const one of section.querySelectorAll(`[data-choice="${name}"] input`)) {
            one.name = `${id}-${name}`;
            one.checked = one.value === String(choices[choice]);
        }
    }
    section.querySelector('.choices').addEventListener('change', () =>
        onChoose({ rounding: Number(picked(kFields.rounding)), unit: picked(kFields.unit) }),
    );
}

// The unit a quantity is counted in, for power 1, 2 or 3 of the chosen unit of length, as written
// (سم³) and as said (سنتيمتر مكعب); both empty without a unit.
export function unitWords(unit, power = 1) {
    const chosenUnit = unit ? option('unit', unit) : null;
    if (!chosenUnit) return { written: '', spoken: '' };
    const units = group('unit');
    const powerWord = { 2: units.dataset.square, 3: units.dataset.cube }[power];
    return {
        written: chosenUnit.parentElement.textContent + kRaised[power],
        spoken: [chosenUnit.dataset.spoken, powerWord].filter(Boolean).join(' '),
    };
}
