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

    // How many boxes the formula (the integer of measure::Formula) reads.
    inputCount(formula) {
        return this.#answer(this.#module.inputCount(checkedFormula(formula)));
    }

    // The click on the boxes' texts T1, T2, T3: the result's text as a result box shows it and the
    // worked calculation, or null when a number is too large.
    calculate(formula, texts) {
        this.#send(texts);
        if (this.#answer(this.#module.calculate(checkedFormula(formula))) === 0)
            return null;
        return { result: this.#receive(0), worked: this.#receive(1) };
    }

    // The click as calculate makes it, with the result's solution in the result's digits: the
    // formula named by name and inputNames, the calculation with the numbers used, the result, then
    // the exact and the rounded value where the worked calculation shows them; and the book's
    // answer, rounded to whole numbers, tenths, hundredths or thousandths (rounding 0 to
    // 3): the exact value ('' when there is none), a fraction's numerator and denominator ('' for
    // any other value), the exact value as it is read aloud, and the rounded value; and the worked
    // calculation spoken, its operators in words, and the solution's rounded line spoken, and its
    // result line spoken where the result has a power of ten ('' otherwise).
    solve(formula, texts, name, inputNames, rounding = 2) {
        if (![0, 1, 2, 3].includes(rounding))
            throw new RangeError(`A rounding is 0, 1, 2 or 3, not ${String(rounding)}.`);
        const boxes = Array.from({ length: this.inputCount(formula) }, (_, i) => texts[i] ?? '');
        this.#send([...boxes, name, ...inputNames]);
        const solved = this.#answer(this.#module.solve(checkedFormula(formula), rounding));
        if (solved === 0)
            return null;
        return {
            result: this.#receive(0),
            worked: this.#receive(1),
            solution: [2, 3, 4, 10, 11].map((line) => this.#receive(line)).filter(Boolean),
            answer: {
                exact: this.#receive(5),
                numerator: this.#receive(6),
                denominator: this.#receive(7),
                exactSpoken: this.#receive(8),
                rounded: this.#receive(9),
                exactDiffers: (solved & 2) !== 0,
                roundedDiffers: (solved & 4) !== 0,
            },
            spoken: this.#receive(12),
            roundedSpoken: this.#receive(13),
            resultSpoken: this.#receive(14),
        };
    }

    // "name = formula", the inputs called by inputNames (T1's first), in digits as readBoxes gives
    // them, Arabic-Indic unless told.
    formulaText(formula, name, inputNames, digits = null) {
        this.#send([name, ...inputNames]);
        this.#answer(this.#module.formulaText(checkedFormula(formula), (digits ?? -1) | 0));
        return this.#receive(0);
    }

    // The boxes' texts (T1, T2, T3) as a click reads them: the digits a result of them is written
    // in (null before any box holds a number), and each box's value (NaN for no number) and its
    // number as a solution writes it in those digits ('' for no number or one too large).
    readBoxes(texts) {
        const boxes = Array.from(texts).slice(0, 3);
        this.#send(boxes);
        const digits = this.#module.readBoxes();
        return {
            digits: digits < 0 ? null : digits,
            boxes: boxes.map((_, i) => ({ value: this.#module.boxValue(i), text: this.#receive(i) })),
        };
    }

    // The exercise a seed sets on a formula (spec: formula, seed, and the student's rounding 0 to 3,
    // unit 0 to 3 for mm, cm, m, km, and digits as readBoxes gives them): its sentence as a book
    // sets it, its lengths as boxes would hold them, and whether it asks for a rounding.
    exercise(spec) {
        const set = this.#answer(this.#module.exercise(...exerciseArguments(spec)));
        const count = this.inputCount(spec.formula);
        return {
            text: this.#receive(0),
            lengths: Array.from({ length: count }, (_, i) => this.#receive(i + 1)),
            asksRounding: (set & 2) !== 0,
        };
    }

    // The student's answer to that exercise: whether it is right, and the verdict to say.
    check(spec, answer) {
        this.#send([answer]);
        const found = this.#answer(this.#module.checkAnswer(...exerciseArguments(spec)));
        return { right: (found & 15) === 0, verdict: this.#receive(0) };
    }

    #answer(answer) {
        if (answer < 0)
            throw new RangeError('No such formula.');
        return answer;
    }

    #send(texts) {
        const strings = Array.from(texts, String);
        const unitCount = strings.reduce((sum, text) => sum + text.length, 0);
        this.#module.request(strings.length, unitCount);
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

    #receive(which) {
        const length = this.#module.outputLength(which);
        const units = new Uint16Array(this.#module.memory.buffer, this.#module.output(which), length);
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
