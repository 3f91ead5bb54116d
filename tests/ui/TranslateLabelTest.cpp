#include "LocalisationFixture.h"

#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

#include <vector>

using namespace engine;

namespace {

// Labels on a white 621×1104 headless picture.
class TranslateLabelTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        testing_support::StartHeadlessUi();
        if (HasFatalFailure())
            return;
        RenderSystem::Invalidate();
        canvas = UiFactory::MakeCanvas("Canvas", 0);
        UiFactory::MakeImage(&canvas->gameObject(), "White", "", {0, 0}, {1242, 2208});
    }
    void TearDown() override {
        testing_support::StopHeadlessUi();
        LocalisationTest::TearDown();
    }
    // A label with a designed text and a key, translated when it starts.
    Text* MakeLabel(const std::string& key, const std::string& designed = "Designed") {
        GameObject* holder = GameObject::Create("Holder", &canvas->gameObject());
        holder->SetActive(false);
        Text* label = UiFactory::MakeText(holder, "Label", designed, {0, 0}, {1000, 300}, 160,
                                          Color::Black());
        holder->AddComponent<TranslateLabel>()->key = key;
        holder->SetActive(true);
        FrameLoop::StepFrames(1);
        return label;
    }
    // The dark pixels of the picture, as a set of positions.
    std::vector<int> Ink() {
        FrameLoop::StepFrames(1);
        auto pixels = ReadScreenPixels();
        std::vector<int> ink;
        for (int y = 0; y < pixels->height(); ++y)
            for (int x = 0; x < pixels->width(); ++x)
                if (pixels->At(x, y).r < 128)
                    ink.push_back(y * pixels->width() + x);
        return ink;
    }
    Canvas* canvas = nullptr;
};

} // namespace

// A label takes its key's text when it starts: in the game language, the
// English text when its language is missing, "<key>_NOT_FOUND" for a key
// nobody wrote; an empty key or an empty text are kept as the table says.
TEST_F(TranslateLabelTest, StartFillsTheLabelFromItsKey) {
    WriteTable();
    struct Case {
        LanguageType language;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {LanguageType::korean, "word_yes", "네"},
        {LanguageType::japanese, "word_yes", "はい"},
        {LanguageType::english, "word_yes", "Yes"},
        {LanguageType::korean, "only_english", "English only"},
        {LanguageType::japanese, "no_such_key", "no_such_key_NOT_FOUND"},
        {LanguageType::japanese, "empty_japanese", ""},
        {LanguageType::korean, "", "Designed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LanguageManager::SetLanguageOverride(c.language);
        EXPECT_EQ(MakeLabel(c.key)->text(), c.shown);
    }
}

// The label switches to the language's face and keeps its weight; after a
// language change, Translate shows the new language.
TEST_F(TranslateLabelTest, TranslateAgainFollowsALanguageChange) {
    WriteTable();
    LanguageManager::SetLanguageOverride(LanguageType::korean);
    Text* label = MakeLabel("word_yes");
    EXPECT_EQ(label->font(), "Noto Sans CJK KR");
    label->SetFont("Noto Sans CJK KR:bold");

    LanguageManager::OnChangedLanguage(LanguageType::japanese);
    EXPECT_EQ(label->text(), "네"); // kept until translated again
    label->gameObject().parent()->GetComponent<TranslateLabel>()->Translate();
    EXPECT_EQ(label->text(), "はい");
    EXPECT_EQ(label->font(), "Noto Sans CJK JP:bold");
}

// Korean and Japanese labels draw real glyphs: each draws ink, and two
// different characters draw different shapes (missing glyphs would all be
// the same box).
TEST_F(TranslateLabelTest, KoreanAndJapaneseLabelsDrawTheirGlyphs) {
    WriteTableText(R"({"data":[{"key":"one","korean":"네","english":"A","japanese":"は"},
                                {"key":"two","korean":"꽃","english":"B","japanese":"ゆ"}]})");
    std::vector<std::vector<int>> shapes;
    for (LanguageType language : {LanguageType::korean, LanguageType::japanese})
        for (const char* key : {"one", "two"}) {
            SCOPED_TRACE(key);
            TextDataContainer::ResetStatics();
            LanguageManager::SetLanguageOverride(language);
            Text* label = MakeLabel(key);
            std::vector<int> ink = Ink();
            EXPECT_GT(ink.size(), 400u) << label->text();
            for (const auto& other : shapes)
                EXPECT_NE(ink, other) << label->text();
            shapes.push_back(ink);
            Destroy(label->gameObject().parent());
        }
}
