#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "foundation/SharedStateIdentifiers.h"
#include "models/torvasse/editor/CaptureChannelSets.h"
#include "models/torvasse/editor/TorvasseEditor.h"
#include "models/torvasse/editor/common/PadButton.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace linqora::torvasse::testing
{
namespace
{
namespace view = editor_window::view_settings;
using Editor = editor_window::PluginAudioProcessorEditor;

// The Torvasse editor as a host opens it: view settings stored first, OpenGL
// and the welcome screen off.
struct TorvasseEditorRig
{
    explicit TorvasseEditorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : rig(wrapper)
    {
        rig.processor->getPreferences()->setDisableOpenGL(true);
        rig.processor->getPreferences()->setShowWelcomeScreen(false);
    }

    Editor& open()
    {
        editor.reset(dynamic_cast<Editor*>(createPluginEditor(*rig.processor)));
        return *editor;
    }
    editor_window::MainContentComponent& content() { return editor->getMainContent(); }
    editor_core::PluginState& state() { return *rig.state; }
    bool waitForSize(int width, int height)
    {
        return testsupport::pumpMessagesUntil(
            [&] { return editor->getWidth() == width && editor->getHeight() == height; });
    }

    TorvasseRig rig;
    std::unique_ptr<Editor> editor;
};

struct SizeCase
{
    int percent;
    bool keyboard;
    int width;
    int height;
};

// 1200 x 708, or 768 with the keyboard open, scaled and rounded up to whole
// pixels.
TEST(TorvasseEditorWindow, OpensAtTheStoredScaleWithOrWithoutTheKeyboard)
{
    const SizeCase cases[] = {{80, false, 960, 567},    {80, true, 960, 615},     {100, false, 1200, 708},
                              {100, true, 1200, 768},   {120, false, 1440, 850},  {120, true, 1440, 922},
                              {140, false, 1680, 992},  {140, true, 1680, 1076},  {200, false, 2400, 1416},
                              {200, true, 2400, 1536}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.percent << "% keyboard " << c.keyboard);
        TorvasseEditorRig rig;
        rig.state().setIntProperty(view::UIScale, c.percent);
        rig.state().setBoolProperty(view::OpenedKeyboard, c.keyboard);
        auto& editor = rig.open();
        EXPECT_EQ(editor.getWidth(), c.width);
        EXPECT_EQ(editor.getHeight(), c.height);
        ASSERT_NE(editor.getConstrainer(), nullptr);
        EXPECT_DOUBLE_EQ(editor.getConstrainer()->getFixedAspectRatio(),
                         static_cast<double>(c.width) / static_cast<double>(c.height));
        EXPECT_EQ(rig.content().getBounds().getHeight(), c.keyboard ? 768 : 708);
        EXPECT_EQ(rig.content().keyboard.isVisible(), c.keyboard);
        EXPECT_EQ(rig.content().pads.isVisible(), c.keyboard);
    }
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

struct TrackCase
{
    int track;
    int channel; // the keyboard's channel afterwards
};

// The edited track moves the keyboard to its channel; no track (-1), the FX
// track and anything beyond leave it where it was. Each case starts from
// channel 3 (track 2).
TEST(TorvasseEditorWindow, TheKeyboardFollowsTheEditedTrack)
{
    const TrackCase cases[] = {{1, 2}, {0, 1}, {11, 12}, {-1, 3}, {12, 3}, {13, 3}};
    TorvasseEditorRig rig;
    rig.open();
    auto& processor = *rig.rig.processor;
    auto& keyboard = rig.content().keyboard;
    const auto announce = [&](int track) {
        processor.keyboardTrack = track;
        bool delivered = false;
        struct Probe : foundation::SafeChangeListener
        {
            explicit Probe(bool& flag) : flag(flag) {}
            void changeListenerCallback(foundation::SafeChangeBroadcaster*) override { flag = true; }
            bool& flag;
        } probe(delivered);
        // Registered after the content, so it hears the message after it.
        processor.getEditorBroadcaster().addChangeListener(&probe);
        processor.getEditorBroadcaster().sendChangeMessage({});
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return delivered; }));
        processor.getEditorBroadcaster().removeChangeListener(&probe);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        announce(2);
        ASSERT_EQ(keyboard.getMidiChannel(), 3);
        // A key held on the old channel is let go when the channel changes.
        processor.getKeyboardState().noteOn(3, 40, 1.0f);
        announce(c.track);
        EXPECT_EQ(keyboard.getMidiChannel(), c.channel);
        EXPECT_EQ(processor.getKeyboardState().isNoteOn(3, 40), c.channel == 3);
        processor.getKeyboardState().allNotesOff(3);
    }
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

// The background, the header band, and no separator in the header.
TEST(TorvasseEditorWindow, PaintsBackgroundAndHeaderWithoutSeparator)
{
    TorvasseEditorRig rig;
    rig.open();
    auto& c = rig.content();
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    {
        juce::Graphics g(image);
        c.paint(g);
    }
    EXPECT_EQ(image.getPixelAt(600, 300).getARGB(), 0xFF1E1E1Eu);
    for (int x : {700, 936, 937, 1100})
        EXPECT_EQ(image.getPixelAt(x, 16).getARGB(), 0xFF2B2B2Bu) << x;
    EXPECT_EQ(image.getPixelAt(600, 33).getARGB(), 0xFF1E1E1Eu);
}

struct EntryRow
{
    int group;
    int entry;
    const char* name;
    const char* shortName;
    std::vector<std::pair<int, const char*>> channels;
};

TEST(TorvasseCaptureChannels, ThreeGroupsOfTenEntriesOverTwelveChannels)
{
    const EntryRow rows[] = {
        {0, 0, "Main", "Main", {{0, "Main L"}, {1, "Main R"}}},
        {1, 1, "BD 1", "1", {{2, "BD 1"}}},
        {1, 2, "SD 2", "2", {{3, "SD 2"}}},
        {1, 3, "RS/CP 3/4", "3/4", {{4, "RS/CP 3/4"}}},
        {1, 4, "BT 5", "5", {{5, "BT 5"}}},
        {1, 5, "LT 6", "6", {{6, "LT 6"}}},
        {1, 6, "MT/HT 7/8", "7/8", {{7, "MT/HT 7/8"}}},
        {1, 7, "CH/OH 9/10", "9/10", {{8, "CH/OH 9/10"}}},
        {1, 8, "CY/CB 11/12", "11/12", {{9, "CY/CB 11/12"}}},
        {2, 9, "Input", "In", {{10, "Input L"}, {11, "Input R"}}},
    };
    const auto set = Torvasse::makeChannelSets();
    ASSERT_EQ(set.groups.size(), 3u);
    EXPECT_EQ(set.entryCount, 10);
    EXPECT_EQ(set.channelCount, 12);
    const char* groupNames[] = {"Main", "Individual tracks", "Inputs"};
    std::vector<const editor_components::ChannelInfo::Entry*> entries;
    for (size_t g = 0; g < 3; ++g)
    {
        EXPECT_EQ(set.groups[g]->name, groupNames[g]);
        EXPECT_EQ(set.groups[g]->index, static_cast<int>(g));
        for (const auto& e : set.groups[g]->entries)
            entries.push_back(&e);
    }
    ASSERT_EQ(entries.size(), std::size(rows));
    size_t i = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const auto& e = *entries[i++];
        EXPECT_EQ(e.number, row.entry);
        EXPECT_EQ(e.name, row.name);
        EXPECT_EQ(e.shortName, row.shortName);
        EXPECT_EQ(set.groups[static_cast<size_t>(row.group)]->entries.front().number <= row.entry, true);
        ASSERT_EQ(e.channels.size(), row.channels.size());
        for (size_t k = 0; k < row.channels.size(); ++k)
        {
            EXPECT_EQ(e.channels[k].number, row.channels[k].first);
            EXPECT_EQ(e.channels[k].name, row.channels[k].second);
        }
    }
    // "Input L" is channel 10, of entry 9, labelled "In".
    const auto& input = set.groups[2]->entries.front();
    EXPECT_EQ(input.number, 9);
    EXPECT_EQ(input.shortName, "In");
    EXPECT_EQ(input.channels.front().name, "Input L");
    EXPECT_EQ(input.channels.front().number, 10);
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
    const PadPaintCase cases[] = {{false, false, PadButton::kIdleFill, PadButton::kIdleLine},
                                  {true, false, PadButton::kIdleFill, PadButton::kIdleLine},
                                  {false, true, PadButton::kIdleFill, PadButton::kIdleLine},
                                  {true, true, PadButton::kPressedFill, PadButton::kPressedLine}};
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
