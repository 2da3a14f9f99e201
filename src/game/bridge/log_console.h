#pragma once
// Development aid: keeps the last lines of the log (Chinese included) to show over the game.
// Added by the host's debug switch; F2 shows and hides it.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

class LogConsole : public eng::Component, public eng::RenderLayer {
    ORB_COMPONENT(LogConsole)
  public:
    struct Line {
        eng::LogLevel level;
        std::string text;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int renderOrder() const override { return eng::layer_order::kDebug; }
    void Draw(eng::Renderer& renderer) override;

    /// Lines kept; older ones are forgotten.
    static constexpr size_t kMaxLines = 200;
    /// Longer lines are shortened to this many bytes.
    static constexpr size_t kMaxLineBytes = 300;

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    /// The last count lines, oldest first (thread-safe: the log may be written from any thread).
    std::vector<Line> LastLines(size_t count) const;
    void Clear();

  private:
    // Shared with the log sink, which another thread may still be running when we go.
    struct Buffer {
        std::mutex mutex;
        std::deque<Line> lines;
        void Add(eng::LogLevel level, std::string_view text);
    };
    std::shared_ptr<Buffer> buffer_ = std::make_shared<Buffer>();
    int sink_ = 0;
    bool visible_ = true;
};
