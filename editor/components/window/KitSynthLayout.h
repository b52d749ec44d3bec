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
// The same with the header's items laid out on its first headerWidth pixels
// (the whole width when it is narrower): for content wider than the window
// shows, whose right-hand items would otherwise lie past the window's edge.
void layOutKitSynthContentWithHeaderWidth(MainContentComponent& content, int headerWidth);
} // namespace linqora::editor_window
