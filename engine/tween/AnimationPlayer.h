#pragma once

#include "engine/core/Component.h"
#include "engine/tween/AnimationClip.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Plays named clips on its object: Play("Logo") by name, or SetTrigger
// ("active") for the clip bound to that trigger. A trigger or Play restarts
// the clip from its start, also when it is playing already. A once clip
// stops on its last pose and fires the end event, then the default clip (if
// any) takes over; looping clips run until something else is played.
//
// Players advance once per frame in the Tweens phase (after Update and the
// routines, so a trigger set in Update starts its clip in the same frame;
// the first pose is shown at once and time moves from the next frame on).
// Only enabled players on active objects advance.
class AnimationPlayer : public Behaviour {
    WENDLE_COMPONENT(AnimationPlayer)
public:
    using EndHandler = std::function<void(const std::string& clipName)>;

    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer& other);
    ~AnimationPlayer() override;

    // Adds or replaces the clip of that name.
    void AddClip(AnimationClip clip);
    const AnimationClip* FindClip(const std::string& name) const;
    // The trigger's name plays that clip.
    void BindTrigger(std::string trigger, std::string clipName);
    // Played when the player is enabled and after each once clip ends.
    void SetDefaultClip(std::string clipName);

    // Unknown clips or triggers are logged and change nothing (false).
    bool Play(const std::string& clipName);
    bool SetTrigger(const std::string& trigger);
    // Stays on the current pose.
    void Stop();

    bool isPlaying() const { return playing; }
    // The clip shown now ("" before any).
    const std::string& currentClip() const { return current; }
    // Seconds into the current clip.
    float time() const { return clipTime; }
    void SetSpeed(float value) { speed = value < 0 ? 0 : value; }
    void SetUnscaledTime(bool value) { unscaledTime = value; }

    // Called once each time a once clip reaches its end.
    void OnEnd(EndHandler handler) { endHandlers.push_back(std::move(handler)); }

    void OnEnable() override;
    void OnDisable() override;

    // The Tweens-phase pass over every playing player (installed with the
    // first player that is enabled).
    static void TickAll();

private:
    void Advance(float seconds);
    void Begin(const AnimationClip& clip);

    std::vector<AnimationClip> clips;
    std::map<std::string, std::string> triggers;
    std::string defaultClip;
    std::string current;
    float clipTime = 0;
    float speed = 1;
    bool unscaledTime = false;
    bool playing = false;
    long long startedFrame = -1;
    std::vector<EndHandler> endHandlers;
};

} // namespace engine
