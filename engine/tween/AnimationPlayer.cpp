/*
 * Plays named clips over time on the objects that own the players. Enabling a player enters it in
 * a shared registry, and the first one also installs the frame-loop system that runs TickAll.
 * TickAll passes the frame's time to Advance, which moves the clip time and samples the clip.
 * Play, SetTrigger and the default clip all start through Begin. The current clip is held by name
 * and looked up at each step, so replacing a clip while it plays takes effect at the next one.
 */
#include "engine/tween/AnimationPlayer.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct PlayerRegistry {
    std::vector<Ref<AnimationPlayer>> players;
    bool installed = false;
};

PlayerRegistry& R() {
    static PlayerRegistry registry;
    return registry;
}

// After the tween manager's pass in the same phase.
constexpr int kAfterTweens = 100;

} // namespace

// Playback state is not copied: the copy starts idle and can begin its default clip when enabled.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Behaviour(other), clips(other.clips), triggers(other.triggers),
      defaultClip(other.defaultClip), speed(other.speed), unscaledTime(other.unscaledTime),
      endHandlers(other.endHandlers) {}

AnimationPlayer::~AnimationPlayer() = default;

// Names stay unique. Adding may move the stored clips, so a pointer from FindClip must not be kept
// across this call.
void AnimationPlayer::AddClip(AnimationClip clip) {
    for (AnimationClip& c : clips)
        if (c.name() == clip.name()) {
            c = std::move(clip);
            return;
        }
    clips.push_back(std::move(clip));
}

const AnimationClip* AnimationPlayer::FindClip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name() == name)
            return &c;
    return nullptr;
}

void AnimationPlayer::BindTrigger(std::string trigger, std::string clipName) {
    triggers[std::move(trigger)] = std::move(clipName);
}

void AnimationPlayer::SetDefaultClip(std::string clipName) {
    defaultClip = std::move(clipName);
}

// Shows the first pose at once; startedFrame makes Advance skip the rest of this frame, so a clip
// begun in frame 10 first moves in frame 11.
void AnimationPlayer::Begin(const AnimationClip& clip) {
    current = clip.name();
    clipTime = 0;
    playing = true;
    startedFrame = Time::frameCount();
    clip.Sample(gameObject(), 0);
}

bool AnimationPlayer::Play(const std::string& clipName) {
    const AnimationClip* clip = FindClip(clipName);
    if (clip == nullptr) {
        Log::Error("[AnimationPlayer.Play] '{}' has no clip named '{}'", gameObject().name,
                   clipName);
        return false;
    }
    Begin(*clip);
    return true;
}

bool AnimationPlayer::SetTrigger(const std::string& trigger) {
    auto it = triggers.find(trigger);
    if (it == triggers.end()) {
        Log::Error("[AnimationPlayer.SetTrigger] '{}' has no trigger named '{}'", gameObject().name,
                   trigger);
        return false;
    }
    return Play(it->second);
}

void AnimationPlayer::Stop() {
    playing = false;
}

void AnimationPlayer::OnEnable() {
    PlayerRegistry& r = R();
    if (!r.installed) {
        r.installed = true;
        FrameLoop::AddSystem(
            FramePhase::Tweens, [] { TickAll(); }, kAfterTweens);
    }
    std::erase_if(r.players, [](const Ref<AnimationPlayer>& p) { return !p; });
    r.players.push_back(Ref<AnimationPlayer>(this));
    // Disabling leaves `playing` set, so a player disabled in mid-clip resumes there instead of
    // starting the default clip.
    if (!defaultClip.empty() && !playing) {
        if (const AnimationClip* clip = FindClip(defaultClip))
            Begin(*clip);
    }
}

void AnimationPlayer::OnDisable() {
    std::erase_if(R().players,
                  [this](const Ref<AnimationPlayer>& p) { return !p || p.Get() == this; });
}

// A default clip that has just ended is not started again by itself; it stays on its last pose.
void AnimationPlayer::Advance(float seconds) {
    if (!playing || startedFrame >= Time::frameCount())
        return;
    const AnimationClip* clip = FindClip(current);
    if (clip == nullptr) {
        playing = false;
        return;
    }
    const float length = clip->Length();
    clipTime += seconds * speed;
    // The remainder carries over: at length 2, a time of 2.2 becomes 0.2. Length 0 skips fmod,
    // which would give NaN.
    if (clip->loop()) {
        if (length > 0)
            clipTime = std::fmod(clipTime, length);
        clip->Sample(gameObject(), clipTime);
        return;
    }
    if (clipTime < length) {
        clip->Sample(gameObject(), clipTime);
        return;
    }
    // A once clip ends on its last pose.
    clipTime = length;
    clip->Sample(gameObject(), length);
    // Cleared before the handlers run, so a clip they play is seen below and not replaced by the
    // default.
    playing = false;
    // Copies, because a handler may start another clip, add handlers or destroy this player;
    // `self` is tested before each call and again afterwards.
    const std::string ended = current;
    std::vector<EndHandler> handlers = endHandlers;
    Ref<AnimationPlayer> self(this);
    for (const EndHandler& h : handlers)
        if (h && self)
            h(ended);
    // The end event may have played something else already.
    if (self && !playing && !defaultClip.empty() && defaultClip != ended)
        if (const AnimationClip* next = FindClip(defaultClip))
            Begin(*next);
}

void AnimationPlayer::TickAll() {
    // A copy, since setters and end handlers may enable or disable players during the pass. One
    // enabled meanwhile waits for the next frame.
    std::vector<Ref<AnimationPlayer>> batch = R().players;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (const Ref<AnimationPlayer>& p : batch)
        if (AnimationPlayer* player = p.Get(); player && player->isActiveAndEnabled())
            player->Advance(player->unscaledTime ? unscaled : scaled);
}

} // namespace engine
