// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs before the page's markup is drawn, while the modules are still on their way (takeover.js
// hands what it leaves to them). The markup holds every screen as the site's build wrote it: the
// main menu on the stage, each other screen in a template. The build fills in each address's
// screen: its name, title, background and size, and whether it is a calculator; and the address
// each of the menu's buttons opens.
// - Asks at once for the background of the screen that the address names, the largest thing a
//   screen shows, and for the face of the calculators' boxes.
// - Sets the scale that the screen is drawn at, so that it is drawn at its final size from the
//   first frame.
// - Shows the screen that the address names in the menu's place, from its template, before the
//   first frame.
// - Opens a calculator at once from its template when the menu's button for it is tapped (or
//   pressed from the keyboard), and follows the browser's Back and Forward meanwhile; keeps any
//   other button tapped for the modules.
// - Fits the captions to their boxes as their faces arrive, before they are drawn in them; the
//   modules fit every screen after the same way (fit.js). The first screen is usable then: its
//   taps answer.
// - Asks for the modules once the first screen is drawn whole.
(() => {
    const { screens, menuButtons } = @SCREENS@;
    const root = document.documentElement;
    const menu = screens[''];
    // A teacher's link carries an example after the address: #cylinder?T1=7&T2=2&do=Command1.
    const placeIn = (hash) => hash.slice(1).split('?')[0];
    const address = placeIn(location.hash);
    const start = screens[address] ?? menu;

    function preload(as, href, attributes) {
        const link = document.createElement('link');
        link.rel = 'preload';
        link.as = as;
        link.href = href;
        Object.assign(link, attributes);
        document.head.append(link);
    }
    const dot = start.background.lastIndexOf('.');
    const sharper = `${start.background.slice(0, dot)}@2x${start.background.slice(dot)}`;
    preload('image', `pictures/${start.background}`, {
        imageSrcset: `pictures/${start.background} 1x, pictures/${sharper} 2x`,
        fetchPriority: 'high',
    });
    // An empty box is drawn with its face's line, so a calculator waits on that face as it opens.
    preload('font', 'fonts/comic-neue-digits.woff2', { type: 'font/woff2', crossOrigin: 'anonymous' });

    // The designed size on a desktop; on a phone or a viewport narrower than the screen, the width
    // of the viewport, or as much of it as lets the whole screen show at once.
    const kStagePadding = [8, 16];
    const kFrame = 2;
    const kTitle = 22;
    const scale = (screenWidth, screenHeight) => {
        const across = (root.clientWidth - 2 * kStagePadding[0] - kFrame) / screenWidth;
        const down = (window.innerHeight - 2 * kStagePadding[1] - kFrame) / (screenHeight + kTitle);
        const value = !matchMedia('(pointer: coarse)').matches && across >= 1 ? 1 : Math.max(Math.min(across, down), Math.min(across, 1));
        return value.toFixed(4);
    };
    root.style.setProperty('--s', scale(start.width, start.height));
    // The menu in the markup stays unseen until the screen of the address takes its place.
    if (start !== menu) root.classList.add('elsewhere');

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
    // Each read from the computed style: the menu that the page's markup holds has its styles in the
    // style sheet.
    function room(element) {
        const style = getComputedStyle(element);
        const width = Number(style.getPropertyValue('--cw'));
        const height = Number(style.getPropertyValue('--ch'));
        return element.classList.contains('button') ? [width - 7, height - 5] : [width - 2, height - 2];
    }

    function fits(drawing, text, [width, height]) {
        const metrics = drawing.measureText(text);
        const ink = metrics.actualBoundingBoxLeft + metrics.actualBoundingBoxRight;
        const inkHeight = metrics.actualBoundingBoxAscent + metrics.actualBoundingBoxDescent;
        return Math.max(metrics.width, ink) <= width && inkHeight <= height;
    }

    function fontOf(element, size) {
        const style = getComputedStyle(element);
        return `${style.fontWeight} ${size}pt ${style.fontFamily}`;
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

    function designedSize(element) {
        return Number(getComputedStyle(element).getPropertyValue('--pt'));
    }

    async function fitCaptions(window) {
        const captions = [...window.querySelectorAll('.button, .label')].filter((element) => element.textContent);
        // Measured in the faces they are drawn in, once those have arrived.
        await Promise.all(
            captions.map((element) =>
                document.fonts
                    .load(fontOf(element, designedSize(element)), element.textContent)
                    .catch(() => []),
            ),
        );
        const drawing = context();
        for (const element of captions) {
            const designed = designedSize(element);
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

    // The screens before the modules have come: the one on the stage, the menu's window as the
    // markup holds it, and the button tapped for the modules.
    let shown = null;
    let menuWindow = null;
    let tapped = null;

    function windowFor(screen) {
        if (screen === menu) return menuWindow;
        return document.getElementById(`${screen.name}-markup`).content.firstElementChild.cloneNode(true);
    }

    function titleOf(screen) {
        return screen === menu ? menu.title : `${screen.title} - ${menu.title}`;
    }

    // As the modules show a screen: the one left stays, unseen, until the browser has told of the
    // box that has the keyboard, so that a screen reader follows it into the new screen.
    function display(screen, { focus }) {
        // Read before anything changes, so that the page is laid out once, as the box is focused.
        const scaled = scale(screen.width, screen.height);
        const stage = document.getElementById('stage');
        const coming = windowFor(screen);
        const leaving = [...stage.children].filter((element) => element !== coming);
        for (const element of leaving) element.classList.add('leaving');
        coming.classList.remove('leaving');
        root.style.setProperty('--s', scaled);
        stage.prepend(coming);
        shown = screen;
        document.title = titleOf(screen);
        if (focus) coming.querySelector('[autofocus]')?.focus({ preventScroll: true });
        const gone = () => {
            for (const element of leaving) element.remove();
        };
        if (focus) requestAnimationFrame(() => setTimeout(gone));
        else gone();
        return fitCaptions(coming);
    }

    // The modules once the first screen stands drawn whole, its pictures in: it works without them
    // until then, and nothing it draws waits on them. A page in the background draws no frame.
    const whole = new Promise((resolve) => {
        const drawn = () => {
            setTimeout(resolve, 250);
            requestAnimationFrame(() => setTimeout(resolve));
        };
        if (document.readyState === 'complete') drawn();
        else window.addEventListener('load', drawn, { once: true });
    });
    const fetchModules = () => document.head.append(document.getElementById('modules').content.cloneNode(true));

    // The faces are asked for as the markup ends (after the scale and the background, before the
    // modules run); a caption is fitted in the same task that its face arrived in, so before it is
    // drawn.
    const written = () => {
        menuWindow = document.querySelector('#stage > .window');
        let fitted;
        if (menuWindow) {
            shown = menu;
            if (start === menu) fitted = fitCaptions(menuWindow);
            else {
                fitted = display(start, { focus: false });
                root.classList.remove('elsewhere');
            }
            fitted.then(() => performance.mark('filonas-usable'));
        }
        Promise.resolve(fitted).then(() => whole).then(fetchModules);
    };
    if (document.readyState === 'loading') document.addEventListener('readystatechange', written, { once: true });
    else written();

    // The second tap of a double tap that opened a calculator belongs to the menu, not to what it
    // lands on: a press soon after the one that opened it, and near it (handover.js, once the
    // modules have come).
    const kDoubleTapTime = 400;
    const kDoubleTapDistance = { mouse: 6, touch: 48, pen: 24 };
    let press = null; // { time, x, y, again } of the latest press
    let opener = null; // the press that opened a calculator
    const onPress = (event) => {
        const again =
            opener !== null &&
            press === opener &&
            event.timeStamp - opener.time < kDoubleTapTime &&
            Math.hypot(event.clientX - opener.x, event.clientY - opener.y) < (kDoubleTapDistance[event.pointerType] ?? 6);
        press = { time: event.timeStamp, x: event.clientX, y: event.clientY, again };
    };
    const onClick = (event) => {
        const button = event.target.closest?.('#stage button');
        // A click the keyboard made has no press of its own.
        if (!button || (event.detail > 0 && press?.again)) return;
        const target = shown === menu && screens[menuButtons[button.textContent]];
        if (!target?.calculator) {
            tapped = button;
            return;
        }
        tapped = null;
        opener = event.detail > 0 ? press : null;
        history.pushState({ fromMenu: true }, '', `#${target.address}`);
        display(target, { focus: true });
    };
    const onStep = () => {
        const screen = screens[placeIn(location.hash)] ?? menu;
        if (screen === shown) return;
        tapped = null;
        display(screen, { focus: screen.calculator });
    };
    document.addEventListener('pointerdown', onPress, true);
    document.addEventListener('click', onClick, true);
    window.addEventListener('popstate', onStep);
    self.filonasFirst = {
        scale,
        fitCaptions,
        // The scripts have the controls now: the button tapped before, if any, for them to press.
        takeOver() {
            document.removeEventListener('pointerdown', onPress, true);
            document.removeEventListener('click', onClick, true);
            window.removeEventListener('popstate', onStep);
            root.classList.remove('elsewhere');
            return tapped;
        },
    };
})();
