/*
 * Turns link markup in the source text into tags the layout understands, then uses the laid-out
 * boxes for clicks and underlines. BuildOutput rewrites the source into m_OutputText and records
 * one HrefInfo per link; the layout reads that output, and AfterLayout sorts the resulting boxes
 * back to their links by id. LinkAt and Populate both work from these boxes, so they depend on a
 * layout of the current output. A change to the text or the link colour switch has to go through
 * BuildOutput again, because the colour tags are written into the output.
 */
#include "game/ui/link_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/scene/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

ORB_REGISTER_COMPONENT(LinkText);

namespace {

// Each channel is clamped and rounded to a byte, so 0.5 becomes 128 and prints as 80. Without the
// clamp a value above 1 could print more than two digits and shift the channels after it.
std::string HexColour(eng::Color c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace

LinkText::LinkText() {
    raycastTarget = true;
}

void LinkText::Fields(eng::FieldVisitor& v) {
    Text::Fields(v);
    v.Field("underLineWidth", underLineWidth);
    v.Field("underLineOffset", underLineOffset);
    v.Field("linkTextColor", linkTextColor);
    v.Field("needLinkTextColor", needLinkTextColor);
    v.Field("needUnderLine", needUnderLine);
    // The fields visited above can change the link colour and its switch, which are baked into
    // m_OutputText.
    BuildOutput();
}

void LinkText::SetNeedUnderLineAndTextColor(bool needTextColor, bool needLine) {
    needLinkTextColor = needTextColor;
    needUnderLine = needLine;
    BuildOutput();
}

namespace {

struct Href {
    size_t begin, end;  // the whole <a href=...>...</a>
    std::string target, label;
};

// The next match of <a href=([^>\n\s]+)>(.*?)(</a>) from `from` on, matched by hand.
std::optional<Href> NextHref(const std::string& t, size_t from) {
    static constexpr std::string_view kOpen = "<a href=", kClose = "</a>";
    // For "<a href=shop>Go</a>" the target runs from 8 to 12, the label from 13 to 15, and end is
    // 19. An opening that fails a check below is passed over and the search resumes one character
    // later, so a valid link after it is still found.
    for (size_t at = t.find(kOpen, from); at != std::string::npos; at = t.find(kOpen, at + 1)) {
        const size_t target = at + kOpen.size();
        size_t k = target;
        while (k < t.size() && t[k] != '>' && !std::isspace(static_cast<unsigned char>(t[k]))) ++k;
        if (k == target || k >= t.size() || t[k] != '>') continue;
        const size_t label = k + 1, close = t.find(kClose, label);
        // With no newline left, find returns npos, which is not below close, so the label is
        // accepted. A newline inside the label rejects this opening.
        if (close == std::string::npos || t.find('\n', label) < close) continue;
        return Href{at, close + kClose.size(), t.substr(target, k - target),
                    t.substr(label, close - label)};
    }
    return std::nullopt;
}

}  // namespace

void LinkText::BuildOutput() {
    m_OutputText.clear();
    m_HrefInfos.clear();
    const std::string& source = text();
    size_t copied = 0;
    // Text between links is copied unchanged, with `copied` marking the end of the last link
    // handled. With colouring on, "Go <a href=shop>here</a>!" becomes "Go ", a colour tag,
    // "<link=0>here</link>", the closing colour tag and "!".
    for (auto m = NextHref(source, 0); m; m = NextHref(source, m->end)) {
        m_OutputText.append(source, copied, m->begin - copied);
        HrefInfo info;
        // The id must equal the entry's index in m_HrefInfos, since AfterLayout indexes the vector
        // with it.
        info.id = static_cast<int>(m_HrefInfos.size());
        info.name = m->target;
        std::string label = m->label;
        // The marker is looked for anywhere in the label, and its first occurrence is removed.
        if (const size_t at = label.find(kUnderLineMarker); at != std::string::npos) {
            label.erase(at, kUnderLineMarker.size());
            info.isAddUnderLineDistance = true;
        }
        if (needLinkTextColor) m_OutputText += "<color=#" + HexColour(linkTextColor) + ">";
        m_OutputText += "<link=" + std::to_string(info.id) + ">" + label + "</link>";
        if (needLinkTextColor) m_OutputText += "</color>";
        m_HrefInfos.push_back(std::move(info));
        copied = m->end;
    }
    m_OutputText.append(source, copied);
    MarkDirty();
}

void LinkText::AfterLayout(eng::TextLayoutResult& layout) {
    // Boxes are added one by one below, so those of an earlier layout must go first or they would
    // still take clicks and draw underlines.
    for (HrefInfo& info : m_HrefInfos) info.boxes.clear();
    for (const eng::LinkBox& box : layout.links) {
        if (box.id >= 0 && box.id < static_cast<int>(m_HrefInfos.size()))
            m_HrefInfos[box.id].boxes.push_back(box);
    }
}

const LinkText::HrefInfo* LinkText::LinkAt(eng::Vec2 local) {
    // Called for its effect: the boxes tested below are filled by AfterLayout.
    layout();
    auto* rt = GetComponent<eng::RectTransform>();
    if (!rt) return nullptr;
    // With a rectangle at x -100, y -20, 200 wide and 40 high, the local point (-90, 15) becomes
    // (10, 5) in layout coordinates.
    const eng::Rect r = rt->rect();
    // Layout coordinates run from the rectangle's top left, downwards.
    const eng::Vec2 p{local.x - r.x, r.y + r.h - local.y};
    for (const HrefInfo& info : m_HrefInfos) {
        for (const eng::LinkBox& b : info.boxes) {
            if (p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h) return &info;
        }
    }
    return nullptr;
}

void LinkText::OnPointerClick(eng::PointerEventData& data) {
    auto* rt = GetComponent<eng::RectTransform>();
    eng::Vec2 local;
    if (!rt || !rt->ScreenToLocal(data.position, local)) return;
    if (const HrefInfo* info = LinkAt(local)) {
        const std::string target = info->name;  // a listener may change the text
        m_OnHrefClick.Invoke(target);
    }
}

void LinkText::Populate(eng::UiDrawContext& ctx, const eng::RectTransform& rt) {
    Text::Populate(ctx, rt);
    if (!needUnderLine) return;
    const eng::Rect r = rt.laidOutRect();
    // A bar as thick as the block glyph "▁" (an eighth of the font size), under the baseline.
    const float thickness = std::max(2.0f, fontSize() / 8.0f);
    const eng::Color tint = needLinkTextColor ? linkTextColor : color;
    for (const HrefInfo& info : m_HrefInfos) {
        // Positive values move the bar down. The default offset of -5 gives 5 below the baseline,
        // and at font size 40 the marker adds 8.2, making 13.2.
        const float lower =
            -underLineOffset + (info.isAddUnderLineDistance ? 0.205f * fontSize() : 0);
        for (const eng::LinkBox& b : info.boxes) {
            const float top = b.baseline + lower;
            // Flips back to y up, where the quad starts at its lower edge, hence the extra minus
            // thickness. With r.y -20, r.h 40, top 35 and thickness 5 the bar starts at y -20.
            ctx.Quad(nullptr, {}, {r.x + b.x, r.y + r.h - top - thickness, b.w, thickness},
                     {tint.r, tint.g, tint.b, tint.a * color.a}, greyed());
        }
    }
}
