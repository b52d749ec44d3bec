#pragma once

// The pictures of the modulation panels: written for a person to look at,
// and checked not to be blank where a visible control lies.

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak::testing
{
// The snapshot as the editor shows it: these panels leave their background to
// the tab they sit on, so the picture for a person is drawn over the window's
// background colour (the checks keep the snapshot itself).
inline juce::Image onWindowBackground(const juce::Component& panel, const juce::Image& snapshot)
{
    juce::Image picture(juce::Image::ARGB, snapshot.getWidth(), snapshot.getHeight(), true);
    juce::Graphics g(picture);
    g.fillAll(panel.getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
    g.drawImageAt(snapshot, 0, 0);
    return picture;
}

// Snapshots the panel into LINQORA_PANEL_PICTURES; every visible child with
// an area has a pixel that differs from its top-left one.
inline juce::Image writeAndCheckPicture(juce::Component& panel, const juce::String& fileName)
{
    const auto image = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(testsupport::writePicture(onWindowBackground(panel, image), juce::File(LINQORA_PANEL_PICTURES), fileName));
    for (auto* child : panel.getChildren())
    {
        const auto bounds = child->getBounds().getIntersection(panel.getLocalBounds());
        if (! child->isVisible())
            continue;
        EXPECT_FALSE(bounds.isEmpty()) << fileName << ": " << child->getName() << " has no area";
        const auto first = image.getPixelAt(bounds.getX(), bounds.getY());
        bool drawn = false;
        for (int y = bounds.getY(); y < bounds.getBottom() && ! drawn; ++y)
            for (int x = bounds.getX(); x < bounds.getRight() && ! drawn; ++x)
                drawn = image.getPixelAt(x, y) != first;
        EXPECT_TRUE(drawn) << fileName << ": nothing drawn in " << child->getName() << " at " << bounds.toString();
    }
    return image;
}
} // namespace linqora::pembrak::testing
