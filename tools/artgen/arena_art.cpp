// Arena pictures: the four balls, the ice shell, snow, the explosion frames, a particle and the
// coin.
#include <cmath>
#include <string>

#include "art_output.h"
#include "generators.h"
#include "palette.h"
#include "rng.h"
#include "shapes.h"

namespace artgen {

namespace {

constexpr int kBallSize = 256;

void drawBall(ArtOutput& out, int index) {
    Canvas c(kBallSize, kBallSize);
    const double mid = kBallSize / 2.0;
    glossySphere(c.cr(), mid, mid, mid - 6, palette::kBalls[index], 7);
    out.savePng("Balls/balls_" + std::to_string(index) + ".png", c);
}

void drawIce(ArtOutput& out) {
    Canvas c(kBallSize, kBallSize);
    cairo_t* cr = c.cr();
    const double m = kBallSize / 2.0, r = m - 4;
    const Rgb ice = palette::kIce;
    // Translucent shell, clearer in the middle, frostier at the rim.
    circle(cr, m, m, r);
    fillPreserve(cr, radialGradient(m - 0.3 * r, m - 0.35 * r, 0, m, m, r,
                                    {{0.0, lighten(ice, 0.55), 0.42},
                                     {0.6, ice, 0.48},
                                     {0.9, ice, 0.72},
                                     {1.0, lighten(ice, 0.35), 0.9}}));
    cairo_save(cr);
    cairo_clip(cr);
    // Facets: a few pale planes and crack lines.
    Rng rng(0x1CE);
    for (int i = 0; i < 7; ++i) {
        double a0 = i * 2 * kPi / 7 + rng.range(-0.2, 0.2);
        double a1 = a0 + rng.range(0.5, 0.9);
        double rr = r * rng.range(0.45, 0.7);
        cairo_move_to(cr, m + rr * std::cos(a0), m + rr * std::sin(a0));
        cairo_line_to(cr, m + 1.2 * r * std::cos(a0), m + 1.2 * r * std::sin(a0));
        cairo_line_to(cr, m + 1.2 * r * std::cos(a1), m + 1.2 * r * std::sin(a1));
        cairo_close_path(cr);
        setSource(cr, kWhite, (i % 2 == 0) ? 0.16 : 0.06);
        cairo_fill(cr);
        cairo_move_to(cr, m + rr * std::cos(a0), m + rr * std::sin(a0));
        cairo_line_to(cr, m + 1.2 * r * std::cos(a0), m + 1.2 * r * std::sin(a0));
        setSource(cr, kWhite, 0.45);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Highlights: a broad streak and two thin ones, top left.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, m, m, r * 0.78, 1.08 * kPi, 1.42 * kPi);
    setSource(cr, kWhite, 0.85);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    cairo_arc(cr, m, m, r * 0.6, 1.15 * kPi, 1.3 * kPi);
    setSource(cr, kWhite, 0.6);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    cairo_arc(cr, m, m, r * 0.8, 0.12 * kPi, 0.3 * kPi);
    setSource(cr, kWhite, 0.45);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Frosty white rim.
    circle(cr, m, m, r - 2);
    setSource(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    out.savePng("Arena/ice.png", c);
}

void drawSnow(ArtOutput& out) {
    const int size = 64;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    glow(
        c, [&](cairo_t* g) { circle(g, m, m, 16); }, 10, kWhite, 0.5);
    snowflake(cr, m, m, 24);
    setSource(cr, kWhite, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, m, m, 4);
    setSource(cr, kWhite);
    cairo_fill(cr);
    out.savePng("Arena/snow.png", c);
}

void drawParticle(ArtOutput& out) {
    const int size = 64;
    Canvas c(size, size);
    const double m = size / 2.0;
    circle(c.cr(), m, m, m);
    fill(c.cr(),
         radialGradient(
             m, m, 0, m, m, m,
             {{0.0, kWhite, 1.0}, {0.25, kWhite, 0.9}, {0.55, kWhite, 0.35}, {1.0, kWhite, 0.0}}));
    out.savePng("Arena/particle.png", c);
}

double easeOut(double t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

// The burst is half as wide again as the ball (same density), so it bursts out past the ball's
// rim and over the halves it leaves.
constexpr int kBurstSize = 384;

void drawExplosion(ArtOutput& out) {
    constexpr int kFrames = 8;
    const double m = kBurstSize / 2.0, ballR = kBallSize / 2.0 - 6, maxR = m - 6;
    struct Bit {
        double angle, speed, size;
        int shape;  // 0 round chunk, 1 sparkle, 2 streak
    };
    Rng rng(0xB005);
    Bit bits[22];
    for (int i = 0; i < 22; ++i) {
        bits[i] = {i * 2 * kPi / 22 + rng.range(-0.18, 0.18), rng.range(0.55, 1.0),
                   rng.range(8, 15), i % 4 == 0 ? 1 : (i % 4 == 2 ? 2 : 0)};
    }
    for (int f = 0; f < kFrames; ++f) {
        Canvas c(kBurstSize, kBurstSize);
        cairo_t* cr = c.cr();
        const double t = f / double(kFrames - 1);
        const double fade = 1 - t;
        // A bright flash the size of the ball, white at the heart, gone by the fourth frame.
        if (f < 4) {
            const double flashR = ballR * (0.95 + 0.25 * f);
            const double a = 1.0 - 0.28 * f;
            circle(cr, m, m, flashR);
            fill(cr, radialGradient(m, m, 0, m, m, flashR,
                                    {{0.0, kWhite, a},
                                     {0.45, kWhite, 0.85 * a},
                                     {0.8, kWhite, 0.35 * a},
                                     {1.0, kWhite, 0.0}}));
        }
        // A shock ring that races out past the rim and thins away.
        const double ringR = ballR * (0.6 + 0.85 * easeOut(t));
        const double width = 30 * fade + 3;
        cairo_arc(cr, m, m, ringR, 0, 2 * kPi);
        setSource(cr, kWhite, 0.3 * fade);
        cairo_set_line_width(cr, width * 2.4);
        cairo_stroke(cr);
        cairo_arc(cr, m, m, ringR, 0, 2 * kPi);
        setSource(cr, kWhite, std::min(1.0, 1.1 * std::pow(fade, 1.1)));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        // Chunks, sparkles and streaks fly out at their own speeds and shrink.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (const Bit& b : bits) {
            const double d = maxR * (0.2 + 0.8 * easeOut(t)) * b.speed;
            const double x = m + d * std::cos(b.angle), y = m + d * std::sin(b.angle);
            const double size = b.size * (1 - 0.75 * t);
            const double alpha = std::min(1.0, 1.5 * std::pow(fade, 0.7));
            if (b.shape == 2) {
                const double tail = size * 3.2 * (1 - 0.5 * t);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x - tail * std::cos(b.angle), y - tail * std::sin(b.angle));
                setSource(cr, kWhite, alpha);
                cairo_set_line_width(cr, size * 0.8);
                cairo_stroke(cr);
                continue;
            }
            if (b.shape == 1) {
                sparkle(cr, x, y, size * 1.9);
            } else {
                circle(cr, x, y, size);
            }
            setSource(cr, kWhite, alpha);
            cairo_fill(cr);
        }
        out.savePng("Arena/explosion_" + std::to_string(f) + ".png", c);
    }
}

void drawCoin(ArtOutput& out) {
    const int size = 128;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0, r = m - 4;
    const Rgb gold = palette::kGold, edge = palette::kGoldEdge;
    // Rim: the darker edge, lit at the top left.
    circle(cr, m, m, r);
    fill(cr, linearGradient(m - r, m - r, m + r, m + r,
                            {{0.0, lighten(gold, 0.55)}, {0.45, gold}, {1.0, edge}}));
    // Face: slightly recessed, so its gradient runs the other way at the border.
    const double face = r * 0.8;
    circle(cr, m, m, face);
    fill(cr, linearGradient(m - face, m - face, m + face, m + face,
                            {{0.0, mix(gold, edge, 0.55)}, {1.0, lighten(gold, 0.35)}}));
    circle(cr, m, m, face - 3);
    fill(cr,
         radialGradient(m - 0.3 * face, m - 0.35 * face, 0, m, m, face,
                        {{0.0, lighten(gold, 0.35)}, {0.7, gold}, {1.0, mix(gold, edge, 0.3)}}));
    // Embossed star: dark lower right, light upper left, then the face colour.
    const double so = face * 0.62, si = so * 0.48;
    star(cr, m + 2.5, m + 3.5, so, si);
    setSource(cr, edge, 0.9);
    cairo_fill(cr);
    star(cr, m - 1.5, m - 1.5, so, si);
    setSource(cr, lighten(gold, 0.75));
    cairo_fill(cr);
    star(cr, m, m + 0.5, so * 0.94, si * 0.94);
    fill(cr, linearGradient(m - so, m - so, m + so, m + so,
                            {{0.0, lighten(gold, 0.2)}, {1.0, mix(gold, edge, 0.2)}}));
    // Shine: a diagonal band across the coin and a sparkle.
    cairo_save(cr);
    circle(cr, m, m, r);
    cairo_clip(cr);
    cairo_move_to(cr, m - r * 0.9, m + r * 0.1);
    cairo_line_to(cr, m + r * 0.1, m - r * 0.9);
    cairo_line_to(cr, m + r * 0.4, m - r * 0.6);
    cairo_line_to(cr, m - r * 0.6, m + r * 0.4);
    cairo_close_path(cr);
    setSource(cr, kWhite, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
    sparkle(cr, m - r * 0.52, m - r * 0.5, r * 0.2);
    setSource(cr, kWhite, 0.95);
    cairo_fill(cr);
    // Outline.
    circle(cr, m, m, r - 1.5);
    setSource(cr, shade(edge, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    out.savePng("Arena/coin.png", c);
}

}  // namespace

void generateArena(ArtOutput& out) {
    for (int i = 0; i < 4; ++i) drawBall(out, i);
    drawIce(out);
    drawSnow(out);
    drawParticle(out);
    drawExplosion(out);
    drawCoin(out);
}

}  // namespace artgen
