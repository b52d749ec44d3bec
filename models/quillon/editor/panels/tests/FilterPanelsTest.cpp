// The Quillon's base-width filter and sample rate reduction panels: every
// control both ways, the graph's drag, the routing list, the live ranges, the
// right-click menu, the double-click values, the layouts and a picture of
// each.

#include "models/quillon/editor/panels/FilterPanels.h"

#include "models/quillon/editor/panels/tests/PanelTesting.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/tests/QuillonTestSupport.h"

#include <linqora/testing/MessagePump.h>

#include <string>
#include <utility>
#include <vector>

namespace linqora::quillon
{
namespace
{
// (object id, value) of one entry sent to the unit.
using Sent = std::pair<int, int>;
// (parameter, value) of one edit the panel hands its sound.
using Edit = std::pair<std::string, int>;

// The track's sound that also keeps, in order, every value it is given.
struct WatchedSound : Quillon::Sound
{
    using Quillon::Sound::Sound;

    void handleValueChanged(const juce::Identifier& id, int value) override
    {
        given.emplace_back(id.toString().toStdString(), value);
        Quillon::Sound::handleValueChanged(id, value);
    }
    std::vector<Edit> given;
};

int objectIdOf(int row) { return getParamMapEntry(row).objectId; }

constexpr int kBaseRow = 40;
constexpr int kWidthRow = 41;
constexpr int kAmountRow = 42;
constexpr int kRoutingRow = 43;

struct FilterPanelsTest : testing::PanelFixture
{
    static void SetUpTestSuite() { testing::buildMapsQuietly(); }

    FilterPanelsTest()
    {
        // As the track tab makes them.
        filter.listenToParameters();
        filter.setHue(11);
        filter.setBounds(0, 0, 276, 156);
        reduction.setBounds(0, 0, 196, 80);
        tick();
        sent();
        edits();
    }

    // What the panels handed the sound since the last call, in order.
    std::vector<Edit> edits() { return std::exchange(trackSound.given, {}); }

    static Edit edit(const juce::Identifier& id, int value) { return {id.toString().toStdString(), value}; }

    // The unit's value, as it arrives, then heard: whatever the panels do
    // with it is theirs.
    void unitSets(const juce::Identifier& id, int stored)
    {
        trackSound.setValueFromMachine(id, stored, false);
        edits();
        tick();
    }

    // What reached the unit since the last call, in order (a value the unit
    // already holds is not sent again).
    std::vector<Sent> sent()
    {
        trackSound.processPendingUpdates();
        std::vector<Sent> out;
        for (const auto& entry : link.unit.takeEntries())
        {
            EXPECT_EQ(entry.kind, Quillon::Sound::kEntryKind);
            EXPECT_EQ(entry.index, kTrack);
            out.emplace_back(entry.deviceId, entry.value);
        }
        return out;
    }

    // The upper edge the graph should draw for a base and a width, the
    // width's share worked out in single precision as the graph does.
    static int upperEdge(int base, int width)
    {
        const double share = (127.0f - 12.0f) / 127.0f;
        return static_cast<int>(std::min(128.0, share * width + base + 12));
    }

    // A press and drag of the graph's handle of a point to a position.
    void dragGraphPoint(int point, double to)
    {
        auto& graph = filter.graph;
        graph.createPath();
        int handle = -1;
        for (const auto& [h, p] : graph.handlePoints)
            if (p == point && ! graph.handles[static_cast<size_t>(h)].vertical)
                handle = h;
        ASSERT_GE(handle, 0);
        const auto& at = graph.handles[static_cast<size_t>(handle)];
        const juce::Point<int> start(juce::roundToInt(at.x), juce::roundToInt(at.y));
        float x = static_cast<float>(to), y = 0.0f;
        graph.getValueToPixelTransform().transformPoint(x, y);
        using editor_components::testing::clickAt;
        constexpr auto left = juce::ModifierKeys::leftButtonModifier;
        graph.mouseMove(clickAt(graph, start, left));
        graph.mouseDown(clickAt(graph, start, left));
        graph.mouseDrag(clickAt(graph, {juce::roundToInt(x), start.y}, left));
        graph.mouseUp(clickAt(graph, {juce::roundToInt(x), start.y}, left));
    }

    // Delivers the change messages and gathers the edits they made.
    std::vector<Edit> editsOnceDelivered()
    {
        std::vector<Edit> all;
        linqora::testsupport::pumpMessagesUntil([&] {
            auto more = edits();
            all.insert(all.end(), more.begin(), more.end());
            return ! all.empty();
        });
        linqora::testsupport::deliverQueuedMessages();
        auto more = edits();
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    // A sound of the track on a link that records every entry it sends; its
    // worker never runs: sent() does its work.
    foundation::testing::ManualClock clock;
    testing::RecordingLink link;
    WatchedSound trackSound{link, kTrack, testing::manualHooks(clock)};
    BaseWidthFilterPanel filter{*rig.processor, trackSound, kTrack};
    SampleRateReductionPanel reduction{*rig.processor, trackSound, kTrack};
};

TEST_F(FilterPanelsTest, TheBoxesBothWays)
{
    struct Case
    {
        const char* name;
        juce::Slider* box;
        widgets::ModulationSlider* bar;
        const juce::Identifier* id;
        int row;
        double user;
        int sent;
        int unit;
        double shown;
    };
    const Case cases[] = {
        {"base", &filter.baseSlider, &filter.baseDisplay, &Sound_FilterBase, kBaseRow, 40, 10240, 25600, 100},
        {"width", &filter.widthSlider, &filter.widthDisplay, &Sound_FilterWidth, kWidthRow, 20, 5120, 32512, 127},
        // The low byte of a stored value is not shown.
        {"amount", &reduction.amountSlider, &reduction.amountDisplay, &Sound_FilterRedux, kAmountRow, 64, 16384,
         0x1FFF, 31},
        {"amount at the top", &reduction.amountSlider, &reduction.amountDisplay, &Sound_FilterRedux, kAmountRow, 127,
         32512, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        turn(*c.box, c.user);
        EXPECT_EQ(edits(), (std::vector<Edit>{edit(*c.id, c.sent)}));
        EXPECT_EQ(sent(), (std::vector<Sent>{{objectIdOf(c.row), c.sent}})) << "it reaches the unit";
        EXPECT_DOUBLE_EQ(c.bar->value, c.user);
        tick();
        EXPECT_TRUE(edits().empty()) << "its own value heard back is not sent again";

        unitSets(*c.id, c.unit);
        EXPECT_DOUBLE_EQ(c.box->getValue(), c.shown);
        EXPECT_DOUBLE_EQ(c.bar->value, c.shown);
        EXPECT_TRUE(edits().empty()) << "a value from the unit is not sent back";
    }
}

TEST_F(FilterPanelsTest, TheGraphFollowsTheBaseAndTheWidth)
{
    auto& graph = filter.graph;
    unitSets(Sound_FilterBase, 0);
    unitSets(Sound_FilterWidth, 0);
    EXPECT_EQ(graph.points[1].position, 12);

    // A stored width of 32512 is 127 everywhere and moves the upper edge.
    unitSets(Sound_FilterWidth, 32512);
    EXPECT_DOUBLE_EQ(filter.widthSlider.getValue(), 127.0);
    EXPECT_EQ(graph.bandWidth, 127);
    EXPECT_EQ(graph.points[1].position, upperEdge(0, 127));

    // The unit's base moves both edges; past the top the upper one stops.
    unitSets(Sound_FilterBase, 10 * 256);
    EXPECT_EQ(graph.points[0].position, 10);
    EXPECT_EQ(graph.points[1].position, 128);

    // So do the user's base and width.
    turn(filter.widthSlider, 30);
    EXPECT_EQ(graph.bandWidth, 30);
    EXPECT_EQ(graph.points[1].position, upperEdge(10, 30));
    turn(filter.baseSlider, 40);
    EXPECT_EQ(graph.points[0].position, 40);
    EXPECT_EQ(graph.points[1].position, upperEdge(40, 30));
}

TEST_F(FilterPanelsTest, DraggingTheGraphSendsTheBaseThenTheWidth)
{
    unitSets(Sound_FilterBase, 10 * 256);
    unitSets(Sound_FilterWidth, 50 * 256);
    dragGraphPoint(0, 40.5);
    EXPECT_EQ(editsOnceDelivered(), (std::vector<Edit>{edit(Sound_FilterBase, 10240), edit(Sound_FilterWidth, 12800)}));
    EXPECT_DOUBLE_EQ(filter.baseSlider.getValue(), 40.0);
    EXPECT_DOUBLE_EQ(filter.widthSlider.getValue(), 50.0);

    // The upper edge dragged to the end asks for a width past the box's
    // range: the box and the unit get 127, the base stays where it is.
    unitSets(Sound_FilterBase, 0);
    dragGraphPoint(1, 127.0);
    ASSERT_GT(filter.graph.bandWidth, 127);
    EXPECT_EQ(editsOnceDelivered(), (std::vector<Edit>{edit(Sound_FilterBase, 0), edit(Sound_FilterWidth, 32512)}));
    EXPECT_DOUBLE_EQ(filter.widthSlider.getValue(), 127.0);
}

TEST_F(FilterPanelsTest, TheRoutingListBothWays)
{
    auto& list = reduction.routingSelector;
    ASSERT_EQ(list.getNumOptions(), 2);
    EXPECT_EQ(list.getOption(0)->getButtonText(), "Pre filter");
    EXPECT_EQ(list.getOption(1)->getButtonText(), "Post filter");

    unitSets(Sound_FilterReduxRouting, 256);
    EXPECT_EQ(list.getSelectedIndex(), 1);
    EXPECT_TRUE(list.getOption(1)->getToggleState());
    EXPECT_FALSE(list.getOption(0)->getToggleState());
    linqora::testsupport::deliverQueuedMessages();
    EXPECT_TRUE(edits().empty()) << "a value from the unit is not sent back";

    list.getOption(0)->triggerClick();
    EXPECT_EQ(editsOnceDelivered(), (std::vector<Edit>{edit(Sound_FilterReduxRouting, 0)}));
    EXPECT_EQ(sent(), (std::vector<Sent>{{objectIdOf(kRoutingRow), 0}}));
    list.getOption(1)->triggerClick();
    EXPECT_EQ(editsOnceDelivered(), (std::vector<Edit>{edit(Sound_FilterReduxRouting, 256)}));

    // The unit never holds another value; one that arrives anyway leaves
    // the list as it is.
    for (const int stored : {512, -256})
    {
        reduction.valueChanged(&trackSound, Sound_FilterReduxRouting, stored);
        EXPECT_EQ(list.getSelectedIndex(), 1) << stored;
        EXPECT_TRUE(list.getOption(1)->getToggleState()) << stored;
    }
}

TEST_F(FilterPanelsTest, AnUnboundFilterPanelSendsNothing)
{
    BaseWidthFilterPanel unbound(*rig.processor, trackSound, kTrack);
    tick();
    turn(unbound.baseSlider, 3);
    turn(unbound.widthSlider, 4);
    unbound.changeListenerCallback(&unbound.graph);
    EXPECT_TRUE(edits().empty());
    EXPECT_EQ(unbound.graph.points[0].position, 3) << "the change stays on the panel";
    EXPECT_EQ(unbound.graph.bandWidth, 4);
}

TEST_F(FilterPanelsTest, TheTimerShowsEachBarsLiveRange)
{
    // Base, width and reduction are the track's entries 33, 34 and 36.
    modulate(kTrack, 33, -0.25f, 0.5f);
    modulate(kTrack, 34, 0.3f, 0.1f);
    modulate(kTrack, 36, 0.2f, 0.6f);
    filter.timerCallback();
    reduction.timerCallback();
    const std::pair<widgets::ModulationSlider*, std::pair<float, float>> expected[] = {
        {&filter.baseDisplay, {-0.25f, 0.5f}},
        {&filter.widthDisplay, {0.0f, 0.3f}},
        {&reduction.amountDisplay, {0.0f, 0.6f}},
    };
    for (const auto& [bar, range] : expected)
    {
        EXPECT_FLOAT_EQ(bar->modulationValues[0], range.first);
        EXPECT_FLOAT_EQ(bar->modulationValues[1], range.second);
    }
    auto& states = rig.processor->getModulationStates(kTrack);
    for (const int entry : {33, 34, 36})
        EXPECT_TRUE(states.isShown(entry)) << entry;
    EXPECT_FALSE(states.isShown(35)) << "an entry no bar shows";

    // Another track's ranges are not this panel's.
    BaseWidthFilterPanel other(*rig.processor, kit.getSound(5), 5);
    other.timerCallback();
    EXPECT_FLOAT_EQ(other.baseDisplay.modulationValues[1], 0.0f);
}

TEST_F(FilterPanelsTest, ARightClickOnABoxOrTheListOpensItsParametersMenu)
{
    struct Case
    {
        juce::Component* panel;
        juce::Component* control;
        const juce::Identifier* id; // null: no menu
        int unit;
    };
    const Case cases[] = {
        {&filter, &filter.baseSlider, &Sound_FilterBase, 5 * 256},
        {&filter, &filter.widthSlider, &Sound_FilterWidth, 5 * 256},
        {&filter, &filter.graph, nullptr, 0},
        {&filter, &filter.titleLabel, nullptr, 0},
        {&filter, &filter.baseLabel, nullptr, 0},
        // The bar lies inside its box.
        {&filter, &filter.widthDisplay, &Sound_FilterWidth, 6 * 256},
        {&reduction, &reduction.amountSlider, &Sound_FilterRedux, 5 * 256},
        {&reduction, &reduction.routingSelector, &Sound_FilterReduxRouting, 256},
        {&reduction, &reduction.routingLabel, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        const int before = runner.shown;
        clickOn(*c.panel, *c.control, juce::ModifierKeys::leftButtonModifier);
        EXPECT_EQ(runner.shown, before) << "a left click opens nothing";
        clickOn(*c.panel, *c.control, juce::ModifierKeys::rightButtonModifier);
        if (c.id == nullptr)
        {
            EXPECT_EQ(runner.shown, before);
            continue;
        }
        ASSERT_EQ(runner.shown, before + 1);
        auto& menu = c.panel == &filter ? filter.getPopupMenu() : reduction.getPopupMenu();
        EXPECT_EQ(menu.getParameterName(), *c.id);
        unitSets(*c.id, c.unit);
        runner.answer(ModulationPopupMenu::kResetItem);
        int declared = 0;
        ASSERT_TRUE(trackSound.getDefaultValue(*c.id, declared));
        EXPECT_EQ(edits(), (std::vector<Edit>{edit(*c.id, declared)}));
    }
}

TEST_F(FilterPanelsTest, DoubleClicksReturnToTheDeclaredDefaults)
{
    const auto shown = [](int stored) { return static_cast<double>(stored >> 8); };
    editor_components::testing::expectDoubleClickDefaults(trackSound,
                                                          {{&filter.baseSlider, &Sound_FilterBase, shown},
                                                           {&filter.widthSlider, &Sound_FilterWidth, shown},
                                                           {&reduction.amountSlider, &Sound_FilterRedux, shown}});
    EXPECT_DOUBLE_EQ(filter.widthSlider.getDoubleClickReturnValue(), 127.0) << "the width's default is 32512";
}

TEST_F(FilterPanelsTest, TheFilterLayoutFollowsItsFormulas)
{
    using editor_components::testing::expectBounds;
    // 276 x 156: inner 260 x 148, the title 20, the block of 52 at y 100.
    expectBounds({{&filter.titleLabel, {8, 8, 260, 20}},
                  {&filter.baseLabel, {68, 100, 68, 12}},
                  {&filter.baseSlider, {68, 112, 68, 28}},
                  {&filter.baseDisplay, {89, 134, 26, 8}},
                  {&filter.widthLabel, {140, 100, 68, 12}},
                  {&filter.widthSlider, {140, 112, 68, 28}},
                  {&filter.widthDisplay, {161, 134, 26, 8}},
                  {&filter.graph, {16, 18, 244, 78}}});
    // 61 high leaves 33 for the block: it is centred on the 19 it lacks,
    // the half taken toward zero.
    filter.setSize(200, 61);
    expectBounds({{&filter.titleLabel, {8, 8, 184, 20}},
                  {&filter.baseLabel, {30, 15, 68, 12}},
                  {&filter.widthSlider, {102, 27, 68, 28}},
                  {&filter.graph, {16, 18, 168, 18}}});
    // Narrower than the block: it hangs over both sides alike.
    filter.setSize(101, 156);
    EXPECT_EQ(filter.baseLabel.getBounds(), juce::Rectangle<int>(-19, 100, 68, 12));
    editor_components::testing::expectNoNegativeSizes(filter, {{0, 0}, {10, 10}, {16, 8}, {276, 156}});
    filter.setSize(0, 0);
    expectBounds({{&filter.titleLabel, {8, 8, 0, 0}}, {&filter.graph, {16, -2, 0, 18}}});
}

TEST_F(FilterPanelsTest, TheReductionLayoutFollowsItsFormulas)
{
    using editor_components::testing::expectBounds;
    // 196 x 80: the 140 x 48 block centred in the inner 180 x 64.
    expectBounds({{&reduction.amountLabel, {28, 16, 68, 12}},
                  {&reduction.amountSlider, {28, 28, 68, 28}},
                  {&reduction.amountDisplay, {49, 50, 26, 8}},
                  {&reduction.routingLabel, {96, 16, 72, 15}},
                  {&reduction.routingSelector, {96, 31, 72, 28}}});
    EXPECT_EQ(reduction.routingSelector.getOption(1)->getBounds(), juce::Rectangle<int>(0, 14, 72, 14));
    // Smaller than the block: centred on what it lacks, halves toward zero.
    reduction.setSize(101, 41);
    expectBounds({{&reduction.amountLabel, {-19, -3, 68, 12}}, {&reduction.routingSelector, {49, 12, 72, 28}}});
    editor_components::testing::expectNoNegativeSizes(reduction, {{0, 0}, {10, 10}, {196, 80}});
}

TEST_F(FilterPanelsTest, TheReductionPanelTakesItsOwnHueAndPanelColour)
{
    EXPECT_EQ(reduction.hue, SampleRateReductionPanel::kHue);
    EXPECT_EQ(reduction.amountSlider.hue, SampleRateReductionPanel::kHue);
    EXPECT_EQ(reduction.routingSelector.hue, SampleRateReductionPanel::kHue);
    const auto panelColour = reduction.findColour(0x2000100);
    EXPECT_EQ(reduction.amountSlider.findColour(juce::Slider::backgroundColourId), panelColour);
    EXPECT_EQ(reduction.amountDisplay.findColour(juce::Slider::backgroundColourId), panelColour);
    // Another hue given later keeps them on it.
    reduction.setHue(12);
    EXPECT_EQ(reduction.amountSlider.hue, 12);
    EXPECT_EQ(reduction.amountSlider.findColour(juce::Slider::backgroundColourId), panelColour);
    EXPECT_EQ(reduction.amountDisplay.findColour(juce::Slider::backgroundColourId), panelColour);
    EXPECT_EQ(filter.titleLabel.findColour(widgets::smallLabelTextColourId),
              widgets::LookAndFeelVostrel::makeHuePalette()[11].bright);
}

TEST_F(FilterPanelsTest, PicturesOfBothPanels)
{
    unitSets(Sound_FilterBase, 30 * 256);
    unitSets(Sound_FilterWidth, 50 * 256);
    unitSets(Sound_FilterRedux, 90 * 256);
    unitSets(Sound_FilterReduxRouting, 256);
    modulate(kTrack, 33, -0.2f, 0.4f);
    modulate(kTrack, 36, 0.0f, 0.5f);
    filter.timerCallback();
    reduction.timerCallback();
    const auto image = testsupport::writeAndCheckPicture(filter, testing::pictureFolder(), "base-width-filter.png");
    const auto dark = widgets::LookAndFeelVostrel::makeHuePalette()[11].dark;
    EXPECT_EQ(image.getPixelAt(10, 60), dark) << "the fill inside the margin";
    EXPECT_NE(image.getPixelAt(4, 60), dark) << "the margin";
    // The title's text sits over the top of the graph.
    bool titleShows = false;
    for (int y = 18; y < 28; ++y)
        for (int x = 100; x < 180; ++x)
            titleShows = titleShows || image.getPixelAt(x, y).getBrightness() > 0.5f;
    EXPECT_TRUE(titleShows);
    testsupport::writeAndCheckPicture(reduction, testing::pictureFolder(), "sample-rate-reduction.png");
}
} // namespace
} // namespace linqora::quillon
