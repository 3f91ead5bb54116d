/*
 * Reads a stored JSON array record by record, counts what went wrong, and keeps the original text
 * when the read was not whole. A caller hands the same key and text to Read and then, with the
 * report, to KeepIfDamaged, before it writes that key again. Keys that lost data gather in one
 * process-wide set, which stays filled until ForgetDamaged empties it.
 */
#include "catalog/StoredList.h"

#include "catalog/LocalLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

#include <charconv>
#include <cmath>

namespace {
std::set<std::string, std::less<>>& Damaged() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}
} // namespace

const std::set<std::string, std::less<>>& StoredList::DamagedKeys() {
    return Damaged();
}

void StoredList::ForgetDamaged() {
    Damaged().clear();
}

StoredReadReport StoredList::Read(std::string_view text, std::string_view key,
                                  std::string_view context,
                                  const std::function<void(JsonRecordReader&)>& readRecord) {
    StoredReadReport report;
    // The parse runs without exceptions, so broken text comes back as a discarded value and is
    // reported like a document that is not an array.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        report.unreadable = true;
        engine::Log::Error("[{}] the stored value of '{}' is not a JSON list", context, key);
        return report;
    }
    std::string document = "'" + std::string(key) + "'";
    for (size_t i = 0; i < doc.size(); ++i) {
        JsonRecordReader r(doc[i], context, document, i);
        try {
            if (!r.IsObject())
                throw JsonReadError(r.Where() + ": the record is not an object");
            readRecord(r);
            // Reached only when readRecord returns: a record that throws counts once as skipped,
            // and its problems are not added.
            report.problems += r.problems();
        } catch (const JsonReadError& e) {
            ++report.skipped;
            engine::Log::Error("[{}] {}; the record is skipped", context, e.what());
        }
    }
    return report;
}

std::string StoredList::KeepIfDamaged(std::string_view key, std::string_view text,
                                      const StoredReadReport& report, std::string_view context) {
    if (!report.HadErrors())
        return {};
    // Missing or mistyped members alone still lead to a copy below, but the key is not listed as
    // damaged because no record was left out.
    if (report.unreadable || report.skipped > 0)
        Damaged().emplace(key);
    std::string backup = LocalLoader::Instance().KeepBackup(key, text);
    if (backup.empty()) {
        // The damaged text is the only copy: nothing may replace it in this
        // run. The next start tries the copy again.
        engine::Log::Error("[{}] the stored value of '{}' could not be read whole and no copy "
                           "of it could be kept; saving it is paused",
                           context, key);
        LocalLoader::Instance().PauseWrites(key);
    } else
        engine::Log::Error("[{}] the stored value of '{}' could not be read whole ({} records "
                           "skipped); the original text is kept under '{}'",
                           context, key, report.unreadable ? -1 : report.skipped, backup);
    return backup;
}

nlohmann::ordered_json StoredList::Number(float value) {
    if (!std::isfinite(value))
        return 0;
    // The shortest text of the float, as a double, dumps as that same text.
    char buf[32];
    // 0.1f becomes the text "0.1" and then the double 0.1; widening the float directly would dump
    // as 0.10000000149011612.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    std::from_chars(buf, end, d);
    // Whole values lose their fraction, so 2.0f is written as 2; the 1e15 bound keeps the cast
    // well inside int64_t.
    if (d == std::trunc(d) && std::fabs(d) < 1e15)
        return static_cast<int64_t>(d);
    return d;
}

std::string StoredList::Dump(const nlohmann::ordered_json& array) {
    return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<int32_t> StoredList::ParseDecimal(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::string_view digits = text;
    if (digits.front() == '+' || digits.front() == '-')
        digits.remove_prefix(1);
    // Only one sign was removed, so "+-5" stops here instead of reaching from_chars as "-5".
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int32_t value = 0;
    // std::from_chars accepts a leading minus but not a plus, so only the plus is stepped over.
    const char* begin = text.front() == '+' ? text.data() + 1 : text.data();
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // "2147483648" passes the digit check and is turned away here as out of range.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

WENDLE_RESET_WITH_WORLD(StoredList::ForgetDamaged);
