/*
 * Turns JSON into trees of game objects, and live objects back into JSON, so that a copy is a
 * snapshot run through the same build. BuildObject recurses through children and templates while
 * component readers collect references in the BuildContext. ResolveRefs fills these in only when
 * the whole tree or scene stands, because a reference may name an object built later. Parsed
 * scenes, parsed templates, built templates and copy plans are kept in function-local statics
 * until they are cleared, which the registered resets also do.
 */
#include "engine/scene/scene_builder.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/json_fields.h"

namespace eng {

using nlohmann::json;

namespace {

// What one scene or template may build, templates inside it included: a template made of
// itself twice doubles at every level, so depth alone does not bound it.
struct BuildBudget {
    int objects = 0;
    bool overDepth = false;  // each refusal is one line per build, however often it recurs
    bool overTotal = false;
};

struct BuildContext {
    std::string_view
        file;  // the scene's or template's path, or the copy's name: kept by the caller
    // Gathered per tree: a template used inside a scene has its own list, resolved against its own
    // root before the scene's list is.
    std::vector<PendingRef> refs;
    // Set only by CopyPlan::Build; a reference written as an index is looked up here.
    const std::vector<GameObject*>* externals = nullptr;
    int depth = 0;
    // Shared by pointer, so that nested templates draw on the same total; null until BuildTree or
    // BuildScene provides one.
    BuildBudget* budget = nullptr;
};

// The members a component's reader has read: room kept from one component to the next (a
// reader is done with it before the next one starts).
std::vector<const json*>& FieldsSeen() {
    ORB_KEPT_ACROSS_RESETS("scratch room, emptied by every reader");
    static std::vector<const json*> seen;
    return seen;
}

// Counts one more object against the build's budget; false (logged once) when it is refused.
bool TakeFromBudget(BuildContext& ctx, const ObjectPath* parent) {
    BuildBudget& budget = *ctx.budget;
    // Roots start at depth 0, so with a limit of 64 the levels 0 to 63 are built and the next is
    // refused. This is also what ends a template that contains itself.
    if (ctx.depth >= kMaxObjectDepth) {
        if (!budget.overDepth)
            Log::Error(std::string(ctx.file) + ": " + PathText(parent) +
                       ": objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                       "; those are left out");
        budget.overDepth = true;
        return false;
    }
    if (budget.objects >= kMaxObjectsPerBuild) {
        if (!budget.overTotal)
            Log::Error(std::string(ctx.file) + ": " + PathText(parent) + ": more than " +
                       std::to_string(kMaxObjectsPerBuild) +
                       " objects in one scene or template; the rest are left out");
        budget.overTotal = true;
        return false;
    }
    // Counted before the object is built, so one whose template is then missing still uses its
    // share. An object made from a template counts twice, once for the entry that names it and
    // once for the template's own root; it takes two levels of depth in the same way.
    ++budget.objects;
    return true;
}

// A key that is absent or refused leaves the transform as it was, so an object made from a
// template keeps the template's values for it.
void ReadTransform(const json& data, GameObject& go, const DataPlace& place) {
    Transform& t = go.transform();
    auto numbers = [&](const char* key, float* out, size_t min, size_t max) {
        auto it = data.find(key);
        if (it == data.end()) return false;
        // A bare number passes only where one value is enough: rotation may be 90 or [90], but
        // position must be a list.
        if (it->is_number() && min <= 1) {
            if (JsonToFloat(*it, out[0])) return true;
            Log::Error(place.Text() + ": \"" + key + "\" is out of range; ignored");
            return false;
        }
        if (!it->is_array() || it->size() < min || it->size() > max) {
            Log::Error(place.Text() + ": \"" + key + "\" is not a list of numbers; ignored");
            return false;
        }
        // A bad element can leave out half filled; the false returned keeps the caller from using
        // it.
        for (size_t i = 0; i < it->size(); ++i) {
            if (!JsonToFloat((*it)[i], out[i])) {
                Log::Error(place.Text() + ": \"" + key + "\" is not a list of numbers; ignored");
                return false;
            }
        }
        return true;
    };
    float p[3] = {0, 0, 0};
    // Two numbers are enough: [3, 4] gives (3, 4, 0). The missing z comes from p, not from a
    // template's position.
    if (numbers("position", p, 2, 3)) t.SetLocalPosition({p[0], p[1], p[2]});
    float r[1] = {0};
    if (numbers("rotation", r, 1, 1)) t.SetLocalRotation(r[0]);
    // One number scales all axes, so 2 gives (2, 2, 2), while the list [2, 3] gives (2, 3, 1).
    if (auto it = data.find("scale"); it != data.end() && it->is_number()) {
        float s = 1;
        if (JsonToFloat(*it, s)) t.SetLocalScale({s, s, s});
    } else {
        float s[3] = {1, 1, 1};
        if (numbers("scale", s, 2, 3)) t.SetLocalScale({s[0], s[1], s[2]});
    }
}

std::unique_ptr<GameObject> BuildObject(const json& data, BuildContext& ctx,
                                        const ObjectPath* parent);
// Declared ahead because the two functions call each other: BuildObject builds a template through
// BuildTree, which builds its root through BuildObject.
std::unique_ptr<GameObject> BuildTree(const json& data, BuildContext& ctx);

// Components listed here are added to those a template has already given the object; nothing here
// matches them by type. A bad entry is skipped and the ones after it are still built.
void BuildComponents(const json& list, GameObject& go, BuildContext& ctx, const DataPlace& place) {
    if (!list.is_array()) {
        Log::Error(place.Text() + ": \"components\" is not a list; ignored");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& data = list[i];
        DataPlace where{place.file, place.object, {}, static_cast<int>(i)};
        auto typeIt = data.is_object() ? data.find("type") : data.end();
        if (!data.is_object() || typeIt == data.end() || !typeIt->is_string()) {
            Log::Error(where.Text() + ": no \"type\"; component left out");
            continue;
        }
        const std::string& type = typeIt->get_ref<const std::string&>();
        where.type = type;
        std::unique_ptr<Component> component = ComponentRegistry::Create(type);
        if (!component) {
            Log::Error(where.Text() + ": unknown component type; left out");
            continue;
        }
        JsonFieldReader reader(data, where, ctx.refs, FieldsSeen());
        // Snapshot calls the same Fields with a writer, so one description serves both loading and
        // copying.
        component->Fields(reader);
        // Has to follow Fields, since only then is it known which members were read.
        reader.ReportUnknown(type);
        if (auto it = data.find("enabled"); it != data.end() && it->is_boolean()) {
            component->SetEnabled(it->get<bool>());
        }
        go.AddComponent(std::move(component));
    }
}

// Builds one object with everything below it, or returns null when it is left out, subtree
// included. With a template, the finished template tree is the starting point: name, tag, active
// and transform in data replace its values, while components and children are added to it.
std::unique_ptr<GameObject> BuildObject(const json& data, BuildContext& ctx,
                                        const ObjectPath* parent) {
    if (!data.is_object()) {
        Log::Error(std::string(ctx.file) + ": " + PathText(parent) +
                   ": an object must be a JSON object; left out");
        return nullptr;
    }
    if (!TakeFromBudget(ctx, parent)) return nullptr;
    // Every return below must lower the depth again, or the siblings that follow would count as
    // nested deeper than they are.
    ++ctx.depth;
    std::unique_ptr<GameObject> go;
    if (auto it = data.find("template"); it != data.end()) {
        const json* base =
            it->is_string() ? Templates::Data(it->get_ref<const std::string&>()) : nullptr;
        if (!base) {
            Log::Error(std::string(ctx.file) + ": " + PathText(parent) + ": template " +
                       it->dump() + " not found; left out");
            --ctx.depth;
            return nullptr;
        }
        // Template references resolve inside the template's own tree.
        BuildContext inner{it->get_ref<const std::string&>(), {}, nullptr, ctx.depth, ctx.budget};
        // The template's references are resolved inside this call, before the overrides below, so
        // its paths cannot reach children that this entry adds.
        go = BuildTree(*base, inner);
        if (!go) {
            --ctx.depth;
            return nullptr;
        }
    } else {
        go = std::make_unique<GameObject>();
    }
    if (auto it = data.find("name"); it != data.end() && it->is_string())
        go->SetName(it->get_ref<const std::string&>());
    // Made after the name is final, because log lines show it. It links to the caller's path on
    // the stack, so it is valid only during this call and those below it.
    const ObjectPath path{parent, go->name()};
    const DataPlace place{ctx.file, &path};
    if (auto it = data.find("tag"); it != data.end() && it->is_string())
        go->SetTag(it->get_ref<const std::string&>());
    if (auto it = data.find("active"); it != data.end() && it->is_boolean())
        go->SetActiveUnwoken(it->get<bool>());
    ReadTransform(data, *go, place);
    {
        // Upper bounds taken from the data: entries that are later left out are counted here too.
        auto list = data.find("components"), kids = data.find("children");
        go->ReserveUnwoken(list != data.end() && list->is_array() ? list->size() : 0,
                           kids != data.end() && kids->is_array() ? kids->size() : 0);
    }
    if (auto it = data.find("components"); it != data.end()) BuildComponents(*it, *go, ctx, place);
    if (auto it = data.find("children"); it != data.end()) {
        if (!it->is_array()) {
            Log::Error(place.Text() + ": \"children\" is not a list; ignored");
        } else {
            for (const json& child : *it) {
                if (auto built = BuildObject(child, ctx, &path))
                    go->AddChildUnwoken(std::move(built));
            }
        }
    }
    --ctx.depth;
    return go;
}

// The first part of the path picks a root and the rest is searched inside it: "Arena/Gate/Lamp"
// looks for "Gate/Lamp" under "Arena". If several roots share the name, a longer path tries each
// in turn, while a bare name takes the first.
GameObject* ResolveInScene(const std::vector<std::unique_ptr<GameObject>>& roots,
                           const std::string& path) {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name() != head) continue;
        if (slash == std::string::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void ResolveRefs(BuildContext& ctx, const std::function<GameObject*(const std::string&)>& byPath) {
    for (auto& ref : ctx.refs) {
        GameObject* target = nullptr;
        if (ref.path) {
            target = byPath(*ref.path);
        } else if (ref.external && ctx.externals && *ref.external < ctx.externals->size()) {
            target = (*ctx.externals)[*ref.external];
        }
        if (!target) Log::Error(ref.place + ": no object at " + WrittenRef(ref) + "; left empty");
        // Called with null as well, so a reference that cannot be resolved ends up empty.
        ref.assign(target);
    }
}

// One object tree whose references are paths from its own root ("" is the root itself).
std::unique_ptr<GameObject> BuildTree(const json& data, BuildContext& ctx) {
    BuildBudget own;
    // A tree built on its own gets a fresh budget, while a nested template arrives with the outer
    // one. The pointer to own is good only until this function returns, so ctx must not be used
    // for another build afterwards.
    if (!ctx.budget) ctx.budget = &own;
    auto root = BuildObject(data, ctx, nullptr);
    if (!root) return nullptr;
    GameObject* raw = root.get();
    ResolveRefs(ctx,
                [raw](const std::string& path) { return path.empty() ? raw : raw->Find(path); });
    return root;
}

}  // namespace

std::optional<SceneBuilder::Roots> SceneBuilder::BuildScene(const json& data,
                                                            const std::string& file) {
    // The order of the tests matters: indexing a const JSON object with a missing key is
    // undefined, so contains comes first. An empty list passes and gives a scene without roots,
    // not nullopt.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        Log::Error(file + ": a scene is an object with a list \"objects\"");
        return std::nullopt;
    }
    BuildBudget budget;
    BuildContext ctx{file};
    // One context and one budget serve all the roots, so the object limit covers the whole scene
    // and references may cross from one root to another.
    ctx.budget = &budget;
    Roots roots;
    for (const json& item : data["objects"]) {
        if (auto go = BuildObject(item, ctx, nullptr)) roots.push_back(std::move(go));
    }
    ResolveRefs(ctx, [&](const std::string& path) { return ResolveInScene(roots, path); });
    return roots;
}

namespace {
// Scene files as parsed, by path: a scene loaded again (home, arena, home ...) is built from the
// data read the first time. Read-only once stored; read again after a reset.
std::map<std::string, std::unique_ptr<json>, std::less<>>& SceneFiles() {
    static std::map<std::string, std::unique_ptr<json>, std::less<>> files;
    return files;
}
}  // namespace

ORB_REGISTER_RESET(ResetStage::Services, "SceneFiles", [] { SceneBuilder::ForgetFiles(); });

// Frees the parsed data that BuildScene reads in place, so it must not run while a scene is being
// built from it.
void SceneBuilder::ForgetFiles() {
    SceneFiles().clear();
}

std::optional<SceneBuilder::Roots> SceneBuilder::LoadScene(const std::string& name) {
    const std::string file = "scenes/" + name + ".json";
    if (!Paths::SafeResourceName(name)) {
        Log::Error("scene name \"" + name + "\" is not allowed");
        return std::nullopt;
    }
    const std::filesystem::path where = Paths::ResourceDir() / file;
    auto& files = SceneFiles();
    // The key is the full path with the resource folder in it, so the same scene name under
    // another folder is a separate entry. Failed loads are not stored and read the file again next
    // time.
    if (auto it = files.find(where.native()); it != files.end()) {
        return BuildScene(*it->second, file);
    }
    auto text = Paths::ReadFile(where);
    if (!text) {
        Log::Error(file + ": scene not found");
        return std::nullopt;
    }
    // Checked on the raw text, before any nested value is built from it.
    if (!JsonNestingWithin(*text)) {
        Log::Error(file + ": nests deeper than " + std::to_string(kMaxJsonDepth) +
                   " levels; refused");
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    json data = json::parse(*text, nullptr, false);
    if (data.is_discarded()) {
        Log::Error(file + ": not valid JSON");
        return std::nullopt;
    }
    const json& kept =
        *files.emplace(where.native(), std::make_unique<json>(std::move(data))).first->second;
    return BuildScene(kept, file);
}

std::unique_ptr<GameObject> SceneBuilder::BuildTemplate(const json& data, const std::string& file) {
    BuildContext ctx{file};
    return BuildTree(data, ctx);
}

namespace {

// Writes the keys that BuildObject and ReadTransform read, so a new key needs adding on both
// sides. No "template" key is written: what came from a template is stored in full, and building
// the copy reads no template data.
json Snapshot(const GameObject& go,
              const std::function<std::optional<std::string>(GameObject*)>& pathOf,
              std::vector<GameObject*>& externals) {
    json out;
    out["name"] = go.name();
    out["tag"] = go.tag();
    out["active"] = go.activeSelf();
    const Transform& t = go.transform();
    out["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
    out["rotation"] = t.localRotation();
    out["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
    json components = json::array();
    for (const auto& c : go.components()) {
        json data;
        data["type"] = std::string(c->TypeName());
        data["enabled"] = c->enabled();
        JsonFieldWriter writer(data, pathOf, externals);
        c->Fields(writer);
        components.push_back(std::move(data));
    }
    out["components"] = std::move(components);
    json children = json::array();
    for (const auto& child : go.children()) {
        // Children already marked as destroyed are not carried into the copy.
        if (!child->destroyed()) children.push_back(Snapshot(*child, pathOf, externals));
    }
    out["children"] = std::move(children);
    return out;
}

}  // namespace

std::unique_ptr<GameObject> SceneBuilder::Clone(const GameObject& original) {
    return CopyPlan(original).Build();
}

CopyPlan::CopyPlan(const GameObject& original) : file_("copy of " + original.name()) {
    // A path relative to the original, when the target lies inside it.
    auto pathOf = [&original](GameObject* target) -> std::optional<std::string> {
        // Climbs from the target towards the original, then joins the names in reverse: for Lamp
        // in Deck in the original, the chain is Lamp, Deck and the path "Deck/Lamp". The original
        // itself gives "", which BuildTree resolves to the new root. Reaching the top without
        // meeting the original gives nullopt.
        std::vector<const GameObject*> chain;
        for (const GameObject* g = target; g; g = g->parent()) {
            if (g == &original) {
                std::string path;
                for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                    path += (path.empty() ? "" : "/") + (*it)->name();
                }
                return path;
            }
            chain.push_back(g);
        }
        return std::nullopt;
    };
    // externals_ is filled during the snapshot, and the data refers to its elements by index, so
    // its order must stay as it is.
    data_ = std::make_unique<json>(Snapshot(original, pathOf, externals_));
}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
CopyPlan::~CopyPlan() = default;

// Works from the stored data without reading the original again; each call has its own references
// and budget. Objects in externals_ are held by plain pointer and must still exist.
std::unique_ptr<GameObject> CopyPlan::Build() const {
    BuildContext ctx{file_};
    ctx.externals = &externals_;
    return BuildTree(*data_, ctx);
}

// --- templates -------------------------------------------------------------------------

namespace {
struct TemplateStore {
    // A null value records a file that was missing or malformed, so it is neither read nor logged
    // again until Clear.
    std::map<std::string, std::unique_ptr<json>, std::less<>> data;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> objects;
    // Keyed by the address of an object held in objects, so a plan must not outlive its template.
    std::map<const GameObject*, std::unique_ptr<CopyPlan>> plans;
};
TemplateStore& Store() {
    static TemplateStore store;
    return store;
}
}  // namespace

const json* Templates::Data(const std::string& path) {
    auto& store = Store();
    if (auto it = store.data.find(path); it != store.data.end()) return it->second.get();
    if (!Paths::SafeResourceName(path)) {
        Log::Error("template path \"" + path + "\" is not allowed");
        return nullptr;
    }
    auto text = Paths::ReadFile(Paths::ResourceDir() / (path + ".json"));
    if (!text) {
        Log::Error(path + ".json: template not found");
        store.data.emplace(path, nullptr);
        return nullptr;
    }
    if (!JsonNestingWithin(*text)) {
        Log::Error(path + ".json: nests deeper than " + std::to_string(kMaxJsonDepth) +
                   " levels; refused");
        store.data.emplace(path, nullptr);
        return nullptr;
    }
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error(path + ".json: not a valid template (a JSON object)");
        store.data.emplace(path, nullptr);
        return nullptr;
    }
    // The JSON sits behind its own pointer, so the address returned stays good while nested
    // templates add entries, until Clear.
    auto [it, inserted] = store.data.emplace(path, std::make_unique<json>(std::move(parsed)));
    return it->second.get();
}

GameObject* Templates::Load(const std::string& path) {
    auto& store = Store();
    if (auto it = store.objects.find(path); it != store.objects.end()) return it->second.get();
    const json* data = Data(path);
    std::unique_ptr<GameObject> built =
        data ? SceneBuilder::BuildTemplate(*data, path + ".json") : nullptr;
    // Without a name in its own file, a template takes the last part of its path:
    // "Templates/ball_1" becomes "ball_1". This also replaces a name inherited from a template it
    // is based on.
    if (built && !data->contains("name")) {
        auto slash = path.rfind('/');
        built->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    // A failed build is stored as null too, so later calls return null without trying again.
    auto [it, inserted] = store.objects.emplace(path, std::move(built));
    return it->second.get();
}

// Templates are read again on their next use (tests change the resource folder).
ORB_REGISTER_RESET(ResetStage::Services, "Templates", [] { Templates::Clear(); });

const CopyPlan* Templates::PlanOf(const GameObject& original) {
    auto& store = Store();
    if (auto it = store.plans.find(&original); it != store.plans.end()) return it->second.get();
    const bool isTemplate =
        std::any_of(store.objects.begin(), store.objects.end(),
                    [&](const auto& entry) { return entry.second.get() == &original; });
    if (!isTemplate) return nullptr;
    auto plan = std::make_unique<CopyPlan>(original);
    // A plan with outside references is not kept, because those objects may be gone by the next
    // copy.
    if (plan->PointsOutside()) return nullptr;
    return store.plans.emplace(&original, std::move(plan)).first->second.get();
}

// All three go together: a plan left behind could be found under the address of a new, unrelated
// object.
void Templates::Clear() {
    Store().plans.clear();
    Store().objects.clear();
    Store().data.clear();
}

}  // namespace eng
