#pragma once
// A clean world with a UI manager, five canvases, an audio manager and a recording host, for the
// UI tests. Resources come from the build; the preference store is a fresh temporary file; sound
// stays silent but follows clip lengths.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/test/test_host.h"
#include "support/world_fixture.h"

namespace eng {
class GameObject;
}
class UIMgr;
class AudioMgr;

class UiTest : public WorldTest {
  protected:
    void SetUp() override;

    /// Makes the managers (as a scene would hold them).
    void MakeManagers();
    /// A press and a release at a canvas point (720 x 1280 units, origin bottom left), with a
    /// frame after each.
    void Tap(float x, float y);
    /// The number of Upload103 calls with this event name.
    int Events(const std::string& name) const;
    /// Loads a scene of this name made of just the managers (the scene-name checks need one).
    void LoadBareScene(const std::string& name);

    std::shared_ptr<TestHost> host;
    UIMgr* ui = nullptr;
    AudioMgr* audio = nullptr;
};
