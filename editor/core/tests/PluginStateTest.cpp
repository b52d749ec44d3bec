/*
 * Covers the state object itself: its default tree, restoring, typed reads and writes, and change
 * messages. The values live in a single settings child below the root, and reads behave
 * differently when that child is absent than when only a property is. Writes and restores change
 * the tree at once but queue their messages, so a test has to call drainMessages before it looks
 * at what a ChangeRecorder received. Several tests drain and take once at the start to get rid of
 * the messages from construction.
 */
#include "editor/core/PluginState.h"

#include "StateTestSupport.h"

#include <thread>

namespace linqora::editor_core
{
namespace testing
{
namespace
{
const std::set<int> kPembrak{33};

// Compared in order with the recorded messages, so the sequence matters here. The restore test
// also goes through it as a plain list of property names.
const std::vector<std::string> kBaseMessages{"AutoSelectDeviceEnabled", "SelectedDeviceUID", "SelectedDeviceName",
                                             "UIScale", "ShowKeyboard", "OutputBusRouting"};

class PluginStateTest : public MessageThreadTest
{
protected:
    // The returned ValueTree is a handle on the state's own data, so setting a property through it
    // changes the state.
    juce::ValueTree settingsOf(const PluginState& state) { return state.getState().getChildWithName(ids::PluginSettings); }
};

TEST_F(PluginStateTest, AFreshStateHoldsTheSixDefaultsInOneSettingsChild)
{
    PluginState state(kPembrak);
    const auto root = state.getState();

    EXPECT_EQ(root.getType(), ids::PluginSettings);
    EXPECT_EQ(root.getNumProperties(), 0);
    ASSERT_EQ(root.getNumChildren(), 1);
    const auto settings = root.getChild(0);
    EXPECT_EQ(settings.getType(), ids::PluginSettings);
    EXPECT_EQ(settings.getNumProperties(), 6);

    EXPECT_EQ(settings[ids::AutoSelectDeviceEnabled], juce::var(true));
    // The default is stored as a plain int, although setInt64Property stores an int64. Both read
    // back through getInt64Property.
    EXPECT_TRUE(settings[ids::SelectedDeviceUID].isInt());
    EXPECT_EQ(static_cast<int>(settings[ids::SelectedDeviceUID]), 0);
    EXPECT_EQ(settings[ids::SelectedDeviceName].toString(), "No Device Selected");
    EXPECT_EQ(static_cast<int>(settings[ids::UIScale]), 100);
    EXPECT_EQ(settings[ids::ShowKeyboard], juce::var(false));
    EXPECT_EQ(settings[ids::OutputBusRouting], identityRouting(20));
}

TEST_F(PluginStateTest, TheDefaultRoutingIsTheIdentityOverTheWidestCompatibleType)
{
    struct Case
    {
        std::set<int> productTypes;
        int channels;
    };
    // A set without any channels still gets a routing, an empty array, rather than no value.
    const Case cases[] = {
        {{33}, 20},        // Pembrak
        {{}, 0},           // no type at all
        {{32}, 0},         // a type without audio
        {{2, 33, 39}, 42}, // the widest one wins
        {{11, 14}, 12},
        {{44, 999}, 36},   // an unknown type has no channels
    };
    for (const auto& c : cases)
    {
        PluginState state(c.productTypes);
        // The default computed on request and the value stored at construction must agree.
        EXPECT_EQ(state.getDefaultOutputBusRouting(), identityRouting(c.channels)) << c.channels;
        EXPECT_EQ(state.getOutputBusRouting(), identityRouting(c.channels)) << c.channels;
    }
}

TEST_F(PluginStateTest, ConstructionAnnouncesTheSixPropertiesInTableOrder)
{
    PluginState state(kPembrak);
    ChangeRecorder recorder;
    state.addChangeListener(&recorder); // the messages are still queued
    drainMessages();
    EXPECT_EQ(recorder.take(), kBaseMessages);
}

TEST_F(PluginStateTest, RestoreAddsWhatIsMissingAndKeepsWhatIsThere)
{
    // Each case restores one tree and looks at a single property afterwards.
    struct Case
    {
        const char* name;
        juce::ValueTree saved;
        juce::Identifier id;
        juce::var expected;
    };
    // Auto-selection depends on whether a uid was saved, not on its value, so a saved 0 also turns
    // it off. Values that are present are kept even when empty, of an unexpected type or unknown
    // to this state.
    const Case cases[] = {
        {"UIScale missing", savedState({{ids::SelectedDeviceName, "Unit"}}), ids::UIScale, 100},
        {"UIScale kept", savedState({{ids::UIScale, 150}}), ids::UIScale, 150},
        {"uid without flag: auto-select off", savedState({{ids::SelectedDeviceUID, 0x1a2b}}),
         ids::AutoSelectDeviceEnabled, false},
        {"uid 0 without flag: auto-select off", savedState({{ids::SelectedDeviceUID, 0}}),
         ids::AutoSelectDeviceEnabled, false},
        {"neither: auto-select on", savedState({{ids::UIScale, 125}}), ids::AutoSelectDeviceEnabled, true},
        {"flag kept beside a uid", savedState({{ids::SelectedDeviceUID, 7}, {ids::AutoSelectDeviceEnabled, true}}),
         ids::AutoSelectDeviceEnabled, true},
        {"name missing", savedState({}), ids::SelectedDeviceName, "No Device Selected"},
        {"empty name kept", savedState({{ids::SelectedDeviceName, ""}}), ids::SelectedDeviceName, ""},
        {"odd type kept as it is", savedState({{ids::UIScale, "large"}}), ids::UIScale, "large"},
        {"routing kept", savedState({{ids::OutputBusRouting, intArray({3, 1})}}), ids::OutputBusRouting,
         intArray({3, 1})},
        {"routing missing", savedState({}), ids::OutputBusRouting, identityRouting(20)},
        {"unknown property kept", savedState({{"SomethingNewer", 5}}), "SomethingNewer", 5},
    };
    for (const auto& c : cases)
    {
        PluginState state(kPembrak);
        ASSERT_TRUE(state.restoreState(c.saved)) << c.name;
        const auto settings = settingsOf(state);
        EXPECT_EQ(settings[c.id], c.expected) << c.name;
        EXPECT_EQ(settings[c.id].toString(), c.expected.toString()) << c.name;
        // Checks presence separately, because reading an absent property simply gives a void
        // value.
        for (const auto& id : kBaseMessages)
            EXPECT_TRUE(settings.hasProperty(juce::Identifier(id))) << c.name << ": " << id;
    }
}

TEST_F(PluginStateTest, RestoreAdoptsTheGivenTreeAndAnnouncesEveryBaseProperty)
{
    PluginState state(kPembrak);
    ChangeRecorder recorder;
    state.addChangeListener(&recorder);
    drainMessages();
    // Discards the messages from construction, which would otherwise be counted with those of the
    // restore.
    recorder.take();

    const auto saved = savedState({{ids::UIScale, 150}});
    ASSERT_TRUE(state.restoreState(saved));
    EXPECT_EQ(state.getState(), saved) << "the tree is shared, not copied";
    // The tree was built with one property and now has six: the defaults are added to the caller's
    // own tree.
    EXPECT_EQ(saved.getChild(0).getNumProperties(), 6);

    drainMessages();
    // Six messages although five values were added: UIScale is announced too, even though its
    // saved value was kept.
    EXPECT_EQ(recorder.take(), kBaseMessages);
}

TEST_F(PluginStateTest, RestoreRefusesATreeWithoutASettingsChild)
{
    juce::ValueTree settingsAlone(ids::PluginSettings); // the settings child saved on its own
    settingsAlone.setProperty(ids::UIScale, 150, nullptr);

    // This root has a child, but of the type "Settings", so having some child is not enough.
    juce::ValueTree otherChild(ids::PluginSettings);
    otherChild.appendChild(juce::ValueTree("Settings"), nullptr);

    const std::pair<const char*, juce::ValueTree> cases[] = {
        {"invalid tree", juce::ValueTree()},
        {"settings child alone", settingsAlone},
        {"child of another type", otherChild},
        {"empty root", juce::ValueTree(ids::PluginSettings)},
    };
    for (const auto& [name, tree] : cases)
    {
        PluginState state(kPembrak);
        state.setIntProperty(ids::UIScale, 125);
        const auto before = state.getState();
        ChangeRecorder recorder;
        // Drained before the listener is added, so the messages from construction and from the
        // write above reach nobody. In the reverse order the final check for silence would fail.
        drainMessages();
        state.addChangeListener(&recorder);

        EXPECT_FALSE(state.restoreState(tree)) << name;
        EXPECT_EQ(state.getState(), before) << name;
        EXPECT_EQ(state.getIntProperty(ids::UIScale, 0), 125) << name;
        drainMessages();
        // A refused tree must not announce anything, or listeners would react to a load that did
        // not happen.
        EXPECT_TRUE(recorder.take().empty()) << name;
    }
}

TEST_F(PluginStateTest, TypedReadsUseTheDefaultOnlyWithoutASettingsChild)
{
    PluginState state(kPembrak);

    // The child exists: a missing property reads as 0 or false, whatever the default.
    EXPECT_EQ(state.getIntProperty("NotCovered", 42), 0);
    EXPECT_FALSE(state.getBoolProperty("NotCovered", true));
    EXPECT_EQ(state.getInt64Property("NotCovered", 42), 0);
    EXPECT_EQ(state.getSelectedDeviceName(), "No Device Selected");
    // With the property gone but the child still there, the name reads as empty text and not as
    // the default.
    state.getState().getChild(0).removeProperty(ids::SelectedDeviceName, nullptr);
    EXPECT_EQ(state.getSelectedDeviceName(), "");
    state.getState().getChild(0).removeProperty(ids::OutputBusRouting, nullptr);
    // The routing follows the same rule: it is void here, and becomes the identity only once the
    // child is missing as well.
    EXPECT_TRUE(state.getOutputBusRouting().isVoid());

    // Without the child every read gives its default.
    state.getState().removeAllChildren(nullptr);
    EXPECT_EQ(state.getIntProperty(ids::UIScale, 42), 42);
    EXPECT_TRUE(state.getBoolProperty(ids::ShowKeyboard, true));
    EXPECT_EQ(state.getInt64Property(ids::SelectedDeviceUID, -5), -5);
    EXPECT_EQ(state.getSelectedDeviceName(), "No Device Selected");
    EXPECT_EQ(state.getSelectedDeviceName("None"), "None");
    EXPECT_EQ(state.getOutputBusRouting(), identityRouting(20));
    // A routing entry falls back on the default routing, so index 3 gives 3. The general element
    // read below has no default to use and gives nothing.
    EXPECT_EQ(state.getOutputBusRoutingEntry(3), 3);
    EXPECT_FALSE(state.getArrayPropertyElement(ids::OutputBusRouting, 0).has_value());

    // A write creates the child again.
    state.setBoolProperty(ids::ShowKeyboard, true);
    ASSERT_EQ(state.getState().getNumChildren(), 1);
    EXPECT_TRUE(state.getBoolProperty(ids::ShowKeyboard, false));
    // The new child holds only what was just written. UIScale is therefore a missing property and
    // reads as 0, neither the 42 passed here nor the usual 100.
    EXPECT_EQ(state.getIntProperty(ids::UIScale, 42), 0);
}

TEST_F(PluginStateTest, TypedWritesStoreTheirTypeAndReadsConvertAsVarDoes)
{
    PluginState state(kPembrak);
    // Wider than 32 bits, so a path through a plain int would lose the upper part.
    const juce::int64 uid = 0x1234567890abLL;
    state.setInt64Property(ids::SelectedDeviceUID, uid);
    state.setIntProperty(ids::UIScale, 175);
    state.setBoolProperty(ids::ShowKeyboard, true);
    state.setSelectedDeviceName(juce::String::fromUTF8("Pembrak \xc3\xa9"));

    auto settings = settingsOf(state);
    EXPECT_TRUE(settings[ids::SelectedDeviceUID].isInt64());
    EXPECT_EQ(state.getInt64Property(ids::SelectedDeviceUID, 0), uid);
    EXPECT_EQ(state.getIntProperty(ids::UIScale, 0), 175);
    EXPECT_TRUE(state.getBoolProperty(ids::ShowKeyboard, false));
    EXPECT_EQ(state.getSelectedDeviceName("x"), juce::String::fromUTF8("Pembrak \xc3\xa9"));

    // Saved values of another type are read through juce::var's conversions.
    settings.setProperty("Text", "150", nullptr);
    settings.setProperty("Flag", 1, nullptr);
    // The text "150" reads as the number 150, and the int 1 stored under "Flag" reads as true. The
    // stored values keep their own types.
    EXPECT_EQ(state.getIntProperty("Text", 0), 150);
    EXPECT_EQ(state.getInt64Property("Text", 0), 150);
    EXPECT_TRUE(state.getBoolProperty("Flag", false));
}

TEST_F(PluginStateTest, TextAndDoubleReadsGiveTheDefaultForAnyMissingProperty)
{
    PluginState state(kPembrak);
    ChangeRecorder recorder;
    state.addChangeListener(&recorder);
    drainMessages();
    recorder.take();

    // Unlike the int and bool reads, a property missing from the child reads as the default.
    EXPECT_EQ(state.getStringProperty("NotCovered", "fallback"), "fallback");
    EXPECT_EQ(state.getDoubleProperty("NotCovered", -3.5), -3.5);

    // Text that begins with digits must stay a string rather than turn into a number.
    state.setStringProperty("Text", "12.BAAAA");
    // -6.25 has an exact binary form, so the comparisons below can ask for equality without a
    // tolerance.
    state.setDoubleProperty("Gain", -6.25);
    EXPECT_TRUE(settingsOf(state)["Text"].isString());
    EXPECT_TRUE(settingsOf(state)["Gain"].isDouble());
    EXPECT_EQ(state.getStringProperty("Text", ""), "12.BAAAA");
    EXPECT_EQ(state.getDoubleProperty("Gain", 0.0), -6.25);
    drainMessages();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"Text", "Gain"}));

    state.getState().removeAllChildren(nullptr);
    // The text was stored a moment ago, but it went with the settings child, so the default
    // applies again.
    EXPECT_EQ(state.getStringProperty("Text", "none"), "none");
    EXPECT_EQ(state.getDoubleProperty("Gain", 1.5), 1.5);
    state.removeChangeListener(&recorder);
}

TEST_F(PluginStateTest, EveryWriteIsAnnouncedEvenWithoutAChange)
{
    PluginState state(kPembrak);
    ChangeRecorder recorder;
    state.addChangeListener(&recorder);
    drainMessages();
    recorder.take();

    // A ValueTree notifies its own listeners only when a value differs, so this message cannot
    // depend on a change in the tree.
    state.setIntProperty(ids::UIScale, 100); // unchanged
    state.setBoolProperty(ids::ShowKeyboard, true);
    state.setInt64Property(ids::SelectedDeviceUID, 5);
    state.setSelectedDeviceName("Unit");
    state.setSelectedDeviceName("Unit");

    drainMessages();
    // The name appears twice because both writes are reported; messages for the same property are
    // not merged.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"UIScale", "ShowKeyboard", "SelectedDeviceUID",
                                                         "SelectedDeviceName", "SelectedDeviceName"}));
}

TEST_F(PluginStateTest, MessagesSentFromOtherThreadsArriveOnTheMessageThread)
{
    PluginState state(kPembrak);
    drainMessages();

    struct ThreadRecorder : ChangeRecorder
    {
        void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
        {
            // Combined with the earlier result, so one delivery on a wrong thread leaves the flag
            // false whatever follows.
            onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
            // Passes the call on, since the base class does the recording that the count below
            // relies on.
            ChangeRecorder::changeListenerCallback(source);
        }
        bool onMessageThread = true;
    } recorder;
    state.addChangeListener(&recorder);

    constexpr int kWrites = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&state, t] {
            // Each thread writes a property of its own, but all of them change the same settings
            // child and the same message queue. The thread number is captured by value because the
            // loop variable moves on.
            for (int i = 0; i < kWrites; ++i)
                state.setIntProperty(ids::AudioInputRouting[static_cast<size_t>(t)], i);
        });
    // All writers must have finished before the queue is drained, or late messages would be
    // missing from the count.
    for (auto& writer : writers)
        writer.join();

    drainMessages();
    // Four threads with 200 writes each make 800 messages, with none lost or merged under load.
    EXPECT_EQ(recorder.take().size(), 4u * kWrites);
    EXPECT_TRUE(recorder.onMessageThread);
    // With one writer per property the last write is certain, so each ends at 199.
    for (size_t t = 0; t < 4; ++t)
        EXPECT_EQ(state.getIntProperty(ids::AudioInputRouting[t], -1), kWrites - 1);
}

TEST_F(PluginStateTest, RoutingEntriesAndArrayElements)
{
    PluginState state(kPembrak);
    EXPECT_EQ(state.getOutputBusRoutingEntry(0), 0);
    EXPECT_EQ(state.getOutputBusRoutingEntry(19), 19);
    // The routing has 20 entries, so 19 is the last index. Both 20 and -1 give no value rather
    // than a default.
    EXPECT_EQ(state.getOutputBusRoutingEntry(20), std::nullopt);
    EXPECT_EQ(state.getOutputBusRoutingEntry(-1), std::nullopt);
    EXPECT_EQ(state.getArrayPropertyElement(ids::OutputBusRouting, 19), juce::var(19));
    EXPECT_EQ(state.getArrayPropertyElement(ids::OutputBusRouting, 20), std::nullopt);
    EXPECT_EQ(state.getArrayPropertyElement(ids::OutputBusRouting, -1), std::nullopt);
    // A property that exists but holds no array gives the same empty result as one that is
    // missing.
    EXPECT_EQ(state.getArrayPropertyElement(ids::UIScale, 0), std::nullopt) << "not an array";
    EXPECT_EQ(state.getArrayPropertyElement("Missing", 0), std::nullopt);

    // The text "4,2,9" is not split into entries, while an array element "5" does become the int
    // 5: only the elements are converted, not the whole.
    const struct
    {
        juce::var saved;
        int index;
        std::optional<int> expected;
    } cases[] = {
        {intArray({4, 2, 9}), 1, 2},
        {intArray({4, 2, 9}), 3, std::nullopt},
        {juce::var("4,2,9"), 0, std::nullopt}, // not an array
        {juce::var(7), 0, std::nullopt},
        {juce::var(juce::Array<juce::var>{juce::var("5")}), 0, 5}, // converted as var converts
    };
    for (const auto& c : cases)
    {
        // One state serves all cases, because each restore replaces the whole tree.
        ASSERT_TRUE(state.restoreState(savedState({{ids::OutputBusRouting, c.saved}})));
        EXPECT_EQ(state.getOutputBusRoutingEntry(c.index), c.expected) << c.saved.toString();
    }

    // What a caller does with the value it got never reaches the state.
    ASSERT_TRUE(state.restoreState(savedState({})));
    auto routing = state.getOutputBusRouting();
    // Changes the array in the caller's hands. Entry 0 must still be 0 in the stored routing, and
    // the default must stay the identity.
    routing.getArray()->set(0, 99);
    EXPECT_EQ(state.getOutputBusRoutingEntry(0), 0);
    EXPECT_EQ(state.getDefaultOutputBusRouting(), identityRouting(20));
}
} // namespace
} // namespace testing
} // namespace linqora::editor_core
