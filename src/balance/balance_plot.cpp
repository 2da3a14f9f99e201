/*
 * Renders the report as one image: a heading, then four equal panels, two by two. DrawBalancePlot
 * owns the surface and context and lends the context to functions that draw one panel each. These
 * take their figures from the career summary functions, size a Panel to them, draw its axes and
 * then the data, placed in pixels by Panel's X and Y. Colour, line width and dash pattern live in
 * the shared context, so each drawing step sets what it needs, and the steps that dash a line
 * switch dashing off again.
 */
#include "balance/balance_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace balance {
namespace {

// The heading takes the top 90 pixels; the rest splits into four panels of 1600 / 2 = 800 by (1200
// - 90) / 2 = 555 pixels.
constexpr int kWidth = 1600, kHeight = 1200;

// Channels run from 0 to 1, as cairo takes them.
struct Colour {
    double r, g, b;
};
constexpr Colour kInk{0.13, 0.14, 0.20}, kGrid{0.88, 0.89, 0.92}, kBlue{0.16, 0.42, 0.85},
    kGold{0.88, 0.60, 0.05}, kOrange{0.90, 0.33, 0.18}, kGreen{0.22, 0.62, 0.30},
    kGrey{0.70, 0.72, 0.76};

void Set(cairo_t* cr, Colour c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Puts the baseline at y. alignX is the fraction of the text's advance width that lies left of x:
// 0 starts the text there, 0.5 centres it, 1 ends it there. rotate is in radians.
void Text(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold,
          double alignX = 0, double rotate = 0) {
    cairo_select_font_face(cr, "Roboto", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Moving the origin to the anchor before rotating makes the text turn about (x, y). The
    // restore undoes both, so later drawing is neither shifted nor turned.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rotate);
    cairo_move_to(cr, -e.x_advance * alignX, 0);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

/// A step of 1, 2 or 5 times a power of ten that gives about `count` ticks up to `max`.
double NiceStep(double max, int count) {
    // The floor of 1e-9 keeps log10 away from zero. With max 60 and count 8, raw is 7.5 and power
    // is 1; 1, 2 and 5 are too small, so the step is 10 and the ticks run from 0 to 60.
    const double raw = std::max(max, 1e-9) / count;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    // Reached only if rounding in log10 or pow leaves raw just above ten times power.
    return 10 * power;
}

std::string Number(double v) {
    char buf[32];
    // Long values shrink to whole thousands to keep tick labels short: 12000 becomes "12k", while
    // 2500 stays "2500".
    if (std::fabs(v) >= 10000) {
        std::snprintf(buf, sizeof buf, "%.0fk", v / 1000);
    } else {
        std::snprintf(buf, sizeof buf, "%g", v);
    }
    return buf;
}

/// A panel's frame, title, axis titles and grid; maps data to pixels.
class Panel {
  public:
    // Takes the panel's outer box and keeps the plot area inside it: 80 pixels are left free on
    // the left, 30 on the right, 50 above and 60 below for titles and tick labels. An 800 by 555
    // panel thus plots on 690 by 445. Maxima are raised to at least 1, so X and Y never divide by
    // zero.
    Panel(cairo_t* cr, double x, double y, double w, double h, double xMax, double yMax)
        : cr_(cr),
          x_(x + 80),
          y_(y + 50),
          w_(w - 110),
          h_(h - 110),
          xMax_(std::max(xMax, 1.0)),
          yMax_(std::max(yMax, 1.0)) {}

    double X(double v) const { return x_ + w_ * v / xMax_; }
    // Cairo's y grows downwards, so the value is subtracted from the bottom edge: 0 lands on the
    // bottom and yMax_ on the top.
    double Y(double v) const { return y_ + h_ - h_ * v / yMax_; }

    void Axes(const std::string& title, const std::string& xTitle, const std::string& yTitle,
              bool yTicks = true) {
        Set(cr_, kInk);
        Text(cr_, title, x_, y_ - 18, 22, true);
        cairo_set_line_width(cr_, 1);
        const double xStep = NiceStep(xMax_, 8);
        // Repeated adding can overshoot the maximum by a rounding error; the small tolerance keeps
        // the last tick from being lost.
        for (double v = 0; v <= xMax_ + 1e-9; v += xStep) {
            Set(cr_, kGrid);
            cairo_move_to(cr_, X(v), y_);
            cairo_line_to(cr_, X(v), y_ + h_);
            cairo_stroke(cr_);
            Set(cr_, kInk);
            Text(cr_, Number(v), X(v), y_ + h_ + 22, 15, false, 0.5);
        }
        // Panels with one row per career pass false and write seeds in this margin themselves.
        if (yTicks) {
            const double yStep = NiceStep(yMax_, 6);
            for (double v = 0; v <= yMax_ + 1e-9; v += yStep) {
                Set(cr_, kGrid);
                cairo_move_to(cr_, x_, Y(v));
                cairo_line_to(cr_, x_ + w_, Y(v));
                cairo_stroke(cr_);
                Set(cr_, kInk);
                Text(cr_, Number(v), x_ - 10, Y(v) + 5, 15, false, 1);
            }
        }
        // The frame comes after the grid so that the grid's end lines do not cover it.
        Set(cr_, kInk);
        cairo_set_line_width(cr_, 1.5);
        cairo_rectangle(cr_, x_, y_, w_, h_);
        cairo_stroke(cr_);
        Text(cr_, xTitle, x_ + w_ / 2, y_ + h_ + 50, 16, false, 0.5);
        Text(cr_, yTitle, x_ - 58, y_ + h_ / 2, 16, false, 0.5, -M_PI / 2);
    }

    // Entry 0 stands for minute 1, hence the + 1 on each index. Both edges should have the same
    // length, as BandOf makes them.
    void Band(const std::vector<double>& low, const std::vector<double>& high, Colour c,
              double alpha) {
        if (low.empty()) return;
        cairo_move_to(cr_, X(1), Y(low[0]));
        for (size_t i = 1; i < low.size(); ++i) cairo_line_to(cr_, X(double(i) + 1), Y(low[i]));
        // The outline runs out along the low edge and back along the high one, so that closing it
        // encloses the area between. The test before the decrement lets the unsigned index stop
        // after 0.
        for (size_t i = high.size(); i-- > 0;) cairo_line_to(cr_, X(double(i) + 1), Y(high[i]));
        cairo_close_path(cr_);
        Set(cr_, c, alpha);
        cairo_fill(cr_);
    }

    void Line(const std::vector<double>& values, Colour c, bool dashed) {
        if (values.empty()) return;
        const double dash[] = {10, 6};
        // A dash count of 0 means a solid line. The pattern takes effect at the stroke, so it must
        // stay set until then.
        cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0);
        cairo_set_line_width(cr_, 3);
        cairo_move_to(cr_, X(1), Y(values[0]));
        for (size_t i = 1; i < values.size(); ++i)
            cairo_line_to(cr_, X(double(i) + 1), Y(values[i]));
        Set(cr_, c);
        cairo_stroke(cr_);
        // Without this reset, grid lines and frames drawn later would come out dashed as well.
        cairo_set_dash(cr_, nullptr, 0, 0);
    }

    /// Legend rows from the top left inside the panel.
    void Legend(int row, const std::string& label, Colour c, bool dashed, bool band) {
        // Rows are 24 pixels apart: row 0 sits 24 pixels below the top edge, row 2 at 72.
        const double lx = x_ + 16, ly = y_ + 24 + row * 24;
        if (band) {
            Set(cr_, c, 0.25);
            cairo_rectangle(cr_, lx, ly - 10, 34, 14);
            cairo_fill(cr_);
        } else {
            const double dash[] = {8, 5};
            cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0);
            cairo_set_line_width(cr_, 3);
            cairo_move_to(cr_, lx, ly - 3);
            cairo_line_to(cr_, lx + 34, ly - 3);
            Set(cr_, c);
            cairo_stroke(cr_);
            cairo_set_dash(cr_, nullptr, 0, 0);
        }
        Set(cr_, kInk);
        Text(cr_, label, lx + 44, ly + 2, 15, false);
    }

    double w() const { return w_; }
    double h() const { return h_; }
    double left() const { return x_; }
    double top() const { return y_; }

  private:
    cairo_t* cr_;
    double x_, y_, w_, h_, xMax_, yMax_;
};

// The 0 for an empty list lets a missing comparison drop out of the maximum in CurvePanel.
double MaxOf(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void CurvePanel(cairo_t* cr, double x, double y, const std::vector<Career>& careers, int minutes,
                const std::vector<Career>* compare, int compareMinutes, const std::string& field,
                const std::string& title, const std::string& yTitle, Colour colour) {
    const balance::Band now = BandOf(careers, field, minutes);
    balance::Band before;
    if (compare) before = BandOf(*compare, field, compareMinutes);
    // Both reports share one scale, with a tenth of headroom above the higher 90 % edge.
    const double yMax = std::max(MaxOf(now.p90), MaxOf(before.p90)) * 1.1;
    // The time axis covers the longer report: 60 minutes against a compared 120 leaves the new
    // curve ending halfway. compareMinutes counts even when compare is null, so callers pass 0
    // then.
    Panel p(cr, x, y, kWidth / 2.0, (kHeight - 90) / 2.0, std::max(minutes, compareMinutes), yMax);
    p.Axes(title, "simulated minutes", yTitle);
    // The comparison goes down first, which leaves the new band and median on top of it.
    if (compare) {
        p.Band(before.p10, before.p90, kGrey, 0.25);
        p.Line(before.median, kOrange, true);
    }
    p.Band(now.p10, now.p90, colour, 0.25);
    p.Line(now.median, colour, false);
    p.Legend(0, "median", colour, false, false);
    p.Legend(1, "10-90 % of careers", colour, false, true);
    if (compare) p.Legend(2, "median, compared report", kOrange, true, false);
}

void UpgradePanel(cairo_t* cr, double x, double y, const std::vector<Career>& careers,
                  int minutes) {
    const double rows = std::max<double>(1, careers.size());
    // Careers sit at rows 1 to N on a scale of N + 1, which leaves one row's space at the bottom
    // and at the top.
    Panel p(cr, x, y, kWidth / 2.0, (kHeight - 90) / 2.0, minutes, rows + 1);
    p.Axes("Minute of each upgrade purchase", "simulated minutes", "career (seed)", false);
    size_t purchases = 0;
    for (const auto& c : careers) purchases += UpgradeMinutes(c).size();
    if (purchases == 0) {
        Set(cr, kGrey);
        Text(cr, "no upgrade bought in any career", p.left() + p.w() / 2, p.top() + p.h() / 2, 20,
             true, 0.5);
    }
    for (size_t i = 0; i < careers.size(); ++i) {
        const double row = double(i) + 1;
        Set(cr, kInk);
        // Beyond 24 careers the rows get too tight for text of size 13, so only every fourth is
        // labelled.
        if (careers.size() <= 24 || i % 4 == 0)
            Text(cr, std::to_string(careers[i].seed), p.left() - 10, p.Y(row) + 5, 13, false, 1);
        const auto bought = UpgradeMinutes(careers[i]);
        for (size_t k = 0; k < bought.size(); ++k) {
            // Purchases in the same minute stack slightly to the right, so each one shows.
            const int same = static_cast<int>(
                std::count(bought.begin(), bought.begin() + static_cast<long>(k), bought[k]));
            // A purchase counted in minute 5 happened between 4 and 5, so its dot is centred at
            // 4.5. A second one in that minute moves 4 pixels right, a third 8.
            cairo_arc(cr, p.X(bought[k] - 0.5) + same * 4, p.Y(row), 4.5, 0, 2 * M_PI);
            Set(cr, kBlue, 0.75);
            cairo_fill(cr);
        }
    }
}

void SharePanel(cairo_t* cr, double x, double y, const std::vector<Career>& careers) {
    // Three empty rows on top keep the legend clear of the bars.
    const double rows = std::max<double>(1, careers.size());
    Panel p(cr, x, y, kWidth / 2.0, (kHeight - 90) / 2.0, 100, rows + 3);
    p.Axes("Share of time: arena against screens and dialogs", "% of simulated time",
           "career (seed)", false);
    // Bars shrink with the number of careers and never exceed 18 pixels. For 40 careers, 445 / 41
    // * 0.7 gives about 7.6 pixels in rows about 10.3 apart.
    const double barHeight = std::min(18.0, p.h() / (rows + 1) * 0.7);
    for (size_t i = 0; i < careers.size(); ++i) {
        const double row = double(i) + 1;
        // A career without samples has share 0 and shows as a full grey bar.
        const double share = ArenaShare(careers[i]) * 100;
        Set(cr, kGreen, 0.85);
        cairo_rectangle(cr, p.X(0), p.Y(row) - barHeight / 2, p.X(share) - p.X(0), barHeight);
        cairo_fill(cr);
        Set(cr, kGrey, 0.6);
        cairo_rectangle(cr, p.X(share), p.Y(row) - barHeight / 2, p.X(100) - p.X(share), barHeight);
        cairo_fill(cr);
        Set(cr, kInk);
        if (careers.size() <= 24 || i % 4 == 0)
            Text(cr, std::to_string(careers[i].seed), p.left() - 10, p.Y(row) + 5, 13, false, 1);
    }
    p.Legend(0, "arena, time running", kGreen, false, true);
    p.Legend(1, "home screen, dialogs, loading", kGrey, false, true);
}

}  // namespace

// Returns false and sets error when the image cannot be made or written; on success error is left
// as it was.
bool DrawBalancePlot(const std::vector<Career>& careers, int minutes,
                     const std::vector<Career>* compare, int compareMinutes,
                     const std::string& pngPath, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    // A new image surface starts out black, so the background has to be painted first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Set(cr, kInk);
    Text(cr, "Orb Strike balance report", 40, 48, 30, true);
    std::string subtitle = std::to_string(careers.size()) + " careers of " +
                           std::to_string(minutes) + " simulated minutes, bot playing and spending";
    if (compare) subtitle += "; dashed: " + std::to_string(compare->size()) + " careers compared";
    Text(cr, subtitle, 40, 78, 18, false);
    const double top = 90, half = (kHeight - 90) / 2.0;
    CurvePanel(cr, 0, top, careers, minutes, compare, compareMinutes, "level", "Level over time",
               "level", kBlue);
    CurvePanel(cr, kWidth / 2.0, top, careers, minutes, compare, compareMinutes, "coins",
               "Coins held over time", "coins held", kGold);
    UpgradePanel(cr, 0, top + half, careers, minutes);
    SharePanel(cr, kWidth / 2.0, top + half, careers);
    cairo_destroy(cr);
    // Cairo objects remember their first failure and ignore later drawing, so a surface that could
    // not be created also shows up in this one status.
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace balance
