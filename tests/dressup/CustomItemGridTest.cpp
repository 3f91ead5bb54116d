#include "CustomSceneFixture.h"
#include "audio/SoundManager.h"
#include "ui/UnlockCelebration.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <algorithm>

using engine::FrameLoop;
using Background = CustomPartsSelectBtn::Background;

namespace {

using Strings = std::vector<std::string>;

std::string DefaultKey(CustomPartsType type) {
    return CustomLoader::Instance().GetDefaultCustomItemData(type)->key;
}

TEST_F(CustomSceneTest, AFreeItemGoesOnAtTheFirstTapAndComesOffAtTheSecond) {
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    // the default hair is worn and marked; a free one is neither
    EXPECT_EQ(Cell("hair_01")->background(), Background::selected);
    EXPECT_EQ(Cell("hair_02")->background(), Background::normal);

    TapItem("hair_02");
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_02"});
    // on a single-item part the mark moves to the new item
    EXPECT_EQ(Cell("hair_02")->background(), Background::selected);
    EXPECT_EQ(Cell("hair_01")->background(), Background::normal);

    // the second tap takes it off: the default comes back, drawn and marked
    TapItem("hair_02");
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_01"});
    EXPECT_EQ(Cell("hair_02")->background(), Background::normal);
    EXPECT_EQ(Cell("hair_01")->background(), Background::selected);
}

TEST_F(CustomSceneTest, OutfitRulesAndTakeOffEntriesThroughTaps) {
    OpenEditor(0);
    // a one-piece sends top and pants back to their defaults
    TapMenu(CustomMenuCategory::top);
    TapItem("top_03");
    TapMenu(CustomMenuCategory::onepiece);
    TapItem("onepiece_02");
    EXPECT_EQ(Worn(CustomPartsType::onepiece), Strings{"onepiece_02"});
    EXPECT_EQ(Worn(CustomPartsType::top), Strings{DefaultKey(CustomPartsType::top)});
    // the take-off entry is never marked and takes the one-piece off
    EXPECT_EQ(Cell("onepiece_off")->background(), Background::normal);
    TapItem("onepiece_off");
    EXPECT_TRUE(Worn(CustomPartsType::onepiece).empty());
    EXPECT_EQ(Cell("onepiece_02")->background(), Background::normal);
    EXPECT_EQ(Cell("onepiece_off")->background(), Background::normal);
    // a top afterwards takes a one-piece off again
    TapItem("onepiece_03");
    TapMenu(CustomMenuCategory::top);
    TapItem("top_02");
    EXPECT_EQ(Worn(CustomPartsType::top), Strings{"top_02"});
    EXPECT_TRUE(Worn(CustomPartsType::onepiece).empty());

    // accessories: several at once, all marked; the take-off entry clears them
    TapMenu(CustomMenuCategory::accessory);
    TapItem("onbody_01");
    TapItem("onbody_02");
    EXPECT_EQ(Worn(CustomPartsType::on_body_accessory), (Strings{"onbody_01", "onbody_02"}));
    EXPECT_EQ(Cell("onbody_01")->background(), Background::selected);
    EXPECT_EQ(Cell("onbody_02")->background(), Background::selected);
    TapItem("accessory_off");
    EXPECT_TRUE(Worn(CustomPartsType::on_body_accessory).empty());
    EXPECT_EQ(Cell("onbody_01")->background(), Background::normal);

    // skin tones are never marked and a second tap does not take the skin off
    TapMenu(CustomMenuCategory::skin);
    TapItem("skin_04");
    TapItem("skin_04");
    EXPECT_EQ(Worn(CustomPartsType::skin), Strings{"skin_04"});
    EXPECT_EQ(Cell("skin_04")->background(), Background::normal);
}

// The watch-ad offer of a locked item: only a rewarded ad that pays out
// unlocks it, for good, before the grid is redrawn.
TEST_F(CustomSceneTest, ALockedItemIsOwnedOnlyWhenItsRewardedAdPaysOut) {
    enum class Answer { no, adRewarded, adClosedEarly, adDisplayFailed };
    const struct {
        const char* name;
        Answer answer;
        bool owned;
    } cases[] = {{"the player says no", Answer::no, false},
                 {"the ad is watched to the end", Answer::adRewarded, true},
                 {"the ad is closed early", Answer::adClosedEarly, false},
                 {"the ad fails to show", Answer::adDisplayFailed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenEditor(0);
        TapMenu(CustomMenuCategory::hair);
        CustomPartsSelectBtn* locked = Cell("hair_04");
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked->background(), Background::locked);
        EXPECT_TRUE(locked->adIconImg->gameObject().activeSelf());

        TapItem("hair_04");
        auto* offer = dynamic_cast<WatchAdForItemPopUpCanvas*>(PopUp(PopUpType::watch_ad_for_item));
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(offer->IsShown());
        FrameLoop::StepFrames(20);
        if (c.answer == Answer::no) {
            Tap(&offer->noBtn->gameObject());
        } else {
            Tap(&offer->yesBtn->gameObject());
            EXPECT_EQ(net->Count("show:rewarded"), 1);
            if (c.answer == Answer::adRewarded) {
                net->Reward();
                // stored at once, whatever the screen does next
                EXPECT_TRUE(
                    UserCustomLoader::Instance().CheckOwn(*Item(CustomPartsType::hair, "hair_04")));
                // the cell celebrates, with the reward sound, once the ad is gone
                EXPECT_NE(Cell("hair_04")->gameObject().Find(UnlockCelebration::kObjectName),
                          nullptr);
                FrameLoop::StepFrames(2);
                EXPECT_FALSE(
                    SoundManager::Instance()->dictionaryCurrentPlaySound.contains("reward"))
                    << "the celebration played under the ad";
                net->Hidden(platform::AdFormat::Rewarded);
                FrameLoop::StepFrames(1);
                EXPECT_TRUE(
                    SoundManager::Instance()->dictionaryCurrentPlaySound.contains("reward"));
            } else if (c.answer == Answer::adClosedEarly) {
                net->Hidden(platform::AdFormat::Rewarded);
            } else {
                net->DisplayFailed(platform::AdFormat::Rewarded);
            }
        }
        FrameLoop::StepFrames(2);
        if (!c.owned) {
            EXPECT_EQ(Cell("hair_04")->gameObject().Find(UnlockCelebration::kObjectName), nullptr)
                << "a celebration without an unlock";
        }
        // the celebration is short, and leaves the thumbnail at its size
        FrameLoop::StepSeconds(UnlockCelebration::kSeconds + 0.1);
        EXPECT_EQ(Cell("hair_04")->gameObject().Find(UnlockCelebration::kObjectName), nullptr);
        EXPECT_EQ(Cell("hair_04")->thumImg->transform().localScale(), engine::Vector3(1, 1, 1));
        EXPECT_EQ(Worn(CustomPartsType::hair), c.owned ? Strings{"hair_04"} : Strings{"hair_01"});
        EXPECT_EQ(Cell("hair_04")->background(),
                  c.owned ? Background::selected : Background::locked);
        EXPECT_EQ(Cell("hair_04")->adIconImg->gameObject().activeSelf(), !c.owned);

        // after a restart of the game the ownership is what the ad decided
        UserCustomLoader::Instance().LoadUserCustomItemState();
        EXPECT_EQ(UserCustomLoader::Instance().CheckOwn(*Item(CustomPartsType::hair, "hair_04")),
                  c.owned);
    }
}

TEST_F(CustomSceneTest, ScrollingTheGridListsEachLiveCellOnce) {
    OpenEditor(0);
    TapMenu(CustomMenuCategory::accessory);
    // scroll to the end and back, refilling the recycled cells many times
    for (int i = 0; i < 3; ++i) {
        list().ScrollToIndex(grid().GetItemCount() - 1);
        FrameLoop::StepFrames(3);
        list().ScrollToIndex(0);
        FrameLoop::StepFrames(3);
    }
    std::vector<CustomPartsSelectBtn*> seen;
    for (auto& btn : grid().customPartsSelectBtns) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), btn.Get()), 0) << "a button is listed twice";
        seen.push_back(btn.Get());
    }
    EXPECT_LE(static_cast<int>(seen.size()), list().activeCellCount() + 2 * 4 /* pooled lines */);
    EXPECT_LT(static_cast<int>(seen.size()), grid().GetItemCount());
}

TEST(CustomPartsSelectBtnFit, ThumbnailsKeepTheirShapeInTheBox) {
    const struct {
        engine::Vector2 native, shown;
    } cases[] = {{{100, 340}, {50, 170}},  // tall: height 170
                 {{350, 100}, {175, 50}},  // wide: width 175
                 {{120, 80}, {120, 80}},   // small: as it is
                 {{175, 175}, {175, 175}}, // exactly the box
                 {{400, 400}, {170, 170}}};
    for (const auto& c : cases) {
        engine::Vector2 got = CustomPartsSelectBtn::FittedThumSize(c.native);
        EXPECT_NEAR(got.x, c.shown.x, 0.01f) << c.native.x << "x" << c.native.y;
        EXPECT_NEAR(got.y, c.shown.y, 0.01f) << c.native.x << "x" << c.native.y;
    }
}

TEST_F(CustomSceneTest, CtrlZUndoesAndCtrlShiftZRedoesTheEditsOfTheVisit) {
    OpenEditor(0);
    std::string stored = Stored();
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_02");
    TapItem("hair_03");
    mgr->customCanvas->selectPaletePanel->colorSelectBtns[2]->OnClickedColor();
    engine::Color dyed = edited().GetUserCustomCharacterState(CustomPartsType::hair).color;

    auto Key = [](SDL_Keycode key, int mods) {
        engine::Input::InjectKey(key, static_cast<SDL_Keymod>(mods));
        FrameLoop::StepFrames(1);
    };
    Key(SDLK_z, KMOD_LCTRL); // the dye
    EXPECT_EQ(edited().GetUserCustomCharacterState(CustomPartsType::hair).color,
              engine::Color::White());
    Key(SDLK_z, KMOD_LCTRL); // hair_03
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_02"});
    EXPECT_EQ(Cell("hair_02")->background(), Background::selected);
    Key(SDLK_z, KMOD_LCTRL); // hair_02
    Key(SDLK_z, KMOD_LCTRL); // nothing left: no change
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_01"});
    Key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_02"});
    Key(SDLK_y, KMOD_LCTRL);
    Key(SDLK_y, KMOD_LCTRL);
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_03"});
    EXPECT_EQ(edited().GetUserCustomCharacterState(CustomPartsType::hair).color, dyed);
    // a new edit drops what could be redone
    Key(SDLK_z, KMOD_LCTRL);
    TapItem("hair_05");
    EXPECT_FALSE(mgr->CanRedo());
    // nothing of this reached the store
    EXPECT_EQ(Stored(), stored);
}

// The two on-screen buttons do what the shortcuts do, for a phone without a
// keyboard, and show disabled while they have nothing to do.
TEST_F(CustomSceneTest, TheUndoAndRedoButtonsStepThroughTheVisitAndShowWhenTheyCanAct) {
    OpenEditor(0);
    auto* undo = engine::FindObject("CustomCanvas/UndoBtn")->GetComponent<engine::Button>();
    auto* redo = engine::FindObject("CustomCanvas/RedoBtn")->GetComponent<engine::Button>();
    auto shown = [&] { return std::pair{undo->interactable(), redo->interactable()}; };
    EXPECT_EQ(shown(), std::pair(false, false)); // a fresh visit has no history

    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_02");
    TapItem("hair_03");
    EXPECT_EQ(shown(), std::pair(true, false));

    Tap("CustomCanvas/UndoBtn");
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_02"});
    EXPECT_EQ(Cell("hair_02")->background(), Background::selected);
    EXPECT_EQ(shown(), std::pair(true, true));
    Tap("CustomCanvas/UndoBtn");
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_01"});
    EXPECT_EQ(shown(), std::pair(false, true));
    // a disabled button does nothing when tapped
    Tap("CustomCanvas/UndoBtn");
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_01"});

    Tap("CustomCanvas/RedoBtn");
    Tap("CustomCanvas/RedoBtn");
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_03"});
    EXPECT_EQ(shown(), std::pair(true, false));

    // once the save has begun the history is closed
    AnswerSave(true);
    FrameLoop::StepFrames(1);
    EXPECT_EQ(shown(), std::pair(false, false));
}

// Trying items back and forth: the picture of an item just taken off stays
// loaded for a while, so wearing it again does not decode it again; the
// pictures kept are bounded.
TEST_F(CustomSceneTest, AnItemTakenOffKeepsItsPictureLoadedForTheNextTaps) {
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_02");
    const CustomItemData* item = Item(CustomPartsType::hair, "hair_02");
    ASSERT_NE(item, nullptr);
    std::weak_ptr<engine::Sprite> picture = engine::Resources::Load<engine::Sprite>(item->sprite);
    ASSERT_FALSE(picture.expired());
    for (const char* other : {"hair_03", "hair_05", "hair_06"})
        TapItem(other);
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_06"});
    EXPECT_FALSE(picture.expired()) << "the picture was let go at once";
    EXPECT_EQ(engine::Resources::Load<engine::Sprite>(item->sprite), picture.lock());
    for (int i = 0; i < 20; ++i)
        TapItem(i % 2 ? "hair_07" : "hair_09");
    EXPECT_LE(CustomCharacterMgr::Instance()->keptPictureCount(),
              CustomCharacterMgr::kKeptPictures);
}

} // namespace
