// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps every file of the page, so that after the first visit it works with no network at all.
// The build writes the version and the list of files; a new version installs beside the old one,
// takes over at once and deletes the old files, while a page already open keeps what it loaded.
// The sharper pictures for dense screens are kept as they are first shown: where one is missing
// offline, its plain twin stands in.

const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = `filonas-${kVersion}`;

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(kCache)
            .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' }))))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
            .then(() => self.clients.claim()),
    );
});

function plainTwin(url) {
    return url.replace(/@2x(\.\w+)$/, '$1');
}

// The kept file first; then the network, keeping what it brings. Every address of the page is the
// page itself.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin) return;
    event.respondWith(
        caches.open(kCache).then(async (cache) => {
            if (request.mode === 'navigate') return (await cache.match('./')) ?? fetch(request);
            const kept = await cache.match(request, { ignoreSearch: true });
            if (kept) return kept;
            try {
                const fresh = await fetch(request);
                if (fresh.ok && url.pathname.includes('@2x')) await cache.put(request, fresh.clone());
                return fresh;
            } catch (error) {
                const twin = plainTwin(url.href);
                const stand = twin !== url.href ? await cache.match(twin) : undefined;
                if (stand) return stand;
                throw error;
            }
        }),
    );
});
