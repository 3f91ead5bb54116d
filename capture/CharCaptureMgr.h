#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class Character;
class UserCharacterState;
namespace engine {
class Camera;
class GameObject;
class RenderTexture;
} // namespace engine

// Renders saved dolls into 512 x 512 thumbnails (the title screen prepares
// every saved doll's `charSprite` when it starts). An off-screen doll of its
// own, on an object layer only its camera sees, far from every other camera,
// is dressed as each doll in turn and drawn once by an explicit render into
// one reused transparent target, which is read back into a new picture.
// Captures are queued and run one after another, so any number of requests
// in one frame never share the doll or the target; the doll and the camera
// are hidden between captures. A capture is dressed, drawn and read back
// within one frame (at the end of the frame it is asked in or, past the
// frame's share, of a later one): the renderer draws the target at once, so
// nothing is gained by waiting frames in between, and a returning player's
// hundred dolls take a few frames instead of seconds. The first live
// manager is the instance.
class CharCaptureMgr : public engine::Behaviour {
    WENDLE_COMPONENT(CharCaptureMgr)
public:
    static constexpr int kThumbnailSize = 512;
    // The object layer of the off-screen doll.
    static constexpr int kCaptureLayer = 30;
    // Captures one frame makes at most, so a long list spreads over a few
    // frames and the screen keeps moving.
    static constexpr int kDefaultCapturesPerFrame = 8;
    // Dolls after the one being drawn whose pictures are asked to decode
    // ahead (on the worker threads) meanwhile.
    static constexpr int kDecodeAheadDolls = 6;

    CharCaptureMgr() = default;
    CharCaptureMgr(const CharCaptureMgr& other);

    static CharCaptureMgr* Instance() { return instance.Get(); }
    static void ResetStatics() { instance.Reset(); }
    // The manager with its off-screen doll and camera, as the title scene
    // holds it. InitMgr has not run yet.
    static CharCaptureMgr* Create(engine::GameObject* parent = nullptr);

    engine::Ref<Character> character;
    engine::Ref<engine::Camera> captureCamera;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Initialises the doll; hides the doll and the camera.
    void InitMgr();
    // Queues a capture of the doll: when its turn comes the doll is drawn
    // and `state.charSprite` becomes its new thumbnail (the old picture is
    // freed once no copy holds it), then `endAction` runs. A doll deleted
    // before its turn is skipped, `endAction` still runs.
    void StartCapture(const std::shared_ptr<UserCharacterState>& state,
                      std::function<void()> endAction = {});
    // Captures every doll of the list in order and runs `endAction` after
    // the last (at once when the list is empty).
    void CaptureAll(const std::vector<std::shared_ptr<UserCharacterState>>& states,
                    std::function<void()> endAction = {});
    // Gives up the doll's waiting capture (its `endAction` is not run) and
    // lets the dolls queued after it go on: the title's answer to a capture
    // that never finished. False when the doll was not waiting.
    bool Abandon(const std::shared_ptr<UserCharacterState>& state);

    int capturesPerFrame = kDefaultCapturesPerFrame;

    bool IsCapturing() const { return running; }
    int QueuedCount() const { return static_cast<int>(queue.size()); }
    // Thumbnails made since start, for tests and benchmarks.
    int capturedCount() const { return captured; }

private:
    struct Request {
        std::weak_ptr<UserCharacterState> state;
        std::function<void()> endAction;
    };
    engine::Routine RunQueue(int myGeneration);
    void StartQueue();
    void Capture(UserCharacterState& state);
    void ActiveRig(bool value);
    // Dresses the doll as each of the next dolls in the queue not asked yet
    // and asks what the camera would draw of it to decode ahead.
    void DecodeNextAhead();

    std::deque<Request> queue;
    bool running = false;
    int captured = 0;
    // Queued dolls, from the front, whose pictures were asked ahead.
    size_t askedAhead = 0;
    // Bumped by Abandon so a routine cut short does not carry on.
    int generation = 0;
    static inline engine::Ref<CharCaptureMgr> instance;
};
