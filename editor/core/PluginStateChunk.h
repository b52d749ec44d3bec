#pragma once

// The plug-in state as the host stores it: the root tree in JUCE's binary
// value-tree form and nothing else (no header, version or compression).
// The standalone program neither writes nor reads it; that choice is the
// processor's.

#include "editor/core/PluginState.h"

#include <juce_core/juce_core.h>

#include <cstddef>

namespace linqora::editor_core
{
// Calls prepareForSave(), then writes the root tree under the state lock into
// `destination`, replacing its contents.
void writePluginStateChunk(PluginState& state, juce::MemoryBlock& destination);

// Reads a tree from the host's bytes and hands it to restoreState() when it is
// valid. False, with the state unchanged, when the bytes hold no tree, hold
// one without a settings child, hold a name that the tree would not write
// back as read (the chunk this state writes next would read differently), or
// are damaged in a way that would make the reader allocate or recurse without
// bound.
bool restorePluginStateChunk(PluginState& state, const void* data, size_t size);

// True when JUCE's value-tree reader can read `data` within the bounds that
// its size implies: no count of elements or bytes larger than what is left,
// no nesting deeper than kMaxChunkNesting, no name that is not written back
// as read. Says nothing about the content.
bool isBoundedValueTreeData(const void* data, size_t size);

inline constexpr int kMaxChunkNesting = 32;
} // namespace linqora::editor_core
