/*
 * Covers two helpers for panels: an updater that limits how often it runs, and the lists of
 * modulation destinations by section. The updater tests call the timer and deliver posted updates
 * by hand, so no real time passes. The list tests compare which sections a source type offers and
 * which identifiers a section holds for sounds and for the FX track.
 */
#include "models/pembrak/editor/binding/PanelSupport.h"

#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
struct CountingUpdater : AsyncUpdaterWithCappedFrequency
{
    void handleAsyncUpdate() override { ++updates; }
    // Delivers a posted update, as the message loop would.
    void deliver() { handleUpdateNowIfNeeded(); }
    int updates = 0;
};

// The timer's ticks are called by hand: each stands for one interval gone.
TEST(CappedUpdater, MergesRequestsWithinAnIntervalAndStopsWhenIdle)
{
    // JUCE timers and async updates rely on the message manager, so it is created before the
    // updater.
    juce::MessageManager::getInstance();
    CountingUpdater updater;
    updater.triggerUpdate();
    EXPECT_TRUE(updater.isTimerRunning());
    EXPECT_EQ(updater.getTimerInterval(), 100);
    updater.deliver();
    EXPECT_EQ(updater.updates, 1) << "the first request runs at once";

    // The timer is still running from the first request, so these two are merely remembered and
    // nothing is posted.
    updater.triggerUpdate();
    updater.triggerUpdate();
    EXPECT_FALSE(updater.isUpdatePending()) << "later requests wait for the tick";
    updater.deliver();
    EXPECT_EQ(updater.updates, 1);
    // The tick posts one update for both requests and keeps the timer going, so the next request
    // is held back as well.
    updater.timerCallback();
    updater.deliver();
    EXPECT_EQ(updater.updates, 2) << "two requests in the interval, one update at its end";
    EXPECT_TRUE(updater.isTimerRunning());

    updater.timerCallback();
    EXPECT_FALSE(updater.isTimerRunning()) << "an interval without requests stops the timer";
    EXPECT_FALSE(updater.isUpdatePending());

    updater.triggerUpdate();
    EXPECT_TRUE(updater.isUpdatePending()) << "after a quiet interval the next request runs at once";
    updater.deliver();
    EXPECT_EQ(updater.updates, 3);
}

TEST(DestinationSections, OfferedSectionsPerSourceType)
{
    // The row index is the source type and the order within a row counts: type 0 offers 8, then 4,
    // then 1.
    const std::vector<std::vector<int>> sections{
        {8, 4, 1},          {16, 8, 4, 1},           {8, 2, 1},
        {16, 8, 2, 1},      {16, 32, 8, 4, 1},       {16, 32, 8, 2, 1},
        {64, 128, 512, 2, 1}, {16, 64, 128, 512, 2, 1}, {16, 32, 64, 128, 512, 2, 1}};
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ(getDestinationSections(type), sections[static_cast<size_t>(type)]) << type;
    // Types run from 0 to 8; outside that range the list is empty.
    for (int type : {9, -1, 1024})
        EXPECT_TRUE(getDestinationSections(type).empty()) << type;
}

// Sections are matched as whole values and not as bit masks: 3, which is 1 and 2 together, gives
// an empty list. The flag chooses between FX track and sound, and the last argument is the machine
// whose parameters section 8 lists.
TEST(DestinationSections, EachSectionListsItsIdentifiersInMenuOrder)
{
    using Ids = std::vector<juce::Identifier>;
    const Ids fxAmp{FX_AmpAttack,     FX_AmpHold,    FX_AmpDecay,  FX_AmpOverdrive,     FX_AmpDelay2Send,
                    FX_AmpReverbSend, FX_AmpBalance, FX_AmpVolume, FX_AmpEnvelopeDepth, FX_AmpEnvReset};
    EXPECT_EQ(getModulationDestinationIds(1, true, 0), fxAmp);
    const auto filter = getModulationDestinationIds(4, false, 0);
    ASSERT_EQ(filter.size(), 11u);
    EXPECT_EQ(filter[9], Sound_FilterBase);
    EXPECT_EQ(filter[10], Sound_FilterWidth);
    // For a sound, section 4 is section 2 with base and width added at the end: nine identifiers
    // plus two.
    EXPECT_EQ(Ids(filter.begin(), filter.begin() + 9), getModulationDestinationIds(2, false, 0));
    EXPECT_EQ(getModulationDestinationIds(2, true, 0).back(), FX_FilterFrequencyPan);
    EXPECT_EQ(getModulationDestinationIds(1024, true, 0), Ids{FX_None});
    EXPECT_EQ(getModulationDestinationIds(1024, false, 0), Ids{Sound_None});
    EXPECT_EQ(getModulationDestinationIds(8, false, 44), getMachineParameterIds(44));
    EXPECT_EQ(getModulationDestinationIds(16, false, 0)[3], Sound_Lfo1Waveform);
    EXPECT_EQ(getModulationDestinationIds(32, true, 0)[5], FX_Lfo2Waveform);
    EXPECT_EQ(getModulationDestinationIds(256, true, 0),
              (Ids{FX_DistAmount, FX_DistSymmetry, FX_DelayOverdrive, FX_DelayDistComp, FX_ReverbDistComp}));
    EXPECT_EQ(getModulationDestinationIds(1, false, 0).size(), 12u);
    // A section the track kind has no list for, or no section at all.
    for (auto [section, fx] : {std::pair{4, true}, std::pair{8, true}, std::pair{64, false}, std::pair{512, false},
                               std::pair{3, false}, std::pair{0, true}, std::pair{2048, true}})
        EXPECT_TRUE(getModulationDestinationIds(section, fx, 0).empty()) << section << " " << fx;
}
} // namespace
} // namespace linqora::pembrak
