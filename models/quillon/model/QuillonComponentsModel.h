#pragma once

// What the shared editor components (sound browser, tag panel, pads) read of
// the Quillon: eight audio tracks "TRK 1" .. "TRK 8" whose sounds any of the
// four machines may play, the settings that hold the active edit track and
// announce each record, the device interface's pool and library. A pad is a
// plain button named after its track. Message thread, except the pool and
// the library, which the components' jobs also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

#include <memory>

namespace linqora::quillon
{
class QuillonAudioProcessor;

std::unique_ptr<editor_core::ComponentsModelInterface> makeQuillonComponentsModel(QuillonAudioProcessor& processor);
} // namespace linqora::quillon
