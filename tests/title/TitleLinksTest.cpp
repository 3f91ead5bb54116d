// What the title offers once its gates are through: the social button that
// unfolds into the two tag searches, our news page, the rating prompt and
// the tile of another of our games, each opening the build's address; the
// settings screen with its language change redrawing the title at once; and
// Esc on the bare title asking to quit, with the stores written on yes.
#include "catalog/BuildSetting.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "title/CrossPromotionTile.h"
#include "title/SearchHashTag.h"
#include "title/TitleSceneFixture.h"
#include "userdata/core/User.h"

#include <set>
#include <string>

using namespace engine;
using Vantorra::BuildTools::BuildSetting;

namespace {

struct LinkCase {
    const char* button;
    // The build setting whose address it opens, and the path the service fixes.
    const char* page;
    const char* path;
};

std::string Name(const ::testing::TestParamInfo<LinkCase>& info) {
    return info.param.button;
}

} // namespace

class TitleLinksTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        Application::ResetQuit();
        ConsentGiven();
        AgePassed();
        NoticeSeen(Application::version());
    }
    void TearDown() override {
        Application::ResetQuit();
        TitleSceneTest::TearDown();
    }
    void OpenReadyTitle() {
        OpenTitle();
        for (int i = 0; i < 120 && !Title().GatesPassed(); ++i)
            FrameLoop::Step(1.0 / 60);
        ASSERT_TRUE(Title().GatesPassed());
        FrameLoop::StepFrames(5);
    }
    static std::string TextAt(const std::string& path) {
        GameObject* label = FindPath(path);
        return label ? label->GetComponent<Text>()->text() : "<missing " + path + ">";
    }
};

class TitleLink : public TitleLinksTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(TitleLink, OpensTheBuildsAddressThroughTheUrlOpener) {
    OpenReadyTitle();
    // the two searches are folded into the social button until it is tapped
    EXPECT_FALSE(Shown("//PhotoTagBtn"));
    EXPECT_FALSE(Shown("//MicroBlogTagBtn"));
    ASSERT_TRUE(TapPath("//SnsBtn"));
    FrameLoop::StepFrames(2);
    EXPECT_FALSE(Shown("//SnsBtn"));
    ASSERT_TRUE(TapPath(std::string("//") + GetParam().button));
    FrameLoop::StepFrames(2);
    std::string host = BuildSetting::PageUrl(GetParam().page);
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(browser->opened, (std::vector<std::string>{host + GetParam().path}));
    // the unfolded buttons stay
    EXPECT_TRUE(Shown("//PhotoTagBtn"));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TitleLink,
    ::testing::Values(LinkCase{"PhotoTagBtn", "photo_share_host", "/explore/tags/plushara/"},
                      LinkCase{"MicroBlogTagBtn", "micro_blog_host", "/search?q=plushara"},
                      LinkCase{"OfficialBtn", "sns_official", ""}),
    Name);

TEST_F(TitleLinksTest, TheRatingPromptReportsItselfAndShowsOurStorePage) {
    OpenReadyTitle();
    ASSERT_TRUE(TapPath("//RateBtn"));
    FrameLoop::StepFrames(2);
    EXPECT_NE(std::find(events->calls.begin(), events->calls.end(), "design:prompt_ratings"),
              events->calls.end());
    EXPECT_EQ(rating->shown, (std::vector<std::string>{BuildSetting::PageUrl("store_page")}));
    EXPECT_EQ(rating->shown[0].rfind("https://", 0), 0u);
}

TEST_F(TitleLinksTest, TheTileShowsOneOfOurGamesAndOpensItsOwnStorePage) {
    std::set<int> chosen;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        Random::InitState(seed);
        OpenReadyTitle();
        auto* tile = FindPath("//CrossPromotionTile")->GetComponent<CrossPromotionTile>();
        ASSERT_GE(tile->chosen, 0);
        chosen.insert(tile->chosen);
        const CrossPromotionTile::Promotion& shown = tile->promotions[tile->chosen];
        EXPECT_EQ(tile->picture->sprite(), Resources::Load<Sprite>(shown.picture));
        browser->opened.clear();
        ASSERT_TRUE(TapPath("//CrossPromotionTile"));
        FrameLoop::StepFrames(2);
        EXPECT_EQ(browser->opened,
                  (std::vector<std::string>{BuildSetting::PageUrl(shown.pageName)}));
        EXPECT_FALSE(browser->opened[0].empty());
        FrameLoop::ResetWorld();
        TitleMgr::ResetStatics();
    }
    // the pictures take turns from start to start
    EXPECT_GE(chosen.size(), 3u);
}

TEST_F(TitleLinksTest, ChangingTheLanguageRedrawsTheTitleAtOnce) {
    OpenReadyTitle();
    EXPECT_EQ(TextAt("//TitleCanvas/StartBtn/Label"), "Start");
    EXPECT_EQ(TextAt("//RateBtn/Caption"), "Rate us");
    ASSERT_TRUE(TapPath("//StartBtn/SettingBtn"));
    FrameLoop::StepFrames(20);
    ASSERT_TRUE(TapPath("//SettingCanvas/ContentBg/Lang_japanese"));
    FrameLoop::StepFrames(1);
    EXPECT_EQ(TextAt("//TitleCanvas/StartBtn/Label"), "はじめる");
    EXPECT_EQ(TextAt("//RateBtn/Caption"), "評価する");
    EXPECT_EQ(TextAt("//CrossPromotionTile/Caption"), "ほかのゲーム");
    auto* artwork = FindPath("//TitleCanvas/TitleArtwork")->GetComponent<Image>();
    EXPECT_EQ(artwork->sprite(), Resources::Load<Sprite>("art/Title/title_JP"));
    // the notice, hidden, is translated too for the next time it shows
    GameObject* noticeTitle = Title().updateNoticeMgr->updateNoticeCanvas->gameObject().Find(
        "ContentBg/update_notice_title");
    ASSERT_NE(noticeTitle, nullptr);
    EXPECT_EQ(noticeTitle->GetComponent<Text>()->text(), "冬のアップデートプレゼント！");
    // Esc closes the settings screen and leaves the title as it is
    Input::InjectBack();
    FrameLoop::StepFrames(2);
    EXPECT_FALSE(Shown("//SettingCanvas/ContentBg"));
    EXPECT_FALSE(Application::IsQuitting());
}

TEST_F(TitleLinksTest, EscOnTheBareTitleAsksToQuitAndYesWritesTheStores) {
    OpenReadyTitle();
    Vantorra::Core::User::Init();
    const int coins = Vantorra::Core::User::coin();
    Vantorra::Core::User::coin(coins + 3);
    ASSERT_TRUE(Vantorra::Core::User::IsDirty());
    Input::InjectBack();
    FrameLoop::StepFrames(20);
    ASSERT_TRUE(Shown("//YesOrNoPopUpCanvas/ContentBg/NoBtn"));
    // Esc again answers the question (no), it does not ask twice
    Input::InjectBack();
    FrameLoop::StepFrames(20);
    EXPECT_FALSE(Shown("//YesOrNoPopUpCanvas/ContentBg"));
    EXPECT_FALSE(Application::IsQuitting());
    Input::InjectBack();
    FrameLoop::StepFrames(20);
    ASSERT_TRUE(TapPath("//YesOrNoPopUpCanvas/ContentBg/YesBtn"));
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_FALSE(Vantorra::Core::User::IsDirty());
    Vantorra::Core::User::Reset();
    Vantorra::Core::User::Init();
    EXPECT_EQ(Vantorra::Core::User::coin(), coins + 3);
}
