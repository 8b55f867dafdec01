// The file steps behind the progress helper's generic read and save.
#include "game/flow/PlayerProgressHelper.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"

namespace game {

std::string PlayerProgressHelper::SaveFilePath() { return engine::DataFolder::File(kFileName).string(); }

std::optional<std::string> PlayerProgressHelper::ReadFile(const std::string& path) { return engine::AtomicFile::ReadIfExists(path); }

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
