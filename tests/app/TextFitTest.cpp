// Every text of the title and the editor, with its popups, in Korean,
// English and Japanese: each label holds its text at the size it is drawn
// (nothing spills out of the box or is cut off), best fit never goes below
// its readable minimum, and a caption on a button stays off the button's
// outline. Screens are written to <build>/shots/textfit/ to look at.
#include "dressup/CustomSceneFixture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "title/TitleScene.h"
#include "ui/LanguageType.h"

#include <filesystem>
#include <string>

using namespace engine;

namespace {

// A label's box in its button's space.
Rect BoxInParent(const RectTransform& label, const RectTransform& parent) {
    Rect r = label.rect();
    Matrix2D toParent =
        parent.transform().worldToLocalMatrix() * label.transform().localToWorldMatrix();
    Vector2 a = toParent.MultiplyPoint({r.x, r.y}),
            b = toParent.MultiplyPoint({r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

} // namespace

class TextFitTest : public CustomSceneTest {
protected:
    void SetUp() override {
        CustomSceneTest::SetUp();
        SceneManager::RegisterScene("Title", 2, BuildTitleScene);
    }

    void UseLanguage(LanguageType language) {
        TextDataContainer::ResetStatics();
        LanguageManager::SetLanguageOverride(language);
        languageName = LanguageTypeName(language);
    }

    // Every shown label of every scene, after a frame has drawn it.
    void ExpectTextsFit(const std::string& screenName) {
        FrameLoop::StepFrames(2);
        SaveScreenshot(std::filesystem::path(WENDLE_BINARY_DIR) / "shots/textfit" /
                       (screenName + "_" + languageName + ".png"));
        int labels = 0;
        for (Scene* scene : SceneManager::LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                for (Text* label : root->GetComponentsInChildren<Text>()) {
                    if (label->text().empty() || !label->enabled())
                        continue;
                    auto* rt = label->gameObject().GetComponent<RectTransform>();
                    SCOPED_TRACE(label->gameObject().Path() + " \"" + label->text() + "\" in " +
                                 languageName + " on " + screenName);
                    Rect box = rt->rect(), drawn = label->DrawnLocalRect(*rt);
                    EXPECT_LE(drawn.width, box.width + 1) << "it spills out sideways";
                    EXPECT_LE(drawn.height, box.height + 1) << "lines are cut off or spill";
                    if (label->resizeTextForBestFit()) {
                        EXPECT_GE(label->appliedFontSize(), label->bestFitMinSize());
                    }
                    ExpectOffTheOutline(*label, *rt);
                    ++labels;
                }
        EXPECT_GT(labels, 0);
    }

    // A caption whose middle lies on a framed button keeps inside the
    // frame's inner edge (its outline and shadow).
    static void ExpectOffTheOutline(const Text& label, const RectTransform& rt) {
        GameObject* parent = label.gameObject().parent();
        auto* frame = parent ? parent->GetComponent<Image>() : nullptr;
        if (!frame || frame->type() != ImageType::Sliced || !parent->GetComponent<Selectable>())
            return;
        auto* prt = parent->GetComponent<RectTransform>();
        Rect button = prt->rect(), box = BoxInParent(rt, *prt);
        if (!button.Contains(box.center()))
            return;
        const float side = 14, bottom = 16, top = 8;
        EXPECT_GE(box.x, button.x + side);
        EXPECT_LE(box.xMax(), button.xMax() - side);
        EXPECT_GE(box.y, button.y + bottom);
        EXPECT_LE(box.yMax(), button.yMax() - top);
    }

    std::string languageName;
};

TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    for (LanguageType language :
         {LanguageType::korean, LanguageType::english, LanguageType::japanese}) {
        // a fresh start in this language (popups are made in it once)
        TearDown();
        SetUp();
        UseLanguage(language);
        SoundManager::Create({});
        StartApp(0);
        // the editor, every menu caption in the row
        ASSERT_TRUE(SceneManager::LoadScene("Custom"));
        FrameLoop::StepFrames(3);
        mgr = CustomMgr::Instance();
        ExpectTextsFit("editor");
        FindObject("CustomCanvas/MenuRow/MenuView")
            ->GetComponent<ScrollRect>()
            ->SetNormalizedPosition({1, 0.5f});
        ExpectTextsFit("editor_menu_end");
        // the hair tools and the colour sliders
        TapMenu(CustomMenuCategory::hair);
        Tap("CustomCanvas/PaletteBtn");
        FrameLoop::StepSeconds(0.5);
        ExpectTextsFit("colour_popup");
        Tap(&FindObject("ColorPopupCanvas")
                 ->GetComponent<CustomColorAnalogueSettingPopupCanvas>()
                 ->closeBtn->gameObject());
        FrameLoop::StepSeconds(0.5);
        // the offer of a locked item
        TapItem("hair_04");
        FrameLoop::StepSeconds(0.5);
        auto* offer = dynamic_cast<WatchAdForItemPopUpCanvas*>(PopUp(PopUpType::watch_ad_for_item));
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(offer->IsShown());
        ExpectTextsFit("watch_ad");
        Tap(&offer->noBtn->gameObject());
        FrameLoop::StepSeconds(0.5);
        // the save question
        Tap("CustomCanvas/SaveBtn");
        FrameLoop::StepSeconds(0.5);
        ExpectTextsFit("save_question");
        // the title last: its first start asks for consent, which stays up
        ASSERT_TRUE(SceneManager::LoadScene("Title"));
        FrameLoop::StepFrames(3);
        ExpectTextsFit("title");
    }
}
