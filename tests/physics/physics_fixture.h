#pragma once
// A clean world with default physics settings per test, a component that writes down the
// contacts it is told of, and helpers that build bodies in one line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "support/world_fixture.h"

class ContactLog : public eng::Component {
    ORB_COMPONENT(ContactLog)
  public:
    struct Entry {
        std::string other;
        bool trigger = false;
        bool inStep = false;     // delivered inside the physics step
        eng::Vec2 selfPosition;  // where this object was when told
        eng::Vec2 normal;
        eng::Vec2 relativeVelocity;
    };
    std::vector<Entry> entries;
    /// Runs after an entry is written; may switch objects off, move or destroy them.
    std::function<void(eng::GameObject* other)> onContact;

    void OnTriggerEnter2D(eng::Collider2D* other) override {
        entries.push_back({other->gameObject()->name(), true, eng::Time::inFixedTimeStep(),
                           transform().position().xy()});
        if (onContact) onContact(other->gameObject());
    }
    void OnCollisionEnter2D(const eng::Collision2D& c) override {
        entries.push_back({c.gameObject->name(), false, eng::Time::inFixedTimeStep(),
                           transform().position().xy(), c.normal, c.relativeVelocity});
        if (onContact) onContact(c.gameObject);
    }
    int Count(const std::string& other) const {
        int n = 0;
        for (const auto& e : entries) n += e.other == other ? 1 : 0;
        return n;
    }
};

/// How a test body is made: body kind (none: a static collider alone), shape, trigger, layer.
struct BodySpec {
    std::optional<eng::RigidbodyType2D> body;
    bool circle = true;
    eng::Vec2 size{0.5f, 0.5f};  // radius in x for a circle, width and height for a box
    bool trigger = false;
    int layer = 0;
    float gravityScale = 0;
};

class PhysicsTest : public WorldTest {
  protected:
    eng::GameObject* Make(const std::string& name, eng::Vec2 at, const BodySpec& desc) {
        auto* go = eng::World::Get().CreateObject(name);
        go->transform().SetPosition(at);
        if (desc.body) {
            auto* rb = go->AddComponent<eng::Rigidbody2D>();
            rb->SetBodyType(*desc.body);
            rb->SetGravityScale(desc.gravityScale);
        }
        eng::Collider2D* col;
        if (desc.circle) {
            auto* c = go->AddComponent<eng::CircleCollider2D>();
            c->SetRadius(desc.size.x);
            col = c;
        } else {
            auto* b = go->AddComponent<eng::BoxCollider2D>();
            b->SetSize(desc.size);
            col = b;
        }
        col->SetIsTrigger(desc.trigger);
        col->SetLayer(desc.layer);
        go->AddComponent<ContactLog>();
        return go;
    }
    /// A static floor far below: dynamic solid bodies then have something to land on, so Box2D
    /// moves them (without one the engine does).
    eng::GameObject* FarGround() {
        return Make("ground", {0, -1000}, {.circle = false, .size = {50, 1}});
    }
    static ContactLog& Log(eng::GameObject* go) { return *go->GetComponent<ContactLog>(); }
    static eng::Rigidbody2D& Body(eng::GameObject* go) {
        return *go->GetComponent<eng::Rigidbody2D>();
    }
    /// Runs n frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng::World::Get().Frame(eng::Time::fixedDeltaTime());
    }
};
