#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Text;
}

// Fills a label from a translation key when it starts (and on Translate),
// in the game language and its font face; the weight the label was
// designed with stays. An empty key leaves the label as designed.
class TranslateLabel : public engine::Behaviour {
    WENDLE_COMPONENT(TranslateLabel)
public:
    engine::Ref<engine::Text> text;
    std::string key;

    void Awake() override;
    void Start() override;
    void Translate();
    // Translates every label of the loaded scenes again, hidden ones too
    // (after a change of language).
    static void TranslateAll();
    void RemapReferences(const engine::CloneMap& map) override { text = map.Map(text); }
};
