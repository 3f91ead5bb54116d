#pragma once

#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

// Tweens and callbacks placed on one timeline and played as one tween. A
// tween appended to a sequence belongs to it: the manager no longer moves it
// by itself. The sequence's own ease (Linear by default) bends the whole
// timeline; its loops replay or reverse the whole timeline. Build the
// sequence before it first moves: later additions are refused (logged).
class Sequence : public Tween {
public:
    Sequence();

    // After everything placed so far.
    Sequence& Append(const TweenHandle& tween);
    // At the same time as the tween appended or inserted last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

    float LoopDuration() const override { return length; }
    int EntryCount() const { return static_cast<int>(entries.size()); }

protected:
    void Render(float fraction) override;
    void EndChildren() override;
    void DropChildren() override;
    int KillOnTarget(const Object* target, const std::string* wantedId, bool complete) override;

private:
    struct Entry {
        float start = 0;
        TweenHandle tween; // none: a callback
        Callback callback;
        float lastLocal = -1;
    };
    bool CanAdd(const char* operation, const TweenHandle* tween) const;
    void Place(float at, const TweenHandle& tween);
    // Shows every entry at sequence time `time`, firing callbacks passed on
    // the way forward.
    void Seek(float time);
    void Rewind();

    std::vector<Entry> entries; // in the order placed
    float length = 0;
    float lastStart = 0;
    float lastTime = -1;
    int lastLoop = -1;
};

} // namespace engine
