#pragma once
// Takes the host's queued messages at the start of every frame and hands each, on the main
// thread, to the receiver (PlatformToGame) by its operation name. Add it to the world once:
//   static HostReplySystem replies;  eng::World::Get().AddSystem(&replies);
#include "engine/scene/world.h"

class HostReplySystem : public eng::WorldSystem {
  public:
    void BeginFrame() override { Deliver(); }
    /// Delivers everything queued so far; messages posted meanwhile wait for the next frame.
    static void Deliver();
};
