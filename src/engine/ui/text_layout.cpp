/*
 * Turns marked-up text into positioned runs, inline boxes and link rectangles. Parse cuts the text
 * into segments of one style; Build cuts those into atoms in one font each, measures them, fills
 * lines greedily and joins atoms into runs. Horizontal alignment is applied line by line, but
 * vertical alignment needs the total height, so it comes after the last line, and
 * PlaceBoxesAndLinks follows it. Fonts are chosen and measured in whole pixels, while positions
 * and widths are kept in canvas units, hence the divisions by k.
 */
#include "engine/ui/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {

struct Segment {
    std::string text;
    int size;
    FontStyle style;
    bool hasColor;
    Color color;
    int link = -1;
    float boxWidth = -1;  // an inline box when 0 or more (its text is empty)
};

enum class AtomKind { Word, Space, Cjk, Newline, Box };

// The smallest piece that line filling moves. Its segment index leads back to the style; text
// stays empty for Newline and Box.
struct Atom {
    int segment;
    std::string text;
    bool fallback;
    AtomKind kind;
    float width = 0;
};

// Reads one UTF-8 character at i, which must be inside s, and moves i past it. The bytes E4 B8 AD
// have two extra bytes, so 4, 38 and 2D combine to 4E2D. A bad first byte is skipped alone and a
// cut-off sequence jumps to the end, both giving FFFD; i moves forward in each case, which the
// calling loops need to finish.
char32_t Decode(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size()) {
            i = s.size();
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Characters that each become an atom of their own, so a line may break on either side of them.
// The ranges also take in kana, Hangul and full-width forms.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FA1F);
}

// Takes a known name or #RRGGBB[AA], with or without double quotes; out is left alone on failure.
bool ParseColor(std::string_view v, Color& out) {
    static constexpr std::pair<std::string_view, Color> kNamed[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
    };
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    for (const auto& [name, c] : kNamed) {
        if (name == v) {
            out = c;
            return true;
        }
    }
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
    unsigned long n = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        char ch = v[i];
        int d = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        n = n * 16 + d;
    }
    // Six digits get a full alpha byte appended, so #102030 becomes 102030FF and both forms unpack
    // alike.
    if (v.size() == 7) n = (n << 8) | 0xff;
    out = Color::FromBytes((n >> 24) & 0xff, (n >> 16) & 0xff, (n >> 8) & 0xff, n & 0xff);
    return true;
}

// The number after "width=" in a <quad ...> tag (a "%" after it is ignored); -1 when absent.
float QuadWidth(std::string_view tag) {
    // The leading space keeps a longer attribute name that merely ends in "width=" from matching.
    const size_t at = tag.find(" width=");
    if (at == std::string_view::npos) return -1;
    const std::string number(tag.substr(at + 7, tag.find_first_of(" %", at + 7) - (at + 7)));
    char* end = nullptr;
    const float w = std::strtof(number.c_str(), &end);
    // The whole number must parse. Writing !(w >= 0) turns away NaN as well as negatives, and the
    // upper limit stops infinity.
    if (number.empty() || end != number.c_str() + number.size() || !(w >= 0) || w > 1e5f) return -1;
    return w;
}

FontStyle Bolder(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::Black ? FontStyle::Black : FontStyle::Bold;
}

// Splits rich text into styled segments; tags it does not know stay as text.
void Parse(std::string_view text, const TextSettings& st, std::vector<Segment>& out) {
    // The bottom entry of each stack is the widget's own setting. Closing tags pop only above it,
    // so back() is valid throughout and a stray closing tag stays as text.
    std::vector<int> sizes{st.fontSize};
    std::vector<std::pair<bool, Color>> colors{{false, Color::White()}};
    // A depth, not a weight: nested <b> tags look the same as one, but each needs its own closing
    // tag.
    int bold = 0;
    int link = -1;
    std::string current;
    auto segment = [&](std::string text, float boxWidth) {
        FontStyle style = bold > 0 ? Bolder(st.style) : st.style;
        out.push_back({std::move(text), sizes.back(), style, colors.back().first,
                       colors.back().second, link, boxWidth});
    };
    // Must run before any change of style, since segment() stamps the text gathered so far with
    // the style in force at that moment.
    auto flush = [&] {
        if (current.empty()) return;
        segment(std::move(current), -1);
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (st.richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.starts_with("size=")) {
                    int v = std::atoi(std::string(tag.substr(5)).c_str());
                    // atoi gives 0 for something that is not a number, so such a tag is shown as
                    // text.
                    if (v > 0) {
                        flush();
                        sizes.push_back(v);
                    } else {
                        known = false;
                    }
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                } else if (tag.starts_with("color=")) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) {
                        flush();
                        colors.push_back({true, c});
                    } else {
                        known = false;
                    }
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b" && bold > 0) {
                    flush();
                    --bold;
                } else if (tag.starts_with("quad ") && QuadWidth(tag) >= 0) {
                    flush();
                    // A box of width 0 still counts as a box; -1 is what marks ordinary text.
                    segment({}, QuadWidth(tag));
                } else if (tag == "/quad") {
                    // The closing half of an inline box: nothing to show.
                } else if (tag.starts_with("link=") && tag.size() > 5 && tag.size() < 15 &&
                           tag.find_first_not_of("0123456789", 5) == std::string_view::npos) {
                    flush();
                    // The tag length allows one to nine digits, which fit an int. Links do not
                    // nest: a new one replaces the current one, and a closing tag ends linking
                    // altogether.
                    link = std::atoi(std::string(tag.substr(5)).c_str());
                } else if (tag == "/link" && link >= 0) {
                    flush();
                    link = -1;
                } else if (tag == "i" || tag == "/i") {
                    // No slanted face: shown upright.
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag only the "<" is taken as text here and scanning goes on right behind
        // it, so in "<foo<b>" the <b> still works.
        current += text[i];
        ++i;
    }
    flush();
}

// Never below 1, so a tiny scale still asks for a usable font size.
int PixelSize(int units, float k) {
    return std::max(1, static_cast<int>(std::lround(units * k)));
}

// Without a fallback font the main one stands in; the result can still be null, which MetricsFor
// checks.
TTF_Font* FontFor(FontStyle style, bool fallback, int px) {
    TTF_Font* f = fallback ? FontLibrary::Fallback(px) : FontLibrary::Get(style, px);
    return f ? f : FontLibrary::Get(style, px);
}

float Measure(const std::string& s, FontStyle style, bool fallback, int px, float k) {
    if (s.empty()) return 0;
    const int w = FontLibrary::TextWidth(FontFor(style, fallback, px), s);
    if (w < 0) {
        // No font: an estimate keeps layouts sensible.
        size_t chars = 0;
        for (size_t i = 0; i < s.size();) {
            Decode(s, i);
            ++chars;
        }
        // Four characters at 20 pixels and scale 2 come to 44 pixels, or 22 units.
        return chars * px * 0.55f / k;
    }
    return w / k;
}

struct Metrics {
    float lineSkip, ascent, height;
};

Metrics MetricsFor(FontStyle style, bool fallback, int px, float k) {
    TTF_Font* f = FontFor(style, fallback, px);
    if (!f) return {px * 1.17f / k, px * 0.93f / k, px * 1.17f / k};
    return {TTF_FontLineSkip(f) / k, TTF_FontAscent(f) / k, TTF_FontHeight(f) / k};
}

// Where the inline boxes landed, and the rectangles of the link spans, one per line and span.
template <class Lines>
void PlaceBoxesAndLinks(const Lines& lines, float offsetY, TextLayoutResult& out) {
    for (const auto& line : lines) {
        // Line tops have not had the vertical offset added, but run.y already has, which is why
        // only the top is shifted here.
        const float top = line.top + offsetY;
        for (size_t r = line.firstRun; r < line.endRun; ++r) {
            const TextRun& run = out.runs[r];
            if (run.box >= 0) {
                out.boxes[run.box] = {run.x, run.w, top, line.height, top + line.ascent};
            }
            if (run.link < 0) continue;
            // A box has no height of its own, so in a link it covers the full line.
            const float runTop = run.box >= 0 ? top : run.y;
            const float runHeight = run.box >= 0 ? line.height : run.h;
            LinkBox* last = out.links.empty() ? nullptr : &out.links.back();
            // Neighbouring runs of one link on the same line share a rectangle. The firstRun test
            // keeps a span that continues on the next line from stretching the rectangle above.
            if (last && last->id == run.link && r > line.firstRun &&
                out.runs[r - 1].link == run.link) {
                // Worked out before last->y changes, since the old top is needed to find the old
                // bottom.
                const float bottom = std::max(last->y + last->h, runTop + runHeight);
                last->y = std::min(last->y, runTop);
                last->h = bottom - last->y;
                last->w = run.x + run.w - last->x;
            } else {
                out.links.push_back({run.link, run.x, runTop, run.w, runHeight, top + line.ascent});
            }
        }
    }
}

}  // namespace

std::string TextLayout::StripTags(std::string_view text) {
    std::vector<Segment> segments;
    TextSettings st;
    // The default settings have richText on, which is what makes Parse remove the tags. Inline
    // boxes add nothing, and line breaks remain.
    Parse(text, st, segments);
    std::string out;
    for (auto& s : segments) out += s.text;
    return out;
}

void TextLayout::Build(std::string_view text, const TextSettings& st, Vec2 rectSize,
                       TextLayoutResult& out) {
    out.runs.clear();
    out.boxes.clear();
    out.links.clear();
    out.lineCount = 0;
    out.width = out.height = 0;
    out.end = {};
    // k divides every pixel measure below, so a scale of zero or less is replaced by 1.
    const float k = st.pixelsPerUnit > 0 ? st.pixelsPerUnit : 1;
    std::vector<Segment> segments;
    Parse(text, st, segments);

    // Atoms: words, spaces, single Chinese characters and line breaks, each in one font.
    std::vector<Atom> atoms;
    for (int si = 0; si < static_cast<int>(segments.size()); ++si) {
        const Segment& seg = segments[si];
        if (seg.boxWidth >= 0) {
            atoms.push_back({si, {}, false, AtomKind::Box, seg.boxWidth});
            continue;
        }
        const int px = PixelSize(seg.size, k);
        size_t i = 0;
        while (i < seg.text.size()) {
            size_t begin = i;
            char32_t cp = Decode(seg.text, i);
            AtomKind kind = cp == '\n'                  ? AtomKind::Newline
                            : (cp == ' ' || cp == '\t') ? AtomKind::Space
                            : IsCjk(cp)                 ? AtomKind::Cjk
                                                        : AtomKind::Word;
            // Chosen per character, so one word may be split into atoms of different fonts; line
            // filling puts it back together.
            bool fallback = kind != AtomKind::Newline && !FontLibrary::Has(seg.style, px, cp);
            std::string piece(seg.text.substr(begin, i - begin));
            if (kind == AtomKind::Newline || piece == "\r") {
                // Carriage returns are dropped, so "\r\n" makes one line break.
                if (piece != "\r") atoms.push_back({si, {}, false, AtomKind::Newline});
                continue;
            }
            Atom* last = atoms.empty() ? nullptr : &atoms.back();
            // Only like neighbours from the same segment join. Cjk atoms stay single to keep their
            // break points.
            bool joins = last && last->segment == si && last->kind == kind &&
                         kind != AtomKind::Cjk && last->fallback == fallback;
            if (joins) {
                last->text += piece;
            } else {
                atoms.push_back({si, std::move(piece), fallback, kind});
            }
        }
    }
    const float spacing = st.letterSpacing;
    for (Atom& a : atoms) {
        if (a.kind == AtomKind::Box) continue;
        const Segment& seg = segments[a.segment];
        if (a.kind == AtomKind::Newline) {
            a.width = 0;
        } else if (spacing == 0) {
            // Measured whole, as the finished run will be, rather than as a sum of letters.
            a.width = Measure(a.text, seg.style, a.fallback, PixelSize(seg.size, k), k);
        } else {
            // Letter by letter, as the characters are placed.
            a.width = 0;
            for (size_t c = 0; c < a.text.size();) {
                const size_t from = c;
                Decode(a.text, c);
                a.width += Measure(a.text.substr(from, c - from), seg.style, a.fallback,
                                   PixelSize(seg.size, k), k) +
                           spacing;
            }
        }
    }

    // Greedy line filling over unbreakable groups.
    struct Line {
        // A newline atom belongs to no line: the range ends before it and the next one starts
        // after it.
        size_t first, last;  // atoms [first, last)
        float width;
    };
    std::vector<Line> lines;
    // Without wrapping the limit is simply too large to reach.
    const float maxWidth = st.wrap ? rectSize.x : 1e9f;
    size_t lineStart = 0;
    float x = 0;
    bool hasContent = false;
    auto endLine = [&](size_t endAtom) {
        // Trailing spaces do not count toward the width.
        float w = x;
        for (size_t j = endAtom; j > lineStart && atoms[j - 1].kind == AtomKind::Space; --j)
            w -= atoms[j - 1].width;
        lines.push_back({lineStart, endAtom, std::max(0.0f, w)});
        lineStart = endAtom;
        x = 0;
        hasContent = false;
    };
    size_t i = 0;
    while (i < atoms.size()) {
        if (atoms[i].kind == AtomKind::Newline) {
            // Two breaks in a row give an empty line: "a\n\nb" makes three lines, the middle one
            // holding no atoms.
            endLine(i);
            lineStart = i + 1;
            ++i;
            continue;
        }
        if (atoms[i].kind == AtomKind::Space) {
            if (!hasContent && !lines.empty() && lineStart == i && st.wrap && i > 0 &&
                atoms[i - 1].kind != AtomKind::Newline) {
                // Spaces that start a wrapped line are dropped.
                lineStart = ++i;
                continue;
            }
            // A space widens the line but never ends it, so spaces before a wrap stay on the line
            // they follow and are trimmed when runs are made.
            x += atoms[i].width;
            ++i;
            continue;
        }
        // Adjacent Word atoms move as one group, so a word with a bold or coloured part is not
        // torn at the tag.
        size_t j = i + 1;
        float gw = atoms[i].width;
        if (atoms[i].kind == AtomKind::Word) {
            while (j < atoms.size() && atoms[j].kind == AtomKind::Word) gw += atoms[j++].width;
        }
        // With x at 60 and a group of 50, a limit of 100 starts a new line. The same group is then
        // tried again with hasContent false, so one wider than the rectangle is placed alone and
        // overflows instead of looping forever. The small margin absorbs rounding.
        if (hasContent && x + gw > maxWidth + 0.01f) {
            endLine(i);
            continue;
        }
        x += gw;
        hasContent = true;
        i = j;
    }
    // Also runs for empty text, so there is at least one line.
    endLine(atoms.size());

    // Runs, line metrics and alignment.
    const int h = static_cast<int>(st.alignment) % 3;
    const int v = static_cast<int>(st.alignment) / 3;
    // Used for lines without any text run, such as blank ones or those holding just boxes.
    const Metrics base = MetricsFor(st.style, false, PixelSize(st.fontSize, k), k);
    struct PlacedLine {
        size_t firstRun, endRun;
        float top, height, ascent;
    };
    std::vector<PlacedLine> placed;
    float y = 0;
    for (const Line& line : lines) {
        size_t firstRun = out.runs.size();
        float lineSkip = 0, ascent = 0;
        auto addRun = [&](const Atom& atom, std::string text) {
            const Segment& seg = segments[atom.segment];
            const int px = PixelSize(seg.size, k);
            // Looks no further back than this line's first run, so text never joins a run of the
            // line above.
            TextRun* run = out.runs.size() > firstRun ? &out.runs.back() : nullptr;
            // Pieces that look alike and share a link become one run and so one picture. With
            // letter spacing each character keeps its own run, as each needs its own x.
            if (spacing == 0 && run && run->box < 0 && run->pixelSize == px &&
                run->style == seg.style && run->fallback == atom.fallback &&
                run->hasColor == seg.hasColor && run->color == seg.color && run->link == seg.link) {
                run->text += text;
                return;
            }
            TextRun r;
            r.text = std::move(text);
            r.style = seg.style;
            r.fallback = atom.fallback;
            r.pixelSize = px;
            r.hasColor = seg.hasColor;
            r.color = seg.color;
            r.link = seg.link;
            out.runs.push_back(std::move(r));
        };
        for (size_t a = line.first; a < line.last; ++a) {
            const Atom& atom = atoms[a];
            if (atom.kind == AtomKind::Newline) continue;
            if (atom.kind == AtomKind::Box) {
                TextRun r;
                // The index is taken before an empty entry is added; PlaceBoxesAndLinks fills that
                // entry once the line's position is final.
                r.box = static_cast<int>(out.boxes.size());
                r.link = segments[atom.segment].link;
                r.w = atom.width;
                out.boxes.emplace_back();
                out.runs.push_back(std::move(r));
                continue;
            }
            if (spacing == 0) {
                addRun(atom, atom.text);
                continue;
            }
            // Spaced letters are placed one by one.
            for (size_t c = 0; c < atom.text.size();) {
                const size_t from = c;
                Decode(atom.text, c);
                addRun(atom, atom.text.substr(from, c - from));
            }
        }
        // Trailing spaces are not drawn.
        while (out.runs.size() > firstRun && out.runs.back().box < 0) {
            std::string& t = out.runs.back().text;
            while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
            // A run left empty is removed and the one before it is trimmed in turn, until text or
            // a box ends the line.
            if (!t.empty()) break;
            out.runs.pop_back();
        }
        float rx = 0;
        for (size_t r = firstRun; r < out.runs.size(); ++r) {
            TextRun& run = out.runs[r];
            if (run.box >= 0) {
                run.x = rx;
                rx += run.w;
                continue;
            }
            // Spacing goes between two text runs, not after the last or next to a box. Three
            // letters 10 wide with spacing 2 start at 0, 12 and 24 and end at 34.
            if (r > firstRun && out.runs[r - 1].box < 0) rx += spacing;
            Metrics m = MetricsFor(run.style, run.fallback, run.pixelSize, k);
            run.w = Measure(run.text, run.style, run.fallback, run.pixelSize, k);
            run.h = m.height;
            run.x = rx;
            rx += run.w;
            lineSkip = std::max(lineSkip, m.lineSkip);
            ascent = std::max(ascent, m.ascent);
        }
        // Still zero when no text run set it.
        if (lineSkip == 0) {
            lineSkip = base.lineSkip;
            ascent = base.ascent;
        }
        // A line of 80 in a rectangle of 200 moves by 60 when centred and by 120 when
        // right-aligned. A line that is too wide gets a negative offset and sticks out on the
        // left.
        const float offsetX = (rectSize.x - rx) * (h == 0 ? 0.0f : h == 1 ? 0.5f : 1.0f);
        for (size_t r = firstRun; r < out.runs.size(); ++r) {
            TextRun& run = out.runs[r];
            run.x += offsetX;
            if (run.box >= 0) {
                run.y = y;
                continue;
            }
            Metrics m = MetricsFor(run.style, run.fallback, run.pixelSize, k);
            // Puts all fonts of the line on one baseline: with a line ascent of 30, a run whose
            // ascent is 20 starts 10 lower.
            run.y = y + (ascent - m.ascent);
        }
        placed.push_back({firstRun, out.runs.size(), y, lineSkip, ascent});
        out.width = std::max(out.width, rx);
        out.end = {offsetX + rx, y};
        // The last line is not stretched by lineSpacing: three lines of 40 at 1.5 take 60 + 60 +
        // 40 = 160.
        y +=
            lineSkip * (out.lineCount + 1 < static_cast<int>(lines.size()) ? st.lineSpacing : 1.0f);
        ++out.lineCount;
    }
    // Empty text takes no height, but a lone space or an empty pair of tags still takes one line.
    out.height = lines.size() == 1 && out.runs.empty() && text.empty() ? 0 : y;
    const float offsetY = (rectSize.y - out.height) * (v == 0 ? 0.0f : v == 1 ? 0.5f : 1.0f);
    // Must come before PlaceBoxesAndLinks, which reads run.y as final. Text 40 high, centred in a
    // rectangle of 100, moves down by 30.
    for (TextRun& run : out.runs) run.y += offsetY;
    out.end.y += offsetY;
    PlaceBoxesAndLinks(placed, offsetY, out);
}

}  // namespace eng
