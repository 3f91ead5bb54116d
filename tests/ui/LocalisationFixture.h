#pragma once

#include "engine/core/Prefs.h"
#include "support/GameTest.h"
#include "ui/LanguageManager.h"
#include "ui/TextDataContainer.h"

#include <string>

// A small translation table written as the shipped asset and a fixed system
// locale (the language statics are cleared by the test world reset).
class LocalisationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetLocale("en-US");
    }
    void TearDown() override {
        assets.reset();
        EngineTest::TearDown();
    }

    void SetLocale(std::string locale) {
        LanguageManager::SetSystemLocaleSource([locale] { return locale; });
    }
    // The table used by most cases: a full row, rows missing languages, a row
    // with an empty Japanese text, a duplicated key, and a row that is not
    // an object.
    void WriteTable() {
        WriteTableText(R"({"data":[
            {"key":"word_yes","korean":"네","english":"Yes","japanese":"はい"},
            {"key":"only_english","english":"English only"},
            {"key":"empty_japanese","korean":"한국어","english":"English","japanese":""},
            {"key":"word_yes","korean":"두번째","english":"Second","japanese":"二番目"},
            42,
            {"key":"bad_type","korean":7,"english":"Typed"}
        ]})");
    }
    void WriteTableText(const std::string& text) {
        UseAssetFolder("assets");
        assets->Write("Data/TranslationTextData.json", text);
    }
    // The asset roots become one fresh folder (the previous one let go first,
    // so it cannot put the shipped roots back over the new one).
    void UseAssetFolder(const std::string& name) {
        assets.reset();
        assets = std::make_unique<testing_support::TestAssets>(dataDir / name);
    }
    std::unique_ptr<testing_support::TestAssets> assets;
};
