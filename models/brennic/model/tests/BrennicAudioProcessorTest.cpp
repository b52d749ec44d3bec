/*
 * Checks the Brennic processor from the outside, as a plugin host and a connected unit would meet
 * it. Most tests build a rig that owns the processor, drive it through one event (an open, host
 * MIDI, an editor request, a restored state) and compare what comes out with literal tables. The
 * shared helpers in editor_core::testing do the driving, so this code mainly supplies the
 * Brennic's own numbers. The legacy image tests at the end cover both sides of one conversion:
 * input that is refused with a message, and a version 22 image that is stored converted.
 */
#include "models/brennic/model/BrennicAudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorChecks.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "foundation/ReportPrint.h"
#include "models/brennic/model/data/LegacyImage.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace linqora::brennic
{
namespace
{
using Bytes = std::vector<uint8_t>;

// The processor type is a parameter so that a test can put a recording subclass in the same rig,
// as the open test does with JobNamingProcessor.
template <typename Processor = BrennicAudioProcessor>
struct BasicRig : editor_core::testing::ModelProcessorRig<Processor>
{
    // The default state is built from the model's own product types, so a plain rig accepts the
    // same units as the plugin. A test that needs another state or other options passes them here.
    explicit BasicRig(std::shared_ptr<editor_core::SynthPluginState> state =
                          std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()),
                      BrennicProcessorOptions options = {})
        : editor_core::testing::ModelProcessorRig<Processor>(std::move(state), {}, std::move(options))
    {
    }
};
using BrennicRig = BasicRig<>;

using JobNamingProcessor = editor_core::testing::JobNamingProcessor<BrennicAudioProcessor>;

TEST(BrennicAudioProcessor, SixBusesCarryTheUnitsChannelsMainAndInputAsPairs)
{
    BrennicRig rig;
    auto& p = *rig.processor;
    const juce::StringArray names{"Main", "Track 1", "Track 2", "Track 3", "Track 4", "Input"};
    ASSERT_EQ(p.getBusCount(false), names.size());
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 6u);
    // Offsets count device channels, not buses: Main takes 0 and 1, so Track 1 starts at 2, and
    // after four single channels the Input pair starts at 6.
    const int offsets[] = {0, 2, 3, 4, 5, 6};
    for (int bus = 0; bus < names.size(); ++bus)
    {
        const bool pair = bus == 0 || bus == 5;
        EXPECT_EQ(p.getBus(false, bus)->getName(), names[bus]) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].deviceChannelOffset, offsets[bus]) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].stereo, pair) << bus;
    }
    // A host that makes the single buses mono gives the four tracks one channel each.
    const auto mono = editor_core::createBusesProperties(getBrennicBusNames(), kBrennicStereoBuses,
                                                         juce::AudioProcessor::wrapperType_VST3,
                                                         juce::PluginHostType::Reason, false);
    // The size is asserted before the loop because the loop indexes by bus. Main and Input must
    // stay pairs even in this layout; only the four tracks shrink to one channel.
    ASSERT_EQ(mono.outputs.size(), 6u);
    for (size_t bus = 0; bus < mono.outputs.size(); ++bus)
        EXPECT_EQ(mono.outputs[bus].defaultLayout.size(), bus == 0 || bus == 5 ? 2 : 1) << bus;
    EXPECT_EQ(p.getName(), "Brennic");
    EXPECT_EQ(p.getTrackCount(), 4);
    // These names cover device channels 0 to 5. The Input pair at offset 6 has no entry among
    // them.
    EXPECT_EQ(p.getDeviceChannelNames(),
              (juce::StringArray{"Main L", "Main R", "Track 1", "Track 2", "Track 3", "Track 4"}));
}

// --- host parameters -------------------------------------------------------------------

TEST(BrennicAudioProcessor, HostParametersComeGroupByGroupInSourceOrderWithTheCvTrackLast)
{
    BrennicRig rig;
    auto& p = *rig.processor;
    auto& kit = p.getKit();
    // Each pair is a source object and the prefix its parameters carry in the host. The order is
    // part of the contract: moving a source shifts the index of every parameter after it.
    const auto runs = editor_core::testing::expectHostParameterPasses(
        p, {{kit.getSound(0), "T1 "},
            {kit.getSound(1), "T2 "},
            {kit.getSound(2), "T3 "},
            {kit.getSound(3), "T4 "},
            {kit.getFx(), "FX "},
            {kit, ""},
            {p.getSettings(), ""},
            {kit.getCv(), "CV "}});
    EXPECT_EQ(p.getParameters().size(), 539);
    EXPECT_EQ(runs.groupStarts, std::vector<int>{0}) << "every host parameter is in group 0";
    // The gaps are the parameter counts: 98 for each sound, 392 to 449 gives 57 for FX, then 15
    // for the kit and 6 for the settings. The CV track fills 470 to 538, which is 69.
    const std::vector<std::optional<int>> starts{0, 98, 196, 294, 392, 449, 464, 470};
    EXPECT_EQ(runs.sourceStarts, starts);
    auto nameOf = [&](int i) { return p.getParameters()[i]->getName(100); };
    EXPECT_EQ(nameOf(0), "T1 Osc1 Coarse Tune");
    bool fxLevel = false;
    // The range 449 to 463 is the kit's own run. The kit has no source prefix, so the "T5 " must
    // come from the parameter itself.
    for (int i = 449; i < 464; ++i)
        fxLevel = fxLevel || nameOf(i) == "T5 Level";
    EXPECT_TRUE(fxLevel) << "the kit's level of the FX track";
}

// --- the host's MIDI ---------------------------------------------------------------------

TEST(BrennicAudioProcessor, HostMidiBecomesTheUnitsNotesAndTheControllersOfItsFourTracks)
{
    // Expected sends are {3, note} for a note and {2, track, mask, value} for a controller.
    // Seven-bit values are scaled by 256, so 10 becomes 2560. A pitch bend is a 14-bit value
    // doubled: bytes 0 and 64 make 8192, sent as 16384, and the top value 16383 becomes 32766. The
    // closing 62 is 2 + 6 * 10.
    BrennicRig rig;
    // The unit's controller records have six track slots: 2 bytes of mask and 10 a track.
    editor_core::testing::expectHostMidiSends(
        rig,
        {
            // Channel 16: its note-ons with a velocity are the unit's notes, nothing else.
            {{0x9F, 36, 100}, {{3, 36}}},
            {{0x9F, 36, 0}, {}},
            {{0xBF, 1, 10}, {}},
            // Channels 5 to 15 carry nothing.
            {{0xB4, 1, 10}, {}},
            {{0xD5, 64}, {}},
            {{0xE6, 0, 64}, {}},
            // Channels 1 to 4: pressure 1, modulation wheel 2, pitch bend 4, breath 8.
            {{0xD0, 64}, {{2, 0, 1, 16384}}},
            {{0xB3, 1, 10}, {{2, 3, 2, 2560}}},
            {{0xE1, 0, 64}, {{2, 1, 4, 16384}}},
            {{0xE2, 0x7F, 0x7F}, {{2, 2, 4, 32766}}},
            {{0xB1, 2, 5}, {{2, 1, 8, 1280}}},
            {{0xB0, 7, 10}, {}},
            {{0x90, 60, 100}, {}},
            {{0xF8}, {}},
        },
        62);
}

// --- opening the unit --------------------------------------------------------------------

TEST(BrennicAudioProcessor, EveryOpenPostsTheTwentyTwoReadsInOrder)
{
    BasicRig<JobNamingProcessor> rig;
    std::vector<std::string> reads{"UpdateKit",      "UpdateKitNameListing", "UpdateActiveKitIndex",
                                   "UpdateSettings", "UpdateGlobals",        "UpdateSoundPool"};
    // One listing read for each of the 16 library banks, which with the six reads above makes 22.
    for (int bank = 0; bank < 16; ++bank)
        reads.push_back("UpdateSoundLibrary");
    ASSERT_EQ(reads.size(), 22u);

    rig.processor->deviceOpened();
    EXPECT_EQ(rig.processor->posted(), reads);
    auto& kit = rig.processor->getKit();
    EXPECT_TRUE(kit.isThreadRunning());
    EXPECT_TRUE(kit.getCv().isThreadRunning());
    EXPECT_TRUE(rig.processor->getBrennicInterface().getGlobals().isThreadRunning());

    // A second open: threads already running stay, every read is posted anew.
    rig.processor->deviceOpened();
    // The record of posted jobs keeps growing across opens, so after the second open the whole
    // list must appear twice, in the same order.
    auto twice = reads;
    twice.insert(twice.end(), reads.begin(), reads.end());
    EXPECT_EQ(rig.processor->posted(), twice);
    rig.processor->deviceClosed();
    EXPECT_FALSE(kit.isThreadRunning());
}

// --- the end -----------------------------------------------------------------------------

TEST(BrennicAudioProcessor, ItsEndAsksARunningJobToStopAndWaitsForItBeforeTheDataObjectsGo)
{
    // The rig lives on the heap so that the helper can take it over and destroy it. The cv
    // reference stays valid after the move, because moving the pointer does not move the rig.
    auto rig = std::make_unique<BrennicRig>();
    auto& cv = rig->processor->getKit().getCv();
    editor_core::testing::expectTheEndWaitsForARunningJob(std::move(rig), [&cv] {
        // What a read applies when its wait ends: the kit's tracks still exist.
        int value = 0;
        // Any parameter of the CV track will do. The lookup succeeds only while the track and its
        // declarations still exist.
        return cv.getValue(cv.getParameterIds(0).front(), value);
    });
}

// --- the editor and the factory ----------------------------------------------------------

TEST(BrennicAudioProcessor, ItsEditorIsTheStandInThatRunsTheUpdateTimer)
{
    BrennicRig rig;
    ASSERT_TRUE(rig.processor->hasEditor());
    // The test owns the editor. It is declared after the rig, so it is destroyed before the
    // processor it belongs to.
    std::unique_ptr<juce::AudioProcessorEditor> editor(rig.processor->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_GT(rig.updateTimerPeriod->load(), 0);
}

TEST(BrennicAudioProcessor, TheFactoryBuildsABrennicProcessorForTheIdentitysProductTypes)
{
    foundation::ScopedReportCapture quiet;
    {
        // The inner block ends this processor's life before the second one is built.
        std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
        auto* brennic = dynamic_cast<BrennicAudioProcessor*>(processor.get());
        ASSERT_NE(brennic, nullptr);
        EXPECT_EQ(brennic->getName(), "Brennic");
        EXPECT_EQ(brennic->getBusCount(false), 6);
        // The same set must reach the plugin state, since the factory and not a rig builds the
        // state here.
        EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{2, 17}));
        EXPECT_EQ(brennic->getPluginState()->getCompatibleProductTypes(), (std::set<int>{2, 17}));
    }
    // A build of the same model under its own name.
    BrennicProcessorOptions options;
    // Only the name is overridden; the model behind it stays the Brennic.
    options.modelName = "Halvern";
    std::unique_ptr<juce::AudioProcessor> named(createPluginFilter(std::move(options)));
    EXPECT_EQ(named->getName(), "Halvern");
}

// --- the legacy total recall image -------------------------------------------------------

using editor_core::testing::base64Of;
using editor_core::testing::legacyImageBytes;

TEST(BrennicLegacyTotalRecall, AnImageThatCannotBeVouchedForLeavesTheStateAsItWas)
{
    // Each row gives the stored property and the message expected for it; a missing property is no
    // error and gives none. The version word sits at bytes 4 to 7, so the six-byte image breaks
    // off in the middle of it.
    editor_core::testing::expectLegacyRefusals(
        getCompatibleProductTypes(), &BrennicAudioProcessor::readLegacyTotalRecallData,
        {
            {"no legacy property", std::nullopt, ""},
            {"not base 64", juce::String("garbage"), editor_core::kLegacyDecodeError},
            {"too short for its version word", base64Of({1, 2, 3, 4, 22, 0}), editor_core::kLegacyDecodeError},
            {"shorter than a version 22 image", base64Of(legacyImageBytes(22, 100000)),
             editor_core::kLegacyDecodeError},
            {"version 23", base64Of(legacyImageBytes(23, 4096)),
             "Legacy total recall image of unknown version 23 kept unconverted"},
        });
}

TEST(BrennicLegacyTotalRecall, AVersion22ImageRestoredByTheHostIsStoredInTheUnitsByteOrder)
{
    // The section table supplies the exact image size, so the input is a complete version 22 image
    // and not one that would be refused as too short.
    const auto sections = Brennic::legacyImageSections(22);
    ASSERT_TRUE(sections.has_value());
    const auto legacy = legacyImageBytes(22, sections->imageSize);
    // The buffer must have exactly this size, because the span below has a fixed extent and the
    // conversion relies on it.
    Bytes expected(Brennic::kLegacyImageSize);
    ASSERT_EQ(Brennic::convertByteOrderByVersion(legacy, std::span<uint8_t, Brennic::kLegacyImageSize>(expected)),
              Brennic::LegacyImageRefusal::none);

    BrennicRig rig;
    const auto stored = editor_core::testing::restoreLegacyState(rig, legacy);
    // Checked before the byte comparisons, since the last one reads bytes 4 to 7.
    ASSERT_EQ(stored.size(), Brennic::kLegacyImageSize);
    EXPECT_TRUE(stored == expected) << "the converted image itself, uncompressed";
    // The version word again, now with its high byte first.
    EXPECT_EQ(Bytes(stored.begin() + 4, stored.begin() + 8), (Bytes{0, 0, 0, 22}));
}
} // namespace
} // namespace linqora::brennic
