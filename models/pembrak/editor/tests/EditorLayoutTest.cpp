// The kit editor's layout in the open window, tab by tab: every placed
// component sits where its layout rule puts it at the size its parent really
// has there, and every coloured section shows its hue's fill. Each rule is
// written here once, as a function of the parent's size, on its own: none is
// read back from the product code.

#include "models/pembrak/editor/tests/EditorTestSupport.h"

#include "models/pembrak/editor/panels/AmpEnvelopePanel.h"
#include "models/pembrak/editor/panels/AnalogEnvelopePanel.h"
#include "models/pembrak/editor/panels/BaseWidthFilterPanel.h"
#include "models/pembrak/editor/panels/DelayPanel.h"
#include "models/pembrak/editor/panels/DestinationBox.h"
#include "models/pembrak/editor/panels/DigitalEnvelopePanel.h"
#include "models/pembrak/editor/panels/LfoPanel.h"
#include "models/pembrak/editor/panels/MasterPanels.h"
#include "models/pembrak/editor/panels/MixerPanel.h"
#include "models/pembrak/editor/panels/ProcessingAmpEnvelopePanel.h"
#include "models/pembrak/editor/panels/MasterAnalogEnvelopePanel.h"
#include "models/pembrak/editor/panels/ModulationTabContent.h"
#include "models/pembrak/editor/panels/ReverbPanel.h"
#include "models/pembrak/editor/panels/TrackRelations.h"
#include "models/pembrak/editor/tabs/FxTab.h"
#include "models/pembrak/editor/tabs/ProcessingTab.h"
#include "models/pembrak/editor/track/SoundNamePanel.h"
#include "models/pembrak/editor/track/SoundSettingsPages.h"
#include "models/pembrak/editor/track/SynthPanel.h"
#include "models/pembrak/editor/track/TrackRoutingPanel.h"
#include "models/pembrak/editor/track/TrackTab.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace linqora::pembrak::testing
{
namespace
{
using Rect = juce::Rectangle<int>;
using Formula = std::function<Rect(int width, int height)>;

// The rules subtract margins and earlier columns from the space there is, which goes below zero in
// a small parent. Clamping at each step keeps a missing column from adding width to the next one.
int z(int v)
{
    return std::max(v, 0);
}

// Rectangles compare as text so that a failure shows them.
std::string text(const Rect& r)
{
    return r.toString().toStdString();
}

// A rectangle whose width and height are clamped at 0.
Rect box(int x, int y, int w, int h)
{
    // juce::Component::setBounds turns a negative width or height into 0, so the expected text has
    // to do the same to match. The position is kept as given: box(5, 6, -3, 10) is a rectangle of
    // no width that still has to sit at 5, 6.
    return {x, y, z(w), z(h)};
}

// One placed component of a page: how to find it and where its rule puts it
// inside a parent of the given size.
template <typename Page>
struct Placement
{
    // Names the entry in a failure's trace. The narrow-tab check also picks its sections by the
    // start of this text, so renaming an entry can drop it from that check.
    const char* name;
    // Takes the page as an argument because the tables are static: they outlive the editors that
    // the tests open and close, and must hold no reference into one of them.
    std::function<juce::Component&(Page&)> find;
    // Gets the size of the component's parent and returns bounds in that parent's coordinates, the
    // same terms as getBounds().
    Formula formula;
};

// Spelled out as a type so that the small "at" helpers below can take a captureless lambda as a
// plain parameter and move it into the table entry.
template <typename P>
using Find = std::function<juce::Component&(P&)>;

// Checks a page against its table. The parent's real size goes into each formula, so one table
// serves whatever size the window gives the page. A fatal failure leaves this function only: the
// remaining entries of the table are skipped, while the calling test goes on with its next page.
template <typename Page>
void expectPlaced(Page& page, const std::vector<Placement<Page>>& table)
{
    for (const auto& p : table)
    {
        SCOPED_TRACE(p.name);
        auto& c = p.find(page);
        // The formulas speak in the page's own coordinates, so the component has to be its direct
        // child; bounds inside some nested holder would mean something else.
        ASSERT_EQ(c.getParentComponent(), &page);
        // Components that a page hides in its present mode do not belong in its table. Where a
        // hidden one shares a visible one's place, the tests compare the two bounds directly.
        ASSERT_TRUE(c.isVisible());
        // A laid-out parent, not one still at its construction size.
        ASSERT_GT(c.getParentWidth(), 16);
        ASSERT_GT(c.getParentHeight(), 16);
        EXPECT_EQ(text(c.getBounds()), text(p.formula(c.getParentWidth(), c.getParentHeight())))
            << "parent " << c.getParentWidth() << " x " << c.getParentHeight();
    }
}

// A rule checked at a size whose bounds are known literally.
struct KnownSize
{
    const char* name;
    Formula formula;
    int width;
    int height;
    Rect expected;
};

// Tests the formulas themselves without any editor, against rectangles written out as numbers.
// When a layout test fails and this one does too, the rule is what to look at first.
void expectKnownSizes(const std::vector<KnownSize>& examples)
{
    for (const auto& e : examples)
    {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(text(e.formula(e.width, e.height)), text(e.expected));
    }
}

// ---- Track tab ------------------------------------------------------------

// Columns of a track tab: the left column, the filter column and the amp
// area share the width after a 2 px margin; every cell is inset by 2 px.
struct TrackColumns
{
    // The columns are cut in this order, each from what the ones before it left. Members are
    // initialised in the order they are declared, so left has to stand before filter and both
    // before amp. At W = 1206 they are 640, 280 and 284; at W = 700 they are 640, 58 and 0.
    int left, filter, amp;
    explicit TrackColumns(int W)
        : left(z(std::min(W - 2, 640))), filter(z(std::min(W - 2 - left, 280))), amp(z(W - 2 - left - filter))
    {
    }
};

// Turns a cell of the grid into the bounds of the section inside it. Two neighbouring cells
// therefore show a 4 px gap: the cell 2, 4, 640 x 120 becomes 4, 6, 636 x 116.
Rect inset(Rect cell)
{
    return box(cell.getX() + 2, cell.getY() + 2, cell.getWidth() - 4, cell.getHeight() - 4);
}

// The n-th cell of the left column (heights 120, 226, 150 from y 4, each
// clamped to what is left).
Rect leftCell(int W, int H, int n)
{
    // One height for each row, so n must be 0, 1 or 2.
    const int heights[] = {120, 226, 150};
    int y = 4;
    int h = 0;
    for (int i = 0; i <= n; ++i)
    {
        // y moves by the height the previous row really got, not by its full one. With H = 300 the
        // rows are 120 px from y 4, 176 px from y 124, and nothing from y 300.
        y += h;
        h = z(std::min(heights[i], H - y));
    }
    return inset({2, y, TrackColumns(W).left, h});
}

Rect trackSoundSettings(int W, int H)
{
    return leftCell(W, H, 0);
}
Rect trackSynth(int W, int H)
{
    return leftCell(W, H, 1);
}
Rect trackModulation(int W, int H)
{
    return leftCell(W, H, 2);
}
// The filter and amp columns stop growing at 496 px, which is also the sum of the three rows of
// the left column, 120 + 226 + 150.
int trackFilterHeight(int H)
{
    return z(std::min(H - 4, 496));
}
// Lies over the right end of the synth section's heading. The section ends at x 640, so the 140 px
// cell starts at 500 and the inset box at 502, 20 px high in the 24 px heading.
Rect trackMachineSelector(int W, int H)
{
    const auto s = trackSynth(W, H);
    return inset({s.getRight() - 140, s.getY(), 140, 24});
}
Rect trackMachineLabel(int W, int H)
{
    const auto s = trackSynth(W, H);
    // Takes the 48 px straight before the selector's cell, without an inset: 640 - 140 - 48 = 452,
    // ending at 500.
    return {s.getRight() - 140 - 48, s.getY(), 48, 24};
}
Rect trackAnalogFilter(int W, int H)
{
    const TrackColumns c(W);
    return inset({2 + c.left, 4, c.filter, trackFilterHeight(H)});
}
Rect trackBaseWidthFilter(int W, int H)
{
    const TrackColumns c(W);
    return inset({2 + c.left, 4, c.filter, std::min(156, trackFilterHeight(H))});
}
// The base-width filter takes the first 156 px of the column and this section the rest, up to 340.
// On a full column that is 496 - 156 = 340, so the two together cover the same cell as the analog
// tracks' one filter.
Rect trackMultimodeFilter(int W, int H)
{
    const TrackColumns c(W);
    const int top = std::min(156, trackFilterHeight(H));
    return inset({2 + c.left, 4 + top, c.filter, std::min(trackFilterHeight(H) - top, 340)});
}
// Written without inset() because the amp has no width limit of its own: it takes whatever the
// left and filter columns leave. At W = 1206 that is 284 - 4 = 280 px from x 2 + 640 + 280 + 2 =
// 924.
Rect trackAmp(int W, int H)
{
    const TrackColumns c(W);
    return box(2 + c.left + c.filter + 2, 6, c.amp - 4, trackFilterHeight(H) - 4);
}

// Every panel of the synth panel, shown or not, gets the area inside an
// 8 px margin.
Rect machinePanelFrame(int W, int H)
{
    return box(8, 8, W - 16, H - 16);
}

TEST(EditorLayoutRules, TrackTabAtAKnownSize)
{
    // 1206 x 500 is just enough for the left and filter columns and the three rows to reach their
    // full sizes, so no clamp acts on them in these numbers.
    expectKnownSizes({
        {"SOUND SETTINGS", trackSoundSettings, 1206, 500, {4, 6, 636, 116}},
        {"SYNTH", trackSynth, 1206, 500, {4, 126, 636, 222}},
        {"MODULATION", trackModulation, 1206, 500, {4, 352, 636, 146}},
        {"ANALOG MULTI-MODE FILTER", trackAnalogFilter, 1206, 500, {644, 6, 276, 492}},
        {"1. BASE-WIDTH FILTER", trackBaseWidthFilter, 1206, 500, {644, 6, 276, 152}},
        {"2. MULTIMODE FILTER", trackMultimodeFilter, 1206, 500, {644, 162, 276, 336}},
        {"AMP", trackAmp, 1206, 500, {924, 6, 280, 492}},
        {"machine selector", trackMachineSelector, 1206, 500, {502, 128, 136, 20}},
        {"machine label", trackMachineLabel, 1206, 500, {452, 126, 48, 24}},
    });
}

// ---- Processing tab -------------------------------------------------------

struct ProcessingGrid
{
    // A and B are the working width and height. L is the left column, T the height of the
    // relations row, y2 and R2 the routing row, D the drive's part of it, y3 and R3 the LFO row.
    // x0 is where the right side starts, X its width, F the filter's share and Hs the height of
    // both right sections. R3 and Hs already have their 4 px margin taken off, while T, R2, D and
    // F do not. The initialisers depend on this order of declaration.
    int A, B, L, T, y2, R2, D, y3, R3, x0, X, Hs, F;
    ProcessingGrid(int W, int H)
        : A(z(W - 2)), B(z(H - 4)), L(std::min(A, 640)), T(std::min(B, 120)), y2(T + 6), R2(z(std::min(B - T, 226))),
          D(std::min(L, 122)), y3(T + 6 + R2), R3(z(std::min(B - T - R2, 150) - 4)), x0(L + 4), X(A - L),
          Hs(z(std::min(B, 496) - 4)), F(std::min(X, 280))
    {
    }
};

// Sections and toggles alike are direct children of the tab, so a toggle's place is given in tab
// coordinates from its section's numbers rather than relative to the section.
const std::vector<Placement<ProcessingTab>>& processingTabPlacements()
{
    using P = ProcessingTab;
    static const std::vector<Placement<P>> table = {
        {"TRACK RELATIONS", [](P& p) -> juce::Component& { return p.trackRelationsSet; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             return box(4, 6, g.L - 4, g.T - 4);
         }},
        {"DRIVE", [](P& p) -> juce::Component& { return p.driveSection; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             // Right-aligned in the left column: at full width 640 - 122 + 4 = 522, and 118 px
             // wide.
             return box(g.L - g.D + 4, g.y2, g.D - 4, g.R2 - 4);
         }},
        {"DRIVE GM", [](P& p) -> juce::Component& { return p.driveGlobalButton; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             // The drive's toggle share is 54 px, not the 97 of the others, which leaves a 46 px
             // button after the 8 px at its right.
             const int gw = std::min(g.D - 4, 54);
             return box(g.L - g.D + 4 + (g.D - 4) - gw, g.y2, gw - 8, std::min(g.R2 - 4, 24));
         }},
        {"GLOBAL TRACK ROUTING", [](P& p) -> juce::Component& { return p.routingSection; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             // The routing gives way to the drive. Once the left column is no wider than 122 px
             // the drive has all of it and this width clamps to 0.
             return box(4, g.y2, g.L - g.D - 4, g.R2 - 4);
         }},
        {"MODULATION", [](P& p) -> juce::Component& { return p.modulationSet; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             // R3 is used as it stands because the constructor has already taken off the margin.
             // Taking 4 off again would make the set 142 px high instead of 146.
             return box(4, g.y3, g.L - 4, g.R3);
         }},
        {"MODULATION Global Mode", [](P& p) -> juce::Component& { return p.lfoGlobalButton; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             const int gw = std::min(g.L - 4, 97);
             // Stands 76 px further in than the usual place at the end of a heading. At full width
             // it covers x 463 to 552, while the tab set runs on to 640.
             return box((g.L - 4) - gw - 76, g.y3, gw - 8, std::min(g.R3, 24));
         }},
        {"ANALOG MULTI-MODE FILTER", [](P& p) -> juce::Component& { return p.filterSection; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             return box(g.x0, 6, g.F - 4, g.Hs);
         }},
        {"FILTER Global Mode", [](P& p) -> juce::Component& { return p.filterGlobalButton; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             const int gw = std::min(g.F - 4, 97);
             return box(g.x0 + (g.F - 4) - gw, 6, gw - 8, std::min(g.Hs, 24));
         }},
        {"AMP", [](P& p) -> juce::Component& { return p.ampSection; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             // The amp takes all that is left to the right of the filter, without an upper limit.
             // In a 1202 px tab X is 560, so it gets 560 - 280 - 4 = 276 px from x 924.
             return box(g.x0 + g.F, 6, g.X - g.F - 4, g.Hs);
         }},
        {"AMP Global Mode", [](P& p) -> juce::Component& { return p.ampGlobalButton; },
         [](int W, int H) {
             const ProcessingGrid g(W, H);
             const int gw = std::min(g.X - g.F - 4, 97);
             return box(g.x0 + g.F + (g.X - g.F - 4) - gw, 6, gw - 8, std::min(g.Hs, 24));
         }},
    };
    return table;
}

// ---- FX tab ---------------------------------------------------------------

struct FxGrid
{
    // The cast cuts the half down, so for an odd H the lower row is the taller one: H = 641 gives
    // 320 above and 321 below. topH is computed from the member H and has to be declared after it.
    int W, H, topH;
    FxGrid(int width, int height) : W(z(width - 2)), H(z(height - 4)), topH(static_cast<int>(H * 0.5)) {}
    Rect delay() const { return box(4, 6, std::min(W, 522) - 4, topH - 4); }
    Rect reverb() const { return box(std::min(W, 522) + 4, 6, W - std::min(W, 522) - 4, topH - 4); }
    Rect externalInput() const { return box(4, topH + 6, std::min(W, 216) - 4, H - topH - 4); }
    Rect mixer() const { return box(std::min(W, 216) + 4, topH + 6, W - std::min(W, 216) - 4, H - topH - 4); }
};

// A section's Global Mode toggle on the right end of its heading.
Rect fxToggle(Rect section)
{
    // The share at the end of the heading is up to 97 px, with 8 px free at its right. A section
    // of 518 px from x 4 gives 4 + 518 - 97 = 425 and a width of 89; a section of no width gives a
    // toggle of none.
    const int bw = std::min(section.getWidth(), 97);
    return box(section.getX() + section.getWidth() - bw, section.getY(), bw - 8, std::min(24, section.getHeight()));
}

const std::vector<Placement<FxTab>>& fxTabPlacements()
{
    using P = FxTab;
    // The toggles' rules are built on the sections' rectangles, so a wrong section rule shows in
    // two entries at once.
    static const std::vector<Placement<P>> table = {
        {"DELAY", [](P& p) -> juce::Component& { return p.delaySection; },
         [](int W, int H) { return FxGrid(W, H).delay(); }},
        {"REVERB", [](P& p) -> juce::Component& { return p.reverbSection; },
         [](int W, int H) { return FxGrid(W, H).reverb(); }},
        {"EXT-IN MIXER", [](P& p) -> juce::Component& { return p.externalInputSection; },
         [](int W, int H) { return FxGrid(W, H).externalInput(); }},
        {"MIXER", [](P& p) -> juce::Component& { return p.mixerSection; },
         [](int W, int H) { return FxGrid(W, H).mixer(); }},
        {"DELAY Global Mode", [](P& p) -> juce::Component& { return p.delayGlobalButton; },
         [](int W, int H) { return fxToggle(FxGrid(W, H).delay()); }},
        {"REVERB Global Mode", [](P& p) -> juce::Component& { return p.reverbGlobalButton; },
         [](int W, int H) { return fxToggle(FxGrid(W, H).reverb()); }},
        {"EXT-IN Global Mode", [](P& p) -> juce::Component& { return p.externalInputGlobalButton; },
         [](int W, int H) { return fxToggle(FxGrid(W, H).externalInput()); }},
        {"MIXER Global Mode", [](P& p) -> juce::Component& { return p.mixerGlobalButton; },
         [](int W, int H) { return fxToggle(FxGrid(W, H).mixer()); }},
    };
    return table;
}

// Narrow and low tabs: the rules above give the left column what there is.
TEST(EditorLayoutRules, NarrowTabsGiveTheWholeWidthToTheLeft)
{
    // An effects tab narrower than 522 px: the delay takes the width, the
    // reverb none, and a toggle is at most its section's width less 8.
    const FxGrid fx(400, 500);
    // 400 px leave 398 to work with, less than the delay's 522, so the delay gets them all and the
    // reverb's share is 0.
    EXPECT_EQ(fx.delay().getWidth(), 398 - 4);
    EXPECT_EQ(fx.reverb().getWidth(), 0);
    EXPECT_EQ(fxToggle(fx.delay()).getWidth(), 97 - 8);
    EXPECT_EQ(fxToggle(fx.reverb()).getWidth(), 0);
    // An analog FX block at most 642 px wide: the right sections get nothing.
    for (const auto& p : processingTabPlacements())
    {
        const std::string name = p.name;
        // The prefixes catch both right sections and their toggles: AMP and AMP Global Mode,
        // ANALOG MULTI-MODE FILTER, and FILTER Global Mode.
        if (name.rfind("AMP", 0) == 0 || name.rfind("ANALOG", 0) == 0 || name.rfind("FILTER", 0) == 0)
        {
            SCOPED_TRACE(name);
            // At 642 px the working width is 640, just what the left column takes, so X and F are
            // both 0.
            EXPECT_EQ(p.formula(642, 500).getWidth(), 0);
        }
    }
    EXPECT_EQ(ProcessingGrid(642, 500).L, 640);
    // Heights below 120 shrink TRACK RELATIONS first; the rows below take
    // what is left.
    const ProcessingGrid low(1206, 100);
    // A tab of 100 px has 96 to work with. That is under the 120 of the first row, which takes it
    // whole.
    EXPECT_EQ(low.T, 96);
    EXPECT_EQ(low.R2, 0);
}

// ---- The open editor ------------------------------------------------------

// The editor open at 100 % with the keyboard strip, one kit tab shown at a
// time.
struct OpenKitEditor
{
    // The view settings go into the state before the window is opened, so the editor starts with
    // the wanted scale and strips and no test has to wait for a change of them.
    explicit OpenKitEditor(int percent = 100, bool keyboard = true, bool pads = false)
    {
        rig.state().setIntProperty(view_settings::UIScale, percent);
        rig.state().setBoolProperty(view_settings::OpenedKeyboard, keyboard);
        rig.state().setBoolProperty(view_settings::OpenedPads, pads);
        rig.open();
    }

    // Shows the tab and returns its page once the tabbed component shows it.
    template <typename Page>
    Page& show(int tab)
    {
        // Tabs 0 to 11 are the tracks, 12 is the analog FX block and 13 the effects. The template
        // argument has to name the page type of that tab.
        auto& tabs = rig.kit().getTabs();
        tabs.getTabbedButtonBar().setCurrentTabIndex(tab);
        // Selecting a tab on the bar alone is not enough to measure it. Messages are pumped until
        // the tabbed component really has the page as its current content, as sizes read earlier
        // could be those of a page not yet laid out.
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] {
            return tabs.getCurrentContentComponent() == tabs.getTabContentComponent(tab);
        }));
        auto* page = dynamic_cast<Page*>(tabs.getTabContentComponent(tab));
        // gtest's fatal assertions need a void function, and this one has to return a reference. A
        // throw ends the test instead, and gtest reports it as a failure.
        if (page == nullptr)
            throw std::runtime_error("tab " + std::to_string(tab) + " holds another page");
        EXPECT_TRUE(visibleInEditor(*page));
        EXPECT_GT(page->getWidth(), 0);
        EXPECT_GT(page->getHeight(), 0);
        return *page;
    }

    // Visible up to the editor (headless, the editor itself is on no desktop).
    bool visibleInEditor(const juce::Component& c) const
    {
        // Walks up from the component and stops below the editor, whose own visibility is left
        // out. Reaching the end proves nothing about a component outside the editor, hence the
        // parent check after the loop.
        for (auto* p = &c; p != nullptr && p != rig.editor.get(); p = p->getParentComponent())
            if (!p->isVisible())
                return false;
        return rig.editor->isParentOf(&c);
    }

    EditorRig rig;
};

// The sections shared by both kinds of track, followed by the filter sections of the kind asked
// for. The flag has to match the tab, since the other kind's filters have no parent there and the
// first of them would end the check.
const std::vector<Placement<TrackTab>>& trackTabPlacements(bool digital)
{
    using P = TrackTab;
    static const std::vector<Placement<P>> common = {
        {"SOUND SETTINGS", [](P& p) -> juce::Component& { return p.soundSettingsTabs; }, trackSoundSettings},
        {"SYNTH", [](P& p) -> juce::Component& { return p.synthPanel; }, trackSynth},
        {"MODULATION", [](P& p) -> juce::Component& { return p.modulationTabs; }, trackModulation},
        {"machine selector", [](P& p) -> juce::Component& { return p.machineSelector; }, trackMachineSelector},
        {"machine label", [](P& p) -> juce::Component& { return p.machineLabel; }, trackMachineLabel},
        {"AMP", [](P& p) -> juce::Component& { return p.ampPanel; }, trackAmp},
    };
    static const std::vector<Placement<P>> digitalFilters = {
        {"1. BASE-WIDTH FILTER", [](P& p) -> juce::Component& { return p.baseWidthFilterPanel; },
         trackBaseWidthFilter},
        {"2. MULTIMODE FILTER", [](P& p) -> juce::Component& { return p.multimodeFilterPanel; },
         trackMultimodeFilter},
    };
    static const std::vector<Placement<P>> analogFilters = {
        {"ANALOG MULTI-MODE FILTER", [](P& p) -> juce::Component& { return p.analogFilterPanel; },
         trackAnalogFilter},
    };
    // Copies the first list before adding to it, because the common entries go into both tables.
    static const auto join = [](const std::vector<Placement<P>>& a, const std::vector<Placement<P>>& b) {
        auto all = a;
        all.insert(all.end(), b.begin(), b.end());
        return all;
    };
    // Function-local statics are initialised in the order the code reaches them, so both joined
    // tables have to come after the three lists and the helper they are made from.
    static const auto digitalTable = join(common, digitalFilters);
    static const auto analogTable = join(common, analogFilters);
    return digital ? digitalTable : analogTable;
}

// The window's scale and its strip leave the pages' layout as it is, but
// the rules hold in each of them.
struct WindowCase
{
    int percent;
    bool keyboard;
    bool pads;
};
// Three scales, and between them each strip open on its own and both closed. A whole editor is
// opened for each case, so one more line here adds the time of several full passes over the tabs.
constexpr WindowCase kWindowCases[] = {{100, true, false}, {80, false, false}, {200, false, true}};

// Every track tab: the sections of its kind in place and those of the other
// kind not in the tab; the synth panel's machine panels in its frame.
void expectTrackTabsPlaced(OpenKitEditor& editor)
{
    for (int track = 0; track < 12; ++track)
    {
        SCOPED_TRACE(::testing::Message() << "TRK " << track + 1);
        auto& tab = editor.show<TrackTab>(track);
        const bool digital = track < 8;
        // Fatal, because the choice of table and of the absent sections below rests on it.
        ASSERT_EQ(tab.isDigital(), digital);
        expectPlaced(tab, trackTabPlacements(digital));
        // Stricter than hidden: a section of the other kind must have no parent at all. The casts
        // to one vector type are there since both branches of the conditional have to agree.
        for (auto* absent : digital ? std::vector<juce::Component*>{&tab.analogFilterPanel}
                                    : std::vector<juce::Component*>{&tab.baseWidthFilterPanel,
                                                                    &tab.multimodeFilterPanel})
            EXPECT_EQ(absent->getParentComponent(), nullptr) << absent->getName();

        auto* synth = tab.getSynthPanel();
        ASSERT_NE(synth, nullptr);
        ASSERT_FALSE(synth->getPanels().empty());
        int shown = 0;
        // The map goes from machine type to panel. Hidden panels are measured too, which means
        // that switching the machine needs no new layout for the panel it brings up.
        for (const auto& [type, panel] : synth->getPanels())
        {
            SCOPED_TRACE(::testing::Message() << "machine " << type);
            ASSERT_EQ(panel->getParentComponent(), synth);
            EXPECT_EQ(text(panel->getBounds()), text(machinePanelFrame(synth->getWidth(), synth->getHeight())));
            shown += panel->isVisible() ? 1 : 0;
        }
        // Every track offers the MIDI machine, whose label takes its panel.
        ASSERT_EQ(synth->getPanels().count(35), 1u);
        auto* midi = dynamic_cast<MidiMachinePanel*>(synth->getPanels().at(35).get());
        ASSERT_NE(midi, nullptr);
        EXPECT_EQ(text(midi->label.getBounds()), text(midi->getLocalBounds()));
        // None visible is accepted as well. What is ruled out is two machine panels lying on top
        // of each other in the one frame.
        EXPECT_LE(shown, 1);
    }
}

TEST(EditorLayout, EveryTrackTabPlacesItsSections)
{
    for (const auto& c : kWindowCases)
    {
        SCOPED_TRACE(::testing::Message() << c.percent << "% keyboard " << c.keyboard << " pads " << c.pads);
        // Opened anew inside the loop, so the window of one case is gone before the next case sets
        // its scale and strips.
        OpenKitEditor editor(c.percent, c.keyboard, c.pads);
        expectTrackTabsPlaced(editor);
    }
}

TEST(EditorLayout, AnalogFxBlockTabPlacesItsSections)
{
    for (const auto& c : kWindowCases)
    {
        SCOPED_TRACE(::testing::Message() << c.percent << "% keyboard " << c.keyboard << " pads " << c.pads);
        OpenKitEditor editor(c.percent, c.keyboard, c.pads);
        // Index 12 follows the twelve track tabs, which use 0 to 11.
        expectPlaced(editor.show<ProcessingTab>(12), processingTabPlacements());
    }
}

TEST(EditorLayout, EffectsTabPlacesItsSections)
{
    for (const auto& c : kWindowCases)
    {
        SCOPED_TRACE(::testing::Message() << c.percent << "% keyboard " << c.keyboard << " pads " << c.pads);
        OpenKitEditor editor(c.percent, c.keyboard, c.pads);
        expectPlaced(editor.show<FxTab>(13), fxTabPlacements());
    }
}
// ---- Filter panels --------------------------------------------------------

// JUCE's proportionOfHeight(0.5): the half rounded to the nearest integer,
// halves to even.
int half(int H)
{
    // An even height halves exactly. For an odd one the half lies between down and down + 1, and
    // the even of the two wins: 5 gives 2, 7 gives 4, 313 gives 156 and 315 gives 158. Plain
    // integer division would be one pixel short for 7 and 315.
    const int down = H / 2;
    return H % 2 == 0 || down % 2 == 0 ? down : down + 1;
}

// The envelope row the filter panels share, 52 px above the panel's bottom,
// at fixed columns from x 12.
template <typename Panel>
std::vector<Placement<Panel>> envelopeRow()
{
    using P = Panel;
    // dy counts from the top of the row, not of the panel. The panel's width is ignored, so the
    // row stays at the left when the panel grows.
    const auto at = [](int x, int dy, int w, int h) {
        return Formula([=](int, int H) { return box(x, H - 52 + dy, w, h); });
    };
    // Captions fill the first 12 px of the row, the boxes the next 20 and the displays the 8 below
    // that, with the switches from 18 to 26. The columns follow each other from x 12 up to the
    // sustain's end at 200. The release caption is wider than its column and starts at 196;
    // caption and box share the centre x 219.
    return {
        {"Delay label", [](P& p) -> juce::Component& { return p.envelope.delayLabel; }, at(12, 0, 36, 12)},
        {"Delay box", [](P& p) -> juce::Component& { return p.envelope.delaySlider; }, at(12, 12, 36, 20)},
        {"Delay display", [](P& p) -> juce::Component& { return p.envelope.delayDisplay; }, at(18, 32, 24, 8)},
        {"A label", [](P& p) -> juce::Component& { return p.envelope.attackLabel; }, at(48, 0, 30, 12)},
        {"A box", [](P& p) -> juce::Component& { return p.envelope.attackSlider; }, at(48, 12, 30, 20)},
        {"A display", [](P& p) -> juce::Component& { return p.envelope.attackDisplay; }, at(51, 32, 24, 8)},
        {"Reset label", [](P& p) -> juce::Component& { return p.envelope.restartLabel; }, at(78, 0, 28, 12)},
        {"Reset switch", [](P& p) -> juce::Component& { return p.envelope.restartButton; }, at(84, 18, 16, 8)},
        {"D label", [](P& p) -> juce::Component& { return p.envelope.decayLabel; }, at(106, 0, 38, 12)},
        {"D box", [](P& p) -> juce::Component& { return p.envelope.decaySlider; }, at(111, 12, 28, 20)},
        {"D display", [](P& p) -> juce::Component& { return p.envelope.decayDisplay; }, at(113, 32, 24, 8)},
        {"D Inf label", [](P& p) -> juce::Component& { return p.envelope.decayInfLabel; }, at(144, 0, 20, 12)},
        {"D Inf switch", [](P& p) -> juce::Component& { return p.envelope.decayInfButton; }, at(146, 18, 16, 8)},
        {"S label", [](P& p) -> juce::Component& { return p.envelope.sustainLabel; }, at(164, 0, 36, 12)},
        {"S box", [](P& p) -> juce::Component& { return p.envelope.sustainSlider; }, at(164, 12, 36, 20)},
        {"S display", [](P& p) -> juce::Component& { return p.envelope.sustainDisplay; }, at(170, 32, 24, 8)},
        {"R label", [](P& p) -> juce::Component& { return p.envelope.releaseLabel; }, at(196, 0, 46, 12)},
        {"R box", [](P& p) -> juce::Component& { return p.envelope.releaseSlider; }, at(205, 12, 28, 20)},
        {"R display", [](P& p) -> juce::Component& { return p.envelope.releaseDisplay; }, at(207, 32, 24, 8)},
        {"R Inf label", [](P& p) -> juce::Component& { return p.envelope.releaseInfLabel; }, at(238, 0, 20, 12)},
        {"R Inf switch", [](P& p) -> juce::Component& { return p.envelope.releaseInfButton; }, at(240, 18, 16, 8)},
    };
}

// Takes the first list by value, so the caller's own list stays as it was and a temporary can be
// moved in.
template <typename P>
std::vector<Placement<P>> joined(std::vector<Placement<P>> a, const std::vector<Placement<P>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The analog track's filter: value row centred in the upper half.
Rect analogFilterGraph(int W, int H)
{
    // For a height of 468 the upper half is 234 and the graph 122 px high. It ends at y 174, which
    // is 8 px above the value row at 182.
    return box(16, 52, W - 32, std::min(H, half(H)) - 112);
}
Rect analogValueColumn(int W, int H, int column, int dx, int dy, int w, int h)
{
    // Three columns of 68 px make 204, centred between the 8 px margins: (W - 16 - 204) / 2 is the
    // (W - 220) / 2 here. At W = 276 the columns start at 36, 104 and 172.
    const int x = 8 + (W - 220) / 2 + 68 * column;
    return box(x + dx, std::min(H, half(H)) - 52 + dy, w, h);
}
Rect analogEnvelopeCaption(int W, int H)
{
    // The lower half is measured up from the bottom, so for an odd height any spare pixel lies
    // between the halves and not under the envelope row.
    return box(8, H - std::min(H, half(H)) + 4, W - 16, 20);
}
Rect analogEnvelopeGraph(int W, int H)
{
    const int h = std::min(H, half(H));
    // Starts 32 px into the lower half and ends 8 px above the envelope row. For 468 that is y 266
    // and a height of 142, ending at 408 with the row at 416.
    return box(16, H - h + 32, W - 32, h - 92);
}

const std::vector<Placement<AnalogEnvelopePanel>>& analogFilterPlacements()
{
    using P = AnalogEnvelopePanel;
    // The arguments are captured by value. The static table is filled on the first call and used
    // long after this helper and its parameters are gone.
    const auto column = [](int c, int dx, int dy, int w, int h) {
        return Formula([=](int W, int H) { return analogValueColumn(W, H, c, dx, dy, w, h); });
    };
    // The panel's own controls come first, then the shared row. The 50 px displays sit 9 px into
    // their 68 px column, which centres them.
    static const auto table = joined<P>(
        {
            {"filter caption", [](P& p) -> juce::Component& { return p.filterCaption; },
             [](int W, int) { return box(8, 4, W - 16, 20); }},
            {"filter type", [](P& p) -> juce::Component& { return p.filterTypeSelector; },
             [](int W, int) { return box(8, 32, W - 16, 12); }},
            {"filter graph", [](P& p) -> juce::Component& { return p.filterGraph; }, analogFilterGraph},
            {"Frequency label", [](P& p) -> juce::Component& { return p.frequencyLabel; }, column(0, 0, 0, 68, 12)},
            {"Frequency box", [](P& p) -> juce::Component& { return p.frequencySlider; }, column(0, 0, 12, 68, 28)},
            {"Frequency display", [](P& p) -> juce::Component& { return p.frequencyDisplay; },
             column(0, 9, 36, 50, 8)},
            {"Resonance label", [](P& p) -> juce::Component& { return p.resonanceLabel; }, column(1, 0, 0, 68, 12)},
            {"Resonance box", [](P& p) -> juce::Component& { return p.resonanceSlider; }, column(1, 0, 12, 68, 28)},
            {"Resonance display", [](P& p) -> juce::Component& { return p.resonanceDisplay; },
             column(1, 9, 36, 50, 8)},
            {"Env. Depth label", [](P& p) -> juce::Component& { return p.envDepthLabel; }, column(2, 0, 0, 68, 12)},
            {"Env. Depth box", [](P& p) -> juce::Component& { return p.envDepthSlider; }, column(2, 0, 12, 68, 28)},
            {"Env. Depth display", [](P& p) -> juce::Component& { return p.envDepthDisplay; },
             column(2, 9, 36, 50, 8)},
            {"envelope caption", [](P& p) -> juce::Component& { return p.envelope.envelopeCaption; },
             analogEnvelopeCaption},
            {"envelope graph", [](P& p) -> juce::Component& { return p.envelope.envelopeGraph; },
             analogEnvelopeGraph},
        },
        envelopeRow<P>());
    return table;
}

// The digital track's multimode filter: the type row centred, the value row
// spread over the width, the lower half one pixel shorter for an odd height.
int digitalLowerHalf(int H)
{
    // The lower half is never taller than the upper. H = 315 gives 158 above and 157 below. H =
    // 313 gives 156 for both and leaves one pixel unused between them.
    return std::min(H - std::min(H, half(H)), half(H));
}
Rect digitalFilterTypes(int W, int)
{
    // The 110 px selector and the 30 px OFF button form one group of 140 px, centred in the panel.
    // At W = 276 it starts at x 68, and the button follows at 178 without a gap.
    return box(8 + (W - 156) / 2, 30, 110, 22);
}
Rect digitalOffButton(int W, int)
{
    return box(8 + (W - 156) / 2 + 110, 28, 30, 24);
}
Rect digitalFilterGraph(int W, int H)
{
    // Fills the space from y 52 down to the value row, which starts 52 px above the end of the
    // upper half. In a panel of 312 px that is 156 - 104 = 52 px, ending at 104 where the row
    // begins.
    return box(16, 52, W - 32, std::min(H, half(H)) - 104);
}
// Column c of the value row: Frequency, Resonance, Q, Env. Depth; part 0 the
// label, 1 the box, 2 the display.
Rect digitalValue(int W, int H, int c, int part)
{
    const int y0 = std::min(H, half(H)) - 52;
    // What Resonance and Q share once the two outer columns have taken their places. Q is served
    // first, up to 68 px, and Resonance gets the rest. At W = 276 the share is 124, so Q has 68
    // and Resonance 56.
    const int m = W - 152;
    const int q = std::min(m, 68);
    // Frequency is tied to the left edge and Env. Depth to the right one. Q starts 2 px before the
    // Resonance column ends, at 142 against 144 for W = 276.
    const int xs[] = {8, 88, 86 + m - q, W - 76};
    const int ws[] = {68, m - q, q, 68};
    const int x = xs[c];
    const int w = ws[c];
    if (part == 0)
        return box(x, y0, w, 12);
    if (part == 1)
        return box(x, y0 + 12, w, 28);
    // The displays keep their size when their column shrinks and are centred on it, so their
    // rectangles are not clamped. At W = 276 they start at x 17, 91, 163 and 209.
    const Rect displays[] = {{17, y0 + 36, 50, 8},
                             {88 + (m - q - 50) / 2, y0 + 36, 50, 8},
                             {x + (q - 26) / 2, y0 + 36, 26, 8},
                             {W - 67, y0 + 36, 50, 8}};
    return displays[c];
}
Rect digitalEnvelopeCaption(int W, int H)
{
    // Measured from the lower half, which may be a pixel shorter than what is left under the upper
    // one. At H = 312 the half starts at 156 and the caption at 164.
    return box(8, H - digitalLowerHalf(H) + 8, W - 16, 20);
}
Rect digitalEnvelopeGraph(int W, int H)
{
    const int h2 = digitalLowerHalf(H);
    // The graph never disappears: where the lower half has no room left after its 88 px of
    // caption, margins and envelope row, it still gets 4 px. At H = 312 the height is 156 - 88 =
    // 68.
    return box(16, H - h2 + 28, W - 32, h2 - 88 > 0 ? h2 - 88 : 4);
}

const std::vector<Placement<DigitalEnvelopePanel>>& digitalFilterPlacements()
{
    using P = DigitalEnvelopePanel;
    const auto value = [](int c, int part) {
        return Formula([=](int W, int H) { return digitalValue(W, H, c, part); });
    };
    // Built once from the rules above. The four columns go in as label, box and display each, in
    // that order, so a failing trace tells column and part from its name.
    static const auto table = joined<P>(
        {
            {"filter caption", [](P& p) -> juce::Component& { return p.filterCaption; },
             [](int W, int) { return box(8, 8, W - 16, 20); }},
            {"filter type", [](P& p) -> juce::Component& { return p.filterTypeSelector; }, digitalFilterTypes},
            {"OFF", [](P& p) -> juce::Component& { return p.offButton; }, digitalOffButton},
            {"filter graph", [](P& p) -> juce::Component& { return p.filterGraph; }, digitalFilterGraph},
            {"Frequency label", [](P& p) -> juce::Component& { return p.frequencyLabel; }, value(0, 0)},
            {"Frequency box", [](P& p) -> juce::Component& { return p.frequencySlider; }, value(0, 1)},
            {"Frequency display", [](P& p) -> juce::Component& { return p.frequencyDisplay; }, value(0, 2)},
            {"Resonance label", [](P& p) -> juce::Component& { return p.resonanceLabel; }, value(1, 0)},
            {"Resonance box", [](P& p) -> juce::Component& { return p.resonanceSlider; }, value(1, 1)},
            {"Resonance display", [](P& p) -> juce::Component& { return p.resonanceDisplay; }, value(1, 2)},
            {"Q label", [](P& p) -> juce::Component& { return p.qLabel; }, value(2, 0)},
            {"Q box", [](P& p) -> juce::Component& { return p.qSlider; }, value(2, 1)},
            {"Q display", [](P& p) -> juce::Component& { return p.qDisplay; }, value(2, 2)},
            {"Env. Depth label", [](P& p) -> juce::Component& { return p.envDepthLabel; }, value(3, 0)},
            {"Env. Depth box", [](P& p) -> juce::Component& { return p.envDepthSlider; }, value(3, 1)},
            {"Env. Depth display", [](P& p) -> juce::Component& { return p.envDepthDisplay; }, value(3, 2)},
            {"envelope caption", [](P& p) -> juce::Component& { return p.envelope.envelopeCaption; },
             digitalEnvelopeCaption},
            {"envelope graph", [](P& p) -> juce::Component& { return p.envelope.envelopeGraph; },
             digitalEnvelopeGraph},
        },
        envelopeRow<P>());
    return table;
}

// The base-width filter: the two value columns centred at the bottom, the
// graph above them.
struct BaseWidthGrid
{
    // P and Q are the inner width and height, t the title's height and s the height of the value
    // row. y0 and x0 are the top left of the two value columns, a group of 68 + 4 + 68 = 140 px
    // centred across the panel. When the row gets less than its 52 px, y0 rises by half of what is
    // missing. H = 60 gives s = 32 and y0 = 14.
    int P, Q, t, s, y0, x0;
    BaseWidthGrid(int W, int H)
        : P(z(W - 16)), Q(z(H - 8)), t(std::min(Q, 20)), s(z(std::min(Q - t, 52))),
          y0(t + 4 + (Q - t - s) + std::min(s - 52, 0) / 2), x0((P - 140) / 2 + 8)
    {
    }
};

const std::vector<Placement<BaseWidthFilterPanel>>& baseWidthFilterPlacements()
{
    using P = BaseWidthFilterPanel;
    // Offsets are relative to the value group's corner. The second column begins 72 px in, and
    // each 26 px display is centred under its 68 px column by 21 px.
    const auto at = [](int dx, int dy, int w, int h) {
        return Formula([=](int W, int H) {
            const BaseWidthGrid g(W, H);
            return box(g.x0 + dx, g.y0 + dy, w, h);
        });
    };
    static const std::vector<Placement<P>> table = {
        {"title", [](P& p) -> juce::Component& { return p.titleLabel; },
         [](int W, int H) {
             const BaseWidthGrid g(W, H);
             return box(8, 8, g.P, g.t);
         }},
        {"Base label", [](P& p) -> juce::Component& { return p.baseLabel; }, at(0, 0, 68, 12)},
        {"Base box", [](P& p) -> juce::Component& { return p.baseSlider; }, at(0, 12, 68, 28)},
        {"Base display", [](P& p) -> juce::Component& { return p.baseDisplay; }, at(21, 34, 26, 8)},
        {"Width label", [](P& p) -> juce::Component& { return p.widthLabel; }, at(72, 0, 68, 12)},
        {"Width box", [](P& p) -> juce::Component& { return p.widthSlider; }, at(72, 12, 68, 28)},
        {"Width display", [](P& p) -> juce::Component& { return p.widthDisplay; }, at(93, 34, 26, 8)},
        {"band-pass graph", [](P& p) -> juce::Component& { return p.bandPassGraph; },
         [](int W, int H) {
             const BaseWidthGrid g(W, H);
             // Takes the free height between title and value row, less 16 px, plus 18 px that
             // reach up beside the title and down. At H = 128 it runs from y 18 to 68, and the
             // values start at 72.
             return box(16, g.t - 2, g.P - 16, z(g.Q - g.t - g.s - 16) + 18);
         }},
    };
    return table;
}

// The FX track's filter: four value columns across the upper half.
const std::vector<Placement<MasterAnalogEnvelopePanel>>& masterFilterPlacements()
{
    using P = MasterAnalogEnvelopePanel;
    const auto column = [](int c, int part) {
        return Formula([=](int W, int H) {
            const int top = std::min(H, half(H)) - 52;
            // Four equal columns from an integer division, so up to 3 px stay unused at the right.
            // At W = 276 each is 65 px wide. The 50 px display is centred in that with 7 px before
            // it.
            const int cw = z(W - 16) / 4;
            const int x = 8 + cw * c;
            if (part == 0)
                return box(x, top, cw, 12);
            if (part == 1)
                return box(x, top + 12, cw, 28);
            return box(x + (cw - 50) / 2, top + 36, 50, 8);
        });
    };
    static const auto table = joined<P>(
        {
            {"filter caption", [](P& p) -> juce::Component& { return p.filterCaption; },
             [](int W, int) { return box(8, 4, W - 16, 20); }},
            {"filter type", [](P& p) -> juce::Component& { return p.filterTypeSelector; },
             [](int W, int) { return box(8, 32, W - 16, 12); }},
            {"filter graph", [](P& p) -> juce::Component& { return p.filterGraph; },
             [](int W, int H) { return box(16, 52, W - 32, std::min(H, half(H)) - 52 - 8 - 52); }},
            {"Frequency label", [](P& p) -> juce::Component& { return p.frequencyLabel; }, column(0, 0)},
            {"Frequency box", [](P& p) -> juce::Component& { return p.frequencySlider; }, column(0, 1)},
            {"Frequency display", [](P& p) -> juce::Component& { return p.frequencyDisplay; }, column(0, 2)},
            {"Resonance label", [](P& p) -> juce::Component& { return p.resonanceLabel; }, column(1, 0)},
            {"Resonance box", [](P& p) -> juce::Component& { return p.resonanceSlider; }, column(1, 1)},
            {"Resonance display", [](P& p) -> juce::Component& { return p.resonanceDisplay; }, column(1, 2)},
            {"Env. Depth label", [](P& p) -> juce::Component& { return p.envDepthLabel; }, column(2, 0)},
            {"Env. Depth box", [](P& p) -> juce::Component& { return p.envDepthSlider; }, column(2, 1)},
            {"Env. Depth display", [](P& p) -> juce::Component& { return p.envDepthDisplay; }, column(2, 2)},
            {"Freq. Pan label", [](P& p) -> juce::Component& { return p.freqPanLabel; }, column(3, 0)},
            {"Freq. Pan box", [](P& p) -> juce::Component& { return p.freqPanSlider; }, column(3, 1)},
            {"Freq. Pan display", [](P& p) -> juce::Component& { return p.freqPanDisplay; }, column(3, 2)},
            {"envelope caption", [](P& p) -> juce::Component& { return p.envelope.envelopeCaption; },
             [](int W, int H) { return box(8, H - std::min(H, half(H)) + 4, W - 16, 20); }},
            {"envelope graph", [](P& p) -> juce::Component& { return p.envelope.envelopeGraph; },
             [](int W, int H) {
                 const int h = std::min(H, half(H));
                 // The bottom is tied to the envelope row, 8 px above it, and the top to the lower
                 // half. The difference comes to h - 92, the same height as the analog tracks'
                 // envelope graph has.
                 return box(16, H - h + 32, W - 32, (H - 52 - 8) - (H - h + 32));
             }},
        },
        envelopeRow<P>());
    return table;
}

TEST(EditorLayoutRules, FilterPanelKnownSizes)
{
    const auto value = [](int c, int part) {
        return Formula([=](int W, int H) { return digitalValue(W, H, c, part); });
    };
    const auto analog = [](int c) {
        return Formula([=](int W, int H) { return analogValueColumn(W, H, c, 0, 0, 68, 12); });
    };
    // The panel heights 468 and 312 are 24 px less than the 492 and 336 px of the filter sections
    // in the track tab's known sizes. Both are even, so the rounding of the half plays no part
    // here. The first entry of the envelope row stands for the row, as its y is the row's top: 468
    // - 52 = 416 and 312 - 52 = 260.
    expectKnownSizes({
        {"analog filter graph", analogFilterGraph, 276, 468, {16, 52, 244, 122}},
        {"analog Frequency", analog(0), 276, 468, {36, 182, 68, 12}},
        {"analog Resonance", analog(1), 276, 468, {104, 182, 68, 12}},
        {"analog Env. Depth", analog(2), 276, 468, {172, 182, 68, 12}},
        {"analog envelope caption", analogEnvelopeCaption, 276, 468, {8, 238, 260, 20}},
        {"analog envelope graph", analogEnvelopeGraph, 276, 468, {16, 266, 244, 142}},
        {"analog envelope row", envelopeRow<AnalogEnvelopePanel>()[0].formula, 276, 468, {12, 416, 36, 12}},
        {"digital filter type", digitalFilterTypes, 276, 312, {68, 30, 110, 22}},
        {"digital OFF", digitalOffButton, 276, 312, {178, 28, 30, 24}},
        {"digital filter graph", digitalFilterGraph, 276, 312, {16, 52, 244, 52}},
        {"digital Frequency", value(0, 0), 276, 312, {8, 104, 68, 12}},
        {"digital Resonance", value(1, 0), 276, 312, {88, 104, 56, 12}},
        {"digital Q", value(2, 0), 276, 312, {142, 104, 68, 12}},
        {"digital Env. Depth", value(3, 0), 276, 312, {200, 104, 68, 12}},
        {"digital envelope caption", digitalEnvelopeCaption, 276, 312, {8, 164, 260, 20}},
        {"digital envelope graph", digitalEnvelopeGraph, 276, 312, {16, 184, 244, 68}},
        {"digital envelope row", envelopeRow<DigitalEnvelopePanel>()[0].formula, 276, 312, {12, 260, 36, 12}},
    });
    // At full height the base-width filter's values sit 56 px above its bottom.
    EXPECT_EQ(BaseWidthGrid(276, 128).y0, 128 - 56);
}

// Throws where the section holds another type, since a reference has to be returned. The exception
// ends the test as a failure before the missing panel can be used.
template <typename Panel>
Panel& contentAs(vostrel::StaticPanel& section)
{
    auto* panel = dynamic_cast<Panel*>(section.getContent());
    if (panel == nullptr)
        throw std::runtime_error("a section with another content");
    return *panel;
}

// The filter panels of every track tab and of the analog FX block, at the
// size their sections give them.
TEST(EditorLayout, FilterPanelsPlaceTheirControls)
{
    // One editor serves all thirteen tabs, in the default window: 100 %, keyboard strip open, pads
    // closed.
    OpenKitEditor editor;
    for (int track = 0; track < 12; ++track)
    {
        SCOPED_TRACE(::testing::Message() << "TRK " << track + 1);
        auto& tab = editor.show<TrackTab>(track);
        // The tab itself says which kind it is; that the first eight are the digital ones is
        // settled in the track tab test.
        if (tab.isDigital())
        {
            expectPlaced(contentAs<BaseWidthFilterPanel>(tab.baseWidthFilterPanel), baseWidthFilterPlacements());
            expectPlaced(contentAs<DigitalEnvelopePanel>(tab.multimodeFilterPanel), digitalFilterPlacements());
        }
        else
        {
            expectPlaced(contentAs<AnalogEnvelopePanel>(tab.analogFilterPanel), analogFilterPlacements());
        }
    }
    SCOPED_TRACE("ANALOG FX BLOCK");
    auto& tab = editor.show<ProcessingTab>(12);
    expectPlaced(contentAs<MasterAnalogEnvelopePanel>(tab.filterSection), masterFilterPlacements());
}

// ---- Sound settings pages and modulation tabs ----------------------------

// The sound name page: name, three buttons, the tag line at the bottom.
struct SoundNameGrid
{
    // y centres the 28 px high controls in the inner height and slot is the name field's share, up
    // to 360 px. A page of 636 x 92 gives w = 620, h = 76, y = 26 and slot = 360.
    int w, h, y, slot;
    SoundNameGrid(int W, int H)
        : w(z(W - 16)), h(z(H - 16)), y((h - 30) / 2 + 3), slot(std::min(w, 360))
    {
    }
    // Button n (Save, Load, Clear), 70 x 28 centred in its 74 px slot.
    Rect button(int n) const
    {
        // The buttons start 4 px after the name's slot. With w = 620 that is x 372, and 256 px are
        // left for three slots of 74, so nothing is clamped and the buttons stand 2 px into their
        // slots at 374, 448 and 522.
        int x = 8 + slot + 4;
        int left = z(w - slot - 4);
        // Has no end condition of its own: it leaves through the return when i reaches n, so n
        // must not be negative. Past the last free pixel the width is 0 and a button stays where x
        // stopped.
        for (int i = 0;; ++i)
        {
            const int width = std::min(left, 74);
            // A button keeps its 70 px even in a narrower slot and then hangs over on both sides.
            // In a slot of 50 px it starts 10 px before it.
            if (i == n)
                return {x + (width - 70) / 2, y, 70, 28};
            x += width;
            left -= width;
        }
    }
};

const std::vector<Placement<SoundNamePanel>>& soundNamePlacements()
{
    using P = SoundNamePanel;
    const auto button = [](int n) { return Formula([=](int W, int H) { return SoundNameGrid(W, H).button(n); }); };
    static const std::vector<Placement<P>> table = {
        {"name", [](P& p) -> juce::Component& { return p.nameEditor; },
         [](int W, int H) {
             const SoundNameGrid g(W, H);
             // The 332 px field starts 28 px into its slot. A slot below 360 px moves it left by
             // half of what is missing, without making it narrower.
             return Rect(36 + (g.slot - 360) / 2, g.y, 332, 28);
         }},
        {"Save...", [](P& p) -> juce::Component& { return p.saveButton; }, button(0)},
        {"Load...", [](P& p) -> juce::Component& { return p.loadButton; }, button(1)},
        {"Clear", [](P& p) -> juce::Component& { return p.clearButton; }, button(2)},
        {"tags", [](P& p) -> juce::Component& { return p.tagSummary; },
         [](int W, int H) {
             const SoundNameGrid g(W, H);
             // The tag line is the last 32 px of the inner area, less where the page is lower than
             // that. With h = 76 it starts at y 52 and ends at 84.
             return box(68, g.h - std::min(g.h, 32) + 8, g.w - 120, std::min(g.h, 32));
         }},
    };
    return table;
}

// The portamento page: the switch, then columns cut from the left and the
// gating column at the right edge.
struct PortamentoGrid
{
    // W and H are the size inside a 16 px border, m the caption line, A the height below it and k
    // the height of knobs and switches. A 636 x 92 page gives 604, 60, 16, 44 and 32.
    int W, H, m, A, k;
    int time, amount, legato, style, slope, gating; // column x
    int timeW, amountW, legatoW, styleW, slopeW, gatingW;
    PortamentoGrid(int w, int h)
        : W(z(w - 32)), H(z(h - 32)), m(std::min(H, 16)), A(H - m), k(std::min(A, 32))
    {
        // The on/off switch has the first 120 px and a gap of 16 px follows it; both shrink when
        // there is less. x is in page coordinates and so carries the 16 px border, which is taken
        // off again to get the width still free. For W = 604 this is x 152 with 468 px left.
        int x = std::min(W, 120) + 16 + std::min(W - std::min(W, 120), 16);
        int b = W - (x - 16);
        // Cuts the next column from the left. It stores where the column starts and how wide it
        // came out, then moves on by that width. The calls below therefore have to stay in the
        // order the columns stand on the page, and the last ones are the first to run out of room.
        const auto cut = [&](int most, int& at, int& width) {
            at = x;
            width = std::min(b, most);
            x += width;
            b -= width;
        };
        // At W = 604 the columns come out at 152, 202, 252, 352 and 460.
        cut(50, time, timeW);
        cut(50, amount, amountW);
        cut(100, legato, legatoW);
        // The combo boxes centre on the full 108 px column of what was left.
        styleB = b;
        cut(108, style, styleW);
        // Noted before the cut, which takes the column's own width out of b. Read after it, the
        // combo box would be centred on the space to the right of its column.
        slopeB = b;
        cut(108, slope, slopeW);
        // Tied to the right edge, not to the column before it. At W = 604 the slope column ends at
        // 568 and this one starts at 580; on a wider page that gap grows.
        gatingW = std::min(b, 40);
        gating = 16 + W - gatingW;
    }
    int styleB = 0, slopeB = 0;
    // Centres a 16 px switch in the row of the knobs: with m = 16 and k = 32 it starts at y 40.
    int switchY() const { return m + 16 + (k - 16) / 2; }
    // A combo box is always 100 x 29, 4 px into its column. Where less than 108 px were left it
    // moves left by half of the lack. In height it is centred with the rest: A = 44 gives 16 + 20
    // - 3 = 33.
    Rect combo(int x, int b) const { return {x + 4 + (std::min(b, 108) - 108) / 2, m + 20 + (A - 50) / 2, 100, 29}; }
};

const std::vector<Placement<PortamentoPanel>>& portamentoPlacements()
{
    using P = PortamentoPanel;
    using G = PortamentoGrid;
    // The text is both the entry's name and the key by which the page is asked for its caption
    // label. It has to equal the caption word for word, and an unknown one throws instead of
    // returning a reference to nothing.
    const auto caption = [](const char* text, std::function<Rect(const G&)> f) {
        return Placement<P>{text,
                            [text](P& p) -> juce::Component& {
                                auto* label = p.getCaption(text);
                                if (label == nullptr)
                                    throw std::runtime_error(std::string("no caption ") + text);
                                return *label;
                            },
                            [f](int W, int H) { return f(G(W, H)); }};
    };
    // Wraps a rule that speaks of the finished grid into one of width and height. The grid is
    // computed again at each call, so the table keeps no size.
    const auto grid = [](std::function<Rect(const G&)> f) { return Formula([f](int W, int H) { return f(G(W, H)); }); };
    static const std::vector<Placement<P>> table = {
        {"Portamento On/Off", [](P& p) -> juce::Component& { return p.onOff; },
         grid([](const G& g) { return Rect(16 + (std::min(g.W, 120) - 120) / 2, g.m + (g.A - 4) / 2, 120, 20); })},
        caption("Time", [](const G& g) { return box(g.time, 16, g.timeW, g.m); }),
        {"Time knob", [](P& p) -> juce::Component& { return p.time; },
         grid([](const G& g) { return box(g.time, g.m + 16, g.timeW, g.k); })},
        caption("Amount", [](const G& g) { return box(g.amount, 16, g.amountW, g.m); }),
        {"Amount knob", [](P& p) -> juce::Component& { return p.amount; },
         grid([](const G& g) { return box(g.amount, g.m + 16, g.amountW, g.k); })},
        caption("Legato Only", [](const G& g) { return box(g.legato, 16, g.legatoW, g.m); }),
        {"Legato Only switch", [](P& p) -> juce::Component& { return p.legatoOnly; },
         grid([](const G& g) { return Rect(g.legato + (g.legatoW - 24) / 2, g.switchY(), 24, 16); })},
        caption("Style", [](const G& g) { return box(g.style, 16, g.styleW, g.m); }),
        {"Style box", [](P& p) -> juce::Component& { return p.style; },
         grid([](const G& g) { return g.combo(g.style, g.styleB); })},
        caption("Slope", [](const G& g) { return box(g.slope, 16, g.slopeW, g.m); }),
        {"Slope box", [](P& p) -> juce::Component& { return p.slope; },
         grid([](const G& g) { return g.combo(g.slope, g.slopeB); })},
        caption("Gating", [](const G& g) { return box(g.gating, 16, g.gatingW, g.m); }),
        {"Gating switch", [](P& p) -> juce::Component& { return p.gating; },
         grid([](const G& g) { return Rect(g.gating + (g.gatingW - 24) / 2, g.switchY(), 24, 16); })},
    };
    return table;
}

// The other settings page: the same kind of columns.
struct OtherGrid
{
    // W, H, m and k have the meaning they have on the portamento page, and y is the top of the
    // combo boxes. For a 636 x 92 page y is 16 + 16 - 3 + 4 = 33, the same line as the boxes of
    // the portamento page.
    int W, H, m, k, y;
    int bend, bendW, octave, octaveW, octaveB, velocity, velocityW, velocityB, legato, legatoW, mono, monoW, monoB,
        keyTrack, keyTrackW;
    OtherGrid(int w, int h) : W(z(w - 32)), H(z(h - 32)), m(std::min(H, 16)), k(std::min(H - m, 32))
    {
        y = m + 16 + (H - m - 50) / 2 + 4;
        bend = 16;
        bendW = std::min(W, 90);
        // Here the first column touches the one after it, with no gap as there is on the
        // portamento page. At W = 604 the octave column starts at 106 with 514 px free.
        int x = bendW + 16;
        int b = W - bendW;
        // The last argument receives the free width before the cut, which the combo boxes need for
        // centring. Columns without a combo box pass a null pointer and nothing is stored.
        const auto cut = [&](int most, int& at, int& width, int* before) {
            if (before != nullptr)
                *before = b;
            at = x;
            width = std::min(b, most);
            x += width;
            b -= width;
        };
        // With 514 px free the columns start at 106, 214, 322 and 402, and the widths noted for
        // the combo boxes are 514, 406 and 218.
        cut(108, octave, octaveW, &octaveB);
        cut(108, velocity, velocityW, &velocityB);
        cut(80, legato, legatoW, nullptr);
        cut(108, mono, monoW, &monoB);
        // The key tracking column gets up to 90 px of what remains but is placed from the right
        // edge: 16 + 604 - 90 = 530, while the column before it ends at 510.
        keyTrackW = std::min(b, 90);
        keyTrack = 16 + W - keyTrackW;
    }
    Rect combo(int x, int b) const { return {x + 4 + (std::min(b, 108) - 108) / 2, y, 100, 29}; }
};

const std::vector<Placement<OtherPanel>>& otherPlacements()
{
    using P = OtherPanel;
    using G = OtherGrid;
    // Same double use of the text as on the portamento page: it names the entry and finds the
    // label.
    const auto caption = [](const char* text, std::function<Rect(const G&)> f) {
        return Placement<P>{text,
                            [text](P& p) -> juce::Component& {
                                auto* label = p.getCaption(text);
                                if (label == nullptr)
                                    throw std::runtime_error(std::string("no caption ") + text);
                                return *label;
                            },
                            [f](int W, int H) { return f(G(W, H)); }};
    };
    const auto grid = [](std::function<Rect(const G&)> f) { return Formula([f](int W, int H) { return f(G(W, H)); }); };
    static const std::vector<Placement<P>> table = {
        caption("Pitch Bend Depth", [](const G& g) { return box(16, 16, g.bendW, g.m); }),
        {"Pitch Bend Depth knob", [](P& p) -> juce::Component& { return p.pitchBendDepth; },
         grid([](const G& g) { return box(16, g.m + 16, g.bendW, g.k); })},
        caption("Octave", [](const G& g) { return box(g.octave, 16, g.octaveW, g.m); }),
        {"Octave box", [](P& p) -> juce::Component& { return p.octave; },
         grid([](const G& g) { return g.combo(g.octave, g.octaveB); })},
        caption("Velocity To Volume", [](const G& g) { return box(g.velocity, 16, g.velocityW, g.m); }),
        {"Velocity To Volume box", [](P& p) -> juce::Component& { return p.velocityToVolume; },
         grid([](const G& g) { return g.combo(g.velocity, g.velocityB); })},
        {"Legato switch", [](P& p) -> juce::Component& { return p.legato; },
         grid([](const G& g) { return Rect(g.legato + (g.legatoW - 24) / 2, g.m + 16 + (g.k - 16) / 2, 24, 16); })},
        {"Mono Note Priority box", [](P& p) -> juce::Component& { return p.monoNotePriority; },
         grid([](const G& g) { return g.combo(g.mono, g.monoB); })},
        caption("Filter KeyTrack", [](const G& g) { return box(g.keyTrack, 16, g.keyTrackW, g.m); }),
        {"Filter KeyTrack knob", [](P& p) -> juce::Component& { return p.filterKeyTracking; },
         grid([](const G& g) { return box(g.keyTrack, g.m + 16, g.keyTrackW, g.k); })},
    };
    return table;
}

TEST(EditorLayoutRules, SoundNameAtAKnownSize)
{
    // With enough width the buttons sit at x 374, 448 and 522, the name at 36.
    const SoundNameGrid g(636, 92);
    // The slot is the full 360 px at this width, so neither the name field nor a button is
    // shifted. These numbers check the loop in button() independently of the open editor.
    EXPECT_EQ(g.button(0).getX(), 374);
    EXPECT_EQ(g.button(1).getX(), 448);
    EXPECT_EQ(g.button(2).getX(), 522);
    EXPECT_EQ(36 + (g.slot - 360) / 2, 36);
}

// Slot n of a modulation source page (0: top left, 1: bottom left, 2: top
// right, 3: bottom right); part 0 the destination label, 1 the destination
// box, 2 the depth label, 3 the depth knob.
Rect modulationSlot(int w, int h, int n, int part)
{
    const int W = z(w - 16), H = z(h - 16);
    const bool right = n >= 2, bottom = n % 2 == 1;
    // The right and lower halves take the odd pixel: W = 621 gives 310 on the left and 311 on the
    // right. Adding W / 2 twice instead would leave the last pixel column unused.
    const int x = right ? 8 + W / 2 : 8, cw = right ? W - W / 2 : W / 2;
    const int y = bottom ? 8 + H / 2 : 8, ch = bottom ? H - H / 2 : H / 2;
    // d is the depth column at the right of the slot, L the caption line and R the height below
    // it. The destination gets the width that d leaves.
    const int d = std::min(cw, 90), L = std::min(ch, 16), R = ch - L;
    switch (part)
    {
    case 0: return box(x, y, cw - d, L);
    // Centred in the height below the caption, but never more than 6 px down. Both branches give 6
    // at R = 40, so there is no jump. In a 636 x 108 page slot 3 has R = 30, and its box is 322,
    // 71, 212 x 28.
    case 1: return box(x + 4, y + L + (R < 40 ? (R - 28) / 2 : 6), cw - d - 8, 28);
    case 2: return box(x + cw - d, y, d, L);
    // The knob keeps its 90 x 28 px in a smaller slot and is then shifted to stay centred on it,
    // which is why this one is not clamped.
    default: return {x + cw - d + (d - 90) / 2, y + L + (R - 28) / 2, 90, 28};
    }
}

void expectModulationPage(ModulationTabContent& page)
{
    ASSERT_FALSE(page.destinationBoxes.empty());
    ASSERT_GT(page.getWidth(), 16);
    ASSERT_GT(page.getHeight(), 16);
    // The rule knows four places, two on each side, so a fifth destination would need a new rule.
    ASSERT_LE(page.destinationBoxes.size(), 4u);
    for (size_t n = 0; n < page.destinationBoxes.size(); ++n)
    {
        SCOPED_TRACE(::testing::Message() << "slot " << n + 1);
        // The four lists run in parallel, one entry for each slot. at() throws if one of them is
        // shorter than the list of boxes, and the order here is the order of the part numbers in
        // modulationSlot().
        const juce::Component* parts[] = {page.destinationLabels.at(n).get(), page.destinationBoxes.at(n).get(),
                                          page.depthLabels.at(n).get(), page.depthKnobs.at(n).get()};
        for (int part = 0; part < 4; ++part)
        {
            SCOPED_TRACE(part);
            ASSERT_EQ(parts[part]->getParentComponent(), &page);
            EXPECT_EQ(text(parts[part]->getBounds()),
                      text(modulationSlot(page.getWidth(), page.getHeight(), (int) n, part)));
        }
    }
}

template <typename Page>
Page& pageAs(vostrel::StaticTabSet& set, int index)
{
    // Switching comes first, as the visibility check below would fail for a page that is not the
    // current one. The set is left on this page, so callers that care put it back.
    set.setCurrentTabIndex(index);
    auto* page = dynamic_cast<Page*>(set.pages.at((size_t) index).get());
    if (page == nullptr || !page->isVisible())
        throw std::runtime_error("tab " + std::to_string(index) + " shows another page");
    return *page;
}

// The sound settings pages and the modulation source pages of every track
// tab, each shown in turn, at the size their tab set gives them.
TEST(EditorLayout, SoundSettingsAndModulationPagesPlaceTheirControls)
{
    OpenKitEditor editor;
    for (int track = 0; track < 12; ++track)
    {
        SCOPED_TRACE(::testing::Message() << "TRK " << track + 1);
        auto& tab = editor.show<TrackTab>(track);
        // Pages 0, 1 and 4 are measured here. Pages 2 and 3 are the track relations, which have a
        // test of their own further down.
        expectPlaced(pageAs<SoundNamePanel>(tab.soundSettingsTabs, 0), soundNamePlacements());
        expectPlaced(pageAs<PortamentoPanel>(tab.soundSettingsTabs, 1), portamentoPlacements());
        expectPlaced(pageAs<OtherPanel>(tab.soundSettingsTabs, 4), otherPlacements());
        tab.soundSettingsTabs.setCurrentTabIndex(0);
        // The modulation tabs 0 and 1 are the LFOs and have their own rule; the six sources follow
        // them.
        for (int source = 2; source < 8; ++source)
        {
            SCOPED_TRACE(::testing::Message() << "modulation tab " << source);
            expectModulationPage(pageAs<ModulationTabContent>(tab.modulationTabs, source));
        }
        tab.modulationTabs.setCurrentTabIndex(0);
    }
}

// An LFO page: waveform, graph and trigger modes on the left, then the
// destination block and four equal columns.
struct LfoGrid
{
    // L is the left block with waveforms, graph and trigger modes, e the start of the destination
    // block and B its width. y and R are the top and height of everything right of L. Inside the
    // block, m is the usable width, o the destination's part of it and T the caption line. u and
    // x0 are the width and start of the four columns.
    int W, H, L, S, e, y, R, B, m, o, T, u, x0;
    LfoGrid(int w, int h) : W(z(w - 16)), H(z(h - 16)), L(std::min(W, 162))
    {
        // The trigger modes at the bottom are served before the waveforms at the top. With H = 30
        // the lower row keeps its 20 px and the upper one gets 10.
        S = std::min(H - std::min(H, 20), 20);
        e = L + 8 + std::min(W - L, 8);
        const int top = std::min(H, 6);
        const int gap = std::min(H - top, 8);
        y = 8 + top + gap;
        R = H - top - gap;
        B = std::min(W - L - std::min(W - L, 8), 192);
        m = z(B - 4);
        o = std::min(m, 122);
        T = std::min(R, 16);
        // Integer division, so up to 3 px stay free at the right. A 636 px wide page has 450 px
        // after the left block and its gap, less 192 for the destination: 258 / 4 = 64, with
        // columns at 370, 434, 498 and 562.
        u = (W - L - std::min(W - L, 8) - B) / 4;
        x0 = e + B;
    }
    Rect label(int column) const { return box(x0 + u * column, y, u, 12); }
    // Controls start 20 px below the captions' top and grow to their own limit, never past the
    // space there is. In a page 108 px high R is 78, so limits of 59, 60 and 61 all end in the
    // same 58 px.
    Rect control(int column, int most) const
    {
        return box(x0 + u * column, y + std::min(R, 20), u, std::min(R - std::min(R, 20), most));
    }
};

const std::vector<Placement<LfoPanel>>& lfoPlacements()
{
    using P = LfoPanel;
    using G = LfoGrid;
    // Binds a rule on the grid to the page's size. Both functions are kept by value in the entry,
    // as the static table outlives this call.
    const auto at = [](const char* name, Find<P> find, std::function<Rect(const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(G(W, H)); }};
    };
    static const std::vector<Placement<P>> table = {
        at("waveforms", [](P& p) -> juce::Component& { return p.waveformSelector; },
           [](const G& g) { return box(10, 8, g.L + 4, g.S); }),
        at("trigger modes", [](P& p) -> juce::Component& { return p.triggerModeSelector; },
           [](const G& g) { return box(8, 8 + g.H - std::min(g.H, 20), g.L + 4, std::min(g.H, 20)); }),
        at("graph", [](P& p) -> juce::Component& { return p.visualizer; },
           [](const G& g) { return box(16, 16 + g.S, g.L - 16, g.H - std::min(g.H, 20) - g.S - 16); }),
        at("Destination caption", [](P& p) -> juce::Component& { return p.destinationLabel; },
           [](const G& g) { return box(g.e + 8, g.y, g.o - 4, 12); }),
        at("Depth caption", [](P& p) -> juce::Component& { return p.depthLabel; },
           [](const G& g) { return box(g.e + g.o + 4, g.y, g.m - g.o, 12); }),
        at("destination", [](P& p) -> juce::Component& { return p.destinationBox; },
           [](const G& g) {
               // A fixed 122 x 21 box, centred below the caption line and then raised by 13 px. In
               // a 636 x 108 page it stands at 182, 45.
               return Rect(g.e + 4 + (std::min(g.m, 122) - 122) / 2, g.y + g.T + (g.R - g.T - 21) / 2 - 13, 122, 21);
           }),
        at("Depth", [](P& p) -> juce::Component& { return p.depthKnob; },
           [](const G& g) {
               // The knob is centred in the part of the block the destination leaves: with m = 188
               // and o = 122 that is 66 px, so it starts 13 px in, at x 317 of a 636 px page.
               return Rect(g.e + g.o + 4 + (g.m - g.o - 40) / 2, g.y + g.T + (g.R - g.T - 61) / 2 - 3, 40, 61);
           }),
        at("Start Phase caption", [](P& p) -> juce::Component& { return p.startPhaseLabel; },
           [](const G& g) { return g.label(0); }),
        at("Start Phase", [](P& p) -> juce::Component& { return p.startPhaseKnob; },
           [](const G& g) { return g.control(0, 59); }),
        at("Fade caption", [](P& p) -> juce::Component& { return p.fadeLabel; },
           [](const G& g) { return g.label(1); }),
        at("Fade", [](P& p) -> juce::Component& { return p.fadeSlider; }, [](const G& g) { return g.control(1, 60); }),
        at("Speed caption", [](P& p) -> juce::Component& { return p.speedLabel; },
           [](const G& g) { return g.label(2); }),
        at("Speed", [](P& p) -> juce::Component& { return p.speedKnob; }, [](const G& g) { return g.control(2, 61); }),
        at("Multiplier caption", [](P& p) -> juce::Component& { return p.multiplierLabel; },
           [](const G& g) { return g.label(3); }),
        at("Multiplier", [](P& p) -> juce::Component& { return p.multiplierKnob; },
           [](const G& g) { return g.control(3, 61); }),
    };
    return table;
}

// Every destination box's combo box covers the whole box.
void expectDestinationCombo(DestinationBox& destination)
{
    ASSERT_EQ(destination.comboBox.getParentComponent(), &destination);
    EXPECT_EQ(text(destination.comboBox.getBounds()), text(destination.getLocalBounds()));
    // Two empty rectangles at the same place would pass the comparison above, so the box has to
    // have a size as well.
    EXPECT_FALSE(destination.getLocalBounds().isEmpty());
}

void expectLfoPage(LfoPanel& lfo)
{
    // The slew knob and its label are not in the table, because on a page that shows the start
    // phase they are hidden and the table asks for visible components.
    expectPlaced(lfo, lfoPlacements());
    // The slew knob stands in the start phase's place.
    EXPECT_EQ(text(lfo.slewKnob.getBounds()), text(lfo.startPhaseKnob.getBounds()));
    EXPECT_EQ(text(lfo.slewLabel.getBounds()), text(lfo.startPhaseLabel.getBounds()));
    expectDestinationCombo(lfo.destinationBox);
}

// The two LFO pages of every track tab and of the analog FX block, each
// shown in turn, and the destination boxes of the modulation source pages.
TEST(EditorLayout, LfoPagesAndDestinationBoxesPlaceTheirControls)
{
    OpenKitEditor editor;
    for (int track = 0; track < 12; ++track)
    {
        SCOPED_TRACE(::testing::Message() << "TRK " << track + 1);
        auto& tab = editor.show<TrackTab>(track);
        // Runs downwards, so the second page is really switched to and the set ends on its first
        // page again.
        for (int lfo = 1; lfo >= 0; --lfo)
        {
            SCOPED_TRACE(::testing::Message() << "LFO" << lfo + 1);
            expectLfoPage(pageAs<LfoPanel>(tab.modulationTabs, lfo));
        }
        for (int source = 2; source < 8; ++source)
            for (auto& destination : pageAs<ModulationTabContent>(tab.modulationTabs, source).destinationBoxes)
                expectDestinationCombo(*destination);
        tab.modulationTabs.setCurrentTabIndex(0);
    }
    SCOPED_TRACE("ANALOG FX BLOCK");
    auto& tab = editor.show<ProcessingTab>(12);
    for (int lfo = 1; lfo >= 0; --lfo)
    {
        SCOPED_TRACE(::testing::Message() << "LFO" << lfo + 1);
        expectLfoPage(pageAs<LfoPanel>(tab.modulationSet, lfo));
    }
}

// ---- FX panels ------------------------------------------------------------

struct DelayGrid
{
    // g is the graph's column at the right, up to 150 px, and R what is left for four knob columns
    // with widths c and starts x. r1 and r2 are the heights of the two knob rows and b1 and b2
    // their caption lines. For a 518 x 292 panel R is 352, and the columns of 82 px start at 8,
    // 90, 172 and 254.
    int W, H, g, R, c[4], x[4], r1, b1, r2, b2;
    DelayGrid(int w, int h) : W(z(w - 16)), H(z(h - 24)), g(std::min(W, 150)), R(W - g)
    {
        int left = R;
        int at = 8;
        for (int i = 0; i < 4; ++i)
        {
            // Each column takes its full 82 px while there is room, so in a narrow panel the last
            // ones vanish first and the others keep their size.
            c[i] = std::min(left, 82);
            x[i] = at;
            at += c[i];
            left -= c[i];
        }
        r1 = std::min(H, 100);
        b1 = std::min(r1, 20);
        r2 = std::min(H - r1, 100);
        b2 = std::min(r2, 20);
    }
    // The 14 px caption is centred in its 20 px line less 6. With full rows the two caption lines
    // are at y 12 and 117. A shorter line makes the quotient negative and moves the caption up.
    int caption1Y() const { return (z(b1 - 6) - 14) / 2 + 12; }
    int caption2Y() const { return r1 + 17 + (z(b2 - 6) - 14) / 2; }
    // Captions are a fixed 60 x 14 and hang over a narrower column evenly on both sides. In an 82
    // px column they start 11 px in.
    Rect caption(int column, int y) const { return {x[column] + (c[column] - 60) / 2, y, 60, 14}; }
};

const std::vector<Placement<DelayPanel>>& delayPlacements()
{
    using P = DelayPanel;
    using G = DelayGrid;
    const auto at = [](const char* name, Find<P> find, std::function<Rect(const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(G(W, H)); }};
    };
    // The graph is a fixed square of 147 px, centred in its column and in the inner height. The
    // stereo width's caption is the one that is not 60 px wide: it has 64 px and its own centring.
    // The knobs of the second row stand 17 px below their caption line's end, those of the first
    // row 12.
    static const std::vector<Placement<P>> table = {
        at("delay graph", [](P& p) -> juce::Component& { return p.delayGraph; },
           [](const G& g) { return Rect(g.R + (g.g - 147) / 2, (g.H - 147) / 2 + 12, 147, 147); }),
        at("Time caption", [](P& p) -> juce::Component& { return p.timeLabel; },
           [](const G& g) { return g.caption(0, g.caption1Y()); }),
        at("Pingpong caption", [](P& p) -> juce::Component& { return p.pingPongLabel; },
           [](const G& g) { return g.caption(1, g.caption1Y()); }),
        at("Stereo Width caption", [](P& p) -> juce::Component& { return p.widthLabel; },
           [](const G& g) { return Rect(g.x[2] + (g.c[2] + 8 - 64) / 2 - 4, g.caption1Y(), 64, 14); }),
        at("Feedback caption", [](P& p) -> juce::Component& { return p.feedbackLabel; },
           [](const G& g) { return g.caption(3, g.caption1Y()); }),
        at("Time", [](P& p) -> juce::Component& { return p.timeKnob; },
           [](const G& g) { return box(g.x[0], g.b1 + 12, g.c[0], std::min(g.r1 - g.b1, 57)); }),
        at("Pingpong", [](P& p) -> juce::Component& { return p.pingPongButton; },
           [](const G& g) { return box(g.x[1], g.b1 + 12, g.c[1], std::min(g.r1 - g.b1, 32)); }),
        at("Stereo Width", [](P& p) -> juce::Component& { return p.widthKnob; },
           [](const G& g) { return box(g.x[2], g.b1 + 12, g.c[2], std::min(g.r1 - g.b1, 57)); }),
        at("Feedback", [](P& p) -> juce::Component& { return p.feedbackKnob; },
           [](const G& g) { return box(g.x[3], g.b1 + 12, g.c[3], std::min(g.r1 - g.b1, 57)); }),
        at("HP caption", [](P& p) -> juce::Component& { return p.highPassLabel; },
           [](const G& g) { return g.caption(0, g.caption2Y()); }),
        at("LP caption", [](P& p) -> juce::Component& { return p.lowPassLabel; },
           [](const G& g) { return g.caption(1, g.caption2Y()); }),
        at("Reverb caption", [](P& p) -> juce::Component& { return p.reverbLabel; },
           [](const G& g) { return g.caption(2, g.caption2Y()); }),
        at("Mix Volume caption", [](P& p) -> juce::Component& { return p.volumeLabel; },
           [](const G& g) { return g.caption(3, g.caption2Y()); }),
        at("HP Filter", [](P& p) -> juce::Component& { return p.highPassKnob; },
           [](const G& g) { return box(g.x[0], g.r1 + g.b2 + 17, g.c[0], std::min(g.r2 - g.b2, 57)); }),
        at("LP Filter", [](P& p) -> juce::Component& { return p.lowPassKnob; },
           [](const G& g) { return box(g.x[1], g.r1 + g.b2 + 17, g.c[1], std::min(g.r2 - g.b2, 57)); }),
        at("Mix Volume", [](P& p) -> juce::Component& { return p.volumeKnob; },
           [](const G& g) { return box(g.x[3], g.r1 + g.b2 + 17, g.c[3], std::min(g.r2 - g.b2, 57)); }),
        at("Reverb send", [](P& p) -> juce::Component& { return p.reverbSlider; },
           [](const G& g) {
               // The send slider has a fixed size and stands 2 px lower than the knobs beside it:
               // y 139 against 137 with full rows.
               return Rect(g.x[2] + (g.c[2] - 58) / 2, g.r1 + g.b2 + 19 + (std::min(g.r2 - g.b2, 57) - 57) / 2, 58, 57);
           }),
    };
    return table;
}

struct ReverbGrid
{
    // w and x describe five columns: volume and pre-delay, the decay, the left filter knobs, the
    // graphs and the right filter knobs. The numbers 1 and 2 mark the two rows, with r the row's
    // height, b its caption line and k the caption's height. g is the gap between the rows and y2
    // the second row's top.
    int W, H, w[5], x[5], r1, b1, k1, g, y2, r2, b2, k2;
    ReverbGrid(int width, int height) : W(z(width - 16)), H(z(height - 24))
    {
        // The five widths add up to 640. A wider panel leaves the rest empty at the right, and a
        // narrower one takes it from the last columns. Without clamping the columns start at 8,
        // 72, 272, 342 and 578.
        const int most[] = {64, 200, 70, 236, 70};
        int rest = W;
        int at = 8;
        for (int i = 0; i < 5; ++i)
        {
            w[i] = std::min(rest, most[i]);
            x[i] = at;
            at += w[i];
            rest -= w[i];
        }
        r1 = std::min(H, 100);
        b1 = std::min(r1, 20);
        k1 = z(b1 - 6);
        g = std::min(H - r1, 4);
        // With room for both rows this is 100 + 12 + 4 = 116, where the first row starts at 12.
        y2 = r1 + 12 + g;
        r2 = std::min(H - r1 - g, 100);
        b2 = std::min(r2, 20);
        k2 = z(b2 - 6);
    }
    int captionY1() const { return (k1 - 14) / 2 + 12; }
    // The knobs are a fixed 58 px high. When the row leaves less, they move up by half of what is
    // missing instead of shrinking.
    int knobY1() const { return b1 + 12 + (std::min(r1 - b1, 58) - 58) / 2; }
    int captionY2() const { return y2 + (k2 - 14) / 2; }
    int knobY2() const { return y2 + b2 + (std::min(r2 - b2, 58) - 58) / 2; }
    // The knob columns on either side of the graphs are shifted 8 px away from them, to the left
    // here and to the right below. With full columns the captions start at x 269 and 591, the
    // knobs at 275 and 597.
    int leftCaptionX() const { return x[2] + (w[2] - 60) / 2 - 8; }
    int leftKnobX() const { return x[2] + (w[2] - 48) / 2 - 8; }
    int rightCaptionX() const { return x[4] + (w[4] - 60) / 2 + 8; }
    int rightKnobX() const { return x[4] + (w[4] - 48) / 2 + 8; }
};

const std::vector<Placement<ReverbPanel>>& reverbPlacements()
{
    using P = ReverbPanel;
    using G = ReverbGrid;
    const auto at = [](const char* name, Find<P> find, std::function<Rect(const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(G(W, H)); }};
    };
    // The decay knob is the one control that belongs to both rows. It is a fixed 148 x 121, starts
    // at y 47 with a full caption line, and ends at 168, well below the second row's top at 116.
    static const std::vector<Placement<P>> table = {
        at("Pre-Delay caption", [](P& p) -> juce::Component& { return p.preDelayLabel; },
           [](const G& g) { return box(8, 12, g.w[0], g.k1); }),
        at("Pre-Delay", [](P& p) -> juce::Component& { return p.preDelayKnob; },
           [](const G& g) { return box(8, g.b1 + 12, g.w[0], std::min(g.r1 - g.b1, 58)); }),
        at("Decay caption", [](P& p) -> juce::Component& { return p.decayLabel; },
           [](const G& g) { return Rect(g.x[1] + (g.w[1] - 60) / 2, g.captionY1(), 60, 14); }),
        at("Decay", [](P& p) -> juce::Component& { return p.decayKnob; },
           [](const G& g) { return Rect(g.x[1] + (g.w[1] - 148) / 2, g.b1 + 27, 148, 121); }),
        at("Frequency caption", [](P& p) -> juce::Component& { return p.frequencyLabel; },
           [](const G& g) { return Rect(g.leftCaptionX(), g.captionY1(), 60, 14); }),
        at("Shelving Frequency", [](P& p) -> juce::Component& { return p.frequencyKnob; },
           [](const G& g) { return Rect(g.leftKnobX(), g.knobY1(), 48, 58); }),
        at("FEEDBACK SHELVING", [](P& p) -> juce::Component& { return p.shelvingTitle; },
           [](const G& g) { return box(g.x[3] - 4, 11, g.w[3] + 8, std::min(g.r1, 12)); }),
        at("shelving graph", [](P& p) -> juce::Component& { return p.shelvingGraph; },
           [](const G& g) {
               // Starts 22 px under the 12 px title and is at most 52 px high. A full row has 88
               // px there, so the graph runs from y 34 to 86.
               return box(g.x[3], std::min(g.r1, 12) + 22, g.w[3], std::min(g.r1 - std::min(g.r1, 12), 52));
           }),
        at("Gain caption", [](P& p) -> juce::Component& { return p.gainLabel; },
           [](const G& g) { return Rect(g.rightCaptionX(), g.captionY1(), 60, 14); }),
        at("Shelving Gain", [](P& p) -> juce::Component& { return p.gainKnob; },
           [](const G& g) { return Rect(g.rightKnobX(), g.knobY1(), 48, 58); }),
        at("Mix Volume caption", [](P& p) -> juce::Component& { return p.volumeLabel; },
           [](const G& g) { return box(8, g.y2, g.w[0], g.k2); }),
        at("Mix Volume", [](P& p) -> juce::Component& { return p.volumeKnob; },
           [](const G& g) { return box(8, g.y2 + g.b2, g.w[0], std::min(g.r2 - g.b2, 58)); }),
        at("HP caption", [](P& p) -> juce::Component& { return p.highPassLabel; },
           [](const G& g) { return Rect(g.leftCaptionX(), g.captionY2(), 60, 14); }),
        at("HP", [](P& p) -> juce::Component& { return p.highPassKnob; },
           [](const G& g) { return Rect(g.leftKnobX(), g.knobY2(), 48, 58); }),
        at("INPUT FILTERING", [](P& p) -> juce::Component& { return p.inputTitle; },
           [](const G& g) { return box(g.x[3] - 4, g.y2 - 1, g.w[3] + 8, std::min(g.r2, 12)); }),
        at("input graph", [](P& p) -> juce::Component& { return p.inputGraph; },
           [](const G& g) {
               // The same shape in the second row, counted from its own top: 116 + 12 + 10 = 138.
               return box(g.x[3], g.y2 + std::min(g.r2, 12) + 10, g.w[3], std::min(g.r2 - std::min(g.r2, 12), 52));
           }),
        at("LP caption", [](P& p) -> juce::Component& { return p.lowPassLabel; },
           [](const G& g) { return Rect(g.rightCaptionX(), g.captionY2(), 60, 14); }),
        at("LP", [](P& p) -> juce::Component& { return p.lowPassKnob; },
           [](const G& g) { return Rect(g.rightKnobX(), g.knobY2(), 48, 58); }),
    };
    return table;
}

struct InputGrid
{
    // Two columns, c and c2, and two rows of up to 72 px with a gap of up to 20 px between them.
    // b1 and b2 are the rows' caption lines. A 212 x 292 panel gives columns of 102 px, rows from
    // y 16 and 108, and caption lines of 16 px. c2 is never wider than c, so an odd width leaves
    // one pixel unused at the right.
    int W, H, c, c2, r1, b1, g, y2, r2, b2;
    InputGrid(int w, int h)
        : W(z(w - 8)), H(z(h - 32)), c(W / 2), c2(std::min(W - c, c)), r1(std::min(H, 72)), b1(std::min(r1, 16)),
          g(std::min(H - r1, 20)), y2(r1 + 16 + g), r2(std::min(H - r1 - g, 72)), b2(std::min(r2, 16))
    {
    }
    // The captions are 60 px wide and centred on their column; for columns of 102 px they start at
    // x 25 and 127.
    int leftCaptionX() const { return (c - 60) / 2 + 4; }
    int rightCaptionX() const { return c + (c2 - 60) / 2 + 4; }
    // A full caption line has 12 px after its margin, two fewer than the caption, so the quotient
    // is -1 and the caption stands at y 15. Integer division rounds towards zero, which matters
    // for such small negative numbers.
    int captionY1() const { return (z(b1 - 4) - 14) / 2 + 16; }
    int captionY2() const { return y2 + (z(b2 - 4) - 14) / 2; }
};

const std::vector<Placement<MasterInputPanel>>& inputPlacements()
{
    using P = MasterInputPanel;
    using G = InputGrid;
    const auto at = [](const char* name, Find<P> find, std::function<Rect(const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(G(W, H)); }};
    };
    // Three of the controls fill their column and row. The reverb send is a fixed 58 x 56 that is
    // centred in its cell, at 128, 124 in a 212 x 292 panel.
    static const std::vector<Placement<P>> table = {
        at("In LR caption", [](P& p) -> juce::Component& { return p.levelLabel; },
           [](const G& g) { return Rect(g.leftCaptionX(), g.captionY1(), 60, 14); }),
        at("level", [](P& p) -> juce::Component& { return p.levelKnob; },
           [](const G& g) { return box(4, g.b1 + 16, g.c, g.r1 - g.b1); }),
        at("Pan caption", [](P& p) -> juce::Component& { return p.panLabel; },
           [](const G& g) { return Rect(g.rightCaptionX(), g.captionY1(), 60, 14); }),
        at("pan", [](P& p) -> juce::Component& { return p.panKnob; },
           [](const G& g) { return box(g.c + 4, g.b1 + 16, g.c2, g.r1 - g.b1); }),
        at("Delay LR caption", [](P& p) -> juce::Component& { return p.delayLabel; },
           [](const G& g) { return Rect(g.leftCaptionX(), g.captionY2(), 60, 14); }),
        at("delay send", [](P& p) -> juce::Component& { return p.delaySlider; },
           [](const G& g) { return box(4, g.y2 + g.b2, g.c, g.r2 - g.b2); }),
        at("Rev LR caption", [](P& p) -> juce::Component& { return p.reverbLabel; },
           [](const G& g) { return Rect(g.rightCaptionX(), g.captionY2(), 60, 14); }),
        at("reverb send", [](P& p) -> juce::Component& { return p.reverbSlider; },
           [](const G& g) { return Rect(g.c + (g.c2 - 58) / 2 + 4, g.y2 + g.b2 + (g.r2 - g.b2 - 56) / 2, 58, 56); }),
    };
    return table;
}

const std::vector<Placement<MasterOverdrivePanel>>& overdrivePlacements()
{
    using P = MasterOverdrivePanel;
    static const std::vector<Placement<P>> table = {
        {"Drive caption", [](P& p) -> juce::Component& { return p.caption; },
         [](int w, int h) {
             // Caption and knob form a group of 74 px: 12 for the caption, 8 between them and 54
             // for the knob. The group is centred in the height inside a 16 px border. In a 118 x
             // 198 panel y0 is 46, so the caption is at y 62 and the knob at 82. The same y0 is
             // computed for both entries and has to be changed in both.
             const int W = z(w - 32), y0 = (z(h - 32) - 74) / 2;
             return box(26, y0 + 16, W - 20, 12);
         }},
        {"Overdrive", [](P& p) -> juce::Component& { return p.knob; },
         [](int w, int h) {
             const int W = z(w - 32), y0 = (z(h - 32) - 74) / 2;
             return box(16, y0 + 36, W, 54);
         }},
    };
    return table;
}

// A track's mixer strip: label, two buttons, pan, then the volume and meter
// down to 8 px above the bottom.
struct StripGrid
{
    // l is the label's height, a and b the cells of the two buttons, y and p the pan slider's top
    // and height. ys, hs and xs place the volume slider. The rows are cut from the top, each from
    // what the ones above it left, so a low strip loses its lower controls first.
    int l, g1, a, b, y, p, ys, hs, xs;
    StripGrid(int W, int H)
    {
        l = std::min(H, 24);
        int rest = H - l;
        g1 = std::min(rest, 2);
        rest -= g1;
        a = std::min(rest, 28);
        rest -= a;
        b = std::min(rest, 28);
        rest -= b;
        const int g2 = std::min(rest, 2);
        rest -= g2;
        y = l + g1 + a + b + g2;
        p = std::min(rest, 16);
        rest -= p;
        const int g3 = std::min(rest, 4);
        ys = y + p + g3 + 4;
        // Runs to 8 px above the strip's bottom: 300 - 108 - 8 = 184 in a strip of 300 px.
        hs = z(H - ys - 8);
        xs = (W - 12) / 2;
    }
};

using Strip = MixerPanel::MixerChannelComponent;
using FxStrip = MixerPanel::FxChannelComponent;

const std::vector<Placement<Strip>>& stripPlacements()
{
    using P = Strip;
    using G = StripGrid;
    // Passes the width on beside the grid, which keeps the slider's x from it but not the width
    // itself.
    const auto at = [](const char* name, Find<P> find, std::function<Rect(int, const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(W, G(W, H)); }};
    };
    // The meter begins 10 px before the 12 px volume slider and has the same width, so the two
    // overlap by 2 px. In a strip 46 px wide the meter covers x 7 to 19 and the slider 17 to 29.
    static const std::vector<Placement<P>> table = {
        at("label", [](P& p) -> juce::Component& { return p.trackLabel; },
           [](int W, const G& g) { return box(0, 0, W, g.l); }),
        at("mute", [](P& p) -> juce::Component& { return *p.muteButton; },
           [](int W, const G& g) { return Rect((W - 22) / 2, g.l + g.g1 + (g.a - 22) / 2, 22, 22); }),
        at("pattern mute", [](P& p) -> juce::Component& { return *p.patternMuteButton; },
           [](int W, const G& g) { return Rect((W - 22) / 2, g.l + g.g1 + g.a + (g.b - 22) / 2, 22, 22); }),
        at("pan", [](P& p) -> juce::Component& { return p.panSlider; },
           [](int W, const G& g) { return box(2, g.y, W - 4, g.p); }),
        at("volume", [](P& p) -> juce::Component& { return p.volumeSlider; },
           [](int, const G& g) { return box(g.xs, g.ys, 12, g.hs); }),
        at("meter", [](P& p) -> juce::Component& { return *p.levelMeter; },
           [](int, const G& g) { return box(g.xs - 10, g.ys, 12, g.hs); }),
    };
    return table;
}

const std::vector<Placement<FxStrip>>& fxStripPlacements()
{
    using P = FxStrip;
    const auto at = [](const char* name, Find<P> find, int dx) {
        return Placement<P>{name, std::move(find), [dx](int W, int H) {
                                // The FX strip has no buttons or pan, but its slider lines up with
                                // those of the tracks: 24 + 80 + 4 = 108 is the y that the track
                                // strip's rows add up to. The left and right meters differ by dx
                                // alone.
                                const int l = std::min(H, 24), m = std::min(H - l, 80);
                                return box((W - 12) / 2 + dx, l + m + 4, 12, H - l - m - 12);
                            }};
    };
    static const std::vector<Placement<P>> table = {
        {"label", [](P& p) -> juce::Component& { return p.trackLabel; },
         [](int W, int H) { return box(0, 0, W, std::min(H, 24)); }},
        at("volume", [](P& p) -> juce::Component& { return p.volumeSlider; }, 0),
        at("left meter", [](P& p) -> juce::Component& { return *p.leftMeter; }, -10),
        at("right meter", [](P& p) -> juce::Component& { return *p.rightMeter; }, 10),
    };
    return table;
}

// Strip n of the mixer (12 is the FX strip at the right end).
Rect mixerStrip(int w, int h, int n)
{
    // The strips are 50 px cells with 2 px free on each side, cut from the left. For n = 12 the
    // loop runs through without returning and only adds up the tracks' widths. n therefore ranges
    // from 0 to 12.
    const int H = z(h - 20);
    int left = z(w - 16);
    int x = 8;
    for (int i = 0; i < 12; ++i)
    {
        const int c = std::min(left, 50);
        if (i == n)
            return box(x + 2, 10, c - 4, H);
        x += c;
        left -= c;
    }
    // The FX strip is placed from the right edge. In a panel 1060 px wide the tracks use 600 of
    // 1044 px, so the strip starts at 608 + 394 + 2 = 1004 and the space between stays empty.
    const int c13 = std::min(left, 50);
    return box(x + (left - c13) + 2, 10, c13 - 4, H);
}

TEST(EditorLayoutRules, MixerStripAtAKnownSize)
{
    // Adds up the rows of a full strip: 24 + 2 + 28 + 28 + 2 = 84 for the pan, then 16 + 4 + 4
    // more for the slider at 108. Both 22 px buttons are centred in their 28 px cells, which puts
    // them 3 px in.
    const StripGrid g(46, 300);
    EXPECT_EQ(g.l, 24);
    EXPECT_EQ(g.l + g.g1 + (g.a - 22) / 2, 29);
    EXPECT_EQ(g.l + g.g1 + g.a + (g.b - 22) / 2, 57);
    EXPECT_EQ(g.y, 84);
    EXPECT_EQ(g.p, 16);
    EXPECT_EQ(g.ys, 108);
    EXPECT_EQ(g.hs, 184);
}

// The effects tab's panels, at the size their sections give them.
TEST(EditorLayout, EffectsPanelsPlaceTheirControls)
{
    OpenKitEditor editor;
    auto& tab = editor.show<FxTab>(13);
    {
        // The braces end the trace with the section, so a later failure does not carry this name
        // as well.
        SCOPED_TRACE("DELAY");
        expectPlaced(contentAs<DelayPanel>(tab.delaySection), delayPlacements());
    }
    {
        SCOPED_TRACE("REVERB");
        expectPlaced(contentAs<ReverbPanel>(tab.reverbSection), reverbPlacements());
    }
    {
        SCOPED_TRACE("EXT-IN MIXER");
        expectPlaced(contentAs<MasterInputPanel>(tab.externalInputSection), inputPlacements());
    }
    SCOPED_TRACE("MIXER");
    auto& mixer = contentAs<MixerPanel>(tab.mixerSection);
    // Fatal, as the loop below indexes twelve strips without looking at the size again.
    ASSERT_EQ(mixer.strips.size(), 12u);
    ASSERT_NE(mixer.fxStrip, nullptr);
    for (int n = 0; n < 12; ++n)
    {
        SCOPED_TRACE(::testing::Message() << "strip " << n + 1);
        auto& strip = *mixer.strips[(size_t) n];
        EXPECT_EQ(text(strip.getBounds()), text(mixerStrip(mixer.getWidth(), mixer.getHeight(), n)));
        // Two levels are checked: the line above places the strip in the mixer, and this one the
        // controls inside the strip at the size it got.
        expectPlaced(strip, stripPlacements());
        // The global level slider stands in the pattern level's place.
        EXPECT_EQ(text(strip.globalVolumeSlider.getBounds()), text(strip.volumeSlider.getBounds()));
    }
    SCOPED_TRACE("FX strip");
    EXPECT_EQ(text(mixer.fxStrip->getBounds()), text(mixerStrip(mixer.getWidth(), mixer.getHeight(), 12)));
    expectPlaced(*mixer.fxStrip, fxStripPlacements());
}

// The analog FX block's drive panel.
TEST(EditorLayout, DrivePanelPlacesItsControls)
{
    OpenKitEditor editor;
    auto& tab = editor.show<ProcessingTab>(12);
    // The panel is measured at the size the drive section gives its content, so this also depends
    // on the routing row's split.
    expectPlaced(contentAs<MasterOverdrivePanel>(tab.driveSection), overdrivePlacements());
}

// ---- Amp panels -----------------------------------------------------------

// The amp panels' upper section in the AHD shape: title, mode selector,
// graph, and the value row of attack, hold and decay.
struct AmpUpperGrid
{
    // d is the width inside the 8 px margin, D that of the graph and value row, and u the height
    // of the section. B is the top of the value row, g its caption line and E the width of a
    // column. A panel of 280 x 468 gives d = 264, D = 248, u = 218, B = 182, g = 12 and E = 82.
    // The graph is then 110 px high from y 64.
    int d, D, u, B, g, cb, boxH, displayY, toggleY, lineY, graphY, graphH, titleH, stripY, stripH, E;
    AmpUpperGrid(int W, int H)
    {
        d = z(W - 16);
        D = z(d - 16);
        u = z(std::min(H, half(H)) - 16);
        const int rowH = std::min(u, 44);
        // The row of up to 44 px is tied to the bottom of the section; title, selector and graph
        // share what is above it.
        B = 8 + u - rowH;
        const int A = z(rowH - 4);
        g = std::min(A, 12);
        const int r = A - g;
        cb = B + g;
        boxH = r - std::min(r, 8);
        // The display overlaps the value box's lower edge by 2 px. With a full row the boxes start
        // at 194 and are 20 px high, so the display is at 212. When less than 8 px are left under
        // the captions it moves up by half of the lack.
        displayY = cb + boxH + (r < 8 ? (r - 8) / 2 : 0) - 2;
        // Half of the height in which the switch is centred, at most 16 px. With a full row it is
        // 8, so the 8 px switch stands at y 200 and the line that leads to it at 204, the switch's
        // middle.
        const int k = (r < 24 ? r - 8 : 16) / 2;
        toggleY = cb + k - 2;
        lineY = cb + k + 2;
        const int rest = B - 8;
        titleH = std::min(rest, 20);
        stripY = 8 + titleH;
        stripH = z(std::min(rest - 20, 28));
        graphY = stripY + stripH + 8;
        // Ends 8 px above the value row and becomes 0 where title and selector have used up the
        // space.
        graphH = z(B - 8 - graphY);
        E = D / 3;
    }
    // The selector is centred on the panel, and its 20 px in a strip of up to 28 px. In a 280 px
    // panel a selector of 52 px starts at x 114.
    Rect selector(int width) const { return {8 + (d - width) / 2, stripY + (stripH - 20) / 2, width, 20}; }
    // Column n (attack, hold, decay): its value part and its toggle part.
    std::pair<Rect, Rect> parts(int n) const
    {
        // Splits a column into its caption part and, at the right, up to 28 px for the switch. The
        // second and third columns leave 4 px free at their right end, the first does not. With E
        // = 82 the caption parts are 54, 50 and 50 px wide and the switch parts start at 70, 148
        // and 230.
        const int x = 16 + n * E;
        const int w = n == 2 ? std::min(D - 2 * E, E) : E;
        if (n == 0)
        {
            const int tw = std::min(w, 28);
            return {box(x, B, w - tw, g), box(x + w - tw, B, tw, g)};
        }
        const int tw = std::min(z(w - 4), 28);
        return {box(x, B, w - 4 - tw, g), box(x + w - 4 - tw, B, tw, g)};
    }
    Rect valueBox(Rect valuePart, int inset) const
    {
        // The inset is taken from both sides of the caption part, so a box stays centred under its
        // caption. An inset of 7 makes 36 px out of 50.
        return box(valuePart.getX() + inset, cb, valuePart.getWidth() - 2 * inset, boxH);
    }
    Rect display(Rect valuePart) const { return {valuePart.getX() + (valuePart.getWidth() - 24) / 2, displayY, 24, 8}; }
    Rect toggle(Rect togglePart) const
    {
        return {togglePart.getX() + (togglePart.getWidth() - 16) / 2, toggleY, 16, 8};
    }
    // Runs leftwards from the switch: the line's right end touches the switch's left edge whatever
    // the length.
    Rect line(Rect togglePart, int length) const { return {toggle(togglePart).getX() - length, lineY, length, 1}; }
};

// The part that the tracks' amp panel and the analog FX block's have in common. The width of the
// mode selector differs between them and is handed in: 52 px on a track, 80 on the FX block.
template <typename P>
std::vector<Placement<P>> ampUpperPlacements(int selectorWidth)
{
    using G = AmpUpperGrid;
    const auto at = [](const char* name, Find<P> find, std::function<Rect(const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(G(W, H)); }};
    };
    // The connector lines are numbered from the right: 2 belongs to Reset, 1 to Note and 0 to Inf.
    // The Note caption is 4 px wider than its switch part and so uses the free pixels at the end
    // of its column.
    return {
        at("title", [](P& p) -> juce::Component& { return p.amp.titleLabel; },
           [](const G& g) { return box(8, 8, g.d, g.titleH); }),
        at("mode selector", [](P& p) -> juce::Component& { return *p.amp.modeSelector; },
           [selectorWidth](const G& g) { return g.selector(selectorWidth); }),
        at("AHD graph", [](P& p) -> juce::Component& { return p.amp.ahdGraph; },
           [](const G& g) { return box(16, g.graphY, g.D, g.graphH); }),
        at("Attack caption", [](P& p) -> juce::Component& { return p.amp.attackLabel; },
           [](const G& g) { return g.parts(0).first; }),
        at("Attack box", [](P& p) -> juce::Component& { return p.amp.attackBox; },
           [](const G& g) { return g.valueBox(g.parts(0).first, 0); }),
        at("Attack display", [](P& p) -> juce::Component& { return p.amp.attackDisplay; },
           [](const G& g) { return g.display(g.parts(0).first); }),
        at("Reset caption", [](P& p) -> juce::Component& { return p.amp.resetLabel; },
           [](const G& g) { return g.parts(0).second; }),
        at("Reset switch", [](P& p) -> juce::Component& { return p.amp.resetButton; },
           [](const G& g) { return g.toggle(g.parts(0).second); }),
        at("Reset line", [](P& p) -> juce::Component& { return p.amp.connectorLines[2]; },
           [](const G& g) { return g.line(g.parts(0).second, 20); }),
        at("Hold caption", [](P& p) -> juce::Component& { return p.amp.holdLabel; },
           [](const G& g) { return g.parts(1).first; }),
        at("Hold box", [](P& p) -> juce::Component& { return p.amp.holdBox; },
           [](const G& g) { return g.valueBox(g.parts(1).first, 7); }),
        at("Hold display", [](P& p) -> juce::Component& { return p.amp.holdDisplay; },
           [](const G& g) { return g.display(g.parts(1).first); }),
        at("Note caption", [](P& p) -> juce::Component& { return p.amp.noteLabel; },
           [](const G& g) { return g.parts(1).second.withWidth(g.parts(1).second.getWidth() + 4); }),
        at("Note switch", [](P& p) -> juce::Component& { return p.amp.noteButton; },
           [](const G& g) { return g.toggle(g.parts(1).second); }),
        at("Note line", [](P& p) -> juce::Component& { return p.amp.connectorLines[1]; },
           [](const G& g) { return g.line(g.parts(1).second, 18); }),
        at("Decay caption", [](P& p) -> juce::Component& { return p.amp.decayLabel; },
           [](const G& g) { return g.parts(2).first; }),
        at("Decay box", [](P& p) -> juce::Component& { return p.amp.decayBox; },
           [](const G& g) { return g.valueBox(g.parts(2).first, 9); }),
        at("Decay display", [](P& p) -> juce::Component& { return p.amp.decayDisplay; },
           [](const G& g) { return g.display(g.parts(2).first); }),
        at("Inf caption", [](P& p) -> juce::Component& { return p.amp.infLabel; },
           [](const G& g) { return g.parts(2).second; }),
        at("Inf switch", [](P& p) -> juce::Component& { return p.amp.infButton; },
           [](const G& g) { return g.toggle(g.parts(2).second); }),
        at("Inf line", [](P& p) -> juce::Component& { return p.amp.connectorLines[0]; },
           [](const G& g) { return g.line(g.parts(2).second, 18); }),
    };
}

// The lower section's knob row at the bottom and the sends box above it.
struct AmpLowerGrid
{
    // top and m are the start and height of the lower section, q the knob row's height, and e and
    // w3 the widths of its columns. bx and by are the corner of the 96 px high box with the two
    // sends. In a panel of 280 x 468 the knob row starts at y 364, the columns are 88 px wide, and
    // the box stands at 52, 268.
    int d, top, m, q, rowTop, e, w3, bx, by;
    AmpLowerGrid(int W, int H)
    {
        const int h = std::min(H, half(H));
        d = z(W - 16);
        top = H - h + 8;
        m = z(h - 16);
        q = std::min(m, 96);
        rowTop = top + m - q;
        e = d / 3;
        w3 = std::min(d - 2 * e, e);
        // Two columns of width e, centred in the inner width, hold the sends: (264 - 176) / 2 + 8
        // = 52.
        bx = 8 + (d - 2 * e) / 2;
        // The space above the knob row. With 96 px or more the box sits directly on the row. With
        // less it is centred on the space and hangs over both ends; 80 px put it 8 px above the
        // section's top.
        const int free = m - q;
        by = free >= 96 ? rowTop - 96 : top + (free - 96) / 2;
    }
};

const std::vector<Placement<AmpEnvelopePanel>>& trackAmpPlacements()
{
    using P = AmpEnvelopePanel;
    using G = AmpLowerGrid;
    const auto at = [](const char* name, Find<P> find, std::function<Rect(const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(G(W, H)); }};
    };
    // Pan and volume start 20 px into the knob row, under their captions, with limits of 56 and 58
    // px. The third column has the routing caption, the toggle and the FX Block caption stacked in
    // the row less its last 20 px.
    static const auto table = joined<P>(
        ampUpperPlacements<P>(52),
        {
            at("Pan caption", [](P& p) -> juce::Component& { return p.panLabel; },
               [](const G& g) { return box(8, g.rowTop, g.e, std::min(g.q, 20)); }),
            at("Pan", [](P& p) -> juce::Component& { return p.panKnob; },
               [](const G& g) { return box(8, g.rowTop + std::min(g.q, 20), g.e, std::min(g.q - 20, 56)); }),
            at("Volume caption", [](P& p) -> juce::Component& { return p.amp.volumeLabel; },
               [](const G& g) { return box(8 + g.e, g.rowTop, g.e, std::min(g.q, 20)); }),
            at("Volume", [](P& p) -> juce::Component& { return p.amp.volumeKnob; },
               [](const G& g) { return box(8 + g.e, g.rowTop + std::min(g.q, 20), g.e, std::min(g.q - 20, 58)); }),
            at("Routing caption", [](P& p) -> juce::Component& { return p.routingLabel; },
               [](const G& g) { return box(8 + 2 * g.e, g.rowTop, g.w3, std::min(z(g.q - 20), 12)); }),
            at("FX Block caption", [](P& p) -> juce::Component& { return p.fxBlockLabel; },
               [](const G& g) {
                   const int pp = z(g.q - 20), t = std::min(pp, 12), s = std::min(pp - t, 12);
                   // Kept 2 px above the bottom of that area: with a full row 364 + 76 - 12 - 2 =
                   // 426 in a panel of 468 px.
                   return box(8 + 2 * g.e, g.rowTop + pp - s - 2, g.w3, s);
               }),
            at("FX toggle", [](P& p) -> juce::Component& { return p.fxToggle; },
               [](const G& g) {
                   const int pp = z(g.q - 20), t = std::min(pp, 12), s = std::min(pp - t, 12);
                   // Gets what the two captions leave, less 7 px at the top. With a full row that
                   // is 76 - 12 - 12 - 7 = 45 px from y 383.
                   return box(8 + 2 * g.e, g.rowTop + t + 7, g.w3, pp - t - s - 7);
               }),
            at("Delay Send caption", [](P& p) -> juce::Component& { return p.amp.delaySendLabel; },
               [](const G& g) { return box(g.bx, g.by, g.e, 20); }),
            at("Delay Send", [](P& p) -> juce::Component& { return p.amp.delaySendSlider; },
               [](const G& g) { return box(g.bx, g.by + 20, g.e, 59); }),
            at("Reverb Send caption", [](P& p) -> juce::Component& { return p.amp.reverbSendLabel; },
               [](const G& g) { return box(g.bx + g.e, g.by, g.e, 16); }),
            at("Reverb Send", [](P& p) -> juce::Component& { return p.amp.reverbSendSlider; },
               [](const G& g) { return Rect(g.bx + g.e + (g.e - 56) / 2, g.by + 19, 56, 60); }),
        });
    return table;
}

const std::vector<Placement<ProcessingAmpEnvelopePanel>>& processingAmpPlacements()
{
    using P = ProcessingAmpEnvelopePanel;
    using G = AmpLowerGrid;
    const auto at = [](const char* name, Find<P> find, std::function<Rect(const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(G(W, H)); }};
    };
    // The lower section uses the same grid as on the tracks, but its captions are 12 px high and
    // inset from their columns, and the third column holds the envelope depth instead of the
    // routing toggle.
    static const auto table = joined<P>(
        ampUpperPlacements<P>(80),
        {
            at("Pan caption", [](P& p) -> juce::Component& { return p.panLabel; },
               [](const G& g) { return box(16, g.rowTop, g.e - 16, 12); }),
            at("Pan", [](P& p) -> juce::Component& { return p.panKnob; },
               [](const G& g) {
                   // The captions are 12 px high here, yet the knobs still start 20 px into the
                   // row, as they do on the track panels.
                   const int lh = std::min(g.q, 20);
                   return box(8, g.rowTop + lh, g.e, std::min(g.q - lh, 56));
               }),
            at("Volume caption", [](P& p) -> juce::Component& { return p.amp.volumeLabel; },
               [](const G& g) { return box(g.e + 18, g.rowTop, g.e - 20, 12); }),
            at("Volume", [](P& p) -> juce::Component& { return p.amp.volumeKnob; },
               [](const G& g) {
                   const int lh = std::min(g.q, 20);
                   return box(g.e + 8, g.rowTop + lh, g.e, std::min(g.q - lh, 58));
               }),
            at("Envelope Depth caption", [](P& p) -> juce::Component& { return p.envelopeDepthLabel; },
               [](const G& g) { return Rect(2 * g.e + 8 + (g.w3 - 78) / 2, g.rowTop, 78, 12); }),
            at("Envelope Depth", [](P& p) -> juce::Component& { return p.envelopeDepthKnob; },
               [](const G& g) {
                   // The third column starts at 2 * e + 8. In a panel 276 px wide e is 86, so it
                   // starts at x 180, and its caption of 78 px at 184.
                   const int lh = std::min(g.q, 20);
                   return box(2 * g.e + 8, g.rowTop + lh, g.w3, std::min(g.q - lh, 56));
               }),
            at("Delay Send caption", [](P& p) -> juce::Component& { return p.amp.delaySendLabel; },
               [](const G& g) { return box(g.bx + 8, g.by, g.e - 16, 12); }),
            at("Reverb Send caption", [](P& p) -> juce::Component& { return p.amp.reverbSendLabel; },
               [](const G& g) { return box(g.bx + g.e + 8, g.by, g.e - 16, 12); }),
            at("Delay Send", [](P& p) -> juce::Component& { return p.amp.delaySendSlider; },
               [](const G& g) { return box(g.bx, g.by + 20, g.e, 59); }),
            at("Reverb Send", [](P& p) -> juce::Component& { return p.amp.reverbSendSlider; },
               [](const G& g) { return Rect(g.bx + g.e + (g.e - 56) / 2, g.by + 19, 56, 60); }),
        });
    return table;
}

// Both amp panels in their AHD shape (the mode they open in), the ADSR
// graph sharing the AHD graph's place.
TEST(EditorLayout, AmpPanelsPlaceTheirControls)
{
    OpenKitEditor editor;
    for (int track = 0; track < 12; ++track)
    {
        SCOPED_TRACE(::testing::Message() << "TRK " << track + 1);
        auto& panel = contentAs<AmpEnvelopePanel>(editor.show<TrackTab>(track).ampPanel);
        // Fatal, because the table describes the AHD shape and would report many wrong bounds for
        // a panel in another mode.
        ASSERT_EQ(panel.amp.modeSelector->getSelectedIndex(), 0);
        expectPlaced(panel, trackAmpPlacements());
        // The ADSR graph is hidden in this mode and cannot be in the table, which wants visible
        // components. Having the same bounds already, it needs no move when the mode changes.
        EXPECT_EQ(text(panel.amp.adsrGraph.getBounds()), text(panel.amp.ahdGraph.getBounds()));
    }
    SCOPED_TRACE("ANALOG FX BLOCK");
    auto& panel = contentAs<ProcessingAmpEnvelopePanel>(editor.show<ProcessingTab>(12).ampSection);
    // The FX block's selector has one more entry before the ADSR one, so the AHD shape goes with
    // index 0 and 1 here.
    ASSERT_LE(panel.amp.modeSelector->getSelectedIndex(), 1);
    expectPlaced(panel, processingAmpPlacements());
    EXPECT_EQ(text(panel.amp.adsrGraph.getBounds()), text(panel.amp.ahdGraph.getBounds()));
}

// The amp panels' value row in the ADSR shape: attack and decay groups of up
// to 72 px with their switch at the right, then sustain and release.
template <typename P>
std::vector<Placement<P>> ampAdsrPlacements()
{
    using G = AmpUpperGrid;
    // Group n's x, width and switch part width.
    const auto group = [](const G& g, int n) {
        // The four groups add up to 232 px. With D = 248 they start at 16, 88, 160 and 204, and 16
        // px stay free at the right. With less room the release shrinks first. The third value
        // returned is the switch's share, which exists for attack and decay alone.
        const int most[] = {72, 72, 44, 44};
        int rest = g.D, x = 16;
        for (int i = 0;; ++i)
        {
            const int w = std::min(rest, most[i]);
            if (i == n)
                return std::tuple{x, w, i < 2 ? std::min(w, 28) : 0};
            x += w;
            rest -= w;
        }
    };
    // The caption part of a group, the same role that parts().first has in the AHD shape. Box and
    // display are placed from it with the same grid methods.
    const auto valuePart = [group](const G& g, int n) {
        const auto [x, w, tw] = group(g, n);
        return box(x, g.B, w - tw, g.g);
    };
    // Covers the last 28 px of the group and is meant for groups 0 and 1; for the other two its
    // width is 0.
    const auto switchPart = [group](const G& g, int n) {
        const auto [x, w, tw] = group(g, n);
        return box(x + w - tw, g.B, tw, g.g);
    };
    const auto at = [](const char* name, Find<P> find, std::function<Rect(const G&)> f) {
        return Placement<P>{name, std::move(find), [f](int W, int H) { return f(G(W, H)); }};
    };
    // Holds what moves or appears with the mode. Title and selector are not repeated here, as the
    // AHD table covers them. The lines are 16 px long in this shape, against 20 and 18 in the
    // other.
    return {
        at("ADSR graph", [](P& p) -> juce::Component& { return p.amp.adsrGraph; },
           [](const G& g) { return box(16, g.graphY, g.D, g.graphH); }),
        at("Attack caption", [](P& p) -> juce::Component& { return p.amp.attackLabel; },
           [=](const G& g) { return valuePart(g, 0); }),
        at("Attack box", [](P& p) -> juce::Component& { return p.amp.attackBox; },
           [=](const G& g) { return g.valueBox(valuePart(g, 0), 0); }),
        at("Attack display", [](P& p) -> juce::Component& { return p.amp.attackDisplay; },
           [=](const G& g) { return g.display(valuePart(g, 0)); }),
        at("Reset caption", [](P& p) -> juce::Component& { return p.amp.resetLabel; },
           [=](const G& g) { return switchPart(g, 0); }),
        at("Reset switch", [](P& p) -> juce::Component& { return p.amp.resetButton; },
           [=](const G& g) { return g.toggle(switchPart(g, 0)); }),
        at("Reset line", [](P& p) -> juce::Component& { return p.amp.connectorLines[2]; },
           [=](const G& g) { return g.line(switchPart(g, 0), 16); }),
        at("Decay caption", [](P& p) -> juce::Component& { return p.amp.decayLabel; },
           [=](const G& g) { return valuePart(g, 1); }),
        at("Decay box", [](P& p) -> juce::Component& { return p.amp.decayBox; },
           [=](const G& g) { return g.valueBox(valuePart(g, 1), 9); }),
        at("Decay display", [](P& p) -> juce::Component& { return p.amp.decayDisplay; },
           [=](const G& g) { return g.display(valuePart(g, 1)); }),
        at("Inf caption", [](P& p) -> juce::Component& { return p.amp.infLabel; },
           [=](const G& g) { return switchPart(g, 1); }),
        at("Inf switch", [](P& p) -> juce::Component& { return p.amp.infButton; },
           [=](const G& g) { return g.toggle(switchPart(g, 1)); }),
        at("Inf line", [](P& p) -> juce::Component& { return p.amp.connectorLines[0]; },
           [=](const G& g) { return g.line(switchPart(g, 1), 16); }),
        at("Sustain caption", [](P& p) -> juce::Component& { return p.amp.sustainLabel; },
           [=](const G& g) { return valuePart(g, 2); }),
        at("Sustain box", [](P& p) -> juce::Component& { return p.amp.sustainBox; },
           [=](const G& g) { return g.valueBox(valuePart(g, 2), 9); }),
        at("Sustain display", [](P& p) -> juce::Component& { return p.amp.sustainDisplay; },
           [=](const G& g) { return g.display(valuePart(g, 2)); }),
        at("Release caption", [](P& p) -> juce::Component& { return p.amp.releaseLabel; },
           [=](const G& g) { return valuePart(g, 3); }),
        at("Release box", [](P& p) -> juce::Component& { return p.amp.releaseBox; },
           [=](const G& g) { return g.valueBox(valuePart(g, 3), 9); }),
        at("Release display", [](P& p) -> juce::Component& { return p.amp.releaseDisplay; },
           [=](const G& g) { return g.display(valuePart(g, 3)); }),
    };
}

// Choosing the ADSR button lays the value row out again in the ADSR shape.
TEST(EditorLayout, AmpPanelsInTheAdsrShapePlaceTheirControls)
{
    OpenKitEditor editor;
    // Selects a mode as a user would and waits until the panel has followed. The ADSR entry is the
    // last button of either selector, so the graph must be visible for that index and hidden for
    // any other. Returns false when the wait runs out.
    const auto choose = [](AmpEnvelopeControls& amp, int index) {
        amp.modeSelector->setSelectedIndex(index, true);
        const bool adsr = index == static_cast<int>(amp.modeSelector->buttons.size()) - 1;
        return testsupport::pumpMessagesUntil([&] { return amp.adsrGraph.isVisible() == adsr; });
    };
    for (int track = 0; track < 12; ++track)
    {
        SCOPED_TRACE(::testing::Message() << "TRK " << track + 1);
        auto& panel = contentAs<AmpEnvelopePanel>(editor.show<TrackTab>(track).ampPanel);
        // ADSR is index 1 on a track and index 2 on the FX block below, which has the extra mode.
        ASSERT_TRUE(choose(panel.amp, 1));
        expectPlaced(panel, ampAdsrPlacements<AmpEnvelopePanel>());
    }
    SCOPED_TRACE("ANALOG FX BLOCK");
    auto& panel = contentAs<ProcessingAmpEnvelopePanel>(editor.show<ProcessingTab>(12).ampSection);
    ASSERT_TRUE(choose(panel.amp, 2));
    expectPlaced(panel, ampAdsrPlacements<ProcessingAmpEnvelopePanel>());
}

// ---- Track routing and track relations ----------------------------------

// Routing button n: two rows of eight 34 x 52 buttons, 46 px apart, around
// the effect block bar.
Rect routingButton(int W, int H, int n)
{
    // The rows stand above and below the effect block bar, which is 19 px high and centred in the
    // panel. At 514 x 198 the upper row covers y 29 to 81, the bar 89 to 108, and the lower row
    // starts at 117. The first button of each row is at x 76.
    const int left = (W - 370) / 2 + 4, top = (H - 132) / 2;
    return {left + 46 * (n % 8), n < 8 ? top - 4 : top + 84, 34, 52};
}

// Relations page: caption, a 388 px row of 13 buttons (T1-T8, T9-T12, FX
// apart by 12 px), an empty share; the caption takes 2 of 3 shares of the
// free width.
Rect relationsCaption(int W, int H)
{
    // The 388 px are 13 * 28 for the buttons plus two gaps of 12. In a group of 636 px 240 are
    // free, so the caption gets 160 and 80 stay empty after the buttons.
    const int w = z(W - 8), free = z(w - 388);
    return box(4, 4, free * 2 / 3, H - 8);
}
Rect relationsButton(int W, int H, int n)
{
    const int w = z(W - 8), free = z(w - 388), h = z(H - 8);
    // The two conditions add up, so the FX button is 24 px further right than its number alone
    // would put it. In a group of 636 px button 0 is at x 166, button 8 at 402 and button 12 at
    // 526.
    const int x = 4 + free * 2 / 3 + 28 * n + (n >= 8 ? 12 : 0) + (n >= 12 ? 12 : 0);
    return {x + 2, 4 + (h - 24) / 2, 24, 24};
}

void expectRelationsPage(TrackRelationsSetupPanel& page)
{
    auto& group = page.group;
    // The group fills the page, so the rules below can take the group's size and the bounds are
    // relative to the group.
    EXPECT_EQ(text(group.getBounds()), text(page.getLocalBounds()));
    EXPECT_EQ(text(group.getCaption().getBounds()), text(relationsCaption(group.getWidth(), group.getHeight())));
    for (int n = 0; n < TrackRelationsButtonGroup::kButtons; ++n)
    {
        SCOPED_TRACE(::testing::Message() << "button " << n);
        EXPECT_EQ(text(group.getButton(n).getBounds()), text(relationsButton(group.getWidth(), group.getHeight(), n)));
    }
}

TEST(EditorLayout, RoutingAndRelationsPagesPlaceTheirButtons)
{
    OpenKitEditor editor;
    for (int track = 0; track < 12; ++track)
    {
        SCOPED_TRACE(::testing::Message() << "TRK " << track + 1);
        auto& tab = editor.show<TrackTab>(track);
        // Pages 2 and 3 of a track's sound settings hold the relations, where the FX block has
        // them in a set of their own, as pages 0 and 1.
        for (int page = 2; page < 4; ++page)
            expectRelationsPage(pageAs<TrackRelationsSetupPanel>(tab.soundSettingsTabs, page));
        tab.soundSettingsTabs.setCurrentTabIndex(0);
    }
    SCOPED_TRACE("ANALOG FX BLOCK");
    auto& tab = editor.show<ProcessingTab>(12);
    for (int page = 1; page >= 0; --page)
        expectRelationsPage(pageAs<TrackRelationsSetupPanel>(tab.trackRelationsSet, page));
    auto& routing = contentAs<TrackRoutingPanel>(tab.routingSection);
    // The rule is for two rows of eight, and the loop indexes up to 15.
    ASSERT_EQ(routing.buttons.size(), 16u);
    for (int n = 0; n < 16; ++n)
    {
        SCOPED_TRACE(::testing::Message() << "routing button " << n);
        EXPECT_EQ(text(routing.buttons[(size_t) n]->getBounds()),
                  text(routingButton(routing.getWidth(), routing.getHeight(), n)));
    }
}

// ---- Hue fills ------------------------------------------------------------

// The fourth colour of the hue palette entries that the layout descriptions
// state, and the fixed fills of the window's bands.
constexpr juce::uint32 kFilterFill = 0xFF2D2825;     // hue 11
constexpr juce::uint32 kModulationFill = 0xFF302D30; // hue 12
constexpr juce::uint32 kAmpFill = 0xFF2C2222;        // hue 13
constexpr juce::uint32 kKitBand = 0xFF1E1E1E;
constexpr juce::uint32 kHeaderBand = 0xFF2B2B2B;
// The same grey as the kit band and the mixer strips, so a sample cannot tell these three apart;
// it shows that the place has this fill and nothing else drawn over it.
constexpr juce::uint32 kRoutingFill = 0xFF1E1E1E;
constexpr juce::uint32 kEffectBlockBar = 0xFF8C4E4F;
constexpr juce::uint32 kStripFill = 0xFF1E1E1E;
constexpr juce::uint32 kStripOutline = 0xFF787878;

using Points = std::vector<juce::Point<int>>;

// Points inside a component (in its own coordinates, from its size) where
// its fill shows: margins its layout leaves free of controls.
struct HueSample
{
    const char* name;
    // Takes no argument and usually captures a reference to the shown page, so a sample is to be
    // used while that page's editor is open.
    std::function<juce::Component&()> find;
    // Called with the size the component has at that moment, so points can be tied to its right
    // and lower edges.
    std::function<Points(int W, int H)> points;
    juce::uint32 colour;
};

// The amp panels' upper section: the 8 px margins beside the graphs, under
// the title and the mode selector.
Points ampUpperMargins(int W, int)
{
    // x 11 lies between the panel's 8 px border and the graph at 16, and W - 11 is the same place
    // at the right. y 40 is beside the selector, which is centred and far from both edges.
    return {{11, 40}, {W - 11, 40}};
}
// An LFO panel: left of the graph and right of it, inside its 168 px fill.
Points lfoMargins(int W, int)
{
    // For a wide page the second point is at x 172, past the graph's right end at 162. Both are
    // below the waveform row, which ends at y 28.
    return {{11, 40}, {8 + std::min(W - 16, 168) - 4, 40}};
}
// Filter panels with the type selector across the top: between it and the
// graph, in both halves.
Points twoHalvesUnderSelector(int W, int H)
{
    // In the upper half y 48 falls between the selector's end at 44 and the graph's top at 52. In
    // the lower half the points are 40 px down, beside the envelope graph, which starts at x 16.
    const int h = std::min(H, half(H));
    return {{11, 48}, {W - 11, 48}, {11, H - h + 40}, {W - 11, H - h + 40}};
}
Points digitalEnvelopeMargins(int W, int H)
{
    // The lower half may be a pixel shorter than the upper, so its points are counted up from the
    // bottom, as in the envelope's own rule.
    const int h = std::min(H, half(H));
    const int h2 = std::min(H - h, half(H));
    return {{11, 40}, {W - 11, 40}, {11, H - h2 + 40}, {W - 11, H - h2 + 40}};
}
Points baseWidthMargins(int W, int)
{
    return {{11, 40}, {W - 11, 40}};
}
// Around a graph (in the panel's coordinates) that its panel fills 8 px
// beyond it.
Points besideGraph(const juce::Component& graph)
{
    // Four pixels beyond the graph on either side. getRight() is already the first pixel outside,
    // so 3 more make the fourth.
    const auto b = graph.getBounds();
    return {{b.getX() - 4, b.getCentreY()}, {b.getRight() + 3, b.getCentreY()}};
}

bool closeTo(juce::Colour seen, juce::uint32 expected)
{
    // Allows a difference of 2 in each of red, green and blue, which covers rounding while the
    // picture is drawn. The alpha value is not compared.
    const juce::Colour e(expected);
    return std::abs(seen.getRed() - e.getRed()) <= 2 && std::abs(seen.getGreen() - e.getGreen()) <= 2
           && std::abs(seen.getBlue() - e.getBlue()) <= 2;
}

struct HueCheck
{
    OpenKitEditor& editor;

    // A snapshot of the whole editor, kept under build/ for a person to look
    // at, and each sample's colour at its points.
    void expectHues(int tab, const std::vector<HueSample>& samples)
    {
        auto& window = *editor.rig.editor;
        // Taken of the whole editor at scale 1, so one unit of the window is one pixel of the
        // image and anything a parent or a neighbour draws over a section is in it.
        const auto image = window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f);
        // Written before any colour is checked, so the picture is there to look at when a check
        // fails. Tab numbers count from 1 with two digits, so tab 0 gives layout-tab-01.png.
        EXPECT_TRUE(testsupport::writePicture(
            image, juce::File(LINQORA_SCREENSHOT_FOLDER).getSiblingFile("pembrak-editor-layout"),
            "layout-tab-" + juce::String(tab + 1).paddedLeft('0', 2) + ".png"));
        // The two bands of the window are visible on whatever tab is shown, so they are added here
        // and not in the callers' lists.
        auto all = samples;
        all.push_back({"kit editor band", [&]() -> juce::Component& { return editor.rig.kit(); },
                       [](int W, int) { return Points{{4, 8}, {W - 4, 8}}; }, kKitBand});
        // These points are fixed numbers and do not follow the header's size. Moving a control of
        // the header onto one of them makes this fail on all tabs.
        all.push_back({"header band", [&]() -> juce::Component& { return editor.rig.content(); },
                       [](int, int) { return Points{{700, 16}, {937, 16}, {936, 3}}; }, kHeaderBand});
        for (const auto& sample : all)
        {
            SCOPED_TRACE(sample.name);
            auto& c = sample.find();
            // A hidden component leaves the one behind it in the image, whose colour would be
            // judged in its place.
            ASSERT_TRUE(editor.visibleInEditor(c));
            for (const auto& local : sample.points(c.getWidth(), c.getHeight()))
            {
                // Tells a point that lies outside its component from a wrong colour. This happens
                // when a section has become too small for the rule that names the point.
                ASSERT_TRUE(c.getLocalBounds().contains(local)) << local.toString();
                // Points are given in the component's coordinates and the image has the window's,
                // so each one is carried up through all parents.
                const auto at = window.getLocalPoint(&c, local);
                ASSERT_TRUE(image.getBounds().contains(at)) << at.toString();
                const auto seen = image.getPixelAt(at.x, at.y);
                EXPECT_TRUE(closeTo(seen, sample.colour))
                    << "at " << local.toString() << " (window " << at.toString() << ") "
                    << seen.toDisplayString(true) << ", not " << juce::Colour(sample.colour).toDisplayString(true);
            }
        }
    }
};

juce::Component& contentOf(vostrel::StaticPanel& panel)
{
    if (panel.getContent() == nullptr)
        throw std::runtime_error("a section without content");
    return *panel.getContent();
}
juce::Component& pageOf(vostrel::StaticTabSet& set, size_t index)
{
    // Does not switch the set, unlike pageAs(). The page wanted has to be the current one, or the
    // visibility check in expectHues() fails.
    if (index >= set.pages.size())
        throw std::runtime_error("a tab set without that page");
    return *set.pages[index];
}

// Each tab's coloured sections show their hue's fill in a snapshot of the
// whole window, and the window's bands theirs.
TEST(EditorLayout, EveryTabShowsItsSectionsHues)
{
    // One editor for all tabs. The LFO samples rely on the modulation sets standing on their first
    // page, as they do when nothing has switched them.
    OpenKitEditor editor;
    HueCheck check{editor};
    for (int track = 0; track < 12; ++track)
    {
        SCOPED_TRACE(::testing::Message() << "TRK " << track + 1);
        auto& tab = editor.show<TrackTab>(track);
        // The lambdas refer to this round's tab, so the list is used up by expectHues() before the
        // next tab is shown.
        std::vector<HueSample> samples = {
            {"AMP", [&]() -> juce::Component& { return contentOf(tab.ampPanel); }, ampUpperMargins, kAmpFill},
            {"LFO1", [&]() -> juce::Component& { return pageOf(tab.modulationTabs, 0); }, lfoMargins,
             kModulationFill},
        };
        if (tab.isDigital())
        {
            samples.push_back({"1. BASE-WIDTH FILTER",
                               [&]() -> juce::Component& { return contentOf(tab.baseWidthFilterPanel); },
                               baseWidthMargins, kFilterFill});
            samples.push_back({"2. MULTIMODE FILTER",
                               [&]() -> juce::Component& { return contentOf(tab.multimodeFilterPanel); },
                               digitalEnvelopeMargins, kFilterFill});
        }
        else
        {
            samples.push_back({"ANALOG MULTI-MODE FILTER",
                               [&]() -> juce::Component& { return contentOf(tab.analogFilterPanel); },
                               twoHalvesUnderSelector, kFilterFill});
        }
        // The track number is the tab index too, and gives the picture its file name.
        check.expectHues(track, samples);
    }

    {
        SCOPED_TRACE("ANALOG FX BLOCK");
        auto& tab = editor.show<ProcessingTab>(12);
        auto& routing = contentAs<TrackRoutingPanel>(tab.routingSection);
        // The routing panel is sampled near its corner, above and left of the first button, and on
        // the effect block bar.
        check.expectHues(12, {
                                 {"GLOBAL TRACK ROUTING", [&]() -> juce::Component& { return routing; },
                                  [](int, int) { return Points{{10, 10}}; }, kRoutingFill},
                                 {"effect block bar", [&]() -> juce::Component& { return routing; },
                                  [](int W, int H) {
                                      // The bar is 369 x 19 and centred. The two points lie on its
                                      // middle line, 20 px from its left end and 29 px from its
                                      // right one.
                                      const int bx = (W - 369) / 2, by = (H - 19) / 2;
                                      return Points{{bx + 20, by + 9}, {bx + 340, by + 9}};
                                  },
                                  kEffectBlockBar},
                                 {"ANALOG MULTI-MODE FILTER",
                                  [&]() -> juce::Component& { return contentOf(tab.filterSection); },
                                  twoHalvesUnderSelector, kFilterFill},
                                 {"AMP", [&]() -> juce::Component& { return contentOf(tab.ampSection); },
                                  ampUpperMargins, kAmpFill},
                                 {"LFO1", [&]() -> juce::Component& { return pageOf(tab.modulationSet, 0); },
                                  lfoMargins, kModulationFill},
                             });
    }

    {
        SCOPED_TRACE("EFFECTS");
        auto& tab = editor.show<FxTab>(13);
        auto* delay = dynamic_cast<DelayPanel*>(tab.delaySection.getContent());
        auto* reverb = dynamic_cast<ReverbPanel*>(tab.reverbSection.getContent());
        ASSERT_NE(delay, nullptr);
        ASSERT_NE(reverb, nullptr);
        // Hue 14 has no constant above, so its dark colour is taken from the palette of the
        // look-and-feel the panel really uses.
        auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&reverb->getLookAndFeel());
        ASSERT_NE(lookAndFeel, nullptr);
        auto& mixer = contentAs<MixerPanel>(tab.mixerSection);
        std::vector<HueSample> samples;
        // Goes one past the tracks' strips: for n equal to their number the FX strip is taken, so
        // the thirteen strips share the two samples below.
        for (size_t n = 0; n <= mixer.strips.size(); ++n)
        {
            juce::Component* strip = n < mixer.strips.size() ? static_cast<juce::Component*>(mixer.strips[n].get())
                                                             : mixer.fxStrip.get();
            // The pointer is captured by value, as the variable belongs to this round of the loop
            // and the samples are read after it has ended. The points are 3 px from the left edge,
            // beside the first button and below the volume slider.
            samples.push_back({"mixer strip", [strip]() -> juce::Component& { return *strip; },
                               [](int, int H) { return Points{{3, 30}, {3, H - 4}}; }, kStripFill});
            // Samples the first and last pixel column at half height, and a point 2 px above the
            // end of the 24 px label.
            samples.push_back({"mixer strip outline", [strip]() -> juce::Component& { return *strip; },
                               [](int W, int H) { return Points{{0, H / 2}, {W - 1, H / 2}, {5, 22}}; },
                               kStripOutline});
        }
        // The delay panel has hue 11, the same as the filters, so it shares their constant. The
        // points are taken beside the graph because the rest of the panel is full of controls.
        samples.push_back({"DELAY", [&]() -> juce::Component& { return *delay; },
                           [&](int, int) { return besideGraph(delay->delayGraph); }, kFilterFill});
        samples.push_back({"REVERB", [&]() -> juce::Component& { return *reverb; },
                           [&](int, int) { return besideGraph(reverb->inputGraph); },
                           lookAndFeel->getHueColours(14).dark.getARGB()});
        check.expectHues(13, samples);
    }
}
} // namespace
} // namespace linqora::pembrak::testing
