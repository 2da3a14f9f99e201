#pragma once
// Moves an object among its parent's children (later children draw above earlier ones).
namespace eng {
class GameObject;
}

namespace SiblingOrder {

/// To the last place among its siblings.
void SetAsLast(eng::GameObject* object);
/// To the first place among its siblings.
void SetAsFirst(eng::GameObject* object);

}  // namespace SiblingOrder
