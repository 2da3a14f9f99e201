#pragma once
// The game's real scenes and templates from the build's resources, a recording host whose replies
// reach the receiver each frame, a store of its own, a clock in a fixed time zone and the virtual
// clock. Logging is on (the tests read it), which is the game's debug mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/bridge/host_reply_system.h"
#include "host/test/test_host.h"
#include "support/process_fixture.h"

namespace eng {
class GameObject;
}
class Dialog;

class ScreenTest : public ProcessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads a scene at once and runs its first frame.
    static void Load(const std::string& scene);
    /// A finger's press and release on the middle of an object's rectangle.
    static void Tap(eng::GameObject* object);
    /// One press of the back key (Escape), delivered in the next frame.
    static void Back();
    /// The object at a path of the running scene (first active one).
    static eng::GameObject* Object(const std::string& path);
    /// The host replies, and the next frame delivers it.
    void Reply(const std::string& text);
    /// Upload103 calls of an event (with this entrance and tab, when given; "*" matches all).
    int Events(const std::string& name, const std::string& entrance = "*",
               const std::string& tab = "*") const;
    /// The dialog is open (shown and not shrinking).
    static bool Showing(const Dialog* dialog);
    /// Runs the arena until the level's target is met and the pass dialog is up.
    void PassLevel();
    /// The level-pass dialog a pass of the saved level opens.
    static Dialog* PassDialog();

    std::shared_ptr<TestHost> host;

  private:
    HostReplySystem replies_;
};
