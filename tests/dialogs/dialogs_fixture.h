#pragma once
// The real arena scene with the UI manager beside it, a recording host whose replies reach the
// receiver each frame, a store of its own and the virtual clock. The home scene is a bare one,
// so giving up can be watched without loading the whole home screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/bridge/host_reply_system.h"
#include "host/test/test_host.h"
#include "support/process_fixture.h"

class UIMgr;
class DieDialog;

class DialogTest : public ProcessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the arena (the UI manager survives from before). Without spawning no ball comes.
    void LoadArena(bool spawning = true);
    /// A finger's press and release on the middle of an object's rectangle.
    static void Tap(eng::GameObject* object);
    /// A press and release anywhere.
    static void TapAnywhere();
    /// The host replies, and the next frame delivers it.
    void Reply(const std::string& text);
    /// Upload103 calls of an event (with this tab, when one is given).
    int Events(const std::string& name, const std::string& tab = "*") const;
    bool Logged(const std::string& line) const;
    /// The text the toast shows; empty when no toast was ever shown.
    static std::string ToastText();
    static DieDialog* Die();
    /// The dialog is open (shown and not shrinking).
    static bool Showing(const class Dialog* dialog);

    std::shared_ptr<TestHost> host;
    UIMgr* ui = nullptr;

  private:
    HostReplySystem replies_;
};
