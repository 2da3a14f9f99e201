#pragma once
// The background quad behind the arena and the home screen. It survives scene loads and fits
// itself to the screen; its width is the arena's width.
#include <memory>

#include "engine/core/process_state.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

class BackManage : public eng::Component {
    ORB_COMPONENT(BackManage)
  public:
    static BackManage* Instance() { return instance_; }

    /// The quad's renderer; set in the scene.
    eng::SpriteRenderer* renderer = nullptr;
    /// Width of the fitted quad in world units: the arena's width W.
    float x = 0;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnScreenResized() override;
    void OnDestroy() override;

    /// Draws this texture on the quad (the worn background).
    void Set(std::shared_ptr<eng::Texture> texture);
    /// Draws background `index` ("Skins/skin_" + index; the first for none) on the quad and in
    /// the bars beside the game. A picture that does not load leaves the quad as it was.
    void Wear(int index);
    /// The index of the background last worn (-1 before any).
    int worn() const { return worn_; }
    /// Fits the quad to the screen's aspect.
    void Fit();
    /// Shows background `index` (the first for none), blurred and dimmed, in the bars beside
    /// the game in a window wider or taller than it.
    static void ShowBackdrop(int index);

  private:
    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline BackManage* instance_ = nullptr;
    int worn_ = -1;
};
