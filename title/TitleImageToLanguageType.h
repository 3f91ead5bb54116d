#pragma once

#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Image;
}

// Shows the title artwork of the player's language: Korean, Japanese, or
// the English one for every other language.
class TitleImageToLanguageType : public engine::Behaviour {
    WENDLE_COMPONENT(TitleImageToLanguageType)
public:
    engine::Ref<engine::Image> TargetSprite;
    std::string KR_Sprite, US_Sprite, JP_Sprite;

    void Start() override;
    void OnDestroy() override;
    // Shows the artwork of the current language (again after a change).
    void Apply();
    void RemapReferences(const engine::CloneMap& map) override {
        TargetSprite = map.Map(TargetSprite);
    }
    // The artwork for a language code of the platform's list.
    const std::string& SpriteFor(int languageCode) const;

private:
    int redrawListener = 0;
};
