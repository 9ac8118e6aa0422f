// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's markup holds the main menu as the site's build wrote it with buildScreen, so that a
// browser draws it before any script has come; first.js, which runs before it is drawn, sets its
// scale and keeps a tap made meanwhile. Here the modules take over from both.

import { windowSelector } from './screen.js';

const first = self.filonasFirst;

// The scale of a screen in this viewport, as first.js set it for the first.
export function scaleFor(screen) {
    return first.scale(screen.width, screen.height);
}

// The screen's window as the markup brought it, while no script has drawn a screen yet.
export function writtenWindow(screen) {
    return document.querySelector(`#stage > ${windowSelector(screen)}`);
}

// The scripts have the first screen: a button tapped before they came is pressed now, once the
// screen's own task is over.
export function takeOver() {
    const tapped = first.takeOver();
    if (tapped?.isConnected) setTimeout(() => tapped.click());
}
