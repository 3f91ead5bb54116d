// The editor's commands, called as the buttons call them: each change of the
// doll is one undo step (undo gives the doll before, redo the doll after),
// an offer changes nothing, and nothing runs once the save has begun.
#include "CustomSceneFixture.h"

#include "engine/ui/Slider.h"
#include "userdata/PictureMemory.h"

#include <functional>

namespace {

using engine::Color;

// Drives the editor through its manager's commands instead of screen taps. What a command did is
// judged by comparing the doll's look, the popups, the clipboard and the stored data before and
// after it.
class CustomCommandTest : public CustomClipboardTest {
protected:
    // The whole look of the edited doll: every worn key and colour.
    std::string Look() { return PictureMemory::Likeness(edited()); }
    // The key must exist under that part type: the result is a reference, so it cannot say "not
    // found".
    const CustomItemData& Must(CustomPartsType type, const std::string& key) {
        const CustomItemData* item = Item(type, key);
        EXPECT_NE(item, nullptr) << key;
        return *item;
    }
    // A popup that PopUp() cannot find counts as not shown, so negative checks also hold when it
    // was never created.
    bool Shown(PopUpType type) {
        PopUpBaseCanvas* popup = PopUp(type);
        return popup && popup->IsShown();
    }
    bool PaletteShown() { return mgr->colorAnalogueSettingMgr->popupCanvas->IsShown(); }
};

// The steps run as before, action, expect. The expect step runs a second time after the redo, so
// it may only read state and must hold at both points. An empty before step is skipped.
struct EditCase {
    const char* name;
    // What the doll wears first (not part of the history under test).
    std::function<void()> before;
    // The player's action, as the button's command.
    std::function<void()> action;
    // What the doll shows afterwards.
    std::function<void()> expect;
};

TEST_F(CustomCommandTest, EachChangeOfTheDollIsOneUndoStep) {
    auto hair = [this] { return Worn(CustomPartsType::hair); };
    const Color dye{0.2f, 0.4f, 0.6f, 1};
    // The lambdas hold the fixture pointer and read mgr when called, so they still reach the right
    // editor after each case rebuilds the scene.
    const EditCase cases[] = {
        {"an owned item goes on",
         {},
         [this] { mgr->TapItem(Must(CustomPartsType::hair, "hair_02"), false, true); },
         [&] { EXPECT_EQ(hair(), std::vector<std::string>{"hair_02"}); }},
        {"a worn item comes off, and the default comes back",
         [this] { mgr->WearItem(Must(CustomPartsType::top, "top_03")); },
         [this] { mgr->TapItem(Must(CustomPartsType::top, "top_03"), true, true); },
         [this] { EXPECT_NE(Worn(CustomPartsType::top), std::vector<std::string>{"top_03"}); }},
        {"an accessory taken off leaves the others on",
         [this] {
             // This part holds several keys at once, so both stay on; the case then checks that
             // taking one off removes that key alone.
             mgr->WearItem(Must(CustomPartsType::on_body_accessory, "onbody_01"));
             mgr->WearItem(Must(CustomPartsType::on_body_accessory, "onbody_02"));
         },
         [this] { mgr->TakeOffItem(Must(CustomPartsType::on_body_accessory, "onbody_01")); },
         [this] {
             EXPECT_EQ(Worn(CustomPartsType::on_body_accessory),
                       std::vector<std::string>{"onbody_02"});
         }},
        {"a swatch dyes the hair",
         {},
         [&] { mgr->DyePart(CustomPartsType::hair, dye); },
         [&] {
             Color got = edited().GetUserCustomCharacterState(CustomPartsType::hair).color;
             EXPECT_NEAR(got.r, dye.r, 1e-4);
             EXPECT_NEAR(got.b, dye.b, 1e-4);
         }},
        {"a slider step applied dyes the hair, opaque",
         [this] {
             // Half-transparent on purpose: the alpha of 1 expected at the end can then only come
             // from applying the sliders.
             mgr->DyePart(CustomPartsType::hair, {1, 1, 1, 0.5f});
         },
         [this] {
             mgr->OpenPalette(nullptr);
             // Inside a lambda a failed ASSERT leaves only the lambda; the test body goes on to
             // the expect step.
             ASSERT_TRUE(PaletteShown());
             auto& popup = *mgr->colorAnalogueSettingMgr->popupCanvas;
             // White starts the slider at 255, so this is one step down: 254 / 255 is about 0.996,
             // a difference of 0.004 that the 1e-4 tolerance can tell from no change.
             popup.rgbProgress->gSlider->SetValue(254);
             popup.OnClickedChange();
         },
         [this] {
             EXPECT_FALSE(PaletteShown());
             Color got = edited().GetUserCustomCharacterState(CustomPartsType::hair).color;
             EXPECT_NEAR(got.g, 254 / 255.0f, 1e-4);
             EXPECT_EQ(got.a, 1);
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already called SetUp and will call TearDown after the body, so tearing down
        // first keeps the pairs balanced while each case gets a fresh editor.
        TearDown();
        SetUp();
        OpenEditor(0);
        if (c.before)
            c.before();
        // Taken after the setup and before the action: this is the look that a single undo has to
        // bring back.
        const std::string before = Look();
        const size_t dolls = UserCharacterLoader::Instance().GetUserCharacterStates().size();
        const std::string stored = Stored();
        // A fresh history: the setup is not what undo goes back over.
        mgr->LockEditing(true);
        // The lock has dropped the steps made by the setup, and unlocking lets the action run.
        // Without the pair, the two accessories put on earlier would still be undoable and the
        // "one action, one step" check would fail.
        mgr->LockEditing(false);
        c.action();
        c.expect();
        const std::string after = Look();
        // Guards the undo check below: an action that did nothing would make both looks equal and
        // prove nothing.
        EXPECT_NE(after, before);
        EXPECT_EQ(Stored(), stored) << "nothing is stored before the save";
        EXPECT_EQ(UserCharacterLoader::Instance().GetUserCharacterStates().size(), dolls);

        ASSERT_TRUE(mgr->CanUndo());
        EXPECT_TRUE(mgr->Undo());
        EXPECT_EQ(Look(), before);
        EXPECT_FALSE(mgr->CanUndo()) << "one action, one step";
        EXPECT_TRUE(mgr->Redo());
        EXPECT_EQ(Look(), after);
        c.expect();
        EXPECT_FALSE(mgr->CanRedo());
    }
}

TEST_F(CustomCommandTest, ALockedItemIsOfferedAndChangesNothingUntilTheAdPays) {
    OpenEditor(0);
    const CustomItemData& locked = Must(CustomPartsType::hair, "hair_04");
    // The offer depends on the item not being owned, so that is settled before the tap.
    ASSERT_FALSE(UserCustomLoader::Instance().CheckOwn(locked));
    const std::string before = Look();
    // The two flags are what the button believes about the item: already worn, then owned.
    mgr->TapItem(locked, false, false);
    EXPECT_TRUE(Shown(PopUpType::watch_ad_for_item));
    EXPECT_EQ(Look(), before);
    EXPECT_FALSE(mgr->CanUndo()) << "an offer is no edit";
    EXPECT_FALSE(UserCustomLoader::Instance().CheckOwn(locked));
}

// The lock check lives in the commands: once the save has begun, no button
// changes the doll, opens anything or writes anything, whatever the button
// believed about the item.
TEST_F(CustomCommandTest, NothingRunsOnceTheSaveHasBegun) {
    OpenEditor(0);
    // Gives the locked commands something to refuse: a step to undo and a worn hair to tap or take
    // off.
    mgr->TapItem(Must(CustomPartsType::hair, "hair_02"), false, true);
    mgr->CopyDollCode();
    ASSERT_TRUE(clipboard->text);
    // Kept apart because the copy case empties the clipboard; the loop puts this code back before
    // each case, so the paste case has a real code to refuse.
    const std::string code = *clipboard->text;
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"tap a menu",
         [this] {
             // The look of the doll does not show which menu is open, so this case checks it
             // itself. Skin is the menu the editor is on when none has been tapped.
             mgr->ActiveCategory(CustomMenuCategory::top);
             EXPECT_EQ(screen().curCategory, CustomMenuCategory::skin);
         }},
        {"tap an owned item",
         [this] { mgr->TapItem(Must(CustomPartsType::hair, "hair_03"), false, true); }},
        {"tap a worn item",
         [this] { mgr->TapItem(Must(CustomPartsType::hair, "hair_02"), true, true); }},
        {"tap a locked item",
         [this] { mgr->TapItem(Must(CustomPartsType::hair, "hair_04"), false, false); }},
        {"take off", [this] { mgr->TakeOffItem(Must(CustomPartsType::hair, "hair_02")); }},
        {"dye",
         [this] {
             mgr->DyePart(CustomPartsType::hair, {1, 0, 0, 1});
         }},
        {"open the palette", [this] { mgr->OpenPalette(nullptr); }},
        {"undo", [this] { EXPECT_FALSE(mgr->Undo()); }},
        {"redo", [this] { EXPECT_FALSE(mgr->Redo()); }},
        {"copy the code",
         [this] {
             // Emptied first, so that any text found afterwards must have been written by the
             // locked command.
             clipboard->text.reset();
             mgr->CopyDollCode();
             EXPECT_FALSE(clipboard->text);
         }},
        {"paste a code", [this] { mgr->PasteDollCode(); }},
        {"ask to save", [this] { mgr->AskToSave(); }},
    };
    // One lock covers the whole table. The cases share one doll and one reference look, so a
    // command that got through would also show up in the cases after it.
    mgr->LockEditing(true);
    const std::string before = Look();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard->text = code;
        c.action();
        EXPECT_EQ(Look(), before);
        EXPECT_FALSE(PaletteShown());
        EXPECT_FALSE(Shown(PopUpType::watch_ad_for_item));
        EXPECT_FALSE(Shown(PopUpType::yes_or_no));
        EXPECT_EQ(UserCharacterLoader::Instance().GetUserCharacterStates().size(), 0u);
        // The hair_02 edit made before the lock is no longer undoable either.
        EXPECT_FALSE(mgr->CanUndo());
    }
    // Unlocked again (the save could not be written): the commands work.
    mgr->LockEditing(false);
    // The same tap was refused while locked, so the lock leaves nothing behind that blocks later
    // edits.
    mgr->TapItem(Must(CustomPartsType::hair, "hair_03"), false, true);
    EXPECT_EQ(Worn(CustomPartsType::hair), std::vector<std::string>{"hair_03"});
}

// The palette opens on the hair chosen last, else on the worn hair, and
// never on an item of another part.
TEST_F(CustomCommandTest, ThePaletteOpensOnTheHairOnly) {
    OpenEditor(0);
    const struct {
        const char* name;
        const CustomItemData* chosen;
        const char* opensOn;
    } cases[] = {
        {"nothing chosen: the worn hair", nullptr, "hair_01"},
        {"a hair chosen", Item(CustomPartsType::hair, "hair_06"), "hair_06"},
        {"a top chosen: the worn hair", Item(CustomPartsType::top, "top_03"), "hair_01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked separately first, so the choice of hair is checked apart from the popup. A top is
        // not a hair, so top_03 falls back to the worn hair_01.
        const CustomItemData* hairItem = mgr->HairToDye(c.chosen);
        ASSERT_NE(hairItem, nullptr);
        EXPECT_EQ(hairItem->key, c.opensOn);
        mgr->OpenPalette(c.chosen);
        ASSERT_TRUE(PaletteShown());
        // Compares pointers, not keys: the popup must hold the very item that HairToDye picked.
        EXPECT_EQ(mgr->colorAnalogueSettingMgr->popupCanvas->customItemData, hairItem);
        // Closed before the next case, so that finding the palette shown there proves it was
        // opened again.
        mgr->colorAnalogueSettingMgr->popupCanvas->OnClickedClose();
    }
    EXPECT_FALSE(mgr->CanUndo()) << "opening and closing the palette is no edit";
}

} // namespace
