#include "linqora/testing/TestDirs.h"

#include "PrepareDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
// A display test finds the X server of the build tree's Xvfb fixture through
// the file the fixture wrote; every other GUI test runs without a display, so
// that nothing it does can reach a developer's screen or depend on one. JUCE
// takes ":0.0" when DISPLAY is unset, which may well be a real screen (or the
// fixture's server, stopped under the test's feet), so the headless tests get
// a display that no server serves instead.
constexpr const char* kNoDisplay = ":65535";

bool chooseDisplay()
{
    const char* displayFile = std::getenv("LINQORA_DISPLAY_FILE");
    if (displayFile == nullptr)
    {
        ::setenv("DISPLAY", kNoDisplay, 1);
        return true;
    }
    std::ifstream in(displayFile);
    std::string display;
    if (! (in >> display) || display.empty())
    {
        std::fprintf(stderr, "no display in %s: the Xvfb fixture (linqora.xvfb.start) has not run\n", displayFile);
        return false;
    }
    ::setenv("DISPLAY", display.c_str(), 1);

    if (! linqora::testsupport::prepareBareDisplay(display))
    {
        std::fprintf(stderr, "cannot open the display %s of %s\n", display.c_str(), displayFile);
        return false;
    }
    linqora::testsupport::tolerateVanishedWindows();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const bool isChild = std::getenv("LINQORA_TEST_CHILD") != nullptr;
    if (! chooseDisplay())
        return 1;
    if (! isChild)
        linqora::testsupport::TestDirs::install();

    int result = 0;
    {
        // The process's one JUCE GUI initialiser: the test's thread is the
        // message thread.
        const juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleMock(&argc, argv);
        result = RUN_ALL_TESTS();
    }

    if (! isChild)
        linqora::testsupport::TestDirs::remove();
    return result;
}
