// Key-value preferences (ints, floats, strings) kept as one JSON file in the data folder.
// Every change is written at once, so a quit or crash loses nothing already set; a Batch
// holds the writes of changes that belong together and writes them once, as it closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/JsonRecord.h"

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";
    // A damaged file becomes "preferences.json.damaged-1", then "-2", ...; none is ever replaced.
    static constexpr const char* kDamagedSuffix = ".damaged-";

    // The store in DataFolder(). A missing file is an empty store. The file is read with the
    // guards of every file the game reads (a regular file of sane size and depth, opened
    // without blocking). One that does not read whole (damaged, not a file, too large, too
    // deep, a name twice) is kept aside under kDamagedSuffix, every value that still reads
    // is kept and written back at once, and one log line says so. When it cannot be kept
    // aside, or cannot be read at all (a folder, no permission), the store lives in memory
    // for this run and never writes over what it found.
    // Inside a scene, every store of the data folder's file shares one set of values, read
    // once: the game's process owns its files, so what it wrote last is what the file holds,
    // and a look-up (the driver's state line asks for statistics each time) reads nothing.
    PreferenceStore();
    // A store of its own, read now from that file.
    explicit PreferenceStore(std::filesystem::path file);

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // A missing key, or one that holds another kind of value, gives the fallback (a whole
    // number still reads as a float).
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool HasKey(std::string_view key) const { return state_->values.contains(key); }
    void DeleteKey(std::string_view key);
    // The developer's "clear all preferences": empties the store and removes its file.
    void DeleteAll();

    // Every value as stored (an object of ints, doubles and strings), to be carried elsewhere.
    const Json& values() const { return state_->values; }
    // Puts exactly these values in place of all others and writes them at once (or as the open
    // batches close). Members that are not ints, numbers or strings are left out.
    void ReplaceAll(const Json& values);

    const std::filesystem::path& file() const { return state_->file; }

    // While one is open, changes stay in memory; the last to close writes them in one go.
    // Each write is a whole durable file, so a round's dozen values cost one write, not twelve.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store) : store_(store) { ++store_.state_->batchDepth; }
        ~Batch() {
            if (--store_.state_->batchDepth == 0 && store_.state_->unsaved) store_.Save();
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
    void Load();
    // Moves the file found aside before anything replaces it; false (logged) when it stays.
    bool KeepAside(const std::string& problem);
    // A value of another kind than the one now set was not what the game wrote: the file that
    // held it is kept aside at the next write.
    void Replacing(std::string_view key, bool sameKind);

    struct State {
        std::filesystem::path file;
        // The file as found must stay as it is: it could not be read or kept aside.
        bool keepFile = false;
        // A key whose found value of another kind the next write replaces; empty when none.
        std::string wrongKind;
        Json values = Json::object();
        int batchDepth = 0;
        bool unsaved = false;
    };
    struct Shared;

    std::shared_ptr<State> state_;
};

}  // namespace engine
