#pragma once

// What the shared editor components (the preset browser's tables and track
// keys, the tag panel, the pads) read of the Quillon II: sixteen tracks
// "TRK 1" .. "TRK 16" whose presets any of the seven machines may play, the
// settings that hold the active edit track and announce each record, the
// device interface's preset pool and library. The pads are the editor's:
// until the editor hands in its pad maker, a pad is a plain button named
// after its track. Message thread, except the pool and the library, which
// the components' jobs also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

#include <memory>

namespace linqora::quillon2
{
class Quillon2AudioProcessor;

std::unique_ptr<editor_core::ComponentsModelInterface> makeQuillon2ComponentsModel(Quillon2AudioProcessor& processor);
} // namespace linqora::quillon2
