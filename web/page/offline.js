// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// After the first visit the page works with no network: the service worker keeps every file. When
// a new version has taken over, the page says so once, above the screen, and moves to it only when
// the student asks, to the same place.

const kWorker = 'sw.js';
// A tab left open for days learns of a new version too: the browser looks for one only as a page
// loads, so the page asks it again as it comes back into sight, at most this often.
const kLookEvery = 60 * 60 * 1000;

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

// The notice, in a status region that is there from the start so that screen readers say it as it
// fills. Its button reloads at the address of what the student is doing (whereNow()).
function offerNewVersion(whereNow) {
    const region = document.getElementById('new-version');
    region.replaceChildren(document.getElementById('new-version-offer').content.cloneNode(true));
    region.querySelector('button').addEventListener('click', () => {
        history.replaceState(null, '', whereNow());
        location.reload();
    });
}

function lookAgain(registration) {
    let looked = Date.now();
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState !== 'visible' || Date.now() - looked < kLookEvery) return;
        looked = Date.now();
        registration.update().catch(() => {});
    });
}

// Registered once the first screen is usable and the page is idle, so that fetching every file
// for later competes with nothing the student is waiting for.
export function keepForOffline(firstScreenUsable, whereNow) {
    if (!('serviceWorker' in navigator)) return;
    const workers = navigator.serviceWorker;
    const own = document.querySelector('meta[name="filonas-version"]').content;
    let offered = false;
    workers.addEventListener('message', (event) => {
        if (offered || !event.data?.version || event.data.version === own) return;
        offered = true;
        offerNewVersion(whereNow);
    });
    const ask = () => workers.controller?.postMessage('version');
    workers.addEventListener('controllerchange', ask);
    workers.startMessages();
    const register = () =>
        workers
            .register(workerAddress())
            .then((registration) => {
                ask();
                lookAgain(registration);
            })
            .catch(() => {});
    const whenIdle = self.requestIdleCallback ?? ((run) => setTimeout(run, 200));
    firstScreenUsable.then(() => whenIdle(register, { timeout: 2000 }));
}
