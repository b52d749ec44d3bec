// The Torvasse track and FX tabs: their frames' titles, what is placed in
// them, and where every frame sits at the editor's page size and at nothing.

#include "models/torvasse/editor/tabs/FxTab.h"
#include "models/torvasse/editor/tabs/TrackTab.h"

#include "models/torvasse/editor/panels/AmpEnvelopePanel.h"
#include "models/torvasse/editor/panels/CompressorPanel.h"
#include "models/torvasse/editor/panels/DelayPanel.h"
#include "models/torvasse/editor/panels/DistortionPanel.h"
#include "models/torvasse/editor/panels/EnvelopePanel.h"
#include "models/torvasse/editor/panels/LfoFxPanel.h"
#include "models/torvasse/editor/panels/LfoPanel.h"
#include "models/torvasse/editor/panels/MixerConfigPanel.h"
#include "models/torvasse/editor/panels/ModulationTabContent.h"
#include "models/torvasse/editor/panels/ReverbPanel.h"
#include "models/torvasse/editor/panels/SamplePanel.h"
#include "models/torvasse/editor/panels/SampleSelectionComponent.h"
#include "models/torvasse/editor/panels/SoundNamePanel.h"
#include "models/torvasse/editor/panels/SynthPanel.h"
#include "models/torvasse/editor/tabs/tests/TabsTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <map>
#include <span>

namespace linqora::torvasse
{
namespace
{
using Frames = std::map<juce::String, juce::Rectangle<int>>;

// Each instantiation is an ordinary function, so PlacedPanel can store its address as kind. Null
// content gives false, and a class derived from P also passes.
template <typename P>
bool isA(const juce::Component* content)
{
    return dynamic_cast<const P*>(content) != nullptr;
}

// Each frame holds a panel of its kind, in its hue.
struct PlacedPanel
{
    // A reference, so an entry is valid only as long as the tab that owns the frame.
    vostrel::StaticPanel& frame;
    bool (*kind)(const juce::Component*);
    int hue;
};

// Checks each frame in turn: its content must be a vostrel::Panel before kind and hue are read
// from it. The ASSERT returns from this helper only, so the first frame without a panel leaves the
// later ones unchecked while the calling test goes on.
void expectPanels(std::initializer_list<PlacedPanel> placed)
{
    // The binding follows the member order of PlacedPanel, so reordering that struct changes what
    // the names mean here.
    for (const auto& [frame, kind, hue] : placed)
    {
        SCOPED_TRACE(frame.getName());
        auto* panel = dynamic_cast<vostrel::Panel*>(frame.getContent());
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(kind(panel));
        EXPECT_EQ(panel->hue, hue);
    }
}

// Collects the bounds of the tab's direct StaticPanel children, keyed by component name. Two
// frames of the same name would collapse into one entry; expectTitledFrames gathers a vector,
// where a duplicate shows.
Frames framesOf(juce::Component& tab)
{
    Frames frames;
    for (auto* child : tab.getChildren())
        if (auto* frame = dynamic_cast<vostrel::StaticPanel*>(child))
            frames[frame->getName()] = frame->getBounds();
    return frames;
}

struct LayoutCase
{
    int w, h;
    Frames frames;
};

// The tab at each case's size puts its frames where the case says.
void expectLayouts(juce::Component& tab, std::span<const LayoutCase> cases)
{
    for (const auto& c : cases)
    {
        // One tab goes through all cases, and JUCE calls resized() only when the size changes, so
        // neighbouring cases need different sizes. The 0 x 0 case comes last for the same reason:
        // after a larger size it really runs the layout.
        tab.setSize(c.w, c.h);
        // Whole maps are compared, so a missing or additional frame fails as well as a misplaced
        // one.
        EXPECT_EQ(framesOf(tab), c.frames) << c.w << " x " << c.h;
    }
}

// Every frame is titled and a visible child of its tab.
void expectTitledFrames(juce::Component& tab, const std::vector<juce::String>& titles)
{
    std::vector<juce::String> found;
    for (auto* child : tab.getChildren())
        if (auto* frame = dynamic_cast<vostrel::StaticPanel*>(child))
        {
            EXPECT_TRUE(frame->isVisible()) << frame->getName();
            // The visible heading has to equal the component name, the same name framesOf uses as
            // its key.
            EXPECT_EQ(frame->heading.getText(), frame->getName());
            found.push_back(frame->getName());
        }
    // Both lists are sorted, so the order in which the tab adds its children does not matter, but
    // the number of frames does.
    std::sort(found.begin(), found.end());
    auto expected = titles;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

struct TorvasseTrackTabTest : testing::TabsFixture
{
    // Not the first track: a panel wired to track 0 would leave this sound unchanged and fail the
    // LFO binding test.
    static constexpr int kTrack = 1;
    // Must stay above tab, whose initialiser uses it; members are built in declaration order.
    Torvasse::Sound& sound = kit.getSound(kTrack);
    TrackTab tab{processor, kTrack, sound};
};

TEST_F(TorvasseTrackTabTest, FramesAtThePageSizeAndAtNothing)
{
    // At 1208 x 712 the gaps are 4: the top row ends at 8 + 84 = 92, and the next starts at 96.
    // MODULATORS ends at 438 + 150 = 588, level with the envelopes' 96 + 492. At height 300 the
    // usable bottom is 296, which leaves SAMPLE 296 - 218 = 78, the envelopes 296 - 96 = 200 and
    // MODULATORS nothing. At 0 x 0 sizes stop at zero instead of going negative.
    const LayoutCase cases[] = {
        {1208,
         712,
         {{"SOUND SETTINGS", {4, 8, 916, 84}},
          {"CONFIGURATION", {924, 8, 280, 84}},
          {"SYNTH", {4, 96, 676, 118}},
          {"SAMPLE", {4, 218, 676, 216}},
          {"MODULATORS", {4, 438, 676, 150}},
          {"FILTER ENVELOPE", {684, 96, 236, 492}},
          {"AMP ENVELOPE", {924, 96, 280, 492}}}},
        // Too low for everything: the column's pieces take what is left in turn.
        {1208,
         300,
         {{"SOUND SETTINGS", {4, 8, 916, 84}},
          {"CONFIGURATION", {924, 8, 280, 84}},
          {"SYNTH", {4, 96, 676, 118}},
          {"SAMPLE", {4, 218, 676, 78}},
          {"MODULATORS", {4, 296, 676, 0}},
          {"FILTER ENVELOPE", {684, 96, 236, 200}},
          {"AMP ENVELOPE", {924, 96, 280, 200}}}},
        {0,
         0,
         {{"SOUND SETTINGS", {4, 8, 0, 0}},
          {"CONFIGURATION", {4, 8, 0, 0}},
          {"SYNTH", {4, 8, 0, 0}},
          {"SAMPLE", {4, 8, 0, 0}},
          {"MODULATORS", {4, 8, 0, 0}},
          {"FILTER ENVELOPE", {4, 8, 0, 0}},
          {"AMP ENVELOPE", {4, 8, 0, 0}}}},
    };
    expectLayouts(tab, cases);
}

TEST_F(TorvasseTrackTabTest, TitledFramesAndTheirPanels)
{
    expectTitledFrames(
        tab, {"SOUND SETTINGS", "CONFIGURATION", "SYNTH", "SAMPLE", "MODULATORS", "FILTER ENVELOPE", "AMP ENVELOPE"});
    EXPECT_TRUE(tab.isOpaque());
    // The sound name panel's expected hue is read from a temporary panel and copied into the int.
    // SAMPLE and MODULATORS are absent because they hold tabbed pages, checked below.
    expectPanels({{tab.synth, isA<SynthPanel>, 14},
                  {tab.soundSettings, isA<SoundNamePanel>, SoundNamePanel(processor, 0).hue},
                  {tab.configuration, isA<MixerConfigPanel>, 8},
                  {tab.filterEnvelope, isA<EnvelopePanel>, 11},
                  {tab.ampEnvelope, isA<AmpEnvelopePanel>, 13}});

    // Stops the test before pages 0 to 2 are indexed.
    ASSERT_EQ(tab.modulators.pages.size(), 3u);
    EXPECT_EQ(tab.modulators.getCurrentTabIndex(), 0);
    const char* modulatorTabs[] = {"LFO", "VELOCITY", "AFTERTOUCH"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tab.modulators.buttons.tabButtons[i]->getButtonText(), modulatorTabs[i]);
    auto* lfo = dynamic_cast<LfoPanel*>(tab.modulators.pages[0].get());
    auto* velocity = dynamic_cast<ModulationTabContent*>(tab.modulators.pages[1].get());
    auto* aftertouch = dynamic_cast<ModulationTabContent*>(tab.modulators.pages[2].get());
    ASSERT_NE(lfo, nullptr);
    ASSERT_NE(velocity, nullptr);
    ASSERT_NE(aftertouch, nullptr);
    EXPECT_EQ(lfo->hue, 12);
    EXPECT_EQ(velocity->hue, 12);
    EXPECT_EQ(aftertouch->hue, 12);
    // Velocity and aftertouch share a class and a hue, so only their first depth identifier shows
    // whether the two pages were swapped.
    EXPECT_EQ(velocity->depthIds.front(), Torvasse::getSoundVelocityDepthIdentifier(0));
    EXPECT_EQ(aftertouch->depthIds.front(), Torvasse::getSoundAftertouchDepthIdentifier(0));

    ASSERT_EQ(tab.sample.pages.size(), 2u);
    EXPECT_EQ(tab.sample.getCurrentTabIndex(), 0);
    EXPECT_EQ(tab.sample.buttons.tabButtons[0]->getButtonText(), "SAMPLE");
    EXPECT_EQ(tab.sample.buttons.tabButtons[1]->getButtonText(), "ASSIGN");
    auto* samplePage = dynamic_cast<SamplePanel*>(tab.sample.pages[0].get());
    ASSERT_NE(samplePage, nullptr);
    EXPECT_EQ(samplePage->hue, 10);
    EXPECT_NE(dynamic_cast<SampleSelectionComponent*>(tab.sample.pages[1].get()), nullptr);
}

// The placed LFO panel is bound: the user's turn reaches the track's sound.
TEST_F(TorvasseTrackTabTest, PlacedLfoIsBoundToTheTracksSound)
{
    auto* lfo = dynamic_cast<LfoPanel*>(tab.modulators.pages[0].get());
    ASSERT_NE(lfo, nullptr);
    int before = -1;
    ASSERT_TRUE(sound.getValue(Sound_LfoSpeed, before));
    // Picks a target away from the stored value: the low end if the sound already holds 127 << 8,
    // otherwise 63. The synchronous notification runs the knob's listeners before setValue
    // returns, so the sound can be read straight afterwards.
    lfo->speedKnob.setValue(before == (127 << 8) ? -64.0 : 63.0, juce::sendNotificationSync);
    int after = -1;
    ASSERT_TRUE(sound.getValue(Sound_LfoSpeed, after));
    EXPECT_NE(after, before);
}

TEST_F(TorvasseTrackTabTest, Picture)
{
    // The same size as the first layout case, so the picture shows the bounds checked there.
    tab.setSize(1208, 712);
    tick();
    testsupport::writeAndCheckPicture(tab, testing::tabPictureFolder(), "track-tab-sd.png");
}

struct TorvasseFxTabTest : testing::TabsFixture
{
    FxTab tab{processor};
};

TEST_F(TorvasseFxTabTest, FramesAtThePageSizeAndAtNothing)
{
    // Both columns end at 708: 408 + 300 on the left, 288 + 420 on the right. At 700 x 150 the
    // left column gets 700 - 8 = 692, and the right one starts at 696 with no width. DELAY gets
    // 134, not 138, because the gap of 4 below it is kept: 8 + 134 + 4 = 146. The track tab's
    // SAMPLE, by contrast, runs right down to the bottom edge.
    const LayoutCase cases[] = {
        {1208,
         712,
         {{"DELAY", {4, 8, 800, 196}},
          {"REVERB", {4, 208, 800, 196}},
          {"DISTORTION", {4, 408, 800, 300}},
          {"LFO", {808, 8, 396, 276}},
          {"COMPRESSOR", {808, 288, 396, 420}}}},
        // Narrower than the left column and low: no right column, no reverb.
        {700,
         150,
         {{"DELAY", {4, 8, 692, 134}},
          {"REVERB", {4, 146, 692, 0}},
          {"DISTORTION", {4, 146, 692, 0}},
          {"LFO", {696, 8, 0, 134}},
          {"COMPRESSOR", {696, 146, 0, 0}}}},
        {0,
         0,
         {{"DELAY", {4, 8, 0, 0}},
          {"REVERB", {4, 8, 0, 0}},
          {"DISTORTION", {4, 8, 0, 0}},
          {"LFO", {4, 8, 0, 0}},
          {"COMPRESSOR", {4, 8, 0, 0}}}},
    };
    expectLayouts(tab, cases);
}

TEST_F(TorvasseFxTabTest, TitledFramesAndTheirPanels)
{
    expectTitledFrames(tab, {"COMPRESSOR", "DISTORTION", "DELAY", "REVERB", "LFO"});
    // The LFO here must be an LfoFxPanel; its hue of 12 is also that of the track tab's LfoPanel,
    // so the type check tells them apart.
    expectPanels({{tab.compressor, isA<CompressorPanel>, 10},
                  {tab.distortion, isA<DistortionPanel>, 13},
                  {tab.delay, isA<DelayPanel>, 11},
                  {tab.reverb, isA<ReverbPanel>, 14},
                  {tab.lfo, isA<LfoFxPanel>, 12}});
}

TEST_F(TorvasseFxTabTest, Picture)
{
    tab.setSize(1208, 712);
    tick();
    testsupport::writeAndCheckPicture(tab, testing::tabPictureFolder(), "fx-tab.png");
}
} // namespace
} // namespace linqora::torvasse
