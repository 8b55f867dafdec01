// Fuzz target: parsing and type-checked reading of JSON records, and the member-by-member
// salvage of a damaged object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "engine/io/JsonDepth.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/JsonSalvage.h"

namespace {

struct Inner {
    std::int32_t count = 0;
    std::vector<engine::IVec2> cells;
    void Read(const engine::JsonRecord& r) {
        r.Read("count", count);
        r.Read("cells", cells);
    }
};

// One member of every kind a record can hold.
struct Sample {
    bool flag = false;
    std::int32_t whole = 0;
    float number = 0.0f;
    std::string text;
    engine::Vec2 point;
    engine::Color colour;
    std::vector<engine::Color> palette;
    std::vector<float> times;
    Inner inner;
    std::vector<Inner> inners;
    void Read(const engine::JsonRecord& r) {
        r.Read("flag", flag);
        r.Read("whole", whole);
        r.Read("number", number);
        r.Read("text", text);
        r.Read("point", point);
        r.Read("colour", colour);
        r.Read("palette", palette);
        r.Read("times", times);
        r.Read("inner", inner);
        r.Read("inners", inners);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::Json value = engine::ParseJson(text, "fuzz.json");
        fuzz::Require(engine::ValueDepth(value) <= engine::kMaxJsonDepth);
        Sample sample;
        sample.Read(engine::JsonRecord(value, "fuzz.json"));
    } catch (const engine::JsonError&) {
    }
    const engine::JsonSalvage salvage = engine::SalvageObject(text, "fuzz.json");
    // What is salvaged can always be written and read back as it is.
    fuzz::Require(engine::ValueDepth(salvage.members) <= engine::kMaxJsonDepth);
    fuzz::Require(engine::ParseJson(salvage.members.dump(), "salvage") == salvage.members);
    return 0;
}
