// Buttons in the scenes send their clicks by name: every name must be answered by a component of
// the object it goes to, or the click would do nothing in play.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "support/process_fixture.h"

namespace {

using nlohmann::json;

// One record per message a button sends. Both button and target hold full object paths in the form
// Walk builds, such as "Canvas/Menu/Play", because the target is later looked up by that string
// among the paths of the same scene.
struct Click {
    std::string button, target, message;
};

// Every object of a scene by its path, with its component types, and the clicks its buttons send.
void Walk(const json& object, const std::string& parentPath,
          std::map<std::string, std::vector<std::string>>& types, std::vector<Click>& clicks) {
    // An object without a name is skipped together with its whole subtree, since the paths of its
    // children could not be built.
    if (!object.is_object() || !object.contains("name")) return;
    const std::string path =
        (parentPath.empty() ? "" : parentPath + "/") + object["name"].get<std::string>();
    for (const json& component : object.value("components", json::array())) {
        // The map entry comes into being with the first component, so an object without components
        // is missing from the map and a click aimed at it counts as having no object. Two objects
        // with the same path share one entry, and a component of either may answer.
        types[path].push_back(component.value("type", ""));
        const json messages = component.value("clickMessages", json::array());
        const json targets = component.value("clickTargets", json::array());
        for (size_t i = 0; i < messages.size(); ++i) {
            // The two arrays run in parallel, and a message with no target at its index goes to
            // the button itself. With messages ["A", "B"] and targets ["Menu"], A goes to "Menu"
            // and B to the button's own path.
            const std::string target = i < targets.size() ? targets[i].get<std::string>() : path;
            clicks.push_back({path, target, messages[i].get<std::string>()});
        }
    }
    for (const json& child : object.value("children", json::array())) {
        Walk(child, path, types, clicks);
    }
}

class ClickMessagesTest : public ProcessTest {};

TEST_F(ClickMessagesTest, EveryButtonsClickInTheScenesIsAnsweredByItsTarget) {
    size_t checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(ORB_TEST_RESOURCES) / "scenes")) {
        std::ifstream in(file.path());
        const json scene = json::parse(in, nullptr, false);
        std::map<std::string, std::vector<std::string>> types;
        std::vector<Click> clicks;
        // All roots are walked before a click is checked, because a button may target an object
        // that stands later in the file.
        for (const json& root : scene.value("objects", json::array()))
            Walk(root, "", types, clicks);
        for (const Click& click : clicks) {
            SCOPED_TRACE(file.path().filename().string() + ": " + click.button + " sends \"" +
                         click.message + "\" to " + click.target);
            auto it = types.find(click.target);
            // The iterator is dereferenced below, so a missing target has to end the test here
            // instead of merely being noted.
            ASSERT_NE(it, types.end()) << "no such object";
            bool answered = false;
            for (const std::string& type : it->second) {
                // The component is made from its type name alone, outside any object, so the
                // answer depends on the type and not on the values the scene gives it. A type for
                // which nothing is created counts as not answering, and one answering component is
                // enough.
                auto component = eng::ComponentRegistry::Create(type);
                answered = answered || (component && component->AnswersMessage(click.message));
            }
            EXPECT_TRUE(answered);
            ++checked;
        }
    }
    // Without this count the test would also pass if no scene sent a message, for example after a
    // renamed JSON field.
    EXPECT_GT(checked, 0u) << "the scenes have buttons that send messages";
}

}  // namespace
