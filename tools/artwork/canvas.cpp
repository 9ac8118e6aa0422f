// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace artwork {

// Implements the shared drawing tools: random numbers, noise, colour arithmetic, specks and the
// canvas. Canvas::shade asks a picture's function for the colour at each pixel centre; that
// function combines noise, specks and blends in doubles, and toColor clamps and rounds only at the
// end. Noise depends on position and seed alone, whereas Rng carries state, so the order of its
// draws matters.
std::uint64_t Rng::next()
{
    // A zero state would stay zero forever, which is why the constructor replaces a zero seed.
    // Each step is reversible, so a nonzero state never becomes zero.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1 is never
// reached.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

namespace {

// Hashes a lattice corner instead of storing a table, so neighbouring cells agree on the corners
// they share. Negative coordinates wrap to unsigned, which is well defined.
double latticeValue(std::int64_t ix, std::int64_t iy, std::uint32_t seed)
{
    std::uint64_t h = static_cast<std::uint64_t>(ix) * 0x9E3779B185EBCA87ull
        ^ static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full ^ (std::uint64_t(seed) << 32 | seed);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// The slope is zero at 0 and 1, so noise shows no creases at cell borders; 0.25 gives 0.15625.
double fade(double t) { return t * t * (3.0 - 2.0 * t); }

} // namespace

double valueNoise(double x, double y, std::uint32_t seed)
{
    // A plain cast would round towards zero; floor puts -0.3 in cell -1 with offset 0.7.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = fade(x - fx);
    const double ty = fade(y - fy);
    const double top = latticeValue(ix, iy, seed) * (1 - tx) + latticeValue(ix + 1, iy, seed) * tx;
    const double bottom = latticeValue(ix, iy + 1, seed) * (1 - tx) + latticeValue(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves)
{
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        weight += amplitude;
        amplitude *= 0.5;
        // Halves the feature size for the next octave and shifts it, so the lattices do not all
        // line up at the origin.
        x = x * 2.0 + 17.0;
        y = y * 2.0 + 31.0;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that restores [0, 1]. At least one
    // octave is needed.
    return sum / weight;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double smoothStep(double edge0, double edge1, double v)
{
    // The edges must differ. With edges 0.4 and 0.7, a value of 0.55 gives 0.5.
    return fade(clamp01((v - edge0) / (edge1 - edge0)));
}

double distance(double x, double y, double cx, double cy)
{
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
}

double glow(double distanceFromSource, double reach)
{
    const double t = distanceFromSource / reach;
    return 1.0 / (1.0 + t * t);
}

Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(Rgb c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

Rgb screenBlend(Rgb base, Rgb light, double amount)
{
    // Multiplies the distances from white, so channels in [0, 1] never get darker: 0.5 lit by 0.5
    // gives 0.75.
    const Rgb lit{
        1 - (1 - base.r) * (1 - light.r), 1 - (1 - base.g) * (1 - light.g), 1 - (1 - base.b) * (1 - light.b)};
    return mix(base, lit, clamp01(amount));
}

QColor toColor(Rgb c, int alpha)
{
    const auto channel = [](double v) { return static_cast<int>(std::lround(clamp01(v) * 255.0)); };
    return QColor(channel(c.r), channel(c.g), channel(c.b), alpha);
}

Rgb withGrain(Rgb c, double x, double y, std::uint32_t seed, double amount)
{
    // Centred on zero, so grain both lightens and darkens; an amount of 0.02 moves the channels
    // together by at most 0.01.
    const double g = (valueNoise(x * 0.9, y * 0.9, seed) - 0.5) * amount;
    return {c.r + g, c.g + g, c.b + g};
}

std::vector<Speck> scatterSpecks(std::uint64_t seed, int count, double width, double height, double minRadius,
    double maxRadius, const std::vector<QRectF>& keepClear)
{
    Rng rng(seed);
    std::vector<Speck> specks;
    while (static_cast<int>(specks.size()) < count) {
        // A rejected candidate also uses up three draws, so changing keepClear moves later specks
        // too. The loop ends only when count specks fit.
        const double x = rng.range(0, width);
        const double y = rng.range(0, height);
        const double radius = rng.range(minRadius, maxRadius);
        const QRectF reach(x - 3 * radius, y - 3 * radius, 6 * radius, 6 * radius);
        if (std::none_of(keepClear.begin(), keepClear.end(),
                [&](const QRectF& area) { return area.intersects(reach); }))
            specks.push_back({x, y, radius});
    }
    return specks;
}

double speckLight(const std::vector<Speck>& specks, double x, double y)
{
    double light = 0;
    for (const Speck& speck : specks) {
        const double d = distance(x, y, speck.x, speck.y);
        // At four radii the glow is down to 1/17, so farther specks are skipped.
        if (d < speck.radius * 4.0)
            light += glow(d, speck.radius);
    }
    return clamp01(light);
}

Canvas::Canvas(int logicalWidth, int logicalHeight, int scale, bool transparent)
    : m_width(logicalWidth)
    , m_height(logicalHeight)
    , m_scale(scale)
    , m_image(logicalWidth * scale, logicalHeight * scale,
          transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
{
    // A new QImage has uninitialised pixels, so it must be filled before anything is drawn.
    m_image.fill(transparent ? Qt::transparent : Qt::white);
}

std::unique_ptr<QPainter> Canvas::painter()
{
    // The painter refers to m_image, so it must be destroyed before the canvas is.
    auto p = std::make_unique<QPainter>(&m_image);
    p->setRenderHint(QPainter::Antialiasing);
    p->scale(m_scale, m_scale);
    return p;
}

void Canvas::shade(const std::function<Rgb(double x, double y)>& colourAt)
{
    for (int py = 0; py < m_image.height(); ++py) {
        // Treating a row as QRgb works because both formats the constructor chooses use 32 bits
        // per pixel. rgb() is opaque, so shading also makes a transparent canvas opaque.
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(py));
        for (int px = 0; px < m_image.width(); ++px)
            line[px] = toColor(colourAt((px + 0.5) / m_scale, (py + 0.5) / m_scale)).rgb();
    }
}

} // namespace artwork
