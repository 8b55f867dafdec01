// Parsing, writing and type-checked member reading for JSON records.
#include "engine/io/JsonRecord.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/io/AtomicFile.h"
#include "engine/io/JsonDepth.h"

namespace engine {

namespace {

// Follows the parser to the member it is in, so that a number too large for any type (1e400)
// can be blamed on its field although the parse never gets to build the value.
class MemberTracker {
public:
    // Called by the parser at each event; frames_ mirrors the containers open at that moment.
    // Returning true keeps every value in the result.
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Counts the new container in the array around it, so it has to run before the
                // push makes the container itself the innermost frame.
                CountElement();
                frames_.push_back(Frame{event == E::array_start, {}, -1});
                break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case E::key:
                if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
                break;
            case E::value:
                CountElement();
                break;
        }
        return true;
    }

    // Where the parse stopped: "a.b[3]", "" at the top.
    std::string Where() const {
        // For {"a":{"b":[1,2,3,1e400]}} the frames hold key a, key b and an array at index 2. The
        // array is innermost, so its index goes up by one and the path is "a.b[3]". An outer array
        // has already counted the container being read inside it and keeps its index.
        std::string path;
        for (std::size_t k = 0; k < frames_.size(); ++k) {
            const Frame& f = frames_[k];
            if (f.array) {
                // The element being read has not been counted yet.
                path += "[" + std::to_string(k + 1 == frames_.size() ? f.index + 1 : f.index) + "]";
            } else if (!f.key.empty()) {
                path += (path.empty() ? "" : ".") + f.key;
            }
        }
        return path;
    }

private:
    struct Frame {
        bool array = false;
        std::string key;
        // Index of the last element counted; -1 means none yet, so the first one becomes 0.
        long index = -1;
    };
    void CountElement() {
        // Members of an object are known by key, and a top-level value has no frame, so neither is
        // counted.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

}  // namespace

Json ParseJson(std::string_view text, const std::string& name) {
    // The parser itself keeps its own stack, but the writer and every walk over the value recurse.
    if (TextDepth(text) > kMaxJsonDepth)
        throw JsonError(name + ": malformed JSON (nested deeper than " + std::to_string(kMaxJsonDepth) + " levels)");
    MemberTracker tracker;
    try {
        // The parser takes its callback by value. Without std::ref a copy would collect the frames
        // and this tracker would stay empty.
        return Json::parse(text, std::ref(tracker));
    } catch (const Json::out_of_range& e) {
        // The throw skipped the closing events, so the frames still stand where the number was
        // met.
        const std::string where = tracker.Where();
        throw JsonError(name + (where.empty() ? std::string(": ") : ": field \"" + where + "\": ") +
                        "a number that does not fit any type (" + e.what() + ")");
    } catch (const Json::exception& e) {
        // Json::exception is the base of out_of_range, so this handler has to come second or it
        // would take the number errors too.
        throw JsonError(name + ": malformed JSON (" + e.what() + ")");
    }
}

Json ReadJsonFile(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = AtomicFile::ReadIfExists(file.string(), kJsonReadLimit);
    } catch (const NotAReadableFile& e) {
        // Not a std::system_error, so it needs a handler of its own to reach callers as JsonError.
        throw JsonError(file.string() + ": cannot read the file (" + e.what() + ")");
    } catch (const std::system_error& e) {
        throw JsonError(file.string() + ": cannot read the file (" + e.what() + ")");
    }
    // Only an absent file gives no text; an empty one gives "" and fails in ParseJson as
    // malformed.
    if (!text) throw JsonError(file.string() + ": cannot open the file");
    return ParseJson(*text, file.string());
}

void WriteJsonFile(const std::filesystem::path& file, const Json& value) {
    // Checked before dump(), which recurses once per level. The limit is the one ParseJson
    // applies, so 64 levels are written and read back, and 65 are refused here.
    if (ValueDepth(value) > kMaxJsonDepth)
        throw JsonError(file.string() + ": not written, nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // Crash-safe like every other file we write: the old content survives a failed write.
    try {
        // The text is built whole in memory before Write is called, so an exception from dump()
        // leaves the file alone.
        AtomicFile::Write(file.string(), value.dump(2) + "\n");
    } catch (const std::system_error& e) {
        throw JsonError(file.string() + ": cannot write the file (" + e.what() + ")");
    }
}

// Keeps a reference to value, not a copy: the Json must outlive the record. The file name and path
// are owned. Once constructed, the record is known to hold an object, which Has and Read rely on.
JsonRecord::JsonRecord(const Json& value, std::string file, std::string where)
    : value_(value), file_(std::move(file)), where_(std::move(where)) {
    if (!value_.is_object()) {
        // At the top there is no member to name, and FailAt would print an empty field name.
        if (where_.empty()) throw JsonError(file_ + ": expected a JSON object, got " + TypeName(value_));
        FailAt(where_, "expected an object, got " + TypeName(value_));
    }
}

// With where_ "player", the field "hp" becomes "player.hp"; at the top it stays "hp".
std::string JsonRecord::FieldPath(std::string_view field) const {
    return where_.empty() ? std::string(field) : where_ + "." + std::string(field);
}

void JsonRecord::Fail(std::string_view field, std::string_view what) const { FailAt(FieldPath(field), what); }

void JsonRecord::FailAt(const std::string& path, std::string_view what) const {
    throw JsonError(file_ + ": field \"" + path + "\": " + std::string(what));
}

std::string JsonRecord::TypeName(const Json& v) {
    // Has to precede is_number(), which is true for fractions as well. The stored type decides, so
    // 1.0 is called fractional.
    if (v.is_number_float()) return "a fractional number";
    if (v.is_number()) return "a whole number";
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_null()) return "null";
    return v.type_name();
}

void JsonRecord::Decode(const Json& v, const std::string& path, bool& out) const {
    // No conversion: 0, 1 and "true" are refused.
    if (!v.is_boolean()) FailAt(path, "expected true or false, got " + TypeName(v));
    out = v.get<bool>();
}

void JsonRecord::Decode(const Json& v, const std::string& path, std::int32_t& out) const {
    // True for signed and unsigned storage alike, but not for 1.0, which is stored as a float.
    if (!v.is_number_integer()) FailAt(path, "expected a whole number, got " + TypeName(v));
    // The parser stores non-negative whole numbers as unsigned. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            FailAt(path, "number out of the 32-bit range");
        out = static_cast<std::int32_t>(u);
        return;
    }
    auto i = v.get<std::int64_t>();
    // Compared in 64 bits, before the cast could drop the high bits.
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        FailAt(path, "number out of the 32-bit range");
    out = static_cast<std::int32_t>(i);
}

void JsonRecord::Decode(const Json& v, const std::string& path, float& out) const {
    // Whole numbers are accepted too, so 3 reads as 3.0f.
    if (!v.is_number()) FailAt(path, "expected a number, got " + TypeName(v));
    const double value = v.get<double>();
    // Checked as a double, since casting a value beyond the float range is undefined: 1e39 is
    // refused here. Precision may still be lost, and 1e-60 becomes 0.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        FailAt(path, "number out of the range of a 32-bit float");
    out = static_cast<float>(value);
}

void JsonRecord::Decode(const Json& v, const std::string& path, std::string& out) const {
    if (!v.is_string()) FailAt(path, "expected a string, got " + TypeName(v));
    out = v.get<std::string>();
}

// A missing member is reported at the object's own path, such as "tint", and a member of the wrong
// type at "tint.r".
float JsonRecord::Number(const Json& object, const std::string& path, const char* member) const {
    auto it = object.find(member);
    if (it == object.end()) FailAt(path, std::string("missing member \"") + member + "\"");
    float value = 0.0f;
    Decode(*it, path + "." + member, value);
    return value;
}

void JsonRecord::Decode(const Json& v, const std::string& path, Vec2& out) const {
    if (!v.is_object()) FailAt(path, "expected an object {x, y}, got " + TypeName(v));
    // Both members are read before the assignment, so a failure in either leaves out as it was.
    // Braces evaluate left to right, so x is reported first.
    out = Vec2{Number(v, path, "x"), Number(v, path, "y")};
}

void JsonRecord::Decode(const Json& v, const std::string& path, IVec2& out) const {
    if (!v.is_object()) FailAt(path, "expected an object {x, y}, got " + TypeName(v));
    // Both names are looked up before either is decoded, so a missing y is reported ahead of an x
    // of the wrong type, and at() below always finds its member.
    for (const char* member : {"x", "y"}) {
        auto it = v.find(member);
        if (it == v.end()) FailAt(path, std::string("missing member \"") + member + "\"");
    }
    Decode(v.at("x"), path + ".x", out.x);
    Decode(v.at("y"), path + ".y", out.y);
}

void JsonRecord::Decode(const Json& v, const std::string& path, Color& out) const {
    if (!v.is_object()) FailAt(path, "expected a colour {r, g, b, a}, got " + TypeName(v));
    // Alpha may be left out of an opaque colour.
    float a = v.contains("a") ? Number(v, path, "a") : 1.0f;
    // Red, green and blue are required. Components are not clamped, so 2.5 passes through
    // unchanged.
    out = Color{Number(v, path, "r"), Number(v, path, "g"), Number(v, path, "b"), a};
}

}  // namespace engine
