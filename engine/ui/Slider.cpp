// Slider value within its range.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Holds a value within an ordered range; both setters end in the same clamp.
void Slider::SetValue(float value) {
    if (wholeNumbers) value = std::round(value);
    value_ = std::clamp(value, min_, max_);
}

void Slider::SetRange(float minValue, float maxValue) {
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    // Pulls the old value in: 0.8 becomes 2 after SetRange(5, 2).
    SetValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

}  // namespace engine
