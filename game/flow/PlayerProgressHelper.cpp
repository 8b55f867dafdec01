// The file steps behind the progress helper's generic read and save.
#include "game/flow/PlayerProgressHelper.h"

#include <limits>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonDepth.h"

namespace game {

std::string PlayerProgressHelper::SaveFilePath() { return engine::DataFolder::File(kFileName).string(); }

std::optional<std::string> PlayerProgressHelper::ReadFile(const std::string& path, std::string& problem) {
    try {
        return engine::AtomicFile::ReadIfExists(path);
    } catch (const engine::NotAReadableFile& e) {
        problem = e.what();
        return std::nullopt;
    }
}

std::string PlayerProgressHelper::Unwrap(std::string_view content) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) content.remove_prefix(kByteOrderMark.size());
    std::string text;
    text.reserve(content.size());
    for (const char c : content)
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') text += c;
    return text;
}

namespace {

// A file of junk members must not give a log line as long as the file.
constexpr std::size_t kMaxDifference = 240;

void Note(std::string& difference, const char* kind, const std::string& member) {
    if (difference.size() > kMaxDifference) {
        if (difference.back() != '.') difference += ", ...";
        return;
    }
    if (!difference.empty()) difference += ", ";
    difference += std::string(kind) + " \"";
    // A name from the file reaches a terminal: no control codes, at most a short excerpt.
    for (std::size_t k = 0; k < member.size() && k < 64; ++k) {
        const auto c = static_cast<unsigned char>(member[k]);
        difference += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    difference += '"';
}

// Only the members count, not their order nor their values (the reader judged those).
void CompareMembers(const nlohmann::ordered_json& found, const nlohmann::ordered_json& expected,
                    const std::string& where, std::string& difference) {
    const auto name = [&](const std::string& member) { return where.empty() ? member : where + "." + member; };
    if (found.is_object() && expected.is_object()) {
        // Unknown names first: a renamed member shows as the pair of an unknown and a missing one.
        for (const auto& [key, value] : found.items())
            if (!expected.contains(key)) Note(difference, "unknown", name(key));
        for (const auto& [key, value] : expected.items()) {
            const auto it = found.find(key);
            if (it == found.end())
                Note(difference, "missing", name(key));
            else
                CompareMembers(*it, value, name(key), difference);
        }
    } else if (found.is_array() && expected.is_array() && found.size() == expected.size()) {
        for (std::size_t k = 0; k < found.size(); ++k)
            CompareMembers(found[k], expected[k], where + "[" + std::to_string(k) + "]", difference);
    }
}

}  // namespace

std::string PlayerProgressHelper::MemberDifference(const nlohmann::ordered_json& found, const nlohmann::ordered_json& expected) {
    std::string difference;
    CompareMembers(found, expected, "", difference);
    return difference;
}

bool PlayerProgressHelper::KeepIncomplete(const std::string& path, const std::string& problem) {
    try {
        const std::string kept = engine::AtomicFile::MoveAside(path, kDamagedSuffix);
        engine::Log::Error("Progress file " + path + " is not a whole record (" + problem + "); kept it as " + kept +
                           " and loaded what it holds.");
        return true;
    } catch (const std::system_error& e) {
        engine::Log::Error("Progress file " + path + " is not a whole record (" + problem + ") and could not be kept aside (" +
                           e.what() + "); loaded what it holds.");
        return false;
    }
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first "bestScore": <up to 10 digits> that no further digit, point or exponent follows.
// One pass: the blanks after a name are crossed once, and the next name can only start after
// them, so no text costs more than its length.
std::optional<long long> ScanBestScore(std::string_view text) {
    constexpr std::string_view kName = "\"bestScore\"";
    constexpr std::size_t kMaxDigits = 10;
    for (std::size_t at = text.find(kName); at != std::string_view::npos; at = text.find(kName, at)) {
        at += kName.size();
        while (at < text.size() && IsBlank(text[at])) ++at;
        if (at >= text.size() || text[at] != ':') continue;
        ++at;
        while (at < text.size() && IsBlank(text[at])) ++at;
        const std::size_t first = at;
        while (at < text.size() && IsDigit(text[at]) && at - first < kMaxDigits + 1) ++at;
        const std::size_t digits = at - first;
        if (digits == 0 || digits > kMaxDigits) continue;
        if (at < text.size() && (text[at] == '.' || text[at] == 'e' || text[at] == 'E')) continue;
        return std::stoll(std::string(text.substr(first, digits)));
    }
    return std::nullopt;
}

std::optional<std::int32_t> BestScoreIn(const std::string& text) {
    if (text.empty()) return std::nullopt;
    long long value = -1;
    nlohmann::ordered_json json;
    if (engine::TextDepth(text) <= engine::kMaxJsonDepth)
        json = nlohmann::ordered_json::parse(std::string_view(text), nullptr, /*allow_exceptions=*/false);
    if (json.is_object() && json.contains("bestScore") && json["bestScore"].is_number_integer()) {
        value = json["bestScore"].get<long long>();
    } else if (const std::optional<long long> found = ScanBestScore(text)) {
        // A record cut short or broken further on may still show the member whole.
        value = *found;
    }
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> PlayerProgressHelper::ReadableBestScore(const std::string& content) {
    if (std::optional<std::int32_t> best = BestScoreIn(Encryptor::DecryptBase64(Unwrap(content)))) return best;
    return BestScoreIn(content);
}

bool PlayerProgressHelper::KeepDamaged(const std::string& path, const std::string& problem) {
    try {
        const std::string kept = engine::AtomicFile::MoveAside(path, kDamagedSuffix);
        engine::Log::Error("Progress file " + path + " could not be read (" + problem + "); kept it as " + kept +
                           " and started a fresh record.");
        return true;
    } catch (const std::system_error& e) {
        engine::Log::Error("Progress file " + path + " could not be read (" + problem +
                           ") nor kept aside (" + e.what() + "); playing with a fresh record without saving it.");
        return false;
    }
}

bool PlayerProgressHelper::WriteText(const std::string& path, const std::string& text) {
    // Only a failed encoding gives no text: an empty file would read back as no record at all.
    if (text.empty()) return ReportUnsaved(path, "the record could not be encoded");
    try {
        engine::AtomicFile::Write(path, text);
        return true;
    } catch (const std::system_error& e) {
        return ReportUnsaved(path, e.what());
    }
}

bool PlayerProgressHelper::ReportUnsaved(const std::string& path, const std::string& why) {
    engine::Log::Error("Progress not saved to " + path + ": " + why);
    return false;
}

}  // namespace game
