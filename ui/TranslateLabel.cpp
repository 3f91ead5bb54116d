/*
 * Gives a label its translated text and the matching font family, once at Start and again whenever
 * Translate or TranslateAll is called.
 */
#include "ui/TranslateLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ui/LanguageManager.h"
#include "ui/TextDataContainer.h"

void TranslateLabel::Awake() {
    if (!text)
        text = gameObject().GetComponentInChildren<engine::Text>(true);
}

void TranslateLabel::Start() {
    Translate();
}

void TranslateLabel::Translate() {
    // A label whose object was never shown yet has not looked for its text.
    if (!text)
        text = gameObject().GetComponentInChildren<engine::Text>(true);
    if (key.empty() || !text)
        return;
    text->SetText(LanguageManager::TranslateLanguage(key));
    // The weight is read from the current font name before SetFont replaces it: a name that
    // contains ":bold" asks for the bold family, any other for the regular one.
    bool bold = text->font().find(":bold") != std::string::npos;
    text->SetFont(TextDataContainer::FontFamily(bold));
}

void TranslateLabel::TranslateAll() {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (TranslateLabel* label : root->GetComponentsInChildren<TranslateLabel>(true))
                label->Translate();
}
