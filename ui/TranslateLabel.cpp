#include "ui/TranslateLabel.h"

#include "engine/core/GameObject.h"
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
    if (key.empty() || !text)
        return;
    text->SetText(LanguageManager::TranslateLanguage(key));
    bool bold = text->font().find(":bold") != std::string::npos;
    text->SetFont(TextDataContainer::FontFamily(bold));
}
