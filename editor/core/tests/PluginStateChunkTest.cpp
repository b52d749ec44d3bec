/*
 * Saves plugin states into host chunks and restores them, covering round trips, old formats and
 * damaged input. Good data goes through chunkOf and restore; bad data is put together byte by
 * byte, because JUCE's own writer would not produce it. A restore either adopts the tree it read
 * or returns false with the former tree still in place, and the refusal tests check both the
 * identity of that tree and a value within it. The check of counts and nesting is also tested
 * directly, at its limits.
 */
#include "editor/core/PluginStateChunk.h"
#include "editor/core/SynthPluginState.h"

#include "StateTestSupport.h"

#include <cstring>

namespace linqora::editor_core
{
namespace testing
{
namespace
{
// The product types given to each state. Type 33 leads to a default output routing of 20 entries,
// which the conversion test expects.
const std::set<int> kPembrak{33};

class PluginStateChunkTest : public MessageThreadTest
{
protected:
    // Takes the state by non-const reference because writing lets it prepare itself first, which
    // may change its properties.
    static juce::MemoryBlock chunkOf(PluginState& state)
    {
        juce::MemoryBlock chunk;
        writePluginStateChunk(state, chunk);
        return chunk;
    }

    static bool restore(PluginState& state, const juce::MemoryBlock& chunk)
    {
        return restorePluginStateChunk(state, chunk.getData(), chunk.getSize());
    }

    // Takes ints so that character literals and numbers above 127 can share one list. Each value
    // becomes a single byte.
    static juce::MemoryBlock rawBytes(std::initializer_list<int> values)
    {
        juce::MemoryBlock block;
        for (const int value : values)
        {
            const auto byte = static_cast<uint8_t>(value);
            block.append(&byte, 1);
        }
        return block;
    }

    // The binary form of a root "PluginSettings" with one settings child that
    // holds `property`, followed by `tail` in place of the child count of the
    // settings child.
    static juce::MemoryBlock withSettingsTail(const juce::MemoryBlock& tail)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out(block, false);
        out.writeString("PluginSettings");
        out.writeCompressedInt(0); // no properties on the root
        out.writeCompressedInt(1); // one child
        out.writeString("PluginSettings");
        // The tail begins where the child's property count belongs, so a leading 0 means no
        // properties and the bytes after it are read as the child count.
        out.write(tail.getData(), tail.getSize());
        return block;
    }
};

TEST_F(PluginStateChunkTest, TheChunkIsTheRootTreeInJucesBinaryFormAndNothingElse)
{
    SynthPluginState state(kPembrak);
    const auto chunk = chunkOf(state);

    EXPECT_EQ(chunk, toChunk(state.getState()));
    const auto prefix = juce::String("PluginSettings");
    ASSERT_GT(chunk.getSize(), static_cast<size_t>(prefix.length()));
    // JUCE writes the type name of the root first, as plain text, so a chunk can be recognised by
    // its first 14 bytes.
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(chunk.getData()), prefix.length()), prefix);

    const auto read = juce::ValueTree::readFromData(chunk.getData(), chunk.getSize());
    EXPECT_TRUE(read.isEquivalentTo(state.getState()));
    ASSERT_EQ(read.getNumChildren(), 1);
    // The full set of a SynthPluginState, against the six properties of a plain PluginState.
    EXPECT_EQ(read.getChild(0).getNumProperties(), 20);

    // Writing replaces what the host's block held before.
    juce::MemoryBlock reused(4096, true);
    // Equality covers the size too, so none of the 4096 zero bytes may remain after the chunk.
    writePluginStateChunk(state, reused);
    EXPECT_EQ(reused, chunk);
}

TEST_F(PluginStateChunkTest, EveryPropertyRoundTripsThroughTheChunk)
{
    SynthPluginState saved(kPembrak);
    // The top bit is set, so the value is negative as an int64. This shows that all 64 bits and
    // the sign survive.
    saved.setInt64Property(ids::SelectedDeviceUID, static_cast<juce::int64>(0xfedcba9876543210ULL));
    saved.setBoolProperty(ids::AutoSelectDeviceEnabled, false);
    saved.setSelectedDeviceName(juce::String::fromUTF8("Studio \xe2\x80\x93 left"));
    saved.setIntProperty(ids::UIScale, 150);
    saved.setBoolProperty(ids::ShowKeyboard, true);
    // Set on the tree itself, with four entries where the default has 20. After loading, entry 3
    // must be 1 and entry 4 must be absent, so the list is not padded with defaults.
    saved.getState().getChild(0).setProperty(ids::OutputBusRouting, intArray({19, 18, 0, 1}), nullptr);
    saved.setIntProperty(ids::SyncMode, 3);
    saved.setBoolProperty(ids::TotalRecallAutoSyncEnabled, true);
    saved.setIntProperty(ids::TotalRecallSessionId, 0x7abc1234);
    juce::MemoryBlock project;
    // Appends one byte of the counter per pass. The total of 70000 is more than a 16-bit length
    // could count.
    for (int i = 0; i < 70000; ++i)
        project.append(&i, 1);
    saved.setTotalRecallData(project);
    // Only inputs 0 and 7 are routed. Input 1 is read below to show that an untouched one stays at
    // -1.
    saved.setAudioInputRouting(0, 3);
    saved.setAudioInputRouting(7, 11);
    saved.setBoolProperty(ids::OpenedKeyboard, true);

    SynthPluginState loaded(kPembrak);
    ASSERT_TRUE(restore(loaded, chunkOf(saved)));

    EXPECT_TRUE(loaded.getState().isEquivalentTo(saved.getState()));
    EXPECT_EQ(loaded.getInt64Property(ids::SelectedDeviceUID, 0), static_cast<juce::int64>(0xfedcba9876543210ULL));
    EXPECT_FALSE(loaded.getBoolProperty(ids::AutoSelectDeviceEnabled, true));
    EXPECT_EQ(loaded.getSelectedDeviceName(), juce::String::fromUTF8("Studio \xe2\x80\x93 left"));
    EXPECT_EQ(loaded.getIntProperty(ids::UIScale, 0), 150);
    EXPECT_TRUE(loaded.getBoolProperty(ids::ShowKeyboard, false));
    EXPECT_EQ(loaded.getOutputBusRoutingEntry(0), 19);
    EXPECT_EQ(loaded.getOutputBusRoutingEntry(3), 1);
    EXPECT_EQ(loaded.getOutputBusRoutingEntry(4), std::nullopt);
    EXPECT_EQ(loaded.getIntProperty(ids::SyncMode, 0), 3);
    EXPECT_TRUE(loaded.getBoolProperty(ids::TotalRecallAutoSyncEnabled, false));
    EXPECT_EQ(loaded.getIntProperty(ids::TotalRecallSessionId, 0), 0x7abc1234);
    // The two defaults differ, so the values could not match merely because both states had lost
    // their settings child.
    EXPECT_EQ(loaded.getInt64Property(ids::TotalRecallTimestamp, 0), saved.getInt64Property(ids::TotalRecallTimestamp, 1));
    EXPECT_TRUE(loaded.hasTotalRecallSession());
    juce::MemoryBlock out;
    ASSERT_TRUE(loaded.getTotalRecallData(out));
    // Compares the data after it has been stored, written, read and unpacked again, byte for byte.
    EXPECT_EQ(out, project);
    EXPECT_EQ(loaded.getAudioInputRouting(0), 3);
    EXPECT_EQ(loaded.getAudioInputRouting(7), 11);
    EXPECT_EQ(loaded.getAudioInputRouting(1), -1);
    EXPECT_TRUE(loaded.getBoolProperty(ids::OpenedKeyboard, false));
}

TEST_F(PluginStateChunkTest, ChunksOfOlderVersionsLoadWithTheirKeysConverted)
{
    struct Case
    {
        const char* name;
        juce::ValueTree saved;
        // Values the settings must hold after loading; the keys in `gone` must have been removed
        // by the conversion.
        std::vector<std::pair<juce::Identifier, juce::var>> expected;
        std::vector<juce::Identifier> gone;
    };
    // Sync off gives mode 1 even when the song position flag is set; sync on without that flag
    // gives 2, and so does a save with neither key. A saved uid without the auto-selection flag
    // turns auto-selection off, while a save with no uid turns it on.
    const Case cases[] = {
        {"sync on without song position",
         savedState({{ids::SeqSyncEnabled, true}, {ids::SeqSyncSppEnabled, false}}),
         {{ids::SyncMode, 2}},
         {ids::SeqSyncEnabled, ids::SeqSyncSppEnabled}},
        {"sync off", savedState({{ids::SeqSyncEnabled, false}, {ids::SeqSyncSppEnabled, true}}), {{ids::SyncMode, 1}},
         {ids::SeqSyncEnabled, ids::SeqSyncSppEnabled}},
        {"misnamed auto-sync flag", savedState({{ids::PluginSettings, true}}),
         {{ids::TotalRecallAutoSyncEnabled, true}},
         {ids::PluginSettings}},
        {"a unit chosen before auto-selection existed", savedState({{ids::SelectedDeviceUID, 0x1a2b}}),
         {{ids::AutoSelectDeviceEnabled, false}, {ids::SelectedDeviceUID, 0x1a2b}, {ids::UIScale, 100}},
         {}},
        {"the oldest settings", savedState({{ids::SelectedDeviceName, "Unit"}}),
         {{ids::AutoSelectDeviceEnabled, true},
          {ids::SelectedDeviceName, "Unit"},
          {ids::SyncMode, 2},
          {ids::TotalRecallDataCompressed, ""},
          {ids::AudioInputRouting[4], -1},
          {ids::OutputBusRouting, identityRouting(20)}},
         {}},
    };
    for (const auto& c : cases)
    {
        SynthPluginState state(kPembrak);
        ASSERT_TRUE(restore(state, toChunk(c.saved))) << c.name;
        const auto settings = state.getState().getChild(0);
        // The count is the same whichever keys were saved: missing ones are filled in and
        // converted ones dropped. An old key left behind would make it 21.
        EXPECT_EQ(settings.getNumProperties(), 20) << c.name;
        for (const auto& [id, value] : c.expected)
            EXPECT_EQ(settings[id], value) << c.name << ": " << id.toString();
        for (const auto& id : c.gone)
            EXPECT_FALSE(settings.hasProperty(id)) << c.name << ": " << id.toString();

        // Saved again, the converted state stays as it is.
        SynthPluginState reloaded(kPembrak);
        // Conversion must settle after one pass. If it changed its own output, a project would
        // drift each time the host saved and loaded it.
        ASSERT_TRUE(restore(reloaded, chunkOf(state))) << c.name;
        EXPECT_TRUE(reloaded.getState().isEquivalentTo(state.getState())) << c.name;
    }
}

TEST_F(PluginStateChunkTest, HostDataThatHoldsNoUsableStateLeavesTheStateAlone)
{
    // A tree with the right type name but no child below it. The root and its settings child share
    // that name, so the type alone does not tell them apart.
    juce::ValueTree settingsAlone(ids::PluginSettings);
    settingsAlone.setProperty(ids::UIScale, 150, nullptr);
    const auto fullChunk = toChunk(savedState({{ids::UIScale, 150}}));

    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
    };
    // The cut at 16 bytes keeps the 14 letters of the root's name, its terminator and the property
    // count of 0, and ends just before the child count. In the damaged counts, a size byte of 4 is
    // followed by four little-endian bytes that make 2147483647.
    const Case cases[] = {
        {"no bytes", juce::MemoryBlock()},
        {"text", juce::MemoryBlock("<PluginSettings/>", 17)},
        {"zeros", juce::MemoryBlock(64, true)},
        {"settings child saved alone", toChunk(settingsAlone)},
        {"another tree", toChunk(juce::ValueTree("Other"))},
        {"root only, cut short", juce::MemoryBlock(fullChunk.getData(), 16)},
        // Damaged counts that the reader would act on before noticing the end.
        {"huge child count", withSettingsTail(rawBytes({0, 4, 0xff, 0xff, 0xff, 0x7f}))},
        {"huge property count", withSettingsTail(rawBytes({4, 0xff, 0xff, 0xff, 0x7f}))},
        {"huge binary value",
         withSettingsTail(rawBytes({1, 1, 'B', 0, 4, 0xff, 0xff, 0xff, 0x7f, 8, 0}))},
        {"huge array", withSettingsTail(rawBytes({1, 1, 'A', 0, 1, 2, 7, 4, 0xff, 0xff, 0xff, 0x7f, 0}))},
    };
    for (const auto& c : cases)
    {
        SynthPluginState state(kPembrak);
        // 125 is neither the default of 100 nor the 150 in the chunks, so both a reset and a
        // partial load would be noticed.
        state.setIntProperty(ids::UIScale, 125);
        const auto before = state.getState();
        EXPECT_FALSE(restorePluginStateChunk(state, c.data.getData(), c.data.getSize())) << c.name;
        // ValueTree equality asks whether both refer to the same tree, not whether they look
        // alike. A change made inside that tree would pass, which is why the value is checked as
        // well.
        EXPECT_EQ(state.getState(), before) << c.name;
        EXPECT_EQ(state.getIntProperty(ids::UIScale, 0), 125) << c.name;
    }
    SynthPluginState state(kPembrak);
    // A null pointer is refused even when the size given with it is not zero.
    EXPECT_FALSE(restorePluginStateChunk(state, nullptr, 10));
}

// JUCE reads some names that are not valid UTF-8 (here a lone lead byte of a
// four-byte character in the root's type) but writes back other bytes, and
// the tree then written reads without its settings child: such a chunk would restore now and be lost at
// the host's next load, so it is refused (the fuzz target found it). Names of
// valid UTF-8 beyond ASCII are the program's own and keep loading.
TEST_F(PluginStateChunkTest, AChunkWhoseNamesDoNotReadBackAsWrittenIsRefused)
{
    auto withRootType = [](const char* type) {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out(block, false);
        // Written as raw bytes with the terminator, so that invalid sequences reach the chunk
        // unchanged instead of passing through a juce::String.
        out.write(type, std::strlen(type) + 1);
        out.writeCompressedInt(0);
        out.writeCompressedInt(1);
        out.writeString("PluginSettings");
        out.writeCompressedInt(0);
        out.writeCompressedInt(0);
        // Trims the block to the bytes written. The stream reserves more room than it uses, and
        // the block is returned while the stream still exists.
        out.flush();
        return block;
    };
    // As found: the settings child's name runs to the end of the bytes, and
    // the child count is larger than the children present.
    const auto found = rawBytes({0xf0, 0, 0, 1, 5, 'P', 'l', 'u', 'g', 'i', 'n', 'S', 'e', 't', 't', 'i', 'n', 'g', 's'});
    // As found: a property of the settings child named by lone lead bytes.
    const auto foundProperty = rawBytes({'s', 0, 0, 1, 1, 'P', 'l', 'u', 'g', 'i', 'n', 'S', 'e', 't', 't', 'i', 'n', 'g',
                                         's', 0, 1, 5, 0xe0, 0xe0, 0xe0, 0xe0, 0xe0});
    // Keeps both type names intact and puts the odd bytes in a property name, so the names of
    // properties are covered as well as those of nodes.
    auto withSettingsProperty = [](const char* name) {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out(block, false);
        out.writeString("PluginSettings");
        out.writeCompressedInt(0);
        out.writeCompressedInt(1);
        out.writeString("PluginSettings");
        out.writeCompressedInt(1);
        out.write(name, std::strlen(name) + 1);
        juce::var(150).writeToStream(out);
        out.writeCompressedInt(0);
        out.flush();
        return block;
    };
    // The first two are the byte sequences described above; the others confine the fault to one
    // name each, alone or after readable letters.
    for (const auto& chunk : {found, foundProperty, withRootType("\xf0"), withRootType("Plugin\xf0"),
                              withSettingsProperty("UIScale\xe0")})
    {
        SynthPluginState state(kPembrak);
        state.setIntProperty(ids::UIScale, 125);
        const auto before = state.getState();
        EXPECT_FALSE(restore(state, chunk)) << juce::String::toHexString(chunk.getData(), static_cast<int>(chunk.getSize()));
        EXPECT_EQ(state.getState(), before);
    }

    // The first root type is not "PluginSettings" and still loads: what counts is the settings
    // child and names that survive being written again.
    for (const auto& chunk : {withRootType("Einstellungen \xc3\xbc \xe2\x80\x93"), withSettingsProperty("Gr\xc3\xb6\xc3\x9fe")})
    {
        SynthPluginState state(kPembrak);
        ASSERT_TRUE(restore(state, chunk));
        SynthPluginState again(kPembrak);
        // Goes through a second save and load, the very step in which the refused names would lose
        // the settings child.
        EXPECT_TRUE(restore(again, chunkOf(state)));
        EXPECT_TRUE(again.getState().isEquivalentTo(state.getState()));
    }
}

TEST_F(PluginStateChunkTest, NestingDeeperThanAnyStateIsRefused)
{
    // A root and its settings child, then a chain of `depth` nodes, written
    // byte by byte: a tree this deep could not even be built and written.
    auto nested = [](int depth) {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out(block, false);
        out.writeString("PluginSettings");
        out.writeCompressedInt(0);
        out.writeCompressedInt(1);
        // Runs depth + 1 times, since pass 0 writes the settings child. Each node announces one
        // child except the last, and as counts precede the children, no closing bytes are needed.
        for (int i = 0; i <= depth; ++i)
        {
            out.writeString(i == 0 ? "PluginSettings" : "Node");
            out.writeCompressedInt(0);
            out.writeCompressedInt(i == depth ? 0 : 1);
        }
        out.flush();
        return block;
    };
    // nested(d) has d + 1 levels below the root, so this one has exactly kMaxChunkNesting and is
    // the deepest that passes. One level more must fail.
    const auto deepest = nested(kMaxChunkNesting - 1);
    EXPECT_TRUE(isBoundedValueTreeData(deepest.getData(), deepest.getSize()));
    const auto tooDeep = nested(kMaxChunkNesting);
    EXPECT_FALSE(isBoundedValueTreeData(tooDeep.getData(), tooDeep.getSize()));

    // JUCE's reader calls itself once per level, so a chain this long has to be turned away before
    // the tree is read.
    const auto stackBreaker = nested(300000);
    PluginState state(kPembrak);
    const auto before = state.getState();
    EXPECT_FALSE(restore(state, stackBreaker));
    EXPECT_EQ(state.getState(), before);

    PluginState shallow(kPembrak);
    // Shows that restoring accepts what the bounds check accepts, right up to the limit.
    EXPECT_TRUE(restore(shallow, deepest));
}

TEST_F(PluginStateChunkTest, EveryTreeThatJuceWritesPassesTheBoundsCheck)
{
    juce::ValueTree root(ids::PluginSettings);
    juce::ValueTree settings(ids::PluginSettings);
    root.appendChild(settings, nullptr);
    // The properties from here on go through the kinds of value a tree can store, including empty
    // ones and an array within an array, since each kind has its own layout for the check to walk
    // through.
    settings.setProperty("Int", -7, nullptr);
    settings.setProperty("Int64", juce::int64{1} << 40, nullptr);
    settings.setProperty("Double", 0.25, nullptr);
    settings.setProperty("True", true, nullptr);
    settings.setProperty("False", false, nullptr);
    settings.setProperty("Empty", "", nullptr);
    settings.setProperty("Text", juce::String::repeatedString("abc", 5000), nullptr);
    settings.setProperty("Binary", juce::var(juce::MemoryBlock(3000, true)), nullptr);
    settings.setProperty("EmptyBinary", juce::var(juce::MemoryBlock()), nullptr);
    juce::Array<juce::var> inner{1, "two", juce::var(juce::Array<juce::var>{3, 4.5})};
    settings.setProperty("Array", juce::var(inner), nullptr);
    settings.setProperty("EmptyArray", juce::var(juce::Array<juce::var>()), nullptr);
    // 300 children need a count of two bytes, so the check has to handle more than single-byte
    // counts.
    for (int i = 0; i < 300; ++i)
        root.appendChild(juce::ValueTree("Extra").setProperty("i", i, nullptr), nullptr);

    const auto chunk = toChunk(root);
    EXPECT_TRUE(isBoundedValueTreeData(chunk.getData(), chunk.getSize()));

    PluginState state(kPembrak);
    ASSERT_TRUE(restore(state, chunk));
    // The settings child plus the 300 extra ones: children the state does not know are kept on
    // restore.
    EXPECT_EQ(state.getState().getNumChildren(), 301);
    EXPECT_EQ(state.getState().getChild(0)["Text"].toString().length(), 15000);
}

TEST_F(PluginStateChunkTest, TheStatePreparesItselfBeforeItIsWritten)
{
    struct PreparingState : SynthPluginState
    {
        using SynthPluginState::SynthPluginState;
        // Counts up before storing, so the chunk holds 1 only if the call came exactly once and
        // before the tree was written.
        void prepareForSave() override { setIntProperty("PreparedAt", ++saves); }
        int saves = 0;
    } state(kPembrak);

    const auto chunk = chunkOf(state);
    const auto read = juce::ValueTree::readFromData(chunk.getData(), chunk.getSize());
    EXPECT_EQ(read.getChild(0)["PreparedAt"], juce::var(1));
}
} // namespace
} // namespace testing
} // namespace linqora::editor_core
