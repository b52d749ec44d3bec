/*
 * Checks how a predicate picks jobs by name: the whole name has to match, byte for byte in UTF-8,
 * and a null job is not selected. The helper wraps a name in a job without a body and passes its
 * address straight to the predicate, so no thread pool takes part.
 */
#include "editor/core/link/JobNamePredicate.h"
#include "editor/core/link/Job.h"

#include <gtest/gtest.h>

namespace linqora::editor_link
{
namespace
{
bool selects(const JobNamePredicate& predicate, const juce::String& jobName)
{
    Job job(jobName.toStdString(), {});
    return predicate(&job);
}

TEST(JobNamePredicate, SelectsOnlyTheWholeName)
{
    const JobNamePredicate predicate("UpdateSound");
    EXPECT_TRUE(selects(predicate, "UpdateSound"));
    EXPECT_FALSE(selects(predicate, "UpdateSoundSetup")) << "a longer name that begins alike";
    EXPECT_FALSE(selects(predicate, "UpdateSoun"));
    EXPECT_FALSE(selects(predicate, "updateSound"));
    EXPECT_FALSE(selects(predicate, ""));
    EXPECT_FALSE(predicate(nullptr));
    EXPECT_TRUE(selects(JobNamePredicate(""), ""));
}

TEST(JobNamePredicate, ComparesTheNamesUtf8Bytes)
{
    // The literal is split because a hex escape takes in every hex digit after it, and the b and e
    // that follow are hex digits.
    const std::string utf8 = "Aufnahme \xC3\x9C" "bertragen"; // "Ü" as UTF-8
    const JobNamePredicate predicate(utf8);
    EXPECT_TRUE(selects(predicate, juce::String::fromUTF8(utf8.c_str())));
    EXPECT_FALSE(selects(JobNamePredicate("Aufnahme \xDC" "bertragen"), juce::String::fromUTF8(utf8.c_str())))
        << "the same text in another encoding is other bytes";
    EXPECT_FALSE(selects(predicate, juce::String::fromUTF8(utf8.c_str()) + "!"));
}
} // namespace
} // namespace linqora::editor_link
