/*
 * Builds the standalone window around a test tone and a virtual audio device, then checks its
 * title bar, its no-output strip and what it remembers between runs. The fixture owns the settings
 * and the device bench, while the tests create and destroy windows on top of them, so a second
 * window within one test stands for the next start of the program. Changes that reach the window
 * through the message queue are waited for with pumpMessagesUntil before they are checked.
 */
#include "standalone/StandaloneFilterWindow.h"

#include "ToneProcessor.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "platform/audiodevice/VirtualAudioDevice.h"
#include "standalone/settings/StandaloneSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::vostrel
{
namespace
{
using audiodevice::VirtualAudioBench;
using Content = StandaloneFilterWindow::MainContentComponent;

// Recognises the dialog by its type and title among the open top-level windows, and gives null
// when there is none. The tests put the result in a unique_ptr, so they are the ones that delete
// the dialog.
juce::DialogWindow* findSettingsDialog()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* dialog = dynamic_cast<juce::DialogWindow*>(juce::TopLevelWindow::getTopLevelWindow(i)))
            if (dialog->getName() == "Audio/MIDI Settings")
                return dialog;
    return nullptr;
}

class StandaloneFilterWindowTest : public ::testing::Test
{
protected:
    StandaloneFilterWindowTest()
    {
        makeStandaloneSettingsOptions(properties, "Pembrak");
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    }
    // The destructor body runs before the members are destroyed, so JUCE lets go of lookAndFeel
    // while it still exists.
    ~StandaloneFilterWindowTest() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    // Several windows may be made in one test, one after the other. They share properties, bench
    // and maxBufferSize by pointer or reference, so a window must be gone before the fixture is.
    std::unique_ptr<StandaloneFilterWindow> makeWindow()
    {
        StandalonePluginHolder::Options options;
        options.createProcessor = [this] {
            auto processor = std::make_unique<testing::ToneProcessor>();
            // A plain pointer to the newest processor, which the window side owns. It is replaced
            // at the next makeWindow and must not be used after its window has been destroyed.
            tone = processor.get();
            return processor;
        };
        options.systemDeviceTypes = false;
        options.extraDeviceTypes = [this](auto& types) { types.add(new audiodevice::VirtualAudioDeviceType(bench)); };
        auto window = std::make_unique<StandaloneFilterWindow>("Pembrak", juce::Colour(0xff000000),
                                                               properties.getUserSettings(), "", nullptr,
                                                               &maxBufferSize, options, [this] { ++quits; });
        window->setVisible(true);
        return window;
    }

    // The cast result is dereferenced without a check, so this works only while the window's
    // content really is a MainContentComponent.
    Content& content(StandaloneFilterWindow& window)
    {
        return *dynamic_cast<Content*>(window.getContentComponent());
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    std::shared_ptr<VirtualAudioBench> bench =
        std::make_shared<VirtualAudioBench>(audiodevice::standardVirtualDevices(), VirtualAudioBench::Pacing::stepped);
    juce::ApplicationProperties properties;
    int maxBufferSize = 256;
    int quits = 0;
    testing::ToneProcessor* tone = nullptr;
};
} // namespace

TEST_F(StandaloneFilterWindowTest, TheOptionsButtonSitsInTheTitleBarAndItAndCtrlCommaOpenTheSettings)
{
    auto window = makeWindow();
    auto& options = window->getOptionsButton();
    EXPECT_EQ(options.getButtonText(), "Options");
    // The button starts 6 pixels down and is 8 shorter than the title bar, which leaves 2 pixels
    // below it: a bar of 30 gives a height of 22 that ends at 28.
    EXPECT_EQ(options.getBounds(), juce::Rectangle<int>(8, 6, 60, window->getTitleBarHeight() - 8));
    EXPECT_EQ(options.findColour(juce::TextButton::buttonColourId), juce::Colour(0xff000000));
    EXPECT_EQ(options.findColour(juce::TextButton::textColourOffId), juce::Colour(0xff1e1e1e));
    EXPECT_EQ(content(*window).getEditor()->getWidth(), testing::ToneProcessor::kEditorWidth);
    EXPECT_FALSE(content(*window).isStripShown());
    EXPECT_EQ(window->getContentComponent()->getHeight(), testing::ToneProcessor::kEditorHeight);
    testsupport::writePicture(window->createComponentSnapshot(window->getLocalBounds()),
                              juce::File(LINQORA_SCREENSHOT_DIR), "standalone-window.png");

    // Ctrl+comma as the window's peer hands it on: nothing has the focus here.
    ASSERT_NE(window->getPeer(), nullptr);
    EXPECT_TRUE(window->getPeer()->handleKeyPress(juce::KeyPress(',', juce::ModifierKeys::commandModifier, 0)));
    std::unique_ptr<juce::DialogWindow> first(findSettingsDialog());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isCurrentlyModal());
    first->exitModalState(0);
    // The first dialog has to be deleted before the button is clicked, or the search below would
    // find it again and pass without a second one opening.
    first = nullptr;

    options.triggerClick();
    // triggerClick only posts the click as a message, so the dialog appears once the queue has
    // run. The key press above is handled within its call and needs no wait.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([] { return findSettingsDialog() != nullptr; }));
    std::unique_ptr<juce::DialogWindow> second(findSettingsDialog());
    testsupport::writePicture(second->createComponentSnapshot(second->getLocalBounds()),
                              juce::File(LINQORA_SCREENSHOT_DIR), "standalone-settings.png");
    second->exitModalState(0);

    juce::ApplicationCommandInfo info(0);
    window->getCommandInfo(StandaloneFilterWindow::showSettingsCommand, info);
    EXPECT_EQ(info.shortName, "Audio Options");
    EXPECT_EQ(info.description, "Show the audio settings");
    EXPECT_EQ(info.categoryName, "Settings");
}

TEST_F(StandaloneFilterWindowTest, WithoutAnOutputDeviceTheStripShowsAndTheWindowGrowsByThirty)
{
    // A saved set-up that names no output device makes the window start without one. It must be
    // stored before makeWindow, as the set-up is read while the window is built.
    properties.getUserSettings()->setValue(kAudioSetupKey, "<DEVICESETUP deviceType=\"Virtual\"/>");
    auto window = makeWindow();
    auto& shown = content(*window);
    const int editorHeight = testing::ToneProcessor::kEditorHeight;
    EXPECT_TRUE(shown.isStripShown());
    EXPECT_TRUE(shown.getNotificationArea().isVisible());
    EXPECT_EQ(shown.getNotificationArea().getLabel().getText(), "No output device is selected");
    EXPECT_EQ(shown.getNotificationArea().getBounds(), juce::Rectangle<int>(0, 0, shown.getWidth(), 30));
    EXPECT_EQ(shown.getHeight(), editorHeight + 30);
    // The strip takes the top 30 pixels and the editor moves down by as much, so the content is
    // 200 + 30 = 230 high and the editor keeps its full size.
    EXPECT_EQ(shown.getEditor()->getY(), 30);
    testsupport::writePicture(window->createComponentSnapshot(window->getLocalBounds()),
                              juce::File(LINQORA_SCREENSHOT_DIR), "standalone-no-output.png");

    auto& manager = window->getPluginHolder()->getDeviceManager();
    auto setup = manager.getAudioDeviceSetup();
    setup.outputDeviceName = "Virtual Output";
    // An empty string is JUCE's sign of success here; any other text is the error. The strip hears
    // of the new device through messages, hence the wait that follows.
    ASSERT_EQ(manager.setAudioDeviceSetup(setup, true), "");
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return !shown.isStripShown(); }));
    EXPECT_FALSE(shown.getNotificationArea().isVisible());
    EXPECT_EQ(shown.getHeight(), editorHeight);
    EXPECT_EQ(shown.getEditor()->getY(), 0);
}

TEST_F(StandaloneFilterWindowTest, ThePositionAndTheClosedStateComeBackAtTheNextStart)
{
    {
        auto window = makeWindow();
        const auto centred = window->getBounds();
        // One pixel of slack covers the rounding when an odd width is halved.
        EXPECT_NEAR(centred.getCentreX(), juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentreX(), 1);
        window->setTopLeftPosition(140, 120);
        // The processor starts with the state "defaults", so finding this text in the next window
        // proves that it was saved and restored.
        tone->state = "closed with this";
        window->closeButtonPressed();
        EXPECT_EQ(quits, 1);
    }
    // Read after the block has destroyed the window, so these are the values a next start would
    // find.
    EXPECT_EQ(properties.getUserSettings()->getIntValue(kWindowXKey), 140);
    EXPECT_EQ(properties.getUserSettings()->getIntValue(kWindowYKey), 120);

    auto next = makeWindow();
    EXPECT_EQ(next->getPosition(), juce::Point<int>(140, 120));
    // tone now points to the second window's processor, not to the one that was given the text.
    EXPECT_EQ(tone->state, "closed with this");
}

TEST_F(StandaloneFilterWindowTest, AQuitWithoutTheCloseButtonKeepsTheStateOfTheLastClose)
{
    {
        auto window = makeWindow();
        tone->state = "first close";
        window->closeButtonPressed();
    }
    {
        auto window = makeWindow();
        // This window is destroyed without closeButtonPressed, so its text must not replace the
        // one saved by the first.
        tone->state = "never saved";
    }
    auto next = makeWindow();
    EXPECT_EQ(tone->state, "first close");
}
} // namespace linqora::vostrel
