#pragma once
// Ready-made tweens of the things games tween: an object's scale and position, a UI rectangle's
// anchored position, the opacity of a widget, a group or a sprite, and plain values. Each is
// linked to a component of its target and dies with it. The Make* forms build a step for a
// Sequence without starting it.
//
//   auto seq = eng::Tweens::NewSequence(frame);
//   seq->Append(eng::Tweens::MakeScale(frame, 1.1f,
//   0.2f)).Append(eng::Tweens::MakeScale(frame, 1.0f, 0.05f));
//   seq->SetEase(eng::Ease::OutQuad).SetUpdate(true).OnComplete([this] { AfterOpenTween(); });
#include <functional>
#include <memory>

#include "engine/scene/math.h"
#include "engine/tween/tween.h"

namespace eng {

class GameObject;
class Component;
class RectTransform;
class Graphic;
class CanvasGroup;
class SpriteRenderer;

namespace Tweens {

Tween::Ptr MakeScale(GameObject* target, Vec3 to, float duration);
Tween::Ptr MakeScale(GameObject* target, float to, float duration);
Tween::Ptr MakeMove(GameObject* target, Vec3 worldTo, float duration);
Tween::Ptr MakeAnchorPos(RectTransform* target, Vec2 to, float duration);
Tween::Ptr MakeFade(Graphic* target, float alpha, float duration);
Tween::Ptr MakeFade(CanvasGroup* target, float alpha, float duration);
Tween::Ptr MakeFade(SpriteRenderer* target, float alpha, float duration);
Tween::Ptr MakeValue(std::function<float()> get, std::function<void(float)> set, float to,
                     float duration, Component* link = nullptr);

/// The same, started at once.
Tween::Ptr Scale(GameObject* target, Vec3 to, float duration);
Tween::Ptr Scale(GameObject* target, float to, float duration);
Tween::Ptr Move(GameObject* target, Vec3 worldTo, float duration);
Tween::Ptr AnchorPos(RectTransform* target, Vec2 to, float duration);
Tween::Ptr Fade(Graphic* target, float alpha, float duration);
Tween::Ptr Fade(CanvasGroup* target, float alpha, float duration);
Tween::Ptr Fade(SpriteRenderer* target, float alpha, float duration);
Tween::Ptr Value(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, Component* link = nullptr);
/// An empty sequence, started at once (append its steps in the same frame).
std::shared_ptr<Sequence> NewSequence(GameObject* link);

/// The component a tween of this object is linked to (added when the object has none).
Component* LinkOf(GameObject* target);

}  // namespace Tweens
}  // namespace eng
