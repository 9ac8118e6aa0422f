// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Once the first screen is usable and the browser is idle, what the other screens draw with is
// fetched ahead, one screen after another and at low priority: their backgrounds, the buttons'
// textures, their pictures and faces. A tap then shows its screen whole, without waiting on the
// network. The screens go in the menu's order, but the one whose button the student points at or
// moves the keyboard to goes next.

import { fontFamily, pictureUrl, sharperUrl } from './screen.js';

// Held so that the browser keeps them decoded for the screens that show them.
const kept = [];

function picture(file) {
    const image = new Image();
    image.fetchPriority = 'low';
    image.decoding = 'async';
    image.srcset = `${pictureUrl(file)} 1x, ${sharperUrl(file)} 2x`;
    image.src = pictureUrl(file);
    kept.push(image);
    // Fetched, not decoded: decoding a screen's pictures is the browser's work as it shows them.
    return new Promise((resolve) => {
        image.onload = resolve;
        image.onerror = resolve;
    });
}

function fetchScreen(screen) {
    const files = new Set([screen.background, screen.pointer]);
    const faces = new Map();
    for (const row of screen.controls) {
        if (row.texture) files.add(row.texture);
        if (row.picture) files.add(row.picture);
        if (row.font) {
            const font = `${row.font.bold ? 700 : 400} ${row.font.size}pt ${fontFamily(row.font.family)}`;
            faces.set(font, (faces.get(font) ?? '') + (row.text ?? ''));
        }
    }
    const pointers = [...files].filter((file) => file.endsWith('.png'));
    return Promise.all([
        ...[...files].filter((file) => !pointers.includes(file)).map(picture),
        ...pointers.map(picture),
        ...[...faces].map(([font, text]) => document.fonts.load(font, text || ' ').catch(() => [])),
    ]);
}

function whenIdle() {
    return new Promise((resolve) => (self.requestIdleCallback ?? setTimeout)(resolve, { timeout: 2000 }));
}

// `screens` in the menu's order; `menu` the menu's design, whose buttons name them.
export function prefetchScreens(menu, screens, firstScreenUsable) {
    const waiting = [...screens];
    const byButton = new Map(
        menu.controls.filter((row) => row.action?.kind === 'goTo').map((row) => [row.text, screens.find((one) => one.name === row.action.target)]),
    );
    const ahead = (event) => {
        const next = byButton.get(event.target.closest?.('#stage button')?.textContent);
        if (waiting.includes(next)) waiting.unshift(...waiting.splice(waiting.indexOf(next), 1));
    };
    firstScreenUsable.then(async () => {
        document.addEventListener('pointerover', ahead);
        document.addEventListener('focusin', ahead);
        while (waiting.length) {
            await whenIdle();
            await fetchScreen(waiting.shift());
        }
        document.removeEventListener('pointerover', ahead);
        document.removeEventListener('focusin', ahead);
    });
}
