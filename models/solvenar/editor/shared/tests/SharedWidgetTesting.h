#pragma once

// What the shared Solvenar widget tests use: a data object registering one
// entry of each kind a Solvenar table holds, the widget board and pictures
// of the family's widget tests, and mouse events with modifiers.

#include "editor/core/testing/UnitLink.h"
#include "editor/widgets/tests/WidgetBoard.h"
#include "foundation/testing/ManualClock.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::solvenar::testing
{
using namespace widgets::testing;

inline const juce::Identifier kCoarse("Test_Coarse");
inline const juce::Identifier kFine("Test_Fine");
inline const juce::Identifier kBipolarCoarse("Test_BipolarCoarse");
inline const juce::Identifier kBipolarFine("Test_BipolarFine");
inline const juce::Identifier kUnregistered("Test_Unregistered");

inline EntryDescription describe(int tableIndex, int maximum, int defaultValue, int step, bool bipolar, bool fine)
{
    EntryDescription entry;
    entry.tableIndex = tableIndex;
    entry.deviceNumber = tableIndex;
    entry.protocolId = tableIndex;
    entry.maximum = maximum;
    entry.defaultValue = defaultValue;
    entry.step = step;
    entry.bipolar = bipolar;
    entry.highResolution = fine;
    entry.name = "Entry";
    return entry;
}

class RangeObject : public SolvenarDataObject
{
public:
    RangeObject(editor_core::AsyncIoProcessor& io, Hooks hooks) : SolvenarDataObject(io, std::move(hooks))
    {
        registerEntry(kCoarse, describe(1, 0x7F00, 0x4000, 0x100, false, false), false);
        registerEntry(kFine, describe(2, 32512, 0x100, 0x100, false, true), false);
        registerEntry(kBipolarCoarse, describe(3, 0x7F80, 0x4000, 0x80, true, false), false);
        registerEntry(kBipolarFine, describe(4, 0x7FFF, 0x4000, 0x80, true, true), false);
    }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

struct RangeRig
{
    foundation::testing::ManualClock clock;
    editor_core::testing::UnitLink unit;
    editor_core::StoppedFirst<RangeObject> object{unit.processor(), editor_core::testing::manualHooks(clock)};
};

// A mouse event on `component` at `position`, pressed at `downAt`, with
// modifiers and an event time of its own.
inline juce::MouseEvent eventAt(juce::Component& component, juce::Point<float> position, juce::Point<float> downAt,
                                juce::ModifierKeys mods, juce::Time when = juce::Time::getCurrentTime())
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, &component, &component, when, downAt, when, 1, position != downAt);
}
} // namespace linqora::solvenar::testing
