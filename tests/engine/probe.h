/*
 * Each lifecycle hook except Update, and each message handler, appends "label.what" to one static
 * journal, so the entries of several probes stand in the order of the calls. The journal outlives
 * the world's objects; probe.cpp registers the reset that empties it, and a test may also clear it
 * midway.
 */
#pragma once
// A component that writes down every hook and message it gets, for lifecycle tests.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class Probe : public eng::Component {
    ORB_COMPONENT(Probe)
    ORB_MESSAGES(Probe, {"Spwan", &Probe::Spwan}, {"Ping", &Probe::Ping},
                 {"rotateState2", &Probe::Rotate2})
  public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label = "probe";
    int number = 0;
    float speed = 0;
    eng::GameObject* target = nullptr;
    Probe* partner = nullptr;

    void Fields(eng::FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("number", number);
        v.Field("speed", speed);
        v.Ref("target", target);
        v.Ref("partner", partner);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Spwan() { Note("Spwan"); }
    void Ping() { Note("Ping"); }
    // The entry carries the message's name, not the method's.
    void Rotate2() { Note("rotateState2"); }
    // Counted instead of noted, so running frames does not bury the other entries.
    int updates = 0;
    void Update() override { ++updates; }

  private:
    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};
