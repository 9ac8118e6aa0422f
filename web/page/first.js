// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Asks at once for the background of the screen that the address names (the largest thing a
// screen shows), while the modules that draw it are still on their way. The build fills in each
// address's picture.
(() => {
    const backgrounds = @BACKGROUNDS@;
    // A teacher's link carries an example after the address: #cylinder?T1=7&T2=2&do=Command1.
    const file = backgrounds[location.hash.slice(1).split('?')[0]] ?? backgrounds[''];
    const dot = file.lastIndexOf('.');
    const link = document.createElement('link');
    link.rel = 'preload';
    link.as = 'image';
    link.imageSrcset = `pictures/${file} 1x, pictures/${file.slice(0, dot)}@2x${file.slice(dot)} 2x`;
    link.fetchPriority = 'high';
    document.head.append(link);
})();
