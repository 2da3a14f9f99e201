#pragma once
// A text with links: <a href=TARGET>label</a> shows the label, coloured and underlined, and a
// click on it raises onHrefClick with the target. A label that starts with the marker
// <AddUnderLineDistance> shows without it and gets its underline a little lower.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

class LinkText : public eng::Text, public eng::PointerHandler {
    ORB_COMPONENT(LinkText)
  public:
    struct HrefInfo {
        int id = 0;  // the span's number in the laid-out text
        std::string name;
        bool isAddUnderLineDistance = false;
        /// The label's rectangles, one per line it spans (rectangle coordinates, y down).
        std::vector<eng::LinkBox> boxes;
    };

    /// The click event carrying the link's target.
    class HrefClickEvent {
      public:
        void AddListener(std::function<void(const std::string&)> listener) {
            listeners_.push_back(std::move(listener));
        }
        void RemoveAllListeners() { listeners_.clear(); }
        void Invoke(const std::string& target) const {
            for (const auto& listener : listeners_) listener(target);
        }

      private:
        std::vector<std::function<void(const std::string&)>> listeners_;
    };

    LinkText();
    void Fields(eng::FieldVisitor& v) override;
    void Populate(eng::UiDrawContext& context, const eng::RectTransform& rect) override;

    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
    void SetNeedUnderLineAndTextColor(bool needTextColor, bool needLine);

    /// The link under a point in the rectangle's local units (relative to its pivot, y up);
    /// nullptr when none.
    const HrefInfo* LinkAt(eng::Vec2 local);
    const std::vector<HrefInfo>& hrefInfos() {
        layout();
        return m_HrefInfos;
    }
    const std::string& outputText() const { return m_OutputText; }

    unsigned HandledEvents() const override { return eng::kPointerClick; }
    void OnPointerClick(eng::PointerEventData& data) override;

    float underLineWidth = 0.15f;
    float underLineOffset = -5;
    eng::Color linkTextColor = eng::Color::FromBytes(91, 195, 255);
    bool needLinkTextColor = true;
    bool needUnderLine = true;

    static constexpr std::string_view kUnderLineMarker = "<AddUnderLineDistance>";

  protected:
    void OnTextChanged() override { BuildOutput(); }
    const std::string& TextToLayOut() const override { return m_OutputText; }
    void AfterLayout(eng::TextLayoutResult& layout) override;

  private:
    void BuildOutput();

    std::string m_OutputText;
    std::vector<HrefInfo> m_HrefInfos;
    HrefClickEvent m_OnHrefClick;
};
