#include "title/TitleImageToLanguageType.h"

#include "engine/core/Application.h"
#include "engine/core/SystemLanguage.h"
#include "engine/ui/Image.h"

const std::string& TitleImageToLanguageType::SpriteFor(int languageCode) const {
    if (languageCode == static_cast<int>(engine::SystemLanguage::Korean))
        return KR_Sprite;
    if (languageCode == static_cast<int>(engine::SystemLanguage::Japanese))
        return JP_Sprite;
    return US_Sprite;
}

void TitleImageToLanguageType::Start() {
    if (!TargetSprite)
        return;
    // The game's language setting arrives with the localisation; until then
    // the player's locale decides.
    int code = static_cast<int>(engine::LanguageFromLocale(engine::Application::systemLanguage()));
    TargetSprite->SetSprite(SpriteFor(code));
}
