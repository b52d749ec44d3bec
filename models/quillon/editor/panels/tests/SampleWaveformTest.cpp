// The sample preview: the waveform over its zero line, the overlay's shading,
// markers and play position, which marker the pointer takes and how a drag
// moves it, the slice grid, the loop knob's text, and pictures of them
// stacked as a sample machine panel shows them.

#include "models/quillon/editor/panels/SampleWaveform.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace linqora::quillon
{
namespace
{
using widgets::testing::colourDistance;
using widgets::testing::countPixels;

// A coloured hue, so that the play position and the backgrounds stand apart
// from the grey markers and the white waveform.
constexpr int kHue = 6;
const juce::Colour kWhite(0xfff0f0f0);

juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

// A pointer event on the target at a point, the button having gone down at
// another.
juce::MouseEvent pointer(juce::Component& target, juce::Point<float> at, juce::Point<float> pressedAt)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &target, &target, now, pressedAt, now, 1, at != pressedAt);
}

juce::MouseEvent pointer(juce::Component& target, juce::Point<float> at) { return pointer(target, at, at); }

// What the component's own paint draws over an opaque background.
juce::Image paintedOver(juce::Component& component, juce::Colour background)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    g.fillAll(background);
    component.paint(g);
    return image;
}

bool isGrey(juce::Colour c, int atLeast)
{
    return std::abs(c.getRed() - c.getGreen()) <= 2 && std::abs(c.getGreen() - c.getBlue()) <= 2
           && c.getRed() >= atLeast;
}

// The columns (right of the overlay's 4-pixel left strip) holding a pixel of
// a grey marker in the rows y0..y1 - 1.
std::vector<int> markerColumns(const juce::Image& image, int y0, int y1)
{
    std::vector<int> columns;
    for (int x = 4; x < image.getWidth(); ++x)
        if (countPixels(image, {x, y0, 1, y1 - y0}, [](juce::Colour c) { return isGrey(c, 0x30); }) > 0)
            columns.push_back(x);
    return columns;
}

// The columns of a line one pixel wide centred on x (half in each of its
// two neighbours), three pixels wide when the marker is active.
std::vector<int> lineAt(int x, bool thick = false)
{
    return thick ? std::vector<int>{x - 2, x - 1, x, x + 1} : std::vector<int>{x - 1, x};
}

std::vector<int> joined(std::vector<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    return all;
}

class SampleWaveformTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    const widgets::HueColours& colours() const { return lookAndFeel.getHueColours(kHue); }
};

// Half a sample of quiet low swings and then loud high ones: columns 0..179
// reach -128 and +64, columns 180..359 reach -32 and +127.
StartLoopGraph::Overview twoHalves()
{
    StartLoopGraph::Overview points(360);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = i < 180 ? torvasse::Torvasse::SampleWaveformCache::Point{-128, 64}
                            : torvasse::Torvasse::SampleWaveformCache::Point{-32, 127};
    return points;
}

// 382 x 42: the waveform area starts at x 11 with one column per pixel, its
// middle (and the zero line) at y 21, a full swing 19.6 pixels high.
TEST_F(SampleWaveformTest, TheGraphDrawsTheOverviewOverTheZeroLine)
{
    StartLoopGraph graph;
    graph.setHue(kHue);
    graph.setSize(382, 42);
    EXPECT_TRUE(graph.isOpaque());
    const auto background = colours().dark;
    const auto zeroLine = background.overlaidWith(juce::Colour(0x57a0a0a0));
    struct Sample
    {
        int x, y;
        juce::Colour withOverview, without;
    };
    const Sample samples[] = {
        {61, 14, kWhite, background},     // column 50: +64 reaches y 11.2
        {61, 10, background, background}, //   but not y 10
        {61, 38, kWhite, background},     //   -128 reaches y 40.6
        {261, 3, kWhite, background},     // column 250: +127 reaches y 1.6
        {261, 24, kWhite, background},    //   -32 reaches y 25.9
        {261, 28, background, background},
        {5, 21, background, background},   // left of the zero line
        {10, 21, zeroLine, zeroLine},      // the zero line's ends
        {371, 21, zeroLine, zeroLine},
        {372, 21, background, background}, // right of it
        {375, 14, background, background}, // right of the waveform
        {180, 21, kWhite, zeroLine},
        {190, 20, kWhite, background},
    };
    for (const bool withOverview : {true, false})
    {
        if (withOverview)
            graph.overview = twoHalves();
        else
            graph.overview.reset();
        const auto image = paintedOver(graph, juce::Colours::magenta);
        EXPECT_EQ(countPixels(image, image.getBounds(), [](juce::Colour c) { return c == juce::Colours::magenta; }),
                  0)
            << "the graph covers itself";
        for (const auto& s : samples)
        {
            const auto expected = withOverview ? s.withOverview : s.without;
            EXPECT_LE(colourDistance(image.getPixelAt(s.x, s.y), expected), 2)
                << (withOverview ? "with" : "without") << " an overview at (" << s.x << ", " << s.y
                << "): " << image.getPixelAt(s.x, s.y).toDisplayString(true);
        }
    }
}

TEST_F(SampleWaveformTest, AGraphTooNarrowForMarkersDrawsNoZeroLine)
{
    StartLoopGraph graph;
    graph.setHue(kHue);
    graph.overview = twoHalves();
    for (const int width : {20, 12, 1})
    {
        graph.setSize(width, 30);
        const auto image = paintedOver(graph, juce::Colours::magenta);
        EXPECT_EQ(countPixels(image, image.getBounds(),
                              [&](juce::Colour c) { return colourDistance(c, colours().dark) > 0; }),
                  0)
            << width;
    }
}

// 140 pixels wide: 120 between the margins, so a marker lies at its value
// + 10 while its maximum is 120.
struct MarkerCase
{
    const char* what;
    float start, length, loop;
    float loopMaximum;
    int active; // set through a pointer move onto the marker
    std::vector<int> shortDashes, longDashes;
};

TEST_F(SampleWaveformTest, MarkersAreDrawnWhereTheyLieInsideTheBand)
{
    const MarkerCase cases[] = {
        {"start 0, loop 0, the end at the right edge: none", 0, 120, 0, 120, 0, {}, {}},
        {"all three", 30, 60, 50, 120, 0, joined({lineAt(40), lineAt(100), lineAt(60)}), lineAt(60)},
        {"the end at the right edge", 30, 90, 0, 120, 0, lineAt(40), {}},
        {"the end past the right edge", 30, 100, 0, 120, 0, lineAt(40), {}},
        {"the end one short of the edge", 0, 119, 0, 120, 0, lineAt(129), {}},
        {"nothing to play: no end either", 0, 0, 0, 120, 0, {}, {}},
        {"a loop at the right edge", 0, 60, 120, 120, 0, lineAt(70), {}},
        {"a loop on its own scale", 0, 90, 30, 60, 0, joined({lineAt(70), lineAt(100)}), lineAt(70)},
        {"the active start is thick", 30, 60, 0, 120, 1, joined({lineAt(40, true), lineAt(100)}), {}},
        {"the active end is thick", 30, 60, 0, 120, 2, joined({lineAt(40), lineAt(100, true)}), {}},
        {"the active loop is thick", 10, 100, 50, 120, 3, joined({lineAt(20), lineAt(120), lineAt(60, true)}),
         lineAt(60, true)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartLoopGraphOverlay overlay;
        overlay.setHue(kHue);
        overlay.setSize(140, 40);
        overlay.setStart(c.start);
        overlay.setLength(c.length);
        overlay.loopMaximum = c.loopMaximum;
        overlay.setLoop(c.loop);
        const float markerX[] = {0.0f, c.start + 10.0f, c.start + c.length + 10.0f,
                                 c.loop / c.loopMaximum * 120.0f + 10.0f};
        if (c.active != 0)
            overlay.mouseMove(pointer(overlay, {markerX[c.active], 0.0f}));
        EXPECT_EQ(overlay.getGrabbedMarker(), c.active);
        const auto image = paintedOver(overlay, juce::Colours::black);
        // Rows 0..3 are the first dash of every marker; rows 5..7 lie in the
        // first gap of the short dashes and the first dash of the loop's;
        // rows 12..15 in a gap of both.
        EXPECT_EQ(markerColumns(image, 0, 4), c.shortDashes);
        EXPECT_EQ(markerColumns(image, 5, 8), c.longDashes);
        EXPECT_EQ(markerColumns(image, 12, 16), std::vector<int>{});
    }
}

// 382 pixels wide: 360 waveform columns from x 11, three to a marker unit.
// The rows sampled lie in gaps of the markers' dashes.
TEST_F(SampleWaveformTest, WhatIsNotPlayedIsShaded)
{
    struct Case
    {
        const char* what;
        float start, length;
        std::vector<int> shadedColumns, clearColumns;
    };
    const Case cases[] = {
        // The start marker at 70.3, the end at 251.3.
        {"before 20 and after 80", 20, 60, {11, 40, 70, 251, 260, 370}, {71, 100, 250, 371, 376}},
        {"all of it plays", 0, 120, {}, {5, 11, 100, 370, 371}},
        {"the end beyond the sample: only before the start", 50, 100, {11, 100, 160}, {161, 300, 370}},
        {"nothing plays", 0, 0, {11, 100, 370}, {5, 371}},
    };
    const auto white = juce::Colours::white;
    const auto shade = white.overlaidWith(juce::Colour(0x80000000));
    const auto paint = [](float start, float length) {
        StartLoopGraphOverlay overlay;
        overlay.setHue(kHue);
        overlay.setSize(382, 42);
        overlay.setStart(start);
        overlay.setLength(length);
        return paintedOver(overlay, juce::Colours::white);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto image = paint(c.start, c.length);
        for (const int y : {5, 20, 30})
        {
            for (const int x : c.shadedColumns)
                EXPECT_LE(colourDistance(image.getPixelAt(x, y), shade), 2) << x << ", " << y;
            for (const int x : c.clearColumns)
                EXPECT_LE(colourDistance(image.getPixelAt(x, y), white), 2) << x << ", " << y;
        }
        EXPECT_LE(colourDistance(image.getPixelAt(2, 20), colours().dark), 2) << "the left strip";
    }
    // Before the start the shade stops 2 pixels above the bottom, after the
    // end it reaches it.
    const auto image = paint(20, 60);
    EXPECT_LE(colourDistance(image.getPixelAt(40, 39), shade), 2);
    EXPECT_LE(colourDistance(image.getPixelAt(40, 40), white), 2);
    EXPECT_LE(colourDistance(image.getPixelAt(40, 41), white), 2);
    EXPECT_LE(colourDistance(image.getPixelAt(300, 41), shade), 2);
}

TEST_F(SampleWaveformTest, ThePlayPositionIsALineInsideTheBand)
{
    struct Case
    {
        float position;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {0.0f, {}}, {0.5f, {70}}, {0.25f, {40}}, {1.0f, {}}, {1.5f, {}}, {-0.2f, {}}, {0.99f, {129}},
    };
    for (const auto& c : cases)
    {
        StartLoopGraphOverlay overlay;
        overlay.setHue(kHue);
        overlay.setSize(140, 40);
        overlay.setPlayPosition(c.position);
        const auto image = paintedOver(overlay, juce::Colours::black);
        std::vector<int> columns;
        for (int x = 0; x < image.getWidth(); ++x)
            if (countPixels(image, {x, 0, 1, 40},
                            [&](juce::Colour p) { return colourDistance(p, colours().bright) <= 2; })
                == 40)
                columns.push_back(x);
        EXPECT_EQ(columns, c.columns) << c.position;
    }
}

// start 30 at x 40, end 90 at x 100, loop 50 at x 60, on the 140-pixel overlay.
TEST_F(SampleWaveformTest, ThePointerTakesTheNearestMarker)
{
    struct Case
    {
        const char* what;
        float start, loop;
        juce::Point<float> at;
        int marker;
    };
    const Case cases[] = {
        {"on the start", 30, 50, {40, 0}, StartLoopGraphOverlay::startMarker},
        {"on the loop", 30, 50, {60, 0}, StartLoopGraphOverlay::loopMarker},
        {"on the end, lower down", 30, 50, {100, 30}, StartLoopGraphOverlay::endMarker},
        {"as near the start as the loop, farther from the end", 30, 50, {50, 0}, StartLoopGraphOverlay::startMarker},
        {"as near the end as the loop", 30, 50, {80, 0}, StartLoopGraphOverlay::endMarker},
        {"a loop of 0 sits at the left margin", 30, 0, {12, 0}, StartLoopGraphOverlay::loopMarker},
        {"start and loop both at 0: the start", 0, 0, {12, 0}, StartLoopGraphOverlay::startMarker},
        // The start at 40.7 counts as 40, the loop at 49 as 49: 5 against 4.
        {"a marker's x is truncated", 30.7f, 39, {45, 0}, StartLoopGraphOverlay::loopMarker},
        // 5.4 to the start counts as 5, as far as the loop at 42.
        {"distances are truncated", 30, 32, {42, 5}, StartLoopGraphOverlay::startMarker},
    };
    StartLoopGraphOverlay overlay;
    overlay.setSize(140, 40);
    overlay.setLength(60);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        overlay.setStart(c.start);
        overlay.setLength(90 - c.start);
        overlay.setLoop(c.loop);
        overlay.mouseMove(pointer(overlay, c.at));
        EXPECT_EQ(overlay.getGrabbedMarker(), c.marker);
    }
    overlay.mouseExit(pointer(overlay, {80, 0}));
    EXPECT_EQ(overlay.getGrabbedMarker(), StartLoopGraphOverlay::noMarker);
}

struct DragCase
{
    const char* what;
    int width;
    float start, length, loop, loopMaximum;
    float from;             // where the pointer takes a marker and presses
    std::vector<float> to;  // each drag step
    float startAfter, lengthAfter, loopAfter;
    std::string calls;      // s, l or p per callback: start, length, loop
};

TEST_F(SampleWaveformTest, DraggingMovesTheTakenMarkerWithinItsRange)
{
    const DragCase cases[] = {
        {"the start by 60, each step from the press", 140, 0, 120, 0, 120, 10, {40, 70}, 60, 120, 0, "ss"},
        {"the start past the left edge", 140, 60, 60, 0, 120, 70, {-200}, 0, 60, 0, "s"},
        {"the end moves the length", 140, 0, 100, 0, 120, 110, {40}, 0, 30, 0, "l"},
        {"the end past the right edge", 140, 10, 100, 0, 120, 120, {500}, 10, 120, 0, "l"},
        {"the loop", 140, 0, 120, 50, 120, 60, {80}, 0, 120, 70, "p"},
        {"the loop on its own scale", 140, 0, 120, 30, 60, 70, {100}, 0, 120, 45, "p"},
        {"the loop past the right edge", 140, 0, 120, 30, 60, 70, {400}, 0, 120, 60, "p"},
        {"a fraction of a pixel rounds to even: 20.5 is 20", 140, 0, 120, 50, 120, 60, {80.5f}, 0, 120, 70, "p"},
        {"21.5 is 22", 140, 0, 120, 50, 120, 60, {81.5f}, 0, 120, 72, "p"},
        {"no room between the margins", 20, 30, 60, 0, 120, 10, {15, 200}, 30, 60, 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartLoopGraphOverlay overlay;
        overlay.setSize(c.width, 40);
        overlay.setStart(c.start);
        overlay.setLength(c.length);
        overlay.loopMaximum = c.loopMaximum;
        overlay.setLoop(c.loop);
        std::string calls;
        overlay.onStartChanged = [&] { calls += 's'; };
        overlay.onLengthChanged = [&] { calls += 'l'; };
        overlay.onLoopChanged = [&] { calls += 'p'; };
        const juce::Point<float> press(c.from, 5.0f);
        overlay.mouseMove(pointer(overlay, press));
        overlay.mouseDown(pointer(overlay, press));
        for (const float x : c.to)
            overlay.mouseDrag(pointer(overlay, {x, 8.0f}, press));
        EXPECT_FLOAT_EQ(overlay.getStart(), c.startAfter);
        EXPECT_FLOAT_EQ(overlay.getLength(), c.lengthAfter);
        EXPECT_FLOAT_EQ(overlay.getLoop(), c.loopAfter);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(SampleWaveformTest, WithoutATakenMarkerADragMovesNothing)
{
    StartLoopGraphOverlay overlay;
    overlay.setSize(140, 40);
    overlay.setStart(30);
    int calls = 0;
    overlay.onStartChanged = overlay.onLengthChanged = overlay.onLoopChanged = [&] { ++calls; };
    overlay.mouseMove(pointer(overlay, {40, 0}));
    overlay.mouseExit(pointer(overlay, {40, 0}));
    overlay.mouseDown(pointer(overlay, {40, 0}));
    overlay.mouseDrag(pointer(overlay, {90, 0}, {40, 0}));
    EXPECT_EQ(overlay.getStart(), 30.0f);
    EXPECT_EQ(overlay.getLength(), 120.0f);
    EXPECT_EQ(overlay.getLoop(), 0.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SampleWaveformTest, AReleaseOutsideTheMarkerBandDropsTheMarker)
{
    struct Case
    {
        juce::Point<float> at;
        bool kept;
    };
    const Case cases[] = {
        {{10, 0}, true},     {{129.5f, 39.5f}, true}, {{60, 20}, true},   {{9.5f, 20}, false},
        {{130, 20}, false}, {{60, 40}, false},       {{60, -0.5f}, false}, {{-20, -20}, false},
    };
    StartLoopGraphOverlay overlay;
    overlay.setSize(140, 40);
    overlay.setStart(30);
    for (const auto& c : cases)
    {
        overlay.mouseMove(pointer(overlay, {40, 0}));
        ASSERT_EQ(overlay.getGrabbedMarker(), StartLoopGraphOverlay::startMarker);
        overlay.mouseUp(pointer(overlay, c.at, {40, 0}));
        EXPECT_EQ(overlay.getGrabbedMarker(), c.kept ? StartLoopGraphOverlay::startMarker : 0) << c.at.toString();
    }
}

TEST_F(SampleWaveformTest, TheSettersKeepWhatTheyAreGiven)
{
    StartLoopGraphOverlay overlay;
    EXPECT_EQ(overlay.getStart(), 0.0f);
    EXPECT_EQ(overlay.getLength(), 120.0f);
    EXPECT_EQ(overlay.getLoop(), 0.0f);
    overlay.setStart(12.5f);
    overlay.setLength(7.25f);
    overlay.setLoop(99.0f);
    EXPECT_EQ(overlay.getStart(), 12.5f);
    EXPECT_EQ(overlay.getLength(), 7.25f);
    EXPECT_EQ(overlay.getLoop(), 99.0f);
    EXPECT_EQ(overlay.getGrabbedMarker(), StartLoopGraphOverlay::noMarker);
}

// The grid's columns at the middle row: 'L' a line, 'H' highlighted, '.'
// nothing, on the 140-pixel overlay (120 between the margins).
std::string gridRow(const juce::Image& image, const widgets::HueColours& colours)
{
    const auto line = colours.bright;
    const auto highlight = juce::Colours::black.overlaidWith(colours.bright.withAlpha(static_cast<juce::uint8>(0x54)));
    std::string row;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        const auto p = image.getPixelAt(x, image.getHeight() / 2);
        if (colourDistance(p, line) <= 2)
            row += 'L';
        else if (colourDistance(p, highlight) <= 2)
            row += 'H';
        else
            row += p == juce::Colours::black ? '.' : '?';
    }
    return row;
}

std::string expectedGrid(std::vector<int> lines, int highlightFrom, int highlightTo)
{
    std::string row(140, '.');
    for (int x = highlightFrom; x < highlightTo; ++x)
        row[static_cast<size_t>(x)] = 'H';
    for (const int x : lines)
        row[static_cast<size_t>(x)] = 'L';
    return row;
}

TEST_F(SampleWaveformTest, TheGridHighlightsThePlayedSlicesUpToItsEnd)
{
    const std::vector<int> fourths = {10, 40, 70, 100, 129};
    // 7.5 pixels a slice: the halves go to the even pixel.
    const std::vector<int> sixteenths = {10, 18, 25, 32, 40, 48, 55, 62, 70, 78, 85, 92, 100, 108, 115, 122, 129};
    struct Case
    {
        const char* what;
        int count, selected, length;
        std::string row;
    };
    const Case cases[] = {
        {"the second of four", 4, 2, 1, expectedGrid(fourths, 40, 70)},
        {"two from the third", 4, 3, 2, expectedGrid(fourths, 70, 130)},
        {"four from the third stop at the end", 4, 3, 4, expectedGrid(fourths, 70, 130)},
        {"the last one, longer", 4, 4, 3, expectedGrid(fourths, 100, 130)},
        {"none selected", 4, 0, 2, expectedGrid(fourths, 0, 0)},
        {"past the last slice", 4, 5, 1, expectedGrid(fourths, 0, 0)},
        {"all eight", 8, 1, 8, expectedGrid({10, 25, 40, 55, 70, 85, 100, 115, 129}, 10, 130)},
        {"the second sixteenth", 16, 2, 1, expectedGrid(sixteenths, 18, 26)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GridSampleOverlay grid;
        grid.setHue(kHue);
        grid.setSize(140, 30);
        grid.sliceCount = c.count;
        grid.selectedSlice = c.selected;
        grid.sliceLength = c.length;
        EXPECT_EQ(gridRow(paintedOver(grid, juce::Colours::black), colours()), c.row);
    }
    GridSampleOverlay grid;
    bool clicks = true, childClicks = true;
    grid.getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_TRUE(clicks) << "over the markers it keeps them from the pointer";
}

TEST_F(SampleWaveformTest, TheLoopKnobReadsOffAtZero)
{
    LoopKnob knob;
    EXPECT_EQ(knob.highResLabel.getText(), "OFF");
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "OFF"},  {1.0, "0.00"},   {30721.0, "120.00"}, {0.5, "0.00"},     {1.9, "0.00"},
        {2.0, "0.01"}, {257.0, "1.00"}, {385.0, "1.50"},     {32513.0, "127.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(knob.getTextFromValue(c.value), c.text) << c.value;
    knob.highResValue = 257.0;
    knob.valueChanged();
    EXPECT_EQ(knob.highResLabel.getText(), "1.00");
}

// The three stacked over one rectangle, as the slice machine's panel shows
// them, with the hue handed down.
struct Preview : juce::Component, widgets::HasHue
{
    Preview(int width, int height)
    {
        for (juce::Component* c : {static_cast<juce::Component*>(&graph), static_cast<juce::Component*>(&overlay),
                                   static_cast<juce::Component*>(&grid)})
        {
            c->setBounds(0, 0, width, height);
            addAndMakeVisible(*c);
        }
        setSize(width, height);
    }

    StartLoopGraph graph;
    StartLoopGraphOverlay overlay;
    GridSampleOverlay grid;
};

// A sample that swells and fades, with a little noise.
StartLoopGraph::Overview swell()
{
    StartLoopGraph::Overview points(360);
    juce::Random random(7);
    for (size_t i = 0; i < points.size(); ++i)
    {
        const double t = static_cast<double>(i) / 360.0;
        const double envelope = std::sin(juce::MathConstants<double>::pi * std::sqrt(t)) * (1.0 - 0.6 * t);
        const int high = static_cast<int>(envelope * 120.0 * (0.8 + 0.2 * random.nextDouble()));
        const int low = -static_cast<int>(envelope * 124.0 * (0.8 + 0.2 * random.nextDouble()));
        points[i] = {static_cast<int8_t>(low), static_cast<int8_t>(high)};
    }
    return points;
}

TEST_F(SampleWaveformTest, PicturesOfTheGraphWithItsOverlays)
{
    Preview markers(382, 80);
    markers.grid.setVisible(false);
    markers.setHue(kHue);
    markers.graph.overview = swell();
    markers.overlay.setStart(20);
    markers.overlay.setLength(75);
    markers.overlay.setLoop(45);
    markers.overlay.setPlayPosition(0.42f);
    markers.overlay.mouseMove(pointer(markers.overlay, {146, 30}));
    EXPECT_EQ(markers.overlay.getGrabbedMarker(), StartLoopGraphOverlay::loopMarker);
    testsupport::writeAndCheckPicture(markers, pictureFolder(), "sample-waveform-markers.png");

    Preview slices(382, 80);
    slices.setHue(3);
    slices.graph.overview = swell();
    slices.overlay.setLength(120);
    slices.overlay.setPlayPosition(0.3f);
    slices.grid.sliceCount = 16;
    slices.grid.selectedSlice = 5;
    slices.grid.sliceLength = 3;
    testsupport::writeAndCheckPicture(slices, pictureFolder(), "sample-waveform-grid.png");
}

// Without an overview the graph shows its background and zero line, and the
// overlays above it still draw.
TEST_F(SampleWaveformTest, WithoutAnOverviewTheOverlaysStillDraw)
{
    Preview preview(382, 42);
    preview.setHue(kHue);
    preview.overlay.setStart(40);
    preview.overlay.setLength(40);
    preview.overlay.setPlayPosition(0.5f);
    preview.grid.setVisible(false);
    const auto image = preview.createComponentSnapshot(preview.getLocalBounds(), true, 1.0f);
    testsupport::writePicture(image, pictureFolder(), "sample-waveform-no-overview.png");
    const auto background = colours().dark;
    const auto shaded = background.overlaidWith(juce::Colour(0x80000000));
    EXPECT_LE(colourDistance(image.getPixelAt(60, 10), shaded), 2) << "before the start";
    EXPECT_LE(colourDistance(image.getPixelAt(300, 10), shaded), 2) << "after the end";
    EXPECT_LE(colourDistance(image.getPixelAt(200, 10), background), 2) << "what plays";
    EXPECT_LE(colourDistance(image.getPixelAt(200, 21), background.overlaidWith(juce::Colour(0x57a0a0a0))), 2)
        << "the zero line";
    EXPECT_LE(colourDistance(image.getPixelAt(191, 30), colours().bright), 2) << "the play position";
    // The start marker at 40 / 120 * 362 + 10 = 130.7, drawn at 131.
    EXPECT_GT(countPixels(image, {130, 0, 2, 4},
                          [&](juce::Colour c) {
                              return colourDistance(c, shaded) > 0x30 && colourDistance(c, background) > 0x30;
                          }),
              0);
    EXPECT_EQ(countPixels(image, image.getBounds(), [](juce::Colour c) { return c == juce::Colour(0xfff0f0f0); }), 0)
        << "no waveform";
}
} // namespace
} // namespace linqora::quillon
