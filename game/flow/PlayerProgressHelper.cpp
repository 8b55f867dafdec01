// The file steps behind the progress helper's generic read and save.
#include "game/flow/PlayerProgressHelper.h"

#include <limits>
#include <regex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"

namespace game {

std::string PlayerProgressHelper::SaveFilePath() { return engine::DataFolder::File(kFileName).string(); }

std::optional<std::string> PlayerProgressHelper::ReadFile(const std::string& path) { return engine::AtomicFile::ReadIfExists(path); }

namespace {

std::optional<std::int32_t> BestScoreIn(const std::string& text) {
    if (text.empty()) return std::nullopt;
    long long value = -1;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_object() && json.contains("bestScore") && json["bestScore"].is_number_integer()) {
        value = json["bestScore"].get<long long>();
    } else {
        // A record cut short or broken further on may still show the member whole.
        static const std::regex member(R"("bestScore"\s*:\s*([0-9]{1,10})(?![0-9.eE]))");
        std::smatch found;
        if (std::regex_search(text, found, member)) value = std::stoll(found[1].str());
    }
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> PlayerProgressHelper::ReadableBestScore(const std::string& content) {
    if (std::optional<std::int32_t> best = BestScoreIn(Encryptor::DecryptBase64(content))) return best;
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
