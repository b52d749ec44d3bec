#pragma once

// For the models' end-to-end editor tests: a knob of the window on the test
// display edits the simulated unit both ways. Dragged through the window's
// peer, its new value reaches the unit as one parameter entry; a value the
// unit then sets (`set-param`) moves the knob at the open editor's next tick.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <functional>

namespace linqora::editor_window::testing
{
// Where the unit keeps the knob's value: the entry's kind, its track and the
// parameter's number on the unit (values in steps of 256).
struct UnitParameter
{
    uint64_t unit;
    int kind;
    int track;
    int number;
};

// `step`: the unit's units per whole step of the knob's value (256 for a
// knob of 0..127; 1 for a high-resolution knob, whose value is the unit's).
inline void expectKnobEditsTheUnitBothWays(juce::Component& window, juce::Slider& knob, const UnitParameter& at,
                                           int dragY, const std::function<bool(const std::function<bool()>&)>& until,
                                           int step = 256)
{
    ASSERT_TRUE(until([&] { return knob.isShowing(); }));
    const double before = knob.getValue();
    const auto centre = knob.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(window, knob, centre, knob, centre.translated(0, dragY)));
    const int turned = static_cast<int>(knob.getValue());
    ASSERT_NE(knob.getValue(), before) << "the drag did not turn the knob";
    const auto entry = fmt::format("type={} index={} keyA={} keyB={} value={}", at.kind, at.track, at.track,
                                   at.number, turned * step);
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameter(at.unit, entry); }))
        << entry << ", the unit's entries:\n"
        << fmt::format("{}", fmt::join(driverhost::testing::reportValues(at.unit, "parameter"), "\n"));

    const int target = 40 * 256 / step;
    const int fromUnit = turned == target ? target + 256 / step : target;
    driverhost::testing::expectControl(
        fmt::format("set-param {:x} {} {} {} {}", at.unit, at.kind, at.track, at.number, fromUnit * step));
    EXPECT_TRUE(until([&] { return knob.getValue() == static_cast<double>(fromUnit); })) << knob.getValue();
}
} // namespace linqora::editor_window::testing
