// The eight cannons (rounded base, wheels, treads or hover pads, barrels pointing up) and a
// bright capsule bullet to match each one.
#include <cmath>
#include <string>
#include <vector>

#include "art_output.h"
#include "generators.h"
#include "shapes.h"

namespace artgen {

namespace {

// The layout numbers below are absolute positions on this canvas, with y growing downward, so a
// new size means revisiting them.
constexpr int kWidth = 256, kHeight = 320;
constexpr double kMid = kWidth / 2.0;
constexpr double kOutline = 5;

// Box and Turret share one body rectangle; Turret adds a dome on top, which also takes the place
// of the barrel collars.
enum class Base { Dome, Box, Turret, Bubble, Sleek };
// Treads and hover pads are painted before the body and are partly covered by it, while wheels are
// painted last and stand in front.
enum class Mobility { Wheels2, Wheels3, Treads, Hover };
enum class Muzzle { Ring, Brake, Bell, Fins };
enum class Emblem { None, Star, Stripe, Dot, Bolt };

// The table below fills this struct by position, so a field added or moved here must be added or
// moved in every row.
struct Design {
    Rgb body, trim, barrel, bullet;
    int barrels;
    // The width is measured at the muzzle. barrelTop is the y of the muzzle, so a smaller value
    // makes a longer barrel.
    double barrelWidth, barrelTop;
    Base base;
    Mobility mobility;
    Muzzle muzzle;
    Emblem emblem;
};

// The game fires "Bullets/cannon_1_b" until a cannon is chosen, beside cannon 0, so designs 0
// and 1 share this bullet.
constexpr Rgb kDefaultBullet{1.0, 0.72, 0.18};

// The index of a row is the number in its file names, so reordering rows gives existing cannon
// numbers another look.
const Design kDesigns[8] = {
    // 0 classic: red dome on two big wheels
    {{0.90, 0.25, 0.26},
     {1.0, 0.78, 0.22},
     {0.34, 0.35, 0.46},
     kDefaultBullet,
     1,
     44,
     40,
     Base::Dome,
     Mobility::Wheels2,
     Muzzle::Ring,
     Emblem::Star},
    // 1 tank: blue turret with gold trim on treads, muzzle brake
    {{0.20, 0.52, 0.93},
     {1.0, 0.80, 0.28},
     {0.56, 0.62, 0.74},
     kDefaultBullet,
     1,
     40,
     30,
     Base::Turret,
     Mobility::Treads,
     Muzzle::Brake,
     Emblem::Stripe},
    // 2 twin: green box with two barrels on treads
    {{0.36, 0.73, 0.28},
     {0.98, 0.82, 0.32},
     {0.42, 0.46, 0.52},
     {0.62, 1.0, 0.30},
     2,
     30,
     46,
     Base::Box,
     Mobility::Treads,
     Muzzle::Ring,
     Emblem::Dot},
    // 3 royal: purple and gold dome, bell mouth
    {{0.56, 0.32, 0.86},
     {1.0, 0.80, 0.25},
     {1.0, 0.76, 0.22},
     {0.95, 0.45, 1.0},
     1,
     42,
     36,
     Base::Dome,
     Mobility::Wheels2,
     Muzzle::Bell,
     Emblem::Star},
    // 4 rocket: orange box on three wheels, finned tube
    {{0.99, 0.50, 0.20},
     {1.0, 0.95, 0.86},
     {0.96, 0.95, 0.93},
     {1.0, 0.42, 0.22},
     1,
     50,
     44,
     Base::Box,
     Mobility::Wheels3,
     Muzzle::Fins,
     Emblem::Bolt},
    // 5 frost: sleek cyan hover cannon with a long thin barrel
    {{0.10, 0.78, 0.86},
     {0.93, 0.99, 1.0},
     {0.88, 0.96, 1.0},
     {0.30, 1.0, 0.95},
     1,
     32,
     22,
     Base::Sleek,
     Mobility::Hover,
     Muzzle::Fins,
     Emblem::Dot},
    // 6 bubble: round pink body on small wheels, stubby wide barrel
    {{1.0, 0.45, 0.68},
     {1.0, 0.88, 0.93},
     {0.86, 0.32, 0.55},
     {1.0, 0.55, 0.80},
     1,
     58,
     74,
     Base::Bubble,
     Mobility::Wheels2,
     Muzzle::Ring,
     Emblem::None},
    // 7 titan: charcoal and gold, three barrels, heavy treads
    {{0.26, 0.27, 0.34},
     {0.98, 0.76, 0.22},
     {0.38, 0.39, 0.48},
     {1.0, 0.84, 0.30},
     3,
     28,
     34,
     Base::Turret,
     Mobility::Treads,
     Muzzle::Brake,
     Emblem::Star},
};

void outline(cairo_t* cr, double width = kOutline) {
    setSource(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking clears the path, so callers fill with a preserving call first and must build the
    // path again to use it afterwards.
    cairo_stroke(cr);
}

// A horizontal gradient that makes a vertical part look round, lit from the left.
cairo_pattern_t* cylinder(double x0, double x1, Rgb c) {
    // The gradient depends on x alone and is given in canvas coordinates, so each part passes its
    // own left and right edge to get the full run from light to shadow.
    return linearGradient(x0, 0, x1, 0,
                          {{0.0, shade(c, 0.15)},
                           {0.2, lighten(c, 0.45)},
                           {0.32, lighten(c, 0.15)},
                           {0.7, c},
                           {1.0, shade(c, 0.5)}});
}

void band(cairo_t* cr, double cx, double y, double w, double h, Rgb c) {
    // cx is the middle of the band but y is its top edge.
    roundedRect(cr, cx - w / 2, y, w, h, h / 2.5);
    fillPreserve(cr, cylinder(cx - w / 2, cx + w / 2, c));
    outline(cr, 4);
}

void drawBarrel(cairo_t* cr, const Design& d, double cx, double top, double w) {
    // Slightly tapered towards the muzzle.
    const double bottom = 240, base = w * 1.18;
    // The tube starts 10 below the muzzle line, where the muzzle piece painted afterwards covers
    // its upper edge.
    const double pts[] = {cx - w / 2,    top + 10, cx + w / 2,    top + 10,
                          cx + base / 2, bottom,   cx - base / 2, bottom};
    roundedPolygon(cr, pts, 4, w * 0.2);
    fillPreserve(cr, cylinder(cx - base / 2, cx + base / 2, d.barrel));
    outline(cr);
    // A band near the base of the barrel.
    band(cr, cx, top + (bottom - top) * 0.55, w * 1.1 + 8, 14, d.trim);
    switch (d.muzzle) {
        case Muzzle::Ring:
            band(cr, cx, top, w + 14, 26, d.trim);
            break;
        case Muzzle::Brake:
            band(cr, cx, top, w + 16, 20, d.barrel);
            band(cr, cx, top + 24, w + 10, 12, d.barrel);
            // The dark slot is inset by 6 on all four sides of the upper band: for a width of 40
            // the band is 56 by 20 and the slot 44 by 8.
            roundedRect(cr, cx - (w + 16) / 2 + 6, top + 6, w + 4, 8, 3);
            setSource(cr, kInk, 0.85);
            cairo_fill(cr);
            break;
        case Muzzle::Bell: {
            const double bw = w + 28;
            cairo_move_to(cr, cx - w / 2, top + 40);
            // Both control points lie straight above or below their end points, so the flare
            // leaves the tube's side and reaches the rim vertically, without a kink. A width of 42
            // opens to 70.
            cairo_curve_to(cr, cx - w / 2, top + 20, cx - bw / 2, top + 14, cx - bw / 2, top);
            cairo_line_to(cr, cx + bw / 2, top);
            cairo_curve_to(cr, cx + bw / 2, top + 14, cx + w / 2, top + 20, cx + w / 2, top + 40);
            cairo_close_path(cr);
            fillPreserve(cr, cylinder(cx - bw / 2, cx + bw / 2, d.trim));
            outline(cr);
            break;
        }
        case Muzzle::Fins: {
            // Side fins near the base of the barrel and red stripes on it.
            for (int side : {-1, 1}) {
                double x = cx + side * w / 2;
                // Multiplying by side mirrors the fin. With a barrel top of 44 it spans y 114 to
                // 194, which ends just above the body's edge at 200.
                const double pts[] = {x,         top + 70, x + side * 20, top + 110, x + side * 20,
                                      top + 150, x,        top + 136};
                roundedPolygon(cr, pts, 4, 5);
                fillPreserve(cr, linearGradient(x, 0, x + side * 20, 0,
                                                {{0.0, d.body}, {1.0, shade(d.body, 0.3)}}));
                outline(cr, 4);
            }
            band(cr, cx, top, w + 10, 22, d.body);
            break;
        }
    }
    // The bore, seen slightly from above.
    ellipse(cr, cx, top + 3, w * 0.34, 4.5);
    setSource(cr, kInk, 0.9);
    cairo_fill(cr);
}

void glossOver(cairo_t* cr, double x, double y, double w, double h) {
    // Sits in the upper left to agree with the light on the other parts. The ellipse ignores the
    // outline of the shape below, so callers set a clip first.
    ellipse(cr, x + w * 0.36, y + h * 0.26, w * 0.3, h * 0.14, -0.12);
    fill(cr, linearGradient(0, y, 0, y + h * 0.4, {{0.0, kWhite, 0.7}, {1.0, kWhite, 0.0}}));
}

// The body path for the design's base shape, inside the box (x, y, w, h).
void bodyPath(cairo_t* cr, Base base, double x, double y, double w, double h) {
    // Only builds the path and paints nothing, so the same outline can serve for filling, clipping
    // and stroking.
    switch (base) {
        case Base::Dome:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y + h - 16);
            cairo_curve_to(cr, x, y + h * 0.15, x + w * 0.2, y, x + w / 2, y);
            cairo_curve_to(cr, x + w * 0.8, y, x + w, y + h * 0.15, x + w, y + h - 16);
            // With y pointing down, 0 to a quarter turn is the lower right corner and the next
            // quarter the lower left; cairo joins the two arcs with the straight bottom edge.
            cairo_arc(cr, x + w - 16, y + h - 16, 16, 0, kPi / 2);
            cairo_arc(cr, x + 16, y + h - 16, 16, kPi / 2, kPi);
            cairo_close_path(cr);
            break;
        case Base::Box:
        case Base::Turret:
            roundedRect(cr, x, y, w, h, 24);
            break;
        case Base::Bubble:
            ellipse(cr, x + w / 2, y + h / 2, w / 2, h / 2);
            break;
        case Base::Sleek: {
            // The top edge keeps 60% of the width: 196 at the bottom narrows to about 118.
            const double pts[] = {x + w * 0.2, y, x + w * 0.8, y, x + w, y + h, x, y + h};
            roundedPolygon(cr, pts, 4, 22);
            break;
        }
    }
}

void drawBody(Canvas& c, const Design& d, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    bodyPath(cr, d.base, x, y, w, h);
    fillPreserve(cr, linearGradient(
                         x, y, x + w * 0.6, y + h * 1.2,
                         {{0.0, lighten(d.body, 0.3)}, {0.5, d.body}, {1.0, shade(d.body, 0.35)}}));
    cairo_save(cr);
    // The clip keeps the shadow and gloss inside the body, and preserving the path lets the shadow
    // fill use it again.
    cairo_clip_preserve(cr);
    // Shadow along the lower edge and a glossy highlight on top.
    fill(cr, linearGradient(0, y + h * 0.6, 0, y + h,
                            {{0.0, shade(d.body, 0.5), 0.0}, {1.0, shade(d.body, 0.5), 0.55}}));
    glossOver(cr, x, y, w, h);
    cairo_restore(cr);
    // The fills above used up the path, and it is stroked after the restore because the clip would
    // cut off the outer half of the line.
    bodyPath(cr, d.base, x, y, w, h);
    outline(cr);
    if (d.base == Base::Turret) {
        // A dome turret the barrel rises from.
        const double tw = w * 0.56, th = 56;
        // For the body at y 196 the dome runs from about 165 to 221, overlapping the body by 25.
        // Its width of about 110 spans the feet of three barrels, which reach 52.5 to either side
        // of the middle.
        const double tx = kMid - tw / 2, ty = y - th * 0.55;
        bodyPath(cr, Base::Dome, tx, ty, tw, th);
        fillPreserve(cr,
                     linearGradient(tx, ty, tx + tw * 0.7, ty + th,
                                    {{0.0, lighten(d.body, 0.35)}, {1.0, shade(d.body, 0.25)}}));
        outline(cr);
        cairo_save(cr);
        bodyPath(cr, Base::Dome, tx, ty, tw, th);
        cairo_clip(cr);
        glossOver(cr, tx, ty, tw, th);
        cairo_restore(cr);
    }
}

// The collar a barrel sits in, on the top edge of the body.
void mount(cairo_t* cr, double cx, double y, double w, const Design& d) {
    // Here y is the middle of the collar, so half of it lies above that line and half below.
    roundedRect(cr, cx - w / 2, y - 9, w, 18, 8);
    fillPreserve(cr, cylinder(cx - w / 2, cx + w / 2, shade(d.barrel, 0.2)));
    outline(cr, 4);
}

void drawEmblem(cairo_t* cr, const Design& d, double cy) {
    switch (d.emblem) {
        case Emblem::None:
            break;
        case Emblem::Star:
            star(cr, kMid, cy, 17, 8);
            setSource(cr, d.trim);
            cairo_fill_preserve(cr);
            outline(cr, 3);
            break;
        case Emblem::Stripe:
            for (int i = -1; i <= 1; ++i) {
                roundedRect(cr, kMid - 44 + i * 32, cy - 5, 24, 10, 5);
                setSource(cr, d.trim);
                cairo_fill(cr);
            }
            break;
        case Emblem::Dot:
            circle(cr, kMid, cy, 13);
            fillPreserve(cr, radialGradient(kMid - 4, cy - 4, 0, kMid, cy, 13,
                                            {{0.0, kWhite}, {1.0, d.trim}}));
            outline(cr, 3);
            break;
        case Emblem::Bolt: {
            const double pts[] = {kMid + 4, cy - 20, kMid - 12, cy + 3, kMid - 1, cy + 3,
                                  kMid - 6, cy + 20, kMid + 12, cy - 4, kMid + 1, cy - 4};
            // The small radius keeps the points of the bolt sharp.
            roundedPolygon(cr, pts, 6, 1.5);
            setSource(cr, d.trim);
            cairo_fill_preserve(cr);
            outline(cr, 3);
            break;
        }
    }
}

void wheel(cairo_t* cr, double cx, double cy, double r, const Design& d) {
    circle(cr, cx, cy, r);
    // The gradient's bright centre is moved up and left by 0.3 of the radius, which makes the tyre
    // look lit from that side.
    fillPreserve(cr, radialGradient(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r,
                                    {{0.0, Rgb{0.36, 0.35, 0.44}}, {1.0, Rgb{0.12, 0.11, 0.18}}}));
    outline(cr);
    const double rim = r * 0.62;
    circle(cr, cx, cy, rim);
    fillPreserve(cr, linearGradient(cx - rim, cy - rim, cx + rim, cy + rim,
                                    {{0.0, lighten(d.trim, 0.5)}, {1.0, shade(d.trim, 0.35)}}));
    outline(cr, 3.5);
    for (int i = 0; i < 5; ++i) {
        // Starts at the top, since a negative angle points up here, and steps by 72 degrees. For a
        // radius of 34 the bolts sit about 13 from the hub.
        double a = -kPi / 2 + i * 2 * kPi / 5;
        circle(cr, cx + rim * 0.62 * std::cos(a), cy + rim * 0.62 * std::sin(a), r * 0.07);
        setSource(cr, shade(d.trim, 0.6));
        cairo_fill(cr);
    }
    circle(cr, cx, cy, r * 0.2);
    setSource(cr, shade(d.trim, 0.5));
    cairo_fill_preserve(cr);
    outline(cr, 3);
}

void treads(cairo_t* cr, double x, double y, double w, double h, const Design& d) {
    const Rgb rubber{0.20, 0.19, 0.26};
    pill(cr, x, y, w, h);
    // In drawCannon the body painted next reaches y 264 and covers the upper 18 of this band,
    // which starts at 246.
    fillPreserve(cr, linearGradient(0, y, 0, y + h,
                                    {{0.0, lighten(rubber, 0.25)}, {1.0, shade(rubber, 0.4)}}));
    outline(cr);
    // Cleats along the top edge.
    for (double cx = x + h / 2; cx <= x + w - h / 2 + 1; cx += 18) {
        roundedRect(cr, cx - 5, y + 3, 10, 7, 2);
        setSource(cr, lighten(rubber, 0.35));
        cairo_fill(cr);
    }
    const int n = 4;
    const double r = h * 0.3;
    for (int i = 0; i < n; ++i) {
        // Spreads the wheels evenly between the centres of the two round ends: for x 30, width 196
        // and height 58 they stand at 59, 105, 151 and 197. The division needs n to be at least 2.
        double cx = x + h / 2 + i * (w - h) / (n - 1);
        circle(cr, cx, y + h * 0.56, r);
        fillPreserve(cr, linearGradient(cx - r, y, cx + r, y + h,
                                        {{0.0, lighten(d.trim, 0.4)}, {1.0, shade(d.trim, 0.4)}}));
        outline(cr, 3);
        circle(cr, cx, y + h * 0.56, r * 0.35);
        setSource(cr, shade(d.trim, 0.55));
        cairo_fill(cr);
    }
}

void hoverPads(Canvas& c, const Design& d, double y) {
    cairo_t* cr = c.cr();
    for (int side : {-1, 1}) {
        double cx = kMid + side * 56;
        // Painted before the pad, so the pad covers the upper part of the light. It uses the
        // bullet's colour to tie the cannon to its shot.
        glow(
            c, [&](cairo_t* g) { ellipse(g, cx, y + 16, 34, 12); }, 10, d.bullet, 0.9);
        pill(cr, cx - 34, y - 10, 68, 24);
        fillPreserve(cr, linearGradient(0, y - 10, 0, y + 14,
                                        {{0.0, lighten(d.trim, 0.3)}, {1.0, shade(d.trim, 0.3)}}));
        outline(cr);
        ellipse(cr, cx, y + 8, 24, 4);
        setSource(cr, lighten(d.bullet, 0.6));
        cairo_fill(cr);
    }
}

void drawCannon(ArtOutput& out, int index) {
    // Parts are painted from back to front: shadow, pads or treads, barrels, body, collars,
    // emblem, wheels. Changing the order changes what hides what, such as the barrel feet behind
    // the body.
    const Design& d = kDesigns[index];
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Soft ground shadow.
    glow(
        c, [](cairo_t* g) { ellipse(g, kMid, 306, 104, 10); }, 8, kInk, 0.45);

    const bool onTreads = d.mobility == Mobility::Treads;
    const double bodyW = d.base == Base::Bubble ? 176 : 196;
    const double bodyY = onTreads ? 196 : 200;
    // With treads the body ends at y 264, with wheels or pads at 284, and the bubble at 296, so
    // the running gear overlaps its lower edge in each case.
    const double bodyH = onTreads ? 68 : (d.base == Base::Bubble ? 96 : 84);
    const double bodyX = kMid - bodyW / 2;

    if (d.mobility == Mobility::Hover) hoverPads(c, d, 288);
    if (onTreads) treads(cr, 30, 246, 196, 58, d);
    const double spacing = d.barrels == 3 ? 36 : 48;
    for (int i = 0; i < d.barrels; ++i) {
        // Centres the row of barrels: one stands at 0, two at -24 and 24, three at -36, 0 and 36.
        double off = (i - (d.barrels - 1) / 2.0) * spacing;
        // The outer two of three barrels start 26 lower, so the middle one stands out: 60, 34 and
        // 60 for the titan.
        double top = d.barrelTop + (d.barrels == 3 && i != 1 ? 26 : 0);
        drawBarrel(cr, d, kMid + off, top, d.barrelWidth);
    }
    drawBody(c, d, bodyX, bodyY, bodyW, bodyH);
    if (d.base != Base::Turret) {
        for (int i = 0; i < d.barrels; ++i) {
            double off = (i - (d.barrels - 1) / 2.0) * spacing;
            // The collar is 7 wider on each side than the barrel's foot and straddles the top edge
            // of the body. It comes after the body, which would otherwise cover its lower half.
            mount(cr, kMid + off, bodyY + 2, d.barrelWidth * 1.18 + 14, d);
        }
    }
    drawEmblem(cr, d, bodyY + bodyH * 0.58);
    if (d.mobility == Mobility::Wheels2) {
        // Both sizes share the axle height of 276, so the large wheels touch down at y 310 and the
        // bubble's small ones at 300.
        const double r = d.base == Base::Bubble ? 24 : 34;
        for (int side : {-1, 1}) wheel(cr, kMid + side * 66, 276, r, d);
    } else if (d.mobility == Mobility::Wheels3) {
        // These smaller wheels have a lower axle and also end at y 310.
        for (int i = -1; i <= 1; ++i) wheel(cr, kMid + i * 70, 286, 24, d);
    }
    // writeAtlases picks pictures by their folder, so this prefix is what puts the cannons on the
    // arena's page; the same holds for the bullets.
    out.savePng("Cannons/cannon_" + std::to_string(index) + ".png", c);
}

void drawBullet(ArtOutput& out, int index) {
    // Designs 0 and 1 share a colour and therefore give the same picture under two names.
    const Rgb colour = kDesigns[index].bullet;
    const int w = 48, h = 96;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The capsule covers x 15 to 33 and y 10 to 58, leaving room around it for the glow and,
    // below, for the trail.
    const double cx = w / 2.0, top = 10, bw = 18, bh = 48;
    // Fading trail below the capsule.
    cairo_move_to(cr, cx - bw / 2 + 2, top + bh - 12);
    // The trail begins 12 above the capsule's lower end, so the capsule painted over it hides the
    // seam. It narrows from 14 wide to 4.
    cairo_line_to(cr, cx + bw / 2 - 2, top + bh - 12);
    cairo_line_to(cr, cx + 2, h - 4);
    cairo_line_to(cr, cx - 2, h - 4);
    cairo_close_path(cr);
    fill(cr, linearGradient(0, top + bh - 12, 0, h - 4, {{0.0, colour, 0.75}, {1.0, colour, 0.0}}));
    glow(
        c, [&](cairo_t* g) { pill(g, cx - bw / 2, top, bw, bh); }, 8, colour, 0.95);
    pill(cr, cx - bw / 2, top, bw, bh);
    fillPreserve(cr, linearGradient(cx - bw / 2, 0, cx + bw / 2, 0,
                                    {{0.0, colour}, {0.4, lighten(colour, 0.6)}, {1.0, colour}}));
    // A dark rim, so a bullet reads on a sky of its own hue (pink or gold on the dusk) as on
    // the night: at the arena's scale it is a pixel or two wide.
    setSource(cr, kInk, 0.9);
    // Half of the stroke falls inside the capsule, so the rim adds 3 on each side.
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Hot white core, brightest at the nose.
    pill(cr, cx - bw * 0.22, top + 4, bw * 0.44, bh * 0.62);
    fill(cr, linearGradient(0, top, 0, top + bh * 0.7, {{0.0, kWhite, 1.0}, {1.0, kWhite, 0.3}}));
    out.savePng("Bullets/cannon_" + std::to_string(index) + "_b.png", c);
}

}  // namespace

void generateCannons(ArtOutput& out) {
    // The count must match the length of kDesigns. A failed save throws, which ends the loop and
    // leaves the remaining pictures unwritten.
    for (int i = 0; i < 8; ++i) {
        drawCannon(out, i);
        drawBullet(out, i);
    }
}

}  // namespace artgen
