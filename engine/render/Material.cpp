// Named shader parameters in small flat lists: a material holds a handful, so a linear search
// beats a map.
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {
// Stores and looks up a material's named parameters. The setters go through SetParameter and the
// getters and checks through FindParameter, so both lists keep one entry per name, matched
// exactly. Floats and vectors are searched separately, so one name can hold a value of each kind
// at once.
template <class T>
auto FindParameter(T& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name; });
}

template <class T, class V>
void SetParameter(std::vector<std::pair<std::string, T>>& list, std::string_view name, V value) {
    auto found = FindParameter(list, name);
    // Overwriting in place keeps names unique and leaves the entry at its first-set position,
    // while a new name goes to the end.
    if (found != list.end())
        found->second = value;
    else
        list.emplace_back(std::string(name), value);
}
}  // namespace

void Material::SetFloat(std::string_view name, float value) { SetParameter(floats_, name, value); }

float Material::GetFloat(std::string_view name) const {
    auto found = FindParameter(floats_, name);
    return found == floats_.end() ? 0.0f : found->second;
}

bool Material::HasFloat(std::string_view name) const { return FindParameter(floats_, name) != floats_.end(); }

void Material::SetVector(std::string_view name, Vec4 value) { SetParameter(vectors_, name, value); }

Vec4 Material::GetVector(std::string_view name) const {
    auto found = FindParameter(vectors_, name);
    return found == vectors_.end() ? Vec4(0.0f) : found->second;
}

bool Material::HasVector(std::string_view name) const { return FindParameter(vectors_, name) != vectors_.end(); }

}  // namespace engine
