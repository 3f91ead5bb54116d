/*
 * Play builds a hidden ring and sparkles under the cell and remembers the scale of the picture to
 * pop. Update then polls the hold, starts the show and the sound together, and turns the elapsed
 * time into a progress t from 0 to 1. Show draws any such t from scratch, without relying on the
 * frame before. When the time is up the object destroys itself, and OnDestroy gives the picture
 * its scale back.
 */
#include "ui/UnlockCelebration.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr float kSparkleSize = 70;
constexpr float kFlight = 150; // how far the sparkles fly, in reference pixels
constexpr float kRingStart = 120, kRingEnd = 300;
constexpr Color kGold{1.0f, 0.84f, 0.4f, 1};
constexpr Color kPink{0.98f, 0.44f, 0.6f, 1};

// 0 → 1 → 0 over t in 0..1, peaking at `peak`.
float Bump(float t, float peak) {
    // With a peak of 0.3, t = 0.15 gives 0.5 on the way up and t = 0.65 gives 0.5 on the way down;
    // at both ends the result is 0.
    if (t <= 0 || t >= 1)
        return 0;
    return t < peak ? t / peak : (1 - t) / (1 - peak);
}

} // namespace

UnlockCelebration* UnlockCelebration::Play(GameObject& cell, RectTransform* pop,
                                           std::function<bool()> hold) {
    // A celebration still running on the cell makes way for the new one.
    if (GameObject* old = cell.Find(kObjectName))
        Destroy(old);
    RectTransform* root = UiFactory::MakeRect(&cell, kObjectName, {0, 0}, {0, 0});
    auto* self = root->gameObject().AddComponent<UnlockCelebration>();
    self->popped = pop;
    // Show multiplies this scale instead of the current one, so the pop does not build up from
    // frame to frame.
    if (pop)
        self->poppedScale = pop->transform().localScale();
    self->ring = UiFactory::MakeImage(&root->gameObject(), "Ring", "art/UI/Frame/swatch_ring",
                                      {0, 0}, {kRingStart, kRingStart}, kGold);
    self->ring->SetRaycastTarget(false);
    for (int i = 0; i < kSparkles; ++i) {
        Image* s =
            UiFactory::MakeImage(&root->gameObject(), "Sparkle", "art/UI/Frame/sparkle", {0, 0},
                                 {kSparkleSize, kSparkleSize}, i % 2 ? kPink : Color::White());
        s->SetPreserveAspect(true);
        s->SetRaycastTarget(false); // taps still reach the cell
        self->sparkles.emplace_back(s);
    }
    self->hold = std::move(hold);
    // Only the parts are hidden. The root stays active, as its Update has to run to notice the end
    // of the hold.
    self->ShowParts(false);
    return self;
}

void UnlockCelebration::ShowParts(bool shown) {
    if (Image* r = ring.Get())
        r->gameObject().SetActive(shown);
    for (const auto& s : sparkles)
        if (Image* i = s.Get())
            i->gameObject().SetActive(shown);
}

void UnlockCelebration::Update() {
    if (!started) {
        // Asked again every frame until it says false; without a hold the show starts at the first
        // Update.
        if (hold && hold())
            return;
        started = true;
        ShowParts(true);
        // The starting frame draws t = 0 and adds no time, so a long frame after the wait does not
        // eat into the show.
        Show(0);
        SoundManager::Instance()->PlaySFX("reward");
        return;
    }
    elapsed += Time::deltaTime();
    if (elapsed >= kSeconds) {
        Destroy(&gameObject());
        return;
    }
    Show(elapsed / kSeconds);
}

void UnlockCelebration::OnDestroy() {
    // Restoring here also covers a celebration destroyed halfway, when the picture is still
    // enlarged.
    if (RectTransform* p = popped.Get())
        p->transform().SetLocalScale(poppedScale);
}

void UnlockCelebration::Show(float t) {
    if (RectTransform* p = popped.Get()) {
        // The picture is largest at t = 0.3, at 1.25 times its remembered scale.
        float s = 1 + 0.25f * Bump(t, 0.3f);
        p->transform().SetLocalScale({poppedScale.x * s, poppedScale.y * s, poppedScale.z});
    }
    if (Image* r = ring.Get()) {
        // The square root makes the ring spread fast at first: at t = 0.25 it is already halfway,
        // at 210.
        float size = kRingStart + (kRingEnd - kRingStart) * std::sqrt(t);
        r->rectTransform().SetSizeDelta({size, size});
        Color c = kGold;
        c.a = 1 - t;
        r->SetColor(c);
    }
    // At t = 0.5 this is 0.75, so even sparkles are 112.5 pixels out and odd ones, with their
    // shorter reach, 90.
    const float out = 1 - (1 - t) * (1 - t); // eases out
    for (size_t i = 0; i < sparkles.size(); ++i) {
        Image* s = sparkles[i].Get();
        if (!s)
            continue;
        // Six sparkles stand 60 degrees apart, and the added 0.4 radians turns the whole star so
        // that none flies exactly sideways.
        float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> /
                          static_cast<float>(sparkles.size()) +
                      0.4f;
        float reach = kFlight * out * (i % 2 ? 0.8f : 1.0f);
        s->rectTransform().SetAnchoredPosition({std::cos(angle) * reach, std::sin(angle) * reach});
        float scale = 0.4f + Bump(t, 0.35f);
        s->transform().SetLocalScale({scale, scale, 1});
        Color c = s->color();
        // Sparkles stay opaque until t = 0.5 and then fade evenly; only the alpha changes, so each
        // keeps its own tint.
        c.a = std::clamp(2 * (1 - t), 0.0f, 1.0f);
        s->SetColor(c);
    }
}
