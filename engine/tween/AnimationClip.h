#pragma once

#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Sprite;

// A key of a clip's track: the value at a time; `ease` shapes the way from
// this key to the next.
struct AnimationKey {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
};

// A picture of a flip-book track, shown from its time until the next one's.
struct SpriteFrame {
    float time = 0;
    std::shared_ptr<Sprite> sprite;
};

// What a keyed track drives on its object.
enum class AnimationProperty {
    LocalX,
    LocalY,
    ScaleX,
    ScaleY,
    Scale, // x and y together
    RotationZ,
    SpriteAlpha,  // the alpha of the object's sprite renderer tint
    GraphicAlpha, // the alpha of a UI image's or text's colour
    GroupAlpha,   // a canvas group's alpha
    AnchoredX,    // a rect transform's anchored position
    AnchoredY,
    Active, // 0 hides the object, anything from 0.5 up shows it
};

// A named animation: keyed tracks and flip-book tracks on the player's
// object or objects under it (by path, "" for the object itself), once or
// looping. Clips are scene content built in code, e.g. the touch effect:
//   AnimationClip c("active");
//   c.Track("", AnimationProperty::Scale, {{0, 0.5f, Ease::OutBack}, {0.3f, 1}});
class AnimationClip {
public:
    using Setter = std::function<void(GameObject&, float)>;
    using SpriteSetter = std::function<void(GameObject&, const std::shared_ptr<Sprite>&)>;

    AnimationClip() = default;
    explicit AnimationClip(std::string name, bool loop = false)
        : clipName(std::move(name)), looping(loop) {}

    AnimationClip& Track(std::string path, AnimationProperty property,
                         std::vector<AnimationKey> keys);
    // A track of any value: `setter` receives the sampled value.
    AnimationClip& Track(std::string path, Setter setter, std::vector<AnimationKey> keys);
    // A flip book shown by the object's sprite renderer, else its UI image.
    AnimationClip& Frames(std::string path, std::vector<SpriteFrame> frames);
    // A flip book shown through any setter (a UI image).
    AnimationClip& Frames(std::string path, SpriteSetter setter, std::vector<SpriteFrame> frames);
    // Longer than its last key (a pause at the end); shorter is ignored.
    AnimationClip& SetLength(float seconds);

    const std::string& name() const { return clipName; }
    bool loop() const { return looping; }
    void SetLoop(bool value) { looping = value; }
    // The time of the last key or frame, or the length set if longer.
    float Length() const;
    // Shows the clip at `time` (clamped to 0..Length) on `root` and the
    // objects under it; tracks whose object is missing are skipped.
    void Sample(GameObject& root, float time) const;
    // A keyed track's value at `time`.
    static float Evaluate(const std::vector<AnimationKey>& keys, float time);

private:
    struct KeyTrack {
        std::string path;
        Setter setter;
        std::vector<AnimationKey> keys;
    };
    struct FrameTrack {
        std::string path;
        SpriteSetter setter;
        std::vector<SpriteFrame> frames;
    };
    static Setter PropertySetter(AnimationProperty property);

    std::string clipName;
    bool looping = false;
    float explicitLength = 0;
    std::vector<KeyTrack> keyTracks;
    std::vector<FrameTrack> frameTracks;
};

} // namespace engine
