#include "StudioPanelsFixture.h"

#include "engine/ui/Image.h"
#include "studio/StudioScrollBgItemPanel.h"
#include "ui/UnlockCelebration.h"

#include <cstdio>

using engine::FrameLoop;
using engine::Vector2;

namespace {

// Every catalogue tab with one entry of each availability: free, available
// from the start though it is an ad item, locked behind an ad, and an ad
// item unlocked on an earlier day. The backgrounds start on "bg_first".
const StudioMenuCategory kTabs[] = {
    StudioMenuCategory::bg,    StudioMenuCategory::sticker,    StudioMenuCategory::speechbubble,
    StudioMenuCategory::lumio, StudioMenuCategory::petsticker, StudioMenuCategory::christmas};

std::string TypeOf(StudioMenuCategory c) {
    if (c == StudioMenuCategory::bg)
        return "bg";
    if (c == StudioMenuCategory::speechbubble)
        return "speechbubble";
    return "sticker";
}

void InstallCatalogue() {
    // Pictures of the shipped items of each tab, so the entries and the
    // stage show something.
    std::map<StudioMenuCategory, std::string> pictures;
    for (auto& item : StudioLoader::Instance().GetStudioItemDatas())
        pictures.emplace(item->menuCategory, item->sprite);
    std::string json = "[";
    json += R"({"key": "bg_first", "menuCategory": "bg", "type": "bg", "isDefault": true, )"
            R"("currency": "none", "order": -1})";
    for (StudioMenuCategory c : kTabs) {
        std::string tab(EnumName(c));
        const struct {
            const char* suffix;
            bool isDefault;
            const char* currency;
        } kinds[] = {{"free", true, "none"},
                     {"addefault", true, "ad"},
                     {"locked", false, "ad"},
                     {"unlocked", false, "ad"}};
        int order = 0;
        for (auto& k : kinds)
            json += ",{\"key\": \"" + tab + "_" + k.suffix + "\", \"menuCategory\": \"" + tab +
                    "\", \"type\": \"" + TypeOf(c) +
                    "\", \"isDefault\": " + (k.isDefault ? "true" : "false") +
                    ", \"currency\": \"" + k.currency +
                    "\", \"order\": " + std::to_string(order++) + "}";
    }
    json += "]";
    StudioSetting setting;
    setting.LoadData(json);
    for (auto& item : setting.studioItemDatas)
        item->sprite = pictures[item->menuCategory];
    StudioLoader::Instance().SetStudioSetting(std::move(setting));
}

} // namespace

// Whether the store holds an unlock of the key (what a restart would read).
bool StoredOwn(const std::string& key) {
    std::string text = LocalLoader::Instance().GetStr(UserStudioLoader::USER_STUDIO_ITEM_STATE_IDX);
    for (auto& state : UserStudioLoader::ParseItemStates(text, nullptr))
        if (state.key == key)
            return state.own;
    return false;
}

// Whether the reward sound is playing.
bool Rewarded() {
    return SoundManager::Instance()->dictionaryCurrentPlaySound.contains("reward");
}

// A tap on an entry of each tab, for each availability and, for the locked
// item, each way the watch-ad offer can end: the item is placed (or becomes
// the background) exactly when it is available or its ad paid out, and an
// unlock is stored for good. The cases of a tab run one after the other in
// one visit; the paid-out ad comes last, as it changes what the rest see.
TEST_F(StudioPanelsTest, AnEntryTapPlacesWhatIsAvailableAndUnlocksOnlyAPaidOutAd) {
    enum class Answer { none, no, closedEarly, displayFailed, offline, rewarded };
    const struct {
        const char* state;
        Answer answer;
        bool offered, placed, owned;
    } cases[] = {
        {"free", Answer::none, false, true, false},
        {"addefault", Answer::none, false, true, false},
        {"unlocked", Answer::none, false, true, true},
        {"locked", Answer::no, true, false, false},
        {"locked", Answer::closedEarly, true, false, false},
        {"locked", Answer::displayFailed, true, false, false},
        {"locked", Answer::offline, true, false, false},
        {"locked", Answer::rewarded, true, true, true},
    };
    for (StudioMenuCategory tab : kTabs) {
        SCOPED_TRACE(EnumName(tab));
        TearDown();
        SetUp();
        InstallCatalogue();
        UserStudioLoader::Instance().AddStudioItem(std::string(EnumName(tab)) + "_unlocked");
        OpenWithAds();
        TapTab(tab);
        ASSERT_EQ(panel().curCategory, tab);
        StudioObjectType type = *EnumFromName<StudioObjectType>(TypeOf(tab));
        for (const auto& c : cases) {
            std::string key = std::string(EnumName(tab)) + "_" + c.state;
            SCOPED_TRACE(key + " answer " + std::to_string(static_cast<int>(c.answer)));
            bool locked = c.state == std::string("locked");
            StudioScrollBaseItemPanel* entry = Entry(key);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->adIconObj->activeSelf(), locked);
            size_t before = Count(type);
            std::string backgroundBefore = BackgroundKey();
            net->online = true;
            net->Loaded(platform::AdFormat::Rewarded);

            TapEntry(key);
            EXPECT_EQ(Offer() != nullptr, c.offered);
            if (c.offered) {
                if (c.answer == Answer::no) {
                    AnswerOffer(false);
                } else {
                    if (c.answer == Answer::offline) {
                        // no ad waiting and no network to fetch one
                        net->rewardedReady = false;
                        net->online = false;
                    }
                    int shows = net->Count("show:rewarded");
                    AnswerOffer(true);
                    EXPECT_EQ(net->Count("show:rewarded") - shows,
                              c.answer == Answer::offline ? 0 : 1);
                    // without a network the player is told why nothing happens
                    if (c.answer == Answer::offline) {
                        EXPECT_TRUE(IsUp(PopUpType::toast));
                    }
                    if (c.answer == Answer::rewarded) {
                        net->Reward();
                        // stored at once, before the screen is redrawn
                        EXPECT_TRUE(StoredOwn(key));
                        FrameLoop::StepFrames(2);
                        EXPECT_FALSE(Rewarded()) << "the celebration played under the ad";
                        net->Hidden(platform::AdFormat::Rewarded);
                        // the entry celebrates, with the reward sound, once the ad is gone
                        FrameLoop::StepFrames(1);
                        EXPECT_NE(entry->gameObject().Find(UnlockCelebration::kObjectName),
                                  nullptr);
                        EXPECT_TRUE(Rewarded());
                    } else if (c.answer == Answer::closedEarly) {
                        net->Hidden(platform::AdFormat::Rewarded);
                    } else if (c.answer == Answer::displayFailed) {
                        net->DisplayFailed(platform::AdFormat::Rewarded);
                    }
                }
                FrameLoop::StepFrames(2);
            }
            if (c.answer != Answer::rewarded) {
                EXPECT_EQ(entry->gameObject().Find(UnlockCelebration::kObjectName), nullptr)
                    << "a celebration without an unlock";
            }
            // short, and the entry's picture is left at its size
            FrameLoop::StepSeconds(UnlockCelebration::kSeconds + 0.1);
            EXPECT_EQ(entry->gameObject().Find(UnlockCelebration::kObjectName), nullptr);
            EXPECT_EQ(entry->thumImg->transform().localScale(), engine::Vector3(1, 1, 1));
            if (type == StudioObjectType::bg)
                EXPECT_EQ(BackgroundKey(), c.placed ? key : backgroundBefore);
            else
                EXPECT_EQ(Count(type), before + (c.placed ? 1 : 0));
            // a paid-out ad takes the mark away; nothing else changes it
            EXPECT_EQ(entry->adIconObj->activeSelf(), locked && !c.owned);
            EXPECT_EQ(entry->itemOwn, !locked || c.owned);
            // a restart reads the unlock the ad decided
            EXPECT_EQ(StoredOwn(key), c.owned);
        }
    }
}

// The picture of an entry: a framed thumbnail fills the 170 box; an item's
// own picture is brought into it keeping its shape, a tiny square is made
// big enough to tap; a background shows itself, 170 on its long side.
TEST(StudioEntryPictureTest, PicturesAreSizedIntoTheEntryBox) {
    const struct {
        Vector2 native, item, background;
    } cases[] = {
        {{400, 400}, {170, 170}, {170, 170}},           // a large square
        {{170, 170}, {170, 170}, {170, 170}},           // exactly the box
        {{100, 100}, {100, 100}, {100, 100}},           // a square within the box
        {{20, 20}, {40, 40}, {20, 20}},                 // a tiny square: at least 40
        {{340, 100}, {170, 50}, {170, 50}},             // wide
        {{1242, 2208}, {95.625f, 170}, {95.625f, 170}}, // a background's shape
        {{120, 80}, {120, 80}, {120, 80}},              // small and wide: as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.native.x) + "x" + std::to_string(c.native.y));
        Vector2 item = StudioScrollBaseItemPanel::FittedThumSize(c.native);
        EXPECT_NEAR(item.x, c.item.x, 0.01f);
        EXPECT_NEAR(item.y, c.item.y, 0.01f);
        Vector2 bg = StudioScrollBgItemPanel::FittedBgSize(c.native);
        EXPECT_NEAR(bg.x, c.background.x, 0.01f);
        EXPECT_NEAR(bg.y, c.background.y, 0.01f);
    }
}

// The tabs: one page at a time, the mark on the open tab; the open tab
// tapped again does nothing, not even a refresh.
TEST_F(StudioPanelsTest, ATabOpensItsPageOnlyAndTheOpenTabTappedAgainDoesNothing) {
    InstallCatalogue();
    OpenWithAds();
    auto shownPages = [&] {
        std::vector<StudioMenuCategory> shown;
        for (auto& page : panel().studioScrollBasePanels)
            if (page->gameObject().activeSelf())
                shown.push_back(page->menuCategory);
        return shown;
    };
    auto markedTabs = [&] {
        std::vector<StudioMenuCategory> marked;
        for (auto& tab : panel().studioMainCategoryBtns)
            if (tab->selectObj->activeSelf())
                marked.push_back(tab->menuCategory);
        return marked;
    };
    using Tabs = std::vector<StudioMenuCategory>;
    // the studio opens on the dolls
    EXPECT_EQ(shownPages(), Tabs{StudioMenuCategory::character});
    EXPECT_EQ(markedTabs(), Tabs{StudioMenuCategory::character});
    ASSERT_EQ(panel().studioMainCategoryBtns.size(), size_t(kStudioMenuCategoryCount));
    for (StudioMenuCategory tab : kTabs) {
        TapTab(tab);
        EXPECT_EQ(shownPages(), Tabs{tab});
        EXPECT_EQ(markedTabs(), Tabs{tab});
    }

    // an unlock behind the screen's back shows only at the next refresh
    TapTab(StudioMenuCategory::sticker);
    UserStudioLoader::Instance().AddStudioItem("sticker_locked");
    TapTab(StudioMenuCategory::sticker);
    EXPECT_TRUE(Entry("sticker_locked")->adIconObj->activeSelf());
    TapTab(StudioMenuCategory::bg);
    TapTab(StudioMenuCategory::sticker);
    EXPECT_FALSE(Entry("sticker_locked")->adIconObj->activeSelf());
}
