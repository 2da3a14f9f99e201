/*
 * Holds a widget's material as both name and pointer: Fields passes the name, and Awake looks it
 * up unless a material is already set.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("material", materialName_);
}

void Graphic::Awake() {
    if (!material_ && !materialName_.empty()) material_ = Material::Find(materialName_);
}

// A null material empties the name too, leaving Awake nothing to look up.
void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    materialName_ = material_ ? material_->name() : std::string();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace eng
