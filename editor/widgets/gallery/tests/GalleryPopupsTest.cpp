#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/gallery/GalleryPages.h"
#include "editor/widgets/gallery/PopupPages.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/MessagePump.h"
#include "platform/desktop/ForegroundWindow.h"

#include <gtest/gtest.h>

namespace linqora::widgets::gallery
{
namespace
{
int countColour(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt(x, y) == colour ? 1 : 0;
    return count;
}

// Both pop-ups open on the pop-ups page in a window, as a user opens them;
// the picture of the open page goes to build/gallery-display for a person to
// look at.
TEST(GalleryPopupsTest, TheOpenCallOutBoxAndQuickModalShowOverTheirPage)
{
    LookAndFeelVostrel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    // Nothing else comes to the front while the picture is taken.
    desktop::ScopedForegroundWindowQuery nothingInFront([] { return desktop::ForegroundOwner::none; });
    {
        const auto* page = findPage("pop-ups");
        ASSERT_NE(page, nullptr);
        PageWindow window(*page);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return window.isShowing() && window.holder->paintCount > 0; }));
        auto* popups = dynamic_cast<PopupsPage*>(window.holder->getChildComponent(0));
        ASSERT_NE(popups, nullptr);

        juce::Component::SafePointer<juce::Component> box = popups->openCallOutBox();
        juce::Component::SafePointer<juce::Component> modal = popups->openQuickModal();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(modal, nullptr);
        EXPECT_TRUE(box->isShowing());
        EXPECT_TRUE(modal->isShowing());
        EXPECT_TRUE(modal->isCurrentlyModal()) << "the later one is in front";

        const auto image = window.holder->createComponentSnapshot(window.holder->getLocalBounds(), true, 1.0f);
        ASSERT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_GALLERY_DISPLAY_FOLDER), "pop-ups-open.png"));

        // The box's grey strokes around its bubble, the quick modal's own
        // background and coloured bars, nothing of a frame around it.
        const auto inHolder = window.holder->getLocalArea(box->getParentComponent(), box->getBoundsInParent());
        EXPECT_GT(countColour(image, inHolder, juce::Colour(0xff646464)), 200);
        const auto modalArea = window.holder->getLocalArea(modal->getParentComponent(), modal->getBoundsInParent());
        EXPECT_GT(countColour(image, modalArea, juce::Colour(0xff2dbc95)), 500);
        EXPECT_EQ(image.getPixelAt(modalArea.getX() + 1, modalArea.getY() + 1), juce::Colour(0xff303030));
        EXPECT_EQ(image.getPixelAt(modalArea.getX() - 2, modalArea.getY() + 10), juce::Colour(0xff1e1e1e))
            << "no frame";

        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return box == nullptr && modal == nullptr; }));
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets::gallery
