// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A caption wider or taller than its designed box (a long contact address or author's name) is
// set smaller, in quarter points and only as far as it must be, as the desktop does.

const kSmallest = 6;
const kStep = 0.25;

let canvas = null;

function context() {
    canvas ??= document.createElement('canvas');
    const drawing = canvas.getContext('2d');
    drawing.direction = 'rtl';
    return drawing;
}

// The room for a caption inside a button's bevel or a label's border, in CSS pixels at scale 1.
function room(element) {
    const width = Number(element.style.getPropertyValue('--cw'));
    const height = Number(element.style.getPropertyValue('--ch'));
    return element.classList.contains('button') ? [width - 7, height - 5] : [width - 2, height - 2];
}

function fits(drawing, text, [width, height]) {
    const metrics = drawing.measureText(text);
    const ink = metrics.actualBoundingBoxLeft + metrics.actualBoundingBoxRight;
    const inkHeight = metrics.actualBoundingBoxAscent + metrics.actualBoundingBoxDescent;
    return Math.max(metrics.width, ink) <= width && inkHeight <= height;
}

function fontOf(element, size) {
    return `${element.style.fontWeight} ${size}pt ${element.style.fontFamily}`;
}

// A label's text is centred on its ink, not on its line, as on the desktop: the Arabic display
// faces have lines far taller than their letters. How far the ink's centre lies from the line's.
function inkShift(drawing, element, size) {
    drawing.font = fontOf(element, size);
    const metrics = drawing.measureText(element.textContent);
    const ink = metrics.actualBoundingBoxAscent - metrics.actualBoundingBoxDescent;
    const line = metrics.fontBoundingBoxAscent - metrics.fontBoundingBoxDescent;
    return (ink - line) / 2;
}

export async function fitCaptions(window) {
    const captions = [...window.querySelectorAll('.button, .label')].filter((element) => element.textContent);
    // Measured in the faces they are drawn in, once those have arrived.
    await Promise.all(
        captions.map((element) =>
            document.fonts
                .load(fontOf(element, element.style.getPropertyValue('--pt')), element.textContent)
                .catch(() => []),
        ),
    );
    const drawing = context();
    for (const element of captions) {
        const designed = Number(element.style.getPropertyValue('--pt'));
        const space = room(element);
        let size = designed;
        for (; size > kSmallest; size -= kStep) {
            drawing.font = fontOf(element, size);
            if (fits(drawing, element.textContent, space)) break;
        }
        size = Math.max(size, kSmallest);
        if (size !== designed) element.style.setProperty('--pt', size);
        if (element.classList.contains('label'))
            element.style.setProperty('--shift', inkShift(drawing, element, size).toFixed(2));
    }
}
