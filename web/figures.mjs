// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's figures, printed against their targets; never run by the tests.
//   node web/figures.mjs [SITE_DIR]      (after web/build.sh; needs Debian's chromium)
// 1. What a first visit transfers, compressed as a static host sends it: the page up to its load
//    event, and everything the service worker then keeps for offline use; and the module alone.
// 2. From navigation to the main menu usable (its captions in their own faces, fitted), in
//    Chromium with a slow 4G network and the processor slowed four times: Lighthouse's mobile
//    network (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up), applied to every request, from
//    a server that speaks HTTP/2 over TLS as web hosts do (a certificate made for the run).
// 3. Lighthouse on every screen, as a phone: performance, accessibility, best practices and SEO;
//    one run a screen. Its simulated timings scale with the processor: measure on an idle machine.

import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { addressOf, serve } from './serve.mjs';
import { screens } from './page/designs.js';
import { asSlowPhone, kBrowsers, kChromiumFlags } from './tests/browsers.mjs';

const site = process.argv[2] ?? fileURLToPath(new URL('../build-web/site', import.meta.url));
const kRuns = 5;
const kTransferTarget = 250 * 1024;
const kUsableTarget = 1500;

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstVisit(browser) {
    const log = [];
    const server = await serve(site, 0, log);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 412, height: 823, deviceScaleFactor: 1 });
    await page.goto(addressOf(server), { waitUntil: 'load' });
    const atLoad = log.reduce((sum, entry) => sum + entry.bytes, 0);
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === 'activated');
    await page.waitForNetworkIdle({ idleTime: 500 });
    const all = log.reduce((sum, entry) => sum + entry.bytes, 0);
    await context.close();
    server.close();
    return { atLoad, all, files: log.length };
}

async function selfCertified() {
    const folder = await mkdtemp(join(tmpdir(), 'filonas-figures-'));
    const [key, cert] = [join(folder, 'key.pem'), join(folder, 'cert.pem')];
    execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', key, '-out', cert,
        '-days', '1', '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1'], { stdio: 'ignore' });
    const tls = { key: await readFile(key), cert: await readFile(cert) };
    await rm(folder, { recursive: true });
    return tls;
}

async function timeToUsable() {
    const browser = await kBrowsers.chromium({ trustAnyCertificate: true });
    const server = await serve(site, 0, undefined, await selfCertified());
    const times = [];
    // One run first that counts for nothing: it pays for the browser's own first start of a
    // page's renderer, which a student's browser, open already, has behind it.
    for (let run = -1; run < kRuns; ++run) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await asSlowPhone(page);
        await page.goto(addressOf(server), { waitUntil: 'load' });
        await page.waitForFunction(() => performance.getEntriesByName('filonas-usable').length > 0, {
            timeout: 60000,
        });
        const usable = await page.evaluate(() => performance.getEntriesByName('filonas-usable')[0].startTime);
        if (run >= 0) times.push(usable);
        await context.close();
    }
    server.close();
    await browser.close();
    return times;
}

async function lighthouseScores(url) {
    const chrome = await chromeLauncher.launch({
        chromePath: process.env.FILONAS_CHROMIUM ?? '/usr/bin/chromium',
        chromeFlags: ['--headless=new', ...kChromiumFlags],
    });
    try {
        const result = await lighthouse(url, {
            port: chrome.port,
            output: 'json',
            logLevel: 'error',
            onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
        });
        const scores = Object.fromEntries(
            Object.entries(result.lhr.categories).map(([name, category]) => [name, Math.round(category.score * 100)]),
        );
        const failing = Object.values(result.lhr.audits)
            .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'informative')
            .filter((audit) => audit.scoreDisplayMode !== 'manual')
            .map((audit) => `${audit.id} (${audit.displayValue ?? audit.score})`);
        const { audits } = result.lhr;
        return {
            scores,
            failing,
            lcp: audits['largest-contentful-paint'].displayValue,
            tbt: audits['total-blocking-time'].displayValue,
        };
    } finally {
        await chrome.kill();
    }
}

const browser = await kBrowsers.chromium();
try {
    const visit = await firstVisit(browser);
    const module = await readFile(join(site, (await readdir(site)).find((name) => /^measure\.\w+\.wasm$/.test(name))));
    const moduleCompressed = brotliCompressSync(module, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    console.log('First visit, compressed (brotli), on a screen of normal density:');
    console.log(`  up to the load event      ${kilobytes(visit.atLoad)}`);
    console.log(
        `  with the offline copy     ${kilobytes(visit.all)} in ${visit.files} files   target < ${kilobytes(kTransferTarget)}: ${visit.all < kTransferTarget ? 'met' : 'MISSED'}`,
    );
    console.log(`  the WebAssembly module    ${kilobytes(moduleCompressed)} (${kilobytes(module.length)} uncompressed)`);

    const times = await timeToUsable();
    const typical = median(times);
    console.log('Navigation to the main menu usable, slow 4G and 4x slower processor, Chromium:');
    console.log(
        `  median of ${kRuns}: ${typical.toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(', ')})   target < ${kUsableTarget} ms: ${typical < kUsableTarget ? 'met' : 'MISSED'}`,
    );
} finally {
    await browser.close();
}

const server = await serve(site, 0);
try {
    for (const screen of screens) {
        const hash = screen.address ? `#${screen.address}` : '';
        const { scores, failing, lcp, tbt } = await lighthouseScores(addressOf(server) + hash);
        const line = Object.entries(scores)
            .map(([category, score]) => `${category} ${score}`)
            .join(', ');
        console.log(
            `Lighthouse 12.2.3, phone, ${hash || 'main menu'}: ${line}; largest contentful paint ${lcp}, total blocking time ${tbt}`,
        );
        if (failing.length) console.log(`  below full marks: ${failing.join('; ')}`);
    }
} finally {
    server.close();
}
