// Type-checked reading of plain JSON records (members kept in declared order), with errors
// that name the file and the member so a broken asset or save can be found at a glance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Text is "<file>: <what went wrong>", or "<file>: field \"<name>\": <what went wrong>".
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Far above any record, asset or preference file we write, far below what would exhaust memory.
inline constexpr std::size_t kJsonReadLimit = std::size_t{1} << 20;

// Parses the text of `name`; malformed text, a number no type can hold, or nesting deeper
// than kMaxJsonDepth throws JsonError naming it.
Json ParseJson(std::string_view text, const std::string& name);

// Reads and parses a whole file, with the guards of AtomicFile::ReadIfExists (a regular file
// only, opened without blocking, at most kJsonReadLimit bytes); a missing, unreadable or
// malformed file throws JsonError.
Json ReadJsonFile(const std::filesystem::path& file);

// Writes through a temporary file and a rename, so a crash mid-write keeps the old file. A
// value nested deeper than kMaxJsonDepth is refused with JsonError: what is written must read back.
void WriteJsonFile(const std::filesystem::path& file, const Json& value);

// One JSON object read from a file; `where` is the member path inside it ("" at the top).
class JsonRecord {
public:
    JsonRecord(const Json& value, std::string file, std::string where = {});

    const Json& value() const { return value_; }
    const std::string& file() const { return file_; }
    bool Has(std::string_view field) const { return value_.contains(field); }

    // Leaves `out` as it is (its default) when the member is absent; a member of the wrong
    // type throws JsonError naming the file and the member.
    template <class T>
    void Read(std::string_view field, T& out) const {
        auto it = value_.find(field);
        if (it == value_.end()) return;
        Decode(*it, FieldPath(field), out);
    }

    // Throws JsonError "<file>: field \"<field>\": <what>".
    [[noreturn]] void Fail(std::string_view field, std::string_view what) const;
    std::string FieldPath(std::string_view field) const;

    // Decoders for the value types records hold; `path` names the member for errors.
    void Decode(const Json& v, const std::string& path, bool& out) const;
    void Decode(const Json& v, const std::string& path, std::int32_t& out) const;
    void Decode(const Json& v, const std::string& path, float& out) const;
    void Decode(const Json& v, const std::string& path, std::string& out) const;
    void Decode(const Json& v, const std::string& path, Vec2& out) const;
    void Decode(const Json& v, const std::string& path, IVec2& out) const;
    void Decode(const Json& v, const std::string& path, Color& out) const;
    template <class T>
    void Decode(const Json& v, const std::string& path, std::vector<T>& out) const {
        if (!v.is_array()) FailAt(path, "expected an array, got " + TypeName(v));
        std::vector<T> items(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) Decode(v[i], path + "[" + std::to_string(i) + "]", items[i]);
        out = std::move(items);
    }
    // Nested records: T has `void Read(const JsonRecord&)`.
    template <class T>
        requires requires(T& t, const JsonRecord& r) { t.Read(r); }
    void Decode(const Json& v, const std::string& path, T& out) const {
        if (!v.is_object()) FailAt(path, "expected an object, got " + TypeName(v));
        T item{};
        item.Read(JsonRecord(v, file_, path));
        out = std::move(item);
    }

    [[noreturn]] void FailAt(const std::string& path, std::string_view what) const;
    static std::string TypeName(const Json& v);

private:
    float Number(const Json& object, const std::string& path, const char* member) const;

    const Json& value_;
    std::string file_;
    std::string where_;
};

}  // namespace engine
