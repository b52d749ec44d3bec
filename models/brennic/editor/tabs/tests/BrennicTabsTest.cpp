// The Brennic kit, track and FX tabs: their sections, pages, hues and menu
// pages, their layouts, and a control of each section bound to its word.

#include "models/brennic/editor/tabs/FxTab.h"
#include "models/brennic/editor/tabs/KitTab.h"
#include "models/brennic/editor/tabs/SectionContent.h"
#include "models/brennic/editor/tabs/TheTrackTab.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "editor/widgets/tests/WidgetBoard.h"
#include "linqora/testing/MessagePump.h"
#include "models/brennic/editor/panels/ChorusPanel.h"
#include "models/brennic/editor/panels/DelayPanel.h"
#include "models/brennic/editor/panels/EnvelopePanels.h"
#include "models/brennic/editor/panels/ExternalInputPanel.h"
#include "models/brennic/editor/panels/FilterPanels.h"
#include "models/brennic/editor/panels/FxLfoPanels.h"
#include "models/brennic/editor/panels/KitNamePanel.h"
#include "models/brennic/editor/panels/LevelMixer.h"
#include "models/brennic/editor/panels/LfoPanels.h"
#include "models/brennic/editor/panels/ModulationTabContent.h"
#include "models/brennic/editor/panels/ModulatorsPanel.h"
#include "models/brennic/editor/panels/SoundNamePanel.h"
#include "models/brennic/editor/panels/OscillatorPanels.h"
#include "models/brennic/editor/panels/PerformancePanels.h"
#include "models/brennic/editor/panels/PolyConfigPanel.h"
#include "models/brennic/editor/panels/ReverbPanel.h"
#include "models/brennic/editor/panels/SoundMixerPanel.h"
#include "models/brennic/editor/panels/VoiceRoutingPanel.h"
#include "models/brennic/editor/panels/tests/BrennicPanelsRig.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;
using Rect = juce::Rectangle<int>;

// The captions come in the order of the tab buttons, so comparing the result checks the order of
// the tabs as well as their texts.
juce::StringArray tabNamesOf(const vostrel::StaticTabSet& set)
{
    juce::StringArray names;
    for (auto* button : set.buttons.tabButtons)
        names.add(button->getButtonText());
    return names;
}

// Gives a page of a set as the type the test expects. An index beyond the pages makes at() throw;
// a page of another type is reported with the set's name and the index. The check is an EXPECT
// because googletest's ASSERT macros fit only functions returning void. The set keeps the page, so
// the reference must not outlive the tab.
template <typename Page>
Page& pageOf(const vostrel::StaticTabSet& set, int index)
{
    auto* page = dynamic_cast<Page*>(set.pages.at(static_cast<size_t>(index)).get());
    EXPECT_NE(page, nullptr) << set.getName() << " " << index;
    return *page;
}

// The same for a section with a single content; a call whose result is dropped serves as a plain
// check of the content's type.
template <typename Content>
Content& contentOf(const vostrel::StaticPanel& section)
{
    auto* content = dynamic_cast<Content*>(section.getContent());
    EXPECT_NE(content, nullptr) << section.getName();
    return *content;
}

// The rig must come before the references taken from it. Tests build their tabs as locals, so a
// tab is destroyed before the rig and the look.
struct BrennicTabs : ::testing::Test
{
    editor_components::testing::ScopedLook look;
    BrennicPanelsRig rig;
    BrennicAudioProcessor& processor = *rig.processor;
    Brennic::Kit& kit = rig.kit();
};

// ---------------------------------------------------------------------------
// The kit tab

TEST_F(BrennicTabs, KitTabHoldsItsPanelsInTitledSectionsWithTheirHues)
{
    KitTab tab(processor);
    EXPECT_FALSE(tab.isOpaque());
    EXPECT_EQ(tab.kitName->getParentComponent(), &tab);
    const struct
    {
        vostrel::StaticPanel* section;
        const char* title;
        int hue;
    } cases[] = {{&tab.polyConfig, "POLY CONFIG", 10},
                 {&tab.voiceRouting, "VOICE ROUTING", 10},
                 {&tab.levelMixer, "LEVEL MIXER", 10},
                 {&tab.performance, "PERFORMANCE", 12}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.section->heading.getText(), c.title);
        ASSERT_NE(c.section->getContent(), nullptr);
        EXPECT_EQ(c.section->getContent()->hue, c.hue);
    }
    contentOf<PolyConfig>(tab.polyConfig);
    contentOf<VoiceRouting>(tab.voiceRouting);
    contentOf<MixerPanel>(tab.levelMixer);
    contentOf<PerformancePanel>(tab.performance);
}

TEST_F(BrennicTabs, KitTabLayoutAt1200x700)
{
    KitTab tab(processor);
    tab.setSize(1200, 700);
    // Margins and gaps are 4. The name panel ends at 4 + 72 = 76, so the columns start at 80 and
    // end at 696. In the left column 80 + 320 + 4 puts the routing at 404 with the remaining 292;
    // the performance section runs from 672 to 1196, which makes 524.
    EXPECT_EQ(tab.kitName->getBounds(), Rect(4, 4, 1192, 72));
    EXPECT_EQ(tab.levelMixer.getBounds(), Rect(4, 80, 340, 320));
    EXPECT_EQ(tab.voiceRouting.getBounds(), Rect(4, 404, 340, 292));
    EXPECT_EQ(tab.polyConfig.getBounds(), Rect(348, 80, 320, 616));
    EXPECT_EQ(tab.performance.getBounds(), Rect(672, 80, 524, 616));
}

// ---------------------------------------------------------------------------
// The FX tab

TEST_F(BrennicTabs, FxTabHoldsItsPanelsInTitledSectionsWithTheirHues)
{
    FxTab tab(processor);
    EXPECT_TRUE(tab.isOpaque());
    const struct
    {
        vostrel::StaticPanel* section;
        const char* title;
    } titles[] = {{&tab.chorus, "SPANWELL CHORUS"},     {&tab.delay, "EMBERLINE DELAY"},
                  {&tab.reverb, "VASTMERE REVERB"},     {&tab.leftInput, "EXT / INPUT LEFT"},
                  {&tab.rightInput, "EXT / INPUT RIGHT"}, {&tab.lfos, "FX LFOs"},
                  {&tab.modulators, "MODULATORS"}};
    for (const auto& c : titles)
        EXPECT_EQ(c.section->heading.getText(), c.title);
    EXPECT_EQ(tab.getChorus().hue, 12);
    EXPECT_EQ(tab.getDelay().hue, 11);
    EXPECT_EQ(tab.getReverb().hue, 14);
    EXPECT_EQ(tab.getLeftInput().hue, 10);
    EXPECT_EQ(tab.getRightInput().hue, 10);
    EXPECT_EQ(tab.getLfos().lfo1.hue, 12);
    EXPECT_EQ(tab.getLfos().lfo2.hue, 12);
    EXPECT_EQ(&tab.getChorus(), tab.chorus.getContent());
}

TEST_F(BrennicTabs, FxTabLayoutAt1200x700)
{
    FxTab tab(processor);
    tab.setSize(1200, 700);
    // t = 228, half = 592, q = 296, s = 888.
    EXPECT_EQ(tab.chorus.getBounds(), Rect(8, 12, 588, 220));
    EXPECT_EQ(tab.delay.getBounds(), Rect(604, 12, 588, 220));
    EXPECT_EQ(tab.reverb.getBounds(), Rect(8, 240, 588, 220));
    // Rows step by t: 12, 240 and 468, each 228 - 8 = 220 high. The right half starts at 592 + 12
    // = 604, and the right input and the modulators share the edge 888 + 12 = 900; the LFOs span
    // the three quarters before it, 888 - 4 = 884.
    EXPECT_EQ(tab.leftInput.getBounds(), Rect(604, 240, 288, 220));
    EXPECT_EQ(tab.rightInput.getBounds(), Rect(900, 240, 292, 220));
    EXPECT_EQ(tab.lfos.getBounds(), Rect(8, 468, 884, 220));
    EXPECT_EQ(tab.modulators.getBounds(), Rect(900, 468, 292, 220));
    // The wrapped components fill their sections' content.
    EXPECT_EQ(tab.getModulators().getBounds(), tab.modulators.getContent()->getLocalBounds());
}

// The inputs, the chorus and both LFOs of the FX tab write their own words
// and follow the unit's.
TEST_F(BrennicTabs, FxTabControlsAreBoundToTheFxWords)
{
    FxTab tab(processor);
    tab.setSize(1200, 700);
    rig.tick();
    auto& fx = kit.getFx();

    auto& right = tab.getRightInput();
    // sendNotificationSync runs the listeners inside setValue, so the word can be read on the next
    // line. The value goes into the word's upper byte: 90 << 8 = 23040. The left input's word is
    // checked too, to catch a panel bound to the wrong side.
    right.volume.slider->setValue(90, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(fx, FX_ExtIn2Lev), 90 << 8);
    EXPECT_NE(BrennicPanelsRig::read(fx, FX_ExtIn1Lev), 90 << 8);
    // 0x3000 has 0x30 = 48 in its upper byte.
    rig.fromUnit(fx, FX_ExtIn2Lev, 0x3000);
    EXPECT_EQ(right.volume.slider->getValue(), 48);

    auto& left = tab.getLeftInput();
    // The pan's word carries an offset of 64, so a knob value of 10 is stored as 74 << 8 = 18944.
    left.panKnob.setValue(10, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(fx, FX_ExtIn1Pan), (10 + 64) << 8);

    auto& lfo2 = tab.getLfos().lfo2;
    widgets::testing::click(*lfo2.waveformSelector.waveformButtons[3]);
    // Unlike the knobs, which were set synchronously, the click is followed by a delivery of the
    // queued messages before its word is read. ASSERT stops the test here, as the reads below
    // depend on it.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(BrennicPanelsRig::read(fx, FX_Lfo2Waveform), 3 << 8);
    EXPECT_NE(BrennicPanelsRig::read(fx, FX_Lfo1Waveform), 3 << 8);
    rig.fromUnit(fx, FX_Lfo2Waveform, 5 << 8);
    EXPECT_EQ(lfo2.waveformSelector.getSelectedWaveform(), 5);
    rig.fromUnit(fx, FX_Lfo1Waveform, 2 << 8);
    EXPECT_EQ(tab.getLfos().lfo1.waveformSelector.getSelectedWaveform(), 2);
    EXPECT_EQ(lfo2.waveformSelector.getSelectedWaveform(), 5);
}

// ---------------------------------------------------------------------------
// The track tab

TEST_F(BrennicTabs, TrackTabSectionsPagesAndHues)
{
    TheTrackTab tab(processor, 2);
    EXPECT_TRUE(tab.isOpaque());
    EXPECT_EQ(&tab.getSound(), &kit.getSound(2));
    EXPECT_EQ(tab.getTargetPage(), 3);

    const struct
    {
        vostrel::StaticTabSet* set;
        const char* title;
        juce::StringArray tabs;
        int hue;
    } sets[] = {{&tab.oscillators, "OSCILLATORS", {"OSC 1", "OSC 2", "COMMON"}, 14},
                {&tab.filters, "FILTERS", {"FILTER 1", "FILTER 2"}, 11},
                {&tab.envelopes, "ENVELOPES", {"AMP", "FILTER", "USER"}, 11},
                {&tab.lfos, "LFOS", {"LFO 1", "LFO 2"}, 12},
                {&tab.modulators, "MODULATORS", {"VEL", "PB", "MW", "BRE", "AT"}, 10}};
    for (const auto& c : sets)
    {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.set->heading.getText(), c.title);
        EXPECT_EQ(tabNamesOf(*c.set), c.tabs);
        // Every set opens on its first tab.
        EXPECT_EQ(c.set->getCurrentTabIndex(), 0);
        EXPECT_EQ(c.set->buttons.selectedIndex, 0);
        for (size_t i = 0; i < c.set->pages.size(); ++i)
        {
            auto* hued = dynamic_cast<widgets::HasHue*>(c.set->pages[i].get());
            ASSERT_NE(hued, nullptr) << i;
            EXPECT_EQ(hued->hue, c.hue) << i;
        }
    }
    EXPECT_EQ(tab.amp.heading.getText(), "AMP");
    EXPECT_EQ(contentOf<SoundMixerPanel>(tab.amp).hue, 13);
    EXPECT_EQ(tab.soundSettings.heading.getText(), "SOUND SETTINGS");
    EXPECT_NE(dynamic_cast<SoundNamePanel*>(tab.soundSettings.getContent()), nullptr);

    // These calls check only the classes. Both oscillators share one class, while each filter has
    // its own, so mixing up the filters would fail here but swapping the oscillators would not;
    // the level words in the binding test tell those apart.
    pageOf<OscillatorTunePanel>(tab.oscillators, 0);
    pageOf<OscillatorTunePanel>(tab.oscillators, 1);
    pageOf<OscillatorCommon>(tab.oscillators, 2);
    pageOf<Filter1Panel>(tab.filters, 0);
    pageOf<Filter2Panel>(tab.filters, 1);
    pageOf<AmpEnvelopePanel>(tab.envelopes, 0);
}

// The menus of the modulation-capable panels target the track's page; the
// envelopes' and LFOs' destination boxes list their own kind and are bound
// to their destination words.
TEST_F(BrennicTabs, TrackTabMenusTargetTheTracksPageAndBoxesListTheirKind)
{
    TheTrackTab tab(processor, 1);
    const struct
    {
        SoundPanel* panel;
        // Not compared with anything: the number is only printed to tell the rows apart when a
        // check fails.
        int sources;
    } menus[] = {{&pageOf<AmpEnvelopePanel>(tab.envelopes, 0), 0x3e00},
                 {&pageOf<FilterEnvelopePanel>(tab.envelopes, 1), 0x1e00},
                 {&pageOf<FilterEnvelopePanel>(tab.envelopes, 2), 0x600},
                 {&pageOf<TrackLFOPanel>(tab.lfos, 0), 0xe00},
                 {&pageOf<TrackLFOPanel>(tab.lfos, 1), 0x200}};
    for (const auto& c : menus)
        EXPECT_EQ(c.panel->getPopupMenu().getPage(), 2) << c.sources;

    // Both boxes of a panel must list the same kind. The kinds are 0 and 1 for the LFOs, 2 and 3
    // for the filter and user envelopes; the modulator pages use 4, checked further down.
    const struct
    {
        DestinationBox* a;
        DestinationBox* b;
        int kind;
    } boxes[] = {{&pageOf<TrackLFOPanel>(tab.lfos, 0).destinationA,
                  &pageOf<TrackLFOPanel>(tab.lfos, 0).destinationB, 0},
                 {&pageOf<TrackLFOPanel>(tab.lfos, 1).destinationA,
                  &pageOf<TrackLFOPanel>(tab.lfos, 1).destinationB, 1},
                 {&pageOf<FilterEnvelopePanel>(tab.envelopes, 1).destinationA,
                  &pageOf<FilterEnvelopePanel>(tab.envelopes, 1).destinationB, 2},
                 {&pageOf<FilterEnvelopePanel>(tab.envelopes, 2).destinationA,
                  &pageOf<FilterEnvelopePanel>(tab.envelopes, 2).destinationB, 3}};
    for (const auto& c : boxes)
    {
        EXPECT_EQ(c.a->getSourceType(), c.kind);
        EXPECT_EQ(c.b->getSourceType(), c.kind);
    }
    // A matching kind does not prove the binding, so three boxes are also checked by their word:
    // an A box on its panel's first destination, a B box on the second, and the second LFO on its
    // own words rather than the first's.
    EXPECT_EQ(pageOf<FilterEnvelopePanel>(tab.envelopes, 1).destinationA.getDestination(), Sound_EnvFilterDest1);
    EXPECT_EQ(pageOf<FilterEnvelopePanel>(tab.envelopes, 2).destinationB.getDestination(), Sound_Env2Dest2);
    EXPECT_EQ(pageOf<TrackLFOPanel>(tab.lfos, 1).destinationA.getDestination(), Sound_Lfo2Dest1);
}

// A track beyond the kit's four sounds shows the last one, and its panels
// target that sound's page.
TEST_F(BrennicTabs, TrackSixShowsTheLastSound)
{
    TheTrackTab tab(processor, 6);
    EXPECT_EQ(&tab.getSound(), &kit.getSound(3));
    // The page follows the sound shown, 3 + 1 = 4; taken from the number passed in it would be 7.
    EXPECT_EQ(tab.getTargetPage(), 4);
    EXPECT_EQ(pageOf<AmpEnvelopePanel>(tab.envelopes, 0).getPopupMenu().getPage(), 4);
    // The destination boxes count pages from 0, so the same sound is 3 here and 4 in the menus.
    EXPECT_EQ(pageOf<SoundModulationTabContent>(tab.modulators, 0).destinationOf(0).getPage(), 3);
}

// The five controller pages, created velocity, aftertouch, mod wheel, pitch
// bend, breath and shown VEL, PB, MW, BRE, AT: each slot on its source's
// words, the boxes on the sound's track with the modulators' list, only the
// velocity with its bipolar switch.
TEST_F(BrennicTabs, ModulatorPagesBindTheirSourcesSlots)
{
    TheTrackTab tab(processor, 1);
    auto& sound = kit.getSound(1);
    using Lookup = const juce::Identifier& (*) (unsigned);
    // Rows stand in the order shown, not in the order of creation, because p is used as the index
    // of the tab. The functions are called with each slot, so a slot bound to a neighbour's word
    // or to another source's is caught.
    const struct
    {
        const char* name;
        Lookup destination;
        Lookup depth;
    } pages[] = {
        {"VELOCITY", &Brennic::getSoundVelocityDestinationIdentifier, &Brennic::getSoundVelocityDepthIdentifier},
        {"PITCH BEND", &Brennic::getSoundPitchBendDestinationIdentifier, &Brennic::getSoundPitchBendDepthIdentifier},
        {"MOD WHEEL", &Brennic::getSoundModWheelDestinationIdentifier, &Brennic::getSoundModWheelDepthIdentifier},
        {"BREATH", &Brennic::getSoundBreathDestinationIdentifier, &Brennic::getSoundBreathDepthIdentifier},
        {"AFTERTOUCH", &Brennic::getSoundAftertouchDestinationIdentifier, &Brennic::getSoundAftertouchDepthIdentifier}};
    for (int p = 0; p < 5; ++p)
    {
        SCOPED_TRACE(pages[p].name);
        auto& page = pageOf<SoundModulationTabContent>(tab.modulators, p);
        EXPECT_EQ(page.getName(), pages[p].name);
        EXPECT_EQ(page.hue, 10);
        ASSERT_EQ(page.getSlotCount(), 5);
        for (unsigned slot = 0; slot < 5; ++slot)
        {
            auto& box = page.destinationOf(static_cast<int>(slot));
            EXPECT_EQ(box.getPage(), 1);
            EXPECT_EQ(box.getSourceType(), 4);
            EXPECT_EQ(box.getDestination(), pages[p].destination(slot));
            EXPECT_EQ(page.depthIdOf(static_cast<int>(slot)), pages[p].depth(slot));
        }
        // A default juce::Identifier is the null one; it is what the pages without a bipolar
        // switch must give back.
        EXPECT_EQ(page.getBipolarId(), p == 0 ? Sound_VelocityBipolar : juce::Identifier());
    }
    // A depth knob writes its slot's word on the tab's sound.
    auto& breath = pageOf<SoundModulationTabContent>(tab.modulators, 3);
    // Page 3 is BREATH and slot 2 its third. The depth is stored with an offset of 128 in the
    // upper byte: 10 becomes 138 << 8 = 35328.
    breath.depthOf(2).setValue(10, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(sound, Brennic::getSoundBreathDepthIdentifier(2)), (10 + 128) << 8);
}

// A control of each section writes its word on the tab's own sound (and the
// kit's level of its track) and follows the unit's.
TEST_F(BrennicTabs, TrackTabControlsAreBoundToTheirSoundsWords)
{
    TheTrackTab tab(processor, 1);
    tab.setSize(1200, 700);
    rig.tick();
    auto& sound = kit.getSound(1);
    // Track 0 serves as the witness: a panel bound to the wrong sound would change its word.
    auto& other = kit.getSound(0);

    auto& osc1 = pageOf<OscillatorTunePanel>(tab.oscillators, 0);
    osc1.levelKnob.setValue(90, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_Osc1Level), 90 << 8);
    EXPECT_NE(BrennicPanelsRig::read(other, Sound_Osc1Level), 90 << 8);
    rig.fromUnit(sound, Sound_Osc1Level, 0x7F00);
    EXPECT_EQ(osc1.levelKnob.getValue(), 127);

    auto& osc2 = pageOf<OscillatorTunePanel>(tab.oscillators, 1);
    osc2.levelKnob.setValue(33, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_Osc2Level), 33 << 8);

    auto& filterEnvelope = pageOf<FilterEnvelopePanel>(tab.envelopes, 1);
    // The depths of the envelopes and LFOs use the whole word, so 1000 is stored as it is and not
    // shifted like the levels.
    filterEnvelope.depth1Knob.setValue(1000, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_EnvFilterDepth1), 1000);
    auto& userEnvelope = pageOf<FilterEnvelopePanel>(tab.envelopes, 2);
    userEnvelope.depth2Knob.setValue(2000, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_Env2Depth2), 2000);

    auto& lfo2 = pageOf<TrackLFOPanel>(tab.lfos, 1);
    lfo2.depth1Knob.setValue(3000, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_Lfo2Depth1), 3000);
    rig.fromUnit(sound, Sound_Lfo1Depth2, 4000);
    EXPECT_EQ(pageOf<TrackLFOPanel>(tab.lfos, 0).depth2Knob.getValue(), 4000);

    auto& mixer = contentOf<SoundMixerPanel>(tab.amp);
    // This level belongs to the kit and not to the sound. Its words count from 1, so the tab of
    // track 1 writes Kit_TrackLevel2: 50 << 8 = 12800.
    mixer.trackLevelKnob.setValue(50, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(kit, Kit_TrackLevel2), 50 << 8);
    EXPECT_NE(BrennicPanelsRig::read(kit, Kit_TrackLevel1), 50 << 8);
    // Here the low byte is not zero: the knob shows 0x12 = 18 and the 0x34 is dropped.
    rig.fromUnit(kit, Kit_TrackLevel2, 0x1234);
    EXPECT_EQ(mixer.trackLevelKnob.getValue(), 0x12);
}

TEST_F(BrennicTabs, TrackTabLayoutAt1200x700)
{
    TheTrackTab tab(processor, 0);
    tab.setSize(1200, 700);
    // The border of 6 leaves an area of 1188 x 688 from (6, 6). Taking 280 off the right leaves
    // 908 for the oscillators, and the inset of 2 on each side makes 904 x 136 at (8, 8).
    EXPECT_EQ(tab.oscillators.getBounds(), Rect(8, 8, 904, 136));
    EXPECT_EQ(tab.soundSettings.getBounds(), Rect(916, 8, 276, 136));
    EXPECT_EQ(tab.modulators.getBounds(), Rect(916, 148, 276, 544));
    // Between the top row and the LFOs remain 688 - 140 - 158 = 390. The envelopes fill that
    // height (386 after the inset) and take 340 of the width, leaving 568 for the filters and the
    // mixer, whose heights of 154 and 155 leave 81 empty below them.
    EXPECT_EQ(tab.filters.getBounds(), Rect(8, 148, 564, 150));
    EXPECT_EQ(tab.amp.getBounds(), Rect(8, 302, 564, 151));
    EXPECT_EQ(tab.envelopes.getBounds(), Rect(576, 148, 336, 386));
    EXPECT_EQ(tab.lfos.getBounds(), Rect(8, 538, 904, 154));
}

// A narrow tab gives its whole width to the right column; a low one leaves
// no band for the filters, the mixer and the envelopes; a tall one caps the
// filters and the mixer.
TEST_F(BrennicTabs, TrackTabLayoutAtItsLimits)
{
    TheTrackTab tab(processor, 0);
    // 292 is exactly the right column's 280 plus both borders of 6, so nothing remains on the
    // left. At 200 the column itself shrinks to 188, which the inset turns into 184.
    for (const int width : {292, 200})
    {
        SCOPED_TRACE(width);
        tab.setSize(width, 700);
        EXPECT_EQ(tab.soundSettings.getWidth(), width - 12 - 4);
        EXPECT_EQ(tab.modulators.getWidth(), width - 12 - 4);
        juce::Component* const leftSections[] = {&tab.oscillators, &tab.filters, &tab.amp, &tab.envelopes,
                                                 &tab.lfos};
        for (auto* left : leftSections)
            EXPECT_EQ(left->getWidth(), 0) << left->getName();
    }
    // 298 is the top row's 140 plus the LFOs' 158, and 12 the two borders; at 310 the band between
    // them is exactly 0 high, and at 250 it would be negative.
    for (const int height : {298 + 12, 250})
    {
        SCOPED_TRACE(height);
        tab.setSize(1200, height);
        EXPECT_EQ(tab.filters.getHeight(), 0);
        EXPECT_EQ(tab.amp.getHeight(), 0);
        EXPECT_EQ(tab.envelopes.getHeight(), 0);
    }
    // The band is now 2000 - 12 - 298 = 1690 high. The filters and the mixer stay at 154 and 155
    // less the inset, while the envelopes stretch down to the LFOs; the 4 between neighbours is
    // two insets of 2.
    tab.setSize(1200, 2000);
    EXPECT_EQ(tab.filters.getHeight(), 150);
    EXPECT_EQ(tab.amp.getHeight(), 151);
    EXPECT_EQ(tab.amp.getY(), tab.filters.getBottom() + 4);
    EXPECT_EQ(tab.envelopes.getBottom() + 4, tab.lfos.getY());
}

TEST_F(BrennicTabs, NoNegativeSizesWhenSmall)
{
    KitTab kitTab(processor);
    FxTab fxTab(processor);
    TheTrackTab trackTab(processor, 0);
    juce::Component* const tabs[] = {&kitTab, &fxTab, &trackTab};
    // The sizes {20, 300} and {300, 20} starve one direction at a time, so a subtraction left
    // unguarded in only the width or only the height shows up on its own.
    for (auto* tab : tabs)
        widgets::testing::expectNoNegativeSizes(*tab, {{0, 0}, {5, 5}, {20, 300}, {300, 20}, {100, 100}});
}

// ---------------------------------------------------------------------------
// Pictures

TEST(BrennicTabPictures, KitTrackAndFxTabs)
{
    {
        // The outer block lets the look and the rig go before the last line delivers what is still
        // queued. Each tab has a block of its own inside it, so one is gone before the next is
        // built on the same rig.
        editor_components::testing::ScopedLook look;
        BrennicPanelsRig rig;
        auto& kit = rig.kit();
        kit.setStringValueFromMachine(Kit_Name, "DEEP PULSE 02");
        kit.getSound(0).setStringValueFromMachine(Sound_Name, "WARM BASS");
        {
            KitTab tab(*rig.processor);
            tab.setSize(1200, 700);
            rig.tick();
            widgets::testing::writePicture(tab, "kit-tab.png");
        }
        {
            TheTrackTab tab(*rig.processor, 0);
            tab.setSize(1200, 700);
            rig.tick();
            widgets::testing::writePicture(tab, "track-tab.png");
        }
        {
            FxTab tab(*rig.processor);
            tab.setSize(1200, 700);
            rig.tick();
            widgets::testing::writePicture(tab, "fx-tab.png");
        }
    }
    widgets::testing::ChangeMessageCounter::deliverPending();
}
} // namespace
} // namespace linqora::brennic
