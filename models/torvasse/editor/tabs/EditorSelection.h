#pragma once

// What the kit and sound editor tells the rest of the editor: the track the
// user edits (the on-screen keyboard's, 0..11, or -1 on the kit and FX tabs),
// the tab shown (0..13), and the broadcaster that announces each change. The
// editor reaches them only through these three functions, so where the
// processor keeps them is decided here alone.

#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <atomic>

namespace linqora::torvasse
{
std::atomic<int>& keyboardTrack(TorvasseAudioProcessor& processor);
std::atomic<int>& editorTab(TorvasseAudioProcessor& processor);
foundation::SafeChangeBroadcaster& editorBroadcaster(TorvasseAudioProcessor& processor);
} // namespace linqora::torvasse
