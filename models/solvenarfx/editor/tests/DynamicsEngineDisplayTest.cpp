// The compressor block in a window against the real programs: linqora-driverd
// serving a simulated +FX and linqora-engine as the master. The processor is
// linked through the engine; the panel shows the unit's threshold, follows a
// threshold set on the unit without writing it back, and a drag of the knee
// graph's threshold through the window's peer reaches the unit as one
// preset-value entry of the threshold a step.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/solvenarfx/editor/CompressorPanel.h"
#include "models/solvenarfx/editor/tests/FxOnTheUnit.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr uint64_t kUnit = 0x5EEDF7;
constexpr int kThresholdId = 360;
constexpr int kPanelWidth = 565;
constexpr int kPanelHeight = 186;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class DynamicsOnTheUnit : public testing::FxOnTheUnit<CompressorPanel>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startOnTheUnit(kUnit, {LINQORA_DRIVER_HOST, LINQORA_ENGINE}));
        show(kPanelWidth, kPanelHeight);
    }

    juce::String presetName() const
    {
        juce::String name;
        processor->getSound().getStringValue(Preset_Name, name);
        return name;
    }
    int threshold() const { return processor->getSound().unscaleValue(Preset_CompressorThreshold, stored()); }
    int stored() const
    {
        int word = -1;
        processor->getSound().getValue(Preset_CompressorThreshold, word);
        return word;
    }
    bool showsThreshold(int steps)
    {
        tick();
        return threshold() == steps && static_cast<int>(shown->thresholdKnob.getValue()) == steps
               && static_cast<int>(shown->kneeGraph.threshold) == steps;
    }
};

TEST_F(DynamicsOnTheUnit, TheCompressorShowsTheUnitsThresholdAndAKneeDragReachesTheUnit)
{
    // The open's reads all end first: the unit's preset is then the one shown.
    ASSERT_TRUE(until([&] {
        tick();
        return processor->getOutstandingJobCount() == 0 && presetName() == "SIMULATED FX";
    })) << processor->getOutstandingJobCount() << " jobs outstanding, preset \"" << presetName() << "\"";
    int defaultWord = 0;
    ASSERT_TRUE(processor->getSound().getDefaultValue(Preset_CompressorThreshold, defaultWord));
    ASSERT_TRUE(until([&] { return showsThreshold(defaultWord >> 8); }))
        << "knob " << shown->thresholdKnob.getValue() << ", stored " << stored();

    setOnTheUnit({kThresholdId, 70 * 256});
    ASSERT_TRUE(until([&] { return showsThreshold(70); }))
        << "knob " << shown->thresholdKnob.getValue() << ", stored " << stored();

    auto& knee = shown->kneeGraph;
    knee.placePoints();
    const juce::Point<int> handle(juce::roundToInt(knee.points[0].x), juce::roundToInt(knee.points[0].y));
    ASSERT_TRUE(testsupport::dragThroughPeer(window, knee, handle, knee, handle.translated(-40, 0)));
    ASSERT_TRUE(until([&] {
        tick();
        return static_cast<int>(shown->thresholdKnob.getValue()) < 70;
    })) << "the drag moves the threshold";
    const int dragged = static_cast<int>(shown->thresholdKnob.getValue());
    EXPECT_EQ(stored(), dragged * 256);
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameterWith(
            kUnit, {fmt::format("type={}", kPresetValueKind), fmt::format("keyB={}", kThresholdId),
                    fmt::format("value={}", dragged * 256)});
    })) << parameters();

    // One preset-value entry a step of the drag, none for the unit's own value.
    std::vector<std::string> writes;
    for (const auto& entry : driverhost::testing::reportValues(kUnit, "parameter"))
        if (entry.find(fmt::format("keyB={} ", kThresholdId)) != std::string::npos)
            writes.push_back(entry);
    ASSERT_FALSE(writes.empty());
    EXPECT_NE(writes.back().find(fmt::format("value={}", dragged * 256)), std::string::npos) << parameters();
    for (size_t k = 0; k < writes.size(); ++k)
    {
        EXPECT_EQ(writes[k].find(fmt::format("type={} ", kPresetValueKind)), 0u) << writes[k];
        EXPECT_EQ(writes[k].find(fmt::format("value={}", 70 * 256)), std::string::npos) << "written back: " << writes[k];
        if (k > 0)
            EXPECT_NE(writes[k], writes[k - 1]) << "a step written twice";
    }
}
} // namespace
} // namespace linqora::solvenarfx
