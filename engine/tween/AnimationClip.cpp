/*
 * Stores animation tracks and writes their state at a given time onto a tree of objects. Track and
 * Frames sort their input by time and keep it with a setter; the shorter overloads only choose the
 * setter and forward to the general ones. Sample clamps the time, finds each track's object by
 * path, and hands the setter either an eased value or the picture due. Length and Sample rely on
 * stored tracks being non-empty and sorted, which the adding calls ensure. A clip keeps no
 * playback position: the caller supplies the time.
 */
#include "engine/tween/AnimationClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

// Runs on every Sample, so no object pointer is kept between samples. Null when nothing is found
// at the path; callers skip that track.
GameObject* Resolve(GameObject& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

// Stable, so entries with equal times keep the order given. Two keys at one time then make a jump:
// with 5 and 9 both at 1 s, the value runs up to 5 and is 9 from 1 s on.
template <class T>
void SortByTime(std::vector<T>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const T& a, const T& b) { return a.time < b.time; });
}

} // namespace

// Each setter reads the current vector or colour and replaces just its own part, so LocalX and
// LocalY tracks can run on one object together. Components are looked up at each call, and an
// object without the needed one is left alone.
AnimationClip::Setter AnimationClip::PropertySetter(AnimationProperty property) {
    switch (property) {
    case AnimationProperty::LocalX:
        return [](GameObject& o, float v) {
            Vector3 p = o.transform().localPosition();
            o.transform().SetLocalPosition({v, p.y, p.z});
        };
    case AnimationProperty::LocalY:
        return [](GameObject& o, float v) {
            Vector3 p = o.transform().localPosition();
            o.transform().SetLocalPosition({p.x, v, p.z});
        };
    case AnimationProperty::ScaleX:
        return [](GameObject& o, float v) {
            Vector3 s = o.transform().localScale();
            o.transform().SetLocalScale({v, s.y, s.z});
        };
    case AnimationProperty::ScaleY:
        return [](GameObject& o, float v) {
            Vector3 s = o.transform().localScale();
            o.transform().SetLocalScale({s.x, v, s.z});
        };
    case AnimationProperty::Scale:
        return [](GameObject& o, float v) {
            Vector3 s = o.transform().localScale();
            o.transform().SetLocalScale({v, v, s.z});
        };
    case AnimationProperty::RotationZ:
        return [](GameObject& o, float v) {
            Vector3 e = o.transform().localEulerAngles();
            o.transform().SetLocalEulerAngles({e.x, e.y, v});
        };
    case AnimationProperty::SpriteAlpha:
        return [](GameObject& o, float v) {
            if (auto* r = o.GetComponent<SpriteRenderer>()) {
                Color c = r->color();
                c.a = v;
                r->SetColor(c);
            }
        };
    case AnimationProperty::GraphicAlpha:
        return [](GameObject& o, float v) {
            if (auto* g = o.GetComponent<Graphic>()) {
                Color c = g->color();
                c.a = v;
                g->SetColor(c);
            }
        };
    case AnimationProperty::GroupAlpha:
        return [](GameObject& o, float v) {
            if (auto* g = o.GetComponent<CanvasGroup>())
                g->SetAlpha(v);
        };
    case AnimationProperty::AnchoredX:
        return [](GameObject& o, float v) {
            if (auto* r = o.GetComponent<RectTransform>())
                r->SetAnchoredPosition({v, r->anchoredPosition().y});
        };
    case AnimationProperty::AnchoredY:
        return [](GameObject& o, float v) {
            if (auto* r = o.GetComponent<RectTransform>())
                r->SetAnchoredPosition({r->anchoredPosition().x, v});
        };
    case AnimationProperty::Active:
        // The sampled value is interpolated like any other: linear keys from 0 to 1 over one
        // second show the object from 0.5 s on. SetActive is called only on a change, not at every
        // sample.
        return [](GameObject& o, float v) {
            if (o.activeSelf() != (v >= 0.5f))
                o.SetActive(v >= 0.5f);
        };
    }
    // A value outside the enum gives an empty setter, which Track refuses.
    return nullptr;
}

AnimationClip& AnimationClip::Track(std::string path, AnimationProperty property,
                                    std::vector<AnimationKey> keys) {
    return Track(std::move(path), PropertySetter(property), std::move(keys));
}

AnimationClip& AnimationClip::Track(std::string path, Setter setter,
                                    std::vector<AnimationKey> keys) {
    // An empty track must not be stored: Length calls back() on its keys, which is undefined for
    // an empty vector.
    if (keys.empty() || !setter) {
        Log::Error("[AnimationClip.Track] clip '{}': a track needs keys and a setter; ignored",
                   clipName);
        return *this;
    }
    SortByTime(keys);
    keyTracks.push_back({std::move(path), std::move(setter), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Frames(std::string path, std::vector<SpriteFrame> frames) {
    return Frames(
        std::move(path),
        [](GameObject& o, const std::shared_ptr<Sprite>& sprite) {
            // The sprite renderer wins when the object also has an Image. An unchanged picture is
            // not set again, as sampling repeats the same frame many times.
            if (auto* r = o.GetComponent<SpriteRenderer>()) {
                if (r->sprite() != sprite)
                    r->SetSprite(sprite);
            } else if (auto* image = o.GetComponent<Image>()) {
                if (image->sprite() != sprite)
                    image->SetSprite(sprite);
            }
        },
        std::move(frames));
}

AnimationClip& AnimationClip::Frames(std::string path, SpriteSetter setter,
                                     std::vector<SpriteFrame> frames) {
    if (frames.empty() || !setter) {
        Log::Error("[AnimationClip.Frames] clip '{}': a flip book needs frames; ignored", clipName);
        return *this;
    }
    SortByTime(frames);
    frameTracks.push_back({std::move(path), std::move(setter), std::move(frames)});
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    explicitLength = seconds > 0 ? seconds : 0;
    return *this;
}

// The lists are sorted, so back() holds each track's latest time. With the last key at 0.3,
// SetLength(1) gives 1 while SetLength(0.1) still gives 0.3; a clip with nothing in it has length
// 0.
float AnimationClip::Length() const {
    float length = explicitLength;
    for (const KeyTrack& t : keyTracks)
        length = std::max(length, t.keys.back().time);
    for (const FrameTrack& t : frameTracks)
        length = std::max(length, t.frames.back().time);
    return length;
}

// Holds the first value before the first key and the last value after the last. Linear keys 10 at
// 0 s and 20 at 2 s give u = 0.25 at 0.5 s, so 12.5.
float AnimationClip::Evaluate(const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const AnimationKey& a = keys[i];
        const AnimationKey& b = keys[i + 1];
        // Earlier keys were already passed, so time is at or after a.time here. A time exactly on
        // b moves on to the next pair.
        if (time < b.time) {
            float span = b.time - a.time;
            float u = span > 0 ? (time - a.time) / span : 1;
            // Back and elastic curves leave 0..1, so the result can overshoot both keys.
            return a.value + (b.value - a.value) * EaseValue(a.ease, u);
        }
    }
    return keys.back().value;
}

// Key tracks are applied first, then flip books, each in the order added; when two tracks write
// the same property the later one wins.
void AnimationClip::Sample(GameObject& root, float time) const {
    time = std::clamp(time, 0.0f, Length());
    for (const KeyTrack& t : keyTracks)
        if (GameObject* o = Resolve(root, t.path))
            t.setter(*o, Evaluate(t.keys, time));
    for (const FrameTrack& t : frameTracks) {
        GameObject* o = Resolve(root, t.path);
        if (o == nullptr)
            continue;
        // The last frame at or before the time wins, and the first one stands in until its own
        // time comes. Frames at 0, 0.1 and 0.2 show the second at 0.15.
        const SpriteFrame* shown = &t.frames.front();
        for (const SpriteFrame& f : t.frames)
            if (f.time <= time)
                shown = &f;
        t.setter(*o, shown->sprite);
    }
}

} // namespace engine
