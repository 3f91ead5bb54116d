/*
 * Checks that JsonArrayData builds typed rows from the "data" list through the row type's
 * FromJson, and yields an empty list for unusable documents.
 */
#include "catalog/JsonArrayData.h"
#include "support/EngineTest.h"

namespace {

struct TextRow {
    std::string key;
    int32_t count = 0;
    static TextRow FromJson(JsonRecordReader& r) { return {r.Text("key"), r.Int("count")}; }
};

class JsonArrayDataTest : public testing_support::EngineTest {};

TEST_F(JsonArrayDataTest, ReadsTheDataListInOrder) {
    JsonArrayData<TextRow> rows;
    rows.ReadText(R"({"data":[{"key":"b","count":2.7},{"key":"a"},7,{"count":1}]})", "Data/Test");
    // Four entries give three rows: the bare 7 is dropped, while entries lacking a field stay,
    // with 0 or empty text.
    ASSERT_EQ(rows.data.size(), 3u);
    EXPECT_EQ(rows.data[0].key, "b");
    EXPECT_EQ(rows.data[0].count, 2);
    EXPECT_EQ(rows.data[1].count, 0);
    EXPECT_EQ(rows.data[2].key, "");
    EXPECT_TRUE(LoggedError("\"count\" is missing"));
    // Records are numbered from zero in the source list, so the 7 is record 2.
    EXPECT_TRUE(LoggedError("Data/Test record 2: the record is not an object"));
}

TEST_F(JsonArrayDataTest, WrongShapesGiveAnEmptyList) {
    // In turn: no enclosing object, "data" not a list, text cut short, no "data" at all.
    for (const char* text : {"[]", "{\"data\":{}}", "{", "{\"rows\":[]}"}) {
        JsonArrayData<TextRow> rows;
        EXPECT_TRUE(rows.ReadText(text, "Data/Test").empty()) << text;
    }
    JsonArrayData<TextRow> missing;
    EXPECT_TRUE(missing.GetResourceJsonData("Data/NoSuchDocument").empty());
    EXPECT_TRUE(LoggedError("Data/NoSuchDocument"));
}

} // namespace
