// Reading the screen settings asset.
#include "game/config/GUIConfiguration.h"

namespace game {

// Copies the screen settings and their nested padding from JSON records into the fields, member by
// member, so an asset may give just some of them and the rest keep the header's defaults.
void RectOffset::Read(const engine::JsonRecord& r) {
    r.Read("left", left);
    r.Read("right", right);
    r.Read("top", top);
    r.Read("bottom", bottom);
}

// Keys must match the asset's spelling exactly: under another spelling hidePopusTime would be
// ignored as unknown and stay at 0.7.
void GUIConfiguration::Read(const engine::JsonRecord& r) {
    r.Read("WinPanelWaitTime", WinPanelWaitTime);
    r.Read("AdsEnabled", AdsEnabled);
    r.Read("ForceSafeAreaForIphone", ForceSafeAreaForIphone);
    r.Read("SafeAreaPadding", SafeAreaPadding);
    r.Read("winPanelDelay", winPanelDelay);
    r.Read("winPanelWithExplosivesDelay", winPanelWithExplosivesDelay);
    r.Read("GuiVisible", GuiVisible);
    r.Read("DebugGuiVisible", DebugGuiVisible);
    r.Read("privacyPolicyURL", privacyPolicyURL);
    r.Read("physicalBackButtonEnable", physicalBackButtonEnable);
    r.Read("showScreenTime", showScreenTime);
    r.Read("hideScreenTime", hideScreenTime);
    r.Read("showPopupTime", showPopupTime);
    r.Read("hidePopusTime", hidePopusTime);
}

}  // namespace game
