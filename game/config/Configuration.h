// Base of the configuration assets: loading by type from the resource folder "_Configuration"
// and the lazily loaded single instance of each asset type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/JsonRecord.h"
#include "engine/io/Resources.h"
#include "game/config/ConfigurationError.h"

namespace game {

// Each asset is a JSON object in a *.json file of Resources::Root()/_Configuration, with a
// member "type" holding the class name ("GameplayConfiguration"); other members are the
// fields. Absent fields keep the class's defaults, unknown members are ignored.
class Configuration {
public:
    static constexpr const char* kFolder = "_Configuration";

    virtual ~Configuration() = default;

    // The first asset of type T in the folder listing (sorted by file name), or none when the
    // folder holds no asset of the type. A damaged file, or a field of the wrong type or out
    // of range, throws ConfigurationError naming the file and the field.
    template <class T>
    static std::shared_ptr<const T> Load() {
        try {
            for (const auto& asset : engine::Resources::LoadAllJson(kFolder)) {
                if (TypeOf(asset) != T::kTypeName) continue;
                auto loaded = std::make_shared<T>();
                engine::JsonRecord record(asset.value, asset.file.string());
                loaded->Read(record);
                loaded->Validate(record);
                return loaded;
            }
        } catch (const engine::JsonError& e) {
            throw ConfigurationError(e.what());
        }
        return nullptr;
    }

    // Forgets every loaded instance; the next `instance()` of each type reads the folder
    // again. For tests and for a front end that changes Resources::Root().
    static void ResetInstances() { ++generation_; }

    // Loads the assets the game needs, so a damaged one stops the app at start-up with its
    // message instead of in the middle of a round.
    static void LoadAll();

protected:
    static std::uint64_t Generation() { return generation_; }
    [[noreturn]] static void ThrowMissing(std::string_view typeName);

private:
    static std::string TypeOf(const engine::Resources::JsonAsset& asset);
    inline static std::uint64_t generation_ = 0;
};

// The single instance of asset type T (T names itself with a static kTypeName).
template <class T>
class ConfigurationAsset : public Configuration {
public:
    // Loads on first use (and after ResetInstances); a missing asset throws ConfigurationError
    // and is looked for again on the next read.
    static const T& instance() {
        if (!_instance || _generation != Generation()) {
            _instance.reset();
            _instance = Load<T>();
            _generation = Generation();
        }
        if (!_instance) ThrowMissing(T::kTypeName);
        return *_instance;
    }

    // Replaces the loaded instance, e.g. with values a test builds in code; none forgets it.
    static void SetInstance(std::shared_ptr<const T> asset) {
        _instance = std::move(asset);
        _generation = Generation();
    }

private:
    inline static std::shared_ptr<const T> _instance;
    inline static std::uint64_t _generation = 0;
};

}  // namespace game
