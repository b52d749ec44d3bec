/*
 * Checks small building blocks that the widgets share: passing a hue down a component tree,
 * switching wheel handling from a preference, and turning stored data or text into paths. The hue
 * and path tests act synchronously. The wheel tests have to pump the message loop, since a change
 * to a shared juce::Value reaches its listeners later, whereas attaching to the value applies its
 * state at once. Recording widgets keep each call they receive, so the tests can tell one
 * notification from two.
 */
#include "editor/widgets/HasHue.h"
#include "editor/widgets/IconPaths.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/Panel.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::widgets
{
namespace
{
// A coloured widget that records the hues its override was given.
struct HuedWidget : juce::Component, HasHue
{
    // The base call stores the hue and hands it on to coloured children; without it the hue would
    // stop at this widget. The list then shows how often the widget was told, not just its final
    // hue.
    void setHue(int newHue) override
    {
        HasHue::setHue(newHue);
        received.push_back(newHue);
    }
    std::vector<int> received;
};

TEST(HasHueTest, SetHueReachesColouredChildrenAndTheirSubtreesOnly)
{
    vostrel::Panel panel;
    HuedWidget child;
    HuedWidget grandchild;
    juce::Component plain;
    HuedWidget behindPlain;
    // addChildComponent leaves the children invisible, so the hue has to reach them whether they
    // are shown or not.
    panel.addChildComponent(child);
    child.addChildComponent(grandchild);
    panel.addChildComponent(plain);
    plain.addChildComponent(behindPlain);

    EXPECT_EQ(panel.hue, 9);
    panel.setHue(4);

    EXPECT_EQ(panel.hue, 4);
    EXPECT_EQ(child.hue, 4);
    EXPECT_EQ(grandchild.hue, 4);
    EXPECT_EQ(child.received, std::vector<int>{4});
    EXPECT_EQ(grandchild.received, std::vector<int>{4});
    // A plain component's subtree keeps its own colours.
    EXPECT_EQ(behindPlain.hue, 9);
    EXPECT_TRUE(behindPlain.received.empty());

    // A HasHue that is no component only stores the number.
    HasHue alone;
    alone.setHue(3);
    EXPECT_EQ(alone.hue, 3);
}

TEST(HasHueTest, HuesOutsideThePaletteTakeTheTransparentEntry)
{
    LookAndFeelVostrel lookAndFeel;
    HuedWidget widget;
    // 17 names the transparent entry itself; 18 and -1 are the nearest values on either side that
    // fall back to it.
    for (const int hue : {17, 18, 20, -1, -100})
    {
        SCOPED_TRACE(hue);
        widget.setHue(hue);
        const auto& colours = lookAndFeel.getHueColours(widget.hue);
        // Comparing addresses shows that the result is a reference into the palette, not an equal
        // copy.
        EXPECT_EQ(&colours, &lookAndFeel.huePalette[17]);
        for (const auto colour : {colours.bright, colours.medium, colours.dim, colours.dark})
            EXPECT_EQ(colour.getARGB(), 0x00000000u);
    }
    // The last index that still gets its own entry.
    widget.setHue(16);
    EXPECT_EQ(&lookAndFeel.getHueColours(widget.hue), &lookAndFeel.huePalette[16]);
}

// A knob's stand-in: records every switch of its wheel handling.
struct WheelWidget : MouseWheelValueChangeEnabler
{
    // The list is shared with the test, so it can still be read after the widget is destroyed.
    // Inside the initialiser, the name calls means the parameter, not the member.
    explicit WheelWidget(std::shared_ptr<std::vector<bool>> calls) : calls(std::move(calls)) {}
    void setMouseWheelChangesValue(bool enabled) override { calls->push_back(enabled); }
    // False also before the first call, when the list is empty.
    bool enabled() const { return ! calls->empty() && calls->back(); }
    std::shared_ptr<std::vector<bool>> calls;
};

TEST(MouseWheelValueChangeEnablerTest, FollowsTheSliderMouseWheelPreference)
{
    using namespace std::chrono_literals;
    foundation::GlobalPreferences preferences(true, false);
    preferences.setSliderMouseWheel(true);
    // The setter's change may still be on its way, so wait for it; otherwise the widgets below
    // could attach to the earlier state.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return preferences.getSliderMouseWheelValue().getValue() == juce::var(true); }));

    // The current state at once, without a loop turn.
    auto calls = std::make_shared<std::vector<bool>>();
    WheelWidget widget(calls);
    EXPECT_TRUE(calls->empty());
    widget.referToValue(preferences.getSliderMouseWheelValue());
    EXPECT_EQ(*calls, std::vector<bool>{true});

    auto goneCalls = std::make_shared<std::vector<bool>>();
    auto gone = std::make_unique<WheelWidget>(goneCalls);
    gone->referToValue(preferences.getSliderMouseWheelValue());
    ASSERT_EQ(goneCalls->size(), 1u);
    // Destroyed while still attached, so the changes below must find it detached.
    gone.reset();

    // A change arrives on the message loop, not inside the setter, and never
    // at a destroyed widget.
    preferences.setSliderMouseWheel(false);
    EXPECT_TRUE(widget.enabled());
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return ! widget.enabled(); }));
    EXPECT_EQ(*calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(goneCalls->size(), 1u);

    preferences.setSliderMouseWheel(true);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return widget.enabled(); }));
    EXPECT_EQ(goneCalls->size(), 1u);
}

TEST(MouseWheelValueChangeEnablerTest, ValueThatHoldsFalseTurnsWheelHandlingOffAtOnce)
{
    juce::Value shared(false);
    auto calls = std::make_shared<std::vector<bool>>();
    WheelWidget widget(calls);
    widget.referToValue(shared);
    EXPECT_EQ(*calls, std::vector<bool>{false});
    // Referring to the same value again stays one listener.
    widget.referToValue(shared);
    shared = true;
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return widget.enabled(); }));
    // Each referToValue() reports the current false once, then the change adds a single true. A
    // listener registered twice would add a second true.
    EXPECT_EQ(*calls, (std::vector<bool>{false, false, true}));
}

TEST(IconPathsTest, PathDataDecodesInPlace)
{
    juce::Path drawn;
    drawn.addTriangle(0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f);
    drawn.addEllipse(2.0f, 2.0f, 1.0f, 1.0f);
    // Even-odd is not the default for a juce::Path, so the decoded flag must have come from the
    // data.
    drawn.setUsingNonZeroWinding(false);
    juce::MemoryOutputStream out;
    drawn.writePathToStream(out);

    const auto decoded = createPathFromData(out.getData(), out.getDataSize());
    EXPECT_EQ(decoded.toString(), drawn.toString());
    EXPECT_FALSE(decoded.isUsingNonZeroWinding());
    EXPECT_TRUE(createPathFromData(nullptr, 0).isEmpty());
}

TEST(IconPathsTest, ParsePathTextReusesOneStaticPath)
{
    // The result refers to storage that the next call overwrites, so a caller who needs the shape
    // for longer has to copy it.
    auto& first = parsePathText("m 0 0 l 1 0 l 1 1 z");
    EXPECT_EQ(first.getBounds(), juce::Rectangle<float>(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(first.isUsingNonZeroWinding());
    auto& second = parsePathText("m 2 2 l 5 2 l 5 4 z");
    EXPECT_EQ(&first, &second);
    // The second shape replaced the first one.
    EXPECT_EQ(first.getBounds(), juce::Rectangle<float>(2.0f, 2.0f, 3.0f, 2.0f));
}
} // namespace
} // namespace linqora::widgets
