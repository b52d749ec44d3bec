/*
 * Exercises a data object whose parameters come from table entries. A small test object registers
 * three integer entries and a name; the tests then convert values between stored and shown form,
 * look parameters up by their various numbers, and read what is sent from a simulated unit link.
 * Stored values are what travels to the unit, while shown values are the scaled ones.
 */
#include "editor/core/testing/UnitLink.h"
#include "foundation/testing/ManualClock.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::solvenar
{
namespace
{
using editor_core::testing::Entry;

const juce::Identifier kDepth("Test_Depth");
const juce::Identifier kGain("Test_Gain");
const juce::Identifier kAmount("Test_Amount");
const juce::Identifier kName("Test_Name");
// Never registered: it stands for an unknown parameter in the tests below.
const juce::Identifier kOther("Test_Other");

// A bipolar entry starts at its centre, 0x4000, and a unipolar one at 0. The envelope flag is the
// opposite of the LFO flag, so a lookup that mixes up the two is noticed.
EntryDescription entry(int tableIndex, int deviceNumber, int protocolId, int maximum, int step, bool bipolar,
                       bool highResolution, bool lfo)
{
    EntryDescription description;
    description.tableIndex = tableIndex;
    description.deviceNumber = deviceNumber;
    description.protocolId = protocolId;
    description.maximum = maximum;
    description.defaultValue = bipolar ? 0x4000 : 0;
    description.step = step;
    description.bipolar = bipolar;
    description.highResolution = highResolution;
    description.name = "Long Name";
    description.groupName = "Group";
    description.lfoDestination = lfo;
    description.envelopeDestination = ! lfo;
    return description;
}

// Three entries of the kinds a table holds, sent as item 9.
class TestObject : public SolvenarDataObject
{
public:
    static constexpr uint8_t kItem = 9;

    TestObject(editor_core::AsyncIoProcessor& io, Hooks hooks) : SolvenarDataObject(io, std::move(hooks))
    {
        // The three differ on purpose: kDepth is bipolar, kGain bipolar and high-resolution,
        // kAmount unipolar. The last argument decides whether the host sees the parameter, and
        // kGain is the one held back.
        registerEntry(kDepth, entry(34, 36, 42, 0x7F80, 0x80, true, false, true), true);
        registerEntry(kGain, entry(17, 6, 25, 0x7F00, 0x100, true, true, false), false);
        registerEntry(kAmount, entry(40, 34, 48, 0x7F00, 0x100, false, false, true), true);
        addStringParameter(kName, "NEW");
    }
    bool transmitValueToMachine(const juce::Identifier& id, int value) override
    {
        return queueParameterMessage(kItem, id, value);
    }
    bool transmitToMachine(const juce::Identifier& id) override { return transmitRegisteredIntValue(id); }
};

struct SolvenarDataObjectTest : ::testing::Test
{
    // The clock and the link come before the object that uses them, so they are destroyed after
    // it.
    foundation::testing::ManualClock clock;
    editor_core::testing::UnitLink unit;
    editor_core::StoppedFirst<TestObject> object{unit.processor(), editor_core::testing::manualHooks(clock)};
};

TEST_F(SolvenarDataObjectTest, ShownAndStoredValuesConvertByOffsetAndStepTruncated)
{
    struct Case
    {
        juce::Identifier id;
        int stored;
        int shown;
    };
    // Shown is (stored - offset) / step, truncated towards zero. For kDepth, 0x7F80 gives 0x3F80 /
    // 0x80 = 127 and 0x3FFF gives -1 / 128 = 0. High-resolution kGain divides by a 256th of its
    // step, here 1, so 0x7F00 shows as 0x3F00. An unregistered id passes through unchanged.
    const Case cases[] = {
        {kDepth, 0x4000, 0},    {kDepth, 0, -128},       {kDepth, 0x7F80, 127},   {kDepth, 0x4000 - 1, 0},
        {kGain, 0x4000, 0},     {kGain, 0x7F00, 0x3F00}, {kAmount, 0x7F00, 127},  {kAmount, 0x7FFF, 127},
        {kOther, -5, -5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(object.unscaleValue(c.id, c.stored), c.shown) << c.id.toString() << " " << c.stored;

    EXPECT_EQ(object.scaleValue(kDepth, -128), 0);
    EXPECT_EQ(object.scaleValue(kGain, 0x3F00), 0x7F00);
    // The offset is added before truncating: -1.9 * 128 = -243.2, and 16384 - 243.2 = 16140.8
    // becomes 16140, which is 244 below the centre. Truncating the product first would give 243.
    EXPECT_EQ(object.scaleDoubleValue(kDepth, -1.9), 0x4000 - 244);
    EXPECT_EQ(object.scaleDoubleValue(kAmount, 1.5), 0x180);
    EXPECT_EQ(object.scaleDoubleValue(kOther, -7.9), -7);
}

TEST_F(SolvenarDataObjectTest, TheRegistrationDescribesTheParameter)
{
    const auto info = object.getParameterInfo(kDepth);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Test_Depth");
    // The table index, device number and protocol id are three separate numberings; distinct
    // values (34, 36, 42) reveal a swap.
    EXPECT_EQ(info->logicalNumber, 34);
    EXPECT_EQ(info->destinationNumber, 36);
    EXPECT_EQ(info->deviceParameterId, 42);
    EXPECT_TRUE(info->exposedToHost);
    EXPECT_EQ(info->hostGroup, 0);
    EXPECT_EQ(info->displayName, juce::String("Long Name"));
    EXPECT_EQ(object.getGroupName(kDepth), "Group");
    EXPECT_EQ(object.getGroupName(kOther), "");
    // Starts at -1, a value no entry here has, so that the checks show the call really wrote its
    // results.
    int offset = -1;
    int entryStep = -1;
    ASSERT_TRUE(object.getEntryScaling(kGain, offset, entryStep));
    EXPECT_EQ(offset, 0x4000);
    EXPECT_EQ(entryStep, 0x100) << "a high-resolution entry's own step, not its 256th";
    ASSERT_TRUE(object.getEntryScaling(kAmount, offset, entryStep));
    EXPECT_EQ(offset, 0);
    EXPECT_FALSE(object.getEntryScaling(kName, offset, entryStep));
    int value = 0;
    ASSERT_TRUE(object.getValue(kDepth, value));
    EXPECT_EQ(value, 0x4000);
    EXPECT_EQ(object.getIdentifierForTableIndex(40), kAmount);
    EXPECT_EQ(object.getIdentifierForDeviceNumber(6), kGain);
    EXPECT_EQ(object.deviceNumberOf(kDepth), 36);
    EXPECT_EQ(object.deviceNumberOf(kName), -1);
    EXPECT_FALSE(object.getIdentifierForTableIndex(0).isValid());
    // kGain is absent because it was registered without host exposure.
    EXPECT_EQ(object.getParameterIds(0), (std::vector<juce::Identifier>{kDepth, kAmount}));

    // The return value says whether the id has an entry and the flag carries the answer, so a
    // false flag and an unknown id stay distinguishable.
    bool flag = false;
    ASSERT_TRUE(object.isLfoDestination(kDepth, flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(object.isEnvelopeDestination(kDepth, flag));
    EXPECT_FALSE(flag);
    // The entry helper leaves this flag alone, so the description's default is what is read.
    ASSERT_TRUE(object.isControlInputDestination(kGain, flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(object.isLfoDestination(kOther, flag));
    EXPECT_FALSE(object.isEnvelopeDestination(kName, flag)) << "the name has no entry";
}

TEST_F(SolvenarDataObjectTest, AValueLeavesAsZeroProtocolIdValue)
{
    object.setValueFromMachine(kDepth, 0x7F80, false);
    EXPECT_TRUE(object.transmitToMachine(kDepth));
    // The stored 0x7F80 goes out as it is, not the shown 127, under protocol id 42 and not table
    // index 34 or device number 36.
    EXPECT_EQ(unit.takeEntries(), (std::vector<Entry>{{TestObject::kItem, 0, 0, 42, 0x7F80}}));
    // A name has no integer to send and an unknown id has no entry; both are refused, and the
    // empty queue below proves that nothing was sent.
    EXPECT_FALSE(object.transmitToMachine(kName));
    EXPECT_FALSE(object.transmitToMachine(kOther));
    EXPECT_FALSE(object.transmitValueToMachine(kOther, 1));
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(SolvenarDataObjectTest, NamesRunToThirtyTwoCharactersInTheirOwnCase)
{
    // The cut falls right after "tail", the 32nd character, which drops the comma and the rest.
    object.setValueFromGui2(kName, "Warm Tape Drive with a long tail, longer still");
    juce::String name;
    ASSERT_TRUE(object.getStringValue(kName, name));
    EXPECT_EQ(name, "Warm Tape Drive with a long tail");
    // The lower-case text must come back as it was, with no conversion to capitals.
    object.setStringValueFromMachine(kName, "lead 2");
    ASSERT_TRUE(object.getStringValue(kName, name));
    EXPECT_EQ(name, "lead 2");
}
} // namespace
} // namespace linqora::solvenar
