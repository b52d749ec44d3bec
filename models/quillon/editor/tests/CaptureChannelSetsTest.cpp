// The channels the standalone Quillon offers its audio capture: the main
// pair, the eight tracks one channel each, the input pair.

#include "models/quillon/editor/CaptureChannelSets.h"

#include "editor/components/window/testsupport/WindowChecks.h"

#include <gtest/gtest.h>

namespace linqora::quillon
{
namespace
{
TEST(QuillonCaptureChannels, ThreeSectionsOfTenBusesOverTwelveChannels)
{
    const editor_window::testing::ChannelRow rows[] = {
        {0, "Main L", 0, "Main", "Main", 0},
        {1, "Main R", 0, "Main", "Main", 0},
        {2, "Kick 1", 1, "Kick 1", "1", 1},
        {3, "Snare 2", 2, "Snare 2", "2", 1},
        {4, "Tom 3", 3, "Tom 3", "3", 1},
        {5, "Clap 4", 4, "Clap 4", "4", 1},
        {6, "Cowbell 5", 5, "Cowbell 5", "5", 1},
        {7, "Cl. Hat 6", 6, "Cl. Hat 6", "6", 1},
        {8, "Open Hat 7", 7, "Open Hat 7", "7", 1},
        {9, "Cymbal 8", 8, "Cymbal 8", "8", 1},
        {10, "Input L", 9, "Input", "In", 2},
        {11, "Input R", 9, "Input", "In", 2},
    };
    editor_window::testing::expectChannels(makeOutputRoutingNames().channelSet,
                                           {"Main", "Individual tracks", "Input"}, 10, rows);
}
} // namespace
} // namespace linqora::quillon
