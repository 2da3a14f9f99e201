/*
 * Reads component fields from JSON and writes them back out. The reader fetches each member
 * through Member, which notes it in seen_, so ReportUnknown is meaningful only after the
 * component's fields have been visited. A value of the wrong kind is logged and the field keeps
 * what it had. References are not resolved here: the reader queues them in refs_ with a function
 * that stores the object later, and the writer records them as a path, null, or an index into
 * externals_.
 */
#include "engine/scene/json_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace eng {

using nlohmann::json;

namespace {

// What a reference in the data points at: a path, an outside object of a copy, or nothing
// usable (kept as written, for the log line).
PendingRef PendingRefTo(const json& target, std::function<void(GameObject*)> assign,
                        std::string place) {
    // One of path, external and written gets filled: "Canvas/lb_life" sets path, {"$ext": 2} sets
    // external to 2, and a stray 5 or {"$ext": -1} is kept in written as its JSON text.
    PendingRef ref;
    if (target.is_string()) {
        ref.path = target.get<std::string>();
    } else if (target.is_object() && target.contains("$ext") &&
               target["$ext"].is_number_unsigned()) {
        ref.external = target["$ext"].get<size_t>();
    } else {
        ref.written = target.dump();
    }
    ref.assign = std::move(assign);
    ref.place = std::move(place);
    return ref;
}

}  // namespace

std::string PathText(const ObjectPath* path) {
    // The recursion climbs to the outermost object first, so names come out from the top down; an
    // unnamed ancestor adds neither text nor a slash.
    if (!path) return {};
    const std::string above = PathText(path->parent);
    return above.empty() ? std::string(path->name) : above + "/" + std::string(path->name);
}

std::string DataPlace::Text() const {
    std::string text = std::string(file) + ": " + PathText(object);
    if (!type.empty()) {
        text += " ";
        text += type;
    } else if (index >= 0) {
        text += " component " + std::to_string(index);
    }
    return text;
}

std::string WrittenRef(const PendingRef& ref) {
    // Dumped as JSON rather than returned raw, so quotes and escapes show up in the log line.
    if (ref.path) return json(*ref.path).dump();
    if (ref.external) return json{{"$ext", *ref.external}}.dump();
    return ref.written;
}

// A number that fits the field's type; anything else, such as 2.67e9 for an int, is refused
// instead of overflowing.
bool JsonToInt(const json& m, int& out) {
    if (!m.is_number()) return false;
    const double v = m.get<double>();
    // The bounds lie one beyond the int range because the cast drops the fraction: 2147483647.5
    // still becomes 2147483647, while 2147483648 is refused. Casting a double outside the range
    // would be undefined behaviour.
    if (!std::isfinite(v) || v <= std::numeric_limits<int>::min() - 1.0 ||
        v >= std::numeric_limits<int>::max() + 1.0) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool JsonToFloat(const json& m, float& out) {
    if (!m.is_number()) return false;
    const double v = m.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

const json* JsonFieldReader::Member(const char* name) {
    auto it = data_.find(std::string_view(name));  // a view: no copy of a long name
    if (it == data_.end()) return nullptr;
    // Noted before the value is checked, so a member of the wrong kind is logged by Bad and not
    // again as unknown. The pointers lead into data_, which must stay unchanged while the reader
    // is in use.
    seen_.push_back(&*it);
    return &*it;
}

void JsonFieldReader::Bad(const char* name, const char* expected) const {
    Log::Error(place_.Text() + ": field \"" + name + "\" should be " + expected +
               "; left as it was");
}

void JsonFieldReader::Field(const char* name, bool& value) {
    if (const json* m = Member(name)) {
        if (m->is_boolean()) {
            value = m->get<bool>();
        } else if (m->is_number()) {
            value = m->get<double>() != 0;  // NaN cannot come from JSON
        } else {
            Bad(name, "true or false");
        }
    }
}

void JsonFieldReader::Field(const char* name, int& value) {
    if (const json* m = Member(name)) {
        if (!JsonToInt(*m, value)) Bad(name, "a whole number within the range of an int");
    }
}

void JsonFieldReader::Field(const char* name, float& value) {
    if (const json* m = Member(name)) {
        if (!JsonToFloat(*m, value)) Bad(name, "a number within the range of a float");
    }
}

void JsonFieldReader::Field(const char* name, std::string& value) {
    if (const json* m = Member(name)) {
        if (m->is_string()) {
            value = m->get_ref<const std::string&>();
        } else {
            Bad(name, "a text");
        }
    }
}

namespace {
// Fills out as it goes, so a failure can leave it half written; callers pass a scratch array and
// use it only on true. The array must hold max numbers, and entries past the end of the data keep
// the caller's defaults.
bool Numbers(const json& m, size_t min, size_t max, float* out) {
    if (!m.is_array() || m.size() < min || m.size() > max) return false;
    for (size_t i = 0; i < m.size(); ++i) {
        if (!JsonToFloat(m[i], out[i])) return false;
    }
    return true;
}

bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is not a hex digit, so "#12345g" ends here with
    // end on the g.
    if (*end != '\0') return false;
    // Six digits carry no alpha, so they move up one byte and get 255: #ff8000 becomes 0xff8000ff,
    // and both forms unpack the same way below.
    if (text.size() == 7) v = (v << 8) | 0xff;
    out = Color::FromBytes((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    return true;
}
}  // namespace

void JsonFieldReader::Field(const char* name, Vec2& value) {
    if (const json* m = Member(name)) {
        float v[2];
        if (Numbers(*m, 2, 2, v)) {
            value = {v[0], v[1]};
        } else {
            Bad(name, "[x, y]");
        }
    }
}

void JsonFieldReader::Field(const char* name, Vec3& value) {
    if (const json* m = Member(name)) {
        // With [x, y] the z becomes 0; the field's earlier z is not kept.
        float v[3] = {0, 0, 0};
        if (Numbers(*m, 2, 3, v)) {
            value = {v[0], v[1], v[2]};
        } else {
            Bad(name, "[x, y] or [x, y, z]");
        }
    }
}

void JsonFieldReader::Field(const char* name, Color& value) {
    if (const json* m = Member(name)) {
        float v[4] = {1, 1, 1, 1};
        // A text that is no hex colour falls through to Numbers, which refuses anything but an
        // array, and so ends in Bad.
        if (m->is_string() && ParseHexColor(m->get_ref<const std::string&>(), value)) return;
        if (Numbers(*m, 3, 4, v)) {
            // One channel above 1 marks the whole array as bytes: [255, 128, 0] is scaled to about
            // 1, 0.5, 0, while [1, 1, 1] stays full white. An alpha in the data is scaled along
            // with the rest; a missing one is 1 in either case.
            bool bytes = v[0] > 1 || v[1] > 1 || v[2] > 1 || (m->size() == 4 && v[3] > 1);
            float k = bytes ? 1 / 255.0f : 1;
            value = {v[0] * k, v[1] * k, v[2] * k, m->size() == 4 ? v[3] * k : 1};
        } else {
            Bad(name, "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
        }
    }
}

template <class T>
static bool ReadList(const json& m, std::vector<T>& out) {
    if (!m.is_array()) return false;
    // Collected apart from out, so one bad item, as in ["a", 3], leaves the field's old list
    // whole.
    std::vector<T> values;
    for (const auto& item : m) {
        T v{};
        if constexpr (std::is_same_v<T, std::string>) {
            if (!item.is_string()) return false;
            v = item.get<std::string>();
        } else if constexpr (std::is_same_v<T, int>) {
            if (!JsonToInt(item, v)) return false;
        } else {
            if (!JsonToFloat(item, v)) return false;
        }
        values.push_back(std::move(v));
    }
    out = std::move(values);
    return true;
}

void JsonFieldReader::Field(const char* name, std::vector<std::string>& value) {
    if (const json* m = Member(name); m && !ReadList(*m, value)) Bad(name, "a list of texts");
}

void JsonFieldReader::Field(const char* name, std::vector<float>& value) {
    if (const json* m = Member(name); m && !ReadList(*m, value)) Bad(name, "a list of numbers");
}

void JsonFieldReader::Field(const char* name, std::vector<int>& value) {
    if (const json* m = Member(name); m && !ReadList(*m, value)) Bad(name, "a list of numbers");
}

void JsonFieldReader::Enum(const char* name, int& value,
                           std::initializer_list<std::pair<const char*, int>> names) {
    const json* m = Member(name);
    if (!m) return;
    // A whole number is taken as it is, without a look at names. One too large for an int drops
    // through to the log line below.
    if (m->is_number_integer() && JsonToInt(*m, value)) return;
    if (m->is_string()) {
        const std::string& text = m->get_ref<const std::string&>();
        for (const auto& [label, number] : names) {
            if (text == label) {
                value = number;
                return;
            }
        }
    }
    std::string choices;
    for (const auto& [label, number] : names)
        choices += (choices.empty() ? "" : ", ") + std::string(label);
    Log::Error(place_.Text() + ": field \"" + name + "\" should be one of " + choices +
               "; left as it was");
}

void JsonFieldReader::Ref(const char* name, GameObject*& value) {
    const json* m = Member(name);
    // A null queues nothing, so the field keeps the value it already had.
    if (!m || m->is_null()) return;
    // The stored function holds a reference to the field itself, so the component must neither
    // move nor be freed before its references are resolved.
    refs_.push_back(PendingRefTo(
        *m, [&value](GameObject* go) { value = go; }, place_.Text() + " field \"" + name + "\""));
}

void JsonFieldReader::Refs(const char* name, std::vector<GameObject*>& value) {
    const json* m = Member(name);
    if (!m) return;
    if (!m->is_array()) {
        Bad(name, "a list of paths");
        return;
    }
    // Sized before anything is queued because each stored function writes to its own index later.
    // The order of the data is kept, and an entry that is never resolved stays nullptr; the vector
    // must not shrink in the meantime.
    value.assign(m->size(), nullptr);
    for (size_t i = 0; i < m->size(); ++i) {
        refs_.push_back(PendingRefTo((*m)[i], [&value, i](GameObject* go) { value[i] = go; },
                                     place_.Text() + " field \"" + name + "\""));
    }
}

void JsonFieldReader::RefComponent(const char* name, Component*,
                                   std::function<void(Component*)> set, ComponentFinder finder) {
    const json* m = Member(name);
    if (!m || m->is_null()) return;
    // The finder runs only when the reference is resolved, as the target's components may not
    // exist yet. Given a null object it returns nullptr, which is then stored in the field.
    refs_.push_back(PendingRefTo(
        *m, [set = std::move(set), finder](GameObject* go) { set(finder(go)); },
        place_.Text() + " field \"" + name + "\""));
}

void JsonFieldReader::ReportUnknown(std::string_view typeName) const {
    for (auto it = data_.begin(); it != data_.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled" ||
            std::find(seen_.begin(), seen_.end(), &*it) != seen_.end())
            continue;
        Log::Error(place_.Text() + ": " + std::string(typeName) + " has no field \"" + it.key() +
                   "\"; ignored");
    }
}

void JsonFieldWriter::Field(const char* name, bool& value) {
    out_[name] = value;
}
void JsonFieldWriter::Field(const char* name, int& value) {
    out_[name] = value;
}
void JsonFieldWriter::Field(const char* name, float& value) {
    out_[name] = value;
}
void JsonFieldWriter::Field(const char* name, std::string& value) {
    out_[name] = value;
}
void JsonFieldWriter::Field(const char* name, Vec2& value) {
    // A braced list of plain numbers becomes a JSON array, the [x, y] form that the reader
    // expects.
    out_[name] = {value.x, value.y};
}
void JsonFieldWriter::Field(const char* name, Vec3& value) {
    out_[name] = {value.x, value.y, value.z};
}
void JsonFieldWriter::Field(const char* name, Color& value) {
    out_[name] = {value.r, value.g, value.b, value.a};
}
void JsonFieldWriter::Field(const char* name, std::vector<std::string>& value) {
    out_[name] = value;
}
void JsonFieldWriter::Field(const char* name, std::vector<float>& value) {
    out_[name] = value;
}
void JsonFieldWriter::Field(const char* name, std::vector<int>& value) {
    out_[name] = value;
}
void JsonFieldWriter::Enum(const char* name, int& value,
                           std::initializer_list<std::pair<const char*, int>>) {
    // The number needs no label: the reader takes integers directly, so a value without a name
    // survives the copy too.
    out_[name] = value;
}
void JsonFieldWriter::Ref(const char* name, GameObject*& value) {
    out_[name] = RefValue(value);
}

json JsonFieldWriter::RefValue(GameObject* target) {
    if (!target) return nullptr;
    if (auto path = pathOf_(target)) return *path;
    // Appended without a search, so an outside object referenced twice takes two entries; the
    // index written next is that of the one just added.
    externals_.push_back(target);
    return json{{"$ext", externals_.size() - 1}};
}

void JsonFieldWriter::Refs(const char* name, std::vector<GameObject*>& value) {
    // Starts as an explicit array so that an empty list is written as [] and not as null, which
    // the reader's Refs would refuse.
    json list = json::array();
    for (GameObject* go : value) list.push_back(RefValue(go));
    out_[name] = std::move(list);
}

void JsonFieldWriter::RefComponent(const char* name, Component* current,
                                   std::function<void(Component*)>, ComponentFinder) {
    // Records just the object the component sits on; on reading, the finder picks the first
    // component of the field's type there.
    out_[name] = RefValue(current ? current->gameObject() : nullptr);
}

}  // namespace eng
