#pragma once

// What the shared editor components (the tag panel, the sound browser's
// tables and track keys) read of the Marrowin: its four tracks, whose sounds
// the one FM machine plays, the settings that hold the active edit track and
// announce each record, the interface's sound pool and library. Message
// thread, except the pool and the library, which the components' jobs also
// reach.

#include "editor/core/processor/ComponentsModelInterface.h"

#include <memory>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

std::unique_ptr<editor_core::ComponentsModelInterface> makeMarrowinComponentsModel(MarrowinAudioProcessor& processor);
} // namespace linqora::marrowin
