#pragma once
// Keeps the interface's text scale in step with the large-text setting: every label at
// AccessibilitySettings::LargeTextScale times its size while it is on, at its own size otherwise.

namespace tessara {

// Applies the setting now and follows its changes for as long as the running engine lives (calling
// it again changes nothing).
void FollowLargeTextSetting();

} // namespace tessara
