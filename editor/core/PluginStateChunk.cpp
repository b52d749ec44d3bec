#include "editor/core/PluginStateChunk.h"

#include <juce_data_structures/juce_data_structures.h>

#include <string_view>

namespace linqora::editor_core
{
namespace
{
// Walks the bytes exactly as ValueTree::readFromStream and var::readFromStream
// read them, but checks each count before the reader would act on it: the
// reader reserves child slots, allocates binary blocks and loops over array
// and property counts as the data says, so a few damaged bytes in a saved
// project could otherwise take the host down.
class BoundedReader
{
public:
    BoundedReader(const void* data, size_t size) : input(data, size, false) {}

    enum class Tree { Refused, Valid, Invalid };

    Tree tree(int depth)
    {
        if (depth > kMaxChunkNesting)
            return Tree::Refused;

        switch (name())
        {
            case Name::Empty: return Tree::Invalid;
            case Name::Changed: return Tree::Refused;
            case Name::Kept: break;
        }

        const int numProperties = input.readCompressedInt();
        if (numProperties < 0)
            return Tree::Valid; // the reader gives up on the rest of this tree
        if (! fits(numProperties))
            return Tree::Refused;

        for (int i = 0; i < numProperties; ++i)
        {
            const auto property = name();
            if (property == Name::Changed || (property == Name::Kept && ! value(depth + 1)))
                return Tree::Refused;
        }

        const int numChildren = input.readCompressedInt();
        if (! fits(numChildren))
            return Tree::Refused;

        for (int i = 0; i < numChildren; ++i)
        {
            const auto child = tree(depth + 1);
            if (child == Tree::Refused)
                return Tree::Refused;
            if (child == Tree::Invalid)
                return Tree::Valid; // the reader keeps the children read so far
        }
        return Tree::Valid;
    }

private:
    enum class Name { Empty, Kept, Changed };

    // JUCE reads a name up to a zero byte (or the end) and decodes it as
    // UTF-8; the tree writes it back as the UTF-8 of what was decoded. Bytes
    // that are not valid UTF-8 (a lone lead byte) decode to other characters,
    // so the tree the state writes next would read differently: children
    // cut short, the settings child gone, the state lost at the host's next
    // load. Every name the program writes is written back as read.
    Name name()
    {
        const auto* data = static_cast<const char*>(input.getData());
        const auto start = static_cast<size_t>(input.getPosition());
        const auto decoded = input.readString();
        if (decoded.isEmpty())
            return Name::Empty;
        auto end = static_cast<size_t>(input.getPosition());
        if (end > start && data[end - 1] == 0)
            --end;
        const auto written = std::string_view(decoded.toRawUTF8(), decoded.getNumBytesAsUTF8());
        return written == std::string_view(data + start, end - start) ? Name::Kept : Name::Changed;
    }

    // Every element and every byte takes at least one byte of the data.
    bool fits(int count) { return count <= 0 || count <= input.getNumBytesRemaining(); }

    bool value(int depth)
    {
        if (depth > kMaxChunkNesting)
            return false;

        const int numBytes = input.readCompressedInt();
        if (numBytes <= 0)
            return true;

        // Markers of juce::var's binary form.
        enum : char { Int = 1, BoolTrue = 2, BoolFalse = 3, Double = 4, String = 5, Int64 = 6, Array = 7, Binary = 8 };

        switch (input.readByte())
        {
            case Int: input.skipNextBytes(4); return true;
            case Int64:
            case Double: input.skipNextBytes(8); return true;
            case BoolTrue:
            case BoolFalse: return true;
            case Binary: // allocated at its stated size before it is read
                if (! fits(numBytes - 1))
                    return false;
                input.skipNextBytes(numBytes - 1);
                return true;
            case Array:
            {
                const int count = input.readCompressedInt();
                if (! fits(count))
                    return false;
                for (int i = 0; i < count; ++i)
                    if (! value(depth + 1))
                        return false;
                return true;
            }
            case String:
            default: input.skipNextBytes(numBytes - 1); return true;
        }
    }

    juce::MemoryInputStream input;
};
} // namespace

bool isBoundedValueTreeData(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return true;
    BoundedReader reader(data, size);
    return reader.tree(0) != BoundedReader::Tree::Refused;
}

void writePluginStateChunk(PluginState& state, juce::MemoryBlock& destination)
{
    state.prepareForSave();

    const juce::ScopedLock scopedLock(state.getLock());
    destination.reset();
    juce::MemoryOutputStream stream(destination, false);
    state.getState().writeToStream(stream);
}

bool restorePluginStateChunk(PluginState& state, const void* data, size_t size)
{
    if (data == nullptr || size == 0 || ! isBoundedValueTreeData(data, size))
        return false;

    const auto tree = juce::ValueTree::readFromData(data, size);
    if (! tree.isValid())
        return false;
    return state.restoreState(tree);
}
} // namespace linqora::editor_core
