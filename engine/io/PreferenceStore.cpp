// Preference storage in one JSON file.
#include "engine/io/PreferenceStore.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace engine {

PreferenceStore::PreferenceStore() : PreferenceStore(DataFolder::File(kFileName)) {}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    try {
        Json loaded = ReadJsonFile(file_);
        if (!loaded.is_object()) throw JsonError(file_.string() + ": expected a JSON object");
        values_ = std::move(loaded);
    } catch (const JsonError& e) {
        Log::Error(std::string("Preferences reset: ") + e.what());
    }
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    values_[std::string(key)] = value;
    Changed();
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // Stored as a double so the written text reads back as the same float.
    values_[std::string(key)] = static_cast<double>(value);
    Changed();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Changed();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return fallback;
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
    try {
        WriteJsonFile(file_, values_);
    } catch (const JsonError& e) {
        // The values stay in memory for this run; only their persistence failed.
        Log::Error(std::string("Preferences not saved: ") + e.what());
    }
}

}  // namespace engine
