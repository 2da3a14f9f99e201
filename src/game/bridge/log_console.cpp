#include "game/bridge/log_console.h"

#include "engine/platform/input.h"
#include "engine/scene/component_registry.h"
#include "game/bridge/text_preview.h"

ORB_REGISTER_COMPONENT(LogConsole);

void LogConsole::OnEnable() {
    if (sink_ == 0) {
        sink_ = eng::Log::AddSink([buffer = buffer_](eng::LogLevel level, std::string_view text) {
            buffer->Add(level, text);
        });
    }
}

void LogConsole::OnDisable() {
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
    const size_t first = lines.size() > count ? lines.size() - count : 0;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

void LogConsole::Clear() {
    std::lock_guard lock(buffer_->mutex);
    buffer_->lines.clear();
}
