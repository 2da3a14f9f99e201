#pragma once
// A picture widget: a sprite (or a plain colour when it has none) drawn simple, nine-sliced or
// filled (horizontal, vertical or radial) to a fill amount.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng {

class Image : public Graphic {
    ORB_COMPONENT(Image)
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Keeps the sprite's shape inside the rectangle (simple and filled).
    bool preserveAspect = false;
    /// Texture pixels per canvas unit for nine-slice borders.
    float pixelsPerUnitMultiplier = 1;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Populate(UiDrawContext& context, const RectTransform& rect) override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Loads the sprite at a resource path ("UI/panel"); an empty path clears it.
    void SetSprite(const std::string& path);
    const std::string& spritePath() const { return spritePath_; }
    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    /// A sprite with the nine-slice borders of UI/slices.json applied, cached.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);

  private:
    void DrawSliced(UiDrawContext& context, const Rect& r, Color tint, bool grey);
    void DrawFilled(UiDrawContext& context, Rect r, Color tint, bool grey);
    void DrawRadial(UiDrawContext& context, const Rect& r, Color tint, bool grey);
    Rect Fit(Rect r) const;

    std::string spritePath_;
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace eng
