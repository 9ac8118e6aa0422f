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

test('the cylinder of radius 7 and height 2 holds 308', () => {
    assert.deepEqual(measure.calculate(Formula.CylinderVolume, ['7', '2']), {
        result: '308',
        worked: '22 ÷ 7 × 7 × 7 × 2 = 308',
    });
});

test('Arabic-Indic inputs answer in Arabic-Indic digits', () => {
    assert.deepEqual(measure.calculate(Formula.CylinderVolume, ['٧', '٢']), {
        result: '٣٠٨',
        worked: '٢٢ ÷ ٧ × ٧ × ٧ × ٢ = ٣٠٨',
    });
    assert.equal(measure.calculate(Formula.SquareArea, ['۱٫۵']).result, '۲٫۲۵');
});

test('a number beyond single precision, typed or reached, gives null', () => {
    assert.equal(measure.calculate(Formula.CylinderVolume, ['1e39', '2']), null);
    assert.equal(measure.calculate(Formula.CuboidVolume, ['1e19', '1e19', '1e19']), null);
});

test('a paste of 100,000 characters is read whole', () => {
    assert.equal(measure.calculate(Formula.SquareArea, ['3' + 'x'.repeat(99_999)]).result, '9');
    // Ten times that outgrows the module's first megabyte of memory.
    assert.equal(measure.calculate(Formula.SquareArea, ['4' + 'x'.repeat(999_999)]).result, '16');
    assert.equal(measure.calculate(Formula.SquareArea, ['2' + '0'.repeat(99_993) + 'e-99993']).result, '4');
    const name = 'ا'.repeat(100_000);
    assert.equal(measure.formulaText(Formula.SquareArea, name, ['x']), `${name} = x أس ٢`);
});

test('texts come back exactly as they went, lone surrogates too', () => {
    assert.equal(measure.formulaText(Formula.SquareArea, 'A\uD800', ['\uDC00x']), 'A\uD800 = \uDC00x أس ٢');
    assert.equal(measure.calculate(Formula.SquareArea, ['\uD83D\uDE00']).result, '0');
});

test('each formula reads its boxes', () => {
    const counts = Array.from({ length: 15 }, (_, formula) => measure.inputCount(formula));
    assert.deepEqual(counts, [3, 3, 3, 1, 1, 1, 2, 2, 2, 1, 1, 2, 2, 1, 1]);
});

test('no formula but the fifteen is taken', () => {
    for (const formula of [-1, 15])
        assert.throws(() => measure.calculate(formula, ['1']), RangeError);
    for (const formula of [1.5, '6', 2 ** 32, undefined])
        assert.throws(() => measure.inputCount(formula), TypeError);
});

test('a server that sends another type than application/wasm still serves the module', async () => {
    const fromBytes = await loadMeasure(`${origin}/bytes/measure.wasm`);
    assert.equal(fromBytes.calculate(Formula.CubeVolume, ['3']).result, '27');
});

test('the solution of the cylinder of radius 7 and height 2 ends in 308, in the boxes\' digits', () => {
    const names = ['نصف قطر القاعدة', 'الإرتفاع'];
    assert.deepEqual(measure.solve(Formula.CylinderVolume, ['٧', '٢'], 'الحجم', names), {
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
    assert.deepEqual(measure.solve(Formula.SquareArea, ['3', '1e39'], 'المساحة', ['الضلع']).solution, [
        'المساحة = الضلع أس 2',
        '= 3 أس 2',
        '= 9',
    ]);
    assert.equal(measure.solve(Formula.CylinderVolume, ['7'], 'الحجم', names).solution[2], '= 0');
    assert.equal(measure.solve(Formula.CylinderVolume, ['1e39', '2'], 'الحجم', names), null);
});

test('the book\'s answer: the exact value, its parts, its reading aloud and its rounding', () => {
    const names = ['نصف قطر القاعدة', 'الإرتفاع'];
    const cylinder = measure.solve(Formula.CylinderVolume, ['٠٫٥', '٢'], 'الحجم', names);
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
    const thousandth = measure.solve(Formula.CylinderVolume, ['0.5', '2'], 'الحجم', names, 3);
    assert.equal(thousandth.answer.rounded, '1.571');
    assert.equal(thousandth.worked, '22 ÷ 7 × 0.5 × 0.5 × 2 = 1.5714285 = 11/7 ≈ 1.571');
    assert.equal(measure.solve(Formula.CylinderVolume, ['7', '2'], 'الحجم', names, 0).answer.rounded, '308');
    const rectangle = measure.solve(Formula.RectangleArea, ['1.005', '1'], 'المساحة', ['الطول', 'العرض']);
    assert.equal(rectangle.answer.rounded, '1.01');
    assert.equal(measure.solve(Formula.CubeVolume, ['100000.5'], 'الحجم', ['الضلع']).answer.exact, '');
    for (const rounding of [-1, 4, 1.5, '2'])
        assert.throws(() => measure.solve(Formula.SquareArea, ['1'], 'المساحة', ['الضلع'], rounding), RangeError);
});

test('boxes are read as a click reads them: each value, and each number written in the digits of a result', () => {
    const Digits = { Western: 0, ArabicIndic: 1 };
    assert.deepEqual(measure.readBoxes(['٧', '٢٫٥']), {
        digits: Digits.ArabicIndic,
        boxes: [
            { value: 7, text: '٧' },
            { value: 2.5, text: '٢٫٥' },
        ],
    });
    // Mixed digit sets write Western; a box with no number has no value and nothing written; a
    // number too large has its value and nothing written.
    assert.deepEqual(measure.readBoxes(['٠٫٥', '1e39', 'abc']), {
        digits: Digits.Western,
        boxes: [
            { value: 0.5, text: '0.5' },
            { value: Infinity, text: '' },
            { value: NaN, text: '' },
        ],
    });
    assert.deepEqual(measure.readBoxes(['', 'abc']).digits, null);
    const names = ['نصف قطر القاعدة', 'الإرتفاع'];
    assert.equal(
        measure.formulaText(Formula.CylinderVolume, 'الحجم', names, Digits.Western),
        'الحجم = 22 ÷ 7 × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع',
    );
    assert.equal(measure.formulaText(Formula.CubeVolume, 'الحجم', ['x'], null), 'الحجم = x أس ٣');
});

// The names measure_table gives every solution.
const kSolutionNames = ['نصف قطر القاعدة', 'الإرتفاع', 'x'];

test('every click and formula text of the desktop table comes out the same', async () => {
    const { stdout } = await promisify(execFile)(nativeTable, { maxBuffer: 1 << 28 });
    let compared = 0;
    for (const line of stdout.split('\n').filter(Boolean)) {
        const row = JSON.parse(line);
        if ('calculate' in row) {
            const expected = row.result === null ? null : { result: row.result, worked: row.worked };
            assert.deepEqual(measure.calculate(row.calculate, row.inputs), expected, line);
            row.answers?.forEach(({ worked, solution, spoken, roundedSpoken, resultSpoken, ...answer }, rounding) => {
                const solved = measure.solve(row.calculate, row.inputs, 'الحجم', kSolutionNames, rounding);
                assert.deepEqual(solved, { result: row.result, worked, solution, answer, spoken, roundedSpoken, resultSpoken }, line);
            });
            if (row.result === null)
                assert.equal(measure.solve(row.calculate, row.inputs, 'الحجم', kSolutionNames), null, line);
            ++compared;
        } else if ('formula' in row) {
            assert.equal(measure.formulaText(row.formula, row.name, row.inputNames), row.text, line);
            ++compared;
        }
    }
    assert.ok(compared > 1000, `only ${compared} rows compared`);
});
