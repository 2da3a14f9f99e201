/*
 * Shows pictures inside text at its quad tags. RefreshImages runs on Awake and on text changes: it
 * parses the tags and gives each one a pooled child image with a sprite and a size. AfterLayout
 * later moves those images to the boxes the layout reports. Tags, pool entries and boxes are
 * paired by index alone, so their order must stay the same. The pool holds handles, since a child
 * object can be destroyed independently of this component.
 */
#include "game/ui/link_image_text.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

ORB_REGISTER_COMPONENT(LinkImageText);

namespace {

// The pattern guarantees a number; one too large for a float is taken as 0.
float Number(const std::string& text) {
    // strtof stops at a percent sign, so "50%" gives 50. Magnitudes of 100000 and above also
    // become 0.
    const float v = std::strtof(text.c_str(), nullptr);
    return std::isfinite(v) && std::abs(v) < 1e5f ? v : 0.0f;
}

}  // namespace

namespace {

// \-?\d*\.?\d+%? at i (the sign when allowed); the end, or npos when it does not match.
size_t MatchNumber(const std::string& t, size_t i, bool sign) {
    // The bounds check in here lets the code below look one character ahead at the end of the
    // text.
    auto digit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    if (sign && i < t.size() && t[i] == '-') ++i;
    size_t k = i;
    while (digit(k)) ++k;
    // A dot counts only with a digit after it: ".5" matches whole, "12." ends after the 2, and a
    // lone "-" fails.
    if (k < t.size() && t[k] == '.' && digit(k + 1)) {
        for (++k; digit(k);) ++k;
    } else if (k == i) {
        return std::string::npos;
    }
    if (k < t.size() && t[k] == '%') ++k;
    return k;
}

bool LiteralAt(const std::string& t, size_t i, std::string_view literal) {
    // compare throws when i is past the end of the text. Callers pass an end from MatchNumber,
    // which is at most the text's size; a text too short for the literal just compares unequal.
    return t.compare(i, literal.size(), literal) == 0;
}

}  // namespace

// The tag pattern <quad name="(.+?)" width=(\d*\.?\d+%?) offset=(\-?\d*\.?\d+%?)></quad>,
// matched by hand: the shortest name (no line break) after which the rest fits.
std::vector<LinkImageText::Tag> LinkImageText::ParseTags(const std::string& text) {
    static constexpr std::string_view kOpen = "<quad name=\"", kWidth = "\" width=",
                                      kOffset = " offset=", kClose = "></quad>";
    std::vector<Tag> tags;
    size_t from = 0;
    while ((from = text.find(kOpen, from)) != std::string::npos) {
        const size_t name = from + kOpen.size();
        bool matched = false;
        // Starting one past the name's first character rules out an empty name. When the numbers
        // after one candidate don't fit, the next width marker is tried, which makes the name
        // longer.
        for (size_t q = text.find(kWidth, name + 1); q != std::string::npos && !matched;
             q = text.find(kWidth, q + 1)) {
            // Without a line break find returns npos, the largest value, so the test is false.
            // Once a break lies before q, it lies before every later candidate too, so the search
            // ends.
            if (text.find('\n', name) < q) break;
            const size_t w = q + kWidth.size(), wEnd = MatchNumber(text, w, false);
            if (wEnd == std::string::npos || !LiteralAt(text, wEnd, kOffset)) continue;
            const size_t o = wEnd + kOffset.size(), oEnd = MatchNumber(text, o, true);
            if (oEnd == std::string::npos || !LiteralAt(text, oEnd, kClose)) continue;
            // A "%" the pattern allows is read as a plain number.
            tags.push_back({text.substr(name, q - name), Number(text.substr(w, wEnd - w)),
                            Number(text.substr(o, oEnd - o))});
            // The search resumes behind the closing part, so tags cannot overlap. After a failed
            // match it moves on by one character only, and an opening inside the failed stretch is
            // still found.
            from = oEnd + kClose.size();
            matched = true;
        }
        if (!matched) ++from;
    }
    return tags;
}

void LinkImageText::Fields(eng::FieldVisitor& v) {
    Text::Fields(v);
    v.Field("placeHolder", placeHolder);
}

void LinkImageText::Awake() {
    Text::Awake();
    RefreshImages();
}

void LinkImageText::OnTextChanged() {
    RefreshImages();
}

eng::Image* LinkImageText::PooledImage(size_t i) const {
    // Null for an index past the pool, for an object that is gone and for one without an Image.
    eng::GameObject* go = i < m_ImagesPool.size() ? m_ImagesPool[i].image.get() : nullptr;
    return go ? go->GetComponent<eng::Image>() : nullptr;
}

void LinkImageText::RefreshImages() {
    if (!gameObject()) return;
    tags_ = ParseTags(text());
    offsetY.clear();
    // Dead entries go first, so the loop below can use each object and its Image without checking.
    // Removal shifts later entries down to other tags; the name comparison then reloads their
    // pictures.
    std::erase_if(m_ImagesPool, [](const Pooled& p) {
        return !p.image || p.image.get()->destroyed() || !p.image.get()->GetComponent<eng::Image>();
    });
    // An empty pool first adopts image children already under this object. They get an empty name,
    // which no parsed tag can have, so their first use loads the tag's picture.
    if (m_ImagesPool.empty()) {
        for (const auto& child : gameObject()->children()) {
            if (child->GetComponent<eng::Image>()) m_ImagesPool.push_back({child->handle(), {}});
        }
    }
    for (size_t i = 0; i < tags_.size(); ++i) {
        const Tag& tag = tags_[i];
        offsetY.push_back(tag.offset);
        if (i >= m_ImagesPool.size()) {
            eng::GameObject* go = eng::World::Get().CreateObject("img_quad", gameObject());
            auto* rt = go->AddComponent<eng::RectTransform>();
            rt->anchorMin = rt->anchorMax = {0, 1};
            // The picture should not catch pointer events meant for the text or what lies behind
            // it.
            go->AddComponent<eng::Image>()->raycastTarget = false;
            m_ImagesPool.push_back({go->handle(), {}});
        }
        Pooled& pooled = m_ImagesPool[i];
        eng::GameObject* go = pooled.image.get();
        auto* image = go->GetComponent<eng::Image>();
        // A refresh with the same name keeps the loaded sprite. An image still without one is
        // tried again each time.
        if (!image->sprite() || pooled.name != tag.name) {
            if (funLoadSprite) {
                image->SetSprite(funLoadSprite(tag.name));
            } else {
                image->SetSprite("UI/" + tag.name);
            }
            pooled.name = tag.name;
            if (!image->sprite()) eng::Log::Error("LinkImageText: no picture \"" + tag.name + "\"");
        }
        // The tag gives only the width; the height follows the sprite's proportions. Width 40 with
        // a 100 x 50 sprite gives height 20, and without a sprite the box is square.
        float height = tag.width;
        if (const auto& sprite = image->sprite(); sprite && sprite->rect.w > 0)
            height = tag.width * sprite->rect.h / sprite->rect.w;
        if (auto* rt = go->GetComponent<eng::RectTransform>()) rt->sizeDelta = {tag.width, height};
        go->SetActive(true);
    }
    // Surplus images are hidden, not destroyed, so a later text with more tags can reuse them.
    for (size_t i = tags_.size(); i < m_ImagesPool.size(); ++i) {
        if (eng::GameObject* go = m_ImagesPool[i].image.get()) go->SetActive(false);
    }
    MarkDirty();
}

void LinkImageText::AfterLayout(eng::TextLayoutResult& layout) {
    // The layout reports one box per <quad> it understood; the pattern's tags are those.
    const size_t n = std::min(tags_.size(), layout.boxes.size());
    for (size_t i = 0; i < n && i < m_ImagesPool.size(); ++i) {
        eng::GameObject* go = m_ImagesPool[i].image.get();
        auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
        if (!rt) continue;
        const eng::InlineBox& box = layout.boxes[i];
        // Anchored at the text's top left; y up; the picture's bottom sits on the baseline.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0.5f, 0.5f};
        // The centre pivot is why half the size is added. With box x 10, baseline 30, size 40 x 20
        // and offset 2, the centre is at (30, -18) and the bottom at -28, 2 above the baseline.
        rt->anchoredPosition = {box.x + rt->sizeDelta.x / 2,
                                -box.baseline + rt->sizeDelta.y / 2 + tags_[i].offset};
    }
}

void LinkImageText::OnDestroy() {
    for (size_t i = 0; i < m_ImagesPool.size(); ++i) {
        // Gives up the sprite references while the images can still be reached through the pool,
        // so this comes before the clear.
        if (eng::Image* image = PooledImage(i)) image->SetSprite(std::shared_ptr<eng::Sprite>());
    }
    m_ImagesPool.clear();
    Text::OnDestroy();
}
