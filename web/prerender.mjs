// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every screen as markup, built by the page's own screen builder from the same designs, for the
// site's build to write into the page: a browser draws the first from the markup alone, and
// first.js shows another from it at once, before any module has come; the modules then take over
// the controls already there. Prints {screens: [{name, html}], css} as JSON, the main menu first.
//   node web/prerender.mjs

import { markupOf } from './markup.mjs';
import { screens } from './page/designs.js';
import { buildScreen, firstControl, windowSelector } from './page/screen.js';

const rules = [];
const written = screens.map((screen) => {
    const { window, controls } = buildScreen(screen, () => {});
    // The keyboard on the first control as the page gives it, with the first frame.
    controls.get(firstControl(screen).name).autofocus = true;
    const { html, css } = markupOf(window, `#stage>${windowSelector(screen)}`);
    rules.push(css);
    return { name: screen.name, html };
});
process.stdout.write(JSON.stringify({ screens: written, css: rules.join('\n') }));
