#pragma once

#include "catalog/LocalLoader.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

// A fresh player store for each test, with helpers to plant stored texts as
// an earlier run (or a damaged file) would have left them.
class StoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalLoader::Instance().Reload();
    }
    LocalLoader& store() { return LocalLoader::Instance(); }
    std::string Stored(const char* key) { return store().GetStr(key); }
    bool IsJsonList(const std::string& text) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        return !j.is_discarded() && j.is_array();
    }
};
