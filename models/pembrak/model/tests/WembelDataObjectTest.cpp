#include "models/pembrak/model/WembelDataObject.h"
#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak::Wembel
{
namespace
{
const juce::Identifier kPast("Probe_Past");
const juce::Identifier kBelow("Probe_Below");
const juce::Identifier kLevel("Probe_Level");
const juce::Identifier kSecondLevel("Probe_SecondLevel");

// Declares a few rows as a model's object does.
class Probe : public WembelDataObject
{
public:
    explicit Probe(editor_core::AsyncIoProcessor& io, foundation::testing::ManualClock& clock)
        : WembelDataObject(io, testing::manualHooks(clock))
    {
        addTableParameter(kPast, 505, true);
        addTableParameter(kBelow, -1, false);
        addTableParameter(kLevel, 10, true, 12, 3);
        addTableParameter(kSecondLevel, 10, true, 0);
    }

    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }

    using WembelDataObject::isTableParameter;
};

TEST(ParameterNames, TrackThenGroupThenName)
{
    struct Case
    {
        int row;
        std::optional<int> track;
        const char* expected;
    };
    const Case cases[] = {
        {58, std::nullopt, "Filter Frequency"}, {10, 0, "T1 Track Level"}, {10, 12, "T13 Track Level"},
        {270, std::nullopt, "BDHD Tune"},       {58, 3, "T4 Filter Frequency"}, {0, std::nullopt, "Error"},
    };
    for (const auto& c : cases)
        {
        const auto& entry = getParameterTableEntry(c.row);
        EXPECT_EQ(editor_core::makeParameterName(entry.group, entry.name, c.track), juce::String(c.expected)) << c.row;
    }
}

TEST(WembelDataObject, RowsOutsideTheTableTakeRowZeroAndKeepTheirIndex)
{
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    Probe probe(unit.processor(), clock);

    for (const auto& [id, index] : {std::pair{kPast, 505}, std::pair{kBelow, -1}})
    {
        int min = -1, max = -1;
        ASSERT_TRUE(probe.getRange(id, min, max));
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 0);
        EXPECT_EQ(probe.getParameterName(id), "Error");
        EXPECT_EQ(probe.getParameterInfo(id)->logicalNumber, index);
        EXPECT_EQ(probe.getParameterInfo(id)->deviceParameterId, 0);
    }
    EXPECT_TRUE(probe.isTableParameter(kPast));
    EXPECT_FALSE(probe.isTableParameter(kBelow)) << "a negative logical id is no table parameter";

    // The first identifier declared with a logical id keeps it.
    EXPECT_EQ(probe.getIdentifierForLogicalId(10), kLevel);
    EXPECT_EQ(probe.getIdentifierForLogicalId(505), juce::Identifier());
    const auto info = probe.getParameterInfo(kLevel);
    EXPECT_EQ(info->trackIndex, 12);
    EXPECT_EQ(info->hostGroup, 3);
    EXPECT_TRUE(info->exposedToHost);
    EXPECT_EQ(probe.getParameterIds(3), std::vector<juce::Identifier>{kLevel});
    EXPECT_EQ(probe.getParameterIds(0), (std::vector<juce::Identifier>{kPast, kSecondLevel}));
    EXPECT_EQ(probe.getSectionIds(-1), (std::vector<juce::Identifier>{kPast, kBelow, kLevel, kSecondLevel}));
}
} // namespace
} // namespace linqora::pembrak::Wembel
