/*
 * Copies log lines into a bounded buffer as they are written and paints the newest along the
 * bottom of the view. Two paths meet at the buffer under its mutex: the sink, on whichever thread
 * logs, and Draw, which takes a copy through LastLines. Layer and sink last from OnEnable to
 * OnDisable; the buffer stays, so earlier lines are still there after enabling again.
 */
#include "game/bridge/log_console.h"

#include <algorithm>

#include "engine/platform/input.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/overlay_text.h"
#include "game/bridge/text_preview.h"

ORB_REGISTER_COMPONENT(LogConsole);

void LogConsole::OnEnable() {
    eng::Renderer::AddLayer(this);
    // A sink_ of 0 means none is registered. The lambda holds the shared buffer and not this, so a
    // late call never reaches a destroyed console.
    if (sink_ == 0) {
        sink_ = eng::Log::AddSink([buffer = buffer_](eng::LogLevel level, std::string_view text) {
            buffer->Add(level, text);
        });
    }
}

void LogConsole::OnDisable() {
    eng::Renderer::RemoveLayer(this);
    if (sink_ != 0) eng::Log::RemoveSink(sink_);
    sink_ = 0;
}

void LogConsole::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::F2)) visible_ = !visible_;
}

void LogConsole::Buffer::Add(eng::LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    lines.push_back({level, PreviewText(text, kMaxLineBytes)});
    while (lines.size() > kMaxLines) lines.pop_front();
}

std::vector<LogConsole::Line> LogConsole::LastLines(size_t count) const {
    std::lock_guard lock(buffer_->mutex);
    const auto& lines = buffer_->lines;
    // With 200 lines and a count of 10, first is 190; with 5 lines it is 0, as the unsigned
    // subtraction would otherwise wrap.
    const size_t first = lines.size() > count ? lines.size() - count : 0;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

void LogConsole::Clear() {
    std::lock_guard lock(buffer_->mutex);
    buffer_->lines.clear();
}

void LogConsole::Draw(eng::Renderer& renderer) {
    // Hiding stops only the drawing; the sink goes on collecting.
    if (!visible_) return;
    const float s = renderer.viewWidth() / static_cast<float>(eng::Renderer::kReferenceWidth);
    const float lineHeight = 26 * s;
    const int px = std::max(8, static_cast<int>(20 * s));
    const float height = renderer.viewHeight() * 0.3f;
    const eng::Rect area{0, renderer.viewHeight() - height,
                         static_cast<float>(renderer.viewWidth()), height};
    renderer.FillRect(area, eng::Color::FromBytes(0, 0, 0, 140));
    eng::DrawOverlayText(renderer, "log  (F2 hides)",
                         {area.x + 8 * s, area.y, area.w - 16 * s, lineHeight}, px,
                         eng::Color::FromBytes(150, 150, 150), eng::TextAnchor::MiddleRight);

    // Newest line at the bottom; as many as fit above it.
    const size_t fit = static_cast<size_t>(std::max(0.0f, (height - lineHeight) / lineHeight));
    // Drawing from a copy leaves the mutex free, so a line logged while drawing can still enter
    // the buffer.
    const std::vector<Line> lines = LastLines(fit);
    const eng::Rect clip{area.x, area.y + lineHeight, area.w, area.h - lineHeight};
    renderer.SetClip(&clip);
    // At scale 1 and a height of 300, (300 - 26) / 26 lets 10 lines fit, starting 260 above the
    // bottom. Fewer lines start lower.
    float y = area.y + area.h - lineHeight * static_cast<float>(lines.size());
    for (const Line& line : lines) {
        const eng::Color color =
            line.level == eng::LogLevel::Error     ? eng::Color::FromBytes(255, 120, 110)
            : line.level == eng::LogLevel::Warning ? eng::Color::FromBytes(255, 220, 110)
                                                   : eng::Color::FromBytes(230, 230, 230);
        eng::DrawOverlayText(renderer, line.text, {area.x + 8 * s, y, area.w - 16 * s, lineHeight},
                             px, color, eng::TextAnchor::MiddleLeft);
        y += lineHeight;
    }
    renderer.SetClip(nullptr);
}
