#include "editor/widgets/gallery/GalleryPages.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/ProcessHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace linqora::widgets::gallery
{
namespace
{
using namespace std::chrono_literals;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    juce::StringArray split;
    split.addLines(juce::String(text));
    for (const auto& line : split)
        if (line.isNotEmpty())
            lines.push_back(line.toStdString());
    return lines;
}

// The GUI main's display-less DISPLAY, for the gallery too: JUCE would take
// ":0.0" when none is set.
std::map<std::string, std::string> noDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return {{"DISPLAY", display != nullptr ? display : ""}};
}

TEST(GallerySnapshotTest, WritesEveryListedPageWithoutADisplay)
{
    testsupport::ProcessHarness harness;
    auto list = harness.start(LINQORA_GALLERY_PROGRAM, {"--list-pages"}, noDisplay());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->waitForExit(60s), 0) << list->output();
    const auto listed = linesOf(list->output());
    std::vector<std::string> known;
    for (const auto& page : pages())
        known.push_back(page.name.toStdString());
    EXPECT_EQ(listed, known);

    // Into a folder of this test's own, so that only this run's pictures
    // count; then into build/gallery, where a person can look at them beside
    // other tests' pictures.
    const juce::File folder(juce::String(testsupport::TestDirs::current().temp.string()) + "/gallery");
    // No display for the child either: the test's own, which no server serves.
    auto snapshot = harness.start(LINQORA_GALLERY_PROGRAM, {"--snapshot", folder.getFullPathName().toStdString()},
                                  noDisplay());
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->waitForExit(60s), 0) << snapshot->output();

    for (const auto& name : listed)
    {
        SCOPED_TRACE(name);
        const auto* page = findPage(name);
        ASSERT_NE(page, nullptr);
        const auto file = folder.getChildFile(juce::String(name) + ".png");
        ASSERT_TRUE(file.existsAsFile());
        const auto image = juce::ImageFileFormat::loadFrom(file);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), page->width);
        EXPECT_EQ(image.getHeight(), page->height);

        // Not blank: the window background everywhere but where something
        // is drawn, and enough drawn to be a page of widgets.
        const juce::Colour background(0xff1e1e1e);
        EXPECT_EQ(image.getPixelAt(image.getWidth() - 1, image.getHeight() - 1), background);
        int drawn = 0;
        std::set<juce::uint32> colours;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt(x, y);
                EXPECT_EQ(pixel.getAlpha(), 0xff);
                if (pixel != background)
                    ++drawn;
                colours.insert(pixel.getARGB());
            }
        EXPECT_GT(drawn, image.getWidth() * image.getHeight() / 100);
        EXPECT_GT(colours.size(), 8u);
    }
    EXPECT_EQ(folder.findChildFiles(juce::File::findFiles, false, "*").size(), static_cast<int>(listed.size()));

    const juce::File shown(LINQORA_GALLERY_FOLDER);
    ASSERT_TRUE(shown.createDirectory());
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*.png"))
        EXPECT_TRUE(file.copyFileTo(shown.getChildFile(file.getFileName())));
}

TEST(GallerySnapshotTest, BadArgumentsAreRefusedWithAMessage)
{
    testsupport::ProcessHarness harness;
    struct Case
    {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{}, "usage:"},
        {{"--page"}, "usage:"},
        {{"--shapshot", "x"}, "usage:"},
        {{"--page", "nonsense"}, "no page \"nonsense\"; the pages are: typefaces"},
    };
    for (const auto& c : cases)
    {
        auto child = harness.start(LINQORA_GALLERY_PROGRAM, c.arguments, noDisplay());
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->waitForExit(60s), 2);
        EXPECT_THAT(child->output(), ::testing::HasSubstr(c.message));
    }
    // A window needs a display: without one, a clear error.
    auto window = harness.start(LINQORA_GALLERY_PROGRAM, {"--page", "labels"}, noDisplay());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->waitForExit(60s), 1);
    EXPECT_THAT(window->output(), ::testing::HasSubstr("no display"));
}
} // namespace
} // namespace linqora::widgets::gallery
