// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// تمرين in Debian's Chromium, Firefox and WebKit at a phone's size, used as a student and a teacher
// use it: an exercise set, answered right and wrong, its way shown, its link sent and printed.
//   FILONAS_SITE=build-web/site node --test web/tests/

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { addressOf, serve } from '../serve.mjs';
import { chosenBrowsers, closeBrowser, control, copied, freshPageIn, kBrowsers, openAddress, withAxe } from './browsers.mjs';

const site = process.env.FILONAS_SITE ?? fileURLToPath(new URL('../../build-web/site', import.meta.url));
const kPhone = { width: 390, height: 844 };

// Seed 1 on the cylinder's lateral area: radius 5, height 24. Worked by hand: 22/7 × 2 × 5 × 24 =
// 5280/7 = 754.2857…, to the hundredth 754.29. With π as 3.14: 3.14 × 2 × 5 × 24 = 753.6. The total
// area instead: 5280/7 + 22/7 × 2 × 5 × 5 = 6380/7 = 911.428…, 911.43.
const kLateral = '#cylinder?ex=1&of=Command2';
const kLateralText =
    'أسطوانة طول نصف قطر قاعدتها ٥ سم وارتفاعها ٢٤ سم. باعتبار ط = ٢٢/٧، أوجد مساحتها الجانبية، وقرّب الناتج لأقرب جزء من مائة.';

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

        function freshPage() {
            return freshPageIn(browser, kPhone);
        }

        async function open(page, hash) {
            await openAddress(page, address + hash);
        }

        // The exercise shown, and whether the box that answers it has the keyboard, empty.
        async function exercise(page) {
            const box = await control(page, 'textbox', 'إجابتك');
            await page.waitForFunction((node) => document.activeElement === node, { timeout: 5000 }, box);
            return box.evaluate((node) => ({
                text: document.getElementById(node.getAttribute('aria-describedby')).textContent,
                empty: node.value === '',
            }));
        }

        // The verdict on an answer typed and sent with Enter, or with تحقق.
        async function verdictOn(page, answer, { enter = true } = {}) {
            const box = await control(page, 'textbox', 'إجابتك');
            await box.click({ count: 3 });
            await page.keyboard.press('Backspace');
            await page.keyboard.type(answer);
            await page.evaluate(() => {
                document.querySelector('.verdict').textContent = '';
            });
            if (enter) await page.keyboard.press('Enter');
            else await (await control(page, 'button', 'تحقق')).click();
            await page.waitForFunction(() => document.querySelector('.verdict').textContent !== '');
            return page.evaluate(() => document.querySelector('.verdict').textContent);
        }

        test('on each of the six calculators تمرين مشابه sets an exercise, and its box takes the keyboard', async () => {
            const page = await freshPage();
            const shapes = {
                cuboid: 'متوازي مستطيلات طوله',
                cube: 'مكعب طول حرفه',
                cylinder: 'أسطوانة طول نصف قطر قاعدتها',
                square: 'مربع طول ضلعه',
                rectangle: 'مستطيل طوله',
                circle: 'دائرة طول نصف قطرها',
            };
            for (const [address, opening] of Object.entries(shapes)) {
                await open(page, `#${address}`);
                await (await control(page, 'button', 'تمرين مشابه')).click();
                const { text, empty } = await exercise(page);
                assert.ok(text.startsWith(opening), text);
                assert.match(text, /سم.*أوجد/u);
                assert.ok(empty);
            }
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('an answer typed at once after تمرين مشابه from the keyboard goes whole into its box', async () => {
            const page = await freshPage();
            await open(page, '#circle');
            await (await control(page, 'button', 'تمرين مشابه')).evaluate((button) => button.focus());
            // As fast as a student who knows the way: no wait for the box to take the keyboard.
            await page.keyboard.press('Enter');
            await page.keyboard.type('12');
            await page.keyboard.press('Enter');
            await page.waitForFunction(() => document.querySelector('.verdict').textContent !== '');
            const { typed, verdict } = await page.evaluate(() => ({
                typed: document.querySelector('.answer').value,
                verdict: document.querySelector('.verdict').textContent,
            }));
            assert.equal(typed, '12');
            assert.match(verdict, /^(ليست صحيحة|إجابة صحيحة)/u);
            await page.closeAll();
        });

        test('the measurement made last sets the exercise, in the student\'s digits and unit', async () => {
            const page = await freshPage();
            await open(page, '#circle');
            await (await control(page, 'textbox', 'طول نصف القطر')).type('7');
            await (await control(page, 'button', 'المحيط')).click();
            await page.waitForFunction(() => document.querySelector('.solution .latest'));
            await (await control(page, 'radio', 'م')).click();
            await (await control(page, 'button', 'تمرين مشابه')).click();
            const { text } = await exercise(page);
            assert.match(text, /^دائرة طول نصف قطرها [0-9.]+ م\. باعتبار ط = 22\/7، أوجد محيطها/u);
            await page.closeAll();
        });

        test('a rounding chosen while an exercise shows holds for it, and for its link', async () => {
            const page = await freshPage();
            await open(page, kLateral);
            await exercise(page);
            await (await control(page, 'radio', 'لأقرب جزء من عشرة')).click();
            const tenth = kLateralText.replace('جزء من مائة', 'جزء من عشرة');
            await page.waitForFunction((text) => document.querySelector('.question').textContent === text, {}, tenth);
            // 5280/7 = 754.2857…: to the tenth 754.3, and the hundredth is now another rounding.
            assert.equal(await verdictOn(page, '754.3 سم²'), 'إجابة صحيحة');
            assert.equal(await verdictOn(page, '754.29'), 'ليست صحيحة. قرّب الناتج لأقرب جزء من عشرة.');
            const link = (await copied(page)).split('\n').at(-1);
            assert.match(link, /[?&]round=1(&|$)/);
            await page.closeAll();

            const other = await freshPage();
            await open(other, link.slice(address.length));
            assert.equal((await exercise(other)).text, tenth);
            await other.closeAll();
        });

        test('the right answer as a fraction, rounded and with its unit is right; 3.14, the other area and a wrong unit are named', async () => {
            const page = await freshPage();
            await open(page, kLateral);
            assert.equal((await exercise(page)).text, kLateralText);
            assert.equal(await verdictOn(page, '5280/7'), 'إجابة صحيحة. لا تنسَ الوحدة: سم².');
            assert.equal(await verdictOn(page, '٧٥٤٫٢٩', { enter: false }), 'إجابة صحيحة. لا تنسَ الوحدة: سم².');
            assert.equal(await verdictOn(page, '754.29 سم²'), 'إجابة صحيحة');
            assert.equal(await verdictOn(page, '753.6'), 'ليست صحيحة. استعمل ط = ٢٢/٧.');
            // Said to screen readers as the page says a result, once.
            await page.waitForFunction(
                () => document.getElementById('announcer').textContent === 'ليست صحيحة. استعمل ط = ٢٢/٧.',
                { timeout: 5000 },
            );
            assert.equal(await verdictOn(page, '911.43'), 'ليست صحيحة. المطلوب المساحة الجانبية، وهذه المساحة الكلية.');
            assert.equal(await verdictOn(page, '754.29 سم³'), 'ليست صحيحة. العدد صحيح، والوحدة سم².');
            assert.equal(await verdictOn(page, '754'), 'ليست صحيحة. قرّب الناتج لأقرب جزء من مائة.');
            // No mistake to name: the way is offered, by the name of the button that shows it.
            const plain = await verdictOn(page, '750');
            assert.equal(plain, 'ليست صحيحة. حاول مرة أخرى، أو اضغط «أرني الحل».');
            await control(page, 'button', plain.match(/«(.+)»/u)[1]);
            assert.deepEqual(page.errors, []);
            await page.closeAll();
        });

        test('أرني الحل shows the exercise worked in the lines of طريقة الحل; تمرين آخر sets another', async () => {
            const page = await freshPage();
            await open(page, kLateral);
            await exercise(page);
            await (await control(page, 'button', 'أرني الحل')).click();
            const lines = await page.evaluate(() =>
                [...document.querySelectorAll('.worked p')].map((line) => {
                    const seen = line.cloneNode(true);
                    for (const said of seen.querySelectorAll('.unseen')) said.remove();
                    for (const fraction of seen.querySelectorAll('.fraction'))
                        fraction.replaceWith([...fraction.children].map((term) => term.textContent).join('/'));
                    return seen.textContent;
                }),
            );
            assert.equal(lines[0], 'المساحة الجانبية = ٢٢ ÷ ٧ × ٢ × نصف قطر القاعدة × الإرتفاع');
            assert.equal(lines[1], '= ٢٢ ÷ ٧ × ٢ × ٥ × ٢٤');
            assert.equal(lines.at(-2), '= ٥٢٨٠/٧ سم²');
            assert.equal(lines.at(-1), '≈ ٧٥٤٫٢٩ سم²');
            // And heard once, as a result is, for the lines come in behind the button; in one look,
            // as the announcement goes again after a while.
            const heard = /^٢٢ قسمة ٧ ضرب ٢ ضرب ٥ ضرب ٢٤ يساوي .+ يساوي ٥٢٨٠ على ٧ يساوي تقريبًا ٧٥٤٫٢٩ سنتيمتر مربع$/u;
            await page.waitForFunction(
                (source) => new RegExp(source, 'u').test(document.getElementById('announcer').textContent),
                { timeout: 5000 },
                heard.source,
            );
            await (await control(page, 'button', 'تمرين آخر')).click();
            const next = await exercise(page);
            assert.ok(next.empty);
            assert.equal(await page.evaluate(() => document.querySelector('.worked').hidden), true);
            await page.closeAll();
        });

        test('the keyboard goes from the box to تحقق, أرني الحل and تمرين آخر', async () => {
            const page = await freshPage();
            await open(page, kLateral);
            await exercise(page);
            const names = [];
            for (let i = 0; i < 3; ++i) {
                await page.keyboard.press('Tab');
                names.push(await page.evaluate(() => document.activeElement.textContent));
            }
            assert.deepEqual(names, ['تحقق', 'أرني الحل', 'تمرين آخر']);
            // A box for digits, a fraction bar and a unit: the keyboard a phone opens for text.
            const box = await control(page, 'textbox', 'إجابتك');
            assert.equal(await box.evaluate((node) => node.inputMode), 'text');
            await page.closeAll();
        });

        test('نسخ gives the exercise and a link that opens it again, without its answer', async () => {
            const page = await freshPage();
            await open(page, '#circle');
            await (await control(page, 'textbox', 'طول نصف القطر')).type('3');
            await (await control(page, 'button', 'المساحة')).click();
            await page.waitForFunction(() => document.querySelector('.solution .latest'));
            await (await control(page, 'button', 'تمرين مشابه')).click();
            const { text } = await exercise(page);
            await verdictOn(page, '12');
            const [sentence, link] = (await copied(page)).split('\n');
            assert.equal(sentence, `\u200F${text}`);
            assert.ok(link.startsWith(`${address}#circle?`), link);
            assert.match(link, /[?&]ex=\d+/);
            assert.doesNotMatch(link, /T1=|do=[^&]/);
            await page.closeAll();

            const other = await freshPage();
            await open(other, link.slice(address.length));
            const again = await exercise(other);
            assert.equal(again.text, text);
            assert.ok(again.empty);
            await other.closeAll();
        });

        // The page with its print rules in force, in every browser: only Chromium's protocol
        // emulates print media, so the rules are put in force for the screen too, through the
        // style sheet's own object model, which the page's Content-Security-Policy allows.
        async function asPrinted(page) {
            await page.evaluate(() => {
                for (const sheet of [...document.styleSheets]) {
                    const printed = [...sheet.cssRules].filter(
                        (rule) => rule instanceof CSSMediaRule && rule.media.mediaText === 'print',
                    );
                    for (const rule of printed)
                        for (const inner of [...rule.cssRules]) sheet.insertRule(inner.cssText, sheet.cssRules.length);
                }
            });
        }

        test('an exercise prints as a worksheet: the exercise, never its answer', async () => {
            const page = await freshPage();
            await open(page, kLateral);
            await exercise(page);
            await verdictOn(page, '754.29');
            await (await control(page, 'button', 'أرني الحل')).click();
            await asPrinted(page);
            const printed = await page.evaluate(() => {
                const shown = (selector) => {
                    const node = document.querySelector(selector);
                    return Boolean(node) && node.getClientRects().length > 0;
                };
                return {
                    heading: shown('.solution h2'),
                    question: shown('.question'),
                    screen: shown('.window'),
                    verdict: shown('.verdict'),
                    worked: shown('.worked'),
                    buttons: shown('.exercise-actions') || shown('.set-exercise'),
                    answerInk: getComputedStyle(document.querySelector('.answer')).color,
                };
            });
            assert.deepEqual(printed, {
                heading: false,
                question: true,
                screen: false,
                verdict: false,
                worked: false,
                buttons: false,
                answerInk: 'rgba(0, 0, 0, 0)',
            });
            await page.closeAll();
        });

        test('the exercise breaks no accessibility rule', async () => {
            const page = await freshPage();
            await open(page, kLateral);
            await exercise(page);
            await verdictOn(page, '753.6');
            await withAxe(page);
            const violations = await page.evaluate(async () => {
                const results = await axe.run(document.querySelector('.practice'), { resultTypes: ['violations'] });
                return results.violations.map((violation) => violation.id);
            });
            assert.deepEqual(violations, []);
            await page.closeAll();
        });
    });
}
