// The Quillon track tab: its sections with their panels bound to the track's
// sound, the machine selector both ways with the sound's re-read, a panel's
// LFO destination entry on the track's sound, the layout and its picture.

#include "models/quillon/editor/TrackTab.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/testing/LogCapture.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/editor/panels/EnvelopePanels.h"
#include "models/quillon/editor/panels/FilterPanels.h"
#include "models/quillon/editor/panels/LfoPanel.h"
#include "models/quillon/editor/panels/SampleMachinePanels.h"
#include "models/quillon/editor/panels/SoundNamePanel.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>
#include <linqora/testing/WaitFor.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace linqora::quillon
{
namespace
{
#ifndef LINQORA_EDITOR_PICTURES
#define LINQORA_EDITOR_PICTURES "gallery/quillon-editor"
#endif

using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;
using Rect = juce::Rectangle<int>;

constexpr int kWidth = 1200;
constexpr int kHeight = 500;
// Counted from zero: this is the sixth track, whose levels are Kit_TrackLevel6 and
// Settings_TrackLevel6.
constexpr int kTrack = 5;
// The type that a read request for a sound carries in its header; the index beside it is the
// track.
constexpr uint8_t kSoundRecord = 4;

// Plays the unit's side of the connection. Values go into the data objects as if the unit had sent
// them and a tick delivers them to the tab, while the re-reads that the tab asks for are counted
// as requests on the link. Nothing answers those requests, so their jobs stay open until reads()
// releases them.
struct QuillonTrackTabTest : ::testing::Test
{
    QuillonTrackTabTest()
    {
        enableRequests();
        // Throws away what the link has gathered during the setup, so that reads() finds only what
        // a test caused.
        rig.link->take();
    }

    // Jobs that still wait for an answer are ended here, while the rig and its worker exist.
    ~QuillonTrackTabTest() override { releaseReads(); }

    // Runs the update timer's callback by hand, so the test decides when queued values reach their
    // listeners.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // The tab of track 5 at its full size; the first tick delivers what the
    // sound holds unless the test wants to look before it.
    std::unique_ptr<TrackTab> make(bool firstTick = true)
    {
        auto tab = std::make_unique<TrackTab>(*rig.processor, kTrack, sound);
        tab->setSize(kWidth, kHeight);
        // This tick also makes the tab ask for a re-read of its sound, so a test that counts
        // re-reads calls reads() once after make() to clear it.
        if (firstTick)
            tick();
        return tab;
    }

    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int value)
    {
        data.setValueFromMachine(id, value, false);
        tick();
    }

    static int value(const editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        // A failed lookup is reported but does not end the test; the odd start value then keeps
        // the result from matching an expected one by chance.
        int out = -12345;
        EXPECT_TRUE(data.getValue(id, out)) << id.toString();
        return out;
    }

    // The value the unit holds once the sound has sent what it queued: its
    // own unless the editor wrote another.
    static std::optional<int> sent(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        // The queue has to go out first: a write still waiting in it would not yet show in the
        // last known value, and a wrong echo to the unit would be missed.
        data.processPendingUpdates();
        return data.getLastKnownValue(id);
    }

    // The unit takes read requests from now on, as once it is open.
    void enableRequests()
    {
        editor_core::LqAsyncDataHeader header;
        header.connection = 0xE1; // channel 1
        header.version = editor_core::LqAsyncDataHeader::kVersion;
        // Counts up before use, so the first frame has number 1 and each later one a new number,
        // as reads() sends another frame at its end.
        header.seqNr = ++unitSeqNr;
        header.replySeqNr = editor_core::LqAsyncDataHeader::kNoReply;
        header.cmd = editor_core::AsyncCommand::kRequestsEnabled;
        const auto frame = editor_core::testing::makeFrame(header, {});
        auto& worker = rig.processor->getAsyncWorker();
        // The frame enters where received bytes are handled, so the worker learns of it by the
        // same path as from a real unit.
        worker.getIoProcessor().handleReceivedAsyncData(frame.data(), static_cast<int>(frame.size()));
        // The state is polled because it need not have changed when the call above returns. A
        // failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(testsupport::waitFor([&] { return worker.areRequestsEnabled(); }));
    }

    // The update jobs posted since the last call, each seen as its read
    // request on the wire: their {type, index}. The unit never answers; the
    // requests are then released, which ends their jobs at once, and the
    // unit takes requests again.
    std::vector<std::pair<int, int>> reads()
    {
        // Has to be read before the release below. Since the previous call waited until no job was
        // left, the number covers just the jobs posted since then.
        const int posted = rig.processor->getJobCount();
        std::vector<std::pair<int, int>> seen;
        // Each look takes the bytes that have arrived meanwhile and adds their requests to the
        // list. With no job posted the condition holds at the first look, and a request found
        // there is still returned.
        EXPECT_TRUE(testsupport::waitFor([&] {
            editor_core::testing::WireReader reader;
            reader.readAll(rig.link->take());
            for (const auto& t : reader.onChannel(1))
                if (t.header.cmd == editor_core::AsyncCommand::kReadRequest)
                    seen.emplace_back(t.header.type, t.header.index);
            return static_cast<int>(seen.size()) >= posted;
        })) << posted << " jobs, " << seen.size() << " reads";
        {
            // Each released read logs its failure.
            foundation::testing::LogCapture quiet;
            rig.processor->getAsyncWorker().clearPendingRequests();
            // Waits until the released jobs have really ended; one left over would be counted
            // again by the next call.
            EXPECT_TRUE(testsupport::waitFor([&] { return rig.processor->getJobCount() == 0; }));
        }
        enableRequests();
        return seen;
    }

    void releaseReads()
    {
        // With no job open there is nothing to release, and the round of polling and enabling is
        // spared.
        if (rig.processor->getJobCount() > 0)
            reads();
    }

    // The result to compare reads() with: a count of 1 gives {{4, 5}}, and 0 gives an empty list.
    // Comparing whole lists also catches a read of another type or another track.
    static std::vector<std::pair<int, int>> soundReads(int count)
    {
        return std::vector<std::pair<int, int>>(static_cast<size_t>(count), {kSoundRecord, kTrack});
    }

    editor_components::testing::ScopedLook look;
    testing::QuillonRig rig;
    Quillon::Kit& kit = rig.processor->getKit();
    Quillon::Settings& settings = rig.processor->getSettings();
    Quillon::Sound& sound = kit.getSound(kTrack);
    // Declared before the scoped runner that refers to it, and so destroyed after it.
    RecordingRunner runner;
    ScopedMenuRunner scopedRunner{runner};
    uint32_t unitSeqNr = 0;
};

// Gives null both for a section without content and for content of another type, so a test can use
// the result as its check.
template <typename P>
P* contentOf(vostrel::StaticPanel& section)
{
    return dynamic_cast<P*>(section.getContent());
}

TEST_F(QuillonTrackTabTest, EverySectionHoldsItsPanelTitledAndHued)
{
    auto tab = make();
    struct Case
    {
        vostrel::StaticPanel* section;
        const char* title;
        // Worked out while the table is built, because the type to look for differs from row to
        // row and cannot be kept in it.
        bool holdsItsPanel;
        int hue;
    };
    auto& t = *tab;
    const Case cases[] = {
        {&t.sample, "SAMPLE", contentOf<MachinePanel>(t.sample) != nullptr, 10},
        {&t.soundSettings, "SOUND SETTINGS", contentOf<SoundNamePanel>(t.soundSettings) != nullptr,
         SoundNamePanel::kHue},
        {&t.baseWidthFilter, "1. BASE-WIDTH FILTER", contentOf<BaseWidthFilterPanel>(t.baseWidthFilter) != nullptr,
         11},
        {&t.multimodeFilter, "2. MULTIMODE FILTER", contentOf<EnvelopePanel>(t.multimodeFilter) != nullptr, 11},
        {&t.amp, "AMP", contentOf<AmpEnvelopePanel>(t.amp) != nullptr, 13},
        {&t.sampleRateReduction, "SAMPLE RATE REDUCTION",
         contentOf<SampleRateReductionPanel>(t.sampleRateReduction) != nullptr, SampleRateReductionPanel::kHue},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.section->heading.getText(), c.title);
        EXPECT_TRUE(c.holdsItsPanel);
        // Fatal, as the next line reads the hue through this pointer.
        ASSERT_NE(c.section->getContent(), nullptr);
        EXPECT_EQ(c.section->getContent()->hue, c.hue);
        EXPECT_TRUE(c.section->isVisible());
        EXPECT_EQ(c.section->getParentComponent(), tab.get());
    }

    // The modulation section is checked apart from the table, since it holds two pages behind tab
    // buttons instead of a single panel.
    EXPECT_EQ(t.modulation.heading.getText(), "MODULATION");
    ASSERT_EQ(t.modulation.pages.size(), 2u);
    ASSERT_EQ(t.modulation.buttons.tabButtons.size(), 2);
    EXPECT_EQ(t.modulation.buttons.tabButtons[0]->getButtonText(), "LFO1");
    EXPECT_EQ(t.modulation.buttons.tabButtons[1]->getButtonText(), "LFO2");
    EXPECT_EQ(t.modulation.getCurrentTabIndex(), std::optional<int>(0));
    auto* lfo1 = dynamic_cast<LfoPanel*>(t.modulation.pages[0].get());
    auto* lfo2 = dynamic_cast<LfoPanel*>(t.modulation.pages[1].get());
    ASSERT_NE(lfo1, nullptr);
    ASSERT_NE(lfo2, nullptr);
    EXPECT_TRUE(lfo1->isVisible());
    EXPECT_FALSE(lfo2->isVisible());
    // Both pages are of the same class, so only their parameters, display entries and modulator
    // tell them apart. A mix-up would let one page edit the other LFO.
    EXPECT_EQ(lfo1->getParameterIds(),
              (LfoPanel::ParameterIds{Sound_LfoSpeed, Sound_LfoMult, Sound_LfoFade, Sound_LfoTrig, Sound_LfoStart,
                                      Sound_LfoWaveform, Sound_LfoDest, Sound_LfoDepth}));
    EXPECT_EQ(lfo2->getParameterIds(),
              (LfoPanel::ParameterIds{Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Fade, Sound_Lfo2Trig,
                                      Sound_Lfo2Start, Sound_Lfo2Waveform, Sound_Lfo2Dest, Sound_Lfo2Depth}));
    EXPECT_EQ(lfo1->getModulationDisplayEntries(), LfoPanel::kLfo1DisplayEntries);
    EXPECT_EQ(lfo2->getModulationDisplayEntries(), LfoPanel::kLfo2DisplayEntries);
    EXPECT_EQ(lfo1->destinationBox.getModulator(), DestinationBox::lfo1);
    EXPECT_EQ(lfo2->destinationBox.getModulator(), DestinationBox::lfo2);
    for (auto* lfo : {lfo1, lfo2})
    {
        EXPECT_EQ(lfo->hue, 12);
        EXPECT_EQ(lfo->getTrack(), kTrack);
    }

    EXPECT_EQ(t.machineLabel.getText(), "Machine");
    EXPECT_EQ(t.machineSelector.getName(), "");
    ASSERT_EQ(t.machineSelector.getNumItems(), 4);
    const char* names[] = {"One-shot", "Werp", "Repitch", "Slice"};
    for (int i = 0; i < 4; ++i)
    {
        // The ids start at 1 because a JUCE combo box uses 0 for no selection.
        EXPECT_EQ(t.machineSelector.getItemId(i), i + 1);
        EXPECT_EQ(t.machineSelector.getItemText(i), names[i]);
    }
    EXPECT_TRUE(t.isOpaque());
}

// Each panel follows this track's sound (and this track's levels), not
// another's.
TEST_F(QuillonTrackTabTest, ThePanelsFollowTheTracksSoundAndLevels)
{
    auto tab = make();
    auto* machine = contentOf<MachinePanel>(tab->sample);
    auto* name = contentOf<SoundNamePanel>(tab->soundSettings);
    auto* baseWidth = contentOf<BaseWidthFilterPanel>(tab->baseWidthFilter);
    auto* multimode = contentOf<EnvelopePanel>(tab->multimodeFilter);
    auto* ampPanel = contentOf<AmpEnvelopePanel>(tab->amp);
    ASSERT_TRUE(machine && name && baseWidth && multimode && ampPanel);

    EXPECT_EQ(&name->getSound(), &sound);
    EXPECT_EQ(baseWidth->getBaseId(), Sound_FilterBase);
    EXPECT_EQ(baseWidth->getWidthId(), Sound_FilterWidth);

    auto& other = kit.getSound(0);
    // The same change is made to the sound of track 0 first and must not show; the panel then has
    // to follow it on its own sound.
    fromUnit(other, Sound_MachineType, kMachineSlice);
    EXPECT_EQ(machine->getCurrentMachine(), kMachineSamplePlayer);

    fromUnit(sound, Sound_MachineType, kMachineSlice);
    EXPECT_EQ(machine->getCurrentMachine(), kMachineSlice);
    // The sound keeps this value in the upper byte: 2 << 8 is 512, and the panel reports 2. The
    // filter base below works alike, with 10240 shown as 40.
    fromUnit(sound, Sound_FilterType, 2 << 8);
    EXPECT_EQ(multimode->getFilterState().deviceValue, 2);
    fromUnit(sound, Sound_FilterBase, 40 << 8);
    EXPECT_EQ(baseWidth->baseSlider.getValue(), 40.0);

    // Track 1 gets another level than track 6, so a knob bound to the wrong track would show 100
    // instead of 50. The settings' levels differ from the kit's for the same reason.
    fromUnit(kit, Kit_TrackLevel1, 100 << 8);
    fromUnit(kit, Kit_TrackLevel6, 50 << 8);
    EXPECT_EQ(ampPanel->trackLevelKnob.getValue(), 50.0) << "the kit's level of track 6";
    fromUnit(settings, Settings_TrackLevel1, 90 << 8);
    fromUnit(settings, Settings_TrackLevel6, 25 << 8);
    EXPECT_EQ(ampPanel->globalTrackLevelKnob.getValue(), 25.0) << "the settings' level of track 6";
}

TEST_F(QuillonTrackTabTest, TheFirstTickShowsTheSoundsMachineAndRereadsTheSound)
{
    // Set before the tab exists and without a tick, so the value waits for the first delivery.
    sound.setValueFromMachine(Sound_MachineType, kMachineWarp, false);
    auto tab = make(false);
    EXPECT_EQ(tab->machineSelector.getSelectedId(), 0) << "nothing before the first tick";
    EXPECT_EQ(rig.processor->getJobCount(), 0);
    tick();
    // Id 2 is the second item, Werp.
    EXPECT_EQ(tab->machineSelector.getSelectedId(), 2);
    EXPECT_EQ(reads(), soundReads(1));
    // The machine has not changed since the last tick, so this one must bring no further re-read.
    tick();
    EXPECT_EQ(reads(), soundReads(0)) << "an unchanged machine is not heard again";
}

TEST_F(QuillonTrackTabTest, AMachineTypeFromTheUnitSelectsItsItemQuietlyAndRereadsTheSound)
{
    auto tab = make();
    // Clears the re-read caused by the first tick in make().
    reads();
    int callbacks = 0;
    // The tab's own handler is copied into the lambda before it is replaced, so it still runs and
    // a selection that did notify would have its full effect.
    tab->machineSelector.onChange = [&, chosen = tab->machineSelector.onChange] {
        ++callbacks;
        chosen();
    };
    struct Case
    {
        int type;
        int item; // -1: none
        const char* text;
    };
    // Each type differs from the one before it, so every round has a change to deliver. The last
    // one is Warp, which the checks after this loop expect to find in the sound.
    for (const auto& c : {Case{kMachineRepitch, 2, "Repitch"}, Case{kMachineSlice, 3, "Slice"},
                          Case{kMachineSamplePlayer, 0, "One-shot"}, Case{kMachineWarp, 1, "Werp"}})
    {
        SCOPED_TRACE(c.type);
        fromUnit(sound, Sound_MachineType, c.type);
        EXPECT_EQ(tab->machineSelector.getSelectedItemIndex(), c.item);
        EXPECT_EQ(tab->machineSelector.getText(), c.text);
        EXPECT_EQ(reads(), soundReads(1)) << "one re-read of this track's sound";
        // A combo box can also notify by a queued message, so the count means something only after
        // the queue has been delivered.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(sent(sound, Sound_MachineType), c.type) << "nothing goes back";
    }

    // The sound keeps its machine type within the four, so a type without
    // an item can only be heard, not stored: it empties the selector.
    for (const int type : {4, -1, 256})
    {
        SCOPED_TRACE(type);
        // Calls the listener directly and so passes by the sound, which keeps its own type. The
        // value 256 would turn into 0 if it were cut to one byte, and would then wrongly select an
        // item.
        tab->valueChanged(&sound, Sound_MachineType, type);
        EXPECT_EQ(tab->machineSelector.getSelectedItemIndex(), -1);
        EXPECT_EQ(tab->machineSelector.getText(), "");
        // The sound is read again even when its type has no item.
        EXPECT_EQ(reads(), soundReads(1));
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(sent(sound, Sound_MachineType), kMachineWarp);
    }

    // Another parameter of the sound is no machine.
    tab->valueChanged(&sound, Sound_FilterBase, kMachineSlice);
    EXPECT_EQ(tab->machineSelector.getSelectedItemIndex(), -1);
    EXPECT_EQ(reads(), soundReads(0));
}

TEST_F(QuillonTrackTabTest, AChosenMachineIsWrittenAndItsEchoSelectsItAgain)
{
    // Starts on a machine that the first case does not choose, because a combo box does not notify
    // when its selection stays the same.
    sound.setValueFromMachine(Sound_MachineType, kMachineWarp, false);
    auto tab = make();
    reads();
    struct Case
    {
        int item;
        int written;
    };
    for (const auto& c : {Case{4, kMachineSlice}, Case{1, kMachineSamplePlayer}, Case{3, kMachineRepitch}})
    {
        SCOPED_TRACE(c.item);
        // The synchronous notification runs the tab's handler within this call, so the written
        // value can be read on the next line.
        tab->machineSelector.setSelectedId(c.item, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, Sound_MachineType), c.written);
        EXPECT_EQ(sent(sound, Sound_MachineType), c.written) << "the choice goes to the unit";
        // Choosing a machine asks for no re-read by itself. It follows from the tick below, when
        // the sound reports its new type and the tab hears it like one from the unit.
        EXPECT_EQ(reads(), soundReads(0)) << "not before the sound reports it";
        tick();
        EXPECT_EQ(tab->machineSelector.getSelectedId(), c.item);
        EXPECT_EQ(contentOf<MachinePanel>(tab->sample)->getCurrentMachine(), c.written);
        EXPECT_EQ(reads(), soundReads(1));
    }
    EXPECT_EQ(value(kit.getSound(0), Sound_MachineType), 0) << "only this track's sound";
}

// The sample player's sample slot is word 20 of the sound; both LFOs may
// modulate it.
TEST_F(QuillonTrackTabTest, ALfoDestinationEntryPointsThatLfoOfTheTracksSoundAtTheParameter)
{
    auto tab = make();
    auto* machine = contentOf<MachinePanel>(tab->sample);
    ASSERT_NE(machine, nullptr);
    auto* panel = dynamic_cast<SamplePanel*>(machine->getPanel(kMachineSamplePlayer));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_EQ(panel->getIdentifier(SampleMachinePanel::sampleSlotCell), Sound_SampleSlot);
    // Fixes where the expected 5120 comes from: the destination number goes into the upper byte,
    // and 20 << 8 is 5120.
    ASSERT_EQ(sound.getParameterInfo(Sound_SampleSlot)->destinationNumber, 20);
    // Both destinations start from a known 0, so each change below can be put down to one answer.
    fromUnit(sound, Sound_LfoDest, 0);
    fromUnit(sound, Sound_Lfo2Dest, 0);
    auto& other = kit.getSound(0);
    const int otherLfo2 = value(other, Sound_Lfo2Dest);

    struct Case
    {
        int answer;
        int lfo1, lfo2;
    };
    // The cases build on each other. Answer 0, which a JUCE menu gives when it is dismissed,
    // changes nothing; 100 points the second LFO at the slot; 25 then does so for the first while
    // the second keeps its 5120; 99998 leaves both alone.
    for (const auto& c : {Case{0, 0, 0}, Case{100, 0, 5120}, Case{25, 5120, 5120}, Case{99998, 5120, 5120}})
    {
        SCOPED_TRACE(c.answer);
        const int shown = runner.shown;
        auto& knob = panel->sampleSlotKnob;
        panel->mouseDown(
            clickAt(*panel, knob.getBounds().getCentre(), juce::ModifierKeys::rightButtonModifier));
        // Exactly one menu has to have opened, since the answer below is given to it.
        ASSERT_EQ(runner.shown, shown + 1);
        runner.answer(c.answer);
        EXPECT_EQ(value(sound, Sound_LfoDest), c.lfo1);
        EXPECT_EQ(value(sound, Sound_Lfo2Dest), c.lfo2);
        EXPECT_EQ(sent(sound, Sound_Lfo2Dest), c.lfo2);
    }
    EXPECT_EQ(value(other, Sound_Lfo2Dest), otherLfo2) << "another track's sound keeps its destination";
}

TEST_F(QuillonTrackTabTest, TheSectionsAndTheSelectorTakeTheirCells)
{
    auto tab = make();
    // At full size the sections stand 4 apart: the sound settings end at 6 + 116 = 122 and the
    // sample section starts at 126. The last column ends at 964 + 234 = 1198 and the lowest
    // sections at 498, each 2 short of the edge. The selector's right edge at 662 lies 18 inside
    // the left column, and the label ends 4 before the selector.
    struct Case
    {
        int w, h;
        Rect soundSettings, sample, modulation, baseWidth, multimode, reduction, amp, selector, label;
    };
    // clang-format off
    const Case cases[] = {
        {kWidth, kHeight, {4, 6, 676, 116}, {4, 126, 676, 222}, {4, 352, 676, 146}, {684, 6, 276, 152},
         {684, 162, 276, 336}, {964, 6, 234, 116}, {964, 126, 234, 372}, {530, 130, 132, 18}, {476, 126, 50, 26}},
        // The middle column's second filter gets 296 - 156 rows, the left
        // column has none left for the modulation.
        {kWidth, 300, {4, 6, 676, 116}, {4, 126, 676, 172}, {4, 302, 676, 0}, {684, 6, 276, 152},
         {684, 162, 276, 136}, {964, 6, 234, 116}, {964, 126, 234, 172}, {530, 130, 132, 18}, {476, 126, 50, 26}},
        // A wider tab gives the right column the rest.
        {1400, kHeight, {4, 6, 676, 116}, {4, 126, 676, 222}, {4, 352, 676, 146}, {684, 6, 276, 152},
         {684, 162, 276, 336}, {964, 6, 434, 116}, {964, 126, 434, 372}, {530, 130, 132, 18}, {476, 126, 50, 26}},
        // Narrower than the left column: the middle and right get nothing,
        // and the label takes what the selector leaves of the heading.
        {200, 40, {4, 6, 194, 32}, {4, 42, 194, 0}, {4, 42, 194, 0}, {202, 6, 0, 32}, {202, 42, 0, 0},
         {202, 6, 0, 32}, {202, 42, 0, 0}, {48, 46, 132, 0}, {4, 42, 40, 0}},
        {0, 0, {4, 6, 0, 0}, {4, 6, 0, 0}, {4, 6, 0, 0}, {4, 6, 0, 0}, {4, 6, 0, 0}, {4, 6, 0, 0}, {4, 6, 0, 0},
         {8, 10, 0, 0}, {4, 6, 0, 0}},
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.w) + " x " + juce::String(c.h));
        // The same tab goes through all sizes, so no layout may depend on the one before. The
        // first size is the one make() has already set, which checks the initial layout.
        tab->setSize(c.w, c.h);
        EXPECT_EQ(tab->soundSettings.getBounds(), c.soundSettings);
        EXPECT_EQ(tab->sample.getBounds(), c.sample);
        EXPECT_EQ(tab->modulation.getBounds(), c.modulation);
        EXPECT_EQ(tab->baseWidthFilter.getBounds(), c.baseWidth);
        EXPECT_EQ(tab->multimodeFilter.getBounds(), c.multimode);
        EXPECT_EQ(tab->sampleRateReduction.getBounds(), c.reduction);
        EXPECT_EQ(tab->amp.getBounds(), c.amp);
        EXPECT_EQ(tab->machineSelector.getBounds(), c.selector);
        EXPECT_EQ(tab->machineLabel.getBounds(), c.label);
    }
}

TEST_F(QuillonTrackTabTest, Picture)
{
    sound.setValueFromMachine(Sound_MachineType, kMachineSamplePlayer, false);
    sound.setValueFromGui2(Sound_Name, "KICK DEEP");
    auto tab = make();
    tick();
    const auto image =
        linqora::testsupport::writeAndCheckPicture(*tab, juce::File(LINQORA_EDITOR_PICTURES), "track-tab.png");
    // Fatal, because the pixel checks below count on these dimensions.
    ASSERT_EQ(image.getWidth(), kWidth);
    ASSERT_EQ(image.getHeight(), kHeight);
    const auto background = tab->findColour(TrackTab::kBackgroundColourId);
    // The sections start at column 4 and row 6, so both of these points lie outside all of them.
    EXPECT_EQ(image.getPixelAt(0, 250), background) << "the empty left columns";
    EXPECT_EQ(image.getPixelAt(600, 1), background) << "the empty top rows";
    // Every section draws its panel over the background below its heading
    // (the name and the reduction panels leave most of theirs plain).
    for (auto* section : {static_cast<vostrel::StaticPanel*>(&tab->soundSettings), &tab->sample,
                          static_cast<vostrel::StaticPanel*>(&tab->modulation), &tab->baseWidthFilter,
                          &tab->multimodeFilter, &tab->sampleRateReduction, &tab->amp})
    {
        // The heading is cut off, as its text alone would otherwise make an empty section pass.
        const auto content = section->getBounds().withTrimmedTop(section->headingHeight);
        int samples = 0, differing = 0;
        // Looks at every third pixel in both directions, which is enough for a share and saves
        // most of the work.
        for (int y = content.getY(); y < content.getBottom(); y += 3)
            for (int x = content.getX(); x < content.getRight(); x += 3, ++samples)
                differing += image.getPixelAt(x, y) != background ? 1 : 0;
        // More than one in a hundred has to differ: of 6000 samples 60 are too few and 61 are
        // enough. A section without any content area gives 0 > 0 and fails as well.
        EXPECT_GT(differing * 100, samples) << section->getName() << ": " << differing << " of " << samples;
    }
}
} // namespace
} // namespace linqora::quillon
