// The Quillon II's sample preview: pixels of the overview graph, the marker
// overlay, the slice grid and the manual slices read back from their
// paintings; which marker the pointer takes and how a drag moves it; the
// overlays' adapters and recipes on the Quillon II's own sound parameters;
// and pictures of the preview stacked as the machine panels show it.

#include "models/quillon2/editor/panels/SampleOverlayAdapters.h"
#include "models/quillon2/editor/panels/SampleWaveform.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using widgets::testing::colourDistance;
using widgets::testing::mouseAt;
using Column = torvasse::Torvasse::SampleWaveformCache::Point;

// A hue whose brightest colour stands apart from the grey markers.
constexpr int kHue = 4;
const juce::Colour kMarkerGrey(0xffa0a0a0);

juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

// The component with its children as it paints itself over `under`.
juce::Image paintOn(juce::Component& component, juce::Colour under)
{
    juce::Image image(juce::Image::RGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    g.fillAll(under);
    component.paintEntireComponent(g, true);
    return image;
}

// The columns of the row in which `matches` holds.
template <typename Matches>
std::vector<int> columnsWhere(const juce::Image& image, int y, Matches matches)
{
    std::vector<int> found;
    for (int x = 0; x < image.getWidth(); ++x)
        if (matches(image.getPixelAt(x, y)))
            found.push_back(x);
    return found;
}

std::vector<int> span(int from, int to)
{
    std::vector<int> all;
    for (int x = from; x < to; ++x)
        all.push_back(x);
    return all;
}

std::vector<int> merged(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// A dashed marker on the pixel boundary at x covers half of the pixels on
// either side; a grabbed one a pixel more each way.
std::vector<int> markerAt(int x, bool grabbed = false) { return grabbed ? span(x - 2, x + 2) : span(x - 1, x + 1); }

bool isMarkerGrey(juce::Colour c)
{
    return c.getRed() > 0x20 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
}

// Counts a component's repaints through its cached image (it needs no window).
struct Repaints : juce::CachedComponentImage
{
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return ++count > 0; }
    bool invalidate(const juce::Rectangle<int>&) override { return ++count > 0; }
    void releaseResources() override {}
    int count = 0;
};

// A sample that swells and dies away, its low side a little quieter, over
// the 360 columns of an overview.
StartLoopGraph::Overview swell(double phase)
{
    StartLoopGraph::Overview columns(360);
    for (size_t i = 0; i < columns.size(); ++i)
    {
        const double t = static_cast<double>(i) / 360.0;
        const double envelope = std::min(1.0, t * 12.0) * (0.3 + 0.7 * std::exp(-4.0 * t));
        const double ripple = 0.7 + 0.2 * std::sin(t * 47.0 + phase) + 0.1 * std::sin(t * 131.0 + 2.0 * phase);
        const auto high = static_cast<int8_t>(std::lround(127.0 * envelope * ripple));
        const auto low = static_cast<int8_t>(-std::lround(110.0 * envelope * (1.75 - ripple) / 1.25));
        columns[i] = Column{low, high};
    }
    return columns;
}

class Quillon2WaveformTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    const widgets::HueColours& colours() const { return lookAndFeel.getHueColours(kHue); }
};

// 362 x 42: the outline's area starts at x 1 with one column a pixel, its
// middle at y 21.
TEST_F(Quillon2WaveformTest, AnEmptyOverviewDrawsOnlyTheBackgroundAndTheZeroLine)
{
    StartLoopGraph graph;
    graph.setHue(kHue);
    graph.setSize(362, 42);
    EXPECT_TRUE(graph.isOpaque());
    const auto background = colours().dark;
    const auto zeroLine = background.overlaidWith(juce::Colour(0x57a0a0a0));

    const auto empty = paintOn(graph, juce::Colours::magenta);
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 362; ++x)
            ASSERT_LE(colourDistance(empty.getPixelAt(x, y), y == 21 ? zeroLine : background), 1) << x << ", " << y;

    // Columns 0..179 swing +64 / -128, 180..359 +127 / -32: a full swing is
    // 0.49 of the area's 40 pixels.
    StartLoopGraph::Overview halves(360, Column{-128, 64});
    std::fill(halves.begin() + 180, halves.end(), Column{-32, 127});
    graph.setOverview(halves);
    const auto drawn = paintOn(graph, juce::Colours::magenta);
    const juce::Colour white(0xfff0f0f0);
    struct Probe
    {
        int x, y;
        juce::Colour colour;
    };
    for (const auto& p : {Probe{50, 12, white}, Probe{50, 9, background}, Probe{50, 39, white},
                          Probe{250, 2, white}, Probe{250, 24, white}, Probe{250, 28, background},
                          Probe{361, 21, zeroLine}, Probe{100, 21, white}})
        EXPECT_LE(colourDistance(drawn.getPixelAt(p.x, p.y), p.colour), 2)
            << p.x << ", " << p.y << ": " << drawn.getPixelAt(p.x, p.y).toDisplayString(true);
}

// 120 pixels wide: a value on the 0..120 scale lies at its own x.
TEST_F(Quillon2WaveformTest, MarkersLieWhereTheirValuesAreAndNotAtZeroOrTheEdge)
{
    struct Case
    {
        const char* what;
        float start, length, loop;
        juce::Point<float> pointer; // where the pointer moves first; x < 0: not at all
        std::vector<int> shortDashes, longDashes;
    };
    const Case cases[] = {
        {"start and loop at 0, the end at the edge: none", 0, 120, 0, {-1, 0}, {}, {}},
        {"all three", 30, 60, 50, {-1, 0}, merged({markerAt(30), markerAt(90), markerAt(50)}), markerAt(50)},
        {"the end beyond the edge", 30, 100, 0, {-1, 0}, markerAt(30), {}},
        {"nothing to play: no end either", 0, 0, 0, {-1, 0}, {}, {}},
        {"a loop at the edge", 0, 60, 120, {-1, 0}, markerAt(60), {}},
        {"the grabbed start is 3 pixels", 30, 60, 0, {30, 0}, merged({markerAt(30, true), markerAt(90)}), {}},
        {"the grabbed loop is 3 pixels", 10, 100, 50, {50, 0},
         merged({markerAt(10), markerAt(110), markerAt(50, true)}), markerAt(50, true)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartLoopGraphOverlay overlay;
        overlay.setHue(kHue);
        overlay.setSize(120, 40);
        overlay.setStart(c.start);
        overlay.setLength(c.length);
        overlay.setLoop(c.loop);
        if (c.pointer.x >= 0)
            overlay.mouseMove(mouseAt(overlay, c.pointer, c.pointer, false));
        const auto image = paintOn(overlay, juce::Colours::black);
        // Row 1: the first dash of every marker; row 6: a gap of the short
        // dashes in the loop's first dash; row 14: a gap of both.
        EXPECT_EQ(columnsWhere(image, 1, isMarkerGrey), c.shortDashes);
        EXPECT_EQ(columnsWhere(image, 6, isMarkerGrey), c.longDashes);
        EXPECT_EQ(columnsWhere(image, 14, isMarkerGrey), std::vector<int>{});
    }
}

// 240 pixels wide: start 30 lies at x 60, the end 90 at x 180.
TEST_F(Quillon2WaveformTest, StartAndLengthShadeWhatIsNotPlayedAndTheBarsAreTicked)
{
    StartLoopGraphOverlay overlay;
    overlay.setHue(kHue);
    overlay.setSize(240, 40);
    overlay.setStart(30);
    overlay.setLength(60);
    const auto shaded = juce::Colours::white.overlaidWith(juce::Colour(0x80000000));
    const auto isShaded = [&](juce::Colour c) { return colourDistance(c, shaded) <= 1; };
    // Row 21 lies in a gap of the markers' dashes.
    auto image = paintOn(overlay, juce::Colours::white);
    EXPECT_EQ(columnsWhere(image, 21, isShaded), merged({span(0, 60), span(180, 240)}));
    EXPECT_EQ(columnsWhere(image, 39, isShaded), merged({span(0, 60), span(180, 240)}));

    const auto isTick = [&](juce::Colour c) { return colourDistance(c, colours().bright) <= 1; };
    EXPECT_EQ(columnsWhere(image, 5, isTick), std::vector<int>{}) << "no bars";
    // Four bars from 60 to one pixel before the end: 29.75 pixels each.
    overlay.setBarCount(4);
    image = paintOn(overlay, juce::Colours::white);
    const std::vector<int> ticks{60, 90, 120, 149, 179};
    EXPECT_EQ(columnsWhere(image, 5, isTick), ticks) << "6 pixels at the top";
    EXPECT_EQ(columnsWhere(image, 6, isTick), std::vector<int>{});
    EXPECT_EQ(columnsWhere(image, 33, isTick), std::vector<int>{});
    // Row 38: a gap of the markers' dashes.
    EXPECT_EQ(columnsWhere(image, 38, isTick), ticks) << "6 pixels at the bottom";
    // An end beyond the edge ticks up to the edge: 179 / 2 pixels a bar.
    overlay.setLength(120);
    overlay.setBarCount(2);
    image = paintOn(overlay, juce::Colours::white);
    EXPECT_EQ(columnsWhere(image, 38, isTick), (std::vector<int>{60, 150, 239}));
    overlay.setBarCount(0);
    image = paintOn(overlay, juce::Colours::white);
    EXPECT_EQ(columnsWhere(image, 38, isTick), std::vector<int>{});
}

TEST_F(Quillon2WaveformTest, ThePlayPositionIsALineInsideTheWidth)
{
    struct Case
    {
        float position;
        std::vector<int> columns;
    };
    for (const auto& c : {Case{0.0f, {}}, Case{0.25f, {30}}, Case{0.5f, {60}}, Case{1.0f, {}}, Case{-0.5f, {}}})
    {
        StartLoopGraphOverlay overlay;
        overlay.setHue(kHue);
        overlay.setSize(120, 40);
        overlay.setPlayPosition(c.position);
        const auto image = paintOn(overlay, juce::Colours::black);
        // Row 14: a gap of every marker.
        EXPECT_EQ(columnsWhere(image, 14, [&](juce::Colour p) { return colourDistance(p, colours().bright) <= 1; }),
                  c.columns)
            << c.position;
    }
}

// Start 30 at x 30, end 90 at x 90 on 120 pixels.
TEST_F(Quillon2WaveformTest, ThePointerTakesTheNearestMarkerAndATieTheEnd)
{
    struct Case
    {
        const char* what;
        float loop;
        juce::Point<float> at;
        int marker;
    };
    const Case cases[] = {
        {"on the start", 50, {30, 0}, StartLoopGraphOverlay::startMarker},
        {"on the loop", 50, {50, 0}, StartLoopGraphOverlay::loopMarker},
        {"on the end, lower down", 50, {90, 30}, StartLoopGraphOverlay::endMarker},
        {"between start and end: the end", 0, {60, 0}, StartLoopGraphOverlay::endMarker},
        {"between start and end with the loop nearer: the loop", 55, {60, 0}, StartLoopGraphOverlay::loopMarker},
        {"as near the start as the loop, farther from the end", 50, {40, 0}, StartLoopGraphOverlay::startMarker},
        {"a loop of 0 competes at the left edge", 0, {2, 0}, StartLoopGraphOverlay::loopMarker},
    };
    StartLoopGraphOverlay overlay;
    overlay.setSize(120, 40);
    overlay.setStart(30);
    overlay.setLength(60);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        overlay.setLoop(c.loop);
        overlay.mouseMove(mouseAt(overlay, c.at, c.at, false));
        EXPECT_EQ(overlay.getGrabbedMarker(), c.marker);
    }
    overlay.mouseExit(mouseAt(overlay, {60, 0}, {60, 0}, false));
    EXPECT_EQ(overlay.getGrabbedMarker(), StartLoopGraphOverlay::noMarker);
}

TEST_F(Quillon2WaveformTest, ADragMovesTheTakenMarkerByItsScaleAndStopsAtItsEnds)
{
    struct Case
    {
        const char* what;
        float from;     // where the pointer takes a marker and presses
        float by;       // the drag's horizontal distance
        float start, length, loop;
        std::string calls;
    };
    // Start 30, length 60 (end at 90), loop 50 on 240 pixels: twice the scale.
    const Case cases[] = {
        {"the start by the full width adds 120, limited to 120", 60, 240, 120, 60, 50, "s"},
        {"the start by half the width adds 60", 60, 120, 90, 60, 50, "s"},
        {"the start left of 0 gives 0", 60, -100, 0, 60, 50, "s"},
        {"the end moves the length", 180, 40, 30, 80, 50, "l"},
        {"the loop", 100, -20, 30, 60, 40, "p"},
        {"a fraction of a pixel rounds: 20.6 is 21", 100, 20.6f, 30, 60, 60.5f, "p"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartLoopGraphOverlay overlay;
        overlay.setSize(240, 40);
        overlay.setStart(30);
        overlay.setLength(60);
        overlay.setLoop(50);
        std::string calls;
        overlay.onStartChanged = [&] { calls += 's'; };
        overlay.onLengthChanged = [&] { calls += 'l'; };
        overlay.onLoopChanged = [&] { calls += 'p'; };
        widgets::testing::Drag drag(overlay, overlay, {c.from, 4.0f});
        drag.move();
        drag.press();
        drag.by(c.by, 3.0f);
        EXPECT_FLOAT_EQ(overlay.getStart(), c.start);
        EXPECT_FLOAT_EQ(overlay.getLength(), c.length);
        EXPECT_FLOAT_EQ(overlay.getLoop(), c.loop);
        EXPECT_EQ(calls, c.calls);
        // Released outside: nothing stays taken.
        drag.release();
        const bool inside = overlay.getLocalBounds().toFloat().contains(drag.last);
        EXPECT_EQ(overlay.getGrabbedMarker() != StartLoopGraphOverlay::noMarker, inside);
    }
}

// What the cells or slices draw in their middle row over black: the columns
// of their lines, and those lit that no line covers.
struct Drawn
{
    std::vector<int> lines, lit;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& drawn)
{
    out << "lines";
    for (const int x : drawn.lines)
        out << ' ' << x;
    out << ", lit " << drawn.lit.size() << " columns";
    if (! drawn.lit.empty())
        out << ' ' << drawn.lit.front() << ".." << drawn.lit.back();
    return out;
}

Drawn drawnBy(juce::Component& overlay, juce::Colour line)
{
    const auto image = paintOn(overlay, juce::Colours::black);
    const auto lit = juce::Colours::black.overlaidWith(line.withAlpha(static_cast<juce::uint8>(0x54)));
    const int middle = image.getHeight() / 2;
    return {columnsWhere(image, middle, [&](juce::Colour c) { return colourDistance(c, line) <= 1; }),
            columnsWhere(image, middle, [&](juce::Colour c) { return colourDistance(c, lit) <= 1; })};
}

// Lines at `lines`, lit from `from` up to `to` between them.
Drawn expected(std::vector<int> lines, int from, int to)
{
    Drawn drawn{std::move(lines), {}};
    for (const int x : span(from, to))
        if (std::find(drawn.lines.begin(), drawn.lines.end(), x) == drawn.lines.end())
            drawn.lit.push_back(x);
    return drawn;
}

TEST_F(Quillon2WaveformTest, TheGridHighlightsThePlayedCellsUpToTheRightEdge)
{
    const std::vector<int> quarters{0, 30, 60, 90, 119};
    struct Case
    {
        const char* what;
        int cells, selected, count;
        Drawn drawn;
    };
    const Case cases[] = {
        {"the second of four", 4, 2, 1, expected(quarters, 30, 60)},
        {"4 of 4 with three playing: one cell", 4, 4, 3, expected(quarters, 90, 120)},
        {"two from the second", 4, 2, 2, expected(quarters, 30, 90)},
        {"none selected", 4, 0, 1, expected(quarters, 0, 0)},
        {"past the last cell", 4, 5, 1, expected(quarters, 0, 0)},
        {"sixteen, 7.5 pixels each, the fifth and sixth", 16, 5, 2,
         expected({0, 8, 15, 23, 30, 38, 45, 53, 60, 68, 75, 83, 90, 98, 105, 113, 119}, 30, 45)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GridSampleOverlay grid;
        grid.setHue(kHue);
        grid.setSize(120, 30);
        grid.setCellCount(c.cells);
        grid.setSelectedSlice(c.selected);
        grid.setSliceCount(c.count);
        EXPECT_EQ(drawnBy(grid, colours().bright), c.drawn);
    }
}

TEST_F(Quillon2WaveformTest, SlicesThatPlayNothingAreNotDrawnButCountForTheHighlight)
{
    using Slice = SliceSampleOverlay::Slice;
    // 1200 frames on 120 pixels: ten frames a pixel.
    const std::vector<Slice> slices{{0, 300}, {300, 300}, {600, 900}, {950, 800}};
    struct Case
    {
        const char* what;
        int total;
        std::vector<Slice> slices;
        int selected, count;
        Drawn drawn;
    };
    const Case cases[] = {
        {"the first two: the empty second counts", 1200, slices, 1, 2, expected({0, 60, 119}, 0, 31)},
        {"from the second: the third lit", 1200, slices, 2, 2, expected({0, 60, 119}, 60, 91)},
        {"the reversed fourth alone: nothing lit", 1200, slices, 4, 1, expected({0, 60, 119}, 0, 0)},
        {"no slices", 1200, {}, 1, 1, expected({}, 0, 0)},
        {"no length", 0, slices, 1, 4, expected({}, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SliceSampleOverlay overlay;
        overlay.setHue(kHue);
        overlay.setSize(120, 30);
        overlay.setTotalLength(c.total);
        overlay.setSlices(c.slices);
        overlay.setSelectedSlice(c.selected);
        overlay.setSliceCount(c.count);
        EXPECT_EQ(drawnBy(overlay, colours().bright), c.drawn);
    }

    // The sound's own shared records are read the same way; a null one plays
    // nothing.
    using Record = Ferrowane::SampleSliceData;
    SliceSampleOverlay overlay;
    overlay.setSliceRecords(std::vector<std::shared_ptr<const Record>>{std::make_shared<const Record>(40u, 300u, 0u),
                                                                       nullptr});
    ASSERT_EQ(overlay.getSlices().size(), 2u);
    EXPECT_EQ(overlay.getSlices()[0].start, 40u);
    EXPECT_EQ(overlay.getSlices()[0].end, 300u);
    EXPECT_EQ(overlay.getSlices()[1].start, overlay.getSlices()[1].end);
}

TEST_F(Quillon2WaveformTest, EveryPartPaintsAtNoSizeWithoutDrawing)
{
    StartLoopGraph graph(swell(0.0));
    StartLoopGraphOverlay overlay;
    overlay.setStart(30);
    overlay.setBarCount(8);
    overlay.setPlayPosition(0.5f);
    GridSampleOverlay grid;
    SliceSampleOverlay slices;
    slices.setTotalLength(100);
    slices.setSlices({{0, 50}, {50, 100}});
    for (juce::Component* part : std::initializer_list<juce::Component*>{&graph, &overlay, &grid, &slices})
    {
        part->setSize(0, 0);
        // Its own paint, without the clip a parent would give it.
        juce::Image image(juce::Image::RGB, 8, 8, true);
        {
            juce::Graphics g(image);
            part->paint(g);
        }
        EXPECT_EQ(widgets::testing::countPixels(image, image.getBounds(),
                                                [](juce::Colour c) { return c != juce::Colours::black; }),
                  0);
    }
    // A drag over no width moves nothing.
    overlay.mouseMove(mouseAt(overlay, {0, 0}, {0, 0}, false));
    overlay.mouseDown(mouseAt(overlay, {0, 0}));
    overlay.mouseDrag(mouseAt(overlay, {50, 0}, {0, 0}));
    EXPECT_EQ(overlay.getStart(), 30.0f);
}

// ---------------------------------------------------------------------------
// The adapters and recipes on the sound's own parameters.

class Quillon2WaveformAdapterTest : public Quillon2WaveformTest
{
protected:
    std::shared_ptr<testing::Parameter> sound(const juce::Identifier& id) { return rig.make(rig.sound(2), id); }

    // The value of the parameter that the overlay's 0..120 scale shows as
    // `unit` (rounded up into the unit).
    static int valueOfUnit(const GuiParameterIfc& parameter, int unit)
    {
        const auto range = *parameter.getRange();
        return range.getStart()
               + static_cast<int>(std::ceil(unit * static_cast<double>(range.getLength()) / 120.0));
    }

    testing::Quillon2Rig rig;
};

TEST_F(Quillon2WaveformAdapterTest, TheGridShowsSliceLengthAndGridInTheirSteps)
{
    Adaptable<GridSampleOverlay> grid;
    const auto slice = sound(Sound_SliceSelect);
    const auto length = sound(Sound_SliceLength);
    const auto cells = sound(Sound_SliceGrid);
    bindGridSampleOverlay(grid, slice, length, cells);
    EXPECT_EQ(grid.getParameters().size(), 3u);
    EXPECT_EQ(grid.getNumberOfAdapters(), 1u);

    const auto step = [](const auto& p) { return editor_components::getValueStep(*p); };
    struct Case
    {
        int grid, cells;
    };
    for (const auto& c : {Case{0, 4}, Case{1, 8}, Case{3, 32}})
    {
        cells->setValue(c.grid * step(cells), nullptr);
        EXPECT_EQ(grid.getCellCount(), c.cells) << c.grid;
    }
    length->setValue(0, nullptr);
    EXPECT_EQ(grid.getSliceCount(), 1) << "length 0 plays one slice";
    length->setValue(2 * step(length), nullptr);
    EXPECT_EQ(grid.getSliceCount(), 3);
    slice->setValue(5 * step(slice), nullptr);
    EXPECT_EQ(grid.getSelectedSlice(), 5);
}

TEST_F(Quillon2WaveformAdapterTest, TheSliceOverlayShowsSelectionAndLength)
{
    Adaptable<SliceSampleOverlay> overlay;
    const auto slice = sound(Sound_ManualSliceSelect);
    const auto length = sound(Sound_ManualSliceLength);
    bindSliceSampleOverlay(overlay, slice, length);
    EXPECT_EQ(overlay.getParameters().size(), 2u);
    length->setValue(0, nullptr);
    EXPECT_EQ(overlay.getSliceCount(), 1);
    slice->setValue(3 * editor_components::getValueStep(*slice), nullptr);
    EXPECT_EQ(overlay.getSelectedSlice(), 3);
}

TEST_F(Quillon2WaveformAdapterTest, MarkersFollowTheirParametersAndAnEqualUnitRepaintsNothing)
{
    Adaptable<StartLoopGraphOverlay> overlay;
    overlay.setSize(240, 40);
    overlay.setVisible(true);
    const auto start = sound(Sound_SampleStart);
    const auto length = sound(Sound_SampleLength);
    const auto loop = sound(Sound_SampleLoopPos);
    const auto bars = sound(Sound_WarpBars);
    bindStartLoopGraphOverlay(overlay, start, length, loop, bars);
    EXPECT_EQ(overlay.getParameters().size(), 4u);

    start->setValue(valueOfUnit(*start, 30), nullptr);
    length->setValue(valueOfUnit(*length, 60), nullptr);
    loop->setValue(valueOfUnit(*loop, 45), nullptr);
    EXPECT_EQ(overlay.getStart(), 30.0f);
    EXPECT_EQ(overlay.getLength(), 60.0f);
    EXPECT_EQ(overlay.getLoop(), 45.0f);
    bars->setValue(2 * editor_components::getValueStep(*bars), nullptr);
    EXPECT_EQ(overlay.getBarCount(), 4);

    auto* repaints = new Repaints;
    overlay.setCachedComponentImage(repaints);
    repaints->count = 0; // installing it repaints
    const auto range = *start->getRange();
    if (range.getLength() > 120)
    {
        // The next value still truncates into unit 30.
        start->setValue(valueOfUnit(*start, 30) + 1, nullptr);
        EXPECT_EQ(repaints->count, 0);
    }
    start->setValue(valueOfUnit(*start, 31), nullptr);
    EXPECT_EQ(overlay.getStart(), 31.0f);
    EXPECT_EQ(repaints->count, 1);
    overlay.setCachedComponentImage(nullptr);
}

TEST_F(Quillon2WaveformAdapterTest, ADragWritesTheMarkersParameter)
{
    Adaptable<StartLoopGraphOverlay> overlay;
    overlay.setSize(240, 40);
    const auto start = sound(Sound_SampleStart);
    const auto length = sound(Sound_SampleLength);
    bindStartLoopGraphOverlay(overlay, start, length, std::nullopt, std::nullopt);
    start->setValue(valueOfUnit(*start, 30), nullptr);
    length->setValue(valueOfUnit(*length, 60), nullptr);
    const auto heard = std::make_shared<testing::Heard>();
    start->addListener(heard);

    // From x 60 by 40 pixels: 20 units on.
    widgets::testing::Drag drag(overlay, overlay, {60.0f, 2.0f});
    drag.move();
    drag.press();
    drag.by(40.0f, 0.0f);
    const auto range = *start->getRange();
    const int expected = static_cast<int>(range.getStart() + 50.0 / 120.0 * range.getLength());
    EXPECT_EQ(start->getValue(), expected);
    EXPECT_EQ(heard->take(), std::vector<int>{expected}) << "told at once, through setValue";
    start->removeListener(heard);
}

TEST_F(Quillon2WaveformAdapterTest, TheMarkerRecipeHoldsOnlyThePresentParameters)
{
    Adaptable<StartLoopGraphOverlay> overlay;
    const auto start = sound(Sound_SampleStart);
    const auto length = sound(Sound_SampleLength);
    bindStartLoopGraphOverlay(overlay, start, length, std::nullopt, std::nullopt);
    ASSERT_EQ(overlay.getParameters().size(), 2u);
    EXPECT_EQ(overlay.getParameters()[0], start);
    EXPECT_EQ(overlay.getParameters()[1], length);
    EXPECT_EQ(overlay.getNumberOfAdapters(), 1u);
    EXPECT_TRUE(overlay.onStartChanged);
    EXPECT_FALSE(overlay.onLoopChanged) << "no loop, no callback";

    // A marker parameter without a range would put its marker at the left
    // edge whatever its value: the overlay stays unbound.
    Adaptable<StartLoopGraphOverlay> unbound;
    const auto unranged = std::make_shared<editor_components::testing::FakeParameter>();
    bindStartLoopGraphOverlay(unbound, start, unranged, std::nullopt, std::nullopt);
    EXPECT_EQ(unbound.getNumberOfAdapters(), 0u);
    EXPECT_TRUE(unbound.getParameters().empty());
}

// ---------------------------------------------------------------------------
// Pictures: the preview stacked as the machine panels show it.

struct Preview : juce::Component
{
    Preview()
    {
        for (auto* part : std::initializer_list<juce::Component*>{&left, &right, &markers, &grid, &slices})
            addAndMakeVisible(part);
    }
    void resized() override
    {
        // The channels share the rectangle, one above the other; the overlays
        // lie over both.
        auto area = getLocalBounds();
        left.setBounds(area.removeFromTop(getHeight() / 2));
        right.setBounds(area);
        for (auto* overlay : std::initializer_list<juce::Component*>{&markers, &grid, &slices})
            overlay->setBounds(getLocalBounds());
    }
    StartLoopGraph left{swell(0.0)};
    StartLoopGraph right{swell(1.3)};
    StartLoopGraphOverlay markers;
    GridSampleOverlay grid;
    SliceSampleOverlay slices;
};

TEST_F(Quillon2WaveformTest, PicturesOfThePreview)
{
    struct Shot
    {
        const char* file;
        bool markers, grid, slices;
    };
    for (const auto& shot : {Shot{"sample-waveform-markers.png", true, false, false},
                             Shot{"sample-waveform-grid.png", false, true, false},
                             Shot{"sample-waveform-slices.png", false, false, true}})
    {
        Preview preview;
        preview.setSize(364, 96);
        for (auto* part : std::initializer_list<widgets::HasHue*>{&preview.left, &preview.right, &preview.markers,
                                                                   &preview.grid, &preview.slices})
            part->setHue(kHue);
        preview.markers.setVisible(shot.markers);
        preview.grid.setVisible(shot.grid);
        preview.slices.setVisible(shot.slices);
        preview.markers.setStart(12);
        preview.markers.setLength(84);
        preview.markers.setLoop(40);
        preview.markers.setBarCount(4);
        preview.markers.setPlayPosition(0.42f);
        preview.markers.mouseMove(mouseAt(preview.markers, {146, 0}, {146, 0}, false));
        preview.grid.setCellCount(8);
        preview.grid.setSelectedSlice(3);
        preview.grid.setSliceCount(2);
        preview.slices.setTotalLength(48000);
        preview.slices.setSlices({{0, 9000}, {9000, 21000}, {21000, 30000}, {36000, 47000}});
        preview.slices.setSelectedSlice(2);
        preview.slices.setSliceCount(2);
        const auto image = testsupport::writeAndCheckPicture(preview, pictureFolder(), shot.file);
        EXPECT_GT(testsupport::distinctColours(image, 3), 4u) << shot.file;
    }
}
} // namespace
} // namespace linqora::quillon2
