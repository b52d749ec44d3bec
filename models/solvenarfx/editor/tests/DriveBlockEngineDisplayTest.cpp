// The drive block against the real programs: linqora-driverd serving a
// simulated Solvenar +FX and linqora-engine as the master. The block sits in
// a window of the test's own (the +FX window is built elsewhere) on a
// processor linked through the engine; it shows
// the filter type the unit is set to, and "OFF" clicked through the window's
// peer reaches the unit as one preset-value entry of the filter mode.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/solvenarfx/editor/SolvenarPanel.h"
#include "models/solvenarfx/editor/tests/FxOnTheUnit.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr uint64_t kUnit = 0x5EEDF8;
constexpr int kFilterModeId = 27;
// 2-pole high-pass, running; "OFF" leaves the type and clears the run bit.
constexpr int kRunningHighPass = 9 * 256;
constexpr int kBypassedHighPass = 8 * 256;
constexpr int kHighPassType = 4;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class DriveBlockOnTheUnit : public testing::FxOnTheUnit<SolvenarPanel>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startOnTheUnit(kUnit, {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                                               PresetValue{kFilterModeId, kRunningHighPass}));
        show(1044, 186);
    }

    FilterPanel& filter() { return shown->filter; }
    int storedMode()
    {
        int value = -1;
        processor->getSound().getValue(Preset_FilterMode, value);
        return value;
    }
};

TEST_F(DriveBlockOnTheUnit, ShowsTheUnitsFilterTypeAndOffReachesTheUnitAsOneEntry)
{
    ASSERT_TRUE(until([&] {
        tick();
        return processor->getOutstandingJobCount() == 0 && filter().typeSelector.getSelectedFilterType() == kHighPassType
               && ! filter().getFilterState().bypassed;
    })) << "type " << filter().typeSelector.getSelectedFilterType() << ", mode word " << storedMode() << ", "
        << processor->getOutstandingJobCount() << " jobs outstanding; " << transactions();
    EXPECT_FALSE(filter().bypassButton.getToggleState());

    auto& off = filter().bypassButton;
    const auto centre = off.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(window, off, centre, off, centre)) << "a click: press and release";
    EXPECT_TRUE(filter().getFilterState().bypassed);
    const std::vector<std::string> entry{fmt::format("type={}", kPresetValueKind), fmt::format("keyB={}", kFilterModeId),
                                         fmt::format("value={}", kBypassedHighPass)};
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameterWith(kUnit, entry); })) << parameters();
    const auto writes = driverhost::testing::reportValues(kUnit, "parameter");
    EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                            [](const std::string& w) {
                                return w.find(fmt::format("keyB={} ", kFilterModeId)) != std::string::npos;
                            }),
              1)
        << parameters();
}
} // namespace
} // namespace linqora::solvenarfx
