#pragma once

// The second-generation kit synths' arrangement of the window's content, in
// unscaled units: logo, zoom, unit selector and total recall from the left;
// section tabs, the keyboard toggle (and the pads toggle, for a model with
// one), sidechain, the standalone program's capture button and sync settings
// from the right; the keyboard or the pads above the footer, the hidden
// notice label over the pages. Message thread.

namespace linqora::editor_window
{
class MainContentComponent;

void layOutKitSynthContent(MainContentComponent& content);
} // namespace linqora::editor_window
