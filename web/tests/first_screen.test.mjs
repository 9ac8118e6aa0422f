// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens as the page's markup draws them before the modules have come, and the modules'
// taking them over: nothing seen changes, the keyboard stays where it was, a calculator tapped on
// the menu or named by a link opens at once, and a press the modules are needed for is kept. The
// modules are held back by a server in front of the site's until the case lets them go.
//   FILONAS_SITE=build-web/site node --test web/tests/

import assert from 'node:assert/strict';
import { request, createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { addressOf, serve } from '../serve.mjs';
import { chosenBrowsers, closeBrowser, control, kBrowsers } from './browsers.mjs';

const site = process.env.FILONAS_SITE ?? fileURLToPath(new URL('../../build-web/site', import.meta.url));
// What a repaint of the same thing may differ by: a level of a channel's rounding in a blend.
const kLevels = 2;

// The pixels of a PNG as a screenshot comes (8 bits a channel, RGB or RGBA, not interlaced).
function decodePng(bytes) {
    let offset = 8;
    let width;
    let height;
    let channels;
    const data = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString('latin1', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            channels = { 2: 3, 6: 4 }[body[9]];
            assert.ok(body[8] === 8 && channels && body[12] === 0, 'an 8-bit RGB(A) PNG, not interlaced');
        } else if (type === 'IDAT') data.push(body);
        offset += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; ++x) {
            const value = raw[y * (stride + 1) + 1 + x];
            const left = x >= channels ? pixels[y * stride + x - channels] : 0;
            const up = y ? pixels[(y - 1) * stride + x] : 0;
            const corner = y && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
            const [a, b, c] = [left, up, corner].map((one) => Math.abs(left + up - corner - one));
            const paeth = a <= b && a <= c ? left : b <= c ? up : corner;
            const predicted = [0, left, up, (left + up) >> 1, paeth][filter];
            pixels[y * stride + x] = (value + predicted) & 0xff;
        }
    }
    return { width, height, channels, pixels };
}

// The part of a picture that a rectangle of CSS pixels covers, at `scale` pixels to the CSS pixel.
function cropped(picture, { x, y, width, height }, scale) {
    const [left, top] = [Math.round(x * scale), Math.round(y * scale)];
    const [across, down] = [Math.round(width * scale), Math.round(height * scale)];
    const stride = picture.width * picture.channels;
    const pixels = Buffer.alloc(across * down * picture.channels);
    for (let row = 0; row < down; ++row)
        picture.pixels.copy(pixels, row * across * picture.channels, (top + row) * stride + left * picture.channels, (top + row) * stride + (left + across) * picture.channels);
    return { width: across, height: down, channels: picture.channels, pixels };
}

// The pixels, of the same size, that differ by more than kLevels in any channel.
function differing(one, other) {
    assert.deepEqual([one.width, one.height], [other.width, other.height]);
    let count = 0;
    for (let i = 0; i < one.width * one.height; ++i)
        for (let c = 0; c < 3; ++c)
            if (Math.abs(one.pixels[i * one.channels + c] - other.pixels[i * other.channels + c]) > kLevels) {
                ++count;
                break;
            }
    return count;
}

// The site, through a server that holds back the page's main module (or the file that `held`
// names) until release() is called.
async function holdingModules(server, held = /\/main\.\w+\.js$/) {
    const upstream = new URL(addressOf(server));
    let release;
    const released = new Promise((resolve) => {
        release = resolve;
    });
    const front = createServer(async (incoming, outgoing) => {
        if (held.test(incoming.url)) await released;
        const passed = request(
            { host: upstream.hostname, port: upstream.port, path: incoming.url, method: incoming.method, headers: incoming.headers },
            (answer) => {
                outgoing.writeHead(answer.statusCode, answer.headers);
                answer.pipe(outgoing);
            },
        );
        passed.on('error', () => outgoing.destroy());
        incoming.pipe(passed);
    });
    await new Promise((resolve) => front.listen(0, '127.0.0.1', resolve));
    const close = () => {
        front.close();
        front.closeAllConnections();
    };
    return { address: `http://127.0.0.1:${front.address().port}/`, release, close };
}

const taken = () => performance.getEntriesByName('filonas-taken-over').length > 0;

// The menu's face there (Firefox says the faces are loading for as long as the page is), and its
// pictures.
const inFace = () => document.fonts.check('11px "Noto Sans Arabic"', 'المجسمات');
const drawn = () =>
    document.fonts.check('11px "Noto Sans Arabic"', 'المجسمات') &&
    performance.getEntriesByType('resource').filter((entry) => /form1_|arrow_pointer/.test(entry.name)).length >= 5;

const kSizes = {
    desktop: { width: 800, height: 600 },
    phone: { width: 412, height: 823, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};


for (const browserName of chosenBrowsers()) {
    describe(`${browserName}: the first screen`, () => {
        let server;
        let browser;
        let folder;
        // The fronts still open: a case that failed before letting its module go leaves its own,
        // whose held request would keep the run from ever ending.
        const fronts = new Set();

        before(async () => {
            server = await serve(site);
            browser = await kBrowsers[browserName]();
            folder = await mkdtemp(join(tmpdir(), 'filonas-first-'));
        });
        after(async () => {
            for (const front of fronts) {
                front.release();
                front.close();
            }
            await closeBrowser(browser);
            server?.close();
            await rm(folder, { recursive: true, force: true });
        });

        async function heldPage(viewport, hash = '', held = undefined) {
            const front = await holdingModules(server, held);
            fronts.add(front);
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            const errors = [];
            page.on('pageerror', (error) => errors.push(error.message));
            await page.setViewport(viewport);
            // Not waiting for the load event: the main module holds it back.
            page.goto(front.address + hash).catch(() => {});
            page.done = async () => {
                assert.deepEqual(errors, []);
                await context.close();
                front.close();
                fronts.delete(front);
            };
            page.release = front.release;
            return page;
        }

        // The page, or the part of it that `clip` names in CSS pixels.
        async function pixels(page, name, clip) {
            // Two frames after the last change, so that what is shot is what was drawn.
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            const path = join(folder, `${name}.png`);
            await page.screenshot({ path });
            const shot = decodePng(await readFile(path));
            return clip ? cropped(shot, clip, shot.width / (await page.evaluate(() => window.innerWidth))) : shot;
        }

        for (const [size, viewport] of Object.entries(kSizes)) {
            test(`at ${size} size, the menu is drawn by the markup and taken over with no change seen, the keyboard where it was`, async () => {
                const page = await heldPage(viewport);
                await page.waitForFunction(drawn, { timeout: 20000, polling: 50 });
                const focused = () => document.activeElement.textContent;
                // After the frames that the picture waits for: the markup gives the keyboard with the first.
                const before = await pixels(page, `${size}-markup`);
                const focusedBefore = await page.evaluate(focused);
                assert.equal(await page.evaluate(taken), false, 'the modules were held back');
                page.release();
                await page.waitForFunction(taken, { timeout: 20000, polling: 50 });
                const afterwards = await pixels(page, `${size}-taken`);
                assert.equal(differing(before, afterwards), 0, `pixels that differ by more than ${kLevels} levels`);
                assert.equal(focusedBefore, 'متوازي المستطيلات');
                assert.equal(await page.evaluate(focused), focusedBefore);
                // Taken over, not built again: the buttons work.
                await (await control(page, 'button', 'الأسطوانة')).click();
                await control(page, 'textbox', 'نصف قطر القاعدة');
                await page.done();
            });
        }

        test('a calculator tapped before the modules have come opens at once, and they take it over as it stands', async () => {
            const page = await heldPage(kSizes.desktop);
            await page.waitForFunction(drawn, { timeout: 20000, polling: 50 });
            await (await control(page, 'button', 'الأسطوانة')).click();
            // From the markup, the box with the keyboard, as the modules would open it.
            const radius = await control(page, 'textbox', 'نصف قطر القاعدة');
            assert.equal(await page.evaluate((box) => document.activeElement === box, radius), true);
            assert.match(await page.evaluate(() => location.hash), /^#cylinder$/);
            assert.equal(await page.evaluate(() => document.title), 'الأسطوانة - فيلوناس');
            await page.keyboard.type('7');
            await page.keyboard.press('Tab');
            await page.keyboard.type('2');
            // A measurement pressed now is made once the arithmetic has come.
            await (await control(page, 'button', 'الحجم')).click();
            assert.equal(await page.evaluate(taken), false, 'the modules were held back');
            page.release();
            const result = await control(page, 'textbox', 'الناتج', { timeout: 20000 });
            await page.waitForFunction((box) => box.value === '308', { timeout: 20000 }, result);
            // Taken over: Back leaves it for the menu, on the button that opened it.
            await (await control(page, 'button', 'رجوع')).click();
            await page.waitForFunction(() => document.activeElement.textContent === 'الأسطوانة', { timeout: 5000 });
            await page.done();
        });

        test('a double click on a calculator before the modules have come opens it once and presses nothing it lands on', async () => {
            const page = await heldPage(kSizes.desktop);
            await page.waitForFunction(drawn, { timeout: 20000, polling: 50 });
            // On the desktop's sizes the cylinder's الحجم lies under the menu's الأسطوانة.
            await (await control(page, 'button', 'الأسطوانة')).click({ count: 2 });
            await control(page, 'textbox', 'نصف قطر القاعدة');
            page.release();
            await page.waitForFunction(taken, { timeout: 20000, polling: 50 });
            const result = await control(page, 'textbox', 'الناتج');
            // What a press kept would have made by now: the taking over presses it in a task of its own.
            await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
            assert.equal(await result.evaluate((box) => box.value), '');
            // Back leaves it for the menu at once: it was opened once.
            await (await control(page, 'button', 'رجوع')).click();
            await control(page, 'button', 'الأسطوانة');
            assert.equal(await page.evaluate(() => location.hash), '');
            await page.done();
        });

        test('a calculator that a link names is drawn by the markup and taken over with no change seen in it', async () => {
            const page = await heldPage(kSizes.phone, '#cylinder');
            const pictured = () =>
                document.fonts.check('11px "Noto Sans Arabic"', 'الحجم') &&
                performance.getEntriesByType('resource').filter((entry) => /form4_(background|button)/.test(entry.name)).length >= 2 &&
                [...document.querySelectorAll('#stage img')].every((image) => image.complete);
            await page.waitForFunction(pictured, { timeout: 20000, polling: 50 });
            const clip = await page.evaluate(() => {
                // The caret blinks in the box that has the keyboard: not what is compared.
                document.styleSheets[0].insertRule('input { caret-color: transparent !important; }');
                const { x, y, width, height } = document.querySelector('#stage > .window').getBoundingClientRect();
                return { x, y, width, height };
            });
            const before = await pixels(page, 'cylinder-markup', clip);
            page.release();
            await page.waitForFunction(taken, { timeout: 20000, polling: 50 });
            const afterwards = await pixels(page, 'cylinder-taken', clip);
            assert.equal(differing(before, afterwards), 0, `pixels that differ by more than ${kLevels} levels`);
            assert.equal(await page.evaluate(() => document.activeElement.id), 'Form4-T1');
            await page.done();
        });

        test('numbers typed before a calculator has all its views still set its formulas in their digits', async () => {
            // The drawing, the last of the views, held back: طريقة الحل stands, but not yet what
            // follows the typing.
            const page = await heldPage(kSizes.desktop, '#cylinder', /\/drawing\.\w+\.js$/);
            await page.waitForFunction(inFace, { timeout: 20000, polling: 50 });
            await control(page, 'region', 'طريقة الحل', { timeout: 20000 });
            await (await control(page, 'textbox', 'نصف قطر القاعدة')).type('7');
            await (await control(page, 'textbox', 'الإرتفاع')).type('2');
            await (await control(page, 'button', 'الحجم')).click();
            page.release();
            await page.waitForFunction(() => document.querySelector('.solution .latest') && document.querySelector('.solution svg'), { timeout: 20000 });
            const formulas = await page.evaluate(() => [...document.querySelectorAll('.solution .step:not(.solved)')].map((step) => step.textContent));
            assert.equal(formulas.length, 2);
            for (const formula of formulas) assert.match(formula, /= 22 ÷ 7 × 2 × /u);
            await page.done();
        });

        test('a link to a calculator draws it from the markup while the modules are on their way', async () => {
            const page = await heldPage(kSizes.desktop, '#cylinder?T1=7&T2=2&do=Command1');
            await page.waitForFunction(inFace, { timeout: 20000, polling: 50 });
            const seen = await page.evaluate(() => [...document.querySelectorAll('#stage > .window')].map((one) => one.getAttribute('aria-labelledby')));
            assert.deepEqual(seen, ['Form4-title']);
            assert.equal(await page.evaluate(taken), false, 'the modules were held back');
            page.release();
            const result = await control(page, 'textbox', 'الناتج', { timeout: 20000 });
            await page.waitForFunction((box) => box.value === '308', { timeout: 5000 }, result);
            await page.done();
        });
    });
}
