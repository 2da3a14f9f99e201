#include "game/session/back_manage.h"

#include "engine/core/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

ORB_REGISTER_COMPONENT(BackManage);

void BackManage::Fields(eng::FieldVisitor& v) {
    v.Ref("renderer", renderer);
}

void BackManage::Awake() {
    if (instance_ && instance_ != this) {
        // A later copy of the rig: the first one stays.
        eng::GameObject* rig = gameObject()->parent() ? gameObject()->parent() : gameObject();
        eng::World::Get().Destroy(rig);
        return;
    }
    instance_ = this;
    eng::World::Get().DontDestroyOnLoad(gameObject()->parent() ? gameObject()->parent()
                                                               : gameObject());
}

void BackManage::Start() {
    Fit();
}

void BackManage::OnApplicationFocus(bool focused) {
    if (focused) Fit();
}

void BackManage::OnScreenResized() {
    Fit();
}

void BackManage::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void BackManage::Fit() {
    eng::Transform& quad = renderer ? renderer->gameObject()->transform() : transform();
    eng::Vec3 scale = quad.localScale();
    x = scale.y * static_cast<float>(eng::Screen::width()) /
        static_cast<float>(eng::Screen::height());
    quad.SetLocalScale({x, scale.y, scale.z});
}

void BackManage::Set(std::shared_ptr<eng::Texture> texture) {
    if (renderer) renderer->SetSprite(eng::Sprite::Whole(std::move(texture)));
}
