// The consent data: the clause text (what assets/Kestro/Permission ships, read
// for every kind of region and both modes), the stored answers (the text in
// the preference store, written back the same), the birth year the age
// wheel hands over, and the date patterns of the clause text. The first
// byte chooses the reader; the rest is its input.
#include "FuzzSupport.h"
#include "consent/AgeRule.h"
#include "consent/ConsentTime.h"
#include "consent/PermissionJson.h"
#include "consent/PermissionSaveData.h"

#include <string>

using namespace Kestro::Content;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const std::string text(FuzzText(data + 1, size - 1));
    switch (mode % 4) {
    case 0: {
        // The clause text, as every region and mode reads it.
        static const char* regions[] = {"", "US", "KR", "JP", "FR", "EU", "ZZ"};
        const char* region = regions[(mode / 4) % 7];
        for (bool justView : {false, true}) {
            PermissionClauseSet set;
            PermissionState state = PermissionJson::Read(text, region, justView, set);
            if (state != PermissionState::PermissionSuccessed)
                continue;
            FUZZ_CHECK(!set.regionKey.empty());
            // The clauses answered all-agree are what the store keeps.
            std::vector<PermissionResultData> answers;
            for (const PermissionData& clause : set.clauses)
                answers.push_back({clause.pageIndex, true});
            std::string stored = PermissionSaveData::Format(answers);
            auto back = PermissionSaveData::Parse(stored);
            if (!answers.empty() && back)
                PermissionSaveData::Answers(*back, set.clauses);
            ConsentTime::Format(engine::DateTime::FromParts(2026, 12, 24, 10), set.texts.timeFormat,
                                540);
        }
        break;
    }
    case 1: {
        // Stored answers: what reads writes back to text that reads the same.
        auto answers = PermissionSaveData::Parse(text);
        if (answers) {
            auto again = PermissionSaveData::Parse(PermissionSaveData::Format(*answers));
            FUZZ_CHECK(again && *again == *answers);
            std::vector<PermissionData> clauses;
            for (const PermissionResultData& a : *answers)
                clauses.push_back({"", a.clauseId, "", true});
            PermissionSaveData::Answers(*answers, clauses);
        }
        break;
    }
    case 2: {
        // A birth year is one the wheel offers, or none.
        if (auto year = AgeRule::ParseBirthYear(text, 2026))
            FUZZ_CHECK(*year <= 2026 && *year > 2026 - AgeRule::kYears);
        break;
    }
    default: {
        const int offset = static_cast<int>(mode) * 7 - 900;
        engine::DateTime when = engine::DateTime::FromParts(2026, 1, 31, 23, 59, 30);
        std::string out = ConsentTime::Format(when, text, offset);
        // A time written with a pattern reads back as the same moment when the
        // pattern holds a full date and time; any text read against any
        // pattern is a date or nothing.
        if (auto back = ConsentTime::Read(out, text);
            back && back->hasTime && text.find("ss") != std::string::npos)
            FUZZ_CHECK(back->local.year() == 2026);
        (void)ConsentTime::ReadableStamp(text, "yyyy-MM-ddTHH:mm:sszzz", LanguageType::korean,
                                         offset);
        break;
    }
    }
    return 0;
}
