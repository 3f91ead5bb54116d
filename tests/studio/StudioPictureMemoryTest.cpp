// Pictures dropped onto the studio bring back what they remember: a doll
// as a new slot, a composition after the player agreed (undoable), and
// anything refused is told with nothing changed.
#include "StudioPanelsFixture.h"
#include "app/PictureImport.h"
#include "capture/PicturePng.h"
#include "engine/render/PixelBuffer.h"
#include "studio/StudioPictureImport.h"
#include "support/Dolls.h"
#include "ui/NoticePopupCanvas.h"
#include "userdata/PictureMemory.h"

namespace {

// Builds dolls, compositions and PNG pictures in memory and hands them to
// StudioPictureImport::TryImport. The tests then compare the stored texts, the loader's doll list
// and the popups with what they were before.
class StudioPictureMemoryTest : public StudioPanelsTest {
protected:
    // A fully dressed doll with only its name and hair replaced. The idx is not set here, so tests
    // where the slot number matters assign it themselves.
    static std::shared_ptr<UserCharacterState> Doll(const std::string& name, const char* hair) {
        auto doll = std::make_shared<UserCharacterState>(testing_support::FullyDressed());
        doll->name = name;
        doll->GetUserCustomCharacterState(CustomPartsType::hair).keys = {hair};
        return doll;
    }
    // Two saved dolls and a composition with a sticker and the first doll.
    void OpenWithTwoDolls() {
        auto a = Doll("Ann", "hair_01");
        auto b = Doll("Bo", "hair_02");
        b->idx = 1;
        Store(R"([{"key":"bg_sky","type":"bg","pos_x":0,"pos_y":0,"rot_x":0,"rot_y":0,"rot_z":0,)"
              R"("scale_x":0,"scale_y":0,"siblingIndex":0},)"
              R"({"key":"sticker_heart_a","type":"sticker","pos_x":10,"pos_y":20,"rot_x":0,)"
              R"("rot_y":0,"rot_z":0,"scale_x":200,"scale_y":200,"siblingIndex":1}])",
              UserCharacterLoader::WriteCharStates({a, b}));
        Open();
        engine::FrameLoop::StepFrames(30); // the dolls' pictures
    }
    // The pixels don't matter to these tests, so a small blank picture carries the memory text.
    static std::vector<uint8_t> Picture(const std::string& memory) {
        engine::PixelBuffer pixels(32, 32);
        return PicturePng::Encode(pixels, memory);
    }
    // The raw stored text, not the loader's list: comparing it shows whether anything was written,
    // even where the list in memory has been changed by hand.
    static std::string StoredDolls() {
        return LocalLoader::Instance().GetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX);
    }
    // Gives an empty string when no notice is up, so a missing notice fails the text comparison
    // instead of crashing the test.
    std::string NoticeText() {
        auto* notice = dynamic_cast<NoticePopupCanvas*>(PopUp(PopUpType::notice));
        return notice && notice->IsShown() && notice->infoText ? notice->infoText->text() : "";
    }
    // Call only after a popup has been opened, as PopUpMgr::Instance() is used unchecked. The
    // frames before and after let the notice finish popping in and going away before the next
    // step.
    void CloseNotice() {
        engine::FrameLoop::StepFrames(20);
        PopUpMgr::Instance()->ClosePopUp(PopUpType::notice);
        engine::FrameLoop::StepFrames(20);
    }
    // Only x varies between records. The meaning of info depends on the type: a character record
    // holds its doll's idx as text, a speech bubble holds its words.
    static UserStudioObjectData Record(StudioObjectType type, const std::string& key, float x,
                                       std::optional<std::string> info = {}) {
        UserStudioObjectData r;
        r.type = type;
        r.key = key;
        r.pos = {x, 30, 0};
        r.scale = {220, 220, 0};
        r.addInfo = std::move(info);
        return r;
    }
    static std::string
    CompositionMemory(const std::vector<UserStudioObjectData>& records,
                      const std::vector<std::shared_ptr<UserCharacterState>>& dolls) {
        std::vector<std::shared_ptr<UserStudioObjectData>> shared;
        for (const auto& r : records)
            shared.push_back(std::make_shared<UserStudioObjectData>(r));
        return PictureMemory::ForComposition(shared, dolls);
    }
};

TEST_F(StudioPictureMemoryTest, ADroppedDollPictureBecomesANewSlotWithTheSameRecord) {
    OpenWithTwoDolls();
    auto friendDoll = Doll("Cy", "hair_03");
    // The number in the picture must not survive: slots 0 and 1 are taken, so doll 7 has to arrive
    // as idx 2.
    friendDoll->idx = 7;
    const std::string composition = StoredComposition();

    ASSERT_TRUE(StudioPictureImport::TryImport(Picture(PictureMemory::ForDoll(*friendDoll))));
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    ASSERT_EQ(dolls.size(), 3u);
    EXPECT_EQ(dolls[2]->idx, 2);
    // Likeness has to leave idx out for this to hold, since the two dolls are numbered 2 and 7.
    EXPECT_EQ(PictureMemory::Likeness(*dolls[2]), PictureMemory::Likeness(*friendDoll));
    EXPECT_EQ(NoticeText(), "The doll was added to your dolls: Cy.");
    // Stored, listed, and the composition untouched.
    Reread();
    // Reread emptied the list and loaded it from the store, so a third doll here proves that the
    // import was saved.
    ASSERT_EQ(UserCharacterLoader::Instance().GetUserCharacterStates().size(), 3u);
    EXPECT_EQ(StoredComposition(), composition);
    CloseNotice();
    engine::FrameLoop::StepFrames(30);
    EXPECT_NE(DollEntry(2), nullptr);
}

TEST_F(StudioPictureMemoryTest, APictureWithoutMemoryIsLeftToThePhotoPicker) {
    OpenWithTwoDolls();
    const std::string dolls = StoredDolls();
    engine::PixelBuffer pixels(8, 8);
    EXPECT_FALSE(StudioPictureImport::TryImport(pixels.EncodePng()));
    // A text chunk under another keyword is not a memory either.
    EXPECT_FALSE(StudioPictureImport::TryImport(pixels.EncodePng({{"Comment", "a holiday"}})));
    EXPECT_FALSE(StudioPictureImport::TryImport({'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_FALSE(IsUp(PopUpType::notice));
    EXPECT_FALSE(IsUp(PopUpType::yes_or_no));
    EXPECT_EQ(StoredDolls(), dolls);
}

TEST_F(StudioPictureMemoryTest, ACompositionReplacesTheStudiosOnlyAfterYesAndCanBeUndone) {
    OpenWithTwoDolls();
    const std::string before = StoredComposition();
    const std::string dollsBefore = StoredDolls();
    // A reference to the loader's own list, so the dolls added by the import show up in it below.
    auto& saved = UserCharacterLoader::Instance().GetUserCharacterStates();
    // The picture shows a doll equal to the saved "Bo" (number 1 here, 5 in
    // the picture) and one this game has not got.
    auto bo = std::make_shared<UserCharacterState>(*saved[1]);
    bo->idx = 5;
    auto stranger = Doll("Dee", "hair_04");
    // Clashes on purpose with saved doll 0, "Ann": matching by number instead of likeness would
    // show Ann in the stranger's place.
    stranger->idx = 0;
    const std::vector<UserStudioObjectData> records = {
        Record(StudioObjectType::bg, "bg_castle", 0),
        Record(StudioObjectType::character, "", -100, "5"),
        Record(StudioObjectType::character, "", 100, "0"),
        Record(StudioObjectType::speechbubble, "bubble_round", 0, "hello"),
    };
    const std::vector<uint8_t> png = Picture(CompositionMemory(records, {bo, stranger}));

    // "No" changes nothing.
    ASSERT_TRUE(StudioPictureImport::TryImport(png));
    ASSERT_TRUE(IsUp(PopUpType::yes_or_no));
    AnswerYesNo(false);
    engine::FrameLoop::StepFrames(20);
    EXPECT_EQ(StoredComposition(), before);
    EXPECT_EQ(StoredDolls(), dollsBefore);
    // An import that was applied and then undone would leave the same stored texts, but also a
    // redo step.
    EXPECT_FALSE(mgr->CanRedo());

    ASSERT_TRUE(StudioPictureImport::TryImport(png));
    AnswerYesNo(true);
    engine::FrameLoop::StepFrames(30);
    // "Bo" is shown as the saved doll; the stranger became number 2.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(PictureMemory::Likeness(*saved[2]), PictureMemory::Likeness(*stranger));
    auto stored = UserStudioLoader::ParseObjectDatas(StoredComposition(), nullptr);
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0]->key, "bg_castle");
    // Doll numbers are rewritten to the saved slots: "5" is like saved doll 1 and becomes "1",
    // while "0" has no match, is added as doll 2 and becomes "2". The bubble's text is not a
    // number to map and stays.
    EXPECT_EQ(stored[1]->addInfo, "1");
    EXPECT_EQ(stored[2]->addInfo, "2");
    EXPECT_EQ(stored[3]->addInfo, "hello");
    EXPECT_EQ(background().userStudioObjectData->key, "bg_castle");
    // Four records, but the background is not among the shown objects.
    EXPECT_EQ(Shown().size(), 3u);

    // Undone like any change, and stored.
    ASSERT_TRUE(mgr->Undo());
    EXPECT_EQ(StoredComposition(), before);
    ASSERT_TRUE(mgr->Redo());
    EXPECT_EQ(UserStudioLoader::ParseObjectDatas(StoredComposition(), nullptr).size(), 4u);

    // The same picture again adds no more dolls.
    ASSERT_TRUE(StudioPictureImport::TryImport(png));
    // Both dolls now have a match in the list, the stranger being saved doll 2.
    AnswerYesNo(true);
    engine::FrameLoop::StepFrames(10);
    EXPECT_EQ(saved.size(), 3u);
}

TEST_F(StudioPictureMemoryTest, ARefusedPictureIsToldAndChangesNothing) {
    OpenWithTwoDolls();
    const std::string composition = StoredComposition();
    const std::string dolls = StoredDolls();
    auto unknown = Doll("Ed", "hair_01");
    unknown->GetUserCustomCharacterState(CustomPartsType::hair).keys = {"hair_missing"};
    std::vector<uint8_t> damaged = Picture(PictureMemory::ForDoll(*Doll("Fi", "hair_02")));
    // Byte 61: 8 bytes of PNG signature, 25 of the IHDR chunk, 8 for the next chunk's length and
    // type, then 20 into its data. One flipped bit makes the chunk's CRC wrong.
    damaged[8 + 25 + 8 + 20] ^= 0x10; // inside the memory's chunk, after its keyword

    struct Case {
        const char* name;
        std::vector<uint8_t> png;
        PictureMemory::Problem problem;
    };
    // The last two also fix the order of the checks: the 50 brackets are never closed, yet depth
    // is reported, and the text one byte over the limit is only spaces, yet size is reported.
    const std::vector<Case> cases = {
        {"damaged chunk", damaged, PictureMemory::Problem::damaged},
        {"unknown item", Picture(PictureMemory::ForDoll(*unknown)),
         PictureMemory::Problem::unknownItem},
        {"later version", Picture(R"({"version":2,"doll":{}})"),
         PictureMemory::Problem::wrongVersion},
        {"wrong types", Picture(R"({"version":1,"doll":{"name":[]}})"),
         PictureMemory::Problem::wrongTypes},
        {"too deep", Picture(R"({"version":1,"doll":)" + std::string(50, '[') + "}"),
         PictureMemory::Problem::tooDeep},
        {"huge", Picture(std::string(PictureMemory::kMaxTextBytes + 1, ' ')),
         PictureMemory::Problem::tooLarge},
    };
    for (const Case& c : cases) {
        // True means the picture was dealt with here, even when refused; false would leave it to
        // the photo picker.
        ASSERT_TRUE(StudioPictureImport::TryImport(c.png)) << c.name;
        EXPECT_EQ(NoticeText(), PictureImport::Message(c.problem)) << c.name;
        EXPECT_FALSE(IsUp(PopUpType::yes_or_no)) << c.name;
        // Without this the next case could read the text of this notice.
        CloseNotice();
        EXPECT_EQ(StoredComposition(), composition) << c.name;
        EXPECT_EQ(StoredDolls(), dolls) << c.name;
        EXPECT_EQ(UserCharacterLoader::Instance().GetUserCharacterStates().size(), 2u) << c.name;
    }
}

TEST_F(StudioPictureMemoryTest, AFullDollListIsToldAndNothingIsAdded) {
    OpenWithTwoDolls();
    auto& saved = UserCharacterLoader::Instance().GetUserCharacterStates();
    // Fills the list in memory only, up to exactly the limit, keeping each idx equal to its
    // position. The store still holds two dolls.
    while (saved.size() < PictureMemory::kMaxDolls) {
        auto d = std::make_shared<UserCharacterState>();
        d->idx = static_cast<int32_t>(saved.size());
        saved.push_back(d);
    }
    const std::string dolls = StoredDolls();
    ASSERT_TRUE(
        StudioPictureImport::TryImport(Picture(PictureMemory::ForDoll(*Doll("Gu", "hair_01")))));
    EXPECT_EQ(
        NoticeText(),
        "Your doll list is full (1000 dolls). Delete a doll to make room; nothing was changed.");
    EXPECT_EQ(saved.size(), PictureMemory::kMaxDolls);
    // Had the import saved the list, the stored text would now hold the added dolls too.
    EXPECT_EQ(StoredDolls(), dolls);
}

} // namespace
