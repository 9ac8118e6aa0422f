// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The two moments a student feels on a first visit, printed; never run by the tests.
//   node web/moments.mjs [SITE_DIR [OTHER_SITE_DIR]]   (after web/build.sh; needs Debian's chromium)
// In Chromium as a phone on Lighthouse's mobile profile: slow 4G (150 ms round trip, 1.6 Mbit/s
// down, 750 kbit/s up) on every request, the processor slowed four times, no cache; over plain
// HTTP from serve.mjs. The runs of each page alternate, in one go, so that the machine's load
// falls on all alike.
// - The menu drawn: the first frame with the menu in the page and its face arrived, when its
//   captions show.
// - The menu usable: drawn, and its buttons answering (a calculator's opens it at once, from the
//   markup; the modules, asked for once the menu stands whole, take it over after).
// - A tap on الأسطوانة the moment the menu is usable, to the first frame that shows the
//   calculator's screen with its captions in their faces; and how long the tap waited before the
//   page ran it.
// - The fair floor: the same menu, the markup exactly as the page made it (its styles, faces and
//   pictures) saved with every script taken out and served the same way; drawn is usable there.
// With a second site (an older build), its runs alternate with the first's, for a before and after.

import { cp, mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { addressOf, serve } from './serve.mjs';
import { asSlowPhone, kBrowsers } from './tests/browsers.mjs';

const sites = process.argv.slice(2);
if (!sites.length) sites.push(fileURLToPath(new URL('../build-web/site', import.meta.url)));
const kRuns = 7;
const kButton = 'الأسطوانة';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Watches from the navigation's start, before any of the page's own scripts: when the menu's face
// arrived and the frame after it, and the first frame that shows the calculator in its faces.
function watch() {
    const seen = (self.filonasMoments = {});
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now()))));
    let face = false;
    const drawn = () => {
        if (face && !seen.menu && document.querySelector('#stage .window')) {
            seen.menu = true;
            frame().then((time) => (seen.drawn = time));
        }
    };
    new PerformanceObserver((list) => {
        face ||= list.getEntries().some((entry) => /noto-sans-arabic/.test(entry.name));
        drawn();
    }).observe({ type: 'resource', buffered: true });
    addEventListener('pointerdown', (event) => (seen.tapped = event.timeStamp), true);
    addEventListener('click', () => (seen.ran ??= performance.now()), true);
    new MutationObserver(() => {
        drawn();
        if (seen.opened || !document.querySelector('[aria-labelledby="Form4-title"]')) return;
        seen.opened = true;
        document.fonts.ready.then(frame).then((time) => (seen.shown = time));
    }).observe(document, { childList: true, subtree: true });
}

async function phonePage(browser) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const session = await asSlowPhone(page);
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.evaluateOnNewDocument(watch);
    page.closeAll = () => context.close();
    return page;
}

async function measurePage(browser, address) {
    const page = await phonePage(browser);
    page.goto(address).catch(() => {});
    await page.waitForFunction(() => performance.getEntriesByName('filonas-usable').length > 0, { timeout: 60000, polling: 'raf' });
    const usable = await page.evaluate(() => performance.getEntriesByName('filonas-usable')[0].startTime);
    const button = await page.waitForFunction(
        (name) => [...document.querySelectorAll('#stage button')].find((one) => one.textContent === name),
        {},
        kButton,
    );
    await button.tap();
    await page.waitForFunction(() => self.filonasMoments.shown, { timeout: 60000, polling: 'raf' });
    const seen = await page.evaluate(() => self.filonasMoments);
    await page.closeAll();
    return { drawn: seen.drawn, usable: Math.max(usable, seen.drawn), tap: seen.shown - seen.tapped, wait: seen.ran - seen.tapped };
}

async function measureFloor(browser, address) {
    const page = await phonePage(browser);
    page.goto(address).catch(() => {});
    await page.waitForFunction(() => self.filonasMoments?.drawn, { timeout: 60000, polling: 'raf' });
    const { drawn } = await page.evaluate(() => self.filonasMoments);
    await page.closeAll();
    return { drawn, usable: drawn };
}

// The floor of a site: its menu as the page made it, with no script, in a copy of the site.
async function makeFloor(browser, site) {
    const server = await serve(site);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 412, height: 823, isMobile: true, hasTouch: true });
    await page.goto(addressOf(server), { waitUntil: 'load' });
    await page.waitForFunction(() => performance.getEntriesByName('filonas-usable').length > 0);
    const html = await page.evaluate(() => {
        const copy = document.documentElement.cloneNode(true);
        for (const element of copy.querySelectorAll('script, link[rel=modulepreload], meta[http-equiv], template, noscript'))
            element.remove();
        return `<!doctype html>\n${copy.outerHTML}`;
    });
    await context.close();
    server.close();
    const folder = await mkdtemp(join(tmpdir(), 'filonas-floor-'));
    await cp(site, folder, { recursive: true });
    await writeFile(join(folder, 'index.html'), html);
    for (const name of await readdir(folder)) if (name === 'sw.js') await rm(join(folder, name));
    return folder;
}

const browser = await kBrowsers.chromium();
const floors = [];
try {
    const kinds = [];
    for (const site of sites) {
        const floor = await makeFloor(browser, site);
        floors.push(floor);
        kinds.push({ name: site, server: await serve(site), floor: await serve(floor), pages: [], floors: [] });
    }
    // One run first that counts for nothing: it pays for the browser's own first start of a
    // page's renderer, which a student's browser, open already, has behind it.
    await measurePage(browser, addressOf(kinds[0].server));
    for (let run = 0; run < kRuns; ++run)
        for (const kind of kinds) {
            kind.pages.push(await measurePage(browser, addressOf(kind.server)));
            kind.floors.push(await measureFloor(browser, addressOf(kind.floor)));
        }
    console.log(`Slow 4G, 4x slower processor, Chromium as a phone, plain HTTP; medians of ${kRuns} alternated runs (ms):`);
    for (const kind of kinds) {
        const figure = (runs, key) => median(runs.map((one) => one[key]));
        const floor = figure(kind.floors, 'usable');
        const usable = figure(kind.pages, 'usable');
        console.log(kind.name);
        console.log(`  fair floor, drawn             ${floor.toFixed(0)}`);
        console.log(`  menu drawn                    ${figure(kind.pages, 'drawn').toFixed(0)}`);
        console.log(`  menu usable                   ${usable.toFixed(0)}   ${(usable / floor).toFixed(2)} x the floor   target 1.05 x`);
        console.log(`  tap to its screen             ${figure(kind.pages, 'tap').toFixed(0)}   target 100`);
        console.log(`  the tap waiting to be run     ${figure(kind.pages, 'wait').toFixed(0)}`);
        console.log(`  runs, usable: ${kind.pages.map((one) => one.usable.toFixed(0)).join(' ')}; tap: ${kind.pages.map((one) => one.tap.toFixed(0)).join(' ')}`);
        kind.server.close();
        kind.floor.close();
    }
} finally {
    await browser.close();
    for (const floor of floors) await rm(floor, { recursive: true, force: true });
}
