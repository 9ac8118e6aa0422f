// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page: one screen at a time, built afresh from its design whenever it is shown, as the
// desktop program does; what each button does; and the screen's scale on small viewports.

import { bindChoices, chosen, linkFields, unitWords } from './choices.js';
import { inputBoxes, messages, screens } from './designs.js';
import { askYesNo, introduce, warn } from './dialogs.js';
import { buildPractice, exerciseFields, exerciseOfLink, kDefaultUnit } from './exercise.js';
import { fitCaptions } from './fit.js';
import { belongs, changed, giveKeyboard } from './handover.js';
import { loadMeasure } from './measure.js';
import { Navigation } from './navigation.js';
import { keepForOffline } from './offline.js';
import { prefetchScreens } from './prefetch.js';
import { adoptScreen, buildScreen, firstControl } from './screen.js';
import { buildSolution } from './solution.js';
import { scaleFor, takeOver, writtenWindow } from './takeover.js';
import { describe, hideTooltip } from './tooltip.js';

const stage = document.getElementById('stage');
const announcer = document.getElementById('announcer');
const byName = new Map(screens.map((screen) => [screen.name, screen]));
const measure = loadMeasure('measure.wasm');
// Fetched when a calculator first draws its shape: the menu, the first screen of most visits, does
// without it.
let drawingModule = null;
let open = null; // { screen, window, controls, inputs, example, examples, formulas, solution, drawing }
let opened = false; // whether any screen has been shown yet
let firstUsable;
const firstScreenUsable = new Promise((resolve) => {
    firstUsable = resolve;
});

function rescale() {
    if (open) document.documentElement.style.setProperty('--s', scaleFor(open.screen));
}
window.addEventListener('resize', rescale);

// Says a text to screen readers without moving the focus; said again when it repeats. Cleared
// once said: Chromium reads a live region anew as a modal dialog closes.
const kSaidWithin = 2000;
let saying = 0;
function announce(text) {
    clearTimeout(saying);
    announcer.textContent = '';
    saying = setTimeout(() => {
        announcer.textContent = text;
        saying = setTimeout(() => {
            announcer.textContent = '';
        }, kSaidWithin);
    }, 50);
}

// After the screen's next frame, so as not to lengthen the task that builds it or the one that
// brings the arithmetic; also where a page in the background draws no frame.
function afterNextFrame() {
    return new Promise((resolve) => {
        setTimeout(resolve, 250);
        requestAnimationFrame(() => setTimeout(resolve));
    });
}

function nextTask() {
    return new Promise((resolve) => {
        setTimeout(resolve);
    });
}

function measurements(screen) {
    return screen.controls.filter((row) => row.action?.kind === 'measure');
}

// The boxes that a calculator's measurements read, T1 first, each with the label that names it.
function inputsOf(screen) {
    const count = measurements(screen)[0].action.inputCount;
    return inputBoxes.slice(0, count).map((name) => {
        const label = screen.controls.find((row) => row.kind === 'label' && row.names === name);
        return { name, label: label?.text ?? '' };
    });
}

// The boxes of the open calculator as they hold it now, each named, with its label and its text.
function boxesNow(shown) {
    return shown.inputs.map(({ name, label }) => ({ name, label, text: shown.controls.get(name).value }));
}

// A worked example of an open calculator is a record of the arithmetic (its boxes as read, each
// with its name, its label, its text as typed, the value a formula takes: NaN for no number, and
// the number as a solution writes it: '' for none; the digits a result of them is written in, null
// before any number; and the answer, null until a measurement is made) with the measurement made (a row of the
// design, or null) and the student's choices. Every view (the screen, the solution, the drawing,
// the link and the printed page) is drawn from one; main.js alone keeps them.

// The open calculator's example with its boxes read afresh.
function withBoxesNow(shown, arithmetic) {
    const { digits, boxes } = arithmetic.read(boxesNow(shown));
    return { ...shown.example, digits, boxes };
}

// The example made with a measurement (a row of the design) on boxes, with choices; its answer
// null, and no measurement made, when a number is too large.
function work(arithmetic, measured, boxes, choices) {
    const record = arithmetic.work(measured.action.formula, measured.text, boxes, choices.rounding);
    return { ...record, measured: record.answer ? measured : null, choices };
}

// Each measurement button's formula, in the words of its screen's labels, its numbers in digits
// (Arabic-Indic when null).
function formulaTexts(shown, arithmetic, digits) {
    return new Map(
        measurements(shown.screen).map((row) => {
            const labels = shown.inputs.map((input) => input.label);
            return [row.name, arithmetic.formulaText(row.action.formula, row.text, labels, digits)];
        }),
    );
}

// The formulas not worked yet, in the digits the boxes hold now: those they were last written in
// may be of boxes typed into before the views were built, whose typing nothing followed.
function formulasInDigits(shown, arithmetic) {
    const { digits } = shown.example;
    if (shown.formulas && shown.formulaDigits === digits) return;
    shown.formulas = formulaTexts(shown, arithmetic, digits);
    shown.formulaDigits = digits;
}

function sameTexts(boxes, others) {
    return boxes.length === others.length && boxes.every((box, i) => box.text === others[i].text);
}

// The examples made with other texts than the boxes hold now go from every view.
function keepOnly(shown, boxes) {
    for (const [button, example] of shown.examples) if (!sameTexts(example.boxes, boxes)) shown.examples.delete(button);
}

// The solution and the drawing, drawn from the open calculator's examples: the measurements made,
// the latest last, and the one the boxes hold now.
function showExamples(shown) {
    const examples = [...shown.examples.values()];
    shown.solution?.render(shown.formulas, examples, examples.length ? linkTo(shown, examples) : '');
    shown.drawing?.draw(shown.example);
}

// The views follow the boxes as the student types: the drawing their numbers, the formulas not
// worked yet their digits. The measurements made with other numbers go from every view, the
// drawing's shade with them: a step beside numbers the boxes no longer hold would be a wrong step.
function follow(shown, arithmetic) {
    if (open !== shown) return;
    const before = shown.example;
    shown.example = withBoxesNow(shown, arithmetic);
    if (before.boxes.length && !sameTexts(before.boxes, shown.example.boxes)) {
        shown.example = { ...shown.example, measured: null, answer: null };
        keepOnly(shown, shown.example.boxes);
    }
    formulasInDigits(shown, arithmetic);
    showExamples(shown);
}

// A choice of rounding or unit changes every view at once: the measurements made are worked again
// with it, in the order they were made, so that the latest stays the latest.
function choose(shown, arithmetic, choices) {
    if (open !== shown) return;
    shown.example = { ...shown.example, choices };
    for (const [button, example] of shown.examples) shown.examples.set(button, work(arithmetic, example.measured, example.boxes, choices));
    const latest = [...shown.examples.values()].at(-1);
    if (latest) {
        shown.example = { ...shown.example, answer: latest.answer };
        describe(shown.controls.get(shown.screen.resultBox), latest.answer.worked);
    }
    showExamples(shown);
    shown.practice?.rechoose(choices);
}

// What an exercise is set on now: the measurement made last, or the screen's first; the boxes'
// labels, the student's choices and digits.
function practiceSetting(shown, measured = null, digits = shown.example.digits) {
    const last = shown.example.measured ?? [...shown.examples.values()].at(-1)?.measured;
    return {
        measured: measured ?? last ?? measurements(shown.screen)[0],
        labels: shown.inputs.map((input) => input.label),
        choices: shown.example.choices,
        digits,
    };
}

// Under the solution, the exercises, each worked as a measurement of its lengths in its unit for
// the solution's own lines; while one is shown, نسخ and مشاركة give it and its link.
function buildPracticeOf(shown, arithmetic) {
    shown.practice = buildPractice(shown.solution.section, {
        arithmetic,
        setting: () => practiceSetting(shown),
        work: ({ setting, set }) =>
            work(
                arithmetic,
                setting.measured,
                setting.labels.map((label, i) => ({ label, text: set.lengths[i] })),
                { ...setting.choices, unit: setting.choices.unit || kDefaultUnit },
            ),
        announce,
        onShown: (practised) => {
            const fields = [...linkFields(practised.setting.choices), ...exerciseFields(practised)];
            shown.solution.share({ lines: [practised.set.text], link: navigation.linkTo(shown.screen, fields, '') });
        },
    });
}

// A link's exercise, once the solution it stands in is built.
async function openExercise(shown, { seed, measurement, digits }) {
    await shown.viewsBuilt;
    if (open !== shown || !shown.practice) return;
    const row = measurements(shown.screen).find((one) => one.name === measurement) ?? null;
    shown.practice.show(seed, practiceSetting(shown, row, digits));
}

// The link that reopens the examples of a solution, all worked with the same boxes: the boxes'
// texts as typed, the choices, and the measurements made, in the order they were made
// (do=Command1+Command2), so that it makes every step the solution shows.
function linkTo(shown, examples) {
    const latest = examples.at(-1);
    const boxes = latest.boxes.map((box) => [box.name, box.text]);
    const made = examples.map((example) => example.measured.name).join(' ');
    return navigation.linkTo(shown.screen, [...boxes, ...linkFields(latest.choices)], made);
}

// Where the student is, as an address that opens it again: a calculator's boxes as typed and the
// choices, with the measurement made while the boxes still hold what it measured.
function whereNow() {
    const shown = open;
    if (!shown?.screen.resultBox || navigation.current !== shown.screen) return location.href;
    const boxes = shown.screen.controls
        .filter((row) => row.kind === 'box' && row.name !== shown.screen.resultBox)
        .map((row) => [row.name, shown.controls.get(row.name).value]);
    const { measured, choices } = shown.example;
    const unchanged = measured && sameTexts(shown.example.boxes, boxesNow(shown));
    return navigation.linkTo(shown.screen, [...boxes, ...linkFields(choices)], unchanged ? measured.name : '');
}

// Each measurement button's formula as its description, once the screen is drawn.
async function describeFormulas(shown) {
    const arithmetic = await measure;
    await afterNextFrame();
    if (open !== shown) return;
    for (const [button, text] of formulaTexts(shown, arithmetic, null)) describe(shown.controls.get(button), text);
}

// Then the screen's solution, which shows the formulas all, then the drawing of its shape: each in
// a short task of its own, so that none holds up a tap.
async function buildViews(shown) {
    const arithmetic = await measure;
    await shown.described;
    await nextTask();
    if (open !== shown) return;
    shown.example = withBoxesNow(shown, arithmetic);
    formulasInDigits(shown, arithmetic);
    const id = `${shown.screen.name}-solution`;
    shown.solution = buildSolution(id);
    bindChoices(shown.solution.section, id, shown.example.choices, (choices) => choose(shown, arithmetic, choices));
    showExamples(shown);
    stage.append(shown.solution.section);
    buildPracticeOf(shown, arithmetic);
    // After the solution's own frame: the drawing measures its marks, which lays out what changed.
    await afterNextFrame();
    drawingModule ??= import('./drawing.js').catch(() => null);
    const drawing = await drawingModule;
    if (open !== shown) return;
    shown.drawing = drawing?.buildDrawing(shown.screen, shown.inputs.map((input) => input.label));
    shown.solution.showDrawing(shown.drawing?.svg);
    await nextTask();
    if (open !== shown) return;
    follow(shown, arithmetic);
    shown.client.addEventListener('input', () => follow(shown, arithmetic));
}

// Whether the measurement was made: false when a number is too large, after the warning.
async function measureInto(shown, row) {
    const arithmetic = await measure;
    if (open !== shown) return false;
    const example = work(arithmetic, row, boxesNow(shown), shown.example.choices);
    const { answer } = example;
    shown.example = example;
    if (!answer) {
        // Nothing made before stands for these boxes: a link fills them with no typing to follow.
        keepOnly(shown, example.boxes);
        showExamples(shown);
        await warn(messages.tooLarge, messages.warningTitle);
        return false;
    }
    const result = shown.controls.get(shown.screen.resultBox);
    result.value = answer.result;
    // How the result came, with the numbers that were used, for the student to copy down.
    describe(result, answer.worked);
    // Said once, here; the solution shows the same and stays quiet.
    const unit = unitWords(example.choices.unit, row.action.unitPower).spoken;
    announce(unit ? `${answer.spoken} ${unit}` : answer.spoken);
    await shown.viewsBuilt;
    // Typing that came meanwhile has made this measurement old already.
    if (open !== shown || !sameTexts(shown.example.boxes, example.boxes)) return true;
    shown.examples.delete(row.name);
    shown.examples.set(row.name, shown.example);
    formulasInDigits(shown, arithmetic);
    showExamples(shown);
    return true;
}

// A teacher's example, as if the student typed its texts, chose as it chose and pressed its
// measurements, one after the other. Only the boxes that the measurements read take a text; a
// name the screen does not have fills nothing and presses nothing.
async function fillIn(shown, { values, measurement }) {
    for (const row of shown.screen.controls) {
        if (row.kind === 'box' && row.name !== shown.screen.resultBox && values.has(row.name))
            shown.controls.get(row.name).value = values.get(row.name);
    }
    for (const name of measurement.split(' ')) {
        const button = measurements(shown.screen).find((row) => row.name === name);
        if (button && !(await measureInto(shown, button))) return;
    }
}

async function exit() {
    if (!(await askYesNo(messages.exitQuestion, messages.exitTitle))) return;
    end();
}

// نعم: every screen closes. An installed app's window goes where the browser lets it; a tab
// says that the program has ended, and offers to start it again.
function end() {
    hideTooltip();
    open = null;
    navigation.leave();
    if (matchMedia('(display-mode: standalone)').matches) window.close();
    const ended = document.getElementById('ended').content.firstElementChild.cloneNode(true);
    stage.replaceChildren(ended);
    document.title = ended.querySelector('h1').textContent;
    const again = ended.querySelector('button');
    again.addEventListener('click', (event) => {
        if (belongs(event)) navigation.display(screens[0]);
    });
    changed();
    announce(document.title);
    giveKeyboard(again);
}

function onAction(shown, row) {
    // A click still queued for a screen that has gone, or is going: Back waits on the history.
    if (open !== shown || shown.leaving) return;
    switch (row.action.kind) {
        case 'goTo': {
            const target = byName.get(row.action.target);
            shown.leaving = true;
            if (target === navigation.menu) navigation.toMenu();
            else navigation.open(target);
            break;
        }
        case 'exit':
            exit();
            break;
        case 'measure':
            measureInto(shown, row);
            break;
        default:
            // The contact link opens the mail program itself; the About screen stays as it is.
            break;
    }
}

// Firefox tells nobody that a box lost the keyboard, so the accessibility bus still holds the box
// focused once the student has gone on by Tab, and Orca takes the next result written into it for
// the box being focused: it reads the box, then the announcement. A role set or taken away as the
// box is left has Firefox build the box's accessible object afresh, not focused.
function heardOnce(box) {
    box.addEventListener('blur', () => {
        if (box.hasAttribute('role')) box.removeAttribute('role');
        else box.setAttribute('role', 'textbox');
    });
}

// The control that has the keyboard as a screen comes, as when a window opens: the first in its
// focus order; back on the menu, the button that opened the screen left (left: the screen shown
// before, if any).
function keyboardTarget(shown, left) {
    const { screen } = shown;
    const opener =
        screen === screens[0] && screen.controls.find((row) => row.action?.kind === 'goTo' && row.action.target === left?.name);
    return shown.controls.get((opener || firstControl(screen)).name);
}

// The page's first screen has the keyboard through autofocus, given with the first frame, so that
// the task that builds the screen does not also work out its style and layout; after that frame
// where the browser did not, and nowhere the student has taken it already. It may stand in the
// markup already, and then its controls are taken over as they are.
function arriveFirst(shown, control, written) {
    control.autofocus = true;
    giveKeyboard(control);
    afterNextFrame().then(() => {
        if (open === shown && document.activeElement === document.body) control.focus({ preventScroll: true });
    });
    if (!written) stage.replaceChildren(shown.window);
    takeOver();
}

// A box or a dialog has the keyboard at once: Orca says it, and a number typed at once goes into
// the box. The screen left stays, unseen, until the browser has told of that focus: else Orca
// follows its own focus into the new screen without a word.
function arriveWithKeyboard(shown, control) {
    const leaving = [...stage.children];
    for (const element of leaving) element.classList.add('leaving');
    stage.prepend(shown.window);
    if (shown.screen.dialog) introduce(shown.window, control);
    else control.focus({ preventScroll: true });
    afterNextFrame().then(() => {
        for (const element of leaving) element.remove();
    });
}

// A button has the keyboard once a screen reader has seen the screen left go, so that it says the
// button, after the screen's name; at once, Orca says neither.
function arriveThenKeyboard(shown, control) {
    stage.replaceChildren(shown.window);
    announce(shown.screen.title);
    giveKeyboard(control);
}

// The screen's window takes the stage, and a control of it the keyboard.
function arrive(shown, left, written) {
    const control = keyboardTarget(shown, left);
    if (!opened) arriveFirst(shown, control, written);
    else if (shown.screen.dialog || control instanceof HTMLInputElement) arriveWithKeyboard(shown, control);
    else arriveThenKeyboard(shown, control);
}

function titleOf(screen) {
    return screen === screens[0] ? screen.title : `${screen.title} - ${screens[0].title}`;
}

// The modules have the first screen once its captions stand in their own faces, at the size that
// fits them (first.js says when the screen it drew was usable).
function markTakenOver(window) {
    fitCaptions(window).then(() => {
        if (performance.getEntriesByName('filonas-taken-over').length) return;
        if (!performance.getEntriesByName('filonas-usable').length) performance.mark('filonas-usable');
        performance.mark('filonas-taken-over');
        firstUsable();
    });
}

function show(screen, example) {
    hideTooltip();
    const left = open?.screen;
    const shown = { screen };
    // The first screen may be in the page's markup already.
    const written = !opened && writtenWindow(screen);
    const onShown = (row) => onAction(shown, row);
    Object.assign(shown, written ? adoptScreen(screen, written, onShown) : buildScreen(screen, onShown));
    open = shown;
    changed();
    rescale();
    arrive(shown, left, written);
    document.title = titleOf(screen);
    opened = true;
    markTakenOver(shown.window);
    if (screen.resultBox) openCalculator(shown, example);
}

// A calculator starts with no example made, and the choices of the link that opened it (example),
// or the default ones; then it makes the link's example, if any.
function openCalculator(shown, example) {
    const { screen } = shown;
    heardOnce(shown.controls.get(screen.resultBox));
    shown.inputs = inputsOf(screen);
    shown.example = { boxes: [], digits: null, measured: null, answer: null, choices: chosen(example?.values) };
    shown.examples = new Map();
    shown.described = describeFormulas(shown);
    shown.viewsBuilt = buildViews(shown);
    if (example) fillIn(shown, example);
    const practised = example && exerciseOfLink(example.values);
    if (practised) openExercise(shown, practised);
}

const navigation = new Navigation(screens, show);
// The first screen is built in a task of its own after the modules' evaluation, so that neither
// holds the processor long enough to keep a tap waiting.
setTimeout(() => navigation.start());
keepForOffline(firstScreenUsable, whereNow);
prefetchScreens(screens[0], screens.slice(1), firstScreenUsable);
