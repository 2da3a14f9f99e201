#pragma once
// The two FieldVisitors behind scene data: one sets fields from JSON (collecting references to
// resolve later), one writes the fields of a live component out (for copies).
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fields.h"

namespace eng {

/// A reference waiting for its tree: what it points at and where to store it. The data holds a
/// path ("path/in/tree") or, in a copy's data, {"$ext": n} (the copy's n-th outside object).
struct PendingRef {
    std::optional<std::string> path;
    std::optional<size_t> external;
    std::string written;  // neither: the reference as the data wrote it, for the log line
    std::function<void(GameObject*)> assign;
    std::string place;  // for the log line
};

/// A JSON number as an int when it is finite and within range (truncated toward zero), as a
/// float when finite and within range; false for anything else, out left as it was.
bool JsonToInt(const nlohmann::json& value, int& out);
bool JsonToFloat(const nlohmann::json& value, float& out);

/// The reference as the data wrote it ("\"Canvas/lb_life\"", {"$ext":2}), for a log line.
std::string WrittenRef(const PendingRef& ref);

/// One object of a tree being built and the one it sits in, for log lines.
struct ObjectPath {
    const ObjectPath* parent = nullptr;
    std::string_view name;
};
/// "Canvas/Panel/lb_life" (a name below an unnamed path stands alone); "" for none.
std::string PathText(const ObjectPath* path);

/// Where data sits in its file, for log lines: "<file>: <object path>", then " <type>" for a
/// component (or " component <index>" before its type is known). Put together only when a line
/// is written: building a scene names thousands of places and logs none of them.
struct DataPlace {
    std::string_view file;
    const ObjectPath* object = nullptr;
    std::string_view type;
    int index = -1;
    std::string Text() const;
};

class JsonFieldReader : public FieldVisitor {
  public:
    /// place must outlive the reader; seen is room for the members read (emptied here), kept
    /// by the caller from one component to the next.
    JsonFieldReader(const nlohmann::json& data, const DataPlace& place,
                    std::vector<PendingRef>& refs, std::vector<const nlohmann::json*>& seen)
        : data_(data), place_(place), refs_(refs), seen_(seen) {
        seen_.clear();
    }

    void Field(const char* name, bool& value) override;
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vec2& value) override;
    void Field(const char* name, Vec3& value) override;
    void Field(const char* name, Color& value) override;
    void Field(const char* name, std::vector<std::string>& value) override;
    void Field(const char* name, std::vector<float>& value) override;
    void Field(const char* name, std::vector<int>& value) override;
    void Enum(const char* name, int& value,
              std::initializer_list<std::pair<const char*, int>> names) override;
    void Ref(const char* name, GameObject*& value) override;
    void Refs(const char* name, std::vector<GameObject*>& value) override;
    using FieldVisitor::Enum;
    using FieldVisitor::Ref;

    /// Logs every member the component did not declare (besides "type" and "enabled").
    void ReportUnknown(std::string_view typeName) const;

  protected:
    void RefComponent(const char* name, Component* current, std::function<void(Component*)> set,
                      ComponentFinder finder) override;

  private:
    const nlohmann::json* Member(const char* name);
    void Bad(const char* name, const char* expected) const;
    const nlohmann::json& data_;
    const DataPlace& place_;
    std::vector<PendingRef>& refs_;
    std::vector<const nlohmann::json*>& seen_;  // the members read, for ReportUnknown
};

class JsonFieldWriter : public FieldVisitor {
  public:
    /// pathOf: a reference's path inside the copied tree, or nullopt when it points outside
    /// (then the pointer goes to externals and the data holds {"$ext": index}).
    JsonFieldWriter(nlohmann::json& out,
                    std::function<std::optional<std::string>(GameObject*)> pathOf,
                    std::vector<GameObject*>& externals)
        : out_(out), pathOf_(std::move(pathOf)), externals_(externals) {}

    void Field(const char* name, bool& value) override;
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vec2& value) override;
    void Field(const char* name, Vec3& value) override;
    void Field(const char* name, Color& value) override;
    void Field(const char* name, std::vector<std::string>& value) override;
    void Field(const char* name, std::vector<float>& value) override;
    void Field(const char* name, std::vector<int>& value) override;
    void Enum(const char* name, int& value,
              std::initializer_list<std::pair<const char*, int>>) override;
    void Ref(const char* name, GameObject*& value) override;
    void Refs(const char* name, std::vector<GameObject*>& value) override;
    using FieldVisitor::Enum;
    using FieldVisitor::Ref;

  protected:
    void RefComponent(const char* name, Component* current, std::function<void(Component*)>,
                      ComponentFinder) override;

  private:
    nlohmann::json RefValue(GameObject* target);
    nlohmann::json& out_;
    std::function<std::optional<std::string>(GameObject*)> pathOf_;
    std::vector<GameObject*>& externals_;
};

}  // namespace eng
