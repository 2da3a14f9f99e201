/*
 * Fits an arena side or span to the shared width once, at Start, and computes pushes along a
 * transform's right axis.
 */
#include "game/arena/border.h"

#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "game/session/back_manage.h"

ORB_REGISTER_COMPONENT(Border);

float Border::ArenaWidth() {
    // Without a positive x here the camera's full width serves; with neither, the result is 0.
    if (BackManage* back = BackManage::Instance(); back && back->x > 0) return back->x;
    if (eng::Camera* camera = eng::Camera::main()) return 2 * camera->halfWidth();
    return 0;
}

eng::Vec2 Border::WallPush(const eng::Transform& t, float sense, float speed) {
    const eng::Vec2 right = t.TransformVector({1, 0});
    const float length = right.Length();
    // Dividing by the length keeps scale out of the speed; a zero axis falls back to +x.
    const eng::Vec2 unit = length > 0 ? right * (1 / length) : eng::Vec2{1, 0};
    return unit * (sense * speed);
}

void Border::Start() {
    const float w = ArenaWidth();
    eng::Transform& t = transform();
    eng::Vec3 p = t.localPosition();
    // Width 5 gives x -2.5, x 2.5 or x scale 5.
    switch (isLeft) {
        case 0:
            t.SetLocalPosition({-0.5f * w, p.y, p.z});
            break;
        case 1:
            t.SetLocalPosition({0.5f * w, p.y, p.z});
            break;
        case 2: {
            eng::Vec3 s = t.localScale();
            t.SetLocalScale({w, s.y, s.z});
            break;
        }
        default:
            break;
    }
}
