/*
 * Tests the plugin processor from the host's side: buses, parameter order, incoming MIDI,
 * shutdown, editor, factory function and the import of legacy project images. Most tests build a
 * TorvasseRig, which owns a processor and its plugin state, and leave the detailed checks to
 * shared helpers that get this model's expected tables. The legacy tests cover both outcomes: an
 * image that is refused with a given report, and one that is converted and stored while the host
 * restores its state.
 */
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorChecks.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/ProjectImage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace linqora::torvasse
{
namespace
{
using Bytes = std::vector<uint8_t>;

// Supplies the shared rig with this model's processor class and its compatible product types.
struct TorvasseRig : editor_core::testing::ModelProcessorRig<TorvasseAudioProcessor>
{
    // The default argument is evaluated anew for each call, so two rigs share a state only when a
    // test passes one in.
    explicit TorvasseRig(std::shared_ptr<editor_core::SynthPluginState> state =
                             std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()))
        : ModelProcessorRig(std::move(state), {})
    {
    }
};

TEST(TorvasseAudioProcessor, TenBusesCarryTheUnitsTwelveChannelsMainAndInputAsPairs)
{
    TorvasseRig rig;
    auto& p = *rig.processor;
    const juce::StringArray names{"Main", "BD 1",       "SD 2",        "RS/CP 3/4", "BT 5",
                                  "LT 6", "MT/HT 7/8", "CH/OH 9/10", "CY/CB 11/12", "Input"};
    ASSERT_EQ(p.getBusCount(false), names.size());
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 10u);
    // The first device channel of each bus. The main pair takes channels 0 and 1, the eight mono
    // buses take 2 to 9, and the input pair takes 10 and 11, which adds up to twelve.
    const int offsets[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int bus = 0; bus < names.size(); ++bus)
    {
        EXPECT_EQ(p.getBus(false, bus)->getName(), names[bus]) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].deviceChannelOffset, offsets[bus]) << bus;
        // Only the first and last buses are pairs. A voice bus with a name such as "RS/CP 3/4" is
        // still one mono channel.
        EXPECT_EQ(entries[static_cast<size_t>(bus)].stereo, bus == 0 || bus == 9) << bus;
    }
    EXPECT_EQ(entries.back().deviceChannelOffset + 2, 12) << "the input pair ends the unit's channels";
    EXPECT_EQ(p.getName(), "Torvasse");
    EXPECT_EQ(p.getTrackCount(), 12);
}

TEST(TorvasseAudioProcessor, TheSidechainRoutingOffersTheUnitsTwelveInputs)
{
    // Four main channels and eight voices make twelve names. This list differs from the bus
    // layout, which has an input pair where this one has the main FX pair.
    TorvasseRig rig;
    EXPECT_EQ(rig.processor->getDeviceChannelNames(),
              (juce::StringArray{"Main L", "Main R", "Main FX L", "Main FX R", "BD", "SD", "RS/CP", "BT", "LT",
                                 "MT/HT", "CH/OH", "CY/CB"}));
}

// --- host parameters -------------------------------------------------------------------

TEST(TorvasseAudioProcessor, HostParametersComeGroupByGroupEachGroupInObjectOrder)
{
    TorvasseRig rig;
    auto& p = *rig.processor;
    auto& kit = p.getKit();
    // The order of this list is the order expected within each host group: twelve sounds, then FX,
    // kit and settings. The prefix is what the parameter names of that source start with.
    std::vector<editor_core::testing::HostParameterSourceView> sources;
    for (int track = 0; track < TorvasseAudioProcessor::kTracks; ++track)
        sources.push_back({kit.getSound(track), "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), "FX "});
    sources.push_back({kit, ""});
    sources.push_back({p.getSettings(), ""});
    const auto runs = editor_core::testing::expectHostParameterPasses(p, sources);
    ASSERT_GE(runs.groupStarts.size(), 3u) << "the sounds declare three host groups";
    // Sources count from 0, so index kTracks is the FX object, directly after the last sound.
    const auto firstFx = runs.sourceStarts[TorvasseAudioProcessor::kTracks];
    // Has to be an ASSERT, because the optional is dereferenced below.
    ASSERT_TRUE(firstFx.has_value());

    const auto& parameters = p.getParameters();
    auto nameOf = [&](int i) { return parameters[i]->getName(100); };
    EXPECT_TRUE(nameOf(0).startsWith("T1 ")) << nameOf(0);
    // The parameter just before the first FX one belongs to track 12, so no other source slips in
    // between them.
    EXPECT_TRUE(nameOf(*firstFx - 1).startsWith("T12 ")) << nameOf(*firstFx - 1);
    EXPECT_TRUE(nameOf(*firstFx).startsWith("FX ")) << nameOf(*firstFx);
    // A later group's sound parameters come only after every group-0 one.
    EXPECT_TRUE(nameOf(runs.groupStarts[1]).startsWith("T")) << nameOf(runs.groupStarts[1]);
    // Shows that the passes go by group: the FX parameters of the first group come before the
    // sounds start over with their second group.
    EXPECT_GT(runs.groupStarts[1], *firstFx);
}

// --- the host's MIDI ---------------------------------------------------------------------

TEST(TorvasseAudioProcessor, HostMidiBecomesTheUnitsNotesAndTheControllersOfItsTwelveTracks)
{
    TorvasseRig rig;
    // Each row pairs the host's bytes with the messages expected at the unit. A note is {3, note};
    // a controller is {2, track, controller, value}, with the track counted from 0. Seven-bit
    // values are multiplied by 256, so pressure 64 becomes 16384. Pitch bend combines its two
    // bytes into 14 bits and doubles them: 0x7F, 0x7F is 16383, sent as 32766.
    editor_core::testing::expectHostMidiSends(
        rig,
        {
            // Channel 16: its note-ons with a velocity are the unit's notes, nothing else.
            {{0x9F, 36, 100}, {{3, 36}}},
            {{0x9F, 36, 0}, {}},
            {{0x8F, 36, 64}, {}},
            {{0xBF, 1, 10}, {}},
            // Channels 13 to 15 carry nothing.
            {{0xDC, 64}, {}},
            {{0xBD, 1, 10}, {}},
            {{0xEE, 0, 64}, {}},
            {{0x9C, 36, 100}, {}},
            // Channels 1 to 12: pressure 1, modulation wheel 2, pitch bend 4, breath 8.
            {{0xD0, 64}, {{2, 0, 1, 16384}}},
            {{0xB4, 1, 10}, {{2, 4, 2, 2560}}},
            {{0xE7, 0x7F, 0x7F}, {{2, 7, 4, 32766}}},
            {{0xEB, 0, 64}, {{2, 11, 4, 16384}}},
            {{0xBB, 2, 5}, {{2, 11, 8, 1280}}},
            {{0xB0, 7, 10}, {}},
            {{0x90, 60, 100}, {}},
            {{0xF8}, {}},
        },
        132);
}

// --- the end -----------------------------------------------------------------------------

TEST(TorvasseAudioProcessor, ItsEndAsksARunningJobToStopAndWaitsForItBeforeTheDataObjectsGo)
{
    // Held by pointer so that the helper can take the rig over and destroy it while a job is still
    // running.
    auto rig = std::make_unique<TorvasseRig>();
    // Moving the pointer leaves the processor where it is, so this reference stays valid until the
    // processor is destroyed. The callback reads through it during that destruction, which works
    // only if the kit outlives the job.
    auto& kit = rig->processor->getKit();
    editor_core::testing::expectTheEndWaitsForARunningJob(std::move(rig), [&kit] {
        // What a read applies when its wait ends.
        int value = 0;
        return kit.getValue(Torvasse::Kit::getTrackLevelIdentifier(0), value);
    });
}

// --- the editor and the factory ----------------------------------------------------------

TEST(TorvasseAudioProcessor, ItsEditorIsTheStandInThatRunsTheUpdateTimer)
{
    TorvasseRig rig;
    ASSERT_TRUE(rig.processor->hasEditor());
    // Declared after the rig and so destroyed before it; in JUCE an editor has to go before its
    // processor.
    std::unique_ptr<juce::AudioProcessorEditor> editor(rig.processor->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    // The period is read after the editor has been created; a value above 0 means that the timer
    // was started.
    EXPECT_GT(rig.updateTimerPeriod->load(), 0);
}

TEST(TorvasseAudioProcessor, TheFactoryBuildsATorvasseProcessorForTheIdentitysProductTypes)
{
    foundation::ScopedReportCapture quiet;
    // The factory returns a plain pointer that the caller owns, as a plugin host would.
    std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
    auto* torvasse = dynamic_cast<TorvasseAudioProcessor*>(processor.get());
    ASSERT_NE(torvasse, nullptr);
    EXPECT_EQ(torvasse->getName(), "Torvasse");
    EXPECT_EQ(torvasse->getBusCount(false), 10);
    // The set is checked at its source and again in the processor's state, since the factory has
    // to hand it on.
    EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{8, 20}));
    EXPECT_EQ(torvasse->getPluginState()->getCompatibleProductTypes(), (std::set<int>{8, 20}));
}

// --- the legacy total recall image -------------------------------------------------------

using editor_core::testing::base64Of;
using editor_core::testing::legacyImageBytes;

// Builds an image of the length that belongs to its version. An unknown version has no sections
// and gets the current size instead, so that version 9 is refused for its number and not for its
// length.
Bytes legacyImage(uint32_t version)
{
    const auto sections = Torvasse::projectImageSections(version);
    return legacyImageBytes(version, sections ? sections->imageSize : Torvasse::kProjectImageSize);
}

TEST(TorvasseLegacyTotalRecall, AnImageThatCannotBeVouchedForLeavesTheStateAsItWas)
{
    // Each row gives the text of the legacy property and the report expected for it. The first row
    // has no property and expects no report. 0x08000000 is version 8 with its bytes reversed,
    // which is 134217728 when read in the computer's order.
    editor_core::testing::expectLegacyRefusals(
        getCompatibleProductTypes(), &TorvasseAudioProcessor::readLegacyTotalRecallData,
        {
            {"no legacy property", std::nullopt, ""},
            {"empty text", juce::String(), editor_core::kLegacyExtractError},
            {"not base 64", juce::String("garbage"), editor_core::kLegacyDecodeError},
            {"a damaged byte count", juce::String("2000000000.AAAA"), editor_core::kLegacyDecodeError},
            {"too short for its version word", base64Of({1, 2, 3, 4, 8, 0}), editor_core::kLegacyDecodeError},
            {"shorter than a version 8 image", base64Of(legacyImageBytes(8, 100000)),
             editor_core::kLegacyDecodeError},
            {"version 9", base64Of(legacyImage(9)), "Legacy total recall image of unknown version 9 kept unconverted"},
            // The version word is read in the computer's order, not the unit's.
            {"version 8 written big-endian", base64Of(legacyImageBytes(0x08000000u, legacyImage(8).size())),
             "Legacy total recall image of unknown version 134217728 kept unconverted"},
        });
}

TEST(TorvasseLegacyTotalRecall, AGoodImageIsStoredRawInTheUnitsByteOrderAndTheLegacyPropertyGoes)
{
    // Version 0 goes through the same path as version 8, and both have to end up with the same
    // stored size.
    for (const uint32_t version : {8u, 0u})
    {
        SCOPED_TRACE(version);
        const auto legacy = legacyImage(version);
        // The expectation comes from the converter itself, so comparing the images shows that the
        // import stores the result unaltered. The header checks further down test the byte order
        // without relying on it.
        const auto expected = Torvasse::convertProjectImage(legacy, version);
        ASSERT_TRUE(expected.converted());

        // Through the host: the processor's import runs while its state is restored.
        TorvasseRig rig;
        const auto stored = editor_core::testing::restoreLegacyState(rig, legacy);
        // Must stop the test on failure, because the checks below read the first eight bytes
        // through iterators.
        ASSERT_EQ(stored.size(), Torvasse::kProjectImageSize);
        EXPECT_TRUE(stored == expected.image) << "the converted image itself, uncompressed";
        // The header's words turned around: the version big-endian, the first word reversed.
        EXPECT_EQ(Bytes(stored.begin() + 4, stored.begin() + 8), (Bytes{0, 0, 0, static_cast<uint8_t>(version)}));
        // The legacy bytes are listed backwards by hand: a 32-bit word that changes byte order has
        // its four bytes reversed.
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), (Bytes{legacy[3], legacy[2], legacy[1], legacy[0]}));
    }
}
} // namespace
} // namespace linqora::torvasse
