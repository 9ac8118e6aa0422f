// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps every file of the page, so that after the first visit it works with no network at all.
// The build writes the version and the list of files. Every file but the page itself is named by
// its content, so two versions never share a name for different bytes: a new version installs
// beside the old one and takes over at once, and a page already open goes on asking for its own
// version's files, which stay kept until no page that started with them is open. A version whose
// files do not all arrive never takes over, and the old one stays whole.
// The sharper pictures for dense screens are kept as they are first shown: where one is missing
// offline, its plain twin stands in.

const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kPrefix = 'filonas-';
const kCache = `${kPrefix}${kVersion}`;
// What outlives one run of the worker: the older versions' caches, and the pages that were open
// when this version took over, which may still ask for them.
const kNotes = 'filonas';
const kNote = 'older';

async function notes() {
    const kept = await (await caches.open(kNotes)).match(kNote);
    return kept ? kept.json() : { caches: [], pages: [] };
}

async function write(note) {
    await (await caches.open(kNotes)).put(kNote, new Response(JSON.stringify(note)));
}

function openPages() {
    return self.clients.matchAll({ type: 'window', includeUncontrolled: true });
}

async function fetched(file, mode) {
    const response = await fetch(new Request(file, { cache: mode }));
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    return response;
}

// A file of the same name is the same bytes: one that an older version keeps is taken from there,
// the rest fetched, from the browser's own cache where it holds them (the page just loaded them).
// The page comes last and is kept only once all else is: a version whose page is kept is whole.
async function install() {
    const cache = await caches.open(kCache);
    try {
        await Promise.all(
            kFiles
                .filter((file) => file !== './')
                .map(async (file) => {
                    const named = /\.[0-9a-f]{8}(@2x)?\.\w+$/.test(file);
                    const response = (named && (await caches.match(file))) || (await fetched(file, named ? 'default' : 'no-cache'));
                    await cache.put(file, response);
                }),
        );
        const page = await fetched('./', 'no-cache');
        // A page of a version published since this worker was fetched would ask for files not kept here.
        if (!(await page.clone().text()).includes(kVersion)) throw new Error('the page is of another version');
        await cache.put('./', page);
    } catch (error) {
        await caches.delete(kCache);
        throw error;
    }
}

self.addEventListener('install', (event) => {
    event.waitUntil(install().then(() => self.skipWaiting()));
});

// Every page open now started with an older version (or with this one, before it was kept): their
// versions' files stay until the last of them is gone.
async function takeOver() {
    const older = (await caches.keys()).filter((name) => name.startsWith(kPrefix) && name !== kCache);
    const note = await notes();
    const pages = (await openPages()).map((page) => page.id);
    await write({ caches: [...new Set([...note.caches, ...older])], pages: [...new Set([...note.pages, ...pages])] });
    await self.clients.claim();
    await dropOlder();
}

async function dropOlder() {
    const note = await notes();
    const open = new Set((await openPages()).map((page) => page.id));
    const pages = note.pages.filter((id) => open.has(id));
    if (pages.length) {
        if (pages.length < note.pages.length) await write({ ...note, pages });
        return;
    }
    await Promise.all(note.caches.map((name) => caches.delete(name)));
    await write({ caches: [], pages: [] });
}

self.addEventListener('activate', (event) => {
    event.waitUntil(takeOver());
});

// A page asks which version the worker is, as it starts and whenever another worker takes it over.
self.addEventListener('message', (event) => {
    if (event.data !== 'version') return;
    event.source?.postMessage({ version: kVersion });
    event.waitUntil(dropOlder());
});

function plainTwin(url) {
    return url.replace(/@2x(\.\w+)$/, '$1');
}

async function standIn(url) {
    const twin = plainTwin(url.href);
    return twin !== url.href ? caches.match(twin) : undefined;
}

// The kept file first, of this version, else of any kept version (a name is its content); then the
// network, keeping what it brings. Every address of the page is the page itself, of this version.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin) return;
    event.respondWith(
        caches.open(kCache).then(async (cache) => {
            if (request.mode === 'navigate') return (await cache.match('./')) ?? fetch(request);
            const kept = (await cache.match(request, { ignoreSearch: true })) ?? (await caches.match(request, { ignoreSearch: true }));
            if (kept) return kept;
            let fresh;
            try {
                fresh = await fetch(request);
            } catch (error) {
                const stand = await standIn(url);
                if (stand) return stand;
                throw error;
            }
            if (fresh.ok && url.pathname.includes('@2x')) await cache.put(request, fresh.clone());
            return fresh.ok ? fresh : ((await standIn(url)) ?? fresh);
        }),
    );
});
