// The object pool: reuse order, messages, scene resets, unknown objects.
#include "engine/core/process_state.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_builder.h"
#include "game/arena/object_pool.h"
#include "support/world_fixture.h"

namespace {

// A probe component writes each pool message it receives into one static journal, and the tests
// compare that journal, object pointers and positions with what the pool should have done. Every
// pool test starts in an empty arena scene with two files named ball_1: the one under Templates/
// carries the probe, the one at the top has no components. The pool's ResourcesDic chooses between
// them, so a test that sets it also decides whether the journal records anything.
class PoolProbe : public eng::Component {
    ORB_COMPONENT(PoolProbe)
    ORB_MESSAGES(PoolProbe, {"rotateState0", &PoolProbe::R0}, {"rotateState1", &PoolProbe::R1},
                 {"rotateState2", &PoolProbe::R2}, {"Spwan", &PoolProbe::Spwan},
                 {"UnSpawn", &PoolProbe::UnSpawn})
  public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void R0() { Note("rotateState0"); }
    void R1() { Note("rotateState1"); }
    void R2() { Note("rotateState2"); }
    // Notes the x position at the moment of the message, cut to an integer, so the journal shows
    // whether the pool moved the object before or after sending it.
    void Spwan() {
        auto p = transform().position();
        Note("Spwan at " + std::to_string(static_cast<int>(p.x)));
    }
    void UnSpawn() { Note("UnSpawn"); }

  private:
    void Note(const std::string& s) { Journal().push_back(s); }
};
ORB_REGISTER_COMPONENT(PoolProbe);
// The journal is static and outlives a single test. This reset empties it, and its name must match
// the one in the declared order below.
ORB_REGISTER_RESET(ResetStage::State, "PoolProbe", [] { PoolProbe::Journal().clear(); });
ORB_DECLARE_RESET_ORDER(2, "PoolProbe");

}  // namespace

class PoolTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        WriteResource("Templates/ball_1.json",
                      R"({ "name": "ball_1", "components": [ { "type": "PoolProbe" } ] })");
        WriteResource("ball_1.json", R"({ "name": "ball_1" })");
        WriteResource("scenes/arena.json", R"({ "objects": [] })");
        ASSERT_TRUE(eng::World::Get().LoadSceneNow("arena"));
        pool().ResourcesDic = "Templates/";
    }
    static ObjectPool& pool() { return ObjectPool::Instance(); }
};

TEST_F(PoolTest, AGivenBackObjectIsReusedBeforeANewCopyIsMade) {
    auto* a = pool().Spawn("ball_1", {1, 0, 0});
    auto* b = pool().Spawn("ball_1", {2, 0, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "ball_1(Clone)");
    // b goes back before a, so a pool that served its objects in the order of their return would
    // hand out b next.
    pool().UnSpawn(b);
    pool().UnSpawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool().Spawn("ball_1", {3, 0, 0}), a)
        << "the first free object of the list, not the last given back";
    EXPECT_EQ(pool().Spawn("ball_1", {4, 0, 0}), b);
    EXPECT_EQ(a->transform().position().x, 3);
}

TEST_F(PoolTest, RotateStateComesBeforeSpwanAndThePositionAfterIt) {
    auto* templ = eng::Templates::Load("Templates/ball_1");
    auto* bullet = pool().Spawn(templ, {7, 0, 0}, 2);
    pool().UnSpawn(bullet);
    pool().Spawn(templ, {9, 0, 0}, 5);
    EXPECT_EQ(PoolProbe::Journal(),
              (std::vector<std::string>{"rotateState2", "Spwan at 7", "UnSpawn", "Spwan at 7"}))
        << "a new copy starts at its position; a reused one is moved only after \"Spwan\"; state 5 "
           "sends none";
    // The second "Spwan at 7" alone could also mean that the reused object never moved; the 9 here
    // rules that out.
    EXPECT_EQ(bullet->transform().position().x, 9);
}

TEST_F(PoolTest, ASceneLoadForgetsEveryPoolAndUnknownObjectsAreIgnored) {
    auto* old = pool().Spawn("ball_1", {0, 0, 0});
    pool().UnSpawn(old);
    // The handle is taken while the object still lives. After the scene load the raw pointer must
    // not be followed, but the handle can still be asked.
    eng::ObjectHandle oldHandle = old->handle();
    ASSERT_TRUE(eng::World::Get().LoadSceneNow("arena"));
    EXPECT_EQ(pool().poolCount(), 0u);
    EXPECT_FALSE(oldHandle) << "the free copy went with its scene";
    auto* fresh = pool().Spawn("ball_1", {0, 0, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    auto* stranger = eng::World::Get().CreateObject("stranger");
    // This object never came from the pool, so giving it back must leave it active.
    pool().UnSpawn(stranger);
    pool().UnSpawn(nullptr);
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(PoolTest, TheFolderDecidesThePathAndAMissingTemplateHandsOutNothing) {
    pool().ResourcesDic = "  ";
    auto* plain = pool().Spawn("ball_1", {0, 0, 0});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<PoolProbe>(), nullptr)
        << "loaded ball_1 at the top, not Templates/ball_1";
    pool().ResourcesDic = "Templates/";
    EXPECT_EQ(pool().Spawn("ball_9", {0, 0, 0}), nullptr);
    // The second call checks that a failed load leaves nothing behind that a repeated request
    // would hand out.
    EXPECT_EQ(pool().Spawn("ball_9", {0, 0, 0}), nullptr);
    EXPECT_TRUE(Logged("The Object you want to instantiate is null."));
}

TEST_F(PoolTest, AnObjectThatAnswersNoneOfThePoolsMessagesIsPooledWithoutAWord) {
    pool().ResourcesDic = "  ";  // the plain ball_1, without components
    for (int rotateState : {0, 1, 2}) {
        auto* go = pool().Spawn(eng::Templates::Load("ball_1"), {0, 0, 0}, rotateState);
        ASSERT_NE(go, nullptr);
        pool().UnSpawn(go);
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}
