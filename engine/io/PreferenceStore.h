// Key-value preferences (ints, floats, strings) kept as one JSON file in the data folder.
// Every change is written at once, so a quit or crash loses nothing already set; a Batch
// holds the writes of changes that belong together and writes them once, as it closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/JsonRecord.h"

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // The store in DataFolder(); a missing file is an empty store, a damaged one is logged
    // and treated as empty (the next change rewrites it).
    PreferenceStore();
    explicit PreferenceStore(std::filesystem::path file);

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // A missing key, or one that holds another kind of value, gives the fallback (a whole
    // number still reads as a float).
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool HasKey(std::string_view key) const { return values_.contains(key); }
    void DeleteKey(std::string_view key);
    // The developer's "clear all preferences": empties the store and removes its file.
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }

    // While one is open, changes stay in memory; the last to close writes them in one go.
    // Each write is a whole durable file, so a round's dozen values cost one write, not twelve.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() {
            if (--store_.batchDepth_ == 0 && store_.unsaved_) store_.Save();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore& store_;
    };

private:
    // Writes now, or when the open batches close.
    void Changed();
    void Save();

    std::filesystem::path file_;
    Json values_ = Json::object();
    int batchDepth_ = 0;
    bool unsaved_ = false;
};

}  // namespace engine
