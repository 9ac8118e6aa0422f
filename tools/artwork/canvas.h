// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing surface every picture is painted on, and the small tools the pictures share:
// a seeded random generator, value noise and colour arithmetic. Everything here is plain
// arithmetic on doubles so that the same program gives the same bytes on every run.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace artwork {

// xorshift64*: small, seedable and the same everywhere, unlike rand().
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : m_state(seed ? seed : 0x9E3779B97F4A7C15ull)
    {
    }
    std::uint64_t next();
    double uniform(); // [0, 1)
    double range(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t m_state;
};

// Smooth value noise in [0, 1], one lattice cell per unit.
double valueNoise(double x, double y, std::uint32_t seed);
// Several octaves of value noise, still in [0, 1].
double fractalNoise(double x, double y, std::uint32_t seed, int octaves);

double clamp01(double v);
double smoothStep(double edge0, double edge1, double v);
double distance(double x, double y, double cx, double cy);
// A soft light that falls off with distance; rational, so no libm rounding gets in.
double glow(double distanceFromSource, double reach);

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

Rgb rgb(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, double t);
Rgb scaled(Rgb c, double factor);
Rgb screenBlend(Rgb base, Rgb light, double amount);
QColor toColor(Rgb c, int alpha = 255);
// Fine grain from value noise, kept faint so it adds life without fighting the text.
Rgb withGrain(Rgb c, double x, double y, std::uint32_t seed, double amount);

// Small round things scattered at random: stars, sparkles, drops.
struct Speck {
    double x;
    double y;
    double radius;
};
// keepClear: areas where no speck may reach, such as where a label's text will stand.
std::vector<Speck> scatterSpecks(std::uint64_t seed, int count, double width, double height, double minRadius,
    double maxRadius, const std::vector<QRectF>& keepClear = {});
// How much of the specks' light reaches a point, 0 to about 1.
double speckLight(const std::vector<Speck>& specks, double x, double y);

// A picture being drawn: logical size from the catalogue, times a pixel scale (2 for @2x).
// Drawing code works in logical units, so both sizes show the same picture in more or
// fewer pixels.
class Canvas {
public:
    Canvas(int logicalWidth, int logicalHeight, int scale, bool transparent = false);

    double width() const { return m_width; }
    double height() const { return m_height; }
    int scale() const { return m_scale; }
    QImage& image() { return m_image; }

    // A painter in logical units with antialiasing on.
    std::unique_ptr<QPainter> painter();
    // Sets every pixel from a function of the logical position of its centre.
    void shade(const std::function<Rgb(double x, double y)>& colourAt);

private:
    double m_width;
    double m_height;
    int m_scale;
    QImage m_image;
};

} // namespace artwork
