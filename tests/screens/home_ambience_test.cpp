// The living home screen: the worn background's decorations twinkle and the others stay hidden,
// the decorative balls drift and PLAY pulses, and with reduced flashes nothing moves.
#include "game/screens/home_ambience.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/desktop_prefs.h"
#include "game/session/back_manage.h"
#include "game/storage/player_prefs_mgr.h"
#include "screens_fixture.h"

namespace {

class HomeAmbienceTest : public ScreenTest {
  protected:
    HomeAmbience* Home(int worn) {
        PlayerPrefsMgr::Instance().SetBackGroundState(worn, EBackGroundState::UnLocked);
        PlayerPrefsMgr::Instance().SetCurBackGround(worn);
        Load("menu");
        Frames(2);
        return eng::World::Get().FindObjectOfType<HomeAmbience>();
    }

    /// Everything that may move, read at one frame.
    struct Pose {
        float playScale;
        std::vector<eng::Vec2> balls;
        std::vector<float> alphas;  // of the shown decorations
        bool operator==(const Pose& o) const {
            if (playScale != o.playScale || alphas != o.alphas) return false;
            for (size_t i = 0; i < balls.size(); ++i) {
                if (balls[i].x != o.balls[i].x || balls[i].y != o.balls[i].y) return false;
            }
            return balls.size() == o.balls.size();
        }
    };
    static Pose Read(const HomeAmbience& home) {
        Pose pose{home.play->transform().localScale().x, {}, {}};
        for (eng::GameObject* ball : home.balls)
            pose.balls.push_back(ball->GetComponent<eng::RectTransform>()->anchoredPosition);
        for (eng::GameObject* group : home.decorations) {
            if (!group->activeSelf()) continue;
            for (size_t i = 0; i < group->childCount(); ++i)
                pose.alphas.push_back(group->GetChild(i)->GetComponent<eng::Graphic>()->color.a);
        }
        return pose;
    }
    /// The poses of the next frames, one every tenth of a second for three seconds.
    static std::vector<Pose> Watch(const HomeAmbience& home) {
        std::vector<Pose> poses;
        for (int i = 0; i < 30; ++i) {
            Frames(6);
            poses.push_back(Read(home));
        }
        return poses;
    }
    /// Names of the decoration groups that show.
    static std::vector<std::string> ShownGroups(const HomeAmbience& home) {
        std::vector<std::string> names;
        for (eng::GameObject* group : home.decorations) {
            if (group->activeInHierarchy()) names.push_back(group->name());
        }
        return names;
    }
};

}  // namespace

TEST_F(HomeAmbienceTest, TheHomeMovesUntilReducedFlashesHoldsEverythingAtRest) {
    HomeAmbience* home = Home(0);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->play, nullptr);
    ASSERT_EQ(home->balls.size(), 4u);
    const std::vector<Pose> moving = Watch(*home);
    int changed = 0;
    float biggest = 1;
    for (size_t i = 1; i < moving.size(); ++i) {
        if (!(moving[i] == moving[i - 1])) ++changed;
        biggest = std::max(biggest, moving[i].playScale);
    }
    EXPECT_EQ(changed, 29) << "the stars, the balls and PLAY move every tenth of a second";
    EXPECT_GT(biggest, 1.03f) << "PLAY swells";
    EXPECT_LT(biggest, 1.05f) << "gently";

    // Turned on mid-motion: everything goes back to its place and stays there.
    DesktopPrefs::SetReducedFlashes(true);
    const std::vector<Pose> still = Watch(*home);
    EXPECT_FLOAT_EQ(still.front().playScale, 1.0f);
    for (const Pose& pose : still) EXPECT_TRUE(pose == still.front());
    // At rest is where the scene put them: a fresh home screen with the setting on from the
    // start shows the same.
    const Pose rest = still.front();
    TearDown();
    SetUp();
    DesktopPrefs::SetReducedFlashes(true);
    home = Home(0);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(Read(*home) == rest);
    for (const Pose& pose : Watch(*home)) EXPECT_TRUE(pose == rest);
}

TEST_F(HomeAmbienceTest, OnlyTheWornBackgroundsDecorationsShowAndTheyFollowTheShop) {
    HomeAmbience* home = Home(0);
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->decorations.size(), 4u);
    EXPECT_EQ(ShownGroups(*home), std::vector<std::string>{"sky_0"}) << "the night's stars";
    EXPECT_GT(home->decorations[0]->childCount(), 0u);

    // Wearing another background takes the night's stars with it at the next frame.
    const struct {
        int worn;
        const char* group;
    } cases[] = {{2, "sky_2"}, {3, "sky_3"}, {1, "sky_1"}, {0, "sky_0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worn);
        PlayerPrefsMgr::Instance().SetCurBackGround(c.worn);
        BackManage::Instance()->Wear(c.worn);
        Frames(1);
        EXPECT_EQ(home->shownBackground(), c.worn);
        EXPECT_EQ(ShownGroups(*home), std::vector<std::string>{c.group});
    }

    // A home screen opened on the dusk shows none of the night's.
    TearDown();
    SetUp();
    home = Home(2);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(ShownGroups(*home), std::vector<std::string>{"sky_2"});
    EXPECT_EQ(home->decorations[2]->childCount(), 0u) << "the dusk has its sun and birds";
}

// A scene that starts without the home screen before it (the arena of a prepared situation)
// draws the worn background from its first frame, not the scene's default one.
TEST_F(HomeAmbienceTest, AnArenaStartedOnItsOwnDrawsTheWornBackground) {
    PlayerPrefsMgr::Instance().SetBackGroundState(2, EBackGroundState::UnLocked);
    PlayerPrefsMgr::Instance().SetCurBackGround(2);
    Load("main");
    Frames(1);
    ASSERT_NE(BackManage::Instance(), nullptr);
    EXPECT_EQ(BackManage::Instance()->worn(), 2);
    const auto* quad = BackManage::Instance()->renderer;
    ASSERT_TRUE(quad && quad->sprite() && quad->sprite()->texture);
    const std::string name = quad->sprite()->texture->name();
    EXPECT_NE(name.find("skin_2"), std::string::npos) << name;
}
