// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real browsers of this machine, driven as a student would use them: controls found by their
// role and accessible name, as a screen reader finds them, and pressed with the mouse, the keys or
// a finger. Nothing here downloads a browser.

import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webdriver.mjs';

const require = createRequire(import.meta.url);
const axeSource = await readFile(require.resolve('axe-core/axe.min.js'), 'utf8');

// The closed network of a test machine: nothing may try to reach anything but the page.
export const kChromiumFlags = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // Nor may the browser's own pages load beside the page: this Chromium builds its address
    // bar's pop-ups as web pages in renderers of their own, in every new window, and on two
    // cores they took the processor from the page under test.
    '--disable-features=Translate,MediaRouter,OptimizationHints,PreloadTopChromeWebUI,AimEnabled,WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup,OmniboxFullWebUI',
];

export const kBrowsers = {
    // trustAnyCertificate: for a local HTTP/2 server with a certificate of its own.
    chromium: ({ trustAnyCertificate = false } = {}) =>
        puppeteer.launch({
            browser: 'chrome',
            executablePath: process.env.FILONAS_CHROMIUM ?? '/usr/bin/chromium',
            headless: true,
            args: trustAnyCertificate ? [...kChromiumFlags, '--ignore-certificate-errors'] : kChromiumFlags,
        }),
    // As a phone: Firefox takes a touch screen and a dense display from its settings, where
    // Chromium takes them from the page's emulated viewport.
    firefox: ({ phone = false } = {}) =>
        puppeteer.launch({
            browser: 'firefox',
            executablePath: process.env.FILONAS_FIREFOX ?? '/usr/bin/firefox-esr',
            headless: true,
            extraPrefsFirefox: {
                'network.captive-portal-service.enabled': false,
                'network.connectivity-service.enabled': false,
                'browser.safebrowsing.update.enabled': false,
                'app.update.enabled': false,
                'dom.serviceWorkers.enabled': true,
                'dom.serviceWorkers.testing.enabled': true,
                ...(phone
                    ? {
                          'ui.primaryPointerCapabilities': 1,
                          'ui.allPointerCapabilities': 1,
                          'dom.w3c_touch_events.enabled': 1,
                          'layout.css.devPixelsPerPx': '2',
                      }
                    : {}),
            },
        }),
    // WebKitGTK's MiniBrowser over W3C WebDriver, with the same calls as the other two.
    webkit: () => launchWebKit(),
};

// A Chromium page as Lighthouse's phone: its viewport, slow 4G (150 ms round trip, 1.6 Mbit/s
// down, 750 kbit/s up) on every request, and the processor slowed four times. For the figures.
export async function asSlowPhone(page) {
    await page.setViewport({ width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true });
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', {
        offline: false,
        latency: 150,
        downloadThroughput: (1638.4 * 1024) / 8,
        uploadThroughput: (750 * 1024) / 8,
    });
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    return session;
}

// Closes a browser that puppeteer launched, and kills it when it does not close in time: a
// Firefox that hung on its way out once held a whole run until its time-out.
export async function closeBrowser(browser, { timeout = 15000 } = {}) {
    if (!browser) return;
    let timer;
    const late = new Promise((resolve) => {
        timer = setTimeout(() => resolve('late'), timeout);
    });
    const closed = await Promise.race([browser.close().then(() => 'closed', () => 'late'), late]);
    clearTimeout(timer);
    if (closed === 'late') browser.process?.()?.kill('SIGKILL');
}

// A page in a fresh profile of its own: no worker, cache or history from another case. Its errors
// and the console's are kept in page.errors; page.closeAll() closes the profile.
export async function freshPageIn(browser, viewport) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    await page.setViewport(viewport);
    page.errors = errors;
    page.closeAll = () => context.close();
    return page;
}

// Opens an address. Where only what follows # changes, the page stays and puts the new screen in
// the old one's place: the controls to use are the new screen's, not those of the one leaving.
export async function openAddress(page, address) {
    await page.evaluate(() => {
        self.filonasLeaving = [...document.querySelectorAll('#stage > *')];
    });
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => (self.filonasLeaving ?? []).every((element) => !element.isConnected), { timeout: 5000 });
}

// What نسخ copies: the clipboard is the browser's; here it only keeps what it gets.
export async function copied(page) {
    await page.evaluate(() => {
        delete window.copied;
        Object.defineProperty(navigator, 'clipboard', {
            configurable: true,
            value: { writeText: async (text) => void (window.copied = text) },
        });
    });
    await (await control(page, 'button', 'نسخ')).click();
    await page.waitForFunction(() => typeof window.copied === 'string');
    return page.evaluate(() => window.copied);
}

export function chosenBrowsers() {
    return (process.env.FILONAS_BROWSERS ?? 'chromium,firefox,webkit').split(',').filter(Boolean);
}

// A page that has axe-core, whose reading of roles and names is the one screen readers follow.
export async function withAxe(page) {
    const present = await page.evaluate(() => typeof window.axe === 'object');
    if (!present) await page.evaluate(axeSource);
}

// The control with this role and accessible name; fails when there is none, or more than one.
export async function control(page, role, name, { timeout = 5000 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
        await withAxe(page);
        const found = await page.evaluateHandle(
            (role, name) => {
                axe.setup(document);
                try {
                    const matches = [...document.querySelectorAll('body *')].filter(
                        (element) =>
                            axe.commons.dom.isVisibleToScreenReaders(element) &&
                            axe.commons.aria.getRole(element) === role &&
                            axe.commons.text.accessibleText(element).trim() === name,
                    );
                    return matches.length === 1 ? matches[0] : matches.length;
                } finally {
                    axe.teardown();
                }
            },
            role,
            name,
        );
        const element = found.asElement();
        if (element) return element;
        const count = await found.jsonValue();
        if (count > 1) throw new Error(`${count} controls are the ${role} "${name}"`);
        if (Date.now() > deadline) throw new Error(`no ${role} "${name}" appeared`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

export async function absent(page, role, name) {
    try {
        await control(page, role, name, { timeout: 0 });
    } catch (error) {
        if (/no .* appeared/.test(error.message)) return true;
        throw error;
    }
    return false;
}

// What a screen reader says of the control beyond its name: from the browser's own accessibility
// tree where the protocol reaches it (Chromium), else from what the control refers to.
export async function description(page, element) {
    try {
        const node = await page.accessibility?.snapshot({ root: element, interestingOnly: false });
        if (node) return node.description ?? '';
    } catch (error) {
        if (!/CDP/.test(error.message)) throw error;
    }
    return element.evaluate((node) =>
        (node.getAttribute('aria-describedby') ?? '')
            .split(/\s+/)
            .filter(Boolean)
            .map((id) => document.getElementById(id)?.textContent ?? '')
            .join(' '),
    );
}

// Every rule of axe-core, WCAG and best practice, on the page as it stands.
export async function accessibilityViolations(page) {
    await withAxe(page);
    return page.evaluate(async () => {
        const results = await axe.run(document, { resultTypes: ['violations'] });
        return results.violations.map(
            (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`,
        );
    });
}
