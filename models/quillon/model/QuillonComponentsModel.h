#pragma once

// What the shared editor components (sound browser, tag panel, pads) read of
// the Quillon: eight audio tracks "TRK 1" .. "TRK 8" whose sounds any of the
// four machines may play, the settings that hold the active edit track and
// announce each record, the device interface's pool and library. The pads
// are the editor's: until the editor hands in its pad maker, a pad is a plain
// button named after its track. Message thread, except the pool and the
// library, which the components' jobs also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

#include <functional>
#include <memory>

namespace linqora::quillon
{
class QuillonAudioProcessor;

using QuillonPadFactory = std::function<std::unique_ptr<juce::Button>(int track)>;

std::unique_ptr<editor_core::ComponentsModelInterface> makeQuillonComponentsModel(QuillonAudioProcessor& processor);

// Hands the processor's components model the editor's pad maker, called with
// each pad's track, 0 .. 7; an empty one brings the plain buttons back.
void setQuillonPadFactory(QuillonAudioProcessor& processor, QuillonPadFactory factory);
} // namespace linqora::quillon
