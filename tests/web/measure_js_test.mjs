// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's loader, web/page/measure.js, on the module as the page gets it, served over HTTP:
// what a student does, texts that must come through whole, and every click and formula text of
// the desktop's table (the native measure_table), which must come out the same.
//   node --no-warnings measure_js_test.mjs MEASURE.wasm NATIVE_MEASURE_TABLE
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { after, test } from 'node:test';
import { promisify } from 'node:util';

import { screens } from '../../web/page/designs.js';
import { loadMeasure } from '../../web/page/measure.js';

const [modulePath, nativeTable] = process.argv.slice(2);
const moduleBytes = await readFile(modulePath);

// The module as application/wasm under /wasm/, as a server that knows no better sends it under /bytes/.
const server = createServer((request, response) => {
    const type = request.url.startsWith('/wasm/') ? 'application/wasm' : 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type }).end(moduleBytes);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
after(() => server.close());
const origin = `http://127.0.0.1:${server.address().port}`;
const measure = await loadMeasure(`${origin}/wasm/measure.wasm`);

const Formula = { CuboidVolume: 0, CubeVolume: 3, CylinderVolume: 6, SquareArea: 9, RectangleArea: 11 };

// The boxes of a click, each label with its text, as many as there are of either up to a
// calculator's three.
function boxesOf(texts, labels = []) {
    const count = Math.min(Math.max(texts.length, labels.length), 3);
    return Array.from({ length: count }, (_, i) => ({ label: labels[i] ?? '', text: texts[i] ?? '' }));
}

// A click as a result box shows it: the result and how it came; null when a number is too large.
function calculate(formula, texts, from = measure) {
    const { answer } = from.work(formula, '', boxesOf(texts));
    return answer && { result: answer.result, worked: answer.worked };
}

// A click with the lines of its solution that are there, the book's answer and what is spoken.
function solve(formula, texts, name, names, rounding) {
    const { answer } = measure.work(formula, name, boxesOf(texts, names), rounding);
    if (!answer) return null;
    const { solution, book } = answer;
    const lines = [solution.formula, solution.calculation, solution.result, solution.exact, solution.rounded];
    return {
        result: answer.result,
        worked: answer.worked,
        solution: lines.filter(Boolean),
        answer: book,
        spoken: answer.spoken,
        roundedSpoken: solution.roundedSpoken,
        resultSpoken: solution.resultSpoken,
    };
}

test('the cylinder of radius 7 and height 2 holds 308', () => {
    assert.deepEqual(calculate(Formula.CylinderVolume, ['7', '2']), {
        result: '308',
        worked: '22 ÷ 7 × 7 × 7 × 2 = 308',
    });
});

test('Arabic-Indic inputs answer in Arabic-Indic digits', () => {
    assert.deepEqual(calculate(Formula.CylinderVolume, ['٧', '٢']), {
        result: '٣٠٨',
        worked: '٢٢ ÷ ٧ × ٧ × ٧ × ٢ = ٣٠٨',
    });
    assert.equal(calculate(Formula.SquareArea, ['۱٫۵']).result, '۲٫۲۵');
});

test('a number beyond single precision, typed or reached, gives null', () => {
    assert.equal(calculate(Formula.CylinderVolume, ['1e39', '2']), null);
    assert.equal(calculate(Formula.CuboidVolume, ['1e19', '1e19', '1e19']), null);
});

test('a paste of 100,000 characters is read whole', () => {
    assert.equal(calculate(Formula.SquareArea, ['3' + 'x'.repeat(99_999)]).result, '9');
    // Ten times that outgrows the module's first megabyte of memory.
    assert.equal(calculate(Formula.SquareArea, ['4' + 'x'.repeat(999_999)]).result, '16');
    assert.equal(calculate(Formula.SquareArea, ['2' + '0'.repeat(99_993) + 'e-99993']).result, '4');
    const name = 'ا'.repeat(100_000);
    assert.equal(measure.formulaText(Formula.SquareArea, name, ['x']), `${name} = x أس ٢`);
});

test('texts come back exactly as they went, lone surrogates too', () => {
    assert.equal(measure.formulaText(Formula.SquareArea, 'A\uD800', ['\uDC00x']), 'A\uD800 = \uDC00x أس ٢');
    assert.equal(calculate(Formula.SquareArea, ['\uD83D\uDE00']).result, '0');
    assert.deepEqual(measure.work(Formula.SquareArea, '', boxesOf(['5\uDC00'], ['\uD800'])).boxes[0].text, '5\uDC00');
    assert.deepEqual(measure.read(boxesOf(['5\uDC00'], ['\uD800'])).boxes[0].label, '\uD800');
});

test('each formula reads its boxes, as the designs say', () => {
    const counts = [];
    for (const row of screens.flatMap((screen) => screen.controls))
        if (row.action?.kind === 'measure') counts[row.action.formula] = row.action.inputCount;
    assert.deepEqual(counts, [3, 3, 3, 1, 1, 1, 2, 2, 2, 1, 1, 2, 2, 1, 1]);
    // Boxes beyond the formula's are not read, and missing ones read as empty.
    assert.deepEqual(measure.work(Formula.CylinderVolume, '', boxesOf(['1', '2', '3'])).boxes.length, 2);
    assert.deepEqual(measure.work(Formula.CuboidVolume, '', boxesOf(['1'])).boxes.at(-1), {
        label: '',
        text: '',
        value: NaN,
        written: '',
    });
});

test('no formula but the fifteen is taken', () => {
    for (const formula of [-1, 15])
        assert.throws(() => calculate(formula, ['1']), RangeError);
    for (const formula of [1.5, '6', 2 ** 32, undefined])
        assert.throws(() => calculate(formula, ['1']), TypeError);
});

test('a server that sends another type than application/wasm still serves the module', async () => {
    const fromBytes = await loadMeasure(`${origin}/bytes/measure.wasm`);
    assert.equal(calculate(Formula.CubeVolume, ['3'], fromBytes).result, '27');
});

test('the solution of the cylinder of radius 7 and height 2 ends in 308, in the boxes\' digits', () => {
    const names = ['نصف قطر القاعدة', 'الإرتفاع'];
    assert.deepEqual(solve(Formula.CylinderVolume, ['٧', '٢'], 'الحجم', names), {
        result: '٣٠٨',
        worked: '٢٢ ÷ ٧ × ٧ × ٧ × ٢ = ٣٠٨',
        solution: ['الحجم = ٢٢ ÷ ٧ × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع', '= ٢٢ ÷ ٧ × ٧ × ٧ × ٢', '= ٣٠٨'],
        answer: {
            exact: '٣٠٨',
            numerator: '',
            denominator: '',
            exactSpoken: '٣٠٨',
            rounded: '٣٠٨٫٠٠',
            exactDiffers: false,
            roundedDiffers: false,
        },
        spoken: '٢٢ قسمة ٧ ضرب ٧ ضرب ٧ ضرب ٢ يساوي ٣٠٨',
        roundedSpoken: '',
        resultSpoken: '',
    });
    // Boxes beyond the formula's are left aside, and missing ones are empty.
    assert.deepEqual(solve(Formula.SquareArea, ['3', '1e39'], 'المساحة', ['الضلع']).solution, [
        'المساحة = الضلع أس 2',
        '= 3 أس 2',
        '= 9',
    ]);
    assert.equal(solve(Formula.CylinderVolume, ['7'], 'الحجم', names).solution[2], '= 0');
    assert.equal(solve(Formula.CylinderVolume, ['1e39', '2'], 'الحجم', names), null);
});

test('the book\'s answer: the exact value, its parts, its reading aloud and its rounding', () => {
    const names = ['نصف قطر القاعدة', 'الإرتفاع'];
    const cylinder = solve(Formula.CylinderVolume, ['٠٫٥', '٢'], 'الحجم', names);
    assert.equal(cylinder.worked, '٢٢ ÷ ٧ × ٠٫٥ × ٠٫٥ × ٢ = ١٫٥٧١٤٢٨٥ = ١١/٧ ≈ ١٫٥٧');
    assert.deepEqual(cylinder.answer, {
        exact: '١١/٧',
        numerator: '١١',
        denominator: '٧',
        exactSpoken: '١١ على ٧',
        rounded: '١٫٥٧',
        exactDiffers: true,
        roundedDiffers: true,
    });
    assert.equal(cylinder.spoken, '٢٢ قسمة ٧ ضرب ٠٫٥ ضرب ٠٫٥ ضرب ٢ يساوي ١٫٥٧١٤٢٨٥ يساوي ١١ على ٧ يساوي تقريبًا ١٫٥٧');
    assert.equal(cylinder.roundedSpoken, 'تقريبًا ١٫٥٧');
    const thousandth = solve(Formula.CylinderVolume, ['0.5', '2'], 'الحجم', names, 3);
    assert.equal(thousandth.answer.rounded, '1.571');
    assert.equal(thousandth.worked, '22 ÷ 7 × 0.5 × 0.5 × 2 = 1.5714285 = 11/7 ≈ 1.571');
    assert.equal(solve(Formula.CylinderVolume, ['7', '2'], 'الحجم', names, 0).answer.rounded, '308');
    const rectangle = solve(Formula.RectangleArea, ['1.005', '1'], 'المساحة', ['الطول', 'العرض']);
    assert.equal(rectangle.answer.rounded, '1.01');
    assert.equal(solve(Formula.CubeVolume, ['100000.5'], 'الحجم', ['الضلع']).answer.exact, '');
    for (const rounding of [-1, 4, 1.5, '2'])
        assert.throws(() => solve(Formula.SquareArea, ['1'], 'المساحة', ['الضلع'], rounding), RangeError);
});

test('boxes are read as a click reads them: each value, and each number written in the digits of a result', () => {
    const Digits = { Western: 0, ArabicIndic: 1 };
    assert.deepEqual(measure.read(boxesOf(['٧', '٢٫٥'], ['a', 'b'])), {
        digits: Digits.ArabicIndic,
        boxes: [
            { label: 'a', text: '٧', value: 7, written: '٧' },
            { label: 'b', text: '٢٫٥', value: 2.5, written: '٢٫٥' },
        ],
        answer: null,
    });
    // Mixed digit sets write Western; a box with no number has no value and nothing written; a
    // number too large has its value and nothing written.
    assert.deepEqual(measure.read(boxesOf(['٠٫٥', '1e39', 'abc'])).boxes, [
        { label: '', text: '٠٫٥', value: 0.5, written: '0.5' },
        { label: '', text: '1e39', value: Infinity, written: '' },
        { label: '', text: 'abc', value: NaN, written: '' },
    ]);
    assert.deepEqual(measure.read(boxesOf(['٠٫٥', '1e39', 'abc'])).digits, Digits.Western);
    assert.deepEqual(measure.read(boxesOf(['', 'abc'])).digits, null);
    // A value is the single the formula takes, not the double nearest the text.
    assert.equal(measure.read(boxesOf(['0.1', '-1e39'])).boxes[0].value, Math.fround(0.1));
    assert.equal(measure.read(boxesOf(['0.1', '-1e39'])).boxes[1].value, -Infinity);
    const names = ['نصف قطر القاعدة', 'الإرتفاع'];
    assert.equal(
        measure.formulaText(Formula.CylinderVolume, 'الحجم', names, Digits.Western),
        'الحجم = 22 ÷ 7 × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع',
    );
    assert.equal(measure.formulaText(Formula.CubeVolume, 'الحجم', ['x'], null), 'الحجم = x أس ٣');
});

// A record as the native table prints it, its boxes' values as the loader gives them.
function decoded(record) {
    for (const box of record.boxes) box.value = Math.fround(Number(box.value));
    return record;
}

// The names measure_table gives every solution.
const kSolutionNames = ['نصف قطر القاعدة', 'الإرتفاع', 'x'];

test('every click and formula text of the desktop table comes out the same', async () => {
    const { stdout } = await promisify(execFile)(nativeTable, { maxBuffer: 1 << 28 });
    let compared = 0;
    for (const line of stdout.split('\n').filter(Boolean)) {
        const row = JSON.parse(line);
        if ('calculate' in row) {
            const expected = row.result === null ? null : { result: row.result, worked: row.worked };
            assert.deepEqual(calculate(row.calculate, row.inputs), expected, line);
            row.clicks.forEach((click, rounding) => {
                const worked = measure.work(row.calculate, 'الحجم', boxesOf(row.inputs, kSolutionNames), rounding);
                assert.deepEqual(worked, decoded(click), line);
            });
            if (row.result === null) assert.equal(solve(row.calculate, row.inputs, 'الحجم', kSolutionNames), null, line);
            ++compared;
        } else if ('exercise' in row) {
            // Centimetres and Arabic-Indic digits, as the table sets them.
            const task = { formula: row.exercise, seed: row.seed, rounding: row.rounding, unit: 1, digits: 1 };
            assert.equal(measure.exercise(task).text, row.text, line);
            row.answers.forEach((answer, i) => assert.equal(measure.check(task, answer).verdict, row.verdicts[i], line));
            ++compared;
        } else if ('formula' in row) {
            assert.equal(measure.formulaText(row.formula, row.name, row.inputNames), row.text, line);
            ++compared;
        }
    }
    assert.ok(compared > 1000, `only ${compared} rows compared`);
});
