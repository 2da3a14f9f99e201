// One physics step of a busy arena (one frame that runs exactly one step): 40 trigger balls
// bouncing by code, 140 fast kinematic bullets with continuous detection, 10 dynamic coins bouncing
// on the floor, the floor, two walls and the cannon. Handlers do what the game does with contacts
// (a ball bounces off the floor and the walls, a coin gives a hit bullet back); bullets pass
// through the balls here, so that all 140 stay in flight and every pass is reported. Reports
// microseconds, heap allocations and delivered contacts per step, with the game's layer matrix and,
// for comparison, with every layer meeting every other.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"

namespace {

using eng::Vec2;

enum Layer { kBall = 8, kBullet = 9, kCoin = 10, kPlayer = 11, kEdge = 12 };
constexpr float kBulletMass = 0.0333f;

class BenchBall : public eng::Component {
    ORB_COMPONENT(BenchBall)
  public:
    float direction = 1;
    int hits = 0;
    void OnTriggerEnter2D(eng::Collider2D* other) override {
        auto* rb = GetComponent<eng::Rigidbody2D>();
        const std::string& tag = other->gameObject()->tag();
        if (tag == "edge") {
            rb->SetVelocity({direction * 0.58f, 5.8f});
        } else if (tag == "border_left") {
            rb->SetVelocity({0.83f, 0});
            direction = 1;
        } else if (tag == "border_right") {
            rb->SetVelocity({-0.83f, 0});
            direction = -1;
        } else if (tag == "bullet") {
            ++hits;
        }
    }
};

class BenchCoin : public eng::Component {
    ORB_COMPONENT(BenchCoin)
  public:
    void OnCollisionEnter2D(const eng::Collision2D& c) override {
        if (c.gameObject->CompareTag("bullet")) c.gameObject->SetActive(false);
    }
};

struct Arena {
    std::vector<eng::GameObject*> bullets;
    std::vector<int> age;
    std::vector<eng::GameObject*> coins;
    std::mt19937 rng{1};
    int step = 0;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    static eng::GameObject* Static(const char* name, const char* tag, Vec2 at, Vec2 size) {
        auto* go = eng::World::Get().CreateObject(name);
        go->SetTag(tag);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->SetSize(size);
        box->SetLayer(kEdge);
        return go;
    }

    explicit Arena(bool matrix) {
        eng::Log::SetEchoToStderr(false);
        eng::World::Reset();
        eng::Physics2D::ResetSettings();
        if (matrix) {
            for (int a = 0; a < eng::kLayerCount; ++a) {
                for (int b = 0; b < eng::kLayerCount; ++b)
                    eng::Physics2D::IgnoreLayerCollision(a, b);
            }
            const int meet[][2] = {{kBall, kBullet}, {kBall, kEdge}, {kBall, kPlayer},
                                   {kCoin, kBullet}, {kCoin, kEdge}, {kCoin, kPlayer}};
            for (auto& m : meet) eng::Physics2D::IgnoreLayerCollision(m[0], m[1], false);
        }
        Static("floor", "edge", {0, -5.5f}, {6, 1});
        Static("wall_left", "border_left", {-3.5f, 0}, {1, 12});
        Static("wall_right", "border_right", {3.5f, 0}, {1, 12});
        auto* player = eng::World::Get().CreateObject("Player");
        player->SetTag("Player");
        player->transform().SetPosition({0, -4.3f});
        player->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
        auto* cannon = player->AddComponent<eng::BoxCollider2D>();
        cannon->SetSize({0.8f, 0.8f});
        cannon->SetLayer(kPlayer);

        for (int i = 0; i < 40; ++i) {
            auto* ball = eng::World::Get().CreateObject("ball");
            ball->transform().SetPosition({Uniform(-2.5f, 2.5f), Uniform(-3, 4)});
            const float scale = Uniform(0.17f, 0.32f);
            ball->transform().SetLocalScale({scale, scale, scale});
            auto* rb = ball->AddComponent<eng::Rigidbody2D>();
            rb->SetGravityScale(0.4f);
            rb->SetFreezeRotation(true);
            auto* circle = ball->AddComponent<eng::CircleCollider2D>();
            circle->SetRadius(1.6f);
            circle->SetIsTrigger(true);
            circle->SetLayer(kBall);
            ball->AddComponent<BenchBall>()->direction = i % 2 ? 1.0f : -1.0f;
            rb->SetVelocity({Uniform(-0.6f, 0.6f), Uniform(-2, 4)});
        }
        for (int i = 0; i < 140; ++i) {
            auto* bullet = eng::World::Get().CreateObject("bullet(Clone)");
            bullet->SetTag("bullet");
            auto* rb = bullet->AddComponent<eng::Rigidbody2D>();
            rb->SetMass(kBulletMass);
            rb->SetGravityScale(0);
            rb->SetFreezeRotation(true);
            rb->SetCollisionDetectionMode(eng::CollisionDetectionMode2D::Continuous);
            auto* box = bullet->AddComponent<eng::BoxCollider2D>();
            box->SetSize({0.08f, 0.25f});
            box->SetLayer(kBullet);
            bullets.push_back(bullet);
            age.push_back(-(i / 3));  // staggered, so about three leave the cannon per step
            bullet->SetActive(false);
        }
        for (int i = 0; i < 10; ++i) {
            auto* coin = eng::World::Get().CreateObject("money(Clone)");
            coin->transform().SetPosition({-2.5f + 0.55f * i, Uniform(-2, 2)});
            auto* body = coin->AddComponent<eng::Rigidbody2D>();
            body->SetMass(0.05f);
            body->SetFreezeRotation(true);
            auto* circle = coin->AddComponent<eng::CircleCollider2D>();
            circle->SetRadius(0.12f);
            circle->SetMaterial({0.6f, 0.3f});
            circle->SetLayer(kCoin);
            coin->AddComponent<BenchCoin>();
            coins.push_back(coin);
        }
    }

    // What the game would do between steps: fire, retire old bullets, toss coins now and then.
    void Drive() {
        ++step;
        const float muzzle = 2.0f * std::sin(step * 0.01f);
        for (size_t i = 0; i < bullets.size(); ++i) {
            eng::GameObject* b = bullets[i];
            if (++age[i] < 0) continue;
            if (b->activeSelf() && age[i] < 50) continue;  // flies for one second
            b->SetActive(false);
            b->SetActive(true);
            b->transform().SetPosition(
                {muzzle + 0.125f * static_cast<float>(i % 5) - 0.25f, -3.5f});
            // The push of the game: a force over one step (60 units a second here).
            b->GetComponent<eng::Rigidbody2D>()->AddForce({0, 60 * kBulletMass / 0.02f});
            age[i] = 0;
        }
        if (step % 150 == 0) {
            for (eng::GameObject* c : coins) {
                c->transform().SetPosition({Uniform(-2.5f, 2.5f), Uniform(0, 2)});
                c->GetComponent<eng::Rigidbody2D>()->SetVelocity({Uniform(-1, 1), 3});
            }
        }
    }

    // One frame of exactly one physics step: the driver's FixedUpdate, then the step.
    void Step() { eng::World::Get().Frame(eng::Time::fixedDeltaTime()); }
};

class Driver : public eng::Component {
    ORB_COMPONENT(Driver)
  public:
    Arena* arena = nullptr;
    void FixedUpdate() override { arena->Drive(); }
};

void Run(benchmark::State& state, bool matrix) {
    Arena arena(matrix);
    eng::World::Get().CreateObject("driver")->AddComponent<Driver>()->arena = &arena;
    for (int i = 0; i < 600; ++i) arena.Step();  // warm up to steady state
    long long before = g_allocations.load();
    size_t events = 0;
    for (auto _ : state) {
        arena.Step();
        events += eng::PhysicsSystem::Instance().lastStepEventCount();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(g_allocations.load() - before) / n;
    state.counters["events/step"] = static_cast<double>(events) / n;
    state.counters["bodies"] =
        static_cast<double>(eng::PhysicsSystem::Instance().simulatedBodyCount());
    eng::World::Reset();
}

void BM_PhysicsStepBusyArena(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_PhysicsStepBusyArena)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBusyArenaAllLayersMeet(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_PhysicsStepBusyArenaAllLayersMeet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
