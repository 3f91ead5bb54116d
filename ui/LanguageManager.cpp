/*
 * Picks the language texts are read in and turns keys into text through TextDataContainer.
 * Language() answers with the run's override if one is set, else with the stored choice, which
 * InitLangaugeSetting loads on first use. OnChangedLanguage drops the override and, when the
 * language really differs, marks the table as unread and writes the new code to Prefs.
 * ChangeLanguageAndRedraw builds on it and then refreshes labels and listeners. The state is
 * static and shared by the whole process.
 */
#include "ui/LanguageManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "ui/TextDataContainer.h"
#include "ui/TranslateLabel.h"

#include <map>

namespace {

// Held inside the function and built on the first call, so code that runs during static
// initialisation of another file finds it ready.
std::function<std::string()>& LocaleSource() {
    static std::function<std::string()> source = [] {
        return engine::Application::systemLanguage();
    };
    return source;
}

std::map<int, std::function<void()>>& RedrawListeners() {
    static std::map<int, std::function<void()>> listeners;
    return listeners;
}
// Ids count up and are not given out again after a removal, so a stale id cannot remove a newer
// listener.
int nextRedrawId = 1;

} // namespace

LanguageType LanguageManager::Language() {
    if (overrideLanguage)
        return *overrideLanguage;
    if (!initLanguage)
        InitLangaugeSetting();
    return language;
}

void LanguageManager::InitLangaugeSetting() {
    initLanguage = true;
    int code = engine::Prefs::GetInt(kSettingKey, -1);
    // -1 stands for "nothing stored yet". The system's own code is stored even if the game does
    // not serve that language; FromCode then reads it as English.
    if (code == -1) {
        std::string locale = LocaleSource() ? LocaleSource()() : std::string("en");
        code = static_cast<int>(engine::LanguageFromLocale(locale));
        engine::Prefs::SetInt(kSettingKey, code);
        engine::Log::Info("[LanguageManager.InitLangaugeSetting] first start: the system "
                          "language '{}' is stored as {}",
                          locale, code);
    }
    language = FromCode(code);
}

LanguageType LanguageManager::FromCode(int code) {
    if (code == static_cast<int>(engine::SystemLanguage::Japanese))
        return LanguageType::japanese;
    if (code == static_cast<int>(engine::SystemLanguage::Korean))
        return LanguageType::korean;
    return LanguageType::english;
}

int LanguageManager::CodeOf(LanguageType type) {
    switch (type) {
    case LanguageType::korean:
        return static_cast<int>(engine::SystemLanguage::Korean);
    case LanguageType::japanese:
        return static_cast<int>(engine::SystemLanguage::Japanese);
    default:
        return static_cast<int>(engine::SystemLanguage::English);
    }
}

std::string LanguageManager::TranslateLanguage(std::string_view key) {
    if (key.empty())
        return {};
    // Only a missing result falls back to English; a text that is found but empty is returned as
    // it is, unlike in the overload with a default.
    if (std::optional<std::string> text = TextDataContainer::FindText(key))
        return *text;
    return TextDataContainer::GetEnglish(key);
}

std::string LanguageManager::TranslateLanguage(std::string_view key, std::string_view _default) {
    if (key.empty())
        return std::string(_default);
    std::optional<std::string> text = TextDataContainer::FindText(key);
    if (!text || text->empty())
        return std::string(_default);
    return *text;
}

void LanguageManager::OnChangedLanguage(LanguageType _type) {
    overrideLanguage.reset();
    // The stored choice must be loaded before the comparison. With Korean stored and nothing read
    // yet, `language` still holds english, so a change to English would return early and leave
    // Korean stored.
    if (!initLanguage)
        InitLangaugeSetting();
    if (_type == language)
        return;
    TextDataContainer::isInit = false;
    language = _type;
    engine::Prefs::SetInt(kSettingKey, CodeOf(_type));
}

void LanguageManager::ChangeLanguageAndRedraw(LanguageType _type) {
    // The switch comes first, so that labels and listeners look up the new language. They are
    // redrawn even when the language stays the same.
    OnChangedLanguage(_type);
    TranslateLabel::TranslateAll();
    // A copy: a listener may remove itself.
    auto listeners = RedrawListeners();
    for (auto& [id, listener] : listeners)
        if (listener)
            listener();
}

int LanguageManager::AddRedrawListener(std::function<void()> listener) {
    int id = nextRedrawId++;
    RedrawListeners()[id] = std::move(listener);
    return id;
}

void LanguageManager::RemoveRedrawListener(int id) {
    RedrawListeners().erase(id);
}

std::string LanguageManager::GetLanguageCode() {
    // Goes through Language(), so an override counts here too.
    LanguageType type = Language();
    if (type == LanguageType::chinese_traditional || type == LanguageType::chinese_simplified)
        return "chinese";
    return LanguageTypeName(type);
}

void LanguageManager::SetLanguageOverride(std::optional<LanguageType> value) {
    overrideLanguage = value;
}

bool LanguageManager::ApplyLanguageOption(std::string_view option) {
    if (option.empty())
        return true;
    std::optional<LanguageType> chosen = LanguageTypeFromOption(option);
    if (!chosen) {
        engine::Log::Error("[LanguageManager.ApplyLanguageOption] '{}' is not a language of the "
                           "game (ko, en or ja); the stored choice stays",
                           option);
        return false;
    }
    SetLanguageOverride(chosen);
    return true;
}

void LanguageManager::SetSystemLocaleSource(std::function<std::string()> source) {
    if (source)
        LocaleSource() = std::move(source);
    else
        LocaleSource() = [] { return engine::Application::systemLanguage(); };
}

void LanguageManager::ResetStatics() {
    language = LanguageType::english;
    // Makes the next Language() call read Prefs again; the stored value itself is not cleared.
    initLanguage = false;
    overrideLanguage.reset();
    SetSystemLocaleSource(nullptr);
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(LanguageManager::ResetStatics);
