// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// WebKit, the engine of every browser on an iPhone or an iPad: Debian's WebKitGTK MiniBrowser,
// driven through its W3C WebDriver server, behind the few calls of puppeteer the tests make, so
// that the same tests run in it as in Chromium and Firefox. The display is a private Xvfb when
// there is none; the server and the display are always stopped, and every wait has a deadline.

import { spawn } from 'node:child_process';
import { rmSync } from 'node:fs';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { get } from 'node:http';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);
// Only the protocol client: the session is made on a server this file starts itself, so the
// package's helper that finds or downloads drivers never runs.
const { WebDriver } = require('selenium-webdriver');
const { Executor, HttpClient } = require('selenium-webdriver/http');
const { Key, Pointer } = require('selenium-webdriver/lib/input');

const kDriver = process.env.FILONAS_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const kMiniBrowser = process.env.FILONAS_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kCommandTimeout = 60000;

function within(ms, what, promise) {
    let timer;
    const late = new Promise((_, fail) => {
        timer = setTimeout(() => fail(new Error(`${what}: no answer within ${ms} ms`)), ms);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The helpers and folders this file starts and makes, stopped and removed also when the tests end
// another way than by after(), or a test that failed left its browser open.
const running = new Set();
const folders = new Set();
process.on('exit', () => {
    for (const child of running) child.kill('SIGKILL');
    for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

function start(command, args, options) {
    const child = spawn(command, args, options);
    // Never what keeps the tests' process alive: it stops them as it ends.
    child.unref();
    running.add(child);
    child.once('exit', () => running.delete(child));
    child.once('error', () => running.delete(child));
    return child;
}

async function stop(child) {
    if (!child || child.exitCode !== null || child.signalCode !== null) return;
    const ended = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    await within(5000, `${child.spawnfile} ending`, ended).catch(() => child.kill('SIGKILL'));
}

function exited(child, what) {
    return new Promise((_, fail) => {
        child.once('error', (error) => fail(new Error(`${what}: ${error.message}`)));
        child.once('exit', (code) => fail(new Error(`${what} ended at once (${code})`)));
    });
}

// Xvfb picks a free display itself and writes its number to the descriptor given.
async function startDisplay() {
    const xvfb = start('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
        stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    xvfb.stdio[3].unref();
    const number = new Promise((resolve) => xvfb.stdio[3].once('data', (data) => resolve(String(data).trim())));
    try {
        return { xvfb, display: `:${await within(10000, 'Xvfb', Promise.race([number, exited(xvfb, 'Xvfb')]))}` };
    } catch (error) {
        await stop(xvfb);
        throw error;
    }
}

function freePort() {
    return new Promise((resolve, fail) => {
        const server = createServer();
        server.once('error', fail);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

function answers(url) {
    return new Promise((resolve) => {
        const request = get(url, { timeout: 1000 }, (response) => {
            response.resume();
            resolve(response.statusCode === 200);
        });
        request.once('timeout', () => request.destroy());
        request.once('error', () => resolve(false));
    });
}

async function startDriver(environment) {
    const port = await freePort();
    // The server keeps one session at a time: a test that failed before closing its page must not
    // keep the next test from starting its own.
    const driver = start(kDriver, [`--port=${port}`, '--host=local', '--replace-on-new-session'], {
        env: environment,
        stdio: 'ignore',
    });
    const url = `http://127.0.0.1:${port}`;
    const ready = (async () => {
        while (!(await answers(`${url}/status`))) await sleep(100);
    })();
    try {
        await within(20000, 'WebKitWebDriver', Promise.race([ready, exited(driver, 'WebKitWebDriver')]));
    } catch (error) {
        await stop(driver);
        throw error;
    }
    return { driver, url };
}

// WebDriver has no event for the page's errors: the page's uncaught errors, rejections and console
// errors are recorded in it from the first script the tests run in a document on (what fails
// before that goes unseen), and each script's run takes those that came since.
const kCollectErrors = `
const kept = Symbol.for('filonas.errors');
if (!window[kept]) {
    const errors = (window[kept] = []);
    addEventListener('error', (event) => errors.push(event.message));
    addEventListener('unhandledrejection', (event) => errors.push(String(event.reason?.message ?? event.reason)));
    const report = console.error;
    console.error = (...parts) => {
        errors.push(parts.join(' '));
        report.apply(console, parts);
    };
}
const taken = () => window[kept].splice(0);
`;

const kKeys = { Backspace: Key.BACK_SPACE, Space: Key.SPACE };

function keyOf(name) {
    if ([...name].length === 1) return name;
    const key = kKeys[name] ?? Key[name.replace(/([a-z])([A-Z])/g, '$1_$2').toUpperCase()];
    if (!key) throw new Error(`no WebDriver key for "${name}"`);
    return key;
}

class ElementHandle {
    constructor(page, element) {
        this.page = page;
        this.element = element;
    }

    asElement() {
        return this;
    }

    evaluate(fn, ...args) {
        return this.page.evaluate(fn, this, ...args);
    }

    // Where a pointer lands on it: its middle, brought into view first, as puppeteer does.
    async middle() {
        return this.evaluate((node) => {
            node.scrollIntoView({ block: 'nearest', inline: 'nearest' });
            const box = node.getBoundingClientRect();
            return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
        });
    }

    async click({ count = 1 } = {}) {
        const { x, y } = await this.middle();
        let actions = this.page.driver.actions().move({ x, y, duration: 0 });
        for (let i = 0; i < count; ++i) actions = actions.press().release();
        await this.page.command('click', actions.perform());
    }

    // A W3C touch: WebKitGTK takes it, but hands the page a mouse's events (it has no touch
    // screen to stand for), so what is tested here is the phone's size, not the finger.
    async tap() {
        const { x, y } = await this.middle();
        await this.page.touchscreen.tap(x, y);
    }

    async type(text) {
        await this.evaluate((node) => node.focus());
        await this.page.keyboard.type(text);
    }
}

class Page {
    constructor(driver) {
        this.driver = driver;
        this.listeners = [];
        this.keyboard = {
            press: (name) => this.command('key', this.driver.actions().sendKeys(keyOf(name)).perform()),
            type: (text) => this.command('typing', this.driver.actions().sendKeys(text).perform()),
        };
        this.touchscreen = {
            tap: (x, y) => {
                const finger = new Pointer('finger', Pointer.Type.TOUCH);
                const at = { x: Math.round(x), y: Math.round(y), duration: 0 };
                const actions = this.driver.actions().insert(finger, finger.move(at), finger.press(), finger.release());
                return this.command('tap', actions.perform());
            },
        };
    }

    command(what, promise) {
        return within(kCommandTimeout, what, promise);
    }

    on(event, listener) {
        if (event === 'pageerror') this.listeners.push(listener);
    }

    // The viewport, not the window: the window's own bars are added to the size asked for.
    async setViewport({ width, height }) {
        const window = this.driver.manage().window();
        await this.command('window size', window.setRect({ width, height }));
        const outer = await this.command('window size', window.getRect());
        const inner = await this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
        await this.command(
            'window size',
            window.setRect({ width: outer.width + width - inner.width, height: outer.height + height - inner.height }),
        );
    }

    goto(url) {
        return this.command(`opening ${url}`, this.driver.get(url));
    }

    reload() {
        return this.command('reload', this.driver.navigate().refresh());
    }

    // A function runs in the page with its arguments (elements pass as W3C element references),
    // a promise it returns is awaited; a string runs as a script.
    async evaluate(fn, ...args) {
        if (typeof fn === 'string') return this.command('script', this.driver.executeScript(fn));
        const script = `${kCollectErrors}
            return Promise.resolve((${fn}).apply(null, arguments)).then(
                (value) => ({ value, errors: taken() }),
                (error) => ({ error: String(error?.stack ?? error), errors: taken() }),
            );`;
        const wire = args.map((arg) => (arg instanceof ElementHandle ? arg.element : arg));
        const outcome = await this.command('script', this.driver.executeScript(script, ...wire));
        for (const message of outcome.errors) for (const listener of this.listeners) listener(new Error(message));
        if ('error' in outcome) throw new Error(outcome.error);
        return isElement(outcome.value) ? new ElementHandle(this, outcome.value) : outcome.value;
    }

    async evaluateHandle(fn, ...args) {
        const value = await this.evaluate(fn, ...args);
        if (value instanceof ElementHandle) return value;
        return { asElement: () => null, jsonValue: async () => value };
    }

    async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
        const deadline = Date.now() + timeout;
        for (;;) {
            const value = await this.evaluate(fn, ...args);
            if (value) return value;
            if (Date.now() > deadline) throw new Error(`waiting for ${fn} failed: ${timeout} ms passed`);
            await sleep(polling);
        }
    }

    async screenshot({ path }) {
        const picture = await this.command('screenshot', this.driver.takeScreenshot());
        await writeFile(path, Buffer.from(picture, 'base64'));
    }
}

function isElement(value) {
    return typeof value?.getId === 'function';
}

// One display and one WebDriver server; each browser context is a session of its own, a new
// MiniBrowser with an ephemeral profile, so no service worker, cache or history carries over.
export async function launchWebKit() {
    let display = null;
    // MiniBrowser's own bars would keep its window wider than a phone: their text and icons are
    // shrunk to nothing by a GTK style sheet of this run's own, which leaves the page untouched.
    const settings = await mkdtemp(join(tmpdir(), 'filonas-webkit-'));
    folders.add(settings);
    await mkdir(join(settings, 'gtk-3.0'));
    const shrunk = 'font-size: 1px; min-width: 0; min-height: 0; margin: 0; padding: 0; border-width: 0;';
    await writeFile(join(settings, 'gtk-3.0', 'gtk.css'), `* { ${shrunk} -gtk-icon-transform: scale(0.1); }\n`);
    const environment = { ...process.env, XDG_CONFIG_HOME: settings };
    if (!environment.DISPLAY) {
        display = await startDisplay().catch(async (error) => {
            await rm(settings, { recursive: true, force: true });
            throw error;
        });
        environment.DISPLAY = display.display;
        environment.GDK_BACKEND = 'x11';
        delete environment.WAYLAND_DISPLAY;
    }
    let server;
    try {
        server = await startDriver(environment);
    } catch (error) {
        await stop(display?.xvfb);
        await rm(settings, { recursive: true, force: true });
        throw error;
    }
    const sessions = new Set();
    const capabilities = {
        browserName: 'MiniBrowser',
        pageLoadStrategy: 'normal',
        timeouts: { script: 30000, pageLoad: 30000, implicit: 0 },
        'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
    };

    return {
        async createBrowserContext() {
            let driver = null;
            return {
                async newPage() {
                    const session = WebDriver.createSession(new Executor(new HttpClient(server.url)), capabilities);
                    await within(30000, 'a MiniBrowser session', session.getSession());
                    driver = session;
                    sessions.add(driver);
                    return new Page(driver);
                },
                async close() {
                    if (!driver) return;
                    sessions.delete(driver);
                    await within(10000, 'closing MiniBrowser', driver.quit()).catch(() => {});
                },
            };
        },
        async close() {
            const closing = [...sessions].map((driver) => within(10000, 'closing MiniBrowser', driver.quit()));
            await Promise.allSettled(closing);
            await stop(server.driver);
            await stop(display?.xvfb);
            await rm(settings, { recursive: true, force: true });
        },
    };
}
