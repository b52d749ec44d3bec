// The editor window on a display that cannot make an OpenGL context (the
// test's own X server without GLX, DISPLAY_WITHOUT_GLX): the window asks for
// the context as a user's editor does, finds none once it shows, and draws
// without it, so that what the server shows is the window's content and the
// process goes on.

#include "editor/components/window/WindowShell.h"
#include "editor/components/window/testsupport/ScreenPictures.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"

#include "foundation/testing/LogCapture.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>

namespace linqora::editor_window
{
namespace
{
using namespace std::chrono_literals;

constexpr int kWidth = 320;
constexpr int kHeight = 120;
// The content's stripes, left to right, each 40 pixels wide.
constexpr std::array<uint32_t, 8> kStripes{0xffe03020u, 0xff20c040u, 0xff2040e0u, 0xfff0f0f0u,
                                           0xff202020u, 0xffe0c020u, 0xff20c0c0u, 0xffc020c0u};

struct Stripes : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        // The shell lays its content out one pixel to the left.
        for (size_t i = 0; i < kStripes.size(); ++i)
        {
            g.setColour(juce::Colour(kStripes[i]));
            g.fillRect(1 + static_cast<int>(i) * 40, 0, 40, getHeight());
        }
    }
};

// The shell every model's window builds on, around plain content, with the
// context on as a user's preferences have it.
class StripesWindow : public WindowShell
{
public:
    explicit StripesWindow(editor_core::CommonAudioProcessor& processor)
        : WindowShell(processor, {.baseWidth = kWidth, .contentWidth = kWidth + 1, .snapshotName = "Stripes"})
    {
        openContent(content, broadcaster);
    }
    ~StripesWindow() override { closeContent(); }
    int baseHeight() const override { return kHeight; }

private:
    Stripes content;
    foundation::SafeChangeBroadcaster broadcaster;
};

bool showsTheStripes(const testing::ScreenPixels& pixels)
{
    if (pixels.width < kWidth || pixels.height < kHeight)
        return false;
    for (size_t i = 0; i < kStripes.size(); ++i)
        if (pixels.at(static_cast<int>(i) * 40 + 20, kHeight / 2) != kStripes[i])
            return false;
    return true;
}

TEST(WindowWithoutOpenGl, TheWindowDropsTheContextTheDisplayCannotMakeAndDrawsItsContent)
{
    foundation::testing::LogCapture log;
    editor_core::testing::ProcessorRig rig;
    ASSERT_FALSE(rig.processor->getPreferences()->getDisableOpenGL());
    StripesWindow window(*rig.processor);
    ASSERT_TRUE(window.usesOpenGL());
    window.setTopLeftPosition(0, 0);
    window.addToDesktop(0);
    window.setVisible(true);
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    ASSERT_NE(peer->getNativeHandle(), nullptr);
    EXPECT_EQ(window.getWidth(), kWidth);
    EXPECT_EQ(window.getHeight(), kHeight);

    // Shown, the context has no native part: the window's tick lets it go.
    EXPECT_FALSE(window.isOpenGLAttached());
    window.timerCallback();
    EXPECT_FALSE(window.usesOpenGL());
    EXPECT_EQ(log.count("warning The display gives no OpenGL context: the window draws without it."), 1)
        << log.text();
    window.timerCallback();
    EXPECT_EQ(log.count("The display gives no OpenGL context"), 1);

    const auto handle = reinterpret_cast<uintptr_t>(peer->getNativeHandle());
    testing::ScreenPixels shown;
    EXPECT_TRUE(testsupport::pumpMessagesUntil(
        [&] {
            shown = testing::readWindowPixels(static_cast<unsigned long>(handle));
            return showsTheStripes(shown);
        },
        10s))
        << "the server does not show the window's content";
    ASSERT_GT(shown.width, 0);
    EXPECT_TRUE(testsupport::writePicture(testing::toImage(shown), juce::File(LINQORA_SCREENSHOT_FOLDER),
                                          "window-without-glx.png"));
    window.removeFromDesktop();
}
} // namespace
} // namespace linqora::editor_window
