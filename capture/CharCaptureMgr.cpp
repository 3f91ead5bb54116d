#include "capture/CharCaptureMgr.h"

#include "capture/TextureFunction.h"
#include "character/Character.h"
#include "character/CharacterPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace {

// Far from where any screen's camera looks.
constexpr engine::Vector3 kOffscreen{-5000, -5000, 0};
// Half the height the camera sees: the 20.48-unit rig fits the square.
constexpr float kCaptureHalfHeight = 10.24f;

} // namespace

CharCaptureMgr::CharCaptureMgr(const CharCaptureMgr& other)
    : Behaviour(other), character(other.character), captureCamera(other.captureCamera) {}

CharCaptureMgr* CharCaptureMgr::Create(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("CharCaptureMgr", parent);
    root->transform().SetLocalPosition(kOffscreen);
    auto* mgr = root->AddComponent<CharCaptureMgr>();

    CharacterPrefabSettings settings;
    settings.name = "CaptureCharacter";
    settings.cached = false; // drawn once per doll
    settings.objectLayer = kCaptureLayer;
    mgr->character = CharacterPrefab::Create(root, settings);

    auto* cameraObject = engine::GameObject::Create("CaptureCamera", root);
    cameraObject->layer = kCaptureLayer;
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kCaptureHalfHeight);
    camera->SetBackgroundColor(engine::Color::Clear());
    camera->SetCullingMask(1u << kCaptureLayer);
    camera->SetTargetTexture(engine::RenderTexture::Create(kThumbnailSize, kThumbnailSize));
    // Rendered explicitly, once per doll, never by the frame.
    camera->SetEnabled(false);
    mgr->captureCamera = camera;
    return mgr;
}

void CharCaptureMgr::Awake() {
    if (!instance)
        instance = this;
}

void CharCaptureMgr::OnDestroy() {
    if (instance == this)
        instance.Reset();
    queue.clear();
    askedAhead = 0;
    running = false;
}

void CharCaptureMgr::OnDisable() {
    // Routines stop with a hidden object; the queue waits for the next request.
    running = false;
}

void CharCaptureMgr::InitMgr() {
    if (character && !character->IsInitialized())
        character->InitChar();
    ActiveRig(false);
}

void CharCaptureMgr::ActiveRig(bool value) {
    if (character)
        character->gameObject().SetActive(value);
    if (captureCamera)
        captureCamera->gameObject().SetActive(value);
}

void CharCaptureMgr::StartCapture(const std::shared_ptr<UserCharacterState>& state,
                                  std::function<void()> endAction) {
    if (!state) {
        engine::Log::Error("[CharCaptureMgr.StartCapture] no doll to capture");
        if (endAction)
            endAction();
        return;
    }
    queue.push_back({state, std::move(endAction)});
    if (running)
        return;
    if (!isActiveAndEnabled()) {
        engine::Log::Error("[CharCaptureMgr.StartCapture] the capture object is inactive; the "
                           "doll waits until it is active and another capture is asked for");
        return;
    }
    StartQueue();
}

void CharCaptureMgr::StartQueue() {
    running = true;
    StartCoroutine(RunQueue(generation));
}

void CharCaptureMgr::CaptureAll(const std::vector<std::shared_ptr<UserCharacterState>>& states,
                                std::function<void()> endAction) {
    if (states.empty()) {
        if (endAction)
            endAction();
        return;
    }
    for (size_t i = 0; i < states.size(); ++i)
        StartCapture(states[i],
                     i + 1 == states.size() ? std::move(endAction) : std::function<void()>());
}

bool CharCaptureMgr::Abandon(const std::shared_ptr<UserCharacterState>& state) {
    auto it = std::find_if(queue.begin(), queue.end(), [&](const Request& r) {
        return !r.state.owner_before(state) && !state.owner_before(r.state);
    });
    if (it == queue.end())
        return false;
    const bool head = it == queue.begin();
    queue.erase(it);
    askedAhead = 0; // asked again where needed (a decode asked twice is one)
    if (head && running) {
        // The routine holding it stops at its next step; a new one takes the rest.
        ++generation;
        running = false;
        ActiveRig(false);
    }
    if (!running && !queue.empty() && isActiveAndEnabled())
        StartQueue();
    return true;
}

engine::Routine CharCaptureMgr::RunQueue(int myGeneration) {
    // A scene may ask for a capture in its first frame, before anyone set
    // the doll up: it is set up here then, not shown half made.
    if (character && !character->IsInitialized())
        InitMgr();
    int inThisFrame = 0;
    // Captures are made at the end of the frame that asks for them, so a
    // doll deleted or changed later in that frame is seen as it ends up.
    co_await engine::NextFrame();
    while (!queue.empty() && myGeneration == generation) {
        if (inThisFrame >= capturesPerFrame) {
            co_await engine::NextFrame();
            co_await engine::EndOfFrame();
            inThisFrame = 0;
            continue;
        }
        // The request stays queued until it is done, so a capture cut short
        // (the object hidden mid-way) is made again when the queue restarts.
        std::shared_ptr<UserCharacterState> state = queue.front().state.lock();
        if (state && character && captureCamera) {
            // Dress the doll from a fresh record, draw it once, read it back.
            ActiveRig(true);
            DecodeNextAhead();
            character->SetFreshUserCharacterState(*state);
            // The copy would hold the old thumbnail alive after it is replaced.
            character->userCharState.charSprite.reset();
            // Layers the accessories added since the last doll join its object layer.
            CharacterPrefab::SetLayerRecursively(character->gameObject(), kCaptureLayer);
            captureCamera->Render();
            Capture(*state);
            ActiveRig(false);
            ++inThisFrame;
        }
        std::function<void()> endAction = std::move(queue.front().endAction);
        queue.pop_front();
        if (askedAhead > 0)
            --askedAhead;
        if (endAction)
            endAction();
    }
    if (myGeneration == generation)
        running = false;
}

void CharCaptureMgr::DecodeNextAhead() {
    const size_t until = std::min(queue.size(), static_cast<size_t>(1 + kDecodeAheadDolls));
    for (size_t i = std::max<size_t>(askedAhead, 1); i < until; ++i) {
        std::shared_ptr<UserCharacterState> next = queue[i].state.lock();
        if (!next)
            continue;
        character->SetFreshUserCharacterState(*next);
        character->userCharState.charSprite.reset();
        CharacterPrefab::SetLayerRecursively(character->gameObject(), kCaptureLayer);
        engine::RenderSystem::DecodeAhead(*captureCamera);
    }
    askedAhead = std::max(askedAhead, until);
}

void CharCaptureMgr::Capture(UserCharacterState& state) {
    const std::shared_ptr<engine::RenderTexture>& target = captureCamera->targetTexture();
    if (!target) {
        engine::Log::Error("[CharCaptureMgr.Capture] the capture camera has no target");
        return;
    }
    // A device remade in between lost the drawing: draw it again.
    if (target->lost())
        captureCamera->Render();
    std::shared_ptr<engine::Texture> texture =
        TextureFunction::GetTextureFromRender(*target, kThumbnailSize);
    if (!texture)
        return;
    // The old thumbnail goes with its last holder (copies of the doll may
    // still show it); nothing here keeps it.
    state.charSprite = TextureFunction::GetTexture2dToSprite(texture);
    ++captured;
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(CharCaptureMgr::ResetStatics);
