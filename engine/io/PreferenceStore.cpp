// Preference storage in one JSON file.
#include "engine/io/PreferenceStore.h"

#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/SceneContext.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonSalvage.h"

namespace engine {

namespace {

// A line long enough to say what broke, however long the file's broken token.
constexpr std::size_t kMaxProblemInLog = 300;

// Words that finish a log sentence, so they have to fit after "and": 0 gives "none of its values
// still read", 1 gives "took the 1 value that still read", 3 gives "took the 3 values that still
// read".
std::string StillRead(std::size_t count) {
    if (count == 0) return "none of its values still read";
    return "took the " + (count == 1 ? std::string("1 value") : std::to_string(count) + " values") + " that still read";
}

}  // namespace

// The stores a scene has read, by file: a folder set anew gets a store of its own.
struct PreferenceStore::Shared {
    // Holding shared pointers keeps a file's values after the store that read them is gone, so a
    // later store finds them without reading again.
    std::map<std::filesystem::path, std::shared_ptr<State>> byFile;
};

PreferenceStore::PreferenceStore() {
    SceneContext& context = SceneContext::Current();
    // With no scene, code and tests come and go around the same folder: each reads afresh.
    if (&context == &SceneContext::Defaults()) {
        state_ = std::make_shared<State>();
        state_->file = DataFolder::File(kFileName);
        Load();
        return;
    }
    // Looking up a path for the first time makes an empty pointer, so null here means not read
    // yet. The name is a reference into the map: assigning to it below is what registers the new
    // state for later stores.
    std::shared_ptr<State>& shared = context.Get<Shared>().byFile[DataFolder::Path() / kFileName];
    if (shared) {
        state_ = shared;
        return;
    }
    shared = state_ = std::make_shared<State>();
    state_->file = DataFolder::File(kFileName);
    Load();
}

// This state is not entered in the shared map, so another store on the same file does not see
// changes made here.
PreferenceStore::PreferenceStore(std::filesystem::path file) : state_(std::make_shared<State>()) {
    state_->file = std::move(file);
    Load();
}

// Ends in one of four ways: no file leaves an empty store, a whole file fills it, a damaged one is
// salvaged, kept aside and rewritten, and a system error leaves the store in memory only.
void PreferenceStore::Load() {
    JsonSalvage found;
    try {
        const std::optional<std::string> text = AtomicFile::ReadIfExists(state_->file.string(), kJsonReadLimit);
        // The values stay an empty object and keepFile stays false, so the first change creates
        // the file.
        if (!text) return;
        found = SalvageObject(*text, state_->file.string());
    } catch (const NotAReadableFile& e) {
        // Nothing was salvaged, so this goes on below like a damaged file that yielded no values.
        found.problem = e.what();
    } catch (const std::system_error& e) {
        // As with the progress file: what could not be read may be whole, so it is never replaced.
        state_->keepFile = true;
        Log::Error("Preferences not read (" + std::string(e.what()) +
                   "); changes are kept for this run only and the file is left as it is.");
        return;
    }
    // Must come before KeepAside, whose log line counts these values, and before Save, which
    // writes them.
    state_->values = std::move(found.members);
    if (found.problem.empty()) return;
    const std::string problem = Excerpt(found.problem, kMaxProblemInLog);
    // Written back at once, so that the next store reads a whole file and says nothing.
    if (KeepAside(problem)) Save();
}

// A caller may write only after true. On failure keepFile is set and nothing here clears it again,
// so later saves through this state return early and DeleteAll leaves the file in place.
bool PreferenceStore::KeepAside(const std::string& problem) {
    try {
        const std::string kept = AtomicFile::MoveAside(state_->file.string(), kDamagedSuffix);
        Log::Error("Preferences damaged: " + problem + "; kept it as " + kept + " and " + StillRead(state_->values.size()) + ".");
        return true;
    } catch (const std::system_error& e) {
        state_->keepFile = true;
        Log::Error("Preferences damaged: " + problem + ", and the file could not be kept aside (" + e.what() +
                   "); left the file as it is and keeps changes for this run only (" + StillRead(state_->values.size()) + ").");
        return false;
    }
}

void PreferenceStore::Replacing(std::string_view key, bool sameKind) {
    // The first such key is enough, because the whole file is moved aside once and not per key.
    if (!sameKind && state_->wrongKind.empty()) state_->wrongKind = key;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    // Looked up before the assignment below, which would wipe out the old kind. A missing key
    // counts as the same kind, since nothing is lost by adding it.
    const auto it = state_->values.find(key);
    Replacing(key, it == state_->values.end() || it->is_number_integer());
    state_->values[std::string(key)] = value;
    Changed();
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    const auto it = state_->values.find(key);
    // Any number passes, so setting a float over a stored 3 is no mismatch, while SetInt over a
    // stored 2.5 is one.
    Replacing(key, it == state_->values.end() || it->is_number());
    // Stored as a double so the written text reads back as the same float.
    state_->values[std::string(key)] = static_cast<double>(value);
    Changed();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const auto it = state_->values.find(key);
    Replacing(key, it == state_->values.end() || it->is_string());
    state_->values[std::string(key)] = std::string(value);
    Changed();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end() || !it->is_number_integer()) return fallback;
    // Unsigned values are tested in their own type: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range check below. 3000000000 gives the fallback instead
    // of wrapping to a negative int.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT32_MAX) ? fallback : static_cast<std::int32_t>(u);
    }
    auto v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<std::int32_t>(v);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end() || !it->is_number()) return fallback;
    return static_cast<float>(it->get<double>());
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = state_->values.find(key);
    // Returning before Changed means that deleting a missing key costs no write.
    if (it == state_->values.end()) return;
    state_->values.erase(it);
    Changed();
}

void PreferenceStore::DeleteAll() {
    state_->values = Json::object();
    // Cleared so that a batch still open does not write the file again as it closes, unless
    // something changes after this.
    state_->unsaved = false;
    state_->wrongKind.clear();
    if (state_->keepFile) return;
    std::error_code ec;
    std::filesystem::remove(state_->file, ec);
}

void PreferenceStore::ReplaceAll(const Json& values) {
    // Built apart from the current values, so the argument may be this store's own values().
    // Anything but an object leaves the store empty, and booleans, nulls, arrays and nested
    // objects are dropped.
    Json kept = Json::object();
    if (values.is_object())
        for (const auto& [key, value] : values.items())
            if (value.is_number() || value.is_string()) kept[key] = value;
    state_->values = std::move(kept);
    // Forgets any mismatch noted earlier, so the coming write replaces the file without keeping it
    // aside.
    state_->wrongKind.clear();
    Changed();
}

void PreferenceStore::Changed() {
    // The depth lives in the shared state, so a batch opened on one store also holds back the
    // writes of others that share it.
    if (state_->batchDepth > 0) {
        state_->unsaved = true;
        return;
    }
    Save();
}

void PreferenceStore::Save() {
    state_->unsaved = false;
    if (state_->keepFile) return;
    if (!state_->wrongKind.empty()) {
        // Built before the key is cleared, since the message quotes it.
        const std::string problem = state_->file.string() + ": member \"" + Excerpt(state_->wrongKind, 64) + "\" held another kind of value";
        state_->wrongKind.clear();
        std::error_code ec;
        // The link itself is examined, not its target, so a dangling link still counts as
        // something to keep. If nothing is there, the write goes ahead; if the move fails, it is
        // given up.
        if (std::filesystem::exists(std::filesystem::symlink_status(state_->file, ec)) && !KeepAside(problem)) return;
    }
    try {
        WriteJsonFile(state_->file, state_->values);
    } catch (const JsonError& e) {
        // The values stay in memory for this run; only their persistence failed.
        Log::Error(std::string("Preferences not saved: ") + e.what());
    }
}

}  // namespace engine
