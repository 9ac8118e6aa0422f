// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Each screen has an address of its own (#cylinder), so a link opens one calculator directly, and
// the browser's Back button leaves a calculator for the main menu.

export class Navigation {
    // show(screen) draws the screen; it is called whenever the address names another one.
    constructor(screens, show) {
        this.screens = screens;
        this.menu = screens[0];
        this.show = show;
        this.current = null;
    }

    screenAt(hash) {
        const address = decodeURIComponent(hash.replace(/^#/, ''));
        return this.screens.find((screen) => screen.address && screen.address === address) ?? null;
    }

    // The page's own address without a screen.
    get menuAddress() {
        return location.pathname + location.search;
    }

    display(screen) {
        this.current = screen;
        this.show(screen);
    }

    start() {
        const follow = () => {
            const screen = this.screenAt(location.hash);
            if (!screen && location.hash) history.replaceState(null, '', this.menuAddress);
            const target = screen ?? this.menu;
            if (target !== this.current) this.display(target);
        };
        window.addEventListener('popstate', follow);
        window.addEventListener('hashchange', follow);
        follow();
    }

    // A shape's or the About screen's button on the main menu.
    open(screen) {
        history.pushState({ fromMenu: this.current === this.menu }, '', `#${screen.address}`);
        this.display(screen);
    }

    // Back: the menu that led here is the page before this one; otherwise the menu takes this
    // screen's place, as when a link opened the calculator directly.
    toMenu() {
        if (history.state?.fromMenu) {
            history.back();
            return;
        }
        history.replaceState(null, '', this.menuAddress);
        this.display(this.menu);
    }

    // After the program ended: no screen is open until the student starts again.
    leave() {
        history.replaceState(null, '', this.menuAddress);
        this.current = null;
    }
}
