// What a picture or a doll code remembers: written from the stored forms,
// read back through the stored-list readers, and refused whole when it is
// damaged, hostile or names what the catalogue lacks.
#include "userdata/PictureMemory.h"
#include "StoreFixture.h"
#include "app/PictureImport.h"
#include "capture/PicturePng.h"
#include "catalog/CustomLoader.h"
#include "catalog/StudioLoader.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngText.h"
#include "support/Dolls.h"
#include "userdata/DollCode.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

namespace {

using Problem = PictureMemory::Problem;
using json = nlohmann::ordered_json;

// Sends dolls and compositions through their text form, a PNG and a pasteable code, then feeds the
// readers altered versions and checks which problem comes back. The Edited helpers parse a known
// good text, let a case change its JSON and dump it again, so a refusal there comes from that
// change. Results are compared as text: Likeness for dolls, Write for stage objects. Reading
// checks item keys against the game catalogue, so the loaders in SetUp have to run before a test
// reads anything.
class PictureMemoryTest : public StoreTest {
protected:
    // The base store is set up first, then the part and studio catalogues that Catalogue::Game()
    // is read against. Without them the good texts could not be told from those naming unknown
    // items.
    void SetUp() override {
        StoreTest::SetUp();
        CustomLoader::Instance().Load();
        StudioLoader::Instance().Load();
        // The loader is a singleton that outlives a test, so its doll list is emptied here and
        // again in TearDown. The tests pass their dolls in directly and expect no saved ones.
        UserCharacterLoader::Instance().GetUserCharacterStates().clear();
    }
    void TearDown() override {
        UserCharacterLoader::Instance().GetUserCharacterStates().clear();
        StoreTest::TearDown();
    }

    // Starts from a copy of the fully dressed sample and gives hair and top their own colours, one
    // with an alpha below 1, so a reader that dropped or swapped colours would change the doll's
    // likeness. Calls with the same number and name give equal dolls, which lets a test build its
    // expected value afresh.
    static std::shared_ptr<UserCharacterState> Dressed(int idx, const std::string& name) {
        auto doll = std::make_shared<UserCharacterState>(testing_support::FullyDressed());
        doll->idx = idx;
        doll->name = name;
        doll->GetUserCustomCharacterState(CustomPartsType::hair).color = {1, 0.25f, 0, 1};
        doll->GetUserCustomCharacterState(CustomPartsType::top).color = {0.2f, 0.4f, 0.6f, 0.8f};
        return doll;
    }
    // The coordinates are fractions that a float holds exactly, such as -12.5, 15.25 and 25.125,
    // so a text round trip can be compared for equality. The optional info holds a doll number for
    // a character and the spoken text for a speech bubble; a background or sticker has none.
    static std::shared_ptr<UserStudioObjectData>
    Object(StudioObjectType type, std::string key, float x, std::optional<std::string> info = {}) {
        auto r = std::make_shared<UserStudioObjectData>();
        r->type = type;
        r->key = std::move(key);
        r->pos = {x, -12.5f, 0};
        r->rot = {0, 0, 15.25f};
        r->scale = {300, 280, 0};
        // Gives the records differing orders derived from x: 40 gives 5, 90 gives 6, and -80 gives
        // -3 because % keeps the sign of the left side. Negative orders are therefore part of the
        // round trip.
        r->siblingIndex = static_cast<int32_t>(x) % 7;
        r->addInfo = std::move(info);
        return r;
    }
    // Turns plain records into the stored-list text so two lists can be compared with one string
    // check. WriteObjectDatas takes shared pointers, hence the copies.
    static std::string Write(const std::vector<UserStudioObjectData>& records) {
        std::vector<std::shared_ptr<UserStudioObjectData>> shared;
        for (const auto& r : records)
            shared.push_back(std::make_shared<UserStudioObjectData>(r));
        return UserStudioLoader::WriteObjectDatas(shared);
    }
    static PictureMemory::Reading Read(const std::string& text) {
        return PictureMemory::Read(text, PictureMemory::Catalogue::Game());
    }
    // The name "Mina" is relied on by the invalid UTF-8 case, which searches for it in this text.
    static std::string DollText() { return PictureMemory::ForDoll(*Dressed(0, "Mina")); }
    // The doll envelope with a change made to its JSON.
    static std::string EditedDoll(const std::function<void(json&)>& edit) {
        // The ordered JSON type keeps members in their written order, so the dumped text differs
        // from the original just where the edit touched it.
        json j = json::parse(DollText());
        edit(j);
        return j.dump();
    }
    // Cases address these records by position: 0 is the background, 1 the sticker and 2 the
    // character. The character's info "0" points at the one doll, number 0, so changing either
    // side breaks the link.
    static std::string CompositionText() {
        return PictureMemory::ForComposition(
            {Object(StudioObjectType::bg, "bg_castle", 0),
             Object(StudioObjectType::sticker, "sticker_heart_a", 40),
             Object(StudioObjectType::character, "", -80, "0")},
            {Dressed(0, "Ria")});
    }
    static std::string EditedComposition(const std::function<void(json&)>& edit) {
        json j = json::parse(CompositionText());
        edit(j);
        return j.dump();
    }
};

TEST_F(PictureMemoryTest, ADollComesBackFromAPictureAndFromACodeAsTheSameRecord) {
    // The name mixes a quote, a backslash and Korean letters, so both JSON escaping and multi-byte
    // text have to survive the PNG and the code.
    auto doll = Dressed(3, "Mi\"na\\ 인형");
    const std::string expected = PictureMemory::Likeness(*doll);

    engine::PixelBuffer pixels(16, 16);
    std::vector<uint8_t> png = PicturePng::Encode(pixels, PictureMemory::ForDoll(*doll));
    engine::PngTextRead chunk = PicturePng::ReadMemory(png, PictureMemory::kMaxTextBytes);
    ASSERT_EQ(chunk.status, engine::PngTextStatus::found);
    PictureMemory::Reading fromPicture = Read(chunk.text);
    ASSERT_TRUE(fromPicture.ok()) << fromPicture.detail;
    ASSERT_EQ(fromPicture.contents.kind, PictureMemory::Kind::doll);
    EXPECT_EQ(PictureMemory::Likeness(*fromPicture.contents.doll), expected);

    const std::string code = DollCode::Make(*doll);
    // rfind with start position 0 can match at the very beginning alone, which makes this a
    // "starts with" test.
    EXPECT_EQ(code.rfind("WD1:", 0), 0u) << code;
    // Short enough to paste into a chat line (the record is about 1.6 kB of text).
    EXPECT_LT(code.size(), 400u) << code;
    // The same code is pasted as made, with blanks around it, and with a line break after 20
    // characters, as a wrapped message would give. White space has to be dropped before the body
    // is decoded, or the last two would fail.
    for (const std::string& pasted :
         {code, "  " + code + "\n", code.substr(0, 20) + "\n" + code.substr(20)}) {
        PictureMemory::Reading fromCode = DollCode::Read(pasted, PictureMemory::Catalogue::Game());
        ASSERT_TRUE(fromCode.ok()) << fromCode.detail;
        EXPECT_EQ(PictureMemory::Likeness(*fromCode.contents.doll), expected);
    }
}

TEST_F(PictureMemoryTest, ACompositionComesBackWithTheDollsItShows) {
    std::vector<std::shared_ptr<UserStudioObjectData>> objects = {
        Object(StudioObjectType::bg, "bg_castle", 0),
        Object(StudioObjectType::character, "", -80, "1"),
        Object(StudioObjectType::speechbubble, "bubble_round", 25.125f, "hi \"there\""),
        Object(StudioObjectType::sticker, "sticker_heart_a", 40),
        Object(StudioObjectType::character, "", 90, "4"),
        Object(StudioObjectType::character, "", 10, "7"), // a doll that is not saved
    };
    // Doll 0 is passed in though no object refers to it, and object "7" refers to a doll that is
    // not passed in. The first must be left out of the text and the second must take its object
    // with it.
    std::vector<std::shared_ptr<UserCharacterState>> dolls = {Dressed(0, "a"), Dressed(1, "b"),
                                                              Dressed(4, "c")};
    // A skin colour the other dolls do not have makes doll 4 recognisable, so the last check would
    // notice a record stored under the wrong number.
    dolls[2]->GetUserCustomCharacterState(CustomPartsType::skin).color = {0.5f, 0.5f, 0.5f, 1};

    PictureMemory::Reading r = Read(PictureMemory::ForComposition(objects, dolls));
    ASSERT_TRUE(r.ok()) << r.detail;
    ASSERT_EQ(r.contents.kind, PictureMemory::Kind::composition);
    std::vector<UserStudioObjectData> expected;
    // Stops one short of the end: the last object is the character whose doll is absent, so five
    // of the six are expected, in the same order.
    for (size_t i = 0; i + 1 < objects.size(); ++i)
        expected.push_back(*objects[i]);
    EXPECT_EQ(Write(r.contents.objects), Write(expected));
    // Only the dolls it shows go with it, under their numbers.
    ASSERT_EQ(r.contents.dolls.size(), 2u);
    EXPECT_EQ(r.contents.dolls[0]->idx, 1);
    EXPECT_EQ(r.contents.dolls[1]->idx, 4);
    EXPECT_EQ(PictureMemory::Likeness(*r.contents.dolls[1]), PictureMemory::Likeness(*dolls[2]));
}

TEST_F(PictureMemoryTest, HostileOrDamagedMemoriesAreRefusedWhole) {
    // Well-formed JSON with 20 nested lists under a member the reader does not know. With the
    // envelope and the doll around them that is 22 levels, while the deepest path edited below, to
    // a key inside a composition's doll, needs 7. Unknown members are otherwise passed over, so
    // this shows that depth counts inside them too.
    const std::string deep = [] {
        std::string s =
            R"({"version":1,"doll":{"idx":0,"name":"","userCharacterCustomItemStates":[],"x":)";
        return s + std::string(20, '[') + std::string(20, ']') + "}}";
    }();
    struct Case {
        const char* name;
        std::string text;
        Problem expected;
    };
    // The expected problem also fixes which check speaks first. The huge text is a good doll
    // followed by spaces, which JSON allows, so size is its one fault. The 200000 open brackets
    // are never closed, yet must be reported as too deep and not as damaged. A wrong kind of value
    // or an unknown type name is wrongTypes, while a well-formed key that does not fit the
    // catalogue is unknownItem.
    const std::vector<Case> cases = {
        {"empty", "", Problem::damaged},
        {"not JSON", "{\"version\":1,", Problem::damaged},
        {"a list", "[]", Problem::damaged},
        {"invalid UTF-8",
         [] {
             // Edited as text and not through EditedDoll, because dump() throws on invalid UTF-8.
             // The byte 0xFF occurs nowhere in valid UTF-8; here it replaces the "i" of "Mina".
             std::string t = DollText();
             return t.replace(t.find("Mina") + 1, 1, "\xff");
         }(),
         Problem::damaged},
        {"no version", EditedDoll([](json& j) { j.erase("version"); }), Problem::damaged},
        {"version as text", EditedDoll([](json& j) { j["version"] = "1"; }), Problem::wrongTypes},
        {"a later version", EditedDoll([](json& j) { j["version"] = 2; }), Problem::wrongVersion},
        {"version 0", EditedDoll([](json& j) { j["version"] = 0; }), Problem::wrongVersion},
        {"neither doll nor composition", R"({"version":1})", Problem::damaged},
        {"both", EditedDoll([](json& j) { j["composition"] = json::array(); }), Problem::damaged},
        {"huge", DollText() + std::string(PictureMemory::kMaxTextBytes, ' '), Problem::tooLarge},
        {"deep", deep, Problem::tooDeep},
        {"very deep", std::string(200000, '['), Problem::tooDeep},
        {"deep but short", std::string(5000, '[') + std::string(5000, ']'), Problem::tooDeep},
        {"doll not a record", EditedDoll([](json& j) { j["doll"] = "Mina"; }), Problem::wrongTypes},
        {"name a number", EditedDoll([](json& j) { j["doll"]["name"] = 5; }), Problem::wrongTypes},
        {"records not a list",
         EditedDoll([](json& j) { j["doll"]["userCharacterCustomItemStates"] = "x"; }),
         Problem::wrongTypes},
        {"unknown part type", EditedDoll([](json& j) {
             j["doll"]["userCharacterCustomItemStates"][0]["partsType"] = "tail";
         }),
         Problem::wrongTypes},
        {"keys not a list",
         EditedDoll([](json& j) { j["doll"]["userCharacterCustomItemStates"][0]["keys"] = 3; }),
         Problem::wrongTypes},
        {"a key not text", EditedDoll([](json& j) {
             j["doll"]["userCharacterCustomItemStates"][0]["keys"][0]["key"] = 3;
         }),
         Problem::wrongTypes},
        {"not a colour",
         EditedDoll([](json& j) { j["doll"]["userCharacterCustomItemStates"][0]["color"] = "zz"; }),
         Problem::wrongTypes},
        {"an item the catalogue lacks", EditedDoll([](json& j) {
             j["doll"]["userCharacterCustomItemStates"][1]["keys"][0]["key"] = "hair_999";
         }),
         Problem::unknownItem},
        {"an item of another part type", EditedDoll([](json& j) {
             auto& hair = j["doll"]["userCharacterCustomItemStates"][1];
             // Guards the position used by the hair cases. A failed ASSERT leaves just this
             // lambda, so the text would then go on unedited and the case would fail on its
             // problem as well.
             ASSERT_EQ(hair["partsType"], "hair");
             // The key is a skin's, so looking it up without regard to the record's part type
             // would not be enough to refuse it.
             hair["keys"][0]["key"] = "skin_01";
         }),
         Problem::unknownItem},
        {"two items on a single part", EditedDoll([](json& j) {
             // The inner pair becomes an object {"key": "hair_01"}, so the hair record ends up
             // with two keys. The key itself is a plain hair key; the count is what must be
             // refused.
             j["doll"]["userCharacterCustomItemStates"][1]["keys"].push_back({{"key", "hair_01"}});
         }),
         Problem::damaged},
        {"two records of one part", EditedDoll([](json& j) {
             auto& list = j["doll"]["userCharacterCustomItemStates"];
             list.push_back(list[1]);
         }),
         Problem::damaged},
        {"a name longer than the entry allows",
         EditedDoll([](json& j) { j["doll"]["name"] = std::string(21, 'n'); }), Problem::damaged},
        {"composition not a list",
         EditedComposition([](json& j) { j["composition"] = json::object(); }),
         Problem::wrongTypes},
        {"dolls not a list", EditedComposition([](json& j) { j["dolls"] = 1; }),
         Problem::wrongTypes},
        {"too many objects", EditedComposition([](json& j) {
             // A copy, not a reference: push_back can move the list's storage, which would leave a
             // reference to element 1 dangling. The list ends with kMaxObjects + 3 records.
             json sticker = j["composition"][1];
             for (size_t i = 0; i < PictureMemory::kMaxObjects; ++i)
                 j["composition"].push_back(sticker);
         }),
         Problem::tooLarge},
        {"an unknown sticker",
         EditedComposition([](json& j) { j["composition"][1]["key"] = "sticker_nope"; }),
         Problem::unknownItem},
        {"a sticker used as the background",
         EditedComposition([](json& j) { j["composition"][0]["key"] = "sticker_heart_a"; }),
         Problem::unknownItem},
        {"an unknown object kind",
         EditedComposition([](json& j) { j["composition"][1]["type"] = "count"; }),
         Problem::wrongTypes},
        {"a place as text", EditedComposition([](json& j) { j["composition"][1]["pos_x"] = "12"; }),
         Problem::wrongTypes},
        {"a place far off the stage",
         EditedComposition([](json& j) { j["composition"][1]["pos_x"] = 1e9; }), Problem::damaged},
        {"a huge size", EditedComposition([](json& j) { j["composition"][1]["scale_y"] = 3e7; }),
         Problem::damaged},
        {"a doll the picture lacks",
         EditedComposition([](json& j) { j["composition"][2]["addInfo"] = "5"; }),
         Problem::damaged},
        {"a doll reference that is no number",
         EditedComposition([](json& j) { j["composition"][2]["addInfo"] = "zero"; }),
         Problem::damaged},
        {"a second background",
         EditedComposition([](json& j) { j["composition"].push_back(j["composition"][0]); }),
         Problem::damaged},
        {"two dolls with one number",
         EditedComposition([](json& j) { j["dolls"].push_back(j["dolls"][0]); }), Problem::damaged},
        {"a bubble text longer than a bubble holds", EditedComposition([](json& j) {
             // A complete record with a 41-character text, so the reader gets as far as the length
             // of the text instead of stopping at an absent member.
             j["composition"].push_back({{"key", "bubble_round"},
                                         {"type", "speechbubble"},
                                         {"pos_x", 0},
                                         {"pos_y", 0},
                                         {"rot_x", 0},
                                         {"rot_y", 0},
                                         {"rot_z", 0},
                                         {"scale_x", 1},
                                         {"scale_y", 1},
                                         {"siblingIndex", 0},
                                         {"addInfo", std::string(41, 'b')}});
         }),
         Problem::damaged},
        {"a doll of the picture with an unknown item", EditedComposition([](json& j) {
             // Dolls carried by a composition go through the same item check as a single doll, and
             // one bad key refuses the whole picture, objects included.
             j["dolls"][0]["userCharacterCustomItemStates"][0]["keys"][0]["key"] = "skin_77";
         }),
         Problem::unknownItem},
    };
    for (const Case& c : cases) {
        PictureMemory::Reading r = Read(c.text);
        EXPECT_EQ(r.problem, c.expected) << c.name << ": " << r.detail;
        // A refusal must leave nothing half read: even when the fault sits in the last record, the
        // objects and dolls read before it may not be handed out.
        EXPECT_FALSE(r.contents.doll) << c.name;
        EXPECT_TRUE(r.contents.objects.empty()) << c.name;
        EXPECT_TRUE(r.contents.dolls.empty()) << c.name;
        // Each problem produced here also needs a text to show the player, so a new Problem value
        // without a message fails as soon as a case yields it.
        EXPECT_FALSE(PictureImport::Message(r.problem).empty()) << c.name;
    }
}

TEST_F(PictureMemoryTest, MembersTheReadersDoNotKnowArePassedOverAsInStoredLists) {
    // Adds an unknown member at three levels: the envelope, the doll and one part record. The doll
    // must still read as if they were not there.
    PictureMemory::Reading r = Read(EditedDoll([](json& j) {
        j["maker"] = "someone";
        j["doll"]["favourite"] = {1, 2, 3};
        j["doll"]["userCharacterCustomItemStates"][0]["shine"] = true;
    }));
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_EQ(PictureMemory::Likeness(*r.contents.doll),
              PictureMemory::Likeness(*Dressed(0, "Mina")));
}

TEST_F(PictureMemoryTest, DamagedOrForeignCodesAreRefused) {
    const std::string code = DollCode::Make(*Dressed(0, "Mina"));
    // The body starts after the colon, so the cases can put another prefix before an unchanged
    // body.
    const size_t body = code.find(':') + 1;
    std::string changed = code;
    // Swaps one character for a different one that is still in the Base64 alphabet. The body
    // therefore still decodes, and the checksum has to notice the change before the contents are
    // looked at.
    changed[body + 10] = changed[body + 10] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string code;
        // A set, because a cut code may fail in two ways: what is left may decode and miss its
        // checksum, or may not decode at all. The other cases allow a single answer.
        std::set<Problem> expected;
    };
    // "WD2:" and "WD10:" keep a good body, so the version must be judged from the prefix, with 10
    // read as a whole number and not as 1 with something after it. FromText wraps a given text as
    // a proper code, so those cases pass the checksum and are refused for what is inside. The run
    // of spaces tests the limit on the unpacked text, apart from the limit on the code's own
    // length.
    const std::vector<Case> cases = {
        {"nothing", "", {Problem::notACode}},
        {"a sentence", "look at my doll!", {Problem::notACode}},
        {"a prefix without a version", "WD:" + code.substr(body), {Problem::notACode}},
        {"a later version", "WD2:" + code.substr(body), {Problem::wrongVersion}},
        {"version 10", "WD10:" + code.substr(body), {Problem::wrongVersion}},
        {"a letter changed", changed, {Problem::wrongChecksum}},
        {"cut short", code.substr(0, code.size() - 4), {Problem::wrongChecksum, Problem::damaged}},
        {"cut to its checksum",
         code.substr(0, body + 5),
         {Problem::wrongChecksum, Problem::damaged}},
        {"not Base64", code.substr(0, body) + "@@@@####", {Problem::damaged}},
        {"huge", code + std::string(DollCode::kMaxCodeChars, 'A'), {Problem::tooLarge}},
        {"a composition in a code", DollCode::FromText(CompositionText()), {Problem::damaged}},
        {"an unknown item in a code",
         DollCode::FromText(EditedDoll([](json& j) {
             j["doll"]["userCharacterCustomItemStates"][1]["keys"][0]["key"] = "hair_999";
         })),
         {Problem::unknownItem}},
        {"wrong types in a code",
         DollCode::FromText(EditedDoll([](json& j) { j["doll"]["name"] = json::array(); })),
         {Problem::wrongTypes}},
        {"a later memory version in a code",
         DollCode::FromText(EditedDoll([](json& j) { j["version"] = 9; })),
         {Problem::wrongVersion}},
        {"text that inflates past the limit",
         DollCode::FromText(std::string(PictureMemory::kMaxTextBytes + 10, ' ')),
         {Problem::tooLarge}},
        {"not JSON inside", DollCode::FromText("hello"), {Problem::damaged}},
    };
    for (const Case& c : cases) {
        PictureMemory::Reading r = DollCode::Read(c.code, PictureMemory::Catalogue::Game());
        EXPECT_TRUE(c.expected.count(r.problem)) << c.name << ": " << static_cast<int>(r.problem);
        EXPECT_FALSE(r.contents.doll) << c.name;
    }
}

} // namespace
