// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens' backgrounds. They show through the transparent labels, so each keeps the
// labels' text colour readable where the labels stand: light text on the main menu, the
// cuboid, rectangle and circle screens' dark grounds, dark text on the light ones.
// Most are computed pixel by pixel from seeded noise; shapes come on top by QPainter.
#include "backgrounds.h"

#include <QPainterPath>
#include <cmath>
#include <vector>

namespace artwork {

// Two noise layers on axes turned by 45 degrees make the picture: a broad one shifts the violet
// towards magenta, and a finer one adds the light streaks.
void paintMenuBackground(Canvas& canvas)
{
    const Rgb deepViolet = rgb(58, 22, 96);
    const Rgb magenta = rgb(150, 34, 128);
    const Rgb streakLight = rgb(226, 150, 236);
    canvas.shade([&](double x, double y) {
        // Streaks run from the lower left to the upper right: noise stretched along them.
        const double along = (x - y) * 0.7071;
        // The factor 0.7071 is about 1/√2, which keeps lengths unchanged by the turn. As y grows
        // downwards, along rises towards the upper right.
        const double across = (x + y) * 0.7071;
        // Dividing along by 160 but across by 14 makes the noise change about eleven times more
        // slowly along the streak, which is what draws it out.
        const double body = fractalNoise(across / 14.0, along / 160.0, 11, 4);
        const double streak = smoothStep(0.55, 0.8, fractalNoise(across / 5.0, along / 90.0, 12, 3));
        const double sweep = clamp01((x / canvas.width() + y / canvas.height()) * 0.5);
        // The clamp is needed because the terms can pass 1: sweep and body both at 1 give 0.7 +
        // 0.6 + 0.15 = 1.45. With both at 0.5 the mix is an even 0.5.
        Rgb c = mix(deepViolet, magenta, clamp01(sweep * 0.7 + (body - 0.5) * 1.2 + 0.15));
        c = screenBlend(c, streakLight, streak * 0.38);
        return withGrain(c, x, y, 13, 0.03);
    });
}

void paintCuboidBackground(Canvas& canvas)
{
    // The sphere sits beyond the lower right corner; only its rim shows on the screen,
    // well clear of the light-coloured labels.
    constexpr double kCx = 345.0;
    constexpr double kCy = 262.0;
    // With the centre at x = 345, the sphere reaches left as far as x = 235. Moving the centre or
    // enlarging the radius brings the bright rim closer to the labels.
    constexpr double kRadius = 110.0;
    const Rgb darkOrange = rgb(138, 54, 6);
    const Rgb burnt = rgb(92, 32, 6);
    const Rgb sphereBody = rgb(70, 22, 4);
    const Rgb rimLight = rgb(255, 214, 120);
    canvas.shade([&](double x, double y) {
        const double vignette = clamp01(distance(x, y, 40, 60) / 280.0);
        const double cloud = fractalNoise(x / 40.0, y / 40.0, 21, 4);
        Rgb c = mix(darkOrange, burnt, clamp01(vignette * 0.9 + (cloud - 0.5) * 0.6));
        const double d = distance(x, y, kCx, kCy);
        if (d < kRadius) {
            // Squaring keeps the middle dark and lightens mainly near the rim: halfway out the
            // share of burnt is 0.25 * 0.6 = 0.15, at the rim 0.6.
            const double inner = d / kRadius;
            c = mix(sphereBody, burnt, inner * inner * 0.6);
        }
        // The absolute distance lights both sides of the rim alike. The wider orange halo after it
        // is limited to the outside, so the body stays dark.
        c = screenBlend(c, rimLight, glow(std::abs(d - kRadius), 2.5) * 0.95);
        if (d > kRadius)
            c = screenBlend(c, rgb(255, 150, 40), glow(d - kRadius, 18.0) * 0.55);
        return withGrain(c, x, y, 23, 0.025);
    });
}

void paintCubeBackground(Canvas& canvas)
{
    const Rgb peach = rgb(255, 214, 168);
    const Rgb apricot = rgb(246, 176, 112);
    // The fixed seed gives the same bubbles on every run. They are drawn before shading starts, so
    // all pixels see one list.
    Rng rng(31);
    struct Bubble {
        double x, y, r, strength;
    };
    std::vector<Bubble> bubbles;
    // The braces fix the order of the four draws: x, y, radius, strength. Changing that order or
    // the count of draws gives another picture.
    for (int i = 0; i < 14; ++i)
        bubbles.push_back({rng.range(0, canvas.width()), rng.range(0, canvas.height()), rng.range(10, 34),
            rng.range(0.08, 0.2)});
    canvas.shade([&](double x, double y) {
        // The weights add up to 1, so t runs from 0 at the top left to 1 at the lower right, with
        // the height counting for more.
        const double t = clamp01(y / canvas.height() * 0.6 + x / canvas.width() * 0.4);
        const double cloud = fractalNoise(x / 60.0, y / 60.0, 33, 3);
        Rgb c = mix(peach, apricot, clamp01(t + (cloud - 0.5) * 0.5));
        for (const Bubble& b : bubbles) {
            // Measured in radii, so 1 is the bubble's edge whatever its size. The light is full up
            // to 0.8 and fades out from there.
            const double d = distance(x, y, b.x, b.y) / b.r;
            // Each bubble brightens the colour left by those before it, so overlaps come out
            // lighter. The low strengths, at most 0.2, keep them soft.
            if (d < 1.0)
                c = screenBlend(c, rgb(255, 240, 220), b.strength * smoothStep(1.0, 0.8, d));
        }
        return withGrain(c, x, y, 37, 0.02);
    });
}

void paintCylinderBackground(Canvas& canvas)
{
    const Rgb sky = rgb(160, 200, 246);
    const Rgb sun = rgb(255, 232, 140);
    const Rgb white = rgb(255, 255, 250);
    canvas.shade([&](double x, double y) {
        // Domain warping turns plain noise into billowing clouds.
        const double wx = x + 30.0 * fractalNoise(x / 70.0, y / 70.0, 41, 3);
        // The shifted coordinates and the different seed keep this warp unrelated to the one for
        // x. With equal noise, points would only slide along a diagonal.
        const double wy = y + 30.0 * fractalNoise(x / 70.0 + 5.2, y / 70.0 + 1.3, 42, 3);
        const double tint = fractalNoise(wx / 90.0, wy / 90.0, 43, 4);
        // Tint and puffs share the warped coordinates and so billow together, but the divisor of
        // 35 against 90 makes the puffs smaller than the colour patches.
        const double puff = fractalNoise(wx / 35.0, wy / 35.0, 44, 5);
        Rgb c = mix(sky, sun, smoothStep(0.35, 0.65, tint));
        // White is laid over the tint and stops at 65 percent, so some of the sky or sun colour
        // stays visible in the thickest cloud.
        c = mix(c, white, smoothStep(0.5, 0.78, puff) * 0.65);
        return withGrain(c, x, y, 45, 0.02);
    });
}

void paintSquareBackground(Canvas& canvas)
{
    // Pointy-topped hexagons: find the nearest tile centre, then the distance to its edge.
    constexpr double kSize = 17.0; // centre to corner
    const double root3 = std::sqrt(3.0);
    const Rgb clay = rgb(220, 136, 98);
    const Rgb grout = rgb(232, 196, 166);
    canvas.shade([&](double x, double y) {
        // Turns the pixel into hexagon grid coordinates, in which each tile centre has whole
        // numbers for q and r.
        const double q = (root3 / 3.0 * x - y / 3.0) / kSize;
        const double r = (2.0 / 3.0 * y) / kSize;
        double cx = q;
        double cz = r;
        // The third coordinate is chosen so that the three add up to 0, a rule the rounding below
        // has to restore.
        double cy = -q - r;
        double rx = std::round(cx);
        double ry = std::round(cy);
        double rz = std::round(cz);
        const double dx = std::abs(rx - cx);
        const double dy = std::abs(ry - cy);
        const double dz = std::abs(rz - cz);
        // Rounding the three separately can break the zero sum, so the one with the largest error
        // is worked out from the other two. For q = 0.45 and r = 0.4 the third is -0.85; they
        // round to 0, 0 and -1, the first is furthest off, and it becomes 1.
        if (dx > dy && dx > dz)
            rx = -ry - rz;
        else if (dy > dz)
            ry = -rx - rz;
        else
            rz = -rx - ry;
        (void)ry;
        // Back from grid to pixels: each row is shifted by half a tile against the one before, and
        // rows lie 1.5 * 17 = 25.5 apart.
        const double centreX = kSize * root3 * (rx + rz / 2.0);
        const double centreY = kSize * 1.5 * rz;
        // The hexagon is symmetric, so folding the offset into one quadrant leaves just a vertical
        // and a sloping side to test. The inward distance is about 14.7 at the centre and 0 on the
        // border.
        const double lx = std::abs(x - centreX);
        const double ly = std::abs(y - centreY);
        // Distance to the hexagon's border, measured inwards.
        const double inner = kSize * root3 / 2.0 - std::max(lx, lx * 0.5 + ly * root3 / 2.0);

        // The coordinates can be negative, and converting a negative double straight to an
        // unsigned type is undefined. Going through a signed 64-bit integer makes the result wrap
        // in a defined way.
        const auto tile = static_cast<std::uint32_t>(
            static_cast<std::int64_t>(rx) * 7919 + static_cast<std::int64_t>(rz) * 104729);
        // Depends on the tile's coordinates alone, so the whole tile gets one shade and differs
        // from its neighbours.
        const double shade = valueNoise(rx * 3.1, rz * 3.7, 51 + tile % 7) - 0.5;
        Rgb c = scaled(clay, 1.0 + shade * 0.16);
        c = withGrain(c, x, y, 52, 0.05);
        // The bevel is full at the border and gone 3 pixels inwards. The two mixes below darken it
        // towards the lower right and lighten it towards the upper left, as if lit from there.
        const double bevel = clamp01(1.0 - inner / 3.0);
        c = mix(c, scaled(clay, 0.82), bevel * clamp01(((x - centreX) + (y - centreY)) / kSize + 0.5) * 0.6);
        c = mix(c, scaled(clay, 1.12), bevel * clamp01(-((x - centreX) + (y - centreY)) / kSize + 0.5) * 0.6);
        // The grout comes last so that it covers bevel and grain at the joints; it is solid up to
        // 0.6 from the border and gone at 1.6.
        return mix(c, grout, smoothStep(1.6, 0.6, inner));
    });
}

void paintRectangleBackground(Canvas& canvas)
{
    const Rgb slate = rgb(90, 94, 102);
    const Rgb dusk = rgb(66, 70, 78);
    // The drops keep away from the labels, whose light text a glint would swallow.
    const std::vector<QRectF> labels{{96, 8, 41, 25}, {96, 40, 41, 25}, {112, 120, 49, 25}};
    const std::vector<Speck> drops = scatterSpecks(61, 34, canvas.width(), canvas.height(), 3, 13, labels);
    canvas.shade([&](double x, double y) {
        const double cloud = fractalNoise(x / 50.0, y / 50.0, 63, 4);
        Rgb c = mix(slate, dusk, clamp01(y / canvas.height() * 0.5 + (cloud - 0.5) * 0.8 + 0.2));
        for (const Speck& d : drops) {
            // A drop is a lens: a shadow below right, a dark body that is bright at its
            // lower edge where it gathers light, and a glint at the upper left.
            const double shadow = distance(x, y, d.x + d.radius * 0.25, d.y + d.radius * 0.3) / d.radius;
            // The shadow reaches 1.15 radii from its shifted centre, so it shows past the drop's
            // edge. It darkens whatever colour is there, earlier drops included.
            if (shadow < 1.15)
                c = mix(c, scaled(c, 0.7), smoothStep(1.15, 0.9, shadow) * 0.6);
            const double body = distance(x, y, d.x, d.y) / d.radius;
            if (body < 1.0) {
                // The clamp gives 0 for the whole upper half, so only the lower half brightens,
                // most of all at its edge.
                const double lower = clamp01((y - d.y) / d.radius);
                // The body replaces the colour instead of blending with it, so where drops overlap
                // the later one in the list hides the earlier.
                c = mix(scaled(slate, 0.85), rgb(196, 200, 208), lower * lower * body * 0.9);
                const double glint
                    = distance(x, y, d.x - d.radius * 0.38, d.y - d.radius * 0.4) / (d.radius * 0.28);
                c = screenBlend(c, rgb(255, 255, 255), smoothStep(1.0, 0.3, glint) * 0.9);
                c = mix(c, scaled(slate, 0.6), smoothStep(0.8, 1.0, body) * 0.5);
            }
        }
        return withGrain(c, x, y, 65, 0.02);
    });
}

void paintCircleBackground(Canvas& canvas)
{
    // The glowing sphere stands behind the dark-lettered radius label; the arc passes
    // below the light-lettered result label.
    constexpr double kSphereX = 137.0;
    constexpr double kSphereY = 8.0;
    constexpr double kSphereRadius = 50.0;
    // The arc belongs to a large circle centred on the left edge of the picture. At x = 128, where
    // the light label starts, it passes at about y = 109, below the label's bottom at 97.
    constexpr double kArcX = 0.0;
    constexpr double kArcY = 300.0;
    constexpr double kArcRadius = 230.0;
    const Rgb night = rgb(10, 22, 70);
    const Rgb deep = rgb(18, 44, 118);
    const std::vector<QRectF> lightLabel{{128, 72, 49, 25}};
    const std::vector<Speck> stars
        = scatterSpecks(72, 70, canvas.width(), canvas.height(), 0.35, 0.9, lightLabel);
    canvas.shade([&](double x, double y) {
        const double cloud = fractalNoise(x / 45.0, y / 45.0, 71, 4);
        Rgb c = mix(night, deep, clamp01(cloud * 1.3 - 0.2));
        c = screenBlend(c, rgb(210, 226, 255), speckLight(stars, x, y) * 0.8);

        const double arc = std::abs(distance(x, y, kArcX, kArcY) - kArcRadius);
        // Two glows around the same line: a narrow one for the bright arc and a wide, weak one for
        // its halo.
        c = screenBlend(c, rgb(120, 220, 255), glow(arc, 1.8) * 0.9 + glow(arc, 9.0) * 0.35);

        const double d = distance(x, y, kSphereX, kSphereY);
        // Inside the sphere the distance is held at 0, so the halo is at full strength right up to
        // the rim, where the surface fades into it.
        c = screenBlend(c, rgb(110, 170, 255), glow(std::max(0.0, d - kSphereRadius), 10.0) * 0.7);
        if (d < kSphereRadius) {
            const double lit = distance(x, y, kSphereX - 10, kSphereY - 10) / (kSphereRadius * 1.5);
            const Rgb surface = mix(rgb(238, 246, 255), rgb(146, 194, 250), clamp01(lit));
            // Over the last 1.2 pixels the surface passes into the backdrop, which smooths the
            // edge. The backdrop, halo included, must therefore be finished first.
            c = mix(surface, c, smoothStep(kSphereRadius - 1.2, kSphereRadius, d));
        }
        return withGrain(c, x, y, 73, 0.02);
    });
}

namespace {

// Angle-like value in [0, 4) that grows steadily around a point; cheaper and steadier
// across machines than atan2, and rays need no exact angles.
double pseudoAngle(double dx, double dy)
{
    // The tiny addend avoids dividing zero by zero at the centre. Going right, up, left and down,
    // the result is 0, 1, 2 and 3, then nears 4 before the jump back to 0.
    const double p = dx / (std::abs(dx) + std::abs(dy) + 1e-9);
    return dy < 0 ? 1.0 - p : 3.0 + p;
}

Rgb brickWall(double x, double y)
{
    constexpr double kCourse = 12.0;
    constexpr double kBrick = 30.0;
    constexpr double kMortar = 1.6;
    const double row = std::floor(y / kCourse);
    // Odd rows shift by half a brick. A negative odd row leaves a remainder of -1, which is not 0
    // either, so the pattern holds above the origin too.
    const double offset = std::fmod(row, 2.0) == 0.0 ? 0.0 : kBrick / 2.0;
    const double column = std::floor((x + offset) / kBrick);
    const double inX = x + offset - column * kBrick;
    const double inY = y - row * kCourse;
    // Distance to the nearest side of the brick. At x = 40, y = 15 the row is 1 and the offset 15,
    // so inX is 25 and inY is 3; the smallest of 25, 5, 3 and 9 is 3, well inside the brick.
    const double edge = std::min({inX, kBrick - inX, inY, kCourse - inY});

    const double tone = valueNoise(column * 1.7, row * 2.3, 81) - 0.5;
    Rgb brick = mix(rgb(246, 232, 200), rgb(236, 212, 170), clamp01(tone + 0.5));
    brick = withGrain(brick, x, y, 82, 0.06);
    // Lightens the top 3 pixels of the brick, strongest at its upper edge.
    brick = mix(brick, scaled(brick, 1.05), clamp01(1.0 - inY / 3.0) * 0.7);
    const Rgb mortar = rgb(206, 196, 180);
    return mix(mortar, brick, smoothStep(kMortar * 0.5, kMortar, edge));
}

// The base is the point where the petals meet, and lengths and pen widths are fractions of size,
// so the flower scales as a whole.
void paintLotus(QPainter& p, QPointF base, double size)
{
    // A floating pad, then petals from the back row to the front.
    QRadialGradient pad(base + QPointF(0, size * 0.1), size * 0.9);
    pad.setColorAt(0, QColor(120, 190, 110));
    pad.setColorAt(1, QColor(50, 120, 70));
    p.setPen(QPen(QColor(40, 90, 50), size * 0.02));
    p.setBrush(pad);
    p.drawEllipse(base + QPointF(0, size * 0.12), size * 0.85, size * 0.2);

    struct Petal {
        double angle;
        double length;
        double width;
        QColor tip;
    };
    // The array's order is the painting order, so later petals cover earlier ones and the upright
    // one must stay last.
    const Petal petals[]{
        {-62, 0.62, 0.2, QColor(236, 120, 170)},
        {62, 0.62, 0.2, QColor(236, 120, 170)},
        {-34, 0.74, 0.22, QColor(242, 132, 180)},
        {34, 0.74, 0.22, QColor(242, 132, 180)},
        {-82, 0.52, 0.18, QColor(230, 110, 160)},
        {82, 0.52, 0.18, QColor(230, 110, 160)},
        {-14, 0.8, 0.23, QColor(248, 146, 190)},
        {14, 0.8, 0.23, QColor(248, 146, 190)},
        {0, 0.86, 0.24, QColor(252, 160, 198)},
    };
    for (const Petal& petal : petals) {
        // Saving and restoring undoes the move and turn; without it each petal would start from
        // the position and angle of the one before.
        p.save();
        p.translate(base);
        p.rotate(petal.angle);
        const double length = petal.length * size;
        const double width = petal.width * size;
        QPainterPath shape;
        // The outline runs up one side to the tip at -length, as y grows downwards, and back down
        // the other. The rotation then tilts it, and the gradient turns with it.
        shape.moveTo(0, 0);
        shape.cubicTo(-width, -length * 0.3, -width * 0.8, -length * 0.8, 0, -length);
        shape.cubicTo(width * 0.8, -length * 0.8, width, -length * 0.3, 0, 0);
        QLinearGradient fill(0, 0, 0, -length);
        fill.setColorAt(0, QColor(255, 236, 242));
        fill.setColorAt(1, petal.tip);
        p.setPen(QPen(QColor(186, 70, 120), size * 0.015));
        p.setBrush(fill);
        p.drawPath(shape);
        p.restore();
    }
}

} // namespace

void paintAboutBackground(Canvas& canvas)
{
    constexpr double kFrame = 20.0;
    const double w = canvas.width();
    const double h = canvas.height();
    canvas.shade([&](double x, double y) {
        // A full turn gives 4 * 18 = 72 rays. The number must be even, so that a dark ray meets a
        // light one where the angle jumps back to 0.
        const double rays = pseudoAngle(x - w / 2, y - h / 2) * 18.0;
        const bool light = static_cast<int>(std::floor(rays)) % 2 == 0;
        const double depth = distance(x, y, w / 2, h / 2) / distance(0, 0, w / 2, h / 2);
        Rgb frame = light ? rgb(170, 186, 206) : rgb(128, 146, 172);
        frame = mix(frame, rgb(92, 108, 134), depth * 0.5);
        // Positive on the wall and negative on the frame, counted from the nearest inner edge: a
        // pixel at x = 10 gives at most -10.
        const double inside = std::min({x - kFrame, w - kFrame - x, y - kFrame, h - kFrame - y});
        // Frame pixels leave early and skip the brick work. The last pixel before the wall goes
        // on, as the final mix blends the two there.
        if (inside < -1.0)
            return withGrain(frame, x, y, 83, 0.02);
        Rgb wall = brickWall(x - kFrame, y - kFrame);
        // A soft shadow where the wall meets the frame gives it depth.
        wall = mix(scaled(wall, 0.8), wall, smoothStep(0.0, 6.0, inside));
        return mix(frame, wall, smoothStep(-1.0, 0.0, inside));
    });
    // The lotus goes on after shading, since it has to lie over the finished wall and frame. Its
    // base, 16 pixels above the bottom, is on the 20-pixel frame, and its tallest petal rises
    // about 48 pixels from there.
    auto p = canvas.painter();
    paintLotus(*p, QPointF(44, h - 16), 56);
}

} // namespace artwork
