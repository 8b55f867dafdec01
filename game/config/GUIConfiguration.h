// The screen settings; the game reads only GuiVisible.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/Configuration.h"

namespace game {

// Left, right, top and bottom padding in pixels.
struct RectOffset {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    void Read(const engine::JsonRecord& r);
};

class GUIConfiguration : public ConfigurationAsset<GUIConfiguration> {
public:
    static constexpr std::string_view kTypeName = "GUIConfiguration";

    float WinPanelWaitTime = 1.0f;
    bool AdsEnabled = false;
    bool ForceSafeAreaForIphone = false;
    RectOffset SafeAreaPadding;
    float winPanelDelay = 1.5f;
    float winPanelWithExplosivesDelay = 1.5f;
    // Opaque (true) or fully transparent (false) open screens when visibility is applied.
    bool GuiVisible = true;
    bool DebugGuiVisible = false;
    std::string privacyPolicyURL = "https://wobblyten.example/privacy";
    bool physicalBackButtonEnable = true;
    float showScreenTime = 0.7f;
    float hideScreenTime = 0.7f;
    float showPopupTime = 0.7f;
    float hidePopusTime = 0.7f;

    void Read(const engine::JsonRecord& record);
    void Validate(const engine::JsonRecord&) const {}
};

}  // namespace game
