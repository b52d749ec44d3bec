// The editor's selection is each processor's own, and a processor made later
// starts afresh even where an earlier one lived.

#include "models/torvasse/editor/tabs/EditorSelection.h"

#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::torvasse
{
namespace
{
TEST(TorvasseEditorSelection, OnePerProcessor)
{
    testing::TorvasseRig first;
    testing::TorvasseRig second;
    // The accessors return references to the stored atomics, so these assignments write straight
    // into each processor's own entry.
    keyboardTrack(*first.processor) = 5;
    editorTab(*first.processor) = 6;
    keyboardTrack(*second.processor) = -1;
    editorTab(*second.processor) = 13;
    EXPECT_EQ(keyboardTrack(*first.processor).load(), 5);
    EXPECT_EQ(editorTab(*first.processor).load(), 6);
    EXPECT_EQ(keyboardTrack(*second.processor).load(), -1);
    EXPECT_EQ(editorTab(*second.processor).load(), 13);
    EXPECT_NE(&editorBroadcaster(*first.processor), &editorBroadcaster(*second.processor));
    // Asking twice has to give the same object, or a listener added through one call would miss
    // messages sent through the next.
    EXPECT_EQ(&editorBroadcaster(*first.processor), &editorBroadcaster(*first.processor));
}

TEST(TorvasseEditorSelection, LaterProcessorStartsAfresh)
{
    // The rig dies at the end of each round, so the next one may land on the same address. An
    // entry matched by address alone would then show the 7 and 8 written below in place of 0.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        auto rig = std::make_unique<testing::TorvasseRig>();
        EXPECT_EQ(keyboardTrack(*rig->processor).load(), 0);
        EXPECT_EQ(editorTab(*rig->processor).load(), 0);
        keyboardTrack(*rig->processor) = 7;
        editorTab(*rig->processor) = 8;
    }
}
} // namespace
} // namespace linqora::torvasse
