// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A calculator's shape at the top of طريقة الحل, as a school book draws it: in proportion to its
// boxes' numbers, each length marked with its label, number and unit, what was just measured shaded.

import { unitWords } from './choices.js';
import { svgElement as element } from './svg.js';

const kLongest = 150; // the figure's longest side, in CSS pixels
const kMostTimes = 4; // the most a length is drawn of another, so that none thins to a line
const kDepth = 0.5 * Math.SQRT1_2; // a receding edge, at half its length and 45°, as books draw it
const kTilt = 0.3; // a circle seen from a little above
const kGap = 6; // between an edge and its mark
const kMargin = 5; // for the marks' halo and the thick outline
const kLongestText = 12; // code points of a text that is no number, on a mark
const kLongestNumber = 24; // of a number as typed

// By address: the boxes' lengths in a book's usual proportions (T1 first), the room a figure
// takes, the figure.
const kShapes = {
    cuboid: { usual: [4, 2, 2.5], size: boxSize, figure: box },
    cube: { usual: [1], size: ([side]) => boxSize([side, side, side]), figure: cube },
    cylinder: { usual: [1, 2.2], size: ([r, h]) => [2 * r, h + 2 * r * kTilt], figure: cylinder },
    square: { usual: [1], size: ([side]) => [side, side], figure: square },
    rectangle: { usual: [5, 3], size: ([length, width]) => [length, width], figure: rectangle },
    // Larger, for its radius's mark to fit inside it.
    circle: { usual: [1], size: ([r]) => [2 * r, 2 * r], figure: circle, longest: 180 },
};

// Each value (NaN for no number) as it is where it can be drawn, else at the nearest proportion
// that reads: no number as in a book, 0 or less the shortest, too large the longest.
function drawable(values, usual) {
    const drawn = (value) => value > 0 && Number.isFinite(value);
    const ratios = values.flatMap((value, i) => (drawn(value) ? [Math.log(value / usual[i])] : []));
    const scale = ratios.length ? Math.exp(ratios.reduce((sum, ratio) => sum + ratio, 0) / ratios.length) : 1;
    const lengths = values.map((value, i) => (Number.isNaN(value) ? usual[i] * scale : value));
    const finite = lengths.filter(drawn);
    if (!finite.length) return usual;
    const longest = Math.max(...finite);
    return lengths.map((length) => Math.min(Math.max(length, longest / kMostTimes), longest));
}

function boxSize([length, width, height]) {
    return [length + width * kDepth, height + width * kDepth];
}

const at = ([x, y]) => `${x.toFixed(1)} ${y.toFixed(1)}`;
const polygon = (...points) => `M${points.map(at).join('L')}Z`;
const segment = (from, to) => `M${at(from)}L${at(to)}`;
const middle = ([x1, y1], [x2, y2]) => [(x1 + x2) / 2, (y1 + y2) / 2];
// Half an ellipse, from one end of its width to the other, over the top or under the bottom.
const arc = (rx, ry, [x, y], over) => `A${rx.toFixed(1)} ${ry.toFixed(1)} 0 0 ${over ? 1 : 0} ${at([x, y])}`;
const ellipse = ([cx, cy], rx, ry) =>
    `M${at([cx - rx, cy])}${arc(rx, ry, [cx + rx, cy], true)}${arc(rx, ry, [cx - rx, cy], true)}Z`;

// A surface that the quantities it is part of shade, in a tone of its own so that faces stand apart.
// A solid's sides are part of its lateral area and of its total area.
const kSides = ['lateralArea', 'totalArea'];
const surface = (d, measures, tone = 'mid') => ({ d, className: `surface ${tone}`, measures });
const edges = (d, measures = []) => ({ d, className: 'edge', measures });
const hidden = (d) => ({ d, className: 'edge hidden', measures: [] });
const guide = (d) => ({ d, className: 'guide', measures: [] });
const dot = (centre) => ({ d: ellipse(centre, 2.5, 2.5), className: 'dot', measures: [] });

// In an oblique view, the depth receding up to the right, the edges behind dashed; marked: the
// lengths that have a box.
function box([length, width, height], marked = [0, 1, 2]) {
    const depth = width * kDepth;
    const front = [[0, depth], [length, depth], [length, depth + height], [0, depth + height]];
    const [a, b, c, d] = front;
    const [a2, b2, c2, d2] = front.map(([x, y]) => [x + depth, y - depth]);
    const marks = [
        { box: 0, at: middle(d, c), side: 'below' },
        { box: 1, at: middle(c, c2), side: 'right' },
        { box: 2, at: middle(a, d), side: 'left' },
    ];
    return {
        parts: [
            surface(polygon(a, a2, b2, c2, c, d), ['volume']),
            surface(polygon(a, b, c, d), kSides, 'light'),
            surface(polygon(a, a2, b2, b), ['totalArea'], 'pale'),
            surface(polygon(b, b2, c2, c), kSides, 'dark'),
            hidden(segment(d2, a2) + segment(d2, c2) + segment(d2, d)),
            edges(
                polygon(a, b, c, d) + segment(a, a2) + segment(a2, b2) + segment(b2, b) + segment(b2, c2) +
                    segment(c2, c),
            ),
        ],
        marks: marks.filter((mark) => marked.includes(mark.box)),
    };
}

function cube([side]) {
    return box([side, side, side], [0]);
}

function square([side]) {
    return rectangle([side, side], [0]);
}

// Standing, the back of its bottom dashed, its radius drawn on the top.
function cylinder([r, h]) {
    const ry = r * kTilt;
    const [left, right, top, bottom] = [0, 2 * r, ry, ry + h];
    const around = `L${at([right, bottom])}${arc(r, ry, [left, bottom], true)}Z`;
    const side = `M${at([left, top])}${arc(r, ry, [right, top], false)}${around}`;
    const solid = `M${at([left, top])}${arc(r, ry, [right, top], true)}${around}`;
    return {
        parts: [
            surface(solid, ['volume']),
            surface(side, kSides, 'light'),
            surface(ellipse([r, top], r, ry), ['totalArea'], 'pale'),
            hidden(`M${at([left, bottom])}${arc(r, ry, [right, bottom], true)}`),
            edges(
                ellipse([r, top], r, ry) +
                    segment([left, top], [left, bottom]) +
                    segment([right, top], [right, bottom]) +
                    `M${at([left, bottom])}${arc(r, ry, [right, bottom], false)}`,
            ),
            guide(segment([r, top], [right, top])),
            dot([r, top]),
        ],
        marks: [
            { box: 0, at: [1.5 * r, 0], side: 'above' },
            { box: 1, at: [left, (top + bottom) / 2], side: 'left' },
        ],
    };
}

// The length along the bottom, the width up the side.
function rectangle([length, width], marked = [0, 1]) {
    const corners = [[0, 0], [length, 0], [length, width], [0, width]];
    const marks = [
        { box: 0, at: middle(corners[2], corners[3]), side: 'below' },
        { box: 1, at: middle(corners[0], corners[3]), side: 'left' },
    ];
    return {
        parts: [surface(polygon(...corners), ['area'], 'light'), edges(polygon(...corners), ['perimeter'])],
        marks: marks.filter((mark) => marked.includes(mark.box)),
    };
}

// The radius drawn from the centre, marked above it, inside the circle where the mark fits.
function circle([r]) {
    const centre = [r, r];
    return {
        parts: [
            surface(ellipse(centre, r, r), ['area'], 'light'),
            edges(ellipse(centre, r, r), ['perimeter']),
            guide(segment(centre, [2 * r, r])),
            dot(centre),
        ],
        marks: [{ box: 0, at: [1.5 * r, r], side: 'above', inside: [r, r, r] }],
    };
}

function overlap(a, b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A box's text as typed, cut short where it is long.
function cut(text, longest = kLongestText) {
    const points = Array.from(text.trim());
    return points.length > longest ? `${points.slice(0, longest).join('')}…` : points.join('');
}

// Each mark beside its edge by its size (boxes: the marks' texts measured where they stand),
// clear of the marks placed before it: where each goes, and the room the figure of that width and
// height takes with them all.
function placeMarks(marks, boxes, [width, height]) {
    let [x0, y0, x1, y1] = [-kMargin, -kMargin, width + kMargin, height + kMargin];
    const placed = [];
    for (const [i, mark] of marks.entries()) {
        const box = boxes[i];
        const [x, y] = mark.at;
        let dx = x - (box.x + box.width / 2);
        let dy = y - (box.y + box.height / 2);
        if (mark.side === 'below') dy = y + kGap - box.y;
        if (mark.side === 'above') dy = y - kGap - (box.y + box.height);
        if (mark.side === 'left') dx = x - kGap - (box.x + box.width);
        // Beside a receding edge, as far out as the edge leans over the mark's upper half.
        if (mark.side === 'right') dx = x + kGap + box.height / 2 - box.x;
        if (mark.inside) {
            // Inside, as wide as the circle is at the mark's top, less the thick outline and a
            // gap; over the circle where the mark is wider than that.
            const [cx, cy, r] = mark.inside;
            const clear = r - kGap;
            const top = dy + box.y;
            const half = Math.sqrt(Math.max(0, clear * clear - (cy - top) ** 2));
            if (box.width <= 2 * half) {
                const left = Math.min(Math.max(dx + box.x, cx - half), cx + half - box.width);
                dx = left - box.x;
            } else {
                dx = cx - (box.x + box.width / 2);
                dy = cy - r - kGap - (box.y + box.height);
            }
        }
        // Clear of the marks before it, further out on its side (long numbers, thin figure).
        const place = { x: dx + box.x, y: dy + box.y, width: box.width, height: box.height };
        const blocking = () => placed.find((one) => overlap(one, place));
        for (let other = blocking(); other; other = blocking()) {
            if (mark.side === 'below') place.y = other.y + other.height + 1;
            else if (mark.side === 'above') place.y = other.y - place.height - 1;
            else if (mark.side === 'left') place.x = other.x - place.width - 1;
            else place.x = other.x + other.width + 1;
        }
        placed.push(place);
        x0 = Math.min(x0, place.x - kMargin);
        y0 = Math.min(y0, place.y - kMargin);
        x1 = Math.max(x1, place.x + place.width + kMargin);
        y1 = Math.max(y1, place.y + place.height + kMargin);
    }
    return { placed, bounds: [x0, y0, x1, y1] };
}

// The view of bounds centred in a room, a unit a pixel, smaller only where it does not fit.
function viewBox([x0, y0, x1, y1], room) {
    const [roomWidth, roomHeight] = room.width && room.height ? [room.width, room.height] : [x1 - x0, y1 - y0];
    const scaleDown = Math.max(1, (x1 - x0) / roomWidth, (y1 - y0) / roomHeight);
    const [w, h] = [roomWidth * scaleDown, roomHeight * scaleDown];
    const [left, top] = [(x0 + x1 - w) / 2, (y0 + y1 - h) / 2];
    return [left, top, w, h].map((n) => n.toFixed(1)).join(' ');
}

// What a mark and the drawing's name say of each box: its label, and its text as the box shows it
// (the same number is never written two ways on one screen), with the unit of length where it
// holds a number.
function lengthsSaid(example) {
    const unit = unitWords(example.choices.unit).written;
    return example.boxes.map(({ label, written, text }) => {
        const typed = written ? cut(text, kLongestNumber) : cut(text);
        return { label, typed, unit: written && typed ? unit : '', value: [typed, written && unit].filter(Boolean).join(' ') };
    });
}

// A number in right-to-left text as every view sets it: its sign first, read first, then the rest
// isolated left to right in one piece (an exponent's "e" and its digits too), then the unit.
function isolated(typed, unit) {
    const [, sign, rest] = /^([-+\u2212]?)(.*)$/su.exec(typed);
    return `${sign}\u2066${rest}\u2069${unit ? ` ${unit}` : ''}`;
}

// The drawing for a screen, not yet in the document (null for one with no shape); labels: its
// boxes'. For a screen reader, one image named by the shape and its lengths.
export function buildDrawing(screen, labels) {
    const shape = kShapes[screen.address];
    if (!shape) return null;
    const name = (said) => [screen.title, ...said.map(({ label, value }) => (value ? `${label} ${value}` : label))];
    // Named from the start, by the shape and its lengths' names, while it waits to be drawn.
    const svg = element('svg', { class: 'drawing', role: 'img', 'aria-label': name(labels.map((label) => ({ label }))).join('، ') });
    let last = null;
    let drawnWidth = 0;
    // Made once, changed in place: a shape always has the same parts and marks.
    let paths = null;
    let texts = null;
    let waiting = false;

    function build(parts, marks) {
        paths = parts.map(() => element('path'));
        texts = marks.map(() => element('text'));
        const figure = element('g', { class: 'shape' });
        figure.append(...paths);
        const labelled = element('g', { class: 'marks', 'aria-hidden': 'true' });
        for (const text of texts) {
            const group = element('g');
            group.append(text);
            labelled.append(group);
        }
        svg.append(figure, labelled);
    }

    // The example's boxes (label, text, value: NaN for no number, written: '' for none), the unit
    // chosen, and what its measurement measures, shaded until another is made.
    function draw(example) {
        last = example;
        const said = lengthsSaid(example);
        svg.setAttribute('aria-label', name(said).join('، '));
        // The marks are measured in their face: the first drawing waits for faces still coming.
        if (!paths && document.fonts?.status === 'loading') {
            if (!waiting) document.fonts.ready.then(() => svg.isConnected && draw(last));
            waiting = true;
            return;
        }

        const values = example.boxes.map((box) => box.value);
        const lengths = drawable(shape.usual.map((_, i) => values[i] ?? NaN), shape.usual);
        const size = shape.size(lengths);
        const scale = (shape.longest ?? kLongest) / Math.max(...size);
        const { parts, marks } = shape.figure(lengths.map((length) => length * scale));
        if (!paths) build(parts, marks);
        const shaded = example.measured?.action.quantity;
        parts.forEach((part, i) => {
            paths[i].setAttribute('d', part.d);
            paths[i].setAttribute('class', part.measures.includes(shaded) ? `${part.className} shaded` : part.className);
        });
        marks.forEach((mark, i) => {
            const { label, typed, unit } = said[mark.box];
            texts[i].textContent = typed ? `${label} = ${isolated(typed, unit)}` : label;
        });

        // All measured before any moves: one layout a drawing.
        const boxes = texts.map((text) => text.getBBox());
        const { placed, bounds } = placeMarks(marks, boxes, size.map((n) => n * scale));
        placed.forEach((place, i) => {
            const [x, y] = [place.x - boxes[i].x, place.y - boxes[i].y];
            texts[i].parentNode.setAttribute('transform', `translate(${x.toFixed(1)} ${y.toFixed(1)})`);
        });
        const room = svg.getBoundingClientRect();
        drawnWidth = room.width;
        svg.setAttribute('viewBox', viewBox(bounds, room));
    }

    // Drawn again for the room it has when that changes, as a phone turns.
    new ResizeObserver(([entry]) => {
        if (last && svg.isConnected && Math.abs(entry.contentRect.width - drawnWidth) > 1) draw(last);
    }).observe(svg);

    return { svg, draw };
}
