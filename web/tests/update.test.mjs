// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A new version of the page published at the same address while the page is open: each document
// runs only the files of the version it started with, the open page offers the new one and keeps
// the student's work across it, and a new version that does not arrive whole leaves the old one
// working offline. Two versions are built from this checkout, each of its modules marked with its
// version's letter, so that what ran shows in the page itself.
//   FILONAS_SITE=build-web/site node --test web/tests/update.test.mjs

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { appendFile, copyFile, cp, mkdir, mkdtemp, readdir, readFile, rename, rm, symlink } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { addressOf, serve } from '../serve.mjs';
import { screens } from '../page/designs.js';
import { chosenBrowsers, closeBrowser, control, kBrowsers } from './browsers.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const site = process.env.FILONAS_SITE ?? join(root, 'build-web', 'site');
const menu = screens[0];
const calculators = screens.filter((screen) => screen.resultBox);
const browsers = chosenBrowsers();
const kWaited = { timeout: 30000, polling: 100 };

async function filesOf(folder) {
    const entries = await readdir(folder, { recursive: true, withFileTypes: true });
    return new Set(entries.filter((entry) => entry.isFile()).map((entry) => relative(folder, join(entry.parentPath, entry.name))));
}

// The site as web/build.sh makes it, from a copy of the page's sources whose every module records,
// as it is evaluated, the version's letter and its own name. The arithmetic is the one already built.
async function build(work, letter) {
    const sources = join(work, `sources-${letter}`);
    await mkdir(join(sources, 'web'), { recursive: true });
    for (const name of ['build_site.py', 'prerender.mjs', 'markup.mjs'])
        await copyFile(join(root, 'web', name), join(sources, 'web', name));
    await cp(join(root, 'web', 'page'), join(sources, 'web', 'page'), { recursive: true });
    await symlink(join(root, 'assets'), join(sources, 'assets'));
    await symlink(join(root, 'packaging'), join(sources, 'packaging'));
    for (const name of await readdir(join(sources, 'web', 'page'))) {
        if (!name.endsWith('.js') || name === 'sw.js' || name === 'first.js') continue;
        await appendFile(join(sources, 'web', 'page', name), `(self.filonasRan ??= []).push('${letter} ${name}');\n`);
    }
    const out = join(work, `site-${letter}`);
    await mkdir(out);
    const module = [...(await filesOf(site))].find((name) => /^measure[.\w]*\.wasm$/.test(name));
    await copyFile(join(site, module), join(out, 'measure.wasm'));
    await promisify(execFile)('/usr/bin/python3', [join(sources, 'web', 'build_site.py'), out]);
    const version = (await readFile(join(out, 'sw.js'), 'utf8')).match(/const kVersion = '([^']*)'/)[1];
    return { folder: out, files: await filesOf(out), cache: `filonas-${version}` };
}

// What the document ran, module by module, and the files of the site it asked for.
async function ran(page) {
    return page.evaluate(() => ({
        modules: self.filonasRan ?? [],
        files: performance
            .getEntriesByType('resource')
            .map((entry) => new URL(entry.name))
            .filter((url) => url.origin === location.origin)
            .map((url) => decodeURIComponent(url.pathname.slice(1))),
    }));
}

async function assertRanOnly(page, version, letter, what) {
    const { modules, files } = await ran(page);
    assert.ok(modules.length > 0, `${what}: no module ran`);
    assert.deepEqual(modules.filter((entry) => !entry.startsWith(`${letter} `)), [], `${what}: ${modules.join(' | ')}`);
    assert.deepEqual(files.filter((file) => !version.files.has(file)), [], `${what}: files of no version ${letter}`);
}

// Each screen from the menu, as a student goes: every box of a calculator given a number, its
// first measurement made and its result waited for.
async function everyScreen(page) {
    for (const screen of screens.slice(1)) {
        const opener = menu.controls.find((row) => row.action?.kind === 'goTo' && row.action.target === screen.name);
        await (await control(page, 'button', opener.text)).click();
        if (screen.resultBox) {
            for (const label of screen.controls.filter((row) => row.names && row.names !== screen.resultBox))
                await (await control(page, 'textbox', label.text)).type('3');
            const measurement = screen.controls.find((row) => row.action?.kind === 'measure');
            await (await control(page, 'button', measurement.text)).click();
            const result = await control(page, 'textbox', 'الناتج');
            await page.waitForFunction((box) => box.value !== '', kWaited, result);
            // Its drawing, the module a calculator imports on its first showing.
            await page.waitForFunction(() => document.querySelector('svg.drawing') !== null, kWaited);
        } else {
            await control(page, 'heading', screen.title);
        }
        await (await control(page, 'button', 'رجوع')).click();
        await control(page, 'button', opener.text);
    }
}

// The modules, which come once the first screen stands drawn whole, have taken it over.
async function takenOver(page) {
    await page.waitForFunction(() => performance.getEntriesByName('filonas-taken-over').length > 0, kWaited);
}

async function controlled(page, version) {
    await page.waitForFunction(
        async (cache) => navigator.serviceWorker.controller !== null && (await caches.has(cache)),
        kWaited,
        version.cache,
    );
}

async function radius7Height2(page) {
    await (await control(page, 'textbox', 'نصف قطر القاعدة')).type('7');
    await (await control(page, 'textbox', 'الإرتفاع')).type('2');
}

async function holds308(page) {
    await (await control(page, 'button', 'الحجم')).click();
    const result = await control(page, 'textbox', 'الناتج');
    await page.waitForFunction((box) => box.value === '308', kWaited, result);
}

// The browser's own check for a new worker, as it makes it when a page loads; the worker it
// finds, once it has installed or failed to.
async function lookForUpdate(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const before = registration.active;
        const found = new Promise((resolve) => {
            registration.addEventListener('updatefound', () => resolve(registration.installing), { once: true });
        });
        await registration.update();
        const worker = await Promise.race([found, new Promise((resolve) => setTimeout(resolve, 20000))]);
        if (!worker) return 'none found';
        // Another tab that registers the worker once it is idle starts an update of its own; WebKit
        // may then let a second install of the same version take the first one's place. The one
        // that takes its place is followed; a failed install has none.
        const follow = (worker) =>
            new Promise((resolve) => {
                const settled = () => {
                    if (worker.state === 'activated') return resolve('activated');
                    if (worker.state !== 'redundant') return;
                    const next = [registration.installing, registration.waiting, registration.active].find(
                        (other) => other && other !== worker && other !== before,
                    );
                    resolve(next ? follow(next) : 'redundant');
                };
                worker.addEventListener('statechange', settled);
                settled();
                setTimeout(() => resolve(`still ${worker.state}`), 20000);
            });
        return follow(worker);
    });
}

// Until the page that act() makes reload has loaded afresh (the same document no longer there).
async function reloadedBy(page, act) {
    if (page.once) {
        const loaded = new Promise((resolve) => page.once('load', resolve));
        await act();
        await loaded;
        return;
    }
    await act();
    const deadline = Date.now() + kWaited.timeout;
    for (;;) {
        const fresh = await page.evaluate(() => !self.typedHere && document.readyState === 'complete').catch(() => false);
        if (fresh) return;
        if (Date.now() > deadline) throw new Error('the page did not reload');
        await new Promise((resolve) => setTimeout(resolve, kWaited.polling));
    }
}

let work;
let versionA;
let versionB;
let halfB;

before(async () => {
    work = await mkdtemp(join(tmpdir(), 'filonas-update-'));
    [versionA, versionB] = await Promise.all([build(work, 'A'), build(work, 'B')]);
    // B as a host still being uploaded to: of the files that are not as in A, every other one missing.
    halfB = join(work, 'site-B-half');
    await cp(versionB.folder, halfB, { recursive: true });
    const fresh = [];
    for (const file of [...versionB.files].sort()) {
        if (/^(index\.html|sw\.js)$/.test(file)) continue;
        const before = versionA.files.has(file) ? await readFile(join(versionA.folder, file)) : null;
        if (!before?.equals(await readFile(join(versionB.folder, file)))) fresh.push(file);
    }
    assert.ok(fresh.length >= 2, `B differs from A only in ${fresh}`);
    for (const file of fresh.filter((_, i) => i % 2 === 0)) await rm(join(halfB, file));
});
after(async () => {
    if (work) await rm(work, { recursive: true, force: true });
});

for (const browserName of browsers) {
    // Each page of WebKitWebDriver is a MiniBrowser of its own, with a profile of its own: there
    // the student has one tab, which goes on to the calculator after the update.
    const oneTab = browserName === 'webkit';
    describe(browserName, () => {
        let browser;
        let server;
        let address;
        let live;

        // One address, whose files are now those of one version, now those of another.
        async function publish(folder) {
            const next = `${live}.next`;
            await rm(next, { force: true });
            await symlink(folder, next);
            await rename(next, live);
        }

        // A case that failed leaves its server: it would keep the run from ending.
        async function startServer() {
            if (server?.listening) stopServer();
            server = await serve(live);
            address = addressOf(server);
        }

        function stopServer() {
            server.close();
            server.closeAllConnections();
        }

        before(async () => {
            live = join(work, `live-${browserName}`);
            await publish(versionA.folder);
            browser = await kBrowsers[browserName]();
        });
        after(async () => {
            await closeBrowser(browser);
            if (server?.listening) stopServer();
        });

        test('an open page runs only its own version, offers the new one once and keeps the work across it', { timeout: 180000 }, async () => {
            await publish(versionA.folder);
            await startServer();
            const context = await browser.createBrowserContext();
            const tabs = oneTab ? [await context.newPage()] : [await context.newPage(), await context.newPage()];
            const [onMenu, onCylinder] = [tabs[0], tabs.at(-1)];
            const errors = [];
            for (const tab of tabs) {
                tab.on('pageerror', (error) => errors.push(error.message));
                await tab.setViewport({ width: 800, height: 600 });
            }
            await onMenu.goto(address, { waitUntil: 'load' });
            await controlled(onMenu, versionA);
            const typeIntoCylinder = async () => {
                await radius7Height2(onCylinder);
                await (await control(onCylinder, 'radio', 'سم')).click();
                await onCylinder.evaluate(() => {
                    self.typedHere = true;
                });
            };
            if (!oneTab) {
                await onCylinder.goto(`${address}#cylinder`, { waitUntil: 'load' });
                await controlled(onCylinder, versionA);
                await typeIntoCylinder();
            }

            await publish(versionB.folder);
            assert.equal(await lookForUpdate(onMenu), 'activated');
            // A tab works only in front: a page behind draws no frames for a click to wait on.
            await onMenu.bringToFront?.();
            await everyScreen(onMenu);
            await assertRanOnly(onMenu, versionA, 'A', 'the page on the menu through the update');
            if (oneTab) {
                await (await control(onCylinder, 'button', 'الأسطوانة')).click();
                await typeIntoCylinder();
            }
            await assertRanOnly(onCylinder, versionA, 'A', 'the calculator through the update');

            // Said once in each tab, as a status, with a button; nothing reloads before it is pressed.
            for (const tab of tabs) {
                await control(tab, 'button', 'تحديث', { timeout: 15000 });
                const said = await tab.evaluate(() =>
                    [...document.querySelectorAll('[role="status"]')].map((region) => region.textContent.trim()).filter(Boolean),
                );
                assert.equal(said.length, 1, said.join(' | '));
                assert.match(said[0], /^نسخة جديدة جاهزة/);
            }
            assert.ok(await onCylinder.evaluate(() => self.typedHere), 'the calculator reloaded on its own');
            assert.equal(await (await control(onCylinder, 'textbox', 'نصف قطر القاعدة')).evaluate((box) => box.value), '7');

            await onCylinder.bringToFront?.();
            await reloadedBy(onCylinder, async () => (await control(onCylinder, 'button', 'تحديث')).click());
            await control(onCylinder, 'heading', 'الأسطوانة');
            assert.equal(await (await control(onCylinder, 'textbox', 'نصف قطر القاعدة')).evaluate((box) => box.value), '7');
            assert.equal(await (await control(onCylinder, 'textbox', 'الإرتفاع')).evaluate((box) => box.value), '2');
            assert.ok(await (await control(onCylinder, 'radio', 'سم')).evaluate((radio) => radio.checked));
            await holds308(onCylinder);
            await assertRanOnly(onCylinder, versionB, 'B', 'the calculator after taking the new version');

            await onMenu.bringToFront?.();
            await onMenu.reload({ waitUntil: 'load' });
            await control(onMenu, 'button', oneTab ? 'رجوع' : 'الأسطوانة');
            await takenOver(onMenu);
            await assertRanOnly(onMenu, versionB, 'B', 'a page reloaded');

            // No older page is left: only the new version is kept.
            await onMenu.waitForFunction(
                async (old) => !(await caches.keys()).includes(old),
                kWaited,
                versionA.cache,
            );

            stopServer();
            await onMenu.bringToFront?.();
            await onMenu.goto(address, { waitUntil: 'load' });
            await (await control(onMenu, 'button', 'الأسطوانة')).click();
            await radius7Height2(onMenu);
            await holds308(onMenu);
            await assertRanOnly(onMenu, versionB, 'B', 'the new version offline');
            assert.deepEqual(errors, []);
            await context.close();
        });

        test('a new version that arrives only in part leaves the old one working offline', { timeout: 120000 }, async () => {
            await publish(versionA.folder);
            await startServer();
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.goto(address, { waitUntil: 'load' });
            await controlled(page, versionA);

            await publish(halfB);
            assert.equal(await lookForUpdate(page), 'redundant');
            stopServer();
            await page.reload({ waitUntil: 'load' });
            await (await control(page, 'button', 'الأسطوانة')).click();
            await radius7Height2(page);
            await holds308(page);
            await assertRanOnly(page, versionA, 'A', 'the old version offline');
            await context.close();
        });
    });
}
