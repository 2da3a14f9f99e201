/*
 * Animates the home screen by computing each pose from one running clock and a stored resting
 * pose, so errors do not add up over time. Awake records where the balls rest, and ShowDecorations
 * records the stars of the worn background. Update then either calls Move or, with reduced
 * flashes, calls Rest once and stays idle.
 */
#include "game/screens/home_ambience.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/desktop_prefs.h"
#include "game/session/back_manage.h"
#include "game/storage/player_prefs_mgr.h"

ORB_REGISTER_COMPONENT(HomeAmbience);

namespace {

constexpr float kTau = 6.2831853f;
// Spreads phases and speeds evenly without a pattern the eye picks up (the golden ratio).
constexpr float kSpread = 0.618034f;

float Fraction(float x) {
    return x - std::floor(x);
}

/// 0 .. 1 .. 0 once a period, starting at 0.
float Wave(float t, float period, float phase) {
    // With period 1.6 and phase 0 the result is 0 at t = 0, 1 at t = 0.8 and 0 again at t = 1.6.
    return 0.5f - 0.5f * std::cos(kTau * (t / period + phase));
}

}  // namespace

void HomeAmbience::Fields(eng::FieldVisitor& v) {
    v.Ref("play", play);
    v.Refs("decorations", decorations);
    v.Refs("balls", balls);
    v.Field("pulse", pulse);
    v.Field("pulsePeriod", pulsePeriod);
    v.Field("twinklePeriod", twinklePeriod);
    v.Field("drift", drift);
    v.Field("driftPeriod", driftPeriod);
}

void HomeAmbience::Awake() {
    balls_.clear();
    for (size_t i = 0; i < balls.size(); ++i) {
        auto* rect = balls[i] ? balls[i]->GetComponent<eng::RectTransform>() : nullptr;
        // The place is recorded before anything moves, as Move adds its offsets to it. Phases by
        // index run 0, 0.618, 0.236 and so on.
        if (rect) balls_.push_back({rect, rect->anchoredPosition, Fraction(i * kSpread)});
    }
    // Periods below a frame would only flicker; the scene's numbers are checked once here.
    if (!(pulsePeriod > 0.1f)) pulsePeriod = 1.6f;
    // The negated test also replaces NaN, and a zero period would be a division by zero in Wave.
    if (!(twinklePeriod > 0.1f)) twinklePeriod = 2.4f;
    if (!(driftPeriod > 0.1f)) driftPeriod = 5.0f;
}

void HomeAmbience::Start() {
    ShowDecorations(BackManage::Instance() ? BackManage::Instance()->worn()
                                           : PlayerPrefsMgr::Instance().CurBackGround());
}

void HomeAmbience::Update() {
    // The shop may have changed the background this frame.
    if (BackManage* back = BackManage::Instance(); back && back->worn() != shown_) {
        ShowDecorations(back->worn());
    }
    if (DesktopPrefs::ReducedFlashes()) {
        // The clock stands still meanwhile, so the motion later goes on from the same moment.
        if (!resting_) Rest();
        return;
    }
    clock_ += eng::Time::unscaledDeltaTime();
    Move(clock_);
}

void HomeAmbience::OnDisable() {
    Rest();
}

void HomeAmbience::ShowDecorations(int index) {
    if (index < 0) index = 0;  // nothing worn yet: the first background
    // Must come before the list is cleared: the old stars get their full alpha back, or a dimmed
    // value would be recorded as their resting alpha next time.
    Rest();
    twinkles_.clear();
    for (size_t i = 0; i < decorations.size(); ++i) {
        if (decorations[i]) decorations[i]->SetActive(static_cast<int>(i) == index);
    }
    // Set before the early return, so a background without a group is not tried again every frame.
    shown_ = index;
    if (static_cast<size_t>(index) >= decorations.size() || !decorations[index]) return;
    eng::GameObject* group = decorations[index];
    for (size_t i = 0; i < group->childCount(); ++i) {
        eng::GameObject* star = group->GetChild(i);
        auto* graphic = star->GetComponent<eng::Graphic>();
        if (!graphic) continue;
        const float spread = Fraction(i * kSpread);
        // Periods span 0.75 to 1.25 times twinklePeriod: 1.8 to 3 seconds for 2.4.
        twinkles_.push_back(
            {star, graphic, graphic->color.a, twinklePeriod * (0.75f + 0.5f * spread), spread});
    }
}

// Scales go back to 1 rather than to a recorded value, so stars and PLAY must have scale 1 in the
// scene.
void HomeAmbience::Rest() {
    for (const Twinkle& s : twinkles_) {
        s.graphic->SetAlpha(s.alpha);
        s.go->transform().SetLocalScale({1, 1, 1});
    }
    for (const Ball& b : balls_) b.rect->anchoredPosition = b.rest;
    if (play) play->transform().SetLocalScale({1, 1, 1});
    resting_ = true;
}

void HomeAmbience::Move(float t) {
    resting_ = false;
    for (const Twinkle& s : twinkles_) {
        const float w = Wave(t, s.period, s.phase);
        // Alpha swings between 30% and 100% of the star's own, and the scale between 0.7 and 1.
        s.graphic->SetAlpha(s.alpha * (0.3f + 0.7f * w));
        const float scale = 0.7f + 0.3f * w;
        s.go->transform().SetLocalScale({scale, scale, 1});
    }
    for (const Ball& b : balls_) {
        // A slow bob with a slower sway across, so no two balls move in step.
        const float period = driftPeriod * (0.8f + 0.4f * b.phase);
        // With driftPeriod 5 and phase 0 the bob takes 4 seconds and the sway 6.8.
        const eng::Vec2 offset{drift.x * std::sin(kTau * (t / (period * 1.7f) + b.phase)),
                               drift.y * std::sin(kTau * (t / period + b.phase))};
        b.rect->anchoredPosition = b.rest + offset;
    }
    if (play) {
        const float scale = 1 + pulse * Wave(t, pulsePeriod, 0);
        play->transform().SetLocalScale({scale, scale, 1});
    }
}
