// A material: the shader it is drawn with, a main colour, and named float and vector shader
// parameters. A plain value: copying it makes an independent material.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string shader, Color mainColor = Color(1.0f)) : shader_(std::move(shader)), color_(mainColor) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Parameters never set read as 0 (floats) and (0, 0, 0, 0) (vectors).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value);
    Vec4 GetVector(std::string_view name) const;
    bool HasVector(std::string_view name) const;

    // Every parameter set so far, in the order first set, for the renderer to upload.
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, Vec4>>& vectors() const { return vectors_; }

private:
    std::string shader_;
    Color color_{1.0f};
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Vec4>> vectors_;
};

}  // namespace engine
