/*
 * Acts on keys released in the current frame: S saves at once, while F5 only leaves a request in
 * DisplayReopenPending.
 */
#include "app/hotkeys.h"

#include "game/settings.h"
#include "platform/input.h"
#include "profile/profile.h"

void HotkeyService() {
    if (KeyWasReleased(ScanCode::S)) SaveProfile();
    if (KeyWasReleased(ScanCode::Grave)) {
        InfoPanelVisible = InfoPanelVisible != kPanelHidden ? kPanelHidden : kPanelShown;
    }
    if (KeyWasReleased(ScanCode::F5)) DisplayReopenPending = kReopenAsked;
}
