// "Save..." of the Quillon's sound name strip opens the tag panel of the
// track's sound in a call-out inside the scaled main content, pointing at the
// button where the content draws it.

#include "models/quillon/editor/panels/SoundNamePanel.h"

#include "editor/components/browser/TagPanel.h"
#include "editor/components/panels/ScaledMainContent.h"
#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::quillon
{
namespace
{
struct MainContent : juce::Component, editor_components::ScaledMainContent
{
};

TEST(QuillonSoundNameSaveDisplayTest, SaveOpensTheTagPanelAtTheButtonInsideTheScaledContent)
{
    widgets::LookAndFeelVostrel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    {
        testing::QuillonRig rig;
        juce::Component window;
        window.setBounds(40, 40, 1100, 700);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        MainContent content;
        content.setBounds(0, 0, 900, 560);
        content.setTransform(juce::AffineTransform::scale(1.2f));
        window.addAndMakeVisible(content);
        SoundNamePanel panel(*rig.processor, 3);
        panel.setNameIdentifier();
        panel.setBounds(30, 60, 600, 80);
        content.addAndMakeVisible(panel);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return window.isShowing(); }));

        // In the content's own units the button sits where the layout put it.
        const auto area = editor_components::getUnscaledAreaIn(panel.saveButton, content);
        EXPECT_EQ(area, panel.saveButton.getBounds() + panel.getPosition());
        panel.buttonClicked(&panel.saveButton);
        auto* box = dynamic_cast<widgets::CustomCallOutBox*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParentComponent(), &content);
        EXPECT_TRUE(box->isShowing());
        ASSERT_EQ(box->getNumChildComponents(), 1);
        auto* tags = dynamic_cast<editor_components::TagPanel*>(box->getChildComponent(0));
        ASSERT_NE(tags, nullptr);
        EXPECT_EQ(tags->track, 3);
        // The arrow's side of the box touches the button's area, within the
        // box's border, and spans its middle.
        const auto bounds = box->getBounds();
        EXPECT_TRUE(bounds.getY() >= area.getBottom() - box->getBorderSize() - 1
                    || bounds.getBottom() <= area.getY() + box->getBorderSize() + 1)
            << bounds.toString() << " about " << area.toString();
        EXPECT_LE(bounds.getX(), area.getCentreX());
        EXPECT_GE(bounds.getRight(), area.getCentreX());

        box->dismiss();
        EXPECT_TRUE(
            testsupport::pumpMessagesUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::quillon
