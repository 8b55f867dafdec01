// A UI text label: a line of text drawn in its rect transform's rectangle.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TextLabel : public Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    // Pixels of the line height.
    float fontSize = 36.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Horizontal placement; the text is always centred vertically.
    Alignment alignment = Alignment::Center;
    // Labels let presses through to what lies below them unless told otherwise.
    bool raycastTarget = false;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
