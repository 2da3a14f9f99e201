// World-space canvases draw among the world's sprites: a ball's number right after its ball, so
// a ball drawn above another also covers the other's number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_sprite_layer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/world_fixture.h"

namespace {

// A ball: a sprite of this order with a world canvas child holding a solid square of this colour.
eng::SpriteRenderer* Ball(const std::string& name, int order, eng::Color colour) {
    eng::World& world = eng::World::Get();
    eng::GameObject* ball = world.CreateObject(name);
    auto* sprite = ball->AddComponent<eng::SpriteRenderer>();
    sprite->SetSortingOrder(order);
    eng::GameObject* canvas = world.CreateObject("Canvas", ball);
    canvas->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {400, 400};
    canvas->AddComponent<eng::Canvas>()->world = true;
    eng::GameObject* label = world.CreateObject("lb_life", canvas);
    label->AddComponent<eng::RectTransform>()->sizeDelta = {100, 100};
    label->AddComponent<eng::Image>()->color = colour;
    return sprite;
}

// The drawing order as names: a sprite by its object, a canvas by the ball whose colour it has.
std::vector<std::string> DrawOrder() {
    std::vector<std::string> order;
    eng::UiSystem::Instance().Build(true);  // as the render layers do once a frame
    for (const auto& step : eng::WorldSpriteLayer::Instance().Plan()) {
        if (step.sprite) {
            order.push_back(step.sprite->gameObject()->name());
            continue;
        }
        auto cmds = eng::UiSystem::Instance().insertCommands(step.insert);
        if (cmds.size() != 1) {
            order.push_back("canvas with " + std::to_string(cmds.size()) + " commands");
        } else {
            order.push_back(cmds[0].tint.r > 0.5f ? "number a" : "number b");
        }
    }
    return order;
}

}  // namespace

using WorldCanvasOrderTest = WorldTest;

TEST_F(WorldCanvasOrderTest, ABallsNumberIsDrawnRightAfterItsBallAndUnderTheBallsAbove) {
    struct Case {
        int orderA, orderB;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // b is made first but sorts above a.
        {20, 25, {"a", "number a", "b", "number b"}},
        // Equal orders: the ball switched on first is below.
        {20, 20, {"b", "number b", "a", "number a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.orderA) + " / " + std::to_string(c.orderB));
        Restart();
        eng::World::Get().CreateObject("Main Camera")->AddComponent<eng::Camera>();
        Ball("b", c.orderB, eng::Color{0, 0, 1, 1});
        Ball("a", c.orderA, eng::Color{1, 0, 0, 1});
        EXPECT_EQ(DrawOrder(), c.expected);
    }
}

TEST_F(WorldCanvasOrderTest, AWorldCanvasWithoutASpriteFollowsEverySpriteOfItsOrder) {
    eng::World::Get().CreateObject("Main Camera")->AddComponent<eng::Camera>();
    Ball("b", 30, eng::Color{0, 0, 1, 1});
    eng::GameObject* free = eng::World::Get().CreateObject("free");
    free->AddComponent<eng::RectTransform>()->sizeDelta = {1, 1};
    auto* canvas = free->AddComponent<eng::Canvas>();
    canvas->world = true;
    canvas->sortingOrder = 20;
    eng::World::Get().CreateObject("a")->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(20);
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"a", "canvas with 0 commands", "b", "number b"}));
}

TEST_F(WorldCanvasOrderTest, ANumberShowsOverWhatItsBallWearsAndStaysUnderTheBallAbove) {
    eng::World& world = eng::World::Get();
    world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
    eng::SpriteRenderer* a = Ball("a", 20, eng::Color{1, 0, 0, 1});
    a->gameObject()->GetChild(0)->GetComponent<eng::Canvas>()->sortingOrder = 21;
    // The frozen look: a child sprite one order above the ball, as high as the number's canvas.
    eng::GameObject* ice = world.CreateObject("ice", a->gameObject());
    ice->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(21);
    // Something on the ball sorted above its number stays above it.
    eng::GameObject* glow = world.CreateObject("glow", a->gameObject());
    glow->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(22);
    Ball("b", 30, eng::Color{0, 0, 1, 1});
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"a", "ice", "number a", "glow", "b", "number b"}));
    ice->SetActive(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "number a", "glow", "b", "number b"}));
}
