// The frame lists: a component is walked by a per-frame pass only if its class declares that
// hook, and each pass keeps the order in which the components were enabled.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "support/world_fixture.h"

using eng::FrameList;
using eng::GameObject;
using eng::World;

namespace {

// One log serves the whole test program: the static is built at the first call and handed out by
// reference, so the hooks append to the very vector the tests compare. It outlives each test, so
// entries must be cleared before a comparison.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Quiet : public eng::Component {
    ORB_COMPONENT(Quiet)
  public:
    // Awake belongs to no per-frame pass, so overriding it leaves the class's mask at 0.
    void Awake() override { Calls().push_back("quiet.Awake"); }
};

class Mover : public eng::Component {
    ORB_COMPONENT(Mover)
  public:
    // Set only once AddComponent has returned, so it is still empty in whatever runs during that
    // call.
    std::string name;
    void Update() override { Calls().push_back(name + ".Update"); }
};

// A hook declared by a base in between reaches the derived class's lists.
class FollowerBase : public eng::Component {
  protected:
    void LateUpdate() override { Calls().push_back("follower.LateUpdate"); }
};
class Follower : public FollowerBase {
    ORB_COMPONENT(Follower)
};

class Stepper : public eng::Component {
    ORB_COMPONENT(Stepper)
  private:
    // Private on purpose of the case: the class must still land in the FixedUpdate list, so a
    // hook's access may not decide whether it is found.
    void FixedUpdate() override { Calls().push_back("stepper.FixedUpdate"); }
};

class Listener : public eng::Component {
    ORB_COMPONENT(Listener)
  public:
    // Driven by SendApplicationFocus rather than by a frame's update passes.
    void OnApplicationFocus(bool focused) override {
        Calls().push_back(focused ? "listener.focus" : "listener.blur");
    }
};

// Without ORB_COMPONENT nothing is known of the class: it is in every list.
class Unknown : public eng::Component {
  public:
    std::string_view TypeName() const override { return "Unknown"; }
    void Update() override { Calls().push_back("unknown.Update"); }
};

constexpr unsigned Bit(FrameList list) {
    return eng::FrameListBit(list);
}

class FrameListsTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Comes after the base SetUp, so nothing recorded during it can count.
        Calls().clear();
    }
    size_t Size(FrameList list) const { return World::Get().frameListSize(list); }
    // The object and the component share the name, which becomes the prefix of the log entry: "a"
    // records "a.Update".
    Mover* AddMover(const std::string& name) {
        auto* m = World::Get().CreateObject(name)->AddComponent<Mover>();
        m->name = name;
        return m;
    }
};

TEST_F(FrameListsTest, EachClassIsInTheListsOfTheHooksItDeclares) {
    struct Case {
        const char* type;
        unsigned expected;
        unsigned found;
    };
    // Each mask is read from a temporary that no object owns, so it must follow from the class
    // alone, not from being enabled in a world.
    const Case cases[] = {
        {"Quiet", 0, Quiet().frameLists()},
        {"Mover", Bit(FrameList::Update), Mover().frameLists()},
        {"Follower", Bit(FrameList::LateUpdate), Follower().frameLists()},
        {"Stepper", Bit(FrameList::FixedUpdate), Stepper().frameLists()},
        {"Listener", Bit(FrameList::Application), Listener().frameLists()},
        {"Unknown", eng::kAllFrameLists, Unknown().frameLists()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.type;
}

TEST_F(FrameListsTest, OnlyComponentsWithAHookAreWalkedAndEachHookStillRuns) {
    GameObject* go = World::Get().CreateObject("all");
    go->AddComponent<Quiet>();
    go->AddComponent<Follower>();
    go->AddComponent<Stepper>();
    go->AddComponent<Listener>();
    // With these there are 25 components in the world; if every one were listed, each size below
    // would be 25 instead of 1.
    for (int i = 0; i < 20; ++i) World::Get().CreateObject("quiet")->AddComponent<Quiet>();
    AddMover("m");
    EXPECT_EQ(Size(FrameList::Update), 1u);
    EXPECT_EQ(Size(FrameList::LateUpdate), 1u);
    EXPECT_EQ(Size(FrameList::FixedUpdate), 1u);
    EXPECT_EQ(Size(FrameList::Application), 1u);

    // Drops what the Quiet components' Awake recorded, leaving only the passes to compare.
    Calls().clear();
    Frames(1, 0.02f);  // one physics step
    // Sent after the frame, hence the last entry expected.
    World::Get().SendApplicationFocus(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"stepper.FixedUpdate", "m.Update",
                                                 "follower.LateUpdate", "listener.blur"}));
}

TEST_F(FrameListsTest, UpdatesRunInTheOrderOfEnablingAndARevivedComponentGoesLast) {
    Mover* a = AddMover("a");
    World::Get().CreateObject("q")->AddComponent<Quiet>();
    AddMover("b");
    AddMover("c");
    // Off and on again with no frame in between: the old place at the front must be lost all the
    // same, giving b, c, a.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b.Update", "c.Update", "a.Update"}));
}

TEST_F(FrameListsTest, AClassWithoutItsTypeMacroIsInEveryList) {
    World::Get().CreateObject("u")->AddComponent<Unknown>();
    for (FrameList list :
         {FrameList::FixedUpdate, FrameList::Update, FrameList::LateUpdate, FrameList::Application})
        EXPECT_EQ(Size(list), 1u);
    Frames(1);
    // The class is in four lists but overrides one hook; the other passes reach the base's hooks,
    // which record nothing here.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"unknown.Update"}));
}

TEST_F(FrameListsTest, ComponentsSwitchedOffLeaveHolesThatAreSweptAway) {
    std::vector<Mover*> movers;
    for (int i = 0; i < 100; ++i)
        movers.push_back(AddMover(std::string("m").append(std::to_string(i))));
    // Unswept, 50 rounds of switching off 100 movers would leave up to 5000 holes beside the 100
    // live entries.
    for (int round = 0; round < 50; ++round) {
        for (Mover* m : movers) m->SetEnabled(false);
        for (Mover* m : movers) m->SetEnabled(true);
        Frames(1);
    }
    EXPECT_EQ(Size(FrameList::Update), 100u);
    for (Mover* m : movers) World::Get().Destroy(m->gameObject());
    // The size is read after a frame, so the test does not ask that Destroy empties the list at
    // once.
    Frames(1);
    EXPECT_EQ(Size(FrameList::Update), 0u);
}

}  // namespace
