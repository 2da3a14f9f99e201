// Objects, messages, templates and scene loads.
#include <functional>

#include "engine/scene/scene_builder.h"
#include "engine/ui/animator.h"
#include "probe.h"
#include "support/world_fixture.h"

using eng::GameObject;
using eng::World;

// Builds scenes from JSON written as test resources and checks what the world makes of them:
// objects, hooks, messages, template copies, references and scene switches. The fixture writes one
// template and two scenes before each test, and some tests add their own files. Results are read
// back from three places: Probe's static journal of "label.Hook" entries, lookups by path through
// World, and the lines gathered in logs, problems and errors. The journal and those lists keep
// growing, so tests clear them just before the step they measure.
class SceneTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The target path starts below ball_1 itself, so every copy has an lb_life of its own to
        // point to. The child "ice" is switched off so that a test can see the inactive state
        // survive copying.
        WriteResource("Templates/ball_1.json", R"({
          "name": "ball_1",
          "components": [ { "type": "Probe", "label": "ball", "number": 5, "target": "Canvas/lb_life" } ],
          "children": [ { "name": "Canvas", "children": [ { "name": "lb_life" } ] },
                        { "name": "ice", "active": false } ] })");
        // Keeper names Other, which comes later in the list, so its partner can only be filled in
        // once the later object exists too.
        WriteResource("scenes/first.json", R"({ "objects": [
          { "name": "Keeper", "components": [ { "type": "Probe", "label": "keeper", "partner": "Other" } ] },
          { "name": "Other", "components": [ { "type": "Probe", "label": "other" } ] } ] })");
        WriteResource("scenes/second.json", R"({ "objects": [
          { "name": "Fresh", "components": [ { "type": "Probe", "label": "fresh" } ] } ] })");
    }
};

TEST_F(SceneTest, HooksRunInOrderAndDestructionIsDeferredButImmediateForTheGame) {
    GameObject* go = World::Get().CreateObject("a");
    auto* p = go->AddComponent<Probe>();
    Frames(2);
    // No label was given, so the entries carry Probe's default one, "probe". Two frames ran, yet
    // Start appears once; updates are counted in a field and stay out of the journal.
    EXPECT_EQ(Probe::Journal(),
              (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.Start"}));
    EXPECT_EQ(p->updates, 2);
    World::Get().Destroy(go);
    // The raw pointer is still read after Destroy, which works only because the memory is released
    // later. Within the same frame the object already counts as destroyed, lookups miss it and
    // OnDestroy has run.
    EXPECT_TRUE(go->destroyed()) << "the object is gone for the game at once";
    EXPECT_EQ(World::Get().Find("a"), nullptr);
    EXPECT_EQ(Probe::Journal().back(), "probe.OnDestroy");
    EXPECT_EQ(p->updates, 2);
    // A handle taken from an object already destroyed tests false, even while the object's memory
    // can still be read. Code that holds on to objects should test a handle rather than a raw
    // pointer.
    auto handle = go->handle();
    EXPECT_FALSE(handle);
}

TEST_F(SceneTest, MessagesReachEveryReceiver) {
    GameObject* go = World::Get().CreateObject("a");
    go->AddComponent<Probe>()->label = "one";
    go->AddComponent<Probe>()->label = "two";
    // Adding the components has already journalled their own hooks; they are dropped so that only
    // the answers to Ping remain, in the order the components were added.
    Probe::Journal().clear();
    go->SendMessage("Ping");
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"one.Ping", "two.Ping"}));
    EXPECT_TRUE(logs.empty());
}

TEST_F(SceneTest, AMessageNobodyAnswersIsLoggedOnceForEachObjectAndName) {
    GameObject* a = World::Get().CreateObject("a");
    a->AddComponent<Probe>();
    GameObject* panel = World::Get().CreateObject("Panel", a);
    GameObject* empty = World::Get().CreateObject("empty");
    struct Send {
        GameObject* to;
        std::string method;
        eng::Receiver receiver;
    };
    // Seven sends give four lines. The repeated "Pnig" to the same object, the optional message
    // and the answered "Ping" stay silent. "Ping" is told for "empty" because an object without
    // components has nobody to answer, although the same name is answered on "a".
    const Send sends[] = {
        {a, "Pnig", eng::Receiver::Required},
        {a, "Pnig", eng::Receiver::Required},      // the same again: already told
        {panel, "Pnig", eng::Receiver::Required},  // another object
        {a, "Spawn", eng::Receiver::Required},     // another name
        {a, "Optional", eng::Receiver::Optional},  // may go unanswered
        {a, "Ping", eng::Receiver::Required},      // answered
        {empty, "Ping", eng::Receiver::Required},  // no components at all
    };
    for (const Send& send : sends) send.to->SendMessage(send.method, send.receiver);
    // Each line gives the object's full path, so the child is reported as "a/Panel" and can be
    // told apart from a namesake elsewhere.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Message \"Pnig\" sent to \"a\": no receiver answers that name",
                            "Message \"Pnig\" sent to \"a/Panel\": no receiver answers that name",
                            "Message \"Spawn\" sent to \"a\": no receiver answers that name",
                            "Message \"Ping\" sent to \"empty\": no receiver answers that name",
                        }));

    // The path and message name used next are the same as before the restart, so a new line shows
    // that the memory of what was already told has been dropped.
    Restart();  // the next start of the game tells it again
    problems.clear();
    World::Get().CreateObject("a")->SendMessage("Pnig");
    EXPECT_EQ(problems.size(), 1u);
}

// An animator parameter that none of its transitions names would switch nothing: it is logged
// once for each animator and name, whether set or read, while the names they answer say nothing.
TEST_F(SceneTest, AnAnimatorParameterNoTransitionNamesIsLoggedOnce) {
    for (const char* clip : {"show", "hide"}) {
        WriteResource(std::string("Anim/") + clip + ".json",
                      std::string(R"({ "name": ")") + clip + R"(", "length": 0.1, "tracks": [] })");
    }
    // A transition is written as a parameter, a colon and a clip, with an optional "!" in front.
    // These three name just two parameters, appear and closed, and the "!" is not part of the
    // name.
    WriteResource("scenes/panel.json", R"({ "objects": [
      { "name": "Panel", "components": [ { "type": "Animator", "clips": ["Anim/show", "Anim/hide"],
        "transitions": ["appear:show", "!appear:hide", "!closed:hide"] } ] } ] })");
    ASSERT_TRUE(World::Get().LoadSceneNow("panel"));
    auto* animator = World::Get().Find("Panel")->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    problems.clear();
    animator->SetBool("appear", true);
    animator->SetBool("closed", true);  // named by a "!" transition only
    EXPECT_TRUE(animator->GetBool("appear"));
    EXPECT_EQ(problems, std::vector<std::string>{});
    // "apear" is set, read and set again for one line; "appea" is only read, twice, for another. A
    // name that was never set reads as false.
    animator->SetBool("apear", true);
    EXPECT_TRUE(animator->GetBool("apear")) << "an unknown name is still kept";
    animator->SetBool("apear", false);
    EXPECT_FALSE(animator->GetBool("appea"));
    EXPECT_FALSE(animator->GetBool("appea"));
    EXPECT_TRUE(animator->GetBool("appear")) << "the misspelt names switched nothing";
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Parameter \"apear\" of the animator on \"Panel\": no transition "
                            "names it",
                            "Parameter \"appea\" of the animator on \"Panel\": no transition "
                            "names it",
                        }));
}

TEST_F(SceneTest, TemplateCopiesAreNamedCloneKeepFieldsAndPointInsideTheCopy) {
    GameObject* templ = eng::Templates::Load("Templates/ball_1");
    ASSERT_NE(templ, nullptr);
    EXPECT_TRUE(Probe::Journal().empty()) << "a template never wakes";
    // The position passed here becomes the copy's world position; the second copy is made without
    // one. Both come from the same loaded template, which can be copied repeatedly.
    GameObject* a = World::Get().Instantiate(*templ, eng::Vec3{1, 2, 0});
    GameObject* b = World::Get().Instantiate(*templ);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "ball_1(Clone)");
    EXPECT_EQ(a->transform().position(), (eng::Vec3{1, 2, 0}));
    auto* pa = a->GetComponent<Probe>();
    auto* pb = b->GetComponent<Probe>();
    EXPECT_EQ(pa->number, 5);
    // The reference must lead to the copy's own child. Had the copying kept the template's
    // pointer, both copies would share one target, and changing one ball's label would change the
    // other's.
    EXPECT_EQ(pa->target, a->Find("Canvas/lb_life"));
    EXPECT_NE(pa->target, pb->target);
    EXPECT_FALSE(a->Find("ice")->activeSelf());
    // A copy of a copy is named after the copy, like the engine it stands in for.
    EXPECT_EQ(World::Get().Instantiate(*a)->name(), "ball_1(Clone)(Clone)");
}

TEST_F(SceneTest, SceneLoadsKeepSurvivorsDropTheRestAndAnnounceTheScene) {
    std::vector<std::string> loaded;
    // The listener's id is kept because it is the only means used here to take it off again.
    int id = World::Get().OnSceneLoaded([&](const std::string& name) { loaded.push_back(name); });
    ASSERT_TRUE(World::Get().LoadSceneNow("first"));
    GameObject* keeper = World::Get().Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // The data names an object, but the field ends up holding the Probe found on that object.
    EXPECT_EQ(keeper->GetComponent<Probe>()->partner,
              World::Get().Find("Other")->GetComponent<Probe>());
    // The mark has to be set before the switch takes place, since the end of the frame drops the
    // objects without it.
    World::Get().DontDestroyOnLoad(keeper);
    World::Get().LoadScene("second");
    EXPECT_EQ(World::Get().sceneName(), "first") << "a load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(World::Get().sceneName(), "second");
    // The same pointer comes back, so the survivor was carried over and not built again.
    EXPECT_EQ(World::Get().Find("Keeper"), keeper);
    EXPECT_EQ(World::Get().Find("Other"), nullptr);
    EXPECT_NE(World::Get().Find("Fresh"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"first", "second"}));
    // The listener writes to a list local to this test while the world lives on, so it has to be
    // taken off before the list goes.
    World::Get().Unsubscribe(id);
}

// A scene file is read once: loading it again builds the same objects from what was read, and the
// next start of the game (a reset) reads the file as it is then.
TEST_F(SceneTest, AScenesFileIsReadOnceAndReadAgainAfterAReset) {
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& root : World::Get().roots()) out.push_back(root->name());
        return out;
    };
    ASSERT_TRUE(World::Get().LoadSceneNow("second"));
    // The file changes after its first read. Loading "first" in between clears the old objects
    // away, so the Fresh found afterwards was built again, and from the remembered data.
    WriteResource("scenes/second.json", R"({ "objects": [ { "name": "Changed" } ] })");
    ASSERT_TRUE(World::Get().LoadSceneNow("first"));
    ASSERT_TRUE(World::Get().LoadSceneNow("second"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Fresh"}));
    EXPECT_NE(World::Get().Find("Fresh")->GetComponent<Probe>(), nullptr);

    Restart();
    ASSERT_TRUE(World::Get().LoadSceneNow("second"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Changed"}));
}

TEST_F(SceneTest, BadDataIsLoggedWithItsPlaceAndNeverCrashes) {
    WriteResource("scenes/broken.json", "{ not json");
    // Each entry spoils something different: an unknown component, a misspelt field and a wrong
    // value, a missing template, references of three shapes that lead nowhere, and a bare number
    // in place of an object. The load as a whole must still succeed.
    WriteResource("scenes/odd.json", R"({ "objects": [
      { "name": "A", "components": [ { "type": "NoSuchThing" }, { "type": "Probe", "numbr": 3, "number": "x" } ] },
      { "name": "B", "template": "Templates/missing" },
      { "name": "R1", "components": [ { "type": "Probe", "target": "Nowhere/x", "partner": "A" } ] },
      { "name": "R2", "components": [ { "type": "Probe", "target": 5 } ] },
      { "name": "R3", "components": [ { "type": "Probe", "target": { "$ext": 0 } } ] },
      42 ] })");
    // A good scene comes first so that the refused loads after it have something to leave in
    // place.
    ASSERT_TRUE(World::Get().LoadSceneNow("first"));
    EXPECT_FALSE(World::Get().LoadSceneNow("broken"));
    EXPECT_FALSE(World::Get().LoadSceneNow("nowhere"));
    EXPECT_FALSE(World::Get().LoadSceneNow("../escape"));
    EXPECT_EQ(World::Get().sceneName(), "first") << "a refused load keeps the current scene";
    EXPECT_TRUE(Logged("scenes/broken.json: not valid JSON"));

    ASSERT_TRUE(World::Get().LoadSceneNow("odd"));
    GameObject* a = World::Get().Find("A");
    ASSERT_NE(a, nullptr);
    // Only the unknown component is left out; the Probe beside it stays in spite of its two bad
    // fields.
    EXPECT_EQ(a->components().size(), 1u);
    EXPECT_TRUE(Logged("scenes/odd.json: A NoSuchThing: unknown component type"));
    EXPECT_TRUE(Logged("Probe has no field \"numbr\""));
    EXPECT_TRUE(Logged("field \"number\" should be a whole number"));
    EXPECT_TRUE(Logged("Templates/missing.json: template not found"));
    // An object whose template can't be found is not created at all, not even as an empty one.
    EXPECT_EQ(World::Get().Find("B"), nullptr);
    // References that lead nowhere are left empty, each logged as the data wrote it.
    for (const char* written : {"\"Nowhere/x\"", "5", "{\"$ext\":0}"})
        EXPECT_TRUE(
            Logged(std::string("field \"target\": no object at ") + written + "; left empty"))
            << written;
    for (const char* name : {"R1", "R2", "R3"})
        EXPECT_EQ(World::Get().Find(name)->GetComponent<Probe>()->target, nullptr) << name;
    // The good reference sits in the same component as a bad one and is still filled in, so one
    // failure doesn't stop the fields after it.
    EXPECT_EQ(World::Get().Find("R1")->GetComponent<Probe>()->partner, a->GetComponent<Probe>());
}

TEST_F(SceneTest, OutOfRangeNumbersDeepNestingAndNamesOutsideTheResourcesAreRefused) {
    // A parser that calls itself for each bracket could run out of stack at this depth, so the
    // nesting has to be refused at the limit of 64 and not after reading it all.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    WriteResource("scenes/deep.json", R"({ "objects": )" + deep + "}");
    WriteResource("Templates/deep.json", R"({ "name": "deep", "children": )" + deep + "}");
    // 2.67e9 is above the largest int, 2147483647, while -2147483648 is exactly the smallest and
    // must pass. 1e300 is a valid double but doesn't fit a float, so the position is refused and x
    // stays 0.
    WriteResource("scenes/ranges.json", R"({ "objects": [
      { "name": "A", "position": [1e300, 0], "components": [ { "type": "Probe", "number": 2.67e9 } ] },
      { "name": "B", "components": [ { "type": "Probe", "number": -2147483648 } ] },
      { "name": "C", "template": "/etc/passwd" },
      { "name": "D", "template": "Templates/deep" } ] })");
    EXPECT_FALSE(World::Get().LoadSceneNow("deep"));
    EXPECT_TRUE(Logged("scenes/deep.json: nests deeper than 64 levels; refused"));
    EXPECT_FALSE(World::Get().LoadSceneNow("/etc/passwd"));

    ASSERT_TRUE(World::Get().LoadSceneNow("ranges"));
    EXPECT_TRUE(Logged("field \"number\" should be a whole number within the range of an int"));
    EXPECT_TRUE(Logged("\"position\" is not a list of numbers"));
    GameObject* a = World::Get().Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().localPosition().x, 0.0f);
    EXPECT_EQ(a->GetComponent<Probe>()->number, 0) << "a refused number leaves the field alone";
    EXPECT_EQ(World::Get().Find("B")->GetComponent<Probe>()->number, -2147483648);
    EXPECT_TRUE(Logged("template path \"/etc/passwd\" is not allowed"));
    EXPECT_TRUE(Logged("Templates/deep.json: nests deeper than 64 levels; refused"));
}

// A template made of itself twice doubles at every level: the build stops at its total, with one
// line for each limit however often it is met, and the scene loads without the rest.
TEST_F(SceneTest, ATemplateBombIsCutAtTheTotalOfOneBuildWithOneLineAndTheSceneLoads) {
    // Level n holds 2^n objects, so a tree filled level by level would pass 20000 at level 14, far
    // above the depth limit. Both limits are expected in the log, which means the build follows
    // one branch to the bottom before it widens.
    WriteResource("Templates/bomb.json", R"({"name":"b","children":[{"template":"Templates/bomb"},)"
                                         R"({"template":"Templates/bomb"}]})");
    WriteResource("scenes/bombed.json", R"({ "objects": [
      { "name": "Before" }, { "name": "Bomb", "template": "Templates/bomb" }, { "name": "After" } ] })");
    ASSERT_TRUE(World::Get().LoadSceneNow("bombed"));
    EXPECT_NE(World::Get().Find("Before"), nullptr);
    EXPECT_EQ(World::Get().Find("After"), nullptr) << "objects past the total are left out";
    size_t objects = 0;
    std::function<void(const GameObject&)> count = [&](const GameObject& go) {
        ++objects;
        for (const auto& child : go.children()) count(*child);
    };
    for (const auto& root : World::Get().roots()) count(*root);
    // The upper bound leaves a little slack for the objects around the bomb. The lower one makes
    // sure the tree was cut at the total and not refused outright: for a total of 20000 the count
    // must lie between 10000 and 20010.
    EXPECT_LE(objects, static_cast<size_t>(eng::kMaxObjectsPerBuild) + 10);
    EXPECT_GE(objects, static_cast<size_t>(eng::kMaxObjectsPerBuild) / 2);
    size_t depthLines = 0, totalLines = 0;
    // Each comparison adds one for a matching line, so the sums count lines. Thousands of branches
    // meet the limits, and a line for each would flood the log.
    for (const auto& line : errors) {
        depthLines += line.find("nested deeper than 64") != std::string::npos;
        totalLines += line.find("more than 20000 objects") != std::string::npos;
    }
    EXPECT_EQ(depthLines, 1u);
    EXPECT_EQ(totalLines, 1u);
    EXPECT_LT(logs.size(), 50u);
    // A copy of the cut tree fits the same total.
    GameObject* bomb = World::Get().Find("Bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_NE(eng::SceneBuilder::Clone(*bomb), nullptr);
}

TEST_F(SceneTest, SwitchingOffAParentDisablesChildrenAndFindSeesOnlyActiveObjects) {
    ASSERT_TRUE(World::Get().LoadSceneNow("first"));
    GameObject* parent = World::Get().CreateObject("parent");
    GameObject* child = World::Get().CreateObject("child", parent);
    child->AddComponent<Probe>()->label = "child";
    Probe::Journal().clear();
    parent->SetActive(false);
    // The child's own switch was not touched; its hook runs because its parent went off.
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"child.OnDisable"}));
    EXPECT_EQ(World::Get().Find("parent/child"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(World::Get().Find("parent/child"), child);
    // Without a parent the child becomes a root, so its bare name is now its whole path.
    child->SetParent(nullptr, true);
    EXPECT_EQ(World::Get().Find("child"), child);
}
