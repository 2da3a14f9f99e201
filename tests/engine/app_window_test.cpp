// The window's events as the loop hands them on: focus changes reach the components, a resize
// is only a resize.
#include <SDL.h>

#include "engine/platform/app.h"
#include "engine/scene/component_registry.h"
#include "support/world_fixture.h"

namespace {

class WindowListener : public eng::Component {
    ORB_COMPONENT(WindowListener)
  public:
    std::vector<std::string> heard;
    void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "gain" : "loss"); }
    void OnScreenResized() override { heard.push_back("resize"); }
};
ORB_REGISTER_COMPONENT(WindowListener);

void Post(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    e.window.data1 = 540;
    e.window.data2 = 960;
    SDL_PushEvent(&e);
}

using AppWindowTest = WorldTest;

TEST_F(AppWindowTest, ResizesAreNoFocusAndOnlyRealFocusChangesArrive) {
    eng::AppConfig config;
    config.windowWidth = 360;
    config.windowHeight = 640;
    eng::App app(config);
    ASSERT_TRUE(app.Init());
    auto* listener = eng::World::Get().CreateObject("listener")->AddComponent<WindowListener>();
    Frames(1);
    listener->heard.clear();  // whatever the window system said while opening

    for (int i = 0; i < 3; ++i) Post(SDL_WINDOWEVENT_SIZE_CHANGED);
    Frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"resize", "resize", "resize"}));

    // The application starts focused: a gain it already has is no change.
    listener->heard.clear();
    Post(SDL_WINDOWEVENT_FOCUS_GAINED);
    Post(SDL_WINDOWEVENT_FOCUS_LOST);
    Post(SDL_WINDOWEVENT_FOCUS_LOST);
    Post(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"loss", "gain"}));
}

}  // namespace
