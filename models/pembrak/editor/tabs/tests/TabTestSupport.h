#pragma once

// What the FX pages' tests share: the Pembrak processor rig under the
// family's look-and-feel, values from the unit, a toggle clicked as a user
// clicks it, and a picture of a tab for a person to look at.

#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/Pictures.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

namespace linqora::pembrak::testing
{
struct TabFixture : ::testing::Test
{
    TabFixture() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~TabFixture() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    void fromUnit(editor_core::MachineDataObject& object, const juce::Identifier& id, int v)
    {
        object.setValueFromMachine(id, v, false);
        tick();
    }
    int mask()
    {
        int result = -1;
        EXPECT_TRUE(settings.getValue(maskId, result));
        return result;
    }
    // The user's click: the toggle flips itself, then tells its listeners.
    static void click(juce::Button& button)
    {
        button.setToggleState(! button.getToggleState(), juce::sendNotificationSync);
    }
    static bool inverted(juce::Component& caption)
    {
        return caption.findColour(0x200111F).getARGB() == 0xFFFAFAFAu;
    }
    // The tab's picture; every visible section has something drawn.
    static void picture(juce::Component& tab, const juce::String& name)
    {
        const auto image = tab.createComponentSnapshot(tab.getLocalBounds(), true, 1.0f);
        EXPECT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_PANEL_PICTURES), name));
        for (auto* child : tab.getChildren())
        {
            const auto bounds = child->getBounds().getIntersection(tab.getLocalBounds());
            if (! child->isVisible() || bounds.isEmpty())
                continue;
            const auto first = image.getPixelAt(bounds.getX(), bounds.getY());
            bool drawn = false;
            for (int y = bounds.getY(); y < bounds.getBottom() && ! drawn; ++y)
                for (int x = bounds.getX(); x < bounds.getRight() && ! drawn; ++x)
                    drawn = image.getPixelAt(x, y) != first;
            EXPECT_TRUE(drawn) << name << ": nothing drawn in " << child->getName();
        }
    }

    widgets::LookAndFeelVostrel look;
    PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
    Wembel::Settings& settings = rig.processor->getWembelInterface().getSettings();
    const juce::Identifier maskId{"Settings_GlobalModeMask"};
};
} // namespace linqora::pembrak::testing
