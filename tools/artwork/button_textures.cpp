// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Textures drawn behind the buttons' black captions. A button shows only part of its
// texture (from the top left or from the middle), so every part must look finished,
// and all stay light: the darkest keeps black text at better than 7 : 1 contrast.
#include "button_textures.h"

#include <cmath>

namespace artwork {

namespace {

// Light from above: the upper part of the texture is a little brighter, fading out just
// below the middle, so the centred part a button shows looks gently rounded. Smooth
// everywhere, so a texture drawn from its top left looks right too.
Rgb withSheen(Rgb c, double y, double height, double strength)
{
    const double middle = height / 2.0;
    return screenBlend(c, rgb(255, 255, 255), (1.0 - smoothStep(middle - 12.0, middle + 3.0, y)) * strength);
}

// Three related violet-to-pink textures for the main menu's three groups of buttons.
void paintMenuButton(Canvas& canvas, Rgb from, Rgb to, std::uint32_t seed, double sparkle)
{
    const std::vector<Speck> sparkles
        = scatterSpecks(seed + 1, 24, canvas.width(), canvas.height(), 0.5, 1.1);
    canvas.shade([&](double x, double y) {
        const double t = clamp01(x / canvas.width() * 0.8 + y / canvas.height() * 0.2);
        Rgb c = mix(from, to, t);
        const double diagonal = fractalNoise((x + y) / 18.0, (x - y) / 90.0, seed, 3);
        c = screenBlend(c, rgb(255, 240, 255), smoothStep(0.55, 0.8, diagonal) * 0.35);
        c = screenBlend(c, rgb(255, 255, 255), speckLight(sparkles, x, y) * sparkle);
        return withGrain(c, x, y, seed + 2, 0.02);
    });
}

} // namespace

void paintMenuSolidsButton(Canvas& canvas)
{
    paintMenuButton(canvas, rgb(204, 176, 246), rgb(250, 184, 222), 101, 0.0);
}

void paintMenuPlanesButton(Canvas& canvas)
{
    paintMenuButton(canvas, rgb(250, 188, 226), rgb(214, 180, 248), 111, 0.0);
}

void paintMenuAboutButton(Canvas& canvas)
{
    paintMenuButton(canvas, rgb(222, 196, 250), rgb(255, 206, 230), 121, 0.9);
}

void paintCuboidButton(Canvas& canvas)
{
    // Brushed caramel, with the grain running along the button.
    canvas.shade([&](double x, double y) {
        const double streak = fractalNoise(x / 60.0, y / 1.6, 131, 3);
        Rgb c = mix(rgb(232, 160, 92), rgb(212, 134, 70), clamp01(streak * 1.4 - 0.2));
        c = withSheen(c, y, canvas.height(), 0.25);
        return withGrain(c, x, y, 132, 0.02);
    });
}

void paintCubeButton(Canvas& canvas)
{
    canvas.shade([&](double x, double y) {
        const double t = clamp01(x / canvas.width() * 0.5 + fractalNoise(x / 40.0, y / 40.0, 141, 3) * 0.5);
        Rgb c = mix(rgb(255, 230, 196), rgb(252, 198, 146), t);
        c = withSheen(c, y, canvas.height(), 0.35);
        return withGrain(c, x, y, 142, 0.02);
    });
}

void paintCylinderButton(Canvas& canvas)
{
    canvas.shade([&](double x, double y) {
        const double cloud = fractalNoise(x / 30.0, y / 30.0, 151, 4);
        Rgb c = mix(rgb(206, 228, 252), rgb(255, 242, 184), smoothStep(0.4, 0.7, cloud));
        c = withSheen(c, y, canvas.height(), 0.3);
        return withGrain(c, x, y, 152, 0.02);
    });
}

void paintSquareButton(Canvas& canvas)
{
    // Pale sandstone with a whisper of the screen's hexagons.
    constexpr double kCell = 9.0;
    canvas.shade([&](double x, double y) {
        const double row = std::floor(y / (kCell * 0.866));
        const double shift = std::fmod(row, 2.0) == 0.0 ? 0.0 : kCell / 2.0;
        const double cx = std::floor((x + shift) / kCell) * kCell + kCell / 2.0 - shift;
        const double cy = row * kCell * 0.866 + kCell * 0.433;
        const double d = distance(x, y, cx, cy) / (kCell * 0.5);
        Rgb c = mix(rgb(250, 222, 198), rgb(240, 200, 170), fractalNoise(x / 50.0, y / 50.0, 161, 3));
        c = mix(c, scaled(c, 0.96), smoothStep(0.75, 1.0, d));
        c = withSheen(c, y, canvas.height(), 0.3);
        return withGrain(c, x, y, 162, 0.025);
    });
}

void paintRectangleButton(Canvas& canvas)
{
    // Brushed pearl metal, matching the screen's grey drops.
    canvas.shade([&](double x, double y) {
        const double brush = fractalNoise(x / 90.0, y / 1.2, 171, 3);
        Rgb c = mix(rgb(240, 242, 246), rgb(198, 204, 214), clamp01(y / canvas.height() * 0.5 + brush * 0.5));
        c = withSheen(c, y, canvas.height(), 0.4);
        return withGrain(c, x, y, 172, 0.015);
    });
}

void paintCircleButton(Canvas& canvas)
{
    // Icy blue with a faint ring echoing the screen's glowing arc.
    canvas.shade([&](double x, double y) {
        Rgb c = mix(rgb(220, 236, 255), rgb(168, 204, 250), clamp01(x / canvas.width()));
        const double ring = std::abs(distance(x, y, -40.0, 120.0) - 150.0);
        c = screenBlend(c, rgb(255, 255, 255), 0.5 / (1.0 + ring * ring / 9.0));
        c = withSheen(c, y, canvas.height(), 0.3);
        return withGrain(c, x, y, 181, 0.015);
    });
}

void paintContactButton(Canvas& canvas)
{
    // Parchment: cream with fibres and faint age spots, even across its whole width
    // because the button shows only part of it.
    canvas.shade([&](double x, double y) {
        const double fibre = fractalNoise(x / 25.0, y / 2.5, 191, 4);
        const double blotch = fractalNoise(x / 30.0, y / 30.0, 192, 4);
        Rgb c = mix(rgb(248, 236, 206), rgb(232, 212, 170), smoothStep(0.35, 0.75, blotch));
        c = mix(c, rgb(220, 196, 150), smoothStep(0.6, 0.85, fibre) * 0.35);
        return withGrain(c, x, y, 193, 0.03);
    });
}

void paintAboutBackButton(Canvas& canvas)
{
    // The grey-blue of the About screen's frame, lightened for the caption.
    canvas.shade([&](double x, double y) {
        const double rays = std::fmod(x * 0.9 + y * 0.5, 14.0) < 7.0 ? 1.0 : 0.0;
        Rgb c = mix(rgb(218, 226, 238), rgb(198, 210, 228), clamp01(y / canvas.height()));
        c = mix(c, scaled(c, 0.98), rays);
        c = withSheen(c, y, canvas.height(), 0.35);
        return withGrain(c, x, y, 201, 0.015);
    });
}

} // namespace artwork
