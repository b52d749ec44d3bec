// Ctrl+Shift+End typed into the program's window, as a user types it (the
// X server's keyboard focus: CTest runs this binary under the display's
// pointer lock), with the window's own pixels read back from the server.

#include "controlpanel/tests/ProgramTestSupport.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace linqora::controlpanel
{
namespace
{
using testing::count;
using testing::display;
using testing::readLog;
using testing::setDisableOpenGL;

// The program's window as the X server sees it: found by its title, its
// size, its pixels, and keys typed into it.
class XClient
{
public:
    XClient() : display(XOpenDisplay(nullptr)) {}
    ~XClient()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool isOpen() const { return display != nullptr; }

    // The first window (depth first from the root) with this title; 0 when none.
    Window findWindow(const std::string& title) { return findBelow(DefaultRootWindow(display), title); }

    juce::Rectangle<int> sizeOf(Window window)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0)
            return {};
        return {0, 0, attributes.width, attributes.height};
    }

    // What the window shows now, raised above any other test's window.
    juce::Image pixelsOf(Window window)
    {
        XRaiseWindow(display, window);
        XSync(display, False);
        const auto size = sizeOf(window);
        XImage* picture = XGetImage(display, window, 0, 0, static_cast<unsigned>(size.getWidth()),
                                    static_cast<unsigned>(size.getHeight()), AllPlanes, ZPixmap);
        if (picture == nullptr)
            return {};
        juce::Image image(juce::Image::RGB, size.getWidth(), size.getHeight(), false);
        for (int y = 0; y < size.getHeight(); ++y)
            for (int x = 0; x < size.getWidth(); ++x)
            {
                const auto pixel = XGetPixel(picture, x, y);
                image.setPixelAt(x, y, juce::Colour(static_cast<juce::uint8>((pixel >> 16) & 0xff),
                                                    static_cast<juce::uint8>((pixel >> 8) & 0xff),
                                                    static_cast<juce::uint8>(pixel & 0xff)));
            }
        XDestroyImage(picture);
        return image;
    }

    // Gives the window the keyboard (there is no window manager to do it)
    // and types the chord: the modifiers down, the key down and up, the
    // modifiers up.
    bool typeInto(Window window, std::initializer_list<KeySym> modifiers, KeySym key)
    {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(display, &focused, &revert);
        if (focused != window)
        {
            ADD_FAILURE() << "the focus is on " << focused << ", not on " << window;
            return false;
        }
        for (const KeySym modifier : modifiers)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
        for (const KeySym modifier : modifiers)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
        XSync(display, False);
        return true;
    }

private:
    Window findBelow(Window window, const std::string& title)
    {
        XTextProperty name{};
        if (XGetWMName(display, window, &name) != 0 && name.value != nullptr)
        {
            const bool matches = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == title;
            XFree(name.value);
            if (matches)
                return window;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) != 0)
        {
            for (unsigned i = 0; i < count && found == 0; ++i)
                found = findBelow(children[i], title);
            if (children != nullptr)
                XFree(children);
        }
        return found;
    }

    Display* display;
};

// A PNG file is whole once its closing chunk is there.
bool isCompletePng(const juce::File& file)
{
    static const uint8_t end[8] = {'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    juce::FileInputStream in(file);
    if (! in.openedOk() || in.getTotalLength() < 8 || ! in.setPosition(in.getTotalLength() - 8))
        return false;
    uint8_t tail[8] = {};
    return in.read(tail, 8) == 8 && std::equal(std::begin(tail), std::end(tail), std::begin(end));
}

TEST(ControlPanelProgramTest, TheWindowDrawsAndCtrlShiftEndWritesNumberedScreenshots)
{
    setDisableOpenGL(true);
    const auto documents = testsupport::TestDirs::current().home / "Documents";
    std::filesystem::create_directories(documents);
    testsupport::ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:B0B", "--name", "B", "--unit", "pembrak:A0A",
                                                    "--name", "A", "--unit", "torvasse:707"});
    ASSERT_TRUE(host && host->waitForOutput("serving"));
    auto panel = harness.start(LINQORA_CONTROL_PANEL, {}, display());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "Device name \"") == 3; }));

    XClient x;
    ASSERT_TRUE(x.isOpen());
    Window window = 0;
    ASSERT_TRUE(testsupport::waitFor([&] { return (window = x.findWindow("Vostrel Linqora Control Panel")) != 0; }));
    EXPECT_EQ(x.sizeOf(window), juce::Rectangle<int>(0, 0, 1160, 624));

    // Drawn without OpenGL: the title bar's and the help area's grey at the
    // top and the bottom, the panel's dark grey beside the device row.
    juce::Image pixels;
    EXPECT_TRUE(testsupport::waitFor([&] {
        pixels = x.pixelsOf(window);
        return pixels.isValid() && pixels.getPixelAt(600, 4) == juce::Colour(0xff2b2b2b)
               && pixels.getPixelAt(600, 610) == juce::Colour(0xff2b2b2b)
               && pixels.getPixelAt(4, 45) == juce::Colour(0xff1e1e1e);
    }));
    EXPECT_TRUE(testsupport::writePicture(pixels, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                          "Control panel program with three units.png"));

    const juce::File folder(documents.string());
    for (const char* name : {"Linqora Control Panel.png", "Linqora Control Panel (2).png"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(x.typeInto(window, {XK_Control_L, XK_Shift_L}, XK_End));
        const auto file = folder.getChildFile(name);
        ASSERT_TRUE(testsupport::waitFor([&] { return isCompletePng(file); }, std::chrono::seconds(60)));
        EXPECT_EQ(testsupport::pngSize(file), juce::Point<int>(7424, 3994));
    }
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 2);
    EXPECT_FALSE(panel->hasExited());
}
} // namespace
} // namespace linqora::controlpanel
