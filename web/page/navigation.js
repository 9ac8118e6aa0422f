// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Each screen has an address of its own (#cylinder), so a link opens one calculator directly, and
// the browser's Back button leaves a calculator for the main menu. A calculator's address may also
// carry a worked example, its boxes' texts, the student's choices and the measurement made
// (#cylinder?T1=7&T2=2&unit=cm&do=Command1), which a teacher sends to a class. Such a link is outside input: read here only as texts, cut
// short, and never an error.

// Of a link, the characters read; of a value in it, the code points a box is given.
const kLongestAddress = 2000;
const kLongestValue = 40;
const kMeasurement = 'do';

export class Navigation {
    // show(screen, example) draws the screen, with the example its address carries (or null); it is
    // called whenever the address names another screen or an example.
    constructor(screens, show) {
        this.screens = screens;
        this.menu = screens[0];
        this.show = show;
        this.current = null;
    }

    // The screen the address names, and the example it carries: each name with the first value
    // given it, cut short, and the measurement's name; null when it carries none.
    place(hash) {
        const text = hash.replace(/^#/, '').slice(0, kLongestAddress);
        const query = text.indexOf('?');
        let address = query < 0 ? text : text.slice(0, query);
        try {
            address = decodeURIComponent(address);
        } catch {
            return { screen: null, example: null };
        }
        const screen = this.screens.find((one) => one.address && one.address === address) ?? null;
        if (!screen || query < 0) return { screen, example: null };
        const values = new Map();
        for (const [name, value] of new URLSearchParams(text.slice(query + 1)))
            if (!values.has(name)) values.set(name, Array.from(value).slice(0, kLongestValue).join(''));
        const measurement = values.get(kMeasurement) ?? '';
        values.delete(kMeasurement);
        return { screen, example: { values, measurement } };
    }

    // The whole address that opens the screen with these fields ([name, text] pairs: the boxes'
    // texts, the choices) and the measurement made.
    linkTo(screen, fields, measurement) {
        const query = new URLSearchParams([...fields, [kMeasurement, measurement]]);
        const link = new URL(location.href);
        link.hash = `${screen.address}?${query}`;
        return link.href;
    }

    // The page's own address without a screen.
    get menuAddress() {
        return location.pathname + location.search;
    }

    display(screen, example = null) {
        this.current = screen;
        this.show(screen, example);
    }

    start() {
        const follow = () => {
            const { screen, example } = this.place(location.hash);
            if (!screen && location.hash) history.replaceState(null, '', this.menuAddress);
            const target = screen ?? this.menu;
            if (target !== this.current || example) this.display(target, example);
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
