#pragma once

// What the Torvasse tab tests share: a Torvasse processor whose update timer
// the test ticks, under the editor's look.

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/model/KitDataObject.h"

#include <gtest/gtest.h>

namespace linqora::torvasse::testing
{
#ifndef LINQORA_TAB_PICTURES
#define LINQORA_TAB_PICTURES "gallery/torvasse-tabs"
#endif

inline juce::File tabPictureFolder() { return juce::File(LINQORA_TAB_PICTURES); }

struct TabsFixture : ::testing::Test
{
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    editor_components::testing::ScopedLook look;
    TorvasseRig rig;
    TorvasseAudioProcessor& processor = *rig.processor;
    Torvasse::Kit& kit = rig.processor->getKit();
};
} // namespace linqora::torvasse::testing
