// UI pictures: the white panel, pill buttons in the accent colours (normal and pressed) and
// grey, progress bar, tick boxes, spinner, toast, dim mask, switch, glow and red dot, plus
// UI/slices.json with the border insets of every picture meant for 9-slice stretching.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "art_output.h"
#include "generators.h"
#include "palette.h"
#include "shapes.h"
#include "slices.h"

namespace artgen {

// Declared outside the anonymous namespace because generateUi calls them but they aren't defined
// in it.
void drawLogo(ArtOutput& out, const Fonts& fonts);
void drawShopPieces(ArtOutput& out, Slices& slices);

namespace {

constexpr double kRadius = 24;

void drawPanel(ArtOutput& out, Slices& slices) {
    const int w = 128, h = 136;
    // The margins of 18 at the sides, 14 above and 24 below leave room for the shadow, which falls
    // downwards.
    const double x = 18, y = 14, bw = w - 36, bh = h - 38;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    dropShadow(
        c, [&](cairo_t* g) { roundedRect(g, x, y, bw, bh, kRadius); }, 0, 7, 10, kInk, 0.35);
    // A light lip along the bottom gives the panel a little thickness.
    roundedRect(cr, x, y, bw, bh, kRadius);
    setSource(cr, rgb255(206, 214, 232));
    cairo_fill(cr);
    // The face is 5 shorter than the shape beneath it, which leaves that much of the lip in view.
    roundedRect(cr, x, y, bw, bh - 5, kRadius);
    fill(cr,
         linearGradient(0, y, 0, y + bh, {{0.0, palette::kPanel}, {1.0, rgb255(242, 245, 251)}}));
    out.savePng("UI/panel.png", c);
    // Insets cover margin plus corner radius and a little more: 18 + 24 + 2 = 44 at the sides and
    // 24 + 24 + 4 = 52 below. Changing the margins or kRadius means changing these, or the corners
    // will stretch.
    slices.add("UI/panel", {44, 40, 44, 52});

    Canvas inner(64, 64);
    cr = inner.cr();
    roundedRect(cr, 0, 0, 64, 64, 18);
    setSource(cr, rgb255(214, 222, 238));
    cairo_fill(cr);
    // Starting 3 lower lets the darker shape show along the top, so the area looks sunk into the
    // panel.
    roundedRect(cr, 0, 3, 64, 61, 18);
    setSource(cr, palette::kPanelInner);
    cairo_fill(cr);
    out.savePng("UI/panel_inner.png", inner);
    slices.add("UI/panel_inner", {22, 22, 22, 22});
}

// Both states share the canvas, the shadow, the lip and the insets; the face alone moves and
// darkens, so swapping the pictures doesn't shift the button.
void drawButton(ArtOutput& out, Slices& slices, const std::string& name, Rgb base, bool pressed) {
    const int w = 240, h = 104;
    const double x = 4, faceH = 84, lipY = 14;
    // The lip ends at 98. The face ends at 86 when normal and at 90 when pressed, so the visible
    // edge shrinks from 12 to 8 and the button seems to sink.
    const double faceY = pressed ? 6 : 2;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb face = pressed ? shade(base, 0.12) : base;
    dropShadow(
        c, [&](cairo_t* g) { pill(g, x, lipY, w - 2 * x, faceH); }, 0, 3, 4, kInk, 0.3);
    // Darker bottom edge.
    pill(cr, x, lipY, w - 2 * x, faceH);
    setSource(cr, shade(base, 0.4));
    cairo_fill(cr);
    // Face: lighter top, gloss band, thin darker outline.
    pill(cr, x, faceY, w - 2 * x, faceH);
    // The path is kept so that the outline below can stroke the same shape.
    fillPreserve(
        cr, linearGradient(0, faceY, 0, faceY + faceH,
                           {{0.0, lighten(face, 0.32)}, {0.5, face}, {1.0, shade(face, 0.1)}}));
    setSource(cr, shade(base, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    pill(cr, x + 16, faceY + 6, w - 2 * x - 32, faceH * 0.4);
    fill(cr, linearGradient(0, faceY + 6, 0, faceY + 6 + faceH * 0.4,
                            {{0.0, kWhite, 0.5}, {1.0, kWhite, 0.08}}));
    const std::string path = "UI/btn_" + name + (pressed ? "_pressed" : "");
    out.savePng(path + ".png", c);
    // The insets leave a stretchable centre of 140 x 2 pixels, so the button can widen freely
    // while the rounded ends keep their form.
    slices.add(path, {50, 44, 50, 58});
}

void drawBar(ArtOutput& out, Slices& slices) {
    const int w = 240, h = 44;
    Canvas back(w, h);
    cairo_t* cr = back.cr();
    pill(cr, 0, 0, w, h);
    setSource(cr, kWhite, 0.35);
    cairo_fill(cr);
    // Two pixels shorter than the light shape under it, so a pale line remains along the bottom
    // edge.
    pill(cr, 0, 0, w, h - 2);
    setSource(cr, rgb255(34, 36, 84), 0.6);
    cairo_fill(cr);
    pill(cr, 2, 2, w - 4, h * 0.45);
    fill(cr, linearGradient(0, 2, 0, h * 0.45, {{0.0, kBlack, 0.3}, {1.0, kBlack, 0.0}}));
    out.savePng("UI/bar_back.png", back);
    slices.add("UI/bar_back", {22, 20, 22, 20});

    // The fill has the same canvas size and insets as the back, so the two line up when laid over
    // each other; its 4 pixel margin leaves the back visible as a rim.
    Canvas f(w, h);
    cr = f.cr();
    const Rgb g = palette::kGreen;
    pill(cr, 4, 4, w - 8, h - 10);
    fillPreserve(cr, linearGradient(0, 4, 0, h - 6,
                                    {{0.0, lighten(g, 0.35)}, {0.55, g}, {1.0, shade(g, 0.25)}}));
    setSource(cr, shade(g, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    pill(cr, 14, 8, w - 28, 9);
    setSource(cr, kWhite, 0.45);
    cairo_fill(cr);
    out.savePng("UI/bar_fill.png", f);
    slices.add("UI/bar_fill", {22, 20, 22, 20});

    Canvas marker(48, 48);
    cr = marker.cr();
    // The glow's alpha reaches zero at 24, exactly the canvas edge, so it isn't cut off square.
    circle(cr, 24, 24, 24);
    fill(cr, radialGradient(24, 24, 0, 24, 24, 24,
                            {{0.0, kWhite, 1.0},
                             {0.35, rgb255(255, 246, 190), 0.9},
                             {1.0, palette::kYellow, 0.0}}));
    out.savePng("UI/bar_marker.png", marker);
}

void drawTickBoxes(ArtOutput& out) {
    const int s = 64;
    for (bool ticked : {false, true}) {
        Canvas c(s, s);
        cairo_t* cr = c.cr();
        // The 4 wide outline is centred on this path, so it reaches from 1 to 63 and fits on the
        // canvas.
        roundedRect(cr, 3, 3, s - 6, s - 6, 14);
        if (ticked) {
            fillPreserve(cr, linearGradient(0, 3, 0, s - 3,
                                            {{0.0, lighten(palette::kGreen, 0.2)},
                                             {1.0, shade(palette::kGreen, 0.15)}}));
            setSource(cr, shade(palette::kGreen, 0.4));
        } else {
            fillPreserve(
                cr, linearGradient(0, 3, 0, s - 3, {{0.0, rgb255(232, 236, 244)}, {0.3, kWhite}}));
            setSource(cr, rgb255(170, 180, 204));
        }
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (ticked) {
            // Round caps and joins are set after the box outline is done, and a new canvas per
            // state keeps them from carrying over.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            tickMark(cr, s / 2.0, s / 2.0, s * 0.8);
            setSource(cr, kWhite);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
        }
        out.savePng(ticked ? "UI/tickbox_ticked.png" : "UI/tickbox.png", c);
    }
}

void drawSpinner(ArtOutput& out) {
    const int s = 128;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    for (int i = 0; i < 12; ++i) {
        // Spokes are 30 degrees apart, starting at the top and going clockwise, since y points
        // down. Their alpha falls from 1.0 to 1 - 11 * 0.07 = 0.23.
        double a = -kPi / 2 + i * kPi / 6;
        cairo_move_to(cr, s / 2.0 + 30 * std::cos(a), s / 2.0 + 30 * std::sin(a));
        cairo_line_to(cr, s / 2.0 + 52 * std::cos(a), s / 2.0 + 52 * std::sin(a));
        setSource(cr, kWhite, 1.0 - i * 0.07);
        cairo_stroke(cr);
    }
    out.savePng("UI/spinner.png", c);
}

void drawSmallPieces(ArtOutput& out, Slices& slices) {
    Canvas toast(96, 96);
    roundedRect(toast.cr(), 0, 0, 96, 96, kRadius);
    setSource(toast.cr(), rgb255(16, 18, 38), 0.8);
    cairo_fill(toast.cr());
    out.savePng("UI/toast.png", toast);
    // The radius of 24 plus 4 spare pixels, which leaves a centre of 40 x 40 to stretch.
    slices.add("UI/toast", {28, 28, 28, 28});

    Canvas mask(4, 4);
    cairo_set_source_rgb(mask.cr(), 1, 1, 1);
    cairo_paint(mask.cr());
    out.savePng("UI/mask.png", mask);

    // Switch track and its two knobs (on: green, off: grey).
    Canvas track(160, 72);
    pill(track.cr(), 2, 2, 156, 68);
    fillPreserve(
        track.cr(),
        linearGradient(0, 2, 0, 70, {{0.0, rgb255(176, 186, 208)}, {0.4, rgb255(214, 221, 236)}}));
    setSource(track.cr(), rgb255(160, 170, 196));
    cairo_set_line_width(track.cr(), 3);
    cairo_stroke(track.cr());
    out.savePng("UI/switch_track.png", track);
    slices.add("UI/switch_track", {36, 34, 36, 34});
    for (bool on : {true, false}) {
        Canvas knob(72, 72);
        // The shadow's circle sits 2 lower than the knob's own centre, so it shows mainly below
        // the knob.
        dropShadow(
            knob, [](cairo_t* g) { circle(g, 36, 36, 30); }, 0, 3, 4, kInk, 0.35);
        glossySphere(knob.cr(), 36, 34, 30, on ? palette::kGreen : palette::kGrey, 3);
        out.savePng(on ? "UI/switch_on.png" : "UI/switch_off.png", knob);
    }

    Canvas dot(32, 32);
    // White disc of radius 15 under a red one of 12, which leaves a rim 3 wide that sets the dot
    // off from its background.
    circle(dot.cr(), 16, 16, 15);
    setSource(dot.cr(), kWhite);
    cairo_fill(dot.cr());
    glossySphere(dot.cr(), 16, 16, 12, palette::kRed, 0);
    out.savePng("UI/red_dot.png", dot);

    // Reward glow: soft rays around a bright middle, pale gold.
    const int g = 512;
    const double m = g / 2.0;
    const Rgb light = rgb255(255, 238, 176);
    Canvas glowPic(g, g);
    cairo_t* cr = glowPic.cr();
    for (int i = 0; i < 16; ++i) {
        // Sixteen wedges, 22.5 degrees apart and 12 wide, leave gaps of 10.5. They are gathered in
        // one path, so a single gradient fill fades them together.
        double a = i * kPi / 8, half = kPi / 30;
        cairo_move_to(cr, m, m);
        cairo_arc(cr, m, m, m, a - half, a + half);
        cairo_close_path(cr);
    }
    fill(cr, radialGradient(m, m, 0, m, m, m,
                            {{0.0, light, 0.9}, {0.5, light, 0.35}, {1.0, light, 0.0}}));
    circle(cr, m, m, m * 0.55);
    fill(cr, radialGradient(m, m, 0, m, m, m * 0.55, {{0.0, kWhite, 0.9}, {1.0, light, 0.0}}));
    // Blurred after both the rays and the middle are in place, so the hard wedge edges soften and
    // the two blend.
    blur(glowPic.surface(), 6);
    out.savePng("UI/glow.png", glowPic);

    // A twinkling star of the home screen's sky: a four-pointed sparkle in a soft halo, white so
    // the game can tint it for each background.
    Canvas twinkle(64, 64);
    cairo_t* t = twinkle.cr();
    circle(t, 32, 32, 30);
    fill(t, radialGradient(32, 32, 0, 32, 32, 30, {{0.0, kWhite, 0.55}, {1.0, kWhite, 0.0}}));
    sparkle(t, 32, 32, 26);
    setSource(t, kWhite);
    cairo_fill(t);
    out.savePng("UI/twinkle.png", twinkle);
}

// The title card's band: a deep violet ribbon with gold edges that fades out at both ends.
void drawChapterBand(ArtOutput& out, Slices& slices) {
    const int w = 240, h = 230, fade = 100;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb deep = rgb255(18, 14, 58), mid = rgb255(70, 40, 158);
    // The band spans 14 to 216 and the gold edges take 6 to 12 and 218 to 224, so a clear gap of 2
    // separates them.
    cairo_rectangle(cr, 0, 14, w, h - 28);
    fill(cr, linearGradient(0, 14, 0, h - 14, {{0.0, deep}, {0.5, mid}, {1.0, deep}}));
    cairo_rectangle(cr, 0, 20, w, 26);
    fill(cr, linearGradient(0, 20, 0, 46, {{0.0, kWhite, 0.22}, {1.0, kWhite, 0.0}}));
    for (double y : {6.0, h - 12.0}) {
        cairo_rectangle(cr, 0, y, w, 6);
        setSource(cr, palette::kYellow);
        cairo_fill(cr);
    }
    // Fade both ends: multiply the alpha by a ramp.
    cairo_pattern_t* ramp = linearGradient(0, 0, w, 0,
                                           {{0.0, kWhite, 0.0},
                                            {double(fade) / w, kWhite, 0.97},
                                            {1.0 - double(fade) / w, kWhite, 0.97},
                                            {1.0, kWhite, 0.0}});
    // The fade goes through a second surface because the band would otherwise be source and target
    // of the same drawing. cairo_mask paints the band there with its alpha multiplied by the
    // ramp's.
    cairo_surface_t* copy =
        cairo_surface_create_similar_image(c.surface(), CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* g = cairo_create(copy);
    cairo_set_source_surface(g, c.surface(), 0, 0);
    cairo_mask(g, ramp);
    cairo_destroy(g);
    cairo_pattern_destroy(ramp);
    cairo_save(cr);
    // SOURCE replaces the pixels, alpha included. With the default operator the faded copy would
    // be laid over the band at full strength and the ends would stay solid.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, copy, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(copy);
    out.savePng("UI/chapter_band.png", c);
    // The faded ends are kept at their width and the flat 40 pixels between them stretch. With
    // insets of 1 above and below, nearly the whole height stretches too.
    slices.add("UI/chapter_band", {fade, 1, fade, 1});
}

}  // namespace

// The drawing functions that take slices record their insets in it as they save pictures, so the
// JSON has to be written after the last of them, drawShopPieces included.
void generateUi(ArtOutput& out, const Fonts& fonts) {
    Slices slices;
    drawPanel(out, slices);
    // The name goes into the file name and the slice key: blue gives UI/btn_blue and
    // UI/btn_blue_pressed.
    const struct {
        const char* name;
        Rgb colour;
    } buttons[] = {{"blue", palette::kBlue},   {"yellow", palette::kYellow},
                   {"green", palette::kGreen}, {"orange", palette::kOrange},
                   {"cyan", palette::kCyan},   {"grey", palette::kGrey}};
    for (const auto& b : buttons) {
        drawButton(out, slices, b.name, b.colour, false);
        drawButton(out, slices, b.name, b.colour, true);
    }
    drawBar(out, slices);
    drawTickBoxes(out);
    drawSpinner(out);
    drawSmallPieces(out, slices);
    drawChapterBand(out, slices);
    drawLogo(out, fonts);
    drawShopPieces(out, slices);
    out.saveBytes("UI/slices.json", slices.text());
}

}  // namespace artgen
