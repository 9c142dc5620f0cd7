/*
 * Collects a run's wallet, income and keeper activity, then sums them up as one line of text or
 * draws them as a PNG chart. Record is fed the current state over time: it adds rises in money to
 * per-minute totals and keeps a thinned list of samples. Together with the marks of passed targets
 * these feed SlowestStep and LongestIdle, which both SummaryLine and Write use, so text and
 * picture agree. Samples and marks are expected in time order, since stretches are measured from
 * one entry to the next.
 */
#include "app/RunReport.h"

#include <algorithm>
#ifndef __EMSCRIPTEN__
#include <cairo.h>
#endif
#include <cmath>
#include <fmt/format.h>

namespace app {

#ifndef __EMSCRIPTEN__ // the chart is drawn with cairo, which the browser build does without
namespace {

// Colour channels from 0 to 1, as cairo takes them.
struct Rgb {
    double r, g, b;
};

// Indexed by the numeric value of Doing, so the rows must stay in the order of the enum. The
// legend reads a row for each value below Count, so a new activity needs its colour here as well.
constexpr Rgb kDoingColours[] = {
    {0.95, 0.55, 0.15}, // catching
    {0.30, 0.70, 0.30}, // settling
    {0.25, 0.55, 0.95}, // serving
    {0.85, 0.25, 0.35}, // buying
    {0.95, 0.80, 0.20}, // collecting
    {0.60, 0.40, 0.85}, // menu
    {0.15, 0.75, 0.75}, // riding
    {0.60, 0.60, 0.60}, // other
    {0.88, 0.88, 0.88}, // waiting
};

// The panels in Write are placed at absolute pixel positions, so a change of the picture's size
// means moving them too.
constexpr int kWidth = 1600, kHeight = 1000;
// The left margin holds the tick numbers, which end 8 pixels before the plot, and the upright axis
// label further out.
constexpr double kLeft = 110, kRight = 40;

void SetColour(cairo_t* cr, const Rgb& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// `y` is the baseline of the text, not its top. `align` is the share of the text's width that lies
// left of `x`: 0 starts there, 0.5 centres on it and 1 ends there.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold = false,
          double align = 0.0) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - align * e.x_advance, y);
    cairo_show_text(cr, text.c_str());
}

// A round step for axis ticks covering `span` in about `ticks` steps.
double NiceStep(double span, int ticks) {
    // A span of 108 in 5 ticks gives 21.6, whose power of ten is 10; of 10, 20, 50 and 100 the
    // first that is large enough is 50. The floor keeps a span of zero away from the logarithm.
    const double raw = std::max(span / ticks, 1e-9);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag) return m * mag;
    // Reached just when rounding in the logarithm leaves `raw` a hair above ten times `mag`.
    return 10 * mag;
}

// Maps run values to pixels for one plot. Both ranges must be wider than zero, because X and Y
// divide by them.
struct Panel {
    double top, height;
    double xMin, xMax, yMin, yMax;
    double X(double v) const { return kLeft + (v - xMin) / (xMax - xMin) * (kWidth - kLeft - kRight); }
    // Pixels count downwards, so the value is subtracted from the bottom edge: yMin lands on the
    // bottom and yMax on the top.
    double Y(double v) const { return top + height - (v - yMin) / (yMax - yMin) * height; }
};

// Draws the grid, the tick numbers and the frame. Write calls it before drawing the data, so that
// the curves and bars lie on top of the grid.
void Axes(cairo_t* cr, const Panel& p, const std::string& yLabel, bool minutesAxis) {
    cairo_set_line_width(cr, 1);
    const double yStep = NiceStep(p.yMax - p.yMin, 5);
    // Starts at the first multiple of the step inside the range, so that zero falls on a line:
    // from -30 with a step of 20 the ticks are -20, 0, 20. The slack keeps the top tick when the
    // additions round slightly upwards.
    for (double v = std::ceil(p.yMin / yStep) * yStep; v <= p.yMax + 1e-9; v += yStep) {
        cairo_set_source_rgb(cr, 0.90, 0.90, 0.90);
        cairo_move_to(cr, kLeft, p.Y(v));
        cairo_line_to(cr, kWidth - kRight, p.Y(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        Text(cr, kLeft - 8, p.Y(v) + 4, fmt::format("{:.0f}", v), 12, false, 1.0);
    }
    if (minutesAxis) {
        // The step is chosen in minutes and then turned into seconds: an hour in 12 ticks gives 5
        // minutes, or 300. It is at least one minute, because labels without decimals would repeat
        // on a finer step.
        const double xStep = std::max(1.0, NiceStep((p.xMax - p.xMin) / 60.0, 12)) * 60.0;
        for (double t = 0; t <= p.xMax + 1e-9; t += xStep) {
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
            Text(cr, p.X(t), p.top + p.height + 16, fmt::format("{:.0f}", t / 60.0), 12, false, 0.5);
        }
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, kLeft, p.top, kWidth - kLeft - kRight, p.height);
    cairo_stroke(cr);
    // The rotation for the upright label is undone by the restore below; otherwise later drawing
    // would be turned as well.
    cairo_save(cr);
    cairo_translate(cr, 28, p.top + p.height / 2);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, 0, 0, yLabel, 14, true, 0.5);
    cairo_restore(cr);
}

} // namespace
#endif

// The switch has no default, so a compiler can warn when a new activity is left without a name.
// Waiting leaves the switch and gets its name from the last line.
const char* RunReport::DoingName(Doing d) {
    switch (d) {
    case Doing::Catching:
        return "catching";
    case Doing::Settling:
        return "settling";
    case Doing::Serving:
        return "serving the desk";
    case Doing::Buying:
        return "buying";
    case Doing::Collecting:
        return "collecting money";
    case Doing::Menu:
        return "in the menu";
    case Doing::Riding:
        return "riding";
    case Doing::Other:
        return "other";
    case Doing::Waiting:
    case Doing::Count:
        break;
    }
    return "waiting";
}

// Sorts the activity and label texts into one of the chart's kinds. The activity decides first;
// the label matters for "money" and for activities not known here.
RunReport::Doing RunReport::FromActivity(const std::string& activity, const std::string& label) {
    if (activity.empty()) return Doing::Waiting;
    if (activity == "catch") return Doing::Catching;
    if (activity == "settle") return Doing::Settling;
    if (activity == "serve") return Doing::Serving;
    if (activity == "menu") return Doing::Menu;
    if (activity == "ride") return Doing::Riding;
    // Money covers both directions, so the start of the label tells them apart: "buy" or "pay" is
    // spending, anything else is collecting.
    if (activity == "money")
        return label.rfind("buy", 0) == 0 || label.rfind("pay", 0) == 0 ? Doing::Buying : Doing::Collecting;
    if (label.rfind("wait", 0) == 0) return Doing::Waiting;
    return Doing::Other;
}

// Takes the state at `time`, which may come far more often than the chart needs. Income is worked
// out on each call, before the thinning, so money earned between two samples is not lost.
void RunReport::Record(double time, long long dollars, Doing what) {
    if (!_started) {
        _started = true;
        // The first call just sets the baseline, so the money the run starts with does not show up
        // as income.
        _lastDollars = dollars;
    }
    // Falls are spending and are not subtracted from income. Changes between two calls are seen as
    // one: earning 80 and spending 50 in between counts as 30.
    if (dollars > _lastDollars) {
        const auto minute = static_cast<std::size_t>(std::max(0.0, time) / 60.0);
        // Time 125 falls in minute 2. Quiet minutes skipped on the way are filled with zero, so
        // the index stays the minute number.
        if (_income.size() <= minute) _income.resize(minute + 1, 0);
        _income[minute] += dollars - _lastDollars;
    }
    _lastDollars = dollars;
    if (time + 1e-9 < _nextSample) return;
    _samples.push_back({time, dollars, what});
    // Due at the next whole second, not one second later: after a sample at 12.4 the next is due
    // at 13.0, so slow frames do not make the samples drift.
    _nextSample = std::floor(time) + 1.0;
}

// The first step is measured from time 0 and each later one from the mark before it. Of equal
// steps the earliest wins. Time after the last mark is not a step, and without marks the target
// stays empty, which the callers use to leave the sentence out.
RunReport::Stretch RunReport::SlowestStep() const {
    Stretch best;
    double from = 0;
    for (const Mark& m : _marks) {
        if (m.Time - from > best.Length) best = {from, m.Time - from, m.Target};
        from = m.Time;
    }
    return best;
}

// Joins neighbouring samples of Waiting or Other into one stretch, so a switch between those two
// does not break it.
RunReport::Stretch RunReport::LongestIdle() const {
    Stretch best;
    const auto idle = [](Doing d) { return d == Doing::Waiting || d == Doing::Other; };
    for (std::size_t i = 0; i < _samples.size();) {
        if (!idle(_samples[i].What)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < _samples.size() && idle(_samples[j].What))
            ++j;
        // A stretch lasts until the first busy sample: idle at 10, 11 and 12 and busy at 13 makes
        // 3 seconds. One still open at the end stops at the last sample, where the record ends.
        const double end = j < _samples.size() ? _samples[j].Time : _samples.back().Time;
        if (end - _samples[i].Time > best.Length) best = {_samples[i].Time, end - _samples[i].Time, {}};
        // Goes on from the end of the stretch, so each sample is looked at once as part of a
        // stretch.
        i = j;
    }
    return best;
}

std::string RunReport::SummaryLine() const {
    const double end = _samples.empty() ? 0.0 : _samples.back().Time;
    const Stretch step = SlowestStep(), idle = LongestIdle();
    // A negative finish time means that the run has not finished; the last sample's time is then
    // given instead.
    std::string line = _finishedAt >= 0 ? fmt::format("finished at {:.1f} min", _finishedAt / 60.0)
                                        : fmt::format("not finished after {:.1f} min", end / 60.0);
    line += fmt::format(", {} targets passed", _marks.size());
    if (!step.Target.empty())
        line += fmt::format("; slowest step {:.1f} min to {} (from {:.1f} min)", step.Length / 60.0,
                            step.Target, step.Start / 60.0);
    line += fmt::format("; longest idle stretch {:.1f} min (from {:.1f} min)", idle.Length / 60.0,
                        idle.Start / 60.0);
    return line;
}

#ifdef __EMSCRIPTEN__
bool RunReport::Write(const std::filesystem::path& path, std::string* error) const {
    if (error) *error = "run report " + path.string() + ": the browser build draws no charts";
    return false;
}
#else
// Draws from top to bottom: heading, wallet, income, activity strip and legend. A failure is
// reported after the drawing, when the file is written.
bool RunReport::Write(const std::filesystem::path& path, std::string* error) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // At least one minute wide, so that an empty or very short run still gives the panels a time
    // range to divide by.
    const double end = std::max(60.0, _samples.empty() ? 60.0 : _samples.back().Time);
    // Starting from 10 and 0 keeps the scale from collapsing when the wallet stays empty, and
    // keeps zero in view.
    long long maxDollars = 10, minDollars = 0;
    for (const Sample& s : _samples) {
        maxDollars = std::max(maxDollars, s.Dollars);
        minDollars = std::min(minDollars, s.Dollars);
    }

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    std::string heading = Title.empty() ? "Run" : Title;
    heading += _finishedAt >= 0 ? fmt::format(": finished at {:.1f} min", _finishedAt / 60.0)
                                : fmt::format(": {:.1f} min, not finished", end / 60.0);
    heading += fmt::format(", {} targets passed", _marks.size());
    Text(cr, kLeft, 32, heading, 22, true);
    {
        const Stretch step = SlowestStep(), idle = LongestIdle();
        std::string sub;
        if (!step.Target.empty())
            sub = fmt::format("slowest step: {:.1f} min to {} (from {:.1f} min)   ", step.Length / 60.0,
                              step.Target, step.Start / 60.0);
        sub += fmt::format("longest idle stretch: {:.1f} min (from {:.1f} min)", idle.Length / 60.0,
                           idle.Start / 60.0);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        Text(cr, kLeft, 56, sub, 14);
    }

    // The wallet, with a marker and a label for every target passed.
    Panel wallet{70, 470, 0, end, static_cast<double>(minDollars), maxDollars * 1.08};
    Axes(cr, wallet, "wallet ($)", true);
    for (std::size_t i = 0; i < _marks.size(); ++i) {
        const double x = wallet.X(_marks[i].Time);
        cairo_set_source_rgba(cr, 0.85, 0.25, 0.35, 0.55);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, wallet.top);
        cairo_line_to(cr, x, wallet.top + wallet.height);
        cairo_stroke(cr);
        cairo_save(cr);
        // Shifts neighbouring labels by 0, 4 or 8 pixels in turn, which helps to tell targets
        // passed close together apart.
        cairo_translate(cr, x + 3, wallet.top + 6 + static_cast<double>(i % 3) * 4);
        cairo_rotate(cr, M_PI / 2);
        cairo_set_source_rgb(cr, 0.55, 0.1, 0.2);
        Text(cr, 0, 0, _marks[i].Target, 11);
        cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.45, 0.2);
    cairo_set_line_width(cr, 2.2);
    for (std::size_t i = 0; i < _samples.size(); ++i) {
        const double x = wallet.X(_samples[i].Time), y = wallet.Y(static_cast<double>(_samples[i].Dollars));
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);

    // Income per minute.
    long long maxIncome = 10;
    for (long long v : _income)
        maxIncome = std::max(maxIncome, v);
    Panel income{600, 180, 0, end, 0, maxIncome * 1.1};
    Axes(cr, income, "earned / min", true);
    for (std::size_t m = 0; m < _income.size(); ++m) {
        // One pixel is taken off each side, which leaves a gap between neighbouring bars.
        const double x0 = income.X(static_cast<double>(m) * 60.0) + 1;
        // The last minute is cut where the run ends: after 150 seconds the third bar covers 120 to
        // 150.
        const double x1 = income.X(std::min(end, static_cast<double>(m + 1) * 60.0)) - 1;
        cairo_set_source_rgb(cr, 0.25, 0.55, 0.95);
        // In a very long run a minute can be narrower than the gap, so the width is held at one
        // pixel or more and the bar stays visible.
        cairo_rectangle(cr, x0, income.Y(static_cast<double>(_income[m])), std::max(1.0, x1 - x0),
                        income.Y(0) - income.Y(static_cast<double>(_income[m])));
        cairo_fill(cr);
    }

    // What the keeper was doing, one coloured stretch per sample.
    Panel strip{830, 60, 0, end, 0, 1};
    for (std::size_t i = 0; i < _samples.size();) {
        std::size_t j = i + 1; // one rectangle per stretch of the same activity, so no seams show
        while (j < _samples.size() && _samples[j].What == _samples[i].What)
            ++j;
        // Each stretch reaches to the first sample of the next activity, so the strip has no
        // holes; the last one reaches to the end of the time axis.
        const double t1 = j < _samples.size() ? _samples[j].Time : end;
        SetColour(cr, kDoingColours[static_cast<int>(_samples[i].What)]);
        cairo_rectangle(cr, strip.X(_samples[i].Time), strip.top, strip.X(t1) - strip.X(_samples[i].Time),
                        strip.height);
        cairo_fill(cr);
        i = j;
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, kLeft, strip.top, kWidth - kLeft - kRight, strip.height);
    cairo_stroke(cr);
    Text(cr, kLeft - 8, strip.top + 36, "keeper", 14, true, 1.0);
    Text(cr, (kLeft + kWidth - kRight) / 2, strip.top + strip.height + 20, "game time (minutes)", 13, false,
         0.5);
    double lx = kLeft;
    for (int d = 0; d < static_cast<int>(Doing::Count); ++d) {
        SetColour(cr, kDoingColours[d]);
        cairo_rectangle(cr, lx, 945, 16, 16);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        const std::string name = DoingName(static_cast<Doing>(d));
        Text(cr, lx + 22, 958, name, 13);
        // Moves on by an estimate of 8 pixels a letter plus room for the square: "riding" takes 88
        // pixels.
        lx += 40 + 8.0 * static_cast<double>(name.size());
    }

    // The surface holds its own reference, so it outlives the context and can still be written
    // below.
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Released before the status is looked at, so the failure path does not leak it.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error = fmt::format("--report {}: cannot write it ({})", path.string(),
                                 cairo_status_to_string(status));
        return false;
    }
    return true;
}
#endif

} // namespace app
