/*
 * Keeps one image on the artwork of the current language: Start registers a redraw listener and
 * draws once itself, later redraws come through Apply, and OnDestroy takes the listener off.
 */
#include "title/TitleImageToLanguageType.h"

#include "engine/core/SystemLanguage.h"
#include "engine/ui/Image.h"
#include "ui/LanguageManager.h"

const std::string& TitleImageToLanguageType::SpriteFor(int languageCode) const {
    if (languageCode == static_cast<int>(engine::SystemLanguage::Korean))
        return KR_Sprite;
    if (languageCode == static_cast<int>(engine::SystemLanguage::Japanese))
        return JP_Sprite;
    return US_Sprite;
}

void TitleImageToLanguageType::Start() {
    // LanguageManager holds the listener, so it captures a Ref and tests it before use.
    engine::Ref<TitleImageToLanguageType> self(this);
    redrawListener = LanguageManager::AddRedrawListener([self] {
        if (self)
            self->Apply();
    });
    Apply();
}

void TitleImageToLanguageType::OnDestroy() {
    LanguageManager::RemoveRedrawListener(redrawListener);
}

void TitleImageToLanguageType::Apply() {
    if (!TargetSprite)
        return;
    TargetSprite->SetSprite(SpriteFor(LanguageManager::CodeOf(LanguageManager::Language())));
}
