#include "models/brennic/widgets/EnvelopeSelector.h"

#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/WidgetBoard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using Selector = EnvelopeSelector<EnvDataInfRelease>;

enum Handle
{
    delay,
    attack,
    decay,
    sustain,
    release
};

// Every report, as "<operation> <value>".
struct Recorder : Selector::Listener
{
    void delayChanged(Selector*, int v) override { calls.push_back("delay " + std::to_string(v)); }
    void attackChanged(Selector*, int v) override { calls.push_back("attack " + std::to_string(v)); }
    void decayChanged(Selector*, int v) override { calls.push_back("decay " + std::to_string(v)); }
    void sustainChanged(Selector*, int v) override { calls.push_back("sustain " + std::to_string(v)); }
    void releaseChanged(Selector*, int v) override { calls.push_back("release " + std::to_string(v)); }
    std::vector<std::string> calls;
};

// A listener that wants one value only: the others keep their defaults.
struct ReleaseOnly : Selector::Listener
{
    void releaseChanged(Selector*, int v) override
    {
        last = v;
        ++count;
    }
    int last = -1;
    int count = 0;
};

// Where the outline last crosses the vertical line at x (the stages come in
// order, so the last crossing is the one the eye follows).
float outlineHeightAt(const juce::Path& outline, float x)
{
    float y = -1.0f;
    juce::PathFlatteningIterator segments(outline);
    while (segments.next())
    {
        if (segments.closesSubPath)
            continue;
        juce::Point<float> crossing;
        if (juce::Line<float>(segments.x1, segments.y1, segments.x2, segments.y2)
                .intersects({x, -1000.0f, x, 1000.0f}, crossing))
            y = crossing.y;
    }
    return y;
}

class BrennicEnvelopeSelector : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    // A 200 x 200 selector (a 180 x 180 plot) with handles apart from each other.
    static void setUp(Selector& selector)
    {
        selector.envelope.attack = 20;
        selector.envelope.decay = 40;
        selector.envelope.sustain = 100;
        selector.envelope.release = 64;
        selector.updatePath();
    }

    static juce::Point<float> handleAt(const Selector& selector, int handle)
    {
        const auto& h = selector.handles[static_cast<size_t>(handle)];
        return {h.x, h.y};
    }
};

TEST_F(BrennicEnvelopeSelector, StartsAsTheRecordsDefaultsOnTwoHundredPixels)
{
    Selector selector;
    const auto& e = selector.envelope;
    EXPECT_EQ(selector.getWidth(), 200);
    EXPECT_EQ(selector.getHeight(), 200);
    EXPECT_TRUE(selector.isOpaque());
    EXPECT_EQ(e.shape, 1);
    EXPECT_EQ(e.skipNoteHold, 1);
    EXPECT_EQ(e.releaseRange.max, 126);
    EXPECT_EQ(e.decayRange.max, 127);
    EXPECT_EQ(selector.margin, 10);
    EXPECT_EQ(selector.plotWidth(), 180);
    EXPECT_EQ(selector.grid.getBounds(), selector.getLocalBounds());
    EXPECT_EQ(selector.handles.size(), 5u);
}

// A drag is reckoned from the value at the press over the whole distance:
// a third of the plot's width (59.4 px) crosses the range, the plot's
// height for the sustain.
TEST_F(BrennicEnvelopeSelector, DraggingAHandleChangesItsValue)
{
    struct Case
    {
        const char* name;
        int handle;
        std::vector<juce::Point<float>> steps;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"attack 20 + 10 px", attack, {{10, 0}}, {"attack 41"}},
        // 1270 / 59.4 = 21.4 and 3810 / 59.4 = 64.1; the y distance does not count.
        {"attack in two steps", attack, {{10, 40}, {30, -3}}, {"attack 41", "attack 84"}},
        {"decay to the left end", decay, {{-30, 0}, {-200, 0}}, {"decay 0", "decay 0"}},
        {"decay to the right end", decay, {{400, 0}}, {"decay 127"}},
        // Dragging never makes the release infinite.
        {"release far right", release, {{40, 0}, {2000, 0}}, {"release 126", "release 126"}},
        {"release left", release, {{-20, 0}}, {"release 22"}},
        // 100 - trunc(11430 / 180) = 37; the x distance does not count.
        {"sustain 90 px down", sustain, {{25, 90}}, {"sustain 37"}},
        {"sustain up to the top", sustain, {{0, -30}, {0, -200}}, {"sustain 121", "sustain 127"}},
        // Half a pixel rounds to a whole one: 1 px = 127 / 180 = 0.7, nothing.
        {"sustain half a pixel", sustain, {{0, 1.4f}}, {"sustain 100"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Selector selector;
        setUp(selector);
        Recorder recorder;
        selector.addListener(&recorder);
        widgets::testing::Drag drag(selector, selector, handleAt(selector, c.handle));
        drag.move();
        ASSERT_EQ(selector.selectedHandle(), c.handle);
        drag.press();
        for (const auto& step : c.steps)
            drag.by(step.x, step.y);
        drag.release();
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_FALSE(selector.dragging);
        selector.removeListener(&recorder);
    }
}

TEST_F(BrennicEnvelopeSelector, TheDraggedValueMovesItsHandleAndIsKept)
{
    Selector selector;
    setUp(selector);
    const auto before = handleAt(selector, attack);
    widgets::testing::Drag drag(selector, selector, before);
    drag.move();
    drag.press();
    drag.by(10, 0);
    EXPECT_EQ(selector.envelope.attack, 41);
    EXPECT_GT(handleAt(selector, attack).x, before.x);
    // The handle stays selected while it moves away under the pointer.
    EXPECT_EQ(selector.selectedHandle(), static_cast<int>(attack));
    drag.release();

    // The owner's echo of the same value changes nothing.
    const auto path = selector.drawnPath.toString();
    selector.setSustain(100);
    selector.setDecay(40);
    EXPECT_EQ(selector.drawnPath.toString(), path);
}

TEST_F(BrennicEnvelopeSelector, ADragWithoutASelectedHandleOrPressChangesNothing)
{
    Selector selector;
    setUp(selector);
    Recorder recorder;
    selector.addListener(&recorder);
    const auto at = handleAt(selector, attack);
    // No press: not dragging.
    selector.mouseMove(widgets::testing::mouseAt(selector, at, at, false));
    selector.mouseDrag(widgets::testing::mouseAt(selector, at + juce::Point<float>(30, 0), at));
    // A press without a hover first selects nothing.
    selector.mouseExit(widgets::testing::mouseAt(selector, at, at, false));
    widgets::testing::Drag drag(selector, selector, at);
    drag.press();
    drag.by(30, 0);
    drag.release();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(selector.envelope.attack, 20);
    selector.removeListener(&recorder);
}

// Without a plot there is no value per pixel: the drag is ignored.
TEST_F(BrennicEnvelopeSelector, IgnoresDragsWithoutAPlot)
{
    for (const auto size : {juce::Point<int>(20, 200), juce::Point<int>(200, 20), juce::Point<int>(8, 8)})
    {
        Selector selector;
        setUp(selector);
        selector.setSize(size.x, size.y);
        ReleaseOnly listener;
        selector.addListener(&listener);
        const auto at = handleAt(selector, release);
        widgets::testing::Drag drag(selector, selector, at);
        drag.move();
        drag.press();
        drag.by(-30, 0);
        drag.release();
        EXPECT_EQ(listener.last, -1) << size.x << " x " << size.y;
        EXPECT_EQ(selector.envelope.release, 64) << size.x << " x " << size.y;
        selector.removeListener(&listener);
    }
}

TEST_F(BrennicEnvelopeSelector, AListenerHearsOnlyWhatItOverrides)
{
    Selector selector;
    setUp(selector);
    ReleaseOnly listener;
    selector.addListener(&listener);
    selector.addListener(&listener);
    for (const int handle : {attack, release})
    {
        widgets::testing::Drag drag(selector, selector, handleAt(selector, handle));
        drag.move();
        drag.press();
        drag.by(-10, 0);
        drag.release();
    }
    EXPECT_EQ(listener.last, 43);
    // Added twice, told once.
    EXPECT_EQ(listener.count, 1);
    selector.removeListener(&listener);
}

// Hovering selects the visible handle nearest to the pointer, however far;
// outside the bounds, or on entering and leaving, none.
TEST_F(BrennicEnvelopeSelector, HoverSelectsTheNearestVisibleHandle)
{
    Selector selector;
    setUp(selector);
    struct Case
    {
        const char* name;
        std::function<juce::Point<float>(const Selector&)> where;
        int selected;
    };
    const Case cases[] = {
        {"on the attack", [](const Selector& s) { return handleAt(s, attack); }, attack},
        {"near the sustain", [](const Selector& s) { return handleAt(s, sustain) + juce::Point<float>(3, 4); },
         sustain},
        {"on the release", [](const Selector& s) { return handleAt(s, release); }, release},
        // The delay handle (10, 190) is hidden: its place selects the nearest
        // shown one, the decay (31.3, 48.3) before the release (164.6, 190).
        {"on the hidden delay", [](const Selector& s) { return handleAt(s, delay); }, decay},
        {"the top right corner", [](const Selector&) { return juce::Point<float>(199, 0); }, sustain},
        {"the bottom right corner", [](const Selector&) { return juce::Point<float>(199, 199); }, release},
        {"outside", [](const Selector&) { return juce::Point<float>(200, 50); }, -1},
        {"above", [](const Selector&) { return juce::Point<float>(50, -1); }, -1},
    };
    ASSERT_FALSE(selector.handles[delay].visible);

    for (const auto& c : cases)
    {
        const auto at = c.where(selector);
        selector.mouseMove(widgets::testing::mouseAt(selector, at, at, false));
        EXPECT_EQ(selector.selectedHandle(), c.selected) << c.name;
        int selectedCount = 0;
        for (const auto& handle : selector.handles)
            selectedCount += handle.hovered ? 1 : 0;
        EXPECT_EQ(selectedCount, c.selected < 0 ? 0 : 1) << c.name;
    }
    const auto at = handleAt(selector, decay);
    selector.mouseMove(widgets::testing::mouseAt(selector, at, at, false));
    selector.mouseExit(widgets::testing::mouseAt(selector, at, at, false));
    EXPECT_EQ(selector.selectedHandle(), -1);
    selector.mouseMove(widgets::testing::mouseAt(selector, at, at, false));
    selector.mouseEnter(widgets::testing::mouseAt(selector, at, at, false));
    EXPECT_EQ(selector.selectedHandle(), -1);
}

// A release above 126 is infinite: the outline runs off the plot at the
// sustain level and the release handle hides.
TEST_F(BrennicEnvelopeSelector, AReleaseOf127IsDrawnInfinite)
{
    Selector selector;
    setUp(selector);
    const float sustainLevel = selector.handles[sustain].y;
    EXPECT_TRUE(selector.handles[release].visible);
    EXPECT_FLOAT_EQ(outlineHeightAt(selector.drawnPath, 185.0f), 190.0f);
    selector.setRelease(127);
    EXPECT_FALSE(selector.handles[release].visible);
    EXPECT_NEAR(outlineHeightAt(selector.drawnPath, 185.0f), sustainLevel, 0.5f);
    selector.setRelease(64);
    EXPECT_TRUE(selector.handles[release].visible);
}

// The setters rebuild only on a new value: a field the owner wrote directly
// waits for the next rebuild.
TEST_F(BrennicEnvelopeSelector, SettersRebuildOnlyOnANewValue)
{
    Selector selector;
    setUp(selector);
    const auto laidOut = selector.drawnPath.toString();
    selector.envelope.attack = 90;
    selector.setShape(selector.envelope.shape);
    selector.setDecay(selector.envelope.decay);
    selector.setSustain(selector.envelope.sustain);
    selector.setRelease(selector.envelope.release);
    EXPECT_EQ(selector.drawnPath.toString(), laidOut);
    selector.setShape(3);
    EXPECT_EQ(selector.envelope.shape, 3);
    EXPECT_NE(selector.drawnPath.toString(), laidOut);
    const auto rebuilt = selector.drawnPath.toString();
    selector.envelope.shape = 1;
    selector.updatePath();
    selector.envelope.attack = 20;
    selector.updatePath();
    EXPECT_EQ(selector.drawnPath.toString(), laidOut);
    EXPECT_NE(rebuilt, laidOut);
}

// The plot is the bounds less the margin: the outline's unit square lands
// there, the handles with it.
TEST_F(BrennicEnvelopeSelector, TheOutlineFillsThePlotArea)
{
    for (const auto size : {juce::Point<int>(200, 200), juce::Point<int>(300, 120)})
    {
        Selector selector;
        setUp(selector);
        selector.setSize(size.x, size.y);
        const auto unit = makeEnvelopeShape(selector.envelope, false, false);
        const auto transform = juce::AffineTransform(static_cast<float>(size.x - 20), 0.0f, 10.0f, 0.0f,
                                                     static_cast<float>(size.y - 20), 10.0f);
        auto expected = unit.outline;
        expected.applyTransform(transform);
        EXPECT_EQ(selector.drawnPath.toString(), expected.toString()) << size.x;
        ASSERT_EQ(selector.handles.size(), unit.handles.size());
        for (size_t i = 0; i < unit.handles.size(); ++i)
        {
            const auto at = juce::Point<float>(unit.handles[i].x, unit.handles[i].y).transformedBy(transform);
            EXPECT_FLOAT_EQ(selector.handles[i].x, at.x) << i;
            EXPECT_FLOAT_EQ(selector.handles[i].y, at.y) << i;
        }
    }
}

TEST_F(BrennicEnvelopeSelector, PictureOfShapesAndStates)
{
    widgets::testing::Board board(650, 430);
    struct Shown
    {
        int shape, attack, decay, sustain, release, hue;
        bool marker;
    };
    const Shown shown[] = {
        {0, 20, 40, 100, 64, 9, false},  {1, 20, 40, 100, 64, 11, true}, {2, 60, 30, 70, 90, 11, false},
        {3, 30, 60, 50, 127, 13, false}, {4, 40, 40, 90, 40, 7, true},   {5, 10, 80, 30, 100, 13, false},
    };
    for (size_t i = 0; i < std::size(shown); ++i)
    {
        const auto& s = shown[i];
        auto& selector =
            board.add<Selector>({10 + 210 * static_cast<int>(i % 3), 10 + 210 * static_cast<int>(i / 3), 200, 200});
        selector.setHue(s.hue);
        selector.envelope.shape = s.shape;
        selector.envelope.attack = s.attack;
        selector.envelope.decay = s.decay;
        selector.envelope.sustain = s.sustain;
        selector.envelope.release = s.release;
        selector.markerVisible = s.marker;
        selector.updatePath();
    }
    // One handle under the pointer.
    auto& hovered = static_cast<Selector&>(*board.widgets[1]);
    const auto at = juce::Point<float>(hovered.handles[sustain].x, hovered.handles[sustain].y);
    hovered.mouseMove(widgets::testing::mouseAt(hovered, at, at, false));
    widgets::testing::writePicture(board, "envelope-selectors.png");
}
} // namespace
} // namespace linqora::brennic
