// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs before the page's markup is drawn, while the modules are still on their way (takeover.js
// hands what it leaves to them). The build fills in each address's screen: its background, width
// and height.
// - Asks at once for the background of the screen that the address names, the largest thing a
//   screen shows.
// - Sets the scale that the screen is drawn at, so that the main menu that the markup holds is
//   drawn at its final size from the first frame.
// - Hides that menu where the address names another screen, which the scripts will draw.
// - Keeps the button tapped (or pressed from the keyboard) before the scripts have come.
// - Fits the menu's captions to their boxes as their faces arrive, before they are drawn in them;
//   the modules fit every screen after the same way (fit.js).
(() => {
    const screens = @SCREENS@;
    const root = document.documentElement;
    // A teacher's link carries an example after the address: #cylinder?T1=7&T2=2&do=Command1.
    const address = location.hash.slice(1).split('?')[0];
    const [file, width, height] = screens[address] ?? screens[''];
    const dot = file.lastIndexOf('.');
    const link = document.createElement('link');
    link.rel = 'preload';
    link.as = 'image';
    link.imageSrcset = `pictures/${file} 1x, pictures/${file.slice(0, dot)}@2x${file.slice(dot)} 2x`;
    link.fetchPriority = 'high';
    document.head.append(link);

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
    root.style.setProperty('--s', scale(width, height));
    if (address && screens[address]) root.classList.add('elsewhere');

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

    // The faces are asked for as the markup ends (after the scale and the background, before the
    // modules run); a caption is fitted in the same task that its face arrived in, so before it is
    // drawn.
    const written = () => {
        const menu = document.querySelector('#stage > .window');
        if (menu) fitCaptions(menu);
    };
    if (document.readyState === 'loading') document.addEventListener('readystatechange', written, { once: true });
    else written();

    let tapped = null;
    const keep = (event) => {
        const button = event.target.closest?.('#stage button');
        if (button) tapped = button;
    };
    document.addEventListener('click', keep, true);
    self.filonasFirst = {
        scale,
        fitCaptions,
        // The scripts have the controls now: the button tapped before, if any.
        takeOver() {
            document.removeEventListener('click', keep, true);
            root.classList.remove('elsewhere');
            return tapped;
        },
    };
})();
