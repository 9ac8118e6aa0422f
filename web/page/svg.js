// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures drawn with DOM calls, never from markup: the dialogs' icons and the shapes' drawings.

const kNamespace = 'http://www.w3.org/2000/svg';

export function svgElement(name, attributes = {}) {
    const element = document.createElementNS(kNamespace, name);
    for (const [attribute, value] of Object.entries(attributes)) element.setAttribute(attribute, value);
    return element;
}
