#pragma once
// A text that shows small pictures inline, written as quad tags:
//   <quad name="smallchip" width=96 offset=0></quad>
// The layout keeps room of the tag's width where the tag stands (so a centred line stays
// centred), and a pooled image child shows the named picture there: width w, height by the
// picture's aspect, its bottom on the line's baseline raised by the offset.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

class LinkImageText : public eng::Text {
    ORB_COMPONENT(LinkImageText)
  public:
    /// One quad tag of the text.
    struct Tag {
        std::string name;
        float width = 0;
        float offset = 0;
    };
    /// The quad tags of a text, in order (the tag pattern of the widget).
    static std::vector<Tag> ParseTags(const std::string& text);

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    /// Pictures named in the template; not read by the code.
    std::vector<std::string> placeHolder;
    /// Picture by name; unset loads "UI/" + name.
    std::function<std::shared_ptr<eng::Sprite>(const std::string&)> funLoadSprite;
    /// Vertical offsets of the tags, in tag order.
    std::vector<float> offsetY;

    /// The image of the i-th tag (nullptr past the pool).
    eng::Image* PooledImage(size_t i) const;
    size_t poolSize() const { return m_ImagesPool.size(); }

  protected:
    void OnTextChanged() override;
    void AfterLayout(eng::TextLayoutResult& layout) override;

  private:
    /// Fits the pool to the tags: pictures, sizes, which images show.
    void RefreshImages();

    struct Pooled {
        eng::ObjectHandle image;
        std::string name;  // the picture it shows
    };
    std::vector<Pooled> m_ImagesPool;
    std::vector<Tag> tags_;
};
