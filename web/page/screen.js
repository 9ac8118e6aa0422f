// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns a screen's design into the browser's own controls: buttons named by their captions, boxes
// named by the labels that name them, the contact address a link, at the designed places.

import { contactLink, faces, hotSpots, pictures } from './designs.js';
import { belongs } from './handover.js';
import { describe } from './tooltip.js';

const kGeneric = { 'Comic Sans MS': 'sans-serif', 'MS Sans Serif': 'sans-serif' };

export function pictureUrl(file) {
    return `pictures/${file}`;
}

export function sharperUrl(file) {
    const dot = file.lastIndexOf('.');
    return `pictures/${file.slice(0, dot)}@2x${file.slice(dot)}`;
}

// The sharper drawing on screens denser than one pixel per CSS pixel.
function imageSet(file) {
    return `image-set(url("${pictureUrl(file)}") 1x, url("${sharperUrl(file)}") 2x)`;
}

export function fontFamily(family) {
    const stack = (faces[family] ?? [family]).map((face) => `"${face}"`);
    stack.push(kGeneric[family] ?? 'serif');
    return stack.join(', ');
}

function place(element, row) {
    element.classList.add('control');
    element.style.setProperty('--x', row.x);
    element.style.setProperty('--y', row.y);
    element.style.setProperty('--cw', row.width);
    element.style.setProperty('--ch', row.height);
    if (row.font) {
        element.style.setProperty('--pt', row.font.size);
        element.style.fontFamily = fontFamily(row.font.family);
        element.style.fontWeight = row.font.bold ? '700' : '400';
    }
}

function setPointer(element, file) {
    const [x, y] = hotSpots[file];
    element.style.cursor = `url("${pictureUrl(file)}") ${x} ${y}, auto`;
    const sharper = `${imageSet(file)} ${x} ${y}, auto`;
    if (CSS.supports('cursor', sharper)) element.style.cursor = sharper;
}

// Unnamed labels, such as a column's heading, are read just before the first control that the
// keyboard reaches below them; drawings come first; a box's label just before its box.
function readingOrder(controls) {
    const focusable = controls.filter((row) => row.focus > 0).sort((a, b) => a.focus - b.focus);
    const namedBy = new Map(controls.filter((row) => row.names).map((row) => [row.names, row]));
    const before = new Map(focusable.map((row) => [row, []]));
    const first = [];
    for (const row of controls) {
        if (row.focus > 0 || row.names) continue;
        if (row.kind === 'image') {
            first.push(row);
            continue;
        }
        const below = focusable.find(
            (other) => other.y >= row.y && other.x < row.x + row.width && row.x < other.x + other.width,
        );
        (below ? before.get(below) : first).push(row);
    }
    first.sort((a, b) => a.y - b.y);
    const order = [...first];
    for (const row of focusable) {
        order.push(...before.get(row).sort((a, b) => a.y - b.y));
        if (namedBy.has(row.name)) order.push(namedBy.get(row.name));
        order.push(row);
    }
    return order;
}

// The first control in the focus order: the one that has the keyboard as the screen opens.
export function firstControl(screen) {
    return screen.controls.filter((row) => row.focus > 0).sort((a, b) => a.focus - b.focus)[0];
}

// What picks out the screen's window among the stage's: the site's style sheet aims its written
// markup's styles with it.
export function windowSelector(screen) {
    return `.window[aria-labelledby="${screen.name}-title"]`;
}

// The screen's window, not yet in the document. onAction(row) runs a button's action.
export function buildScreen(screen, onAction) {
    const prefix = `${screen.name}-`;
    const window = document.createElement('section');
    window.className = 'window';
    window.setAttribute('aria-labelledby', `${prefix}title`);

    const title = document.createElement('h1');
    title.className = 'title';
    title.id = `${prefix}title`;
    title.textContent = screen.title;
    window.append(title);

    const client = document.createElement('div');
    client.className = 'client';
    client.style.setProperty('--w', screen.width);
    client.style.setProperty('--h', screen.height);
    const background = pictures[screen.background];
    client.style.setProperty('--bw', background.width);
    client.style.setProperty('--bh', background.height);
    client.style.backgroundImage = `url("${pictureUrl(screen.background)}")`;
    if (CSS.supports('background-image', imageSet(screen.background)))
        client.style.backgroundImage = imageSet(screen.background);
    setPointer(client, screen.pointer);
    window.append(client);

    const controls = new Map();
    for (const row of readingOrder(screen.controls)) {
        const element = buildControl(screen, row, prefix);
        // Every control by its design name: the style sheet aims a written screen's styles at it.
        element.id = `${prefix}${row.name}`;
        place(element, row);
        controls.set(row.name, element);
        client.append(element);
        if (row.toolTip) describe(element, row.toolTip, { asHint: true });
        if (row.description && row.kind === 'button') tellScreenReaders(element, row.description, `${prefix}${row.name}`);
        answer(element, row, onAction);
    }
    // A screen that is read out as it opens, as a dialog is: its labels are its description.
    if (screen.dialog) {
        window.setAttribute('role', 'dialog');
        const labels = screen.controls.filter((row) => row.kind === 'label' && !row.names);
        window.setAttribute('aria-describedby', labels.map((row) => controls.get(row.name).id).join(' '));
    }
    return { window, client, controls };
}

// The screen as the page's markup brought it, built by buildScreen at the site's build: its
// controls are taken as they are, in the same order, and given what only a script can give them.
export function adoptScreen(screen, window, onAction) {
    const client = window.querySelector('.client');
    const elements = [...client.children].filter((element) => !element.matches('span[hidden]'));
    const controls = new Map();
    readingOrder(screen.controls).forEach((row, i) => {
        const element = elements[i];
        controls.set(row.name, element);
        if (row.toolTip) describe(element, row.toolTip, { asHint: true });
        answer(element, row, onAction);
    });
    return { window, client, controls };
}

// What a screen reader says of the control beyond its name, and nothing to see.
function tellScreenReaders(element, text, id) {
    const note = document.createElement('span');
    note.id = `${id}-description`;
    note.hidden = true;
    note.textContent = text;
    element.after(note);
    element.setAttribute('aria-describedby', note.id);
}

// What a button does when pressed.
function answer(element, row, onAction) {
    if (row.kind !== 'button') return;
    const contact = row.action.kind === 'contact';
    element.addEventListener('click', (event) => {
        if (!contact || !belongs(event)) event.preventDefault();
        if (belongs(event)) onAction(row, element);
    });
}

function buildControl(screen, row, prefix) {
    switch (row.kind) {
        case 'label': {
            const label = document.createElement(row.names ? 'label' : 'div');
            label.className = 'label';
            if (row.names) label.htmlFor = `${prefix}${row.names}`;
            label.textContent = row.text;
            label.style.color = row.colour;
            return label;
        }
        case 'box': {
            const box = document.createElement('input');
            box.type = 'text';
            // A keyboard with digits on phones; every character is still accepted, as on the desktop.
            box.inputMode = 'decimal';
            box.autocomplete = 'off';
            box.spellcheck = false;
            box.setAttribute('autocapitalize', 'off');
            box.setAttribute('autocorrect', 'off');
            return box;
        }
        case 'button': {
            const contact = row.action.kind === 'contact';
            const button = document.createElement(contact ? 'a' : 'button');
            if (contact) button.href = contactLink;
            else button.type = 'button';
            button.className = 'button';
            button.textContent = row.text;
            button.style.backgroundImage = `url("${pictureUrl(row.texture)}")`;
            if (CSS.supports('background-image', imageSet(row.texture)))
                button.style.backgroundImage = imageSet(row.texture);
            const texture = pictures[row.texture];
            button.style.backgroundSize = `calc(${texture.width}px * var(--s)) calc(${texture.height}px * var(--s))`;
            return button;
        }
        default: {
            const image = document.createElement('img');
            image.className = 'image';
            image.alt = row.description ?? '';
            const size = pictures[row.picture];
            image.width = size.width;
            image.height = size.height;
            image.src = pictureUrl(row.picture);
            image.srcset = `${pictureUrl(row.picture)} 1x, ${sharperUrl(row.picture)} 2x`;
            image.draggable = false;
            return image;
        }
    }
}
