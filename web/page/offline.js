// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// After the first visit the page works with no network: the service worker keeps every file.

const kWorker = 'sw.js';

// The page accepts no script address made from a string, but for the one worker of its own.
function workerAddress() {
    if (!self.trustedTypes) return kWorker;
    const policy = self.trustedTypes.createPolicy('filonas-worker', {
        createScriptURL: (address) => {
            if (address !== kWorker) throw new TypeError(`not the page's worker: ${address}`);
            return address;
        },
    });
    return policy.createScriptURL(kWorker);
}

export function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    // Registered once the page has what it needs, so that caching competes with nothing.
    const register = () => navigator.serviceWorker.register(workerAddress()).catch(() => {});
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register, { once: true });
}
