#pragma once
// Builds object trees from scene and template data (JSON under resources/), and copies live
// objects. Bad data is logged with the file and the place, and that object is left out.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace eng {

/// How deep objects may nest, and how many one scene or template may build (the templates it
/// uses included); the objects past either are left out with one line per build.
inline constexpr int kMaxObjectDepth = 64;
inline constexpr int kMaxObjectsPerBuild = 20000;

class SceneBuilder {
  public:
    using Roots = std::vector<std::unique_ptr<GameObject>>;
    /// The roots of resources/scenes/<name>.json; nullopt when the file is missing or is not a
    /// scene.
    /// The file is read and parsed once; later loads build from the data kept (until
    /// ForgetFiles or a reset of the process state).
    static std::optional<Roots> LoadScene(const std::string& name);
    /// Forgets the scene files read so far: the next load reads its file again.
    static void ForgetFiles();
    /// Builds the roots of a scene from parsed data; file names the source in log lines.
    static std::optional<Roots> BuildScene(const nlohmann::json& data, const std::string& file);
    /// One object tree from template data; nullptr when the data is not an object.
    static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& data,
                                                     const std::string& file);
    /// A copy of a live object or template: the same tree, the same field values; references
    /// inside the tree point into the copy, the others stay.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);
};

/// An object tree as it is now, read once, from which any number of copies are built: Clone for
/// many copies of one original (a pool filling up copies its template dozens of times). Good for
/// the frame it is made in (it may point at objects outside the tree).
class CopyPlan {
  public:
    explicit CopyPlan(const GameObject& original);
    ~CopyPlan();
    CopyPlan(const CopyPlan&) = delete;
    CopyPlan& operator=(const CopyPlan&) = delete;
    /// A new copy, as SceneBuilder::Clone makes it.
    std::unique_ptr<GameObject> Build() const;
    /// Whether it refers to objects outside the original (then it is good for this frame only).
    bool PointsOutside() const { return !externals_.empty(); }

  private:
    std::unique_ptr<nlohmann::json> data_;
    std::vector<GameObject*> externals_;
    std::string file_;
};

/// Templates loaded by resource path ("Templates/ball_1" reads Templates/ball_1.json). They are
/// kept, never awake, and copied with World::Instantiate.
class Templates {
  public:
    /// The template, or nullptr (logged) when it is missing or broken.
    static GameObject* Load(const std::string& path);
    /// The raw data of a template file, cached; nullptr when missing or malformed.
    static const nlohmann::json* Data(const std::string& path);
    /// The copy plan of a loaded template's root, read on its first copy and kept with the
    /// template (templates do not change once loaded); nullptr for any other object.
    static const CopyPlan* PlanOf(const GameObject& original);
    static void Clear();
};

}  // namespace eng
