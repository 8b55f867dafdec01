// A UI slider: a value within a range; the renderer fills its rectangle by the value's fraction.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Slider : public Component {
public:
    float value() const { return value_; }
    // Clamped to the range; rounded when wholeNumbers is set.
    void SetValue(float value);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A reversed pair is put in order; the value is clamped to the new range.
    void SetRange(float minValue, float maxValue);

    // The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;

    bool wholeNumbers = false;

private:
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
};

}  // namespace engine
