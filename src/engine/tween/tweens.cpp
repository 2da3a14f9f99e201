/*
 * Builds tweens for common targets by wrapping a property in a getter and a setter. The Make
 * functions return a tween that is not running yet, ready for Sequence::Append; their counterparts
 * without the prefix also pass it to TweenManager, which steps it each frame. The start value is
 * read when the tween begins, not when it is built. The lambdas hold bare pointers, so each
 * target's tween is linked to a component whose destruction ends it.
 */
#include "engine/tween/tweens.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_link.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

ORB_REGISTER_COMPONENT(TweenLink);

namespace Tweens {

Component* LinkOf(GameObject* target) {
    if (!target) return nullptr;
    // The first component stands for the whole object; if it alone is destroyed, the tween ends
    // too. TweenLink is added just when there is nothing to link to.
    if (!target->components().empty()) return target->components().front().get();
    return target->AddComponent<TweenLink>();
}

Tween::Ptr MakeScale(GameObject* target, Vec3 to, float duration) {
    if (!target) return nullptr;
    // The lambdas keep this pointer for the tween's whole life; the link set below is what stops
    // them when the object goes.
    Transform* t = &target->transform();
    auto tween = std::make_shared<VectorTween>([t] { return t->localScale(); },
                                               [t](Vec3 v) { t->SetLocalScale(v); }, to, duration);
    tween->SetLink(LinkOf(target));
    return tween;
}

Tween::Ptr MakeScale(GameObject* target, float to, float duration) {
    return MakeScale(target, {to, to, to}, duration);
}

Tween::Ptr MakeMove(GameObject* target, Vec3 worldTo, float duration) {
    if (!target) return nullptr;
    Transform* t = &target->transform();
    auto tween = std::make_shared<VectorTween>(
        [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, worldTo, duration);
    tween->SetLink(LinkOf(target));
    return tween;
}

Tween::Ptr MakeAnchorPos(RectTransform* target, Vec2 to, float duration) {
    if (!target) return nullptr;
    // The 2D position is widened to Vec3 so VectorTween can carry it; the setter drops z again.
    auto tween = std::make_shared<VectorTween>(
        [target] { return Vec3(target->anchoredPosition); },
        [target](Vec3 v) { target->anchoredPosition = v.xy(); }, Vec3(to), duration);
    tween->SetLink(target);
    return tween;
}

Tween::Ptr MakeFade(Graphic* target, float alpha, float duration) {
    if (!target) return nullptr;
    // Just the alpha channel is written, so other code can change the rest of the colour while the
    // fade runs.
    return MakeValue([target] { return target->color.a; },
                     [target](float a) { target->color.a = a; }, alpha, duration, target);
}

Tween::Ptr MakeFade(CanvasGroup* target, float alpha, float duration) {
    if (!target) return nullptr;
    return MakeValue([target] { return target->alpha; }, [target](float a) { target->alpha = a; },
                     alpha, duration, target);
}

Tween::Ptr MakeFade(SpriteRenderer* target, float alpha, float duration) {
    if (!target) return nullptr;
    auto set = [target](float a) {
        // The colour is read afresh on every step, so a tint changed during the fade is kept;
        // writing back goes through SetColor.
        Color c = target->color();
        c.a = a;
        target->SetColor(c);
    };
    return MakeValue([target] { return target->color().a; }, set, alpha, duration, target);
}

Tween::Ptr MakeValue(std::function<float()> get, std::function<void(float)> set, float to,
                     float duration, Component* link) {
    auto tween = std::make_shared<FloatTween>(std::move(get), std::move(set), to, duration);
    // With a null link no component ends the tween, so whatever get and set refer to must outlive
    // it or the caller must kill it.
    tween->SetLink(link);
    return tween;
}

Tween::Ptr Scale(GameObject* target, Vec3 to, float duration) {
    // A null target gives a null tween, which Add passes through without listing it. Callers must
    // check the result before chaining settings on it.
    return TweenManager::Instance().Add(MakeScale(target, to, duration));
}
Tween::Ptr Scale(GameObject* target, float to, float duration) {
    return TweenManager::Instance().Add(MakeScale(target, to, duration));
}
Tween::Ptr Move(GameObject* target, Vec3 worldTo, float duration) {
    return TweenManager::Instance().Add(MakeMove(target, worldTo, duration));
}
Tween::Ptr AnchorPos(RectTransform* target, Vec2 to, float duration) {
    return TweenManager::Instance().Add(MakeAnchorPos(target, to, duration));
}
Tween::Ptr Fade(Graphic* target, float alpha, float duration) {
    return TweenManager::Instance().Add(MakeFade(target, alpha, duration));
}
Tween::Ptr Fade(CanvasGroup* target, float alpha, float duration) {
    return TweenManager::Instance().Add(MakeFade(target, alpha, duration));
}
Tween::Ptr Fade(SpriteRenderer* target, float alpha, float duration) {
    return TweenManager::Instance().Add(MakeFade(target, alpha, duration));
}
Tween::Ptr Value(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, Component* link) {
    return TweenManager::Instance().Add(
        MakeValue(std::move(get), std::move(set), to, duration, link));
}

std::shared_ptr<Sequence> NewSequence(GameObject* link) {
    auto seq = std::make_shared<Sequence>();
    seq->SetLink(LinkOf(link));
    // The sequence is listed while still empty. With no steps its duration is 0 and its first Step
    // past any delay completes it, so append the steps before the manager's next pass. Steps
    // should come from the Make functions: one that is already listed would be driven by both the
    // manager and the sequence.
    TweenManager::Instance().Add(seq);
    return seq;
}

}  // namespace Tweens
}  // namespace eng
