// Preference storage in one JSON file.
#include "engine/io/PreferenceStore.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonSalvage.h"

namespace engine {

namespace {

// A line long enough to say what broke, however long the file's broken token.
constexpr std::size_t kMaxProblemInLog = 300;

std::string StillRead(std::size_t count) {
    if (count == 0) return "none of its values still read";
    return "took the " + (count == 1 ? std::string("1 value") : std::to_string(count) + " values") + " that still read";
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(DataFolder::File(kFileName)) {}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
    JsonSalvage found;
    try {
        const std::optional<std::string> text = AtomicFile::ReadIfExists(file_.string(), kJsonReadLimit);
        if (!text) return;
        found = SalvageObject(*text, file_.string());
    } catch (const NotAReadableFile& e) {
        found.problem = e.what();
    } catch (const std::system_error& e) {
        // As with the progress file: what could not be read may be whole, so it is never replaced.
        keepFile_ = true;
        Log::Error("Preferences not read (" + std::string(e.what()) +
                   "); changes are kept for this run only and the file is left as it is.");
        return;
    }
    values_ = std::move(found.members);
    if (found.problem.empty()) return;
    const std::string problem = Excerpt(found.problem, kMaxProblemInLog);
    // Written back at once, so that the next store reads a whole file and says nothing.
    if (KeepAside(problem)) Save();
}

bool PreferenceStore::KeepAside(const std::string& problem) {
    try {
        const std::string kept = AtomicFile::MoveAside(file_.string(), kDamagedSuffix);
        Log::Error("Preferences damaged: " + problem + "; kept it as " + kept + " and " + StillRead(values_.size()) + ".");
        return true;
    } catch (const std::system_error& e) {
        keepFile_ = true;
        Log::Error("Preferences damaged: " + problem + ", and the file could not be kept aside (" + e.what() +
                   "); left the file as it is and keeps changes for this run only (" + StillRead(values_.size()) + ").");
        return false;
    }
}

void PreferenceStore::Replacing(std::string_view key, bool sameKind) {
    if (!sameKind && wrongKind_.empty()) wrongKind_ = key;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    const auto it = values_.find(key);
    Replacing(key, it == values_.end() || it->is_number_integer());
    values_[std::string(key)] = value;
    Changed();
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    const auto it = values_.find(key);
    Replacing(key, it == values_.end() || it->is_number());
    // Stored as a double so the written text reads back as the same float.
    values_[std::string(key)] = static_cast<double>(value);
    Changed();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    Replacing(key, it == values_.end() || it->is_string());
    values_[std::string(key)] = std::string(value);
    Changed();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT32_MAX) ? fallback : static_cast<std::int32_t>(u);
    }
    auto v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<std::int32_t>(v);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    return static_cast<float>(it->get<double>());
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Changed();
}

void PreferenceStore::DeleteAll() {
    values_ = Json::object();
    unsaved_ = false;
    wrongKind_.clear();
    if (keepFile_) return;
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

void PreferenceStore::Changed() {
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    Save();
}

void PreferenceStore::Save() {
    unsaved_ = false;
    if (keepFile_) return;
    if (!wrongKind_.empty()) {
        const std::string problem = file_.string() + ": member \"" + Excerpt(wrongKind_, 64) + "\" held another kind of value";
        wrongKind_.clear();
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(file_, ec)) && !KeepAside(problem)) return;
    }
    try {
        WriteJsonFile(file_, values_);
    } catch (const JsonError& e) {
        // The values stay in memory for this run; only their persistence failed.
        Log::Error(std::string("Preferences not saved: ") + e.what());
    }
}

}  // namespace engine
