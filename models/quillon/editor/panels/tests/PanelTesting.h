#pragma once

// What the Quillon panels' tests share: a Quillon processor without a unit
// whose update timer the test ticks, the editor's look in force, a recording
// menu runner, the sound of one track and the FX track's object, user turns
// and right clicks, the unit's values as they arrive and the live modulation
// ranges of a track.

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::quillon::testing
{
#ifndef LINQORA_PANEL_PICTURES
#define LINQORA_PANEL_PICTURES "gallery/quillon-panels"
#endif

inline juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

struct PanelFixture : ::testing::Test
{
    static constexpr int kTrack = 2;
    static constexpr int kFxTrack = 16;

    // One pass of the processor's data-update timer: every listener hears
    // what changed.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // The unit's value of a parameter, as it arrives, then heard.
    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int stored)
    {
        data.setValueFromMachine(id, stored, false);
        tick();
    }

    static int value(const editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        int out = -1;
        EXPECT_TRUE(data.getValue(id, out)) << id.toString();
        return out;
    }

    static int number(const editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        const auto info = data.getParameterInfo(id);
        EXPECT_TRUE(info.has_value()) << id.toString();
        return info ? info->destinationNumber : -1;
    }

    // A value the user sets: from elsewhere first, so that it is a change.
    static void turn(juce::Slider& control, double to)
    {
        control.setValue(to == control.getMinimum() ? control.getMaximum() : control.getMinimum(),
                         juce::dontSendNotification);
        control.setValue(to, juce::sendNotificationSync);
    }

    // A press of the button at the control's centre (or at `at`), as the
    // panel hears it.
    static void clickOn(juce::Component& panel, juce::Component& control, juce::ModifierKeys::Flags button,
                        juce::Point<int> at = {-1, -1})
    {
        const auto point = at.x < 0 ? control.getLocalBounds().getCentre() : at;
        panel.mouseDown(editor_components::testing::clickAt(control, point, button));
    }

    // The track's live range of a modulation entry becomes (min(a, b, 0),
    // max(a, b, 0)), as two of the unit's frames leave it.
    void modulate(int track, int entry, float a, float b)
    {
        auto& states = rig.processor->getModulationStates(track);
        states.setValue(entry, a);
        states.accumulate();
        states.setValue(entry, b);
        states.accumulate();
    }

    editor_components::testing::ScopedLook look;
    QuillonRig rig;
    Quillon::Kit& kit = rig.processor->getKit();
    Quillon::Sound& sound = kit.getSound(kTrack);
    Quillon::Fx& fx = kit.getFx();
    Quillon::Settings& settings = rig.processor->getSettings();
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};
} // namespace linqora::quillon::testing
