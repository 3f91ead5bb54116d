/*
 * Writes a doll or a composition as the envelope text a picture carries, and reads such text back
 * against a catalogue. The writers work on doll copies without sprites and reuse the stored-list
 * writers. Read bounds size and depth before parsing, checks the envelope, then passes the records
 * to the helpers in the unnamed namespace, which return a Refusal at the first thing they reject.
 * Read logs that refusal and empties the contents, so a caller gets a complete memory or none of
 * it.
 */
#include "userdata/PictureMemory.h"

#include "catalog/CustomLoader.h"
#include "catalog/CustomRecords.h"
#include "catalog/StoredList.h"
#include "catalog/StudioItemData.h"
#include "catalog/StudioLoader.h"
#include "engine/core/Log.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <cmath>
#include <map>
#include <set>

namespace {

using Problem = PictureMemory::Problem;

// The helpers return this in an optional: empty means the part was accepted, and a filled one
// stops the reading.
struct Refusal {
    Problem problem;
    std::string detail;
};

// Characters (code points) of a UTF-8 text the parser has already checked.
size_t CountChars(std::string_view text) {
    // A continuation byte has the form 10xxxxxx; counting the other bytes gives one per code
    // point. The bytes c3 a9 of a single accented letter count as 1.
    size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xc0) != 0x80;
    return n;
}

nlohmann::ordered_json ParseStored(const std::string& text) {
    return nlohmann::ordered_json::parse(text);
}

// One doll's keys against the catalogue; the stored-list reader has read
// the members' types already.
std::optional<Refusal> CheckDoll(const UserCharacterState& doll,
                                 const PictureMemory::Catalogue& catalogue,
                                 const std::string& where) {
    if (CountChars(doll.name) > PictureMemory::kMaxNameChars)
        return Refusal{Problem::damaged, where + ": the name is longer than a name can be"};
    std::set<CustomPartsType> seen;
    for (const auto& part : doll.userCharacterCustomItemStates) {
        const std::string name(EnumName(part.partsType));
        if (!seen.insert(part.partsType).second)
            return Refusal{Problem::damaged, where + ": two records of " + name};
        const bool multi = catalogue.isMultiParts && catalogue.isMultiParts(part.partsType);
        if (!multi && part.keys.size() > 1)
            return Refusal{Problem::damaged, where + ": " + name + " holds more than one item"};
        std::set<std::string_view> keys;
        for (const auto& key : part.keys) {
            if (!keys.insert(key).second)
                return Refusal{Problem::damaged,
                               where + ": " + name + " holds \"" + key + "\" twice"};
            // A catalogue that has no lookup function refuses the key, so an unset function cannot
            // let items through.
            if (!catalogue.hasDressUpItem || !catalogue.hasDressUpItem(part.partsType, key))
                return Refusal{Problem::unknownItem,
                               where + ": the catalogue has no " + name + " item \"" + key + "\""};
        }
    }
    return std::nullopt;
}

// The dolls of an envelope member, read as a stored doll list.
std::optional<Refusal> ReadDolls(const nlohmann::json& array,
                                 const PictureMemory::Catalogue& catalogue,
                                 std::vector<std::shared_ptr<UserCharacterState>>& out) {
    // The list reader takes text, so the array is dumped for it. A load of saved dolls goes on
    // past a damaged part; here a reported error refuses the whole list.
    StoredReadReport report;
    out = UserCharacterLoader::ParseCharStates(array.dump(), &report);
    if (report.HadErrors())
        return Refusal{Problem::wrongTypes, "a doll has members that cannot be read"};
    for (size_t i = 0; i < out.size(); ++i)
        if (auto refused = CheckDoll(*out[i], catalogue, "doll " + std::to_string(i)))
            return refused;
    return std::nullopt;
}

std::optional<Refusal> ReadComposition(const nlohmann::json& envelope,
                                       const PictureMemory::Catalogue& catalogue,
                                       PictureMemory::Contents& contents) {
    // Dolls are read before the objects because each character object is checked against the slots
    // they bring. Read has already made sure that "composition" exists.
    const nlohmann::json& composition = envelope.at("composition");
    if (!composition.is_array())
        return Refusal{Problem::wrongTypes, "\"composition\" is not a list"};
    nlohmann::json dolls = nlohmann::json::array();
    if (envelope.contains("dolls")) {
        dolls = envelope.at("dolls");
        if (!dolls.is_array())
            return Refusal{Problem::wrongTypes, "\"dolls\" is not a list"};
    }
    // Counted on the raw arrays, before records are built from them. Each list has its own limit:
    // 2000 objects with 2000 dolls pass, 2001 of either do not.
    if (composition.size() > PictureMemory::kMaxObjects ||
        dolls.size() > PictureMemory::kMaxObjects)
        return Refusal{Problem::tooLarge, "more objects than a composition can hold"};

    if (auto refused = ReadDolls(dolls, catalogue, contents.dolls))
        return refused;
    // Objects name a doll by idx alone, so a repeated number would leave open which one is meant.
    std::set<int32_t> dollSlots;
    for (const auto& doll : contents.dolls)
        if (!dollSlots.insert(doll->idx).second)
            return Refusal{Problem::damaged,
                           "two dolls share the number " + std::to_string(doll->idx)};

    StoredReadReport report;
    auto records = UserStudioLoader::ParseObjectDatas(composition.dump(), &report);
    if (report.HadErrors())
        return Refusal{Problem::wrongTypes, "an object has members that cannot be read"};
    int backgrounds = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const UserStudioObjectData& r = *records[i];
        const std::string where = "object " + std::to_string(i);
        // Asking for "not within the limit" also catches NaN, for which the comparison is false; a
        // plain greater-than test would let it pass. A value equal to the limit is accepted.
        auto far = [](float v, float limit) { return !(std::fabs(v) <= limit); };
        if (far(r.pos.x, PictureMemory::kMaxPosition) ||
            far(r.pos.y, PictureMemory::kMaxPosition) || far(r.scale.x, PictureMemory::kMaxSize) ||
            far(r.scale.y, PictureMemory::kMaxSize) || far(r.rot.x, 360000.0f) ||
            far(r.rot.y, 360000.0f) || far(r.rot.z, 360000.0f))
            return Refusal{Problem::damaged, where + ": a place or size far off the stage"};
        switch (r.type) {
        case StudioObjectType::character: {
            if (!r.key.empty())
                return Refusal{Problem::damaged, where + ": a doll with an item key"};
            // addInfo holds the slot as decimal text: "3" is accepted only if one of the dolls has
            // idx 3. Absent or unparsable text gives no slot and is refused.
            auto slot = r.addInfo ? StoredList::ParseDecimal(*r.addInfo) : std::nullopt;
            if (!slot || !dollSlots.count(*slot))
                return Refusal{Problem::damaged, where + ": it shows a doll the picture lacks"};
            break;
        }
        case StudioObjectType::bg:
            if (++backgrounds > 1)
                return Refusal{Problem::damaged, where + ": a second background"};
            [[fallthrough]];
        case StudioObjectType::sticker:
        case StudioObjectType::speechbubble:
            if (!catalogue.hasStudioItem || !catalogue.hasStudioItem(r.type, r.key))
                return Refusal{Problem::unknownItem, where + ": the catalogue has no " +
                                                         std::string(EnumName(r.type)) + " \"" +
                                                         r.key + "\""};
            // A bubble may come without text, while a sticker or background may not have addInfo
            // at all, not even an empty one.
            if (r.type == StudioObjectType::speechbubble && r.addInfo &&
                CountChars(*r.addInfo) > PictureMemory::kMaxBubbleChars)
                return Refusal{Problem::damaged,
                               where + ": a bubble text longer than a bubble holds"};
            if (r.type != StudioObjectType::speechbubble && r.addInfo)
                return Refusal{Problem::damaged,
                               where + ": extra text on a " + std::string(EnumName(r.type))};
            break;
        case StudioObjectType::count:
            return Refusal{Problem::damaged, where + ": not an object kind"};
        }
    }
    contents.kind = PictureMemory::Kind::composition;
    contents.objects.reserve(records.size());
    for (const auto& r : records)
        contents.objects.push_back(*r);
    return std::nullopt;
}

} // namespace

PictureMemory::Catalogue PictureMemory::Catalogue::Game() {
    Catalogue c;
    c.hasDressUpItem = [](CustomPartsType type, std::string_view key) {
        return CustomLoader::Instance().GetCustomItemData(type, key) != nullptr;
    };
    c.isMultiParts = [](CustomPartsType type) {
        const CustomPartsInfo* info = CustomLoader::Instance().GetCustomPartsInfo(type);
        return info && info->isMultiParts;
    };
    c.hasStudioItem = [](StudioObjectType type, std::string_view key) {
        // The lookup goes by key alone; comparing the type keeps a sticker's key from passing as a
        // background.
        const StudioItemData* item = StudioLoader::Instance().GetStudioItemData(key);
        return item && item->type == type;
    };
    return c;
}

// Works by fixing the slot number at 0 and writing the stored text. Name, keys and their order,
// and colours stay in it, so two dolls that differ only in name have different likenesses.
std::string PictureMemory::Likeness(const UserCharacterState& doll) {
    auto copy = std::make_shared<UserCharacterState>(doll);
    copy->idx = 0;
    copy->charSprite.reset();
    return UserCharacterLoader::WriteCharStates({copy});
}

// Follows string state by hand so that brackets inside strings do not count: {"a":[1]} gives 2 and
// {"a":"[["} gives 1. It does not check that brackets match; malformed text is left to the parser.
int PictureMemory::NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Returning at limit + 1 is enough for the caller's comparison and spares the rest of
            // the text.
            if (deepest > limit)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string PictureMemory::ForDoll(const UserCharacterState& doll) {
    auto copy = std::make_shared<UserCharacterState>(doll);
    copy->charSprite.reset();
    copy->idx = 0;
    nlohmann::ordered_json envelope;
    envelope["version"] = kVersion;
    envelope["doll"] = ParseStored(UserCharacterLoader::WriteCharStates({copy})).at(0);
    return StoredList::Dump(envelope);
}

std::string
PictureMemory::ForComposition(const std::vector<std::shared_ptr<UserStudioObjectData>>& objects,
                              const std::vector<std::shared_ptr<UserCharacterState>>& dolls) {
    // Only the dolls the composition shows go with it.
    std::set<int32_t> shown;
    for (const auto& r : objects)
        if (r->type == StudioObjectType::character && r->addInfo)
            if (auto slot = StoredList::ParseDecimal(*r->addInfo))
                shown.insert(*slot);
    std::vector<std::shared_ptr<UserCharacterState>> kept;
    std::vector<std::shared_ptr<UserStudioObjectData>> keptObjects;
    // With repeated numbers the first doll is taken and the rest stay out; Read would refuse two
    // dolls of one number.
    std::set<int32_t> found;
    for (const auto& doll : dolls)
        if (shown.count(doll->idx) && found.insert(doll->idx).second) {
            // The copy leaves the saved doll's sprite in place. Its idx is kept, unlike in
            // ForDoll, because the objects refer to it.
            auto copy = std::make_shared<UserCharacterState>(*doll);
            copy->charSprite.reset();
            kept.push_back(std::move(copy));
        }
    // A placement of a doll that is not saved (it cannot be shown either) stays behind.
    for (const auto& r : objects) {
        if (r->type == StudioObjectType::character) {
            auto slot = r->addInfo ? StoredList::ParseDecimal(*r->addInfo) : std::nullopt;
            if (!slot || !found.count(*slot))
                continue;
        }
        keptObjects.push_back(r);
    }
    nlohmann::ordered_json envelope;
    envelope["version"] = kVersion;
    envelope["composition"] = ParseStored(UserStudioLoader::WriteObjectDatas(keptObjects));
    envelope["dolls"] = ParseStored(UserCharacterLoader::WriteCharStates(kept));
    return StoredList::Dump(envelope);
}

std::string PictureMemory::ForComposition() {
    const auto& objects = UserStudioLoader::Instance().GetUserStudioObjectDatas();
    // Too many objects give an empty text without building one, and the test below treats that
    // like a text that is too long. Both limits are those Read applies, so this does not return a
    // text that Read would refuse for its size.
    std::string text =
        objects.size() > kMaxObjects
            ? std::string()
            : ForComposition(objects, UserCharacterLoader::Instance().GetUserCharacterStates());
    if (text.empty() || text.size() > kMaxTextBytes) {
        engine::Log::Warning("[PictureMemory.ForComposition] the composition ({} objects) is more "
                             "than a picture can remember; the picture keeps none",
                             objects.size());
        return {};
    }
    return text;
}

PictureMemory::Reading PictureMemory::Read(std::string_view text, const Catalogue& catalogue) {
    Reading out;
    // Clears what was read so far along with setting the problem, so half-checked records do not
    // leave this function.
    auto refuse = [&](Problem problem, std::string detail) {
        out.problem = problem;
        out.detail = std::move(detail);
        out.contents = {};
        engine::Log::Warning("[PictureMemory.Read] refused: {}", out.detail);
        return out;
    };
    if (text.size() > kMaxTextBytes)
        return refuse(Problem::tooLarge, std::to_string(text.size()) + " bytes of text");
    // Measured on the raw text, so the parse and the later dumps only meet nesting up to the
    // limit.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth)
        return refuse(Problem::tooDeep, "nested deeper than " + std::to_string(kMaxDepth));
    nlohmann::json envelope = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object())
        return refuse(Problem::damaged, "not a JSON object");
    if (!envelope.contains("version"))
        return refuse(Problem::damaged, "no \"version\"");
    const nlohmann::json& version = envelope.at("version");
    // 1.0 is a float to the parser and is refused as a wrong type, while 2 is a whole number of
    // another version.
    if (!version.is_number_integer())
        return refuse(Problem::wrongTypes, "\"version\" is not a whole number");
    // Tested before the other members, so another form is reported as its version and not as
    // damage.
    if (version.get<int64_t>() != kVersion)
        return refuse(Problem::wrongVersion, "version " + version.dump());
    const bool hasDoll = envelope.contains("doll");
    const bool hasComposition = envelope.contains("composition");
    if (hasDoll == hasComposition)
        return refuse(Problem::damaged, "neither a doll nor a composition (or both)");
    try {
        if (hasDoll) {
            const nlohmann::json& doll = envelope.at("doll");
            if (!doll.is_object())
                return refuse(Problem::wrongTypes, "\"doll\" is not a record");
            std::vector<std::shared_ptr<UserCharacterState>> dolls;
            // The single record is wrapped in a list so that it goes through the same reader and
            // checks as a composition's dolls.
            if (auto refused = ReadDolls(nlohmann::json::array({doll}), catalogue, dolls))
                return refuse(refused->problem, refused->detail);
            if (dolls.size() != 1)
                return refuse(Problem::wrongTypes, "the doll cannot be read");
            out.contents.kind = Kind::doll;
            out.contents.doll = dolls.front();
        } else if (auto refused = ReadComposition(envelope, catalogue, out.contents)) {
            return refuse(refused->problem, refused->detail);
        }
    } catch (const nlohmann::json::exception& e) {
        return refuse(Problem::damaged, e.what());
    }
    return out;
}
