#pragma once

// What the shared editor components (the tag panel, the sound browser's
// tables and track keys) read of the Marrowin II: its sixteen tracks
// ("TRK 1" .. "TRK 16"), on each of which any of the five machines may run,
// the settings that hold the active edit track and announce each record, the
// interface's sound pool and library. Message thread, except the pool and the
// library, which the components' jobs also reach.

#include "editor/core/processor/ComponentsModelInterface.h"

#include <memory>

namespace linqora::marrowin2
{
class Marrowin2AudioProcessor;

std::unique_ptr<editor_core::ComponentsModelInterface> makeMarrowin2ComponentsModel(Marrowin2AudioProcessor& processor);
} // namespace linqora::marrowin2
