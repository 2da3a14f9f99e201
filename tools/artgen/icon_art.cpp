// Icons, 96 x 96: simple filled white glyphs with one stroke weight, for the game to tint; and
// two coloured reward icons (the chip and the cash note).
#include <cmath>
#include <string>
#include <utility>

#include "art_output.h"
#include "fonts.h"
#include "generators.h"
#include "icon_paint.h"
#include "palette.h"
#include "shapes.h"

namespace artgen {

namespace {

using icon::kSize;
using icon::kStroke;
using icon::punch;
using icon::punchStroke;
using icon::solid;
using icon::stroke;

// Box and cone form one polygon that ends at x = 46, which leaves the right half free for the
// waves or the cross its two callers add.
void speaker(cairo_t* cr) {
    const double pts[] = {12, 36, 28, 36, 46, 20, 46, 76, 28, 60, 12, 60};
    roundedPolygon(cr, pts, 6, 4);
    solid(cr);
}

// Each wave is stroked before the next is begun, because cairo_arc would otherwise draw a line
// from the end of the first arc to the start of the second. The outer one reaches x = 48 + 32 + 5
// = 85, half the stroke included.
void soundOn(cairo_t* cr) {
    speaker(cr);
    cairo_arc(cr, 48, 48, 14, -0.9, 0.9);
    stroke(cr);
    cairo_arc(cr, 48, 48, 32, -0.85, 0.85);
    stroke(cr);
}

// The second cairo_move_to starts a separate subpath, so one stroke call paints both bars. With
// their round ends they start at x = 57, clear of the speaker's edge at 46.
void soundOff(cairo_t* cr) {
    speaker(cr);
    cairo_move_to(cr, 62, 36);
    cairo_line_to(cr, 84, 60);
    cairo_move_to(cr, 84, 36);
    cairo_line_to(cr, 62, 60);
    stroke(cr);
}

// The body is centred on (48, 48). The screen is cleared rather than painted, so it shows whatever
// lies behind the icon; the strip below it is 16 high against 10 above.
void phone(cairo_t* cr) {
    roundedRect(cr, 29, 12, 38, 72, 10);
    solid(cr);
    roundedRect(cr, 39, 22, 18, 46, 3);
    punch(cr);
}

void vibrationOn(cairo_t* cr) {
    phone(cr);
    for (int side : {-1, 1}) {
        // The side is a sign that mirrors the curve. On the right x = 81; control points 8 further
        // out make the curve bulge by three quarters of that, to 87, and half the stroke takes it
        // to 92, still inside the 96 wide canvas.
        double x = 48 + side * 33;
        cairo_move_to(cr, x, 32);
        cairo_curve_to(cr, x + side * 8, 40, x + side * 8, 56, x, 64);
        stroke(cr);
    }
}

// The crossing-out has to come last, since it clears its gap from what is already painted.
void vibrationOff(cairo_t* cr) {
    phone(cr);
    icon::crossOut(cr);
}

void settings(cairo_t* cr) {
    // Eight teeth, 45 degrees apart, gather in one path. cairo_restore undoes the rotation but not
    // the path, whose points were already transformed when they were added.
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 48, 48);
        cairo_rotate(cr, i * kPi / 4);
        roundedRect(cr, -8, -42, 16, 22, 4);
        cairo_restore(cr);
    }
    // The teeth run from 20 to 42 units from the centre, so this disc of radius 30 covers their
    // inner ends and joins them into one wheel.
    circle(cr, 48, 48, 30);
    solid(cr);
    circle(cr, 48, 48, 12);
    punch(cr);
}

void pause(cairo_t* cr) {
    roundedRect(cr, 24, 18, 17, 60, 6);
    roundedRect(cr, 55, 18, 17, 60, 6);
    solid(cr);
}

void shop(cairo_t* cr) {
    const double pts[] = {14, 36, 82, 36, 76, 84, 20, 84};
    roundedPolygon(cr, pts, 4, 8);
    solid(cr);
    // Angles from pi to 2 pi give the upper half of the circle, as y grows downwards. The handle
    // ends on the bag's top edge at y = 36, where its lower round ends merge into the bag.
    cairo_arc(cr, 48, 36, 16, kPi, 2 * kPi);
    stroke(cr);
    circle(cr, 36, 50, 5);
    circle(cr, 60, 50, 5);
    punch(cr);
}

// Leaves the text as the current path without painting it, so the caller decides: help() punches
// it out and cashNote() fills it. The text is centred on x = 48, but the baseline has to be chosen
// to suit the size.
void glyph(cairo_t* cr, const Fonts& fonts, const char* text, double size, double baseline) {
    fonts.useBlack(cr, size);
    centredTextPath(cr, text, 48, baseline);
}

void help(cairo_t* cr, const Fonts& fonts) {
    circle(cr, 48, 48, 42);
    solid(cr);
    glyph(cr, fonts, "?", 64, 71);
    punch(cr);
}

void coin(cairo_t* cr) {
    circle(cr, 48, 48, 40);
    solid(cr);
    // The cut is 3.5 wide around radius 31, so it clears 29.25 to 32.75 and leaves a separate rim
    // out to 40.
    cairo_arc(cr, 48, 48, 31, 0, 2 * kPi);
    punchStroke(cr, 3.5);
    star(cr, 48, 50, 20, 9);
    punch(cr);
}

void video(cairo_t* cr) {
    roundedRect(cr, 8, 24, 58, 48, 12);
    solid(cr);
    // The lens begins at x = 64, 2 units inside the body's right edge at 66, so no seam shows
    // between the two fills.
    const double lens[] = {64, 42, 88, 26, 88, 70, 64, 54};
    roundedPolygon(cr, lens, 4, 5);
    solid(cr);
    const double play[] = {28, 36, 28, 60, 48, 48};
    roundedPolygon(cr, play, 3, 3);
    punch(cr);
}

void network(cairo_t* cr) {
    for (double r : {20.0, 38.0, 56.0}) {
        // Without a new subpath cairo would link the end of one arc to the start of the next, and
        // the single stroke below would show those links. The radii are 18 apart and the stroke is
        // 10 wide, leaving gaps of 8.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 48, 80, r, -kPi * 0.78, -kPi * 0.22);
    }
    stroke(cr);
    circle(cr, 48, 80, 8);
    solid(cr);
}

void lock(cairo_t* cr) {
    cairo_move_to(cr, 32, 44);
    cairo_line_to(cr, 32, 34);
    // The arc starts at (32, 34), where the left leg ends, so legs and bow form one unbroken line.
    // The body painted next starts at y = 42 and hides the legs' round ends.
    cairo_arc(cr, 48, 34, 16, kPi, 2 * kPi);
    cairo_line_to(cr, 64, 44);
    stroke(cr);
    roundedRect(cr, 18, 42, 60, 44, 10);
    solid(cr);
    circle(cr, 48, 60, 7);
    punch(cr);
    roundedRect(cr, 45, 60, 6, 14, 3);
    punch(cr);
}

void tickIcon(cairo_t* cr) {
    cairo_move_to(cr, 18, 50);
    cairo_line_to(cr, 38, 70);
    cairo_line_to(cr, 78, 28);
    stroke(cr, kStroke * 1.4);
}

void closeIcon(cairo_t* cr) {
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 72, 72);
    cairo_move_to(cr, 72, 24);
    cairo_line_to(cr, 24, 72);
    stroke(cr, kStroke * 1.4);
}

void home(cairo_t* cr) {
    const double pts[] = {48, 10, 88, 46, 76, 46, 76, 86, 20, 86, 20, 46, 8, 46};
    roundedPolygon(cr, pts, 7, 5);
    solid(cr);
    // The door ends at y = 86, the same as the walls, so the cut opens through the bottom edge.
    roundedRect(cr, 39, 58, 18, 28, 4);
    punch(cr);
}

// A mouse with its left button held: what the desktop's aim hint shows.
void mouse(cairo_t* cr) {
    roundedRect(cr, 26, 10, 44, 76, 22);
    stroke(cr, 8);
    cairo_move_to(cr, 48, 14);
    cairo_line_to(cr, 48, 40);
    cairo_move_to(cr, 30, 42);
    cairo_line_to(cr, 66, 42);
    stroke(cr, 6);
    // The left button, filled: the one to hold.
    cairo_save(cr);
    // The clip keeps the button's outer corner inside the rounded body, since the rectangle alone
    // would have a square corner there. cairo_clip uses up the path, and the restore afterwards
    // lifts the clip again.
    roundedRect(cr, 26, 10, 44, 76, 22);
    cairo_clip(cr);
    cairo_rectangle(cr, 26, 10, 22, 32);
    solid(cr);
    cairo_restore(cr);
}

// A tapping hand (the index finger down on the screen, rings around its tip): the touch form
// of the aim hint.
void finger(cairo_t* cr) {
    roundedRect(cr, 30, 24, 18, 44, 9);  // the index finger
    solid(cr);
    roundedRect(cr, 26, 50, 56, 40, 14);  // the palm, fingers curled into it
    solid(cr);
    // Three knuckles, each 12 wide and 12 apart, sit edge to edge from x = 47 to 83 and rise 4
    // above the palm's top.
    for (double x : {48.0, 60.0, 72.0}) {
        roundedRect(cr, x - 1, 46, 12, 20, 6);
        solid(cr);
    }
    roundedRect(cr, 14, 58, 20, 14, 7);  // the thumb
    solid(cr);
    for (double x : {53.0, 65.0}) {
        cairo_move_to(cr, x, 58);
        cairo_line_to(cr, x, 64);
        punchStroke(cr, 3);
    }
    // The rings are centred on the finger's own axis, x = 30 + 9 = 39, and are stroked one at a
    // time so that no line joins them.
    for (double r : {11.0, 19.0}) {
        cairo_arc(cr, 39, 26, r, 1.1 * kPi, 1.9 * kPi);
        stroke(cr, 4);
    }
}

// The sign of dir mirrors the arrow about x = 48. With 1 the shaft runs from 18 to 76 and the tip
// is at 78; with -1 it runs from 78 to 20 and the tip is at 18.
void arrow(cairo_t* cr, double dir) {
    cairo_move_to(cr, 48 - dir * 30, 48);
    cairo_line_to(cr, 48 + dir * 28, 48);
    cairo_move_to(cr, 48 + dir * 6, 24);
    cairo_line_to(cr, 48 + dir * 30, 48);
    cairo_line_to(cr, 48 + dir * 6, 72);
    stroke(cr);
}

void starIcon(cairo_t* cr) {
    star(cr, 48, 51, 42, 19);
    setSource(cr, kWhite);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The fill keeps the path so that the stroke can follow the same outline; its round joins
    // soften the points and add 3 units all round.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void play(cairo_t* cr) {
    const double pts[] = {28, 14, 80, 48, 28, 82};
    roundedPolygon(cr, pts, 3, 10);
    solid(cr);
}

// Adds a pill centred on (x, y) to the path and leaves the painting to the caller, so several can
// share one fill. The transform is restored at once, and the path keeps its rotated points.
void capsule(cairo_t* cr, double x, double y, double angle, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    pill(cr, -w / 2, -h / 2, w, h);
    cairo_restore(cr);
}

// A small up arrow in the lower right corner with a clear gap around it.
void upgradeBadge(cairo_t* cr) {
    // This clears a disc from whatever is below, so callers paint their own picture first and add
    // the badge last. The disc runs slightly past the right edge of the canvas, where there is
    // nothing to clear.
    circle(cr, 72, 70, 26);
    punch(cr);
    const double pts[] = {72, 48, 92, 68, 81, 68, 81, 92, 63, 92, 63, 68, 52, 68};
    roundedPolygon(cr, pts, 7, 2.5);
    solid(cr);
}

void fireRate(cairo_t* cr) {
    // Each capsule stands 22 to the right of and 12 above the one before, as a rising row.
    capsule(cr, 18, 46, 0, 14, 36);
    capsule(cr, 40, 34, 0, 14, 36);
    capsule(cr, 62, 22, 0, 14, 36);
    solid(cr);
    upgradeBadge(cr);
}

// A round-nosed bullet standing on (x, bottom).
void bullet(cairo_t* cr, double x, double bottom, double w, double h) {
    // The straight sides end 42 percent of the height below the tip. For firePower's bullet,
    // bottom 80 and height 58 give a tip at y = 22 and shoulders at about 46.4. The two arcs round
    // the base corners, and cairo adds the straight lines leading to them.
    const double top = bottom - h;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - w / 2, bottom - 4);
    cairo_line_to(cr, x - w / 2, top + h * 0.42);
    cairo_curve_to(cr, x - w / 2, top + h * 0.12, x - w * 0.2, top, x, top);
    cairo_curve_to(cr, x + w * 0.2, top, x + w / 2, top + h * 0.12, x + w / 2, top + h * 0.42);
    cairo_line_to(cr, x + w / 2, bottom - 4);
    cairo_arc(cr, x + w / 2 - 4, bottom - 4, 4, 0, kPi / 2);
    cairo_arc(cr, x - w / 2 + 4, bottom - 4, 4, kPi / 2, kPi);
    cairo_close_path(cr);
}

void firePower(cairo_t* cr) {
    bullet(cr, 38, 80, 28, 58);
    solid(cr);
    // The bullet spans x = 24 to 52, so a cut from 20 to 56 goes right through and parts the case
    // from the nose.
    cairo_move_to(cr, 20, 62);
    cairo_line_to(cr, 56, 62);
    punchStroke(cr, 5);
    // Power lines around the nose.
    cairo_move_to(cr, 14, 20);
    cairo_line_to(cr, 8, 12);
    cairo_move_to(cr, 38, 10);
    cairo_line_to(cr, 38, 4);
    cairo_move_to(cr, 62, 20);
    cairo_line_to(cr, 68, 12);
    stroke(cr);
    upgradeBadge(cr);
}

void coinValue(cairo_t* cr) {
    circle(cr, 38, 40, 34);
    solid(cr);
    star(cr, 38, 42, 18, 8);
    punch(cr);
    upgradeBadge(cr);
}

void scatter(cairo_t* cr) {
    for (double a : {-0.62, 0.0, 0.62}) {
        double d = 46;
        // The angle is measured from straight up, and the same angle turns the capsule, so it
        // points away from the muzzle at (48, 84). For 0.62 the centre is about (74.7, 46.6).
        capsule(cr, 48 + d * std::sin(a), 84 - d * std::cos(a), a, 15, 32);
    }
    solid(cr);
    circle(cr, 48, 84, 8);
    solid(cr);
}

void frozen(cairo_t* cr) {
    snowflake(cr, 48, 48, 42);
    stroke(cr, 8);
}

void smallChip(ArtOutput& out) {
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    const Rgb chip = rgb255(124, 86, 236);
    glossySphere(cr, 48, 48, 44, chip, 3);
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        // Each dash is 0.32 radians long and covers radii 32.5 to 41.5, between the inner disc of
        // 25 and the chip's rim at 44.
        cairo_arc(cr, 48, 48, 37, a - 0.16, a + 0.16);
        setSource(cr, kWhite, 0.95);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    circle(cr, 48, 48, 25);
    fillPreserve(
        cr, linearGradient(24, 24, 72, 72, {{0.0, lighten(chip, 0.3)}, {1.0, shade(chip, 0.25)}}));
    setSource(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    star(cr, 48, 50, 15, 7);
    setSource(cr, palette::kYellow);
    cairo_fill(cr);
    out.savePng("UI/smallchip.png", c);
}

void cashNote(ArtOutput& out, const Fonts& fonts) {
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    const Rgb green = rgb255(62, 178, 92);
    // Moving the centre to the origin, turning and moving back tilts all that follows about (48,
    // 48), the "$" included. A turn of -0.18 radians lifts the right side, and the note with its
    // outline still fits the canvas width.
    cairo_translate(cr, 48, 48);
    cairo_rotate(cr, -0.18);
    cairo_translate(cr, -48, -48);
    roundedRect(cr, 6, 22, 84, 52, 9);
    fillPreserve(
        cr, linearGradient(6, 22, 60, 90, {{0.0, lighten(green, 0.3)}, {1.0, shade(green, 0.2)}}));
    setSource(cr, shade(green, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 13, 29, 70, 38, 6);
    setSource(cr, kWhite, 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    circle(cr, 48, 48, 16);
    setSource(cr, lighten(green, 0.6));
    cairo_fill(cr);
    glyph(cr, fonts, "$", 28, 58);
    setSource(cr, shade(green, 0.35));
    cairo_fill(cr);
    out.savePng("UI/icon_cash.png", c);
}

}  // namespace

void generateIcons(ArtOutput& out, const Fonts& fonts) {
    using Draw = void (*)(cairo_t*);
    // Names become part of the file names, so they must be unique or a later icon would replace an
    // earlier one. The two arrow entries are lambdas without captures, which convert to the plain
    // function pointer; help needs the fonts as well and is therefore drawn after the loop.
    const std::pair<const char*, Draw> icons[] = {
        {"sound_on", soundOn},
        {"sound_off", soundOff},
        {"vibration_on", vibrationOn},
        {"vibration_off", vibrationOff},
        {"settings", settings},
        {"pause", pause},
        {"shop", shop},
        {"coin", coin},
        {"video", video},
        {"network", network},
        {"lock", lock},
        {"tick", tickIcon},
        {"close", closeIcon},
        {"home", home},
        {"mouse", mouse},
        {"finger", finger},
        {"arrow", [](cairo_t* cr) { arrow(cr, 1); }},
        {"back", [](cairo_t* cr) { arrow(cr, -1); }},
        {"star", starIcon},
        {"play", play},
        {"fire_rate", fireRate},
        {"fire_power", firePower},
        {"coin_value", coinValue},
        {"scatter", scatter},
        {"frozen", frozen},
    };
    for (const auto& [name, draw] : icons) {
        // A new canvas for each icon keeps line settings and cut-outs from carrying over to the
        // next.
        Canvas c(kSize, kSize);
        draw(c.cr());
        out.savePng(std::string("UI/icon_") + name + ".png", c);
    }
    Canvas helpIcon(kSize, kSize);
    help(helpIcon.cr(), fonts);
    out.savePng("UI/icon_help.png", helpIcon);
    smallChip(out);
    cashNote(out, fonts);
}

}  // namespace artgen
