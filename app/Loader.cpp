/*
 * Runs the boot screen as one coroutine. Start holds the ad banner and starts Run, which keeps the
 * screen's root across scene loads, picks the logo layout and awaits Loading for the logos, the
 * wait and the gauge. Run then calls the listeners, sets the done flag, releases the banner and
 * destroys the root. The listeners, ready check, next scene index and done flag are static, so
 * they outlast any one loader.
 */
#include "app/Loader.h"

#include "ads/AdMgr.h"
#include "app/App.h"
#include "catalog/BuildSetting.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using namespace engine;

namespace Vantorra::Core {
namespace {
// A function-local static is built on first use, so a listener can be added even while other
// files' statics are still being set up.
std::vector<std::function<void()>>& CompleteListeners() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}
} // namespace

void Loader::AddOnLoadComplete(std::function<void()> listener) {
    CompleteListeners().push_back(std::move(listener));
}

static std::function<bool()>& ReadyCheck() {
    static std::function<bool()> check;
    return check;
}

void Loader::SetReadyCheck(std::function<bool()> check) {
    ReadyCheck() = std::move(check);
}

void Loader::ResetStatics() {
    ReadyCheck() = nullptr;
    _isDone = false;
    NextSceneIdx = 1;
    CompleteListeners().clear();
}

void Loader::RemapReferences(const CloneMap& map) {
    _loadingGauge = map.Map(_loadingGauge);
    _bar = map.Map(_bar);
    _loadingMessage = map.Map(_loadingMessage);
    // Each logo block of both layouts is remapped here; a new reference field needs its own line,
    // or a clone keeps pointing at the original's object.
    for (LogoInfo* info :
         {&_logoVantorraOnly._vantorra, &_logoWithParnter._vantorra, &_logoWithParnter._partner}) {
        info->_animator = map.Map(info->_animator);
        info->_mainLogo = map.Map(info->_mainLogo);
        for (auto& sub : info->_subLogos)
            sub = map.Map(sub);
    }
    _logoVantorraOnly._canvasGroup = map.Map(_logoVantorraOnly._canvasGroup);
    _logoWithParnter._canvasGroup = map.Map(_logoWithParnter._canvasGroup);
}

// The timer counts down from 5: 5 gives 0, 2.5 gives 0.5 and 0 gives 1. The clamp keeps the gauge
// full when a long wait takes the timer below zero.
float Loader::GaugeProgress(float timer) {
    return std::clamp(timer / -5.0f + 1.0f, 0.0f, 1.0f);
}

void Loader::UpdateGauge(float timer) {
    if (!_loadingGauge)
        return;
    float t = GaugeProgress(timer);
    _loadingGauge->SetSizeDelta(startSize + (endSize - startSize) * t);
}

void Loader::Start() {
    // The maker's logo has the screen to itself: the banner waits for the end
    // of the boot screen.
    holdsBanner = true;
    AdMgr::HoldBanner(true);
    StartCoroutine(Run());
}

void Loader::OnDestroy() {
    // Run clears the flag when it ends normally, so the banner is released here only if the loader
    // goes away earlier.
    if (holdsBanner)
        AdMgr::HoldBanner(false);
    holdsBanner = false;
}

Routine Loader::Run() {
    // The loader's whole screen stays on top while the next scene loads.
    GameObject* root = &gameObject();
    while (root->parent() != nullptr)
        root = root->parent();
    SceneManager::DontDestroyOnLoad(root);

    const std::string& partnerPath = Vantorra::BuildTools::BuildSetting::PartnerLogo();
    std::shared_ptr<Sprite> partner =
        partnerPath.empty() ? nullptr : Resources::Load<Sprite>(partnerPath);
    CanvasGroup* group = nullptr;
    std::vector<AnimationPlayer*> logos;
    auto show = [](const Ref<CanvasGroup>& g, float alpha) {
        if (g) {
            g->gameObject().SetActive(alpha > 0);
            g->SetAlpha(alpha);
        }
    };
    if (!partner) {
        show(_logoVantorraOnly._canvasGroup, 1);
        show(_logoWithParnter._canvasGroup, 0);
        group = _logoVantorraOnly._canvasGroup.Get();
        if (auto* a = _logoVantorraOnly._vantorra._animator.Get())
            logos.push_back(a);
    } else {
        show(_logoVantorraOnly._canvasGroup, 0);
        show(_logoWithParnter._canvasGroup, 1);
        group = _logoWithParnter._canvasGroup.Get();
        LogoInfo& p = _logoWithParnter._partner;
        auto place = [&partner](Image* image) {
            if (image) {
                image->SetSprite(partner);
                image->SetNativeSize();
            }
        };
        place(p._mainLogo.Get());
        for (auto& sub : p._subLogos)
            place(sub.Get());
        for (auto* a : {_logoWithParnter._vantorra._animator.Get(), p._animator.Get()})
            if (a)
                logos.push_back(a);
    }
    co_await Loading(group, logos);

    // The list is moved out before the calls, so a listener that adds another cannot disturb the
    // loop; the new one stays in the cleared list.
    auto listeners = std::move(CompleteListeners());
    CompleteListeners().clear();
    for (auto& l : listeners)
        l();
    _isDone = true;
    holdsBanner = false;
    AdMgr::HoldBanner(false);
    Destroy(root);
}

Routine Loader::Loading(CanvasGroup* group, std::vector<AnimationPlayer*> logos) {
    float timer = 5.0f;
    if (_loadingGauge) {
        Vector2 current = _loadingGauge->sizeDelta();
        // The size set in the scene is the full gauge; filling starts at width 15 with the same
        // height.
        startSize = {15, current.y};
        endSize = current;
    }
    co_await NextFrame();

    for (AnimationPlayer* logo : logos)
        logo->Play("Logo");
    co_await Seconds(1.0f);

    // Fades the logos over about one second; the last step can carry p past 1, and the alpha is
    // set to exactly 0 further down.
    for (float p = 0; p <= 1;) {
        p += Time::deltaTime();
        if (group)
            group->SetAlpha(1 - p);
        co_await NextFrame();
    }

    if (_bar)
        _bar->SetActive(true);
    if (_loadingMessage) {
        _loadingMessage->gameObject().SetActive(false);
        if (!_loadingMessageSprites.empty()) {
            auto& pick = _loadingMessageSprites[Random::Range(
                0, static_cast<int>(_loadingMessageSprites.size()))];
            if (pick) {
                _loadingMessage->gameObject().SetActive(true);
                _loadingMessage->SetSprite(pick);
            }
        }
    }
    if (group)
        group->SetAlpha(0);

    // The check is looked up on every poll, so one set during the wait still takes effect.
    auto ready = [] { return ReadyCheck() ? ReadyCheck()() : App::IsInitialized(); };
    while (!ready()) {
        timer -= Time::deltaTime();
        UpdateGauge(timer);
        co_await NextFrame();
    }

    SceneManager::LoadScene(NextSceneIdx);

    // The remaining time runs five times as fast: ready after 2 seconds leaves 3, which takes
    // about 0.6 seconds. A wait of 5 seconds or more skips this loop.
    while (timer > 0) {
        timer -= 5 * Time::deltaTime();
        UpdateGauge(timer);
        co_await NextFrame();
    }
    if (_loadingGauge)
        _loadingGauge->SetSizeDelta(endSize);
    co_await NextFrame();
}

} // namespace Vantorra::Core

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(Vantorra::Core::Loader::ResetStatics);
