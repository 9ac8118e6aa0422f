// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's arithmetic: the WebAssembly module built from measure/ (web/module), loaded without
// any generated glue, so that it runs under a Content-Security-Policy that allows no eval. All
// reading, computing and writing of numbers happens in the module; this only moves texts, as
// UTF-16 code units, in and out of its memory.

// The module asks nothing of the page: a note that its memory grew (every view here is made
// afresh after each call that may grow it) and an exit it takes only on a broken invariant.
const imports = {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
        proc_exit(status) {
            throw new Error(`The arithmetic module stopped (status ${status}).`);
        },
    },
};

// Fetches and instantiates the module at url: streamed when the server sends it as
// application/wasm, from its bytes when the server sends another type.
export async function loadMeasure(url) {
    const response = await fetch(url);
    if (!response.ok)
        throw new Error(`Cannot load ${url}: ${response.status} ${response.statusText}`);
    const type = response.headers.get('Content-Type') ?? '';
    const { instance } = typeof WebAssembly.instantiateStreaming === 'function' && type.startsWith('application/wasm')
        ? await WebAssembly.instantiateStreaming(response, imports)
        : await WebAssembly.instantiate(await response.arrayBuffer(), imports);
    instance.exports._initialize?.();
    return new Measure(instance.exports);
}

class Measure {
    #module;

    constructor(module) {
        this.#module = module;
    }

    // A measurement's click on a calculator's boxes, worked once: formula is the integer of
    // measure::Formula, name the measurement's, boxes [{ label, text }] T1 first (each with its
    // name too, if given, which the record's box keeps), and rounding the
    // book's answer's, to whole numbers, tenths, hundredths or thousandths (0 to 3). The record
    // (web/click_json.h): { digits, boxes: [{ label, text, value, written }], answer }, a box's value
    // NaN for no number, answer null when a number is too large; else { result, worked, spoken,
    // solution: { formula, calculation, result, exact, rounded, roundedSpoken, resultSpoken },
    // book: { exact, numerator, denominator, exactSpoken, rounded, exactDiffers, roundedDiffers } }.
    work(formula, name, boxes, rounding = 2) {
        if (![0, 1, 2, 3].includes(rounding))
            throw new RangeError(`A rounding is 0, 1, 2 or 3, not ${String(rounding)}.`);
        this.#send([name, ...labelsAndTexts(boxes)]);
        this.#answer(this.#module.work(checkedFormula(formula), rounding));
        return this.#record(boxes);
    }

    // The boxes alone (the first three), read as a click reads them: a record as work gives, with
    // no answer.
    read(boxes) {
        const given = Array.from(boxes).slice(0, 3);
        this.#send(labelsAndTexts(given));
        this.#module.read();
        return this.#record(given);
    }

    // "name = formula", the inputs called by inputNames (T1's first), in digits as a record gives
    // them, Arabic-Indic unless told.
    formulaText(formula, name, inputNames, digits = null) {
        this.#send([name, ...inputNames]);
        this.#answer(this.#module.formulaText(checkedFormula(formula), (digits ?? -1) | 0));
        return this.#receive();
    }

    // The exercise a seed sets on a formula (task: formula, seed, and the student's rounding 0 to 3,
    // unit 0 to 3 for mm, cm, m, km, and digits as a record gives them): { text: its sentence as a
    // book sets it, lengths: as boxes would hold them, T1's first, asksRounding }.
    exercise(task) {
        this.#answer(this.#module.exercise(...exerciseArguments(task)));
        return JSON.parse(this.#receive());
    }

    // The student's answer to that exercise: { verdict: what to say, mistake: a measure::Mistake,
    // 0 for right, unitMissing: right, but without its unit, right }.
    check(task, answer) {
        this.#send([answer]);
        this.#answer(this.#module.checkAnswer(...exerciseArguments(task)));
        const found = JSON.parse(this.#receive());
        return { ...found, right: found.mistake === 0 };
    }

    #answer(answer) {
        if (answer < 0)
            throw new RangeError('No such formula.');
        return answer;
    }

    #send(texts) {
        const strings = Array.from(texts, String);
        const unitCount = strings.reduce((sum, text) => sum + text.length, 0);
        if (!this.#module.request(strings.length, unitCount))
            throw new RangeError(`A request holds 7 texts at the most, not ${strings.length}.`);
        const memory = this.#module.memory.buffer;
        const lengths = new Uint32Array(memory, this.#module.lengths(), strings.length);
        const units = new Uint16Array(memory, this.#module.units(), unitCount);
        let at = 0;
        strings.forEach((text, i) => {
            lengths[i] = text.length;
            for (let j = 0; j < text.length; ++j)
                units[at++] = text.charCodeAt(j);
        });
    }

    // A box's value crosses as a text, JSON having no NaN or Infinity: its single's shortest text,
    // which Math.fround takes back to the single, 'NaN' where there is no number, and 'Infinity' or
    // '-Infinity' where it is too large.
    // A box given a name keeps it in the record.
    #record(given) {
        const record = JSON.parse(this.#receive());
        record.boxes.forEach((box, i) => {
            box.value = Math.fround(Number(box.value));
            if (given[i]?.name !== undefined) box.name = given[i].name;
        });
        return record;
    }

    #receive() {
        const length = this.#module.outputLength();
        const units = new Uint16Array(this.#module.memory.buffer, this.#module.output(), length);
        // In slices, as a call takes only so many arguments; code units as they are, lone
        // surrogates too, which a TextDecoder would replace.
        let text = '';
        for (let at = 0; at < length; at += 8192)
            text += String.fromCharCode(...units.subarray(at, at + 8192));
        return text;
    }
}

function exerciseArguments({ formula, seed, rounding, unit, digits }) {
    return [checkedFormula(formula), seed >>> 0, rounding | 0, unit | 0, (digits ?? 1) | 0];
}

// WebAssembly would take 1.5, '2', 2 ** 32 or undefined as some formula without a word.
function checkedFormula(formula) {
    if ((formula | 0) !== formula)
        throw new TypeError(`A formula is a small integer, not ${String(formula)}.`);
    return formula;
}

function labelsAndTexts(boxes) {
    return boxes.flatMap(({ label, text }) => [label, text]);
}
