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

// Registered once the first screen is usable and the page is idle, so that fetching every file
// for later competes with nothing the student is waiting for.
export function keepForOffline(firstScreenUsable) {
    if (!('serviceWorker' in navigator)) return;
    const register = () => navigator.serviceWorker.register(workerAddress()).catch(() => {});
    const whenIdle = self.requestIdleCallback ?? ((run) => setTimeout(run, 200));
    firstScreenUsable.then(() => whenIdle(register, { timeout: 2000 }));
}
