#include "editor/components/header/PadFace.h"
#include "foundation/SharedStateIdentifiers.h"
#include "models/torvasse/editor/CaptureChannelSets.h"
#include "models/torvasse/editor/common/PadButton.h"
#include "models/torvasse/editor/tests/TorvasseEditorRig.h"
#include "editor/components/window/testsupport/WindowChecks.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace linqora::torvasse::testing
{
namespace
{
using editor_window::testing::ChannelRow;
using editor_window::testing::ScaleRow;
using editor_window::testing::TrackCase;

// Every offered scale with the strip closed and open (708 and 768 units
// scaled, rounded up to whole pixels); the pads come and go with the
// keyboard.
TEST(TorvasseEditorWindow, EveryScaleOpensClosedAndGrowsByTheStrip)
{
    const ScaleRow rows[] = {{80, 960, 567, 615},
                             {100, 1200, 708, 768},
                             {120, 1440, 850, 922},
                             {140, 1680, 992, 1076},
                             {200, 2400, 1416, 1536}};
    editor_window::testing::expectEveryScaleGrowsByTheStrip<TorvasseEditorRig>(rows, 708, 768);
    TorvasseEditorRig rig;
    rig.open();
    rig.content().keyboardToggle->triggerClick();
    ASSERT_TRUE(rig.waitForSize(1200, 768));
    EXPECT_TRUE(rig.content().pads.isVisible());
}

// Opened with the keyboard stored open, the window starts at the open size.
TEST(TorvasseEditorWindow, AStoredOpenKeyboardOpensTheStrip)
{
    TorvasseEditorRig rig;
    rig.state().setIntProperty(view::UIScale, 120);
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    auto& editor = rig.open();
    EXPECT_EQ(editor.getBounds().getHeight(), 922);
    EXPECT_TRUE(rig.content().keyboard.isVisible());
    EXPECT_TRUE(rig.content().pads.isVisible());
}

// One toggle opens the keyboard and the pads together beside each other,
// and the window grows by the strip; a second click closes both.
TEST(TorvasseEditorWindow, TheKeyboardToggleOpensKeyboardAndPadsSideBySide)
{
    TorvasseEditorRig rig;
    auto& editor = rig.open();
    auto& c = rig.content();
    ASSERT_EQ(editor.getHeight(), 708);
    EXPECT_EQ(c.padsToggle, nullptr);
    ASSERT_NE(c.keyboardToggle, nullptr);
    EXPECT_EQ(c.keyboardToggle->getTooltip(), "Show/hide keyboard");

    c.keyboardToggle->triggerClick();
    ASSERT_TRUE(rig.waitForSize(1200, 768));
    EXPECT_TRUE(rig.state().getBoolProperty(view::OpenedKeyboard, false));
    EXPECT_EQ(c.keyboard.getBounds(), juce::Rectangle<int>(2, 668, 750, 60));
    EXPECT_EQ(c.pads.getBounds(), juce::Rectangle<int>(751, 668, 449, 60));
    EXPECT_TRUE(c.keyboard.isVisible());
    EXPECT_TRUE(c.pads.isVisible());

    c.keyboardToggle->triggerClick();
    ASSERT_TRUE(rig.waitForSize(1200, 708));
    EXPECT_FALSE(c.keyboard.isVisible());
    EXPECT_FALSE(c.pads.isVisible());
}

// A stored "OpenedPads" of another build's editor opens nothing here.
TEST(TorvasseEditorWindow, StoredPadsAloneOpenNoStrip)
{
    TorvasseEditorRig rig;
    rig.state().setBoolProperty(view::OpenedPads, true);
    auto& editor = rig.open();
    EXPECT_EQ(editor.getHeight(), 708);
    EXPECT_FALSE(rig.content().pads.isVisible());
}

TEST(TorvasseEditorWindow, TheKeyboardCoversTheTracksNotesAndTakesNoFocus)
{
    TorvasseEditorRig rig;
    rig.open();
    auto& keyboard = rig.content().keyboard;
    EXPECT_EQ(keyboard.getRangeStart(), 12);
    EXPECT_EQ(keyboard.getRangeEnd(), 59);
    EXPECT_EQ(keyboard.getLowestVisibleKey(), 12);
    EXPECT_FALSE(keyboard.getWantsKeyboardFocus());
}

// No track (-1), the FX track and anything beyond leave the keyboard where it
// was.
TEST(TorvasseEditorWindow, TheKeyboardFollowsTheEditedTrack)
{
    const TrackCase cases[] = {{1, 2}, {0, 1}, {11, 12}, {-1, 3}, {12, 3}, {13, 3}};
    TorvasseEditorRig rig;
    rig.open();
    auto& processor = *rig.rig.processor;
    // Through the processor's broadcaster, as the kit editor announces it.
    processor.keyboardTrack = 4;
    processor.getEditorBroadcaster().sendChangeMessage({});
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return rig.content().keyboard.getMidiChannel() == 5; }));
    editor_window::testing::expectKeyboardFollowsTheEditedTrack(rig.content(), processor, cases);
}

struct SyncCase
{
    int mode;
    int id;
    const char* text;
};

// The four modes, both ways: the stored mode selects its entry, and the
// entry chosen stores its mode.
TEST(TorvasseEditorWindow, SyncModesIncludeSongPosition)
{
    const SyncCase cases[] = {{0, 1, "No sync"}, {1, 2, "Clock"}, {2, 3, "Clock+Transport"}, {3, 4, "Song Position"}};
    TorvasseEditorRig rig;
    rig.open();
    auto& box = rig.content().syncSettings.modeBox;
    ASSERT_EQ(box.getNumItems(), 4);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        rig.state().setIntProperty(foundation::ids::SyncMode, c.mode);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return box.getSelectedId() == c.id; }));
        EXPECT_EQ(box.getText(), c.text);
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        box.setSelectedId(c.id, juce::sendNotificationSync);
        EXPECT_EQ(rig.state().getIntProperty(foundation::ids::SyncMode, -1), c.mode);
    }
}

// Every pad is the Torvasse's, named by its index and labelled by its track.
TEST(TorvasseEditorWindow, PadsAreNamedAndLabelledByTrack)
{
    const char* labels[] = {"BD 1", "SD 2", "RS 3", "CP 4", "BT 5",  "LT 6",
                            "MT 7", "HT 8", "CH 9", "OH 10", "CY 11", "CB 12"};
    TorvasseEditorRig rig;
    rig.open();
    auto& pads = rig.content().pads;
    ASSERT_EQ(pads.getNumPads(), 12);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        auto* pad = dynamic_cast<PadButton*>(pads.pads[static_cast<size_t>(i)].get());
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->getName(), "pad" + juce::String(i));
        EXPECT_EQ(pad->label, labels[i]);
    }
}

TEST(TorvasseEditorWindow, NamesColoursAndPages)
{
    TorvasseEditorRig rig;
    rig.open();
    auto& c = rig.content();
    EXPECT_EQ(c.modelHue.getARGB(), 0xFF0078A8u);
    ASSERT_NE(c.modelLogo, nullptr);
    EXPECT_NE(dynamic_cast<juce::DrawableComposite*>(c.modelLogo.get()), nullptr);
    ASSERT_EQ(c.sectionPages.pages.size(), 2);
    EXPECT_EQ(c.sectionPages.pages[0]->getComponentID(), "KitSoundEditor");
    EXPECT_EQ(c.sectionPages.pages[1], static_cast<juce::Component*>(c.soundBrowser));
    // The capture button is the standalone program's.
    EXPECT_EQ(c.audioCaptureButton, nullptr);
}

// The record's OpenGL choice and the preference together: the window asks
// for a context only when both allow it.
TEST(TorvasseEditorWindow, OpenGlOnlyWhenTheRecordAndThePreferenceAllowIt)
{
    struct Case
    {
        bool recordAllows;
        bool preferenceDisables;
        bool uses;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}})
    {
        SCOPED_TRACE(::testing::Message() << c.recordAllows << c.preferenceDisables);
        TorvasseEditorRig rig;
        rig.rig.processor->getPreferences()->setDisableOpenGL(c.preferenceDisables);
        auto model = TorvasseEditorModel::make();
        model.useOpenGL = c.recordAllows;
        Editor editor(*rig.rig.processor, std::move(model));
        EXPECT_EQ(editor.usesOpenGL(), c.uses);
    }
}

// A call-out opened from inside a page finds the content it is placed in,
// at any scale.
TEST(TorvasseEditorWindow, PagesFindTheScaledContent)
{
    for (int percent : {80, 140})
    {
        TorvasseEditorRig rig;
        rig.state().setIntProperty(view::UIScale, percent);
        rig.open();
        auto& c = rig.content();
        for (auto* page : c.sectionPages.pages)
            EXPECT_EQ(editor_components::findScaledMainContent(*page), &c) << percent;
    }
}

struct PointColour
{
    int x;
    int y;
    juce::uint32 colour;
};

// The background, the header band, and no separator in the header where
// another model draws one.
TEST(TorvasseEditorWindow, PaintsBackgroundAndHeaderWithoutSeparator)
{
    const PointColour points[] = {{600, 300, 0xFF1E1E1Eu}, {600, 33, 0xFF1E1E1Eu}, {700, 16, 0xFF2B2B2Bu},
                                  {936, 16, 0xFF2B2B2Bu},  {937, 16, 0xFF2B2B2Bu}, {1100, 31, 0xFF2B2B2Bu}};
    TorvasseEditorRig rig;
    rig.open();
    juce::Image picture(juce::Image::ARGB, 1209, 708, true);
    juce::Graphics canvas(picture);
    rig.content().paint(canvas);
    for (const auto& p : points)
        EXPECT_EQ(picture.getPixelAt(p.x, p.y).getARGB(), p.colour) << p.x << ", " << p.y;
}

// Paired voices share one entry.
TEST(TorvasseCaptureChannels, ThreeGroupsOfTenEntriesOverTwelveChannels)
{
    const ChannelRow rows[] = {
        {0, "Main L", 0, "Main", "Main", 0},
        {1, "Main R", 0, "Main", "Main", 0},
        {2, "BD 1", 1, "BD 1", "1", 1},
        {3, "SD 2", 2, "SD 2", "2", 1},
        {4, "RS/CP 3/4", 3, "RS/CP 3/4", "3/4", 1},
        {5, "BT 5", 4, "BT 5", "5", 1},
        {6, "LT 6", 5, "LT 6", "6", 1},
        {7, "MT/HT 7/8", 6, "MT/HT 7/8", "7/8", 1},
        {8, "CH/OH 9/10", 7, "CH/OH 9/10", "9/10", 1},
        {9, "CY/CB 11/12", 8, "CY/CB 11/12", "11/12", 1},
        {10, "Input L", 9, "Input", "In", 2},
        {11, "Input R", 9, "Input", "In", 2},
    };
    editor_window::testing::expectChannels(Torvasse::makeChannelSets(), {"Main", "Individual tracks", "Inputs"}, 10,
                                           rows);
}

struct PadPaintCase
{
    bool over;
    bool down;
    juce::uint32 fill;
    juce::uint32 line;
};

bool near(juce::Colour a, juce::uint32 expected)
{
    const juce::Colour b(expected);
    if (b.getAlpha() == 0)
        return a.getAlpha() == 0;
    const auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.getAlpha(), b.getAlpha()) && close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen())
           && close(a.getBlue(), b.getBlue());
}

// Only a pad both under the pointer and held is lit; its fill sampled away
// from the label, its outline on the left edge.
TEST(TorvassePadButton, LightsOnlyWhileHeldUnderThePointer)
{
    using namespace editor_components;
    const PadPaintCase cases[] = {{false, false, kPadIdleFill, kPadIdleLine},
                                  {true, false, kPadIdleFill, kPadIdleLine},
                                  {false, true, kPadIdleFill, kPadIdleLine},
                                  {true, true, kPadPressedFill, kPadPressedLine}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "over " << c.over << " down " << c.down);
        PadButton pad("pad0", "BD 1");
        pad.setSize(92, 52);
        juce::Image image(juce::Image::ARGB, 92, 52, true);
        {
            juce::Graphics g(image);
            pad.paintButton(g, c.over, c.down);
        }
        EXPECT_TRUE(near(image.getPixelAt(8, 8), c.fill)) << image.getPixelAt(8, 8).toDisplayString(true);
        EXPECT_TRUE(near(image.getPixelAt(1, 26), c.line)) << image.getPixelAt(1, 26).toDisplayString(true);
        EXPECT_TRUE(near(image.getPixelAt(46, 1), c.line)) << image.getPixelAt(46, 1).toDisplayString(true);
    }
}

// A pad squeezed to nothing paints nothing and does not fail.
TEST(TorvassePadButton, PaintsAtAnySize)
{
    for (int size : {0, 1, 2, 3})
    {
        PadButton pad("pad0", "BD 1");
        pad.setSize(size, size);
        juce::Image image(juce::Image::ARGB, 4, 4, true);
        juce::Graphics g(image);
        pad.paintButton(g, true, true);
    }
}

TEST(TorvasseEditorScreenshots, TheWindowContentWithTheKeyboardOpen)
{
    TorvasseEditorRig rig;
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    auto& editor = rig.open();
    // The window, whose one child is the content; the content's program
    // selector is a header item without a place of its own.
    const auto image =
        testsupport::writeAndCheckPicture(editor, juce::File(LINQORA_SCREENSHOT_FOLDER), "torvasse-editor.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_EQ(image.getHeight(), 768);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}
} // namespace
} // namespace linqora::torvasse::testing
