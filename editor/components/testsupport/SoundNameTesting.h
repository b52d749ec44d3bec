#pragma once

// What the display tests of every model's sound name strip share: "Save..."
// opens the tag panel of the strip's track in a call-out inside the editor's
// scaled main content, pointing at the button where the content draws it.
// Display tests only: the window is put on the desktop.

#include "editor/components/browser/TagPanel.h"
#include "editor/components/panels/ScaledMainContent.h"
#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace linqora::editor_components::testing
{
struct ScaledContent : juce::Component, ScaledMainContent
{
};

// `makePanel` builds the strip of `track`, ready to click (its identifiers
// set); it is laid out at `bounds` in a content scaled by 1.2.
template <typename Panel>
void expectSaveOpensTheTagPanelAtItsButton(const std::function<std::unique_ptr<Panel>()>& makePanel, int track,
                                            juce::Rectangle<int> bounds)
{
    widgets::LookAndFeelVostrel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    {
        juce::Component window;
        window.setBounds(40, 40, 1100, 700);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        ScaledContent content;
        content.setBounds(0, 0, 900, 560);
        content.setTransform(juce::AffineTransform::scale(1.2f));
        window.addAndMakeVisible(content);
        auto panel = makePanel();
        panel->setBounds(bounds);
        content.addAndMakeVisible(*panel);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return window.isShowing(); }));

        // In the content's own units the button sits where the layout put it.
        const auto area = getUnscaledAreaIn(panel->saveButton, content);
        EXPECT_EQ(area, panel->saveButton.getBounds() + panel->getPosition());
        panel->buttonClicked(&panel->saveButton);
        auto* box = dynamic_cast<widgets::CustomCallOutBox*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParentComponent(), &content);
        EXPECT_TRUE(box->isShowing());
        ASSERT_EQ(box->getNumChildComponents(), 1);
        auto* tags = dynamic_cast<TagPanel*>(box->getChildComponent(0));
        ASSERT_NE(tags, nullptr);
        EXPECT_EQ(tags->track, track);
        // The arrow's side of the box touches the button's area, within the
        // box's border, and spans its middle.
        const auto boxBounds = box->getBounds();
        EXPECT_TRUE(boxBounds.getY() >= area.getBottom() - box->getBorderSize() - 1
                    || boxBounds.getBottom() <= area.getY() + box->getBorderSize() + 1)
            << boxBounds.toString() << " about " << area.toString();
        EXPECT_LE(boxBounds.getX(), area.getCentreX());
        EXPECT_GE(boxBounds.getRight(), area.getCentreX());

        box->dismiss();
        EXPECT_TRUE(
            testsupport::pumpMessagesUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        panel.reset();
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace linqora::editor_components::testing
