// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in Debian's Chromium, Firefox and WebKit, used as a student uses it.
//   FILONAS_SITE=build-web/site node --test web/tests/

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { constants, inflateSync } from 'node:zlib';
import { addressOf, serve } from '../serve.mjs';
import { screens } from '../page/designs.js';
import {
    absent,
    accessibilityViolations,
    chosenBrowsers,
    closeBrowser,
    control,
    copied,
    description,
    freshPageIn,
    kBrowsers,
    openAddress,
    withAxe,
} from './browsers.mjs';

const site = process.env.FILONAS_SITE ?? fileURLToPath(new URL('../../build-web/site', import.meta.url));
const kFormulaOfVolume = 'الحجم = ٢٢ ÷ ٧ × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع';
const kFormulaOfLateralArea = 'المساحة الجانبية = ٢٢ ÷ ٧ × ٢ × نصف قطر القاعدة × الإرتفاع';
const kFormulaOfTotalArea =
    'المساحة الكلية = ٢٢ ÷ ٧ × ٢ × نصف قطر القاعدة × الإرتفاع + ٢٢ ÷ ٧ × ٢ × نصف قطر القاعدة × نصف قطر القاعدة';

async function value(element) {
    return element.evaluate((node) => node.value);
}

// Where the page is now, also after the page itself moved through its history.
async function here(page) {
    return page.evaluate(() => location.href);
}

// The pages of a PDF: its page objects, as they are or packed in compressed object streams.
function pageCount(pdf) {
    const bytes = Buffer.from(pdf);
    const text = bytes.toString('latin1');
    const objects = [text];
    for (const packed of text.matchAll(/\/Type\s*\/ObjStm[^]*?stream\r?\n/g)) {
        const start = packed.index + packed[0].length;
        const end = text.indexOf('endstream', start);
        objects.push(inflateSync(bytes.subarray(start, end), { finishFlush: constants.Z_SYNC_FLUSH }).toString('latin1'));
    }
    return objects.join('\n').match(/\/Type\s*\/Page(?![a-zA-Z])/g)?.length ?? 0;
}

async function focusedName(page) {
    await page.evaluate(() => 0);
    return page.evaluate(() => {
        const element = document.activeElement;
        return element.labels?.[0]?.textContent ?? element.textContent;
    });
}

// Waits until the keyboard is on the control of this role and accessible name, as a screen reader
// names it: a dialog, or a screen read out as one, hands it to its first control a moment after it
// opened, and a dialog that closed gives it back a moment later.
async function focusIs(page, role, name) {
    await withAxe(page);
    await page.waitForFunction(
        (role, name) => {
            axe.setup(document);
            try {
                const element = document.activeElement;
                return axe.commons.aria.getRole(element) === role && axe.commons.text.accessibleText(element).trim() === name;
            } finally {
                axe.teardown();
            }
        },
        { timeout: 5000, polling: 50 },
        role,
        name,
    );
}

// The label of a calculator's first box, as a screen reader names the box.
function firstBoxLabel(address) {
    const screen = screens.find((one) => one.address === address);
    const first = screen.controls.filter((row) => row.kind === 'box' && row.focus > 0).sort((a, b) => a.focus - b.focus)[0];
    return screen.controls.find((row) => row.names === first.name).text;
}

for (const browserName of chosenBrowsers()) {
    describe(browserName, () => {
        let server;
        let browser;
        let address;

        before(async () => {
            server = await serve(site);
            address = addressOf(server);
            browser = await kBrowsers[browserName]();
        });
        after(async () => {
            await closeBrowser(browser);
            server?.close();
        });

        // Each case in a fresh profile of its own: no worker, cache or history from another.
        function freshPage(viewport = { width: 800, height: 600 }, from = browser) {
            return freshPageIn(from, viewport);
        }

        async function open(page, hash = '') {
            await openAddress(page, address + hash);
        }

        async function cylinder(page, radius, height) {
            await (await control(page, 'textbox', 'نصف قطر القاعدة')).type(radius);
            await (await control(page, 'textbox', 'الإرتفاع')).type(height);
        }

        test('the cylinder of radius 7 and height 2 holds 308, and says how', async () => {
            const page = await freshPage();
            await open(page);
            await (await control(page, 'button', 'الأسطوانة')).click();
            await cylinder(page, '7', '2');
            const volume = await control(page, 'button', 'الحجم');
            assert.equal(await description(page, volume), kFormulaOfVolume);
            await volume.click();
            const result = await control(page, 'textbox', 'الناتج');
            await page.waitForFunction((box) => box.value !== '', {}, result);
            assert.equal(await value(result), '308');
            assert.equal(await description(page, result), '22 ÷ 7 × 7 × 7 × 2 = 308');
            // The result box is an ordinary box: it can be typed into like any other.
            await result.click({ count: 3 });
            await result.type('12');
            assert.equal(await value(result), '12');
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('numbers typed in Arabic-Indic digits answer in them', async () => {
            const page = await freshPage();
            await open(page, '#circle');
            await (await control(page, 'textbox', 'طول نصف القطر')).type('٧');
            await (await control(page, 'button', 'المساحة')).click();
            const result = await control(page, 'textbox', 'الناتج');
            await page.waitForFunction((box) => box.value !== '', {}, result);
            assert.equal(await value(result), '١٥٤');
            await (await control(page, 'textbox', 'طول نصف القطر')).click({ count: 3 });
            await page.keyboard.type('٠٫٥');
            await (await control(page, 'button', 'المحيط')).click();
            await page.waitForFunction((box) => box.value === '٣٫١٤٢٨٥٧', {}, result);
            await page.closeAll();
        });

        test('a number too large is refused with a warning, and the result stays', async () => {
            const page = await freshPage();
            await open(page, '#cylinder');
            await cylinder(page, '7', '2');
            const volume = await control(page, 'button', 'الحجم');
            await volume.click();
            const result = await control(page, 'textbox', 'الناتج');
            await page.waitForFunction((box) => box.value === '308', {}, result);

            const radius = await control(page, 'textbox', 'نصف قطر القاعدة');
            await radius.click({ count: 3 });
            await radius.type('1e39');
            await volume.click();
            // Named by its title and described by what it says, which a screen reader reads out as it
            // opens, before its button.
            const warning = await control(page, 'dialog', 'خطأ');
            assert.equal(await description(page, warning), 'العدد كبير جدًا، ولا يمكن حساب الناتج.');
            assert.equal(await value(result), '308');
            // Answered from the keyboard; the focus goes back where it was.
            await focusIs(page, 'button', 'حسنًا');
            await page.keyboard.press('Enter');
            await page.waitForFunction(() => !document.querySelector('dialog[open]'));
            await focusIs(page, 'button', 'الحجم');
            assert.equal(await value(radius), '1e39');
            assert.equal(await value(result), '308');
            await page.closeAll();
        });

        test('Back and the browser\'s Back leave for the menu, and a screen opens with empty boxes', async () => {
            const page = await freshPage();
            await open(page);
            await (await control(page, 'button', 'الأسطوانة')).click();
            assert.match(await here(page), /#cylinder$/);
            await cylinder(page, '7', '2');
            await (await control(page, 'button', 'رجوع')).click();
            await control(page, 'button', 'الأسطوانة');
            assert.ok(!(await here(page)).includes('#'));

            await (await control(page, 'button', 'الأسطوانة')).click();
            assert.equal(await value(await control(page, 'textbox', 'نصف قطر القاعدة')), '');
            await cylinder(page, '5', '5');
            // The browser's Back and Forward, as its buttons and Alt+arrow keys go through history.
            await page.evaluate(() => history.back());
            await control(page, 'button', 'المكعب');
            assert.ok(await absent(page, 'textbox', 'نصف قطر القاعدة'));
            await page.evaluate(() => history.forward());
            assert.equal(await value(await control(page, 'textbox', 'نصف قطر القاعدة')), '');

            // Each screen has its own address; one the page does not know shows the menu.
            await open(page, '#square');
            await control(page, 'textbox', 'طول أحد الأضلاع');
            await open(page, '#nowhere');
            await control(page, 'button', 'المربع');
            assert.ok(!(await here(page)).includes('#'));
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        // What a screen reader hears comes from where the keyboard is and from what the page
        // announces: both are checked here, the speech itself by tools/listen with Orca.
        test('after a screen change the keyboard is where a student expects it, and a result is announced in words', async () => {
            const page = await freshPage();
            const announced = async (text) => {
                await page.waitForFunction((text) => document.querySelector('[aria-live]').textContent === text, { timeout: 5000 }, text);
            };
            await open(page);
            // A calculator's first box has the keyboard at once: a number typed at once goes into it.
            await (await control(page, 'button', 'الأسطوانة')).click();
            await page.keyboard.type('7');
            assert.equal(await value(await control(page, 'textbox', 'نصف قطر القاعدة')), '7');
            await (await control(page, 'textbox', 'الإرتفاع')).type('2');
            // The operators in words: announced with no punctuation, ÷ × = would go unspoken.
            await (await control(page, 'button', 'الحجم')).click();
            await announced('22 قسمة 7 ضرب 7 ضرب 7 ضرب 2 يساوي 308');

            // Back: the menu's name, and the button that opened the calculator has the keyboard again.
            await (await control(page, 'button', 'رجوع')).click();
            await announced('فيلوناس');
            await focusIs(page, 'button', 'الأسطوانة');
            // About is read out as a dialog as it opens, then its first control has the keyboard.
            await (await control(page, 'button', 'نبذة')).click();
            await focusIs(page, 'dialog', 'نبذة');
            const contact = screens.find((screen) => screen.address === 'about').controls.find((row) => row.action?.kind === 'contact');
            await focusIs(page, 'link', contact.text);
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('Exit asks first: لا keeps the menu, نعم ends the program and it can start again', async () => {
            const page = await freshPage();
            await open(page);
            await (await control(page, 'button', 'خروج')).click();
            // Read out as it opens, its title and its question, then نعم, the default answer, has the
            // keyboard.
            const question = await control(page, 'dialog', 'خروج');
            assert.equal(await description(page, question), 'هل تريد الخروج؟');
            await focusIs(page, 'dialog', 'خروج');
            await focusIs(page, 'button', 'نعم');
            await (await control(page, 'button', 'لا')).click();
            await page.waitForFunction(() => !document.querySelector('dialog[open]'));
            await focusIs(page, 'button', 'خروج');

            await page.keyboard.press('Enter');
            await control(page, 'dialog', 'خروج');
            await page.keyboard.press('Escape');
            await page.waitForFunction(() => !document.querySelector('dialog[open]'));
            await focusIs(page, 'button', 'خروج');

            await page.keyboard.press('Enter');
            await (await control(page, 'button', 'نعم')).click();
            await control(page, 'heading', 'انتهى البرنامج.');
            assert.ok(await absent(page, 'button', 'خروج'));
            await (await control(page, 'button', 'ابدأ من جديد')).click();
            await control(page, 'button', 'خروج');
            await page.closeAll();
        });

        // Keys and taps that come as fast as a student's: nothing waits for the page to settle.
        const dialogShown = (page) => page.waitForFunction(() => document.querySelector('dialog[open]'), { timeout: 5000 });
        const dialogGone = (page) => page.waitForFunction(() => !document.querySelector('dialog[open]'), { timeout: 5000 });

        test('a dialog takes Enter, Space and Escape from the moment it shows, and a key after it goes on at once', async () => {
            const page = await freshPage();
            await open(page, '#cube');
            await (await control(page, 'textbox', firstBoxLabel('cube'))).type('1e30');
            const volume = await control(page, 'button', 'الحجم');
            for (const key of ['Enter', ' ', 'Escape']) {
                await volume.click();
                await dialogShown(page);
                await page.keyboard.press(key);
                await dialogGone(page);
            }
            // The button that opened the warning takes the next key at once: Enter asks again.
            await page.keyboard.press('Enter');
            await dialogShown(page);
            await page.keyboard.press('Enter');
            await dialogGone(page);
            assert.equal(await value(await control(page, 'textbox', firstBoxLabel('cube'))), '1e30');

            // The exit question: Escape is لا, Enter and Space its designed default, نعم.
            await open(page);
            for (const key of ['Escape', 'Enter', ' ']) {
                await (await control(page, 'button', 'خروج')).click();
                await dialogShown(page);
                await page.keyboard.press(key);
                if (key === 'Escape') {
                    await dialogGone(page);
                    await control(page, 'button', 'خروج');
                } else {
                    await control(page, 'heading', 'انتهى البرنامج.');
                    await (await control(page, 'button', 'ابدأ من جديد')).click();
                }
            }
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('Enter at once after Back goes to the button that opened the calculator', async () => {
            const page = await freshPage();
            await open(page);
            await (await control(page, 'button', 'الأسطوانة')).click();
            await (await control(page, 'button', 'رجوع')).evaluate((button) => button.focus());
            await page.keyboard.press('Enter');
            await control(page, 'button', 'الأسطوانة');
            await page.keyboard.press('Enter');
            await control(page, 'textbox', 'نصف قطر القاعدة');
            assert.match(await here(page), /#cylinder$/);
            await page.closeAll();
        });

        // Two taps 50 ms apart where Back on a calculator and Exit on the menu overlap: a child's
        // double tap. WebKitGTK has no touch screen to stand for: there a W3C touch is a mouse's click.
        test('a double tap on Back stays on the menu, with no question', async () => {
            const kPastDoubleTap = 500;
            const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
            const phone = browserName === 'firefox' ? await kBrowsers.firefox({ phone: true }) : browser;
            const page = await freshPage({ width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }, phone);
            const box = (element) => element.evaluate((node) => JSON.parse(JSON.stringify(node.getBoundingClientRect())));
            await open(page);
            const exit = await box(await control(page, 'button', 'خروج'));
            for (const screen of screens.filter((one) => one.resultBox)) {
                const opener = screens[0].controls.find((row) => row.action?.target === screen.name);
                await (await control(page, 'button', opener.text)).tap();
                await control(page, 'textbox', firstBoxLabel(screen.address));
                // Apart from the tap that opened the calculator, which may have been near.
                await pause(kPastDoubleTap);
                const backButton = await control(page, 'button', 'رجوع');
                const back = await box(backButton);
                const left = Math.max(back.left, exit.left);
                const right = Math.min(back.right, exit.right);
                const top = Math.max(back.top, exit.top);
                const bottom = Math.min(back.bottom, exit.bottom);
                const overlap = right - left > 4 && bottom - top > 4;
                const x = Math.round(overlap ? (left + right) / 2 : back.left + back.width / 2);
                const y = Math.round(overlap ? (top + bottom) / 2 : back.top + back.height / 2);
                assert.ok(await backButton.evaluate((node, x, y) => document.elementFromPoint(x, y) === node, x, y), screen.name);
                await page.touchscreen.tap(x, y);
                await pause(50);
                await page.touchscreen.tap(x, y);
                await control(page, 'button', 'خروج');
                // Time enough for a question to come, were it to come.
                await pause(kPastDoubleTap);
                assert.ok(!(await page.evaluate(() => !!document.querySelector('dialog[open]'))), `${screen.name}: no question`);
                assert.ok(!(await here(page)).includes('#'), screen.name);
            }
            // A tap of its own on Exit still asks.
            await page.touchscreen.tap(Math.round(exit.left + exit.width / 2), Math.round(exit.top + exit.height / 2));
            await control(page, 'dialog', 'خروج');
            await page.closeAll();
            if (phone !== browser) await closeBrowser(phone);
        });

        test('the browser\'s Back answers an open dialog as Escape does, and stays on the screen', async () => {
            const page = await freshPage();
            await open(page);
            await (await control(page, 'button', 'المكعب')).click();
            const edge = await control(page, 'textbox', firstBoxLabel('cube'));
            await edge.type('1e30');
            await (await control(page, 'button', 'الحجم')).click();
            await dialogShown(page);
            await page.evaluate(() => history.back());
            await dialogGone(page);
            await focusIs(page, 'button', 'الحجم');
            assert.match(await here(page), /#cube$/);
            assert.equal(await value(edge), '1e30');
            // Back now leaves the calculator, as ever.
            await page.evaluate(() => history.back());
            await control(page, 'button', 'خروج');

            await (await control(page, 'button', 'خروج')).click();
            await dialogShown(page);
            await page.evaluate(() => history.back());
            await dialogGone(page);
            assert.ok(await absent(page, 'heading', 'انتهى البرنامج.'));
            await focusIs(page, 'button', 'خروج');
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('the keyboard goes through every screen in its designed order', async () => {
            const page = await freshPage();
            for (const screen of screens) {
                await open(page, `#${screen.address}`);
                const expected = screen.controls
                    .filter((row) => row.focus > 0)
                    .sort((a, b) => a.focus - b.focus)
                    .map((row) => row.text ?? screen.controls.find((label) => label.names === row.name).text);
                await control(page, 'heading', screen.title);
                // The About screen is read out first, as a dialog, and then its first control has the keyboard.
                await page.waitForFunction(
                    (name) => (document.activeElement.labels?.[0]?.textContent ?? document.activeElement.textContent) === name,
                    { timeout: 5000, polling: 50 },
                    expected[0],
                );
                const visited = [await focusedName(page)];
                for (let i = 1; i < expected.length; ++i) {
                    await page.keyboard.press('Tab');
                    visited.push(await focusedName(page));
                }
                assert.deepEqual(visited, expected, screen.name);
            }
            await page.closeAll();
        });

        test('the About screen is read out as it opens, and links to the contact address', async () => {
            const page = await freshPage();
            await open(page, '#about');
            const about = screens.find((screen) => screen.address === 'about');
            const contact = about.controls.find((row) => row.action?.kind === 'contact');
            const link = await control(page, 'link', contact.text);
            assert.equal(await link.evaluate((node) => node.href), `mailto:${contact.text}`);
            assert.equal(await description(page, link), contact.description);
            const screen = await control(page, 'dialog', about.title);
            const labels = about.controls.filter((row) => row.kind === 'label').map((row) => row.text);
            assert.equal(await description(page, screen), labels.join(' '));
            await page.closeAll();
        });

        // WebKitGTK has no touch screen to stand for: a W3C touch reaches the page as a mouse, and
        // its pointer stays fine, so the page rightly keeps a narrow desktop window's size.
        const noTouchScreen = browserName === 'webkit' && 'WebKitGTK cannot stand for a touch screen';
        test('on a phone the screen fills the width, and a finger works it', { skip: noTouchScreen }, async () => {
            const phone = browserName === 'firefox' ? await kBrowsers.firefox({ phone: true }) : browser;
            const page = await freshPage(
                { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
                phone,
            );
            await open(page);
            await (await control(page, 'button', 'الأسطوانة')).tap();
            const radius = await control(page, 'textbox', 'نصف قطر القاعدة');
            assert.equal(await radius.evaluate((node) => node.inputMode), 'decimal');
            const layout = await page.evaluate(() => ({
                scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                width: document.querySelector('.window').getBoundingClientRect().width,
                viewport: document.documentElement.clientWidth,
                boxFont: parseFloat(getComputedStyle(document.querySelector('input')).fontSize),
            }));
            assert.ok(!layout.scrolls, 'no sideways scrolling');
            assert.ok(layout.width > layout.viewport * 0.9 && layout.width <= layout.viewport, JSON.stringify(layout));
            await radius.tap();
            await page.keyboard.type('7');
            await (await control(page, 'textbox', 'الإرتفاع')).tap();
            await page.keyboard.type('2');
            await (await control(page, 'button', 'الحجم')).tap();
            const result = await control(page, 'textbox', 'الناتج');
            await page.waitForFunction((box) => box.value === '308', {}, result);
            await page.closeAll();
            if (phone !== browser) await closeBrowser(phone);
        });

        test('after the first visit it works with no network', async () => {
            const local = await serve(site);
            const page = await freshPage();
            await page.goto(addressOf(local), { waitUntil: 'load' });
            await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === 'activated', {
                timeout: 20000,
            });
            local.close();
            local.closeAllConnections();
            await page.reload({ waitUntil: 'load' });
            await (await control(page, 'button', 'الأسطوانة')).click();
            await cylinder(page, '7', '2');
            await (await control(page, 'button', 'الحجم')).click();
            const result = await control(page, 'textbox', 'الناتج');
            await page.waitForFunction((box) => box.value === '308', {}, result);
            await page.closeAll();
        });

        test('no screen or dialog breaks an accessibility rule', async () => {
            const page = await freshPage();
            for (const screen of screens) {
                await open(page, `#${screen.address}`);
                await control(page, 'heading', screen.title);
                assert.deepEqual(await accessibilityViolations(page), [], screen.name);
            }
            await open(page, '#cylinder');
            await (await control(page, 'textbox', 'نصف قطر القاعدة')).type('1e39');
            await (await control(page, 'button', 'الحجم')).click();
            await control(page, 'dialog', 'خطأ');
            assert.deepEqual(await accessibilityViolations(page), [], 'the warning');
            await page.keyboard.press('Escape');
            await open(page);
            await (await control(page, 'button', 'خروج')).click();
            await control(page, 'dialog', 'خروج');
            assert.deepEqual(await accessibilityViolations(page), [], 'the exit question');
            await (await control(page, 'button', 'نعم')).click();
            await control(page, 'heading', 'انتهى البرنامج.');
            assert.deepEqual(await accessibilityViolations(page), [], 'the end');
            await page.closeAll();
        });

        // The lines of طريقة الحل as they are seen, each measurement's lines together; a fraction
        // set one term over the other written numerator/denominator.
        async function solutionSteps(page) {
            const region = await control(page, 'region', 'طريقة الحل');
            return region.evaluate((node) =>
                [...node.querySelectorAll('.step')].map((step) =>
                    [...step.querySelectorAll('p')].map((line) => {
                        const seen = line.cloneNode(true);
                        for (const said of seen.querySelectorAll('.unseen')) said.remove();
                        for (const fraction of seen.querySelectorAll('.fraction'))
                            fraction.replaceWith([...fraction.children].map((term) => term.textContent).join('/'));
                        return seen.textContent;
                    }),
                ),
            );
        }

        async function solved(page) {
            await page.waitForFunction(() => document.querySelector('.solution .latest'));
        }

        test('طريقة الحل shows the formulas, then a result worked out in its digits; a box changed takes it away, Back clears it', async () => {
            const page = await freshPage();
            await open(page, '#cylinder');
            const formulas = [[kFormulaOfVolume], [kFormulaOfLateralArea], [kFormulaOfTotalArea]];
            assert.deepEqual(await solutionSteps(page), formulas);
            // Found after the screen's controls, which keep their designed order.
            const region = await control(page, 'region', 'طريقة الحل');
            const after = await region.evaluate((node) =>
                [...document.querySelectorAll('.window button, .window input')].every(
                    (other) => other.compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING,
                ),
            );
            assert.ok(after, 'the solution comes after every control of the screen');

            await cylinder(page, '٧', '٢');
            const volume = await control(page, 'button', 'الحجم');
            await volume.click();
            await solved(page);
            const worked = [[kFormulaOfVolume, '= ٢٢ ÷ ٧ × ٧ × ٧ × ٢', '= ٣٠٨'], [kFormulaOfLateralArea], [kFormulaOfTotalArea]];
            assert.deepEqual(await solutionSteps(page), worked);
            const standsOut = await region.evaluate((node) => {
                const [latest, other] = node.querySelectorAll('.step');
                return getComputedStyle(latest).backgroundColor !== getComputedStyle(other).backgroundColor;
            });
            assert.ok(standsOut, 'the measurement just made stands out');
            await control(page, 'img', 'الأسطوانة، نصف قطر القاعدة ٧، الإرتفاع ٢');
            assert.deepEqual(await accessibilityViolations(page), []);

            // ٧e39 is too large: the warning. The step worked with ٧ went as the box changed: it
            // would stand beside numbers the boxes no longer hold.
            await (await control(page, 'textbox', 'نصف قطر القاعدة')).click();
            await page.keyboard.press('End');
            await page.keyboard.type('e39');
            await volume.click();
            await control(page, 'dialog', 'خطأ');
            await page.keyboard.press('Escape');
            await page.waitForFunction(() => !document.querySelector('dialog[open]'));
            assert.deepEqual(await solutionSteps(page), formulas);

            await (await control(page, 'button', 'رجوع')).click();
            await (await control(page, 'button', 'الأسطوانة')).click();
            await control(page, 'textbox', 'نصف قطر القاعدة');
            assert.deepEqual(await solutionSteps(page), formulas);
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('طريقة الحل is copied, or shared where the browser shares, as right-to-left lines', async () => {
            const page = await freshPage();
            await open(page, '#circle');
            await (await control(page, 'textbox', 'طول نصف القطر')).type('٧');
            await (await control(page, 'button', 'المحيط')).click();
            await solved(page);
            const lines = (await solutionSteps(page)).flat();
            assert.deepEqual(lines.slice(0, 3), ['المساحة = ٢٢ ÷ ٧ × طول نصف القطر × طول نصف القطر', 'المحيط = ٢٢ ÷ ٧ × ٢ × طول نصف القطر', '= ٢٢ ÷ ٧ × ٢ × ٧']);
            assert.equal(lines[3], '= ٤٤');
            const link = `${address}#circle?T1=%D9%A7&do=Command2`;
            const text = [...lines.map((line) => `\u200F${line}`), link].join('\n');

            // The clipboard and the share sheet are the browser's; here they only keep what they get.
            await page.evaluate(() => {
                Object.defineProperty(navigator, 'clipboard', {
                    configurable: true,
                    value: { writeText: async (copied) => void (window.copied = copied) },
                });
            });
            await (await control(page, 'button', 'نسخ')).click();
            await page.waitForFunction(() => typeof window.copied === 'string');
            assert.equal(await page.evaluate(() => window.copied), text);
            await page.waitForFunction(() => document.querySelector('.solution [role="status"]').textContent === 'نُسخ الحل');

            const shares = await page.evaluate(() => typeof navigator.share === 'function');
            assert.equal(await absent(page, 'button', 'مشاركة'), !shares);
            // A browser that shares, from here on: the circle's screen opened again offers it.
            await page.evaluate(() => {
                navigator.share = async (data) => void (window.shared = data);
            });
            await (await control(page, 'button', 'رجوع')).click();
            await (await control(page, 'button', 'الدائرة')).click();
            await (await control(page, 'textbox', 'طول نصف القطر')).type('٧');
            await (await control(page, 'button', 'المحيط')).click();
            await solved(page);
            await (await control(page, 'button', 'مشاركة')).click();
            await page.waitForFunction(() => typeof window.shared === 'object');
            assert.deepEqual(await page.evaluate(() => window.shared), { title: 'طريقة الحل', text });
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('on a phone طريقة الحل stands under the screen, in sight, large enough to read, within the width', async () => {
            const page = await freshPage({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
            await open(page, '#cylinder');
            await cylinder(page, '7', '2');
            await (await control(page, 'button', 'الحجم')).click();
            await solved(page);
            // Every line in the student's digits, the formulas not worked yet too.
            assert.deepEqual(await solutionSteps(page), [
                ['الحجم = 22 ÷ 7 × نصف قطر القاعدة × نصف قطر القاعدة × الإرتفاع', '= 22 ÷ 7 × 7 × 7 × 2', '= 308'],
                ['المساحة الجانبية = 22 ÷ 7 × 2 × نصف قطر القاعدة × الإرتفاع'],
                ['المساحة الكلية = 22 ÷ 7 × 2 × نصف قطر القاعدة × الإرتفاع + 22 ÷ 7 × 2 × نصف قطر القاعدة × نصف قطر القاعدة'],
            ]);
            const region = await control(page, 'region', 'طريقة الحل');
            const layout = await region.evaluate((node) => {
                const box = node.getBoundingClientRect();
                const latest = node.querySelector('.latest').getBoundingClientRect();
                const screen = document.querySelector('.window').getBoundingClientRect();
                const texts = [...node.querySelectorAll('h2, p, button')];
                const drawing = node.querySelector('svg');
                const drawn = drawing.getBoundingClientRect();
                const marks = [...drawing.querySelectorAll('text')].map((text) => parseFloat(getComputedStyle(text).fontSize));
                return {
                    smallestFont: Math.min(...texts.map((text) => parseFloat(getComputedStyle(text).fontSize))),
                    smallestMark: (Math.min(...marks) * drawn.width) / drawing.viewBox.baseVal.width,
                    drawingWithin: drawn.left >= box.left && drawn.right <= box.right,
                    left: box.left,
                    right: box.right,
                    viewport: document.documentElement.clientWidth,
                    scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                    underTheScreen: box.top >= screen.bottom,
                    latestInSight: latest.bottom <= window.innerHeight,
                };
            });
            assert.ok(layout.smallestFont >= 16 && layout.smallestMark >= 14 && layout.drawingWithin, JSON.stringify(layout));
            assert.ok(layout.left >= 0 && layout.right <= layout.viewport && !layout.scrolls, JSON.stringify(layout));
            assert.ok(layout.underTheScreen && layout.latestInSight, JSON.stringify(layout));
            await page.closeAll();
        });

        // Fills a box as a student does: what was there selected, then typed over.
        async function fill(page, label, text) {
            const box = await control(page, 'textbox', label);
            await box.click({ count: 3 });
            await page.keyboard.press('Backspace');
            if (text) await page.keyboard.type(text);
        }

        // The figure of the drawing, without its marks: its height to its width, and its size.
        async function figure(page) {
            return page.evaluate(() => {
                const { width, height } = document.querySelector('.solution svg .shape').getBBox();
                return { ratio: height / width, width, height };
            });
        }

        // Where the circle's radius is marked: wholly inside the outline, clear of it when it is
        // drawn thick, or wholly over the circle; never across the line.
        async function circleMark(page) {
            return page.evaluate(() => {
                const circle = document.querySelector('.solution svg .edge').getBBox();
                const mark = document.querySelector('.solution svg .marks').getBBox();
                const [r, halfLine] = [circle.width / 2, 2.5];
                const [cx, cy] = [circle.x + r, circle.y + r];
                const corners = [mark.x, mark.x + mark.width].flatMap((x) => [[x, mark.y], [x, mark.y + mark.height]]);
                if (corners.every(([x, y]) => Math.hypot(x - cx, y - cy) < r - halfLine)) return 'inside';
                return mark.y + mark.height < circle.y - halfLine ? 'over' : 'across';
            });
        }

        // Each shape: two sets of lengths and how the first is drawn beside the second (taller,
        // or in the same proportions when the shape has one length), then lengths that cannot be
        // drawn as they are. The drawing's name carries the shape, each label and its value.
        const kDrawings = [
            {
                address: 'cuboid',
                labels: ['الطول', 'العرض', 'الإرتفاع'],
                first: ['2', '1', '6'],
                second: ['6', '1', '2'],
                drawn: 'taller',
                name: 'متواز المستطيلات، الطول 2، العرض 1، الإرتفاع 6',
                undrawable: ['0', 'abc', ''],
                undrawableName: 'متواز المستطيلات، الطول 0، العرض abc، الإرتفاع',
            },
            {
                address: 'cube',
                labels: ['طول أحد الأضلاع'],
                first: ['٢'],
                second: ['٣٠٠'],
                drawn: 'alike',
                name: 'المكعب، طول أحد الأضلاع ٢',
                undrawable: ['0'],
                undrawableName: 'المكعب، طول أحد الأضلاع 0',
            },
            {
                address: 'cylinder',
                labels: ['نصف قطر القاعدة', 'الإرتفاع'],
                first: ['1', '5'],
                second: ['5', '1'],
                drawn: 'taller',
                name: 'الأسطوانة، نصف قطر القاعدة 1، الإرتفاع 5',
                undrawable: ['abc', '0'],
                undrawableName: 'الأسطوانة، نصف قطر القاعدة abc، الإرتفاع 0',
            },
            {
                address: 'square',
                labels: ['طول أحد الأضلاع'],
                first: ['0.5'],
                second: ['90'],
                drawn: 'alike',
                name: 'المربع، طول أحد الأضلاع 0.5',
                undrawable: ['abc'],
                undrawableName: 'المربع، طول أحد الأضلاع abc',
            },
            {
                address: 'rectangle',
                labels: ['الطول', 'العرض'],
                first: ['3', '2'],
                second: ['6', '2'],
                drawn: 'taller',
                ratio: 2 / 3,
                name: 'المستطيل، الطول 3، العرض 2',
                undrawable: ['1e39', '-4'],
                undrawableName: 'المستطيل، الطول 1e39، العرض -4',
            },
            {
                address: 'circle',
                labels: ['طول نصف القطر'],
                first: ['7'],
                second: ['0.001'],
                drawn: 'alike',
                name: 'الدائرة، طول نصف القطر 7',
                undrawable: ['0'],
                undrawableName: 'الدائرة، طول نصف القطر 0',
            },
        ];

        test('each calculator draws its shape in proportion to its boxes, named by its lengths, and still draws what cannot be drawn as it is', async () => {
            const page = await freshPage({ width: 390, height: 844 });
            for (const shape of kDrawings) {
                await open(page, `#${shape.address}`);
                const title = screens.find((screen) => screen.address === shape.address).title;
                // Before any number: the shape, with the names alone.
                await control(page, 'img', [title, ...shape.labels].join('، '));
                const fillAll = async (values) => {
                    for (const [i, label] of shape.labels.entries()) await fill(page, label, values[i]);
                };
                await fillAll(shape.first);
                await control(page, 'img', shape.name);
                const first = await figure(page);
                if (shape.address === 'circle') assert.equal(await circleMark(page), 'inside', shape.address);
                assert.deepEqual(await accessibilityViolations(page), [], shape.address);
                await fillAll(shape.second);
                const second = await figure(page);
                if (shape.address === 'circle') assert.notEqual(await circleMark(page), 'across', shape.address);
                const compared = `${shape.address}: ${JSON.stringify({ first, second })}`;
                if (shape.drawn === 'taller') assert.ok(first.ratio > 1.5 * second.ratio, compared);
                else assert.ok(Math.abs(first.ratio - second.ratio) < 0.02, compared);
                if (shape.ratio) assert.ok(Math.abs(first.ratio - shape.ratio) < 0.02, compared);

                await fillAll(shape.undrawable);
                await control(page, 'img', shape.undrawableName);
                const drawn = await figure(page);
                const undrawn = `${shape.address}: ${JSON.stringify(drawn)}`;
                assert.ok(drawn.width >= 30 && drawn.height >= 30 && drawn.ratio < 5 && drawn.ratio > 0.2, undrawn);
                const scrolls = await page.evaluate(() => document.documentElement.scrollWidth > document.documentElement.clientWidth);
                assert.ok(!scrolls, `${shape.address}: no sideways scrolling`);
            }
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        // What the clipboard was given, kept by a clipboard of the page's own.
        test('the copied solution carries a link that opens the same worked example, in the student\'s digits', async () => {
            const page = await freshPage();
            await open(page, '#cylinder');
            await cylinder(page, '٧', '٢');
            await (await control(page, 'button', 'المساحة الجانبية')).click();
            await solved(page);
            const worked = await solutionSteps(page);
            const link = (await copied(page)).split('\n').at(-1);
            assert.ok(link.startsWith(`${address}#cylinder?`), link);
            await page.closeAll();

            const other = await freshPage();
            await open(other, link.slice(address.length));
            const result = await control(other, 'textbox', 'الناتج');
            await other.waitForFunction((box) => box.value === '٨٨', {}, result);
            assert.equal(await value(await control(other, 'textbox', 'نصف قطر القاعدة')), '٧');
            assert.equal(await value(await control(other, 'textbox', 'الإرتفاع')), '٢');
            await solved(other);
            assert.deepEqual(await solutionSteps(other), worked);
            await control(other, 'img', 'الأسطوانة، نصف قطر القاعدة ٧، الإرتفاع ٢');
            assert.ok(await other.evaluate(() => document.querySelector('.solution svg .shaded') !== null), 'the side is shaded');
            assert.deepEqual(other.errors, []);
            await other.closeAll();
        });

        test('a hostile or broken link only fills the boxes, cut short, and runs nothing', async () => {
            const page = await freshPage();
            const markup = '<img src=x onerror="window.ran=1">';
            const long = '9'.repeat(5000);
            const fields = `T1=${encodeURIComponent(markup)}&do=${encodeURIComponent('<script>window.ran=2</script>')}&T2=${long}&T3=5`;
            await open(page, `#cylinder?${fields}`);
            const radius = await control(page, 'textbox', 'نصف قطر القاعدة');
            await page.waitForFunction((box) => box.value !== '', {}, radius);
            assert.equal(await value(radius), markup);
            const height = await value(await control(page, 'textbox', 'الإرتفاع'));
            assert.ok(/^9+$/.test(height) && height.length <= 40, height);
            // The result box is the calculator's, not the link's; no measurement was named.
            // Forty nines are too large a number: shown as typed, cut short again.
            await control(page, 'img', `الأسطوانة، نصف قطر القاعدة ${markup.slice(0, 12)}…، الإرتفاع ${'9'.repeat(12)}…`);
            assert.equal(await value(await control(page, 'textbox', 'الناتج')), '');
            const ran = await page.evaluate(() => ({ ran: window.ran ?? 'nothing', images: document.querySelectorAll('img[src="x"]').length }));
            assert.deepEqual(ran, { ran: 'nothing', images: 0 });

            // A broken address shows the menu; a broken value fills what it can.
            await open(page, '#%E0%A4%A');
            await control(page, 'button', 'المربع');
            await open(page, `#square?T1=%E0%A4%A&T1=3&round=9&unit=${encodeURIComponent('<b>')}&do=Command1`);
            const result = await control(page, 'textbox', 'الناتج');
            await page.waitForFunction((box) => box.value === '0', {}, result);
            assert.equal(await chosen(page, 'التقريب'), 'لأقرب جزء من مائة');
            assert.equal(await chosen(page, 'الوحدة'), 'بدون');
            assert.equal(await value(await control(page, 'textbox', 'طول أحد الأضلاع')), '\uFFFD%A');
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        // The characters of a rendered text in the order they stand from left to right, read from
        // their line boxes (a Range's rectangles), without blanks, the invisible marks and Arabic
        // letters (the labels around the numbers): what the eye meets, whatever the font.
        async function seenOrder(page, selector, { probe = false } = {}) {
            return page.evaluate(
                (selector, probe) => {
                    let node = document.querySelector(selector);
                    if (!node) return null;
                    // A box's value has no Range: set the same text in a right-to-left line.
                    if (probe) {
                        const line = document.createElement('p');
                        line.dir = 'rtl';
                        line.textContent = node.value;
                        document.body.append(line);
                        node = line;
                    }
                    const seen = [];
                    const walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
                    for (let text = walker.nextNode(); text; text = walker.nextNode()) {
                        if (text.parentElement.closest('.unseen')) continue;
                        for (let i = 0; i < text.data.length; ++i) {
                            if (/[\s\u200e\u200f\u2066-\u2069\u0621-\u064a]/u.test(text.data[i])) continue;
                            const range = document.createRange();
                            range.setStart(text, i);
                            range.setEnd(text, i + 1);
                            // WebKit gives an empty rectangle too where a run of one direction ends.
                            const rect = [...range.getClientRects()].find((one) => one.width > 0);
                            if (rect) seen.push({ c: text.data[i], x: rect.left + rect.width / 2 });
                        }
                    }
                    if (probe) node.remove();
                    return seen.sort((a, b) => a.x - b.x).map((one) => one.c).join('');
                },
                selector,
                probe,
            );
        }

        // Each worked by hand, from the left as the eye meets it: a number with an exponent in one
        // piece, left to right; a sign read first, on the number's right, a fraction's before the
        // whole fraction; in the result box, the solution and the drawing alike.
        const kSeen = [
            // 22/7 × 0.001² as a single, in the student's Arabic-Indic digits.
            { name: 'tiny', link: '#circle?T1=%D9%A0%D9%AB%D9%A0%D9%A0%D9%A1&do=Command1', box: '٣٫١٤٢٨٥٧٤e-٠٦', result: '٣٫١٤٢٨٥٧٤×١٠⁻⁶=', mark: '٠٫٠٠١=' },
            { name: 'huge', link: '#square?T1=1e20&do=Command2', box: '4e+20', result: '4×10²⁰=', mark: '1e20=' },
            // 22/7 × 2 × -4 = -176/7.
            { name: 'negative', link: '#circle?T1=-4&do=Command2', box: '25.142857-', result: '25.142857-=', mark: '4-=', fraction: true },
            // The singles of -0.001 and 0.001 multiply to the single nearest -1.0000001e-06.
            { name: 'negative tiny', link: '#rectangle?T1=-%DB%B0%D9%AB%DB%B0%DB%B0%DB%B1&T2=%DB%B0%D9%AB%DB%B0%DB%B0%DB%B1&do=Command1', box: '۱٫۰۰۰۰۰۰۱e-۰۶-', result: '۱٫۰۰۰۰۰۰۱×۱۰⁻⁶-=' },
            { name: 'negative fraction', link: '#circle?T1=-%D9%A0%D9%AB%D9%A5&do=Command2', box: '٣٫١٤٢٨٥٧-', result: '٣٫١٤٢٨٥٧-=', mark: '٠٫٥-=', fraction: true },
        ];

        test('every number reads in one piece in right-to-left text, its sign read first', async () => {
            const page = await freshPage({ width: 390, height: 844 });
            for (const one of kSeen) {
                await open(page, one.link);
                await solved(page);
                const result = await control(page, 'textbox', 'الناتج');
                await page.waitForFunction((box) => box.value !== '', {}, result);
                const seen = {
                    box: await seenOrder(page, `#${await result.evaluate((node) => node.id)}`, { probe: true }),
                    result: await seenOrder(page, '.solution .latest .line:nth-child(3)'),
                };
                if (one.mark) {
                    await page.waitForFunction(() => document.querySelector('.solution svg text')?.textContent.includes('='));
                    seen.mark = await seenOrder(page, '.solution svg text');
                }
                const expected = { box: one.box, result: one.result, ...(one.mark ? { mark: one.mark } : {}) };
                assert.deepEqual(seen, expected, one.name);
                if (one.fraction) {
                    // The sign stands right of the whole fraction, not on its numerator.
                    const placed = await page.evaluate(() => {
                        const line = document.querySelector('.solution .latest .line:nth-child(4)');
                        const fraction = line.querySelector('.fraction');
                        const sign = [...line.childNodes].find((node) => node.nodeType === Node.TEXT_NODE && node.data.includes('-'));
                        const range = document.createRange();
                        range.setStart(sign, sign.data.indexOf('-'));
                        range.setEnd(sign, sign.data.indexOf('-') + 1);
                        const numerator = fraction.firstElementChild.textContent;
                        return { signRight: range.getBoundingClientRect().left >= fraction.getBoundingClientRect().right - 1, numerator };
                    });
                    assert.ok(placed.signRight && !placed.numerator.includes('-'), `${one.name}: ${JSON.stringify(placed)}`);
                }
            }
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('طريقة الحل shows only steps worked with the boxes as they are, and its copy and link agree', async () => {
            const page = await freshPage();
            await open(page, '#circle');
            const kArea = 'المساحة = 22 ÷ 7 × طول نصف القطر × طول نصف القطر';
            await fill(page, 'طول نصف القطر', '2');
            await (await control(page, 'button', 'المساحة')).click();
            await solved(page);
            await fill(page, 'طول نصف القطر', '5');
            // The area worked with 2 goes as soon as the box no longer holds 2.
            await page.waitForFunction(() => !document.querySelector('.solution .solved'));
            await (await control(page, 'button', 'المحيط')).click();
            await page.waitForFunction(() => document.querySelector('.solution .latest .line:nth-child(2)')?.textContent === '= 22 ÷ 7 × 2 × 5');
            const steps = await solutionSteps(page);
            assert.deepEqual(steps[0], [kArea]);
            await control(page, 'img', 'الدائرة، طول نصف القطر 5');
            const text = (await copied(page)).split('\n');
            assert.deepEqual(text.slice(0, -1), steps.flat().map((line) => `\u200F${line}`));
            assert.ok(text.at(-1).endsWith('#circle?T1=5&do=Command2'), text.at(-1));

            // Both measured with 5: the link makes both, in the order they were made.
            await (await control(page, 'button', 'المساحة')).click();
            await page.waitForFunction(() => document.querySelectorAll('.solution .solved').length === 2);
            const both = await solutionSteps(page);
            const link = (await copied(page)).split('\n').at(-1);
            assert.ok(link.endsWith('#circle?T1=5&do=Command2+Command1'), link);
            // Too large: the warning, and nothing in طريقة الحل, the drawing or the copy stands for
            // the new text; the drawing marks it as the box shows it.
            const result = await control(page, 'textbox', 'الناتج');
            const before = await value(result);
            await fill(page, 'طول نصف القطر', '1e30');
            await (await control(page, 'button', 'المساحة')).click();
            await control(page, 'dialog', 'خطأ');
            await page.keyboard.press('Escape');
            await page.waitForFunction(() => !document.querySelector('dialog[open]'));
            assert.deepEqual(await solutionSteps(page), [[kArea], ['المحيط = 22 ÷ 7 × 2 × طول نصف القطر']]);
            await control(page, 'img', 'الدائرة، طول نصف القطر 1e30');
            assert.equal(await page.evaluate(() => document.querySelector('.solution svg .shaded')), null);
            assert.ok(!(await copied(page)).includes('#circle'), 'no link to a step not shown');
            // The result box keeps its text, as the calculators always have; its description still
            // names the numbers it came from.
            assert.equal(await value(result), before);
            assert.match(await description(page, result), /× 5 × 5 = /);
            assert.deepEqual(page.errors, []);
            await page.closeAll();

            // One page at a time: WebKit's driver keeps one window.
            const other = await freshPage();
            await open(other, link.slice(address.length));
            await other.waitForFunction(() => document.querySelectorAll('.solution .solved').length === 2);
            assert.deepEqual(await solutionSteps(other), both);
            assert.equal(await other.evaluate(() => document.querySelector('.solution .latest .line').textContent), kArea);
            assert.deepEqual(other.errors, []);
            await other.closeAll();
        });

        // Chooses an option of the group named label, as a student picks it.
        async function choose(page, label, option) {
            await control(page, 'group', label);
            await (await control(page, 'radio', option)).click();
        }

        // The option chosen in the group named label.
        async function chosen(page, label) {
            const group = await control(page, 'group', label);
            return group.evaluate((node) => node.querySelector('input:checked').parentElement.textContent);
        }

        // The lines of the latest measurement as a screen reader reads them: what is only drawn
        // left out, what is only said put in.
        async function linesSaid(page) {
            return page.evaluate(() =>
                [...document.querySelectorAll('.solution .latest .line')].map((line) => {
                    const said = line.cloneNode(true);
                    for (const drawn of said.querySelectorAll('[aria-hidden="true"]')) drawn.remove();
                    return said.textContent;
                }),
            );
        }

        test('the book\'s answer: the exact value set as a fraction, rounded as chosen, in the unit chosen, in every view', async () => {
            const page = await freshPage({ width: 390, height: 844 });
            // Each worked by hand: π is 22/7 and each box its written decimal.
            for (const [address, boxes, button, lines] of [
                ['circle', [['طول نصف القطر', '0.5']], 'المساحة', ['= 0.78571427', '= 11/14', '≈ 0.79']],
                ['rectangle', [['الطول', '1.005'], ['العرض', '1']], 'المساحة', ['= 1.005', '≈ 1.01']],
                ['circle', [['طول نصف القطر', '7']], 'المساحة', ['= 154']],
            ]) {
                await open(page, `#${address}`);
                for (const [label, text] of boxes) await fill(page, label, text);
                await (await control(page, 'button', button)).click();
                await solved(page);
                assert.deepEqual((await solutionSteps(page))[0].slice(2), lines, address);
                assert.equal(await page.evaluate(() => document.querySelectorAll('.fraction').length), lines.length === 3 ? 1 : 0);
            }

            await open(page, '#cylinder');
            await cylinder(page, '0.5', '2');
            await (await control(page, 'button', 'الحجم')).click();
            await solved(page);
            assert.deepEqual((await solutionSteps(page))[0].slice(2), ['= 1.5714285', '= 11/7', '≈ 1.57']);
            // Set as a book sets it, 11 over 7, and read as Arabic reads it.
            const fraction = await page.evaluate(() => {
                const [over, under] = [...document.querySelectorAll('.fraction > *')].map((term) => term.getBoundingClientRect());
                return { over: over.bottom <= under.top + 1, aligned: Math.abs(over.left + over.right - under.left - under.right) < 2 };
            });
            assert.deepEqual(fraction, { over: true, aligned: true });
            assert.deepEqual((await linesSaid(page)).slice(2), ['= 1.5714285', '= 11 على 7', 'تقريبًا 1.57']);

            // Each choice changes every view at once.
            await choose(page, 'التقريب', 'لأقرب جزء من ألف');
            await choose(page, 'الوحدة', 'سم');
            await page.waitForFunction(() => document.querySelector('.solution .latest .line:last-child').textContent.includes('1.571'));
            assert.deepEqual((await solutionSteps(page))[0].slice(2), ['= 1.5714285 سم³', '= 11/7 سم³', '≈ 1.571 سم³']);
            assert.deepEqual((await linesSaid(page)).slice(3), ['= 11 على 7 سنتيمتر مكعب', 'تقريبًا 1.571 سنتيمتر مكعب']);
            await control(page, 'img', 'الأسطوانة، نصف قطر القاعدة 0.5 سم، الإرتفاع 2 سم');
            const result = await control(page, 'textbox', 'الناتج');
            assert.equal(await value(result), '1.5714285');
            assert.equal(await description(page, result), '22 ÷ 7 × 0.5 × 0.5 × 2 = 1.5714285 = 11/7 ≈ 1.571');
            // Announced in words, the unit too.
            await (await control(page, 'button', 'الحجم')).click();
            const sentence = '22 قسمة 7 ضرب 0.5 ضرب 0.5 ضرب 2 يساوي 1.5714285 يساوي 11 على 7 يساوي تقريبًا 1.571 سنتيمتر مكعب';
            await page.waitForFunction((text) => document.querySelector('[aria-live]').textContent === text, {}, sentence);
            const text = (await copied(page)).split('\n');
            assert.deepEqual(text.slice(2, 5), ['\u200F= 1.5714285 سم³', '\u200F= 11/7 سم³', '\u200F≈ 1.571 سم³']);
            const link = text.at(-1);
            assert.ok(link.endsWith('#cylinder?T1=0.5&T2=2&round=3&unit=cm&do=Command1'), link);
            assert.deepEqual(await accessibilityViolations(page), []);
            await page.closeAll();

            // The link reopens the example with both choices, and nothing else keeps them.
            const other = await freshPage();
            await open(other, link.slice(address.length));
            await solved(other);
            assert.deepEqual((await solutionSteps(other))[0].slice(2), ['= 1.5714285 سم³', '= 11/7 سم³', '≈ 1.571 سم³']);
            assert.equal(await chosen(other, 'الوحدة'), 'سم');
            await (await control(other, 'button', 'رجوع')).click();
            await (await control(other, 'button', 'الأسطوانة')).click();
            assert.equal(await chosen(other, 'الوحدة'), 'بدون');
            assert.equal(await chosen(other, 'التقريب'), 'لأقرب جزء من مائة');
            assert.deepEqual(other.errors, []);
            await other.closeAll();
        });

        // WebKitGTK's WebDriver server has no command to print, and nothing in it asks for print media.
        const noPrinting = browserName === 'webkit' && 'WebKitWebDriver cannot print';
        test('a worked calculator prints on one A4 page', { skip: noPrinting }, async () => {
            const page = await freshPage();
            await open(page, '#cuboid');
            for (const [label, text] of [['الطول', '12.5'], ['العرض', '4'], ['الإرتفاع', '7.25']]) await fill(page, label, text);
            await (await control(page, 'button', 'المساحة الكلية')).click();
            await solved(page);
            await choose(page, 'الوحدة', 'سم');
            await control(page, 'img', 'متواز المستطيلات، الطول 12.5 سم، العرض 4 سم، الإرتفاع 7.25 سم');
            const pdf = await page.pdf({ format: 'A4' });
            assert.equal(pageCount(pdf), 1);
            await page.closeAll();
        });
    });
}
