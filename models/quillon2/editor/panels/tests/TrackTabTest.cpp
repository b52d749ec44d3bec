// A track's page on the Quillon II's own processor: the sections' layout as
// a table with the boxes in their headings, the machine and filter type
// boxes' entries both ways, the modulation tabs, two pages that each follow
// only their own track, the LFOs' live values, and a picture of the page.

#include "models/quillon2/editor/panels/TrackTab.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using quillon2::testing::Quillon2Rig;
using R = juce::Rectangle<int>;
using Panel = MachinePanel<Ferrowane::Settings, Ferrowane::Sound>;
using Ferrowane::filterMachineTypeName;
using Ferrowane::machineTypeName;

// The pages have a macro of their own for the picture folder, which the build must define as a
// string with an absolute path.
juce::File pictureFolder() { return juce::File(LINQORA_PAGE_PICTURES); }

// Stands in for the preset panel: a plain component, not a panel.
struct StubPreset : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colours::darkslateblue);
        // The fill stays 8 pixels inside the component, so its edge shows in the picture. At the
        // 640 x 66 the section gives it, the filled part is 624 x 50.
        g.fillRect(getLocalBounds().reduced(8));
        g.setColour(juce::Colours::white);
        g.drawText("preset", getLocalBounds(), juce::Justification::centred);
    }
};

// The id is the type's number plus 1, because JUCE keeps the id 0 for "nothing selected" and type
// 0 needs an entry too.
struct Entry
{
    int id;
    juce::String text;
};

// Reads the box by position, so the result keeps the order the user sees and a comparison covers
// the order as well as the names.
std::vector<Entry> entries(const juce::ComboBox& box)
{
    std::vector<Entry> out;
    for (int i = 0; i < box.getNumItems(); ++i)
        out.push_back({box.getItemId(i), box.getItemText(i)});
    return out;
}

void expectEntries(const juce::ComboBox& box, const std::vector<Entry>& expected)
{
    const auto listed = entries(box);
    // The sizes must agree before the loop indexes both lists. A failure here leaves this helper,
    // and the calling test carries on with its next check.
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(listed[i].id, expected[i].id) << "entry " << i;
        EXPECT_EQ(listed[i].text, expected[i].text) << "entry " << i;
    }
}

// Counts the box's change messages: a value from the unit sends none.
struct ChangeCounter : juce::ComboBox::Listener
{
    // A box may send its change through the message loop, so the count means something only after
    // the queued messages have been delivered.
    void comboBoxChanged(juce::ComboBox*) override { ++changes; }
    int changes = 0;
};

// The rig belongs to the fixture and the tabs are locals of the tests, so a tab is destroyed
// before the processor, sounds and kit it works on. Several tabs can share the one rig, which the
// two-page test needs.
struct TrackTabTest : widgets::testing::FamilyLookAndFeelTest
{
    // The track counts from zero. Without a preset the factory stays an empty std::function, not
    // one that returns null, and that is the case the empty preset test is about.
    std::unique_ptr<TrackTab> makeTab(int track, bool withPreset = true)
    {
        std::function<std::unique_ptr<juce::Component>()> preset;
        if (withPreset)
            preset = [] { return std::make_unique<StubPreset>(); };
        auto tab = std::make_unique<TrackTab>(trackTabSources(*rig.processor, track, std::move(preset)));
        // The layout test's rectangles hold for exactly this size. Setting it here also means that
        // the pages in the other tests and the picture are laid out.
        tab->setSize(1208, 700);
        return tab;
    }

    // The tick is the rig's and not tied to a track, so each open page gets its chance to react to
    // the value. The test with two pages relies on this to show that the wrong one stays still.
    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int value)
    {
        data.setValueFromMachine(id, value, false);
        rig.tick();
    }

    // The failure message names the parameter, and the starting -1 matches no type or value these
    // tests expect.
    static int stored(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        int value = -1;
        EXPECT_TRUE(data.getValue(id, value)) << id.toString();
        return value;
    }

    // The tab holds the machine panel under a more general type, so getCurrentMachine() can be
    // reached only through this cast to the concrete template instance.
    static Panel& machinePanel(TrackTab& tab)
    {
        auto* panel = dynamic_cast<Panel*>(tab.machinePanel);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    Quillon2Rig rig;
};

// Rounds up to whole pixels, so a text 61.2 wide counts as 62 and is not cut off.
int ceilWidth(const juce::Font& font, const juce::String& text)
{
    return static_cast<int>(std::ceil(font.getStringWidthFloat(text)));
}

TEST_F(TrackTabTest, ColumnsSectionsAndTheHeadingBoxesAt1208x700)
{
    auto tab = makeTab(0);
    // The widest names as the look-and-feel measures them, and "Machine".
    const auto comboFont = tab->machineBox.getLookAndFeel().getComboBoxFont(tab->machineBox);
    int widestMachine = 0;
    // The widths are measured over the tab's own list of types, since they depend on the font, and
    // a longer name added there moves the expected bounds along with the layout.
    for (int type : TrackTab::kMachineTypes)
        widestMachine = std::max(widestMachine, ceilWidth(comboFont, machineTypeName(type)));
    int widestFilter = 0;
    for (int type : TrackTab::kFilterTypes)
        widestFilter = std::max(widestFilter, ceilWidth(comboFont, filterMachineTypeName(type)));
    // 95 is the least width of a box. If the widest name measures 80 the box is 95 wide and starts
    // at 636 - 95 = 541; if it measures 120 the box is 120 wide and starts at 516.
    const int machineBoxWidth = std::max(widestMachine, 95);
    const int filterBoxWidth = std::max(widestFilter, 95);
    const int labelWidth = ceilWidth(tab->machineLabel.getFont(), "Machine");

    // The columns fill the width with gaps of 4: 4 + 640 + 4 + 280 + 4 + 272 + 4 = 1208, and each
    // column ends at 696, 4 above the bottom. The boxes and the label are given in the tab's
    // coordinates: 644 - 8 = 636 is the right edge for the machine box, 928 - 8 = 920 for the
    // filter box.
    testing::expectBounds({
        {"preset", &tab->presetSection, R(4, 4, 640, 90)},
        {"sample", &tab->sampleSection, R(4, 98, 640, 256)},
        {"modulation", &tab->modulationSection, R(4, 358, 640, 338)},
        {"base/width", &tab->baseWidthFilterSection, R(648, 4, 280, 156)},
        {"filter", &tab->filterSection, R(648, 164, 280, 532)},
        {"amp", &tab->ampSection, R(932, 4, 272, 288)},
        {"fx", &tab->fxSection, R(932, 296, 272, 400)},
        // Heading rows: 3 below the section's top, 19 high, 8 free at the right.
        {"machine box", &tab->machineBox, R(636 - machineBoxWidth, 101, machineBoxWidth, 19)},
        {"machine label", &tab->machineLabel, R(636 - machineBoxWidth - 12 - labelWidth, 101, labelWidth, 19)},
        {"filter box", &tab->filterTypeBox, R(920 - filterBoxWidth, 167, filterBoxWidth, 19)},
    });

    // Each section holds its content below its 24-pixel heading; the
    // contents that are no panels of their own fill a holder there.
    testing::expectBounds({
        {"machine panel", tab->machinePanel, R(0, 24, 640, 232)},
        {"preset holder", tab->presetSection.getContent(), R(0, 24, 640, 66)},
        {"preset", tab->presetPanel, R(0, 0, 640, 66)},
        {"modulation page", tab->lfoPanels[0], R(0, 24, 640, 314)},
        {"base/width holder", tab->baseWidthFilterSection.getContent(), R(0, 24, 280, 132)},
        {"base/width", tab->baseWidthFilter, R(0, 0, 280, 132)},
        {"filter", tab->filter, R(0, 24, 280, 508)},
        {"amp", tab->amp, R(0, 0, 272, 264)},
        {"fx", tab->fx, R(0, 0, 272, 376)},
    });
}

TEST_F(TrackTabTest, SectionsWithTheirTitlesAndTheirContentsHues)
{
    auto tab = makeTab(0);
    struct Row
    {
        vostrel::StaticPanel* section;
        const char* title;
        juce::Component* content;
        int hue;
    };
    // The modulation section appears twice because it holds two kinds of pages, LFOs and fixed
    // sources, and the last page of either kind stands for its group. The preset section is
    // missing because its stub carries no hue.
    for (const auto& row : {Row{&tab->sampleSection, "SAMPLE", tab->machinePanel, 10},
                            Row{&tab->baseWidthFilterSection, "BASE / WIDTH FILTER", tab->baseWidthFilter, 11},
                            Row{&tab->filterSection, "FILTER", tab->filter, 11},
                            Row{&tab->ampSection, "AMP", tab->amp, 13},
                            Row{&tab->fxSection, "FX", tab->fx, 14},
                            Row{&tab->modulationSection, "MODULATION", tab->lfoPanels[2], 12},
                            Row{&tab->modulationSection, "MODULATION", tab->modulatorPanels[5], 12}})
    {
        SCOPED_TRACE(row.title);
        EXPECT_TRUE(row.section->isVisible());
        EXPECT_EQ(row.section->heading.getText(), row.title);
        ASSERT_NE(row.content, nullptr);
        // isParentOf() looks through all levels, so a content inside a holder counts as well as
        // one placed directly in the section.
        EXPECT_TRUE(row.section->isParentOf(row.content));
        // The hue is a separate base of the panels, reached by a cast across from the component. A
        // panel without it gives null, which the next line stops on.
        auto* coloured = dynamic_cast<widgets::HasHue*>(row.content);
        ASSERT_NE(coloured, nullptr);
        EXPECT_EQ(coloured->hue, row.hue);
    }
    EXPECT_TRUE(tab->presetSection.isParentOf(tab->presetPanel));
    EXPECT_TRUE(tab->machineLabel.isVisible());
    EXPECT_EQ(tab->machineLabel.getText(), "Machine");
    EXPECT_TRUE(tab->isOpaque());
}

TEST_F(TrackTabTest, TheBoxesOfferTheirSixTypesInOrderWithTheSoundsNames)
{
    auto tab = makeTab(0);
    std::vector<Entry> machines;
    // The order is the one on screen, not the numeric one: type 6 comes before type 4, so the
    // fifth entry has the id 7 and the sixth the id 5.
    for (int type : {0, 1, 2, 3, 6, 4})
        machines.push_back({type + 1, machineTypeName(type)});
    expectEntries(tab->machineBox, machines);
    // The expected names come from the same function the sound uses, so one name written out
    // guards against a list that is consistently wrong. The filter names get the same anchor
    // below.
    EXPECT_EQ(machines[4].text, "Slice");
    // The MIDI machine is never offered.
    EXPECT_EQ(tab->machineBox.indexOfItemId(5 + 1), -1);

    std::vector<Entry> filters;
    // Again the order of the list and not of the numbers: type 4 follows type 1, and type 2 comes
    // last with the id 3.
    for (int type : {0, 1, 4, 3, 5, 2})
        filters.push_back({type + 1, filterMachineTypeName(type)});
    expectEntries(tab->filterTypeBox, filters);
    EXPECT_EQ(filters[0].text, "Multi-Mode");
}

TEST_F(TrackTabTest, AChoiceReachesTheSoundAndTheUnitsValueMovesTheBoxWithoutEcho)
{
    auto tab = makeTab(2);
    auto& sound = rig.sound(2);
    struct Row
    {
        juce::ComboBox* box;
        juce::Identifier id;
        // Both are type numbers; the box's ids are one higher. They have to differ, or the unit's
        // value would not move the box. The checks after the loop use the unit's 3 and 4 once
        // more.
        int chosen, fromUnit;
    };
    for (const auto& row : {Row{&tab->machineBox, Sound_MachineType, 6, 3},
                            Row{&tab->filterTypeBox, Sound_FilterMachineType, 5, 4}})
    {
        SCOPED_TRACE(row.id.toString());
        row.box->setSelectedId(row.chosen + 1, juce::sendNotificationSync);
        EXPECT_EQ(stored(sound, row.id), row.chosen);
        // The user's choice is settled before the counter is attached, so what it counts can only
        // come from the unit's value.
        rig.tick();

        ChangeCounter counter;
        row.box->addListener(&counter);
        fromUnit(sound, row.id, row.fromUnit);
        EXPECT_EQ(row.box->getSelectedId(), row.fromUnit + 1);
        // Without this pass a count of 0 would prove nothing, as a queued change message could
        // still be waiting.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(counter.changes, 0);
        // A box that echoed could also write a different value back, so the sound must still hold
        // exactly what the unit sent.
        EXPECT_EQ(stored(sound, row.id), row.fromUnit);
        // The counter ends with this round of the loop while the box lives on, so it has to be
        // taken off the box's list first.
        row.box->removeListener(&counter);
    }
    // The sections follow the types themselves.
    EXPECT_EQ(machinePanel(*tab).getCurrentMachine(), 3);
    EXPECT_EQ(tab->filter->getCurrentFilterType(), 4);

    // A MIDI machine from the unit shows in the SAMPLE section; the box has
    // no entry for it and shows none.
    fromUnit(sound, Sound_MachineType, 5);
    EXPECT_EQ(machinePanel(*tab).getCurrentMachine(), 5);
    // The id would be 5 + 1 = 6, which is not in the list. The box must fall back to 0 and not
    // keep showing type 3, the machine before it.
    EXPECT_EQ(tab->machineBox.getSelectedId(), 0);
}

TEST_F(TrackTabTest, TheModulationTabsInOrderWithLfo1Shown)
{
    auto tab = makeTab(0);
    const std::vector<juce::String> names{"LFO1",      "LFO2",   "LFO3",       "KEY TR.",   "PITCH BEND",
                                          "VELOCITY", "MOD WHEEL", "BREATH", "AFTERTOUCH"};
    auto& buttons = tab->modulationSection.buttons.tabButtons;
    // The loop below indexes the buttons by the names, so the counts must agree first.
    ASSERT_EQ(buttons.size(), static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(buttons[static_cast<int>(i)]->getButtonText(), names[i]);
    EXPECT_EQ(tab->modulationSection.getCurrentTabIndex(), 0);
    EXPECT_TRUE(buttons[0]->getToggleState());
    // Checks the hidden pages too: with the first tab chosen, a second visible page would lie over
    // it.
    for (size_t i = 0; i < tab->modulationSection.pages.size(); ++i)
        EXPECT_EQ(tab->modulationSection.pages[i]->isVisible(), i == 0) << names[i];
    EXPECT_EQ(tab->modulationSection.heading.getText(), "MODULATION");

    // Each fixed source's page has its four destinations, the velocity's
    // first one bound to its A slot.
    for (auto* page : tab->modulatorPanels)
        EXPECT_EQ(page->destinationBoxes.size(), 4u);
    auto& sound = rig.sound(0);
    // 0x1200 is 18 in the high byte, a value the depth knob can show exactly.
    fromUnit(sound, Sound_VelocityADepth, 0x1200);
    // The fixed sources follow the three LFO tabs, so the velocity's tab index 5 becomes index 2
    // here. The checks below look at its next slot and at another source's first slot, which must
    // both stay at 0.
    auto& velocity = *tab->modulatorPanels[2];
    EXPECT_EQ(velocity.depthKnobs[0]->getValue(), 0x1200);
    EXPECT_EQ(velocity.depthKnobs[1]->getValue(), 0);
    EXPECT_EQ(tab->modulatorPanels[0]->depthKnobs[0]->getValue(), 0);
}

TEST_F(TrackTabTest, ASoundFromTheUnitUpdatesOnlyItsTracksPage)
{
    // Both pages are open before a value arrives, so either could react to the other's sound.
    auto first = makeTab(0);
    auto second = makeTab(1);
    // Values in the parameters' own steps (the coarse ones keep theirs in
    // the high byte).
    const int pan = editor_components::getValueStep(*rig.make(rig.sound(0), Sound_AmpPan));
    const int level = editor_components::getValueStep(*rig.make(rig.kit(), getTrackLevelIdentifier(0)));
    fromUnit(rig.sound(0), Sound_MachineType, 1);
    fromUnit(rig.sound(0), Sound_AmpPan, 20 * pan);
    fromUnit(rig.kit(), getTrackLevelIdentifier(0), 30 * level);

    // The second track's values come after the first's and differ from them. A first page that
    // listened to the wrong sound would now show machine 2 and pan 100 where 1 and 20 are
    // expected.
    fromUnit(rig.sound(1), Sound_MachineType, 2);
    fromUnit(rig.sound(1), Sound_AmpPan, 100 * pan);
    fromUnit(rig.kit(), getTrackLevelIdentifier(1), 90 * level);

    EXPECT_EQ(first->machineBox.getSelectedId(), 1 + 1);
    EXPECT_EQ(second->machineBox.getSelectedId(), 2 + 1);
    EXPECT_EQ(machinePanel(*first).getCurrentMachine(), 1);
    EXPECT_EQ(machinePanel(*second).getCurrentMachine(), 2);
    EXPECT_EQ(first->amp->panKnob.getValue(), 20 * pan);
    EXPECT_EQ(second->amp->panKnob.getValue(), 100 * pan);
    EXPECT_EQ(first->amp->trackLevelSlider.getValue(), 30 * level);
    EXPECT_EQ(second->amp->trackLevelSlider.getValue(), 90 * level);

    // A user's change on one page reaches its own sound only.
    second->amp->panKnob.setValue(70 * pan, juce::sendNotificationSync);
    // Both sounds are read back: the change has to arrive in the second and leave the first at the
    // 20 steps the unit sent earlier.
    EXPECT_EQ(stored(rig.sound(1), Sound_AmpPan), 70 * pan);
    EXPECT_EQ(stored(rig.sound(0), Sound_AmpPan), 20 * pan);
}

TEST_F(TrackTabTest, TheLfoLiveValuesReadTheirTrackAndLfo)
{
    auto& states = rig.processor->getRealtimeStates();
    // The table is indexed by track and then LFO, both from zero, and holds signed values in
    // unsigned bytes. -64 is stored as 192 and must be read as signed again before the division by
    // 127, or it would come out above 1.
    states.lfoOutputs[4][0] = static_cast<uint8_t>(127);
    states.lfoOutputs[4][1] = static_cast<uint8_t>(static_cast<int8_t>(-64));
    states.lfoOutputs[4][2] = static_cast<uint8_t>(static_cast<int8_t>(-127));
    // The neighbouring tracks get other values for the same LFO, so a track index off by one would
    // read 50 / 127 or 60 / 127 instead of -1.
    states.lfoOutputs[3][2] = static_cast<uint8_t>(50);
    states.lfoOutputs[5][2] = static_cast<uint8_t>(60);

    const auto sources = trackTabSources(*rig.processor, 4, {});
    // lfoValue() counts the LFOs from 1 while the table counts from 0, so 1 reads the table's
    // column 0. The numbers just outside, 0 and 4, give 0 and do not read past the row.
    EXPECT_FLOAT_EQ(sources.lfoValue(1), 1.0f);
    EXPECT_FLOAT_EQ(sources.lfoValue(2), -64.0f / 127.0f);
    EXPECT_FLOAT_EQ(sources.lfoValue(3), -1.0f);
    EXPECT_EQ(sources.lfoValue(0), 0.0f);
    EXPECT_EQ(sources.lfoValue(4), 0.0f);
    // A track past the unit's reads the last one's, as its sound is the last.
    states.lfoOutputs[15][0] = static_cast<uint8_t>(10);
    const auto past = trackTabSources(*rig.processor, 20, {});
    EXPECT_FLOAT_EQ(past.lfoValue(1), 10.0f / 127.0f);
    // The addresses are compared, so it has to be the very same sound object and not one with
    // equal content. Track 20 is brought back to 15, the last of 16.
    EXPECT_EQ(&past.sound, &rig.sound(15));

    // Each LFO page's picture follows its own LFO of its track.
    TrackTab tab(sources);
    for (int n = 0; n < 3; ++n)
    {
        // Called by hand in place of the timer, so the test neither waits nor depends on the
        // message loop. The display takes its value in this call.
        tab.lfoPanels[static_cast<size_t>(n)]->timerCallback();
        EXPECT_FLOAT_EQ(tab.lfoPanels[static_cast<size_t>(n)]->waveformDisplay.currentValue, sources.lfoValue(n + 1))
            << "LFO " << n + 1;
    }
}

TEST_F(TrackTabTest, AnEmptyPresetFactoryLeavesItsSectionEmpty)
{
    auto tab = makeTab(0, false);
    // With an empty factory no stub is made, so both the pointer and the section's content are
    // null, and code that uses presetPanel has to allow for that. The section itself keeps its
    // place and its heading.
    EXPECT_EQ(tab->presetPanel, nullptr);
    EXPECT_EQ(tab->presetSection.getContent(), nullptr);
    EXPECT_TRUE(tab->presetSection.isVisible());
    EXPECT_EQ(tab->presetSection.heading.getText(), "PRESET");
}

TEST_F(TrackTabTest, Picture)
{
    auto tab = makeTab(3);
    auto& sound = rig.sound(3);
    // The values are counted in steps and scaled by each parameter's own step below. With a step
    // of 256 the pan's 40 becomes 10240, while a parameter with a step of 1 keeps its number.
    for (const auto& [id, value] : std::vector<std::pair<juce::Identifier, int>>{
             {Sound_FilterMachineType, 4}, {Sound_AmpPan, 40}, {Sound_AmpVolume, 100},
             {Sound_DistDistortion, 70}, {Sound_AmpDelaySend, 50}, {Sound_FilterBase, 30},
             {Sound_FilterWidth, 60}})
        sound.setValueFromMachine(id, value * editor_components::getValueStep(*rig.make(sound, id)), false);
    const auto& level = getTrackLevelIdentifier(3);
    rig.kit().setValueFromMachine(level, 96 * editor_components::getValueStep(*rig.make(rig.kit(), level)), false);
    // One tick after the whole batch is enough, since the values were set directly on the data
    // objects without the fixture's helper.
    rig.tick();
    rig.processor->getRealtimeStates().lfoOutputs[3][0] = static_cast<uint8_t>(80);
    // The live value 80 / 127, about 0.63, reaches the first LFO's display only through this call,
    // so it has to come before the picture is taken.
    tab->lfoPanels[0]->timerCallback();
    testsupport::writeAndCheckPicture(*tab, pictureFolder(), "track-tab.png");
}
} // namespace
} // namespace linqora::quillon2
