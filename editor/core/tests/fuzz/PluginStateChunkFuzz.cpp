// The plug-in state chunk as a host hands it back: restored into a synth's
// state as the processor restores it. A chunk that restores must write a
// chunk that restores again.
#include "editor/core/PluginStateChunk.h"
#include "editor/core/SynthPluginState.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace linqora::editor_core;
    SynthPluginState state({33});
    if (! restorePluginStateChunk(state, data, size))
        return 0;
    juce::MemoryBlock written;
    writePluginStateChunk(state, written);
    SynthPluginState again({33});
    if (! restorePluginStateChunk(again, written.getData(), written.getSize()))
        std::abort();
    return 0;
}
