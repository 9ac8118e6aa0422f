// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main menu as markup, built by the page's own screen builder from the same design, for the
// site's build to write into the page: a browser draws it from the markup alone, before any script
// has come, and the scripts then take over its controls. Prints {html, css} as JSON.
//   node web/prerender.mjs

import { markupOf } from './markup.mjs';
import { screens } from './page/designs.js';
import { buildScreen, firstControl, windowSelector } from './page/screen.js';

const menu = screens[0];
const { window, controls } = buildScreen(menu, () => {});
// The keyboard on the first control as the page gives it, with the first frame.
controls.get(firstControl(menu).name).autofocus = true;
process.stdout.write(JSON.stringify(markupOf(window, `#stage>${windowSelector(menu)}`)));
