#pragma once

// What every model's editor tests check of the shared window the same way:
// the window at each offered scale with its strip closed and open, the
// keyboard following the edited track, the standalone program's capture
// channels, and the window opened by its processor on the test display.
// Each model gives its own numbers.

#include "editor/components/capturepanel/ChannelInfo.h"
#include "editor/components/window/MainContentComponent.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/LogoPart.h"

#include "foundation/GlobalPreferencesIfc.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace linqora::editor_window::testing
{
struct ScaleRow
{
    int percent;
    int width;
    int closedHeight; // the closed base height scaled, rounded up to whole pixels
    int openHeight;   // the open one
};

// At every row's scale the window opens at its closed size; the keyboard
// toggle grows it by the strip and shrinks it back where it stands, the
// aspect ratio fixed to each size and the content unscaled under the
// transform. `Rig` makes a fresh window per row: state(), open(),
// content(), waitForSize(w, h).
template <typename Rig>
void expectEveryScaleGrowsByTheStrip(std::span<const ScaleRow> rows, int closedContentHeight, int openContentHeight)
{
    namespace view = view_settings;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.percent);
        Rig rig;
        rig.state().setIntProperty(view::UIScale, row.percent);
        auto& editor = rig.open();
        editor.setTopLeftPosition(30, 40);
        ASSERT_NE(editor.getConstrainer(), nullptr);
        for (const bool open : {false, true, false})
        {
            SCOPED_TRACE(open ? "open" : "closed");
            if (open != rig.content().keyboard.isVisible())
                rig.content().keyboardToggle->triggerClick();
            const int height = open ? row.openHeight : row.closedHeight;
            ASSERT_TRUE(rig.waitForSize(row.width, height));
            EXPECT_EQ(editor.getPosition(), juce::Point<int>(30, 40));
            EXPECT_DOUBLE_EQ(editor.getConstrainer()->getFixedAspectRatio(),
                             static_cast<double>(row.width) / static_cast<double>(height));
            EXPECT_EQ(rig.content().getHeight(), open ? openContentHeight : closedContentHeight);
            EXPECT_EQ(rig.state().getBoolProperty(rig.content().getModel().keyboardProperty, ! open), open);
        }
    }
}

// The update timer (33 ms) and the sample publisher run only while an editor
// exists; a second editor on the same processor starts them again. `Rig`:
// open(), editor, processor(), rig.updateTimerPeriod (the processor rig's
// record of the timer's period, 0 while stopped).
template <typename Rig>
void expectUpdatesRunOnlyWhileOpen()
{
    Rig rig;
    auto& publisher = rig.processor().getSamplePublisher();
    EXPECT_EQ(rig.rig.updateTimerPeriod->load(), 0);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        rig.open();
        EXPECT_EQ(rig.rig.updateTimerPeriod->load(), 33);
        EXPECT_TRUE(publisher.isThreadRunning());
        rig.editor.reset();
        EXPECT_EQ(rig.rig.updateTimerPeriod->load(), 0);
        EXPECT_FALSE(publisher.isThreadRunning());
    }
}

struct TrackCase
{
    int track;
    int channel; // the keyboard's channel afterwards
};

// The edited track, announced on the processor's editor broadcaster, moves
// the keyboard to its channel and shows only that channel's notes; a track
// the keyboard does not play leaves it. A key held on the old channel is let
// go when the channel changes. Each case starts from track 2 (channel 3).
inline void expectKeyboardFollowsTheEditedTrack(MainContentComponent& content,
                                                editor_core::SynthAudioProcessor& processor,
                                                std::span<const TrackCase> cases)
{
    auto& keyboard = content.keyboard;
    const auto announce = [&](int track) {
        processor.keyboardTrack = track;
        content.changeListenerCallback(&processor.getEditorBroadcaster());
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        announce(2);
        ASSERT_EQ(keyboard.getMidiChannel(), 3);
        processor.getKeyboardState().noteOn(3, 40, 1.0f);
        announce(c.track);
        EXPECT_EQ(keyboard.getMidiChannel(), c.channel);
        EXPECT_EQ(keyboard.getMidiChannelsToDisplay(), 1 << (c.channel - 1));
        EXPECT_EQ(processor.getKeyboardState().isNoteOn(3, 40), c.channel == 3);
        processor.getKeyboardState().allNotesOff(3);
    }
}

struct ChannelRow
{
    int channel;
    const char* channelName;
    int entry;
    const char* entryName;
    const char* label;
    int group;
};

// Every channel of the set with its entry and group, in the set's order,
// numbered across the whole set in the order the groups were added.
inline void expectChannels(const editor_components::ChannelInfo::ChannelSet& set,
                           const std::vector<std::string>& groupNames, int entries, std::span<const ChannelRow> rows)
{
    ASSERT_EQ(set.groups.size(), groupNames.size());
    EXPECT_EQ(set.entryCount, entries);
    EXPECT_EQ(set.channelCount, static_cast<int>(rows.size()));
    size_t next = 0;
    for (const auto& group : set.groups)
    {
        EXPECT_EQ(group->name, groupNames[static_cast<size_t>(group->index)]);
        for (const auto& entry : group->entries)
            for (const auto& channel : entry.channels)
            {
                ASSERT_LT(next, rows.size());
                const auto& row = rows[next++];
                SCOPED_TRACE(row.channelName);
                EXPECT_EQ(channel.number, row.channel);
                EXPECT_EQ(channel.name, row.channelName);
                EXPECT_EQ(entry.number, row.entry);
                EXPECT_EQ(entry.name, row.entryName);
                EXPECT_EQ(entry.shortName, row.label);
                EXPECT_EQ(group->index, row.group);
            }
    }
    EXPECT_EQ(next, rows.size());
}

// Opening a window hands the wheel preference to every holder again (`taken`
// says when the page the test watches has it) without ever writing it
// inverted, which another window of the program would take for the user's.
inline void expectOpeningLeavesTheWheelPreferenceAlone(foundation::GlobalPreferencesIfc& preferences,
                                                      const std::function<void()>& open,
                                                      const std::function<bool()>& taken)
{
    preferences.setSliderMouseWheel(true);
    struct Seen : juce::Value::Listener
    {
        void valueChanged(juce::Value& v) override { values.push_back(static_cast<bool>(v.getValue())); }
        std::vector<bool> values;
    } seen;
    juce::Value watched;
    watched.referTo(preferences.getSliderMouseWheelValue());
    watched.addListener(&seen);
    open();
    EXPECT_TRUE(testsupport::pumpMessagesUntil(taken));
    EXPECT_TRUE(preferences.getSliderMouseWheel());
    for (bool v : seen.values)
        EXPECT_TRUE(v) << "the wheel preference was written inverted";
    watched.removeListener(&seen);
}

// Where a child of the content sits with the strip closed and open.
struct Place
{
    const char* what;
    juce::Component* component;
    juce::Rectangle<int> closed;
    juce::Rectangle<int> open;
};

// The content laid out closed, then with the strip opened by the keyboard
// toggle: the window takes each height at 100 % and every place holds;
// `alsoCheck(open)` adds a model's own checks in each state. `Rig` as above.
template <typename Rig>
void expectPlacesWithTheStripClosedAndOpen(Rig& rig, std::span<const Place> places, int closedHeight,
                                           int openHeight, const std::function<void(bool)>& alsoCheck = {})
{
    auto& c = rig.content();
    for (const bool open : {false, true})
    {
        SCOPED_TRACE(open ? "open" : "closed");
        if (open)
            c.keyboardToggle->triggerClick();
        ASSERT_TRUE(rig.waitForSize(c.getModel().baseWidth, open ? openHeight : closedHeight));
        for (const auto& p : places)
            EXPECT_EQ(p.component->getBounds(), open ? p.open : p.closed) << p.what;
        if (alsoCheck)
            alsoCheck(open);
    }
}

// The zoom box offers five steps; a stored value between them shows and
// becomes 100 %, one beyond them the nearest end. `Rig` as above.
template <typename Rig>
void expectTheZoomBoxOffersFiveSteps()
{
    const struct
    {
        int stored;
        int shownId;   // the zoom box's item
        int afterOpen; // what "UIScale" holds once the box has told it
    } cases[] = {{150, 100, 100}, {40, 80, 80}, {20, 80, 80}, {300, 200, 200}, {140, 140, 140}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Rig rig;
        rig.state().setIntProperty(view_settings::UIScale, c.stored);
        rig.open();
        auto& box = rig.content().scaleSelector;
        ASSERT_EQ(box.getNumItems(), 5);
        EXPECT_EQ(box.getItemText(0), "80%");
        EXPECT_EQ(box.getItemText(4), "200%");
        EXPECT_EQ(box.getSelectedId(), c.shownId);
        EXPECT_TRUE(testsupport::pumpMessagesUntil(
            [&] { return rig.state().getIntProperty(view_settings::UIScale, -1) == c.afterOpen; }));
    }
}

struct StoredZoomCase
{
    int stored;  // "UIScale" before the window opens
    int percent; // the zoom box's item, and what "UIScale" holds afterwards
    int width;   // the window's size at that zoom
    int height;
};

// A stored zoom off the box's steps: between them 100 %, beyond them the
// nearest end; the window takes that size and the box stores it back. `Rig`
// as above.
template <typename Rig>
void expectAStoredZoomOpensAtTheNearestOffered(std::span<const StoredZoomCase> cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Rig rig;
        rig.state().setIntProperty(view_settings::UIScale, c.stored);
        rig.open();
        EXPECT_EQ(rig.content().scaleSelector.getSelectedId(), c.percent);
        EXPECT_TRUE(rig.waitForSize(c.width, c.height));
        EXPECT_TRUE(testsupport::pumpMessagesUntil(
            [&] { return rig.state().getIntProperty(view_settings::UIScale, -1) == c.percent; }));
    }
}

// Squeezed down to nothing, no child of the content gets a negative size.
inline void expectNoNegativeSizesAtAnySize(juce::Component& content)
{
    for (const auto size : {juce::Point<int>(0, 0), juce::Point<int>(100, 20), juce::Point<int>(300, 60)})
    {
        SCOPED_TRACE(size.toString());
        content.setSize(size.x, size.y);
        for (auto* child : content.getChildren())
        {
            EXPECT_GE(child->getWidth(), 0) << child->getName();
            EXPECT_GE(child->getHeight(), 0) << child->getName();
        }
    }
}

// Two editors of two instances: closing either leaves a live look as the
// default; opening hands the wheel preference on without writing it. `Rig`:
// open(), editor, content(), preferences().
template <typename Rig>
void expectClosingKeepsALiveLookAndOpeningLeavesTheWheelAlone()
{
    auto& juceOwn = juce::LookAndFeel::getDefaultLookAndFeel();
    Rig first;
    Rig second;
    expectOpeningLeavesTheWheelPreferenceAlone(
        first.preferences(), [&] { first.open(); }, [&] { return first.content().soundBrowser->blockWheel; });
    second.open();
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &second.editor->getVostrelLookAndFeel());
    second.editor.reset();
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &first.editor->getVostrelLookAndFeel());
    first.editor.reset();
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &juceOwn);
}

// Where the standalone program's header puts what differs from a plug-in's.
struct StandaloneHeader
{
    juce::Rectangle<int> keyboardToggle;
    juce::Rectangle<int> captureButton;
    juce::Rectangle<int> syncSettings;
};

// The standalone program's header: no total recall, the capture button left
// of the keyboard toggle and the sync settings moved left by it; no welcome
// screen even when the preference asks for one. The same window as a plug-in
// shows the welcome screen over everything and has no capture button. `Rig`
// is made from the wrapper type.
template <typename Rig>
void expectTheStandaloneHeaderAndThePlugInsWelcome(const StandaloneHeader& header)
{
    {
        Rig rig(juce::AudioProcessor::wrapperType_Standalone);
        rig.preferences().setShowWelcomeScreen(true);
        rig.preferences().setIsShowingWelcomeScreen(true);
        rig.open();
        auto& c = rig.content();
        ASSERT_NE(c.audioCaptureButton, nullptr);
        EXPECT_EQ(c.totalRecallButton.getBounds(), juce::Rectangle<int>());
        EXPECT_EQ(c.keyboardToggle->getBounds(), header.keyboardToggle);
        EXPECT_EQ(c.audioCaptureButton->getBounds(), header.captureButton);
        EXPECT_EQ(c.syncSettings.getBounds(), header.syncSettings);
        EXPECT_EQ(c.welcomeScreen, nullptr);
        EXPECT_FALSE(rig.preferences().getIsShowingWelcomeScreen());
    }
    Rig rig;
    rig.preferences().setShowWelcomeScreen(true);
    rig.open();
    auto& c = rig.content();
    ASSERT_NE(c.welcomeScreen, nullptr);
    EXPECT_EQ(c.welcomeScreen->getBounds(), c.getLocalBounds());
    EXPECT_EQ(c.getChildren().getLast(), c.welcomeScreen.get());
    EXPECT_EQ(c.audioCaptureButton, nullptr);
}

// The snapshot key writes the 7680-wide picture under the model's name into
// the documents folder and is consumed; Ctrl+End alone goes on to the host,
// Alt+Tab as the model says.
inline void expectTheSnapshotKeyWritesTheWidePicture(PluginAudioProcessorEditor& window)
{
    using M = juce::ModifierKeys;
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    ASSERT_TRUE(documents.createDirectory());
    const auto& model = window.getMainContent().getModel();
    const auto picture = documents.getChildFile(model.snapshotName + ".png");
    picture.deleteFile();
    EXPECT_TRUE(window.keyPressed(juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier | M::shiftModifier, 0)));
    ASSERT_TRUE(picture.existsAsFile());
    EXPECT_EQ(testsupport::pngSize(picture).x, 7680);
    picture.deleteFile();
    EXPECT_FALSE(window.keyPressed(juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier, 0)));
    EXPECT_FALSE(picture.existsAsFile());
    EXPECT_EQ(window.keyPressed(juce::KeyPress(juce::KeyPress::tabKey, M::altModifier, 0)), model.consumeAltTab);
}

// The processor's own editor as a host opens it, in a window of its own on
// the test display; closed as a host closes it. The window's own tests cover
// the OpenGL context and the welcome screen; here neither may cover the
// pages. `Window` is the shell the model's editor factory makes.
template <typename Window>
struct WindowOfTheModelOnTheDesktop
{
    // False when the processor made no window of that shell or the display
    // gave it no peer.
    template <typename Processor>
    bool open(Processor& owner)
    {
        processor = &owner;
        owner.getPreferences()->setDisableOpenGL(true);
        owner.getPreferences()->setShowWelcomeScreen(false);
        editor.reset(owner.createEditorIfNeeded());
        window = dynamic_cast<Window*>(editor.get());
        if (window == nullptr)
            return false;
        window->setTopLeftPosition(10, 10);
        window->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        window->setVisible(true);
        return testsupport::pumpMessagesUntil([&] { return window->getPeer() != nullptr; });
    }

    void close()
    {
        EXPECT_TRUE(testsupport::pumpMessagesUntil(
            [] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
        if (window != nullptr)
            window->removeFromDesktop();
        if (processor != nullptr && editor != nullptr)
            processor->editorBeingDeleted(editor.get());
        editor.reset();
        window = nullptr;
    }

    auto& content() { return window->getMainContent(); }

    juce::AudioProcessor* processor = nullptr;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    Window* window = nullptr;
};
using WindowOnTheDesktop = WindowOfTheModelOnTheDesktop<PluginAudioProcessorEditor>;

// The record's accent, name and snapshot name; the logo draws the model's
// mark (not the maker's lettering, laid out `logoWidth` wide) and takes no
// clicks.
inline void expectTheRecordsNameAndMark(MainContentComponent& c, juce::uint32 accent, const juce::String& name,
                                        const juce::String& snapshotName, int logoWidth = 200)
{
    EXPECT_EQ(c.modelHue.getARGB(), accent);
    EXPECT_EQ(c.getModel().name, name);
    EXPECT_EQ(c.getModel().snapshotName, snapshotName);
    widgets::LogoPart makers(juce::Colours::white, "x");
    makers.setSize(logoWidth, 32);
    EXPECT_FALSE(c.logo.getLogo().isEmpty());
    EXPECT_NE(c.logo.getLogo().getBounds(), makers.getLogo().getBounds()) << "the logo shows the maker's mark";
    bool clicks = true;
    bool childClicks = true;
    c.logo.getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks || childClicks);
}

// Two pages: the model's kit editor ("KitSoundEditor", a `FirstPage`) under
// "Kit Editor", and the browser under `browserTab`.
template <typename FirstPage>
void expectTheKitEditorAndTheBrowser(MainContentComponent& c, const juce::String& browserTab)
{
    ASSERT_EQ(c.sectionPages.pages.size(), 2);
    EXPECT_NE(dynamic_cast<FirstPage*>(c.sectionPages.pages[0]), nullptr);
    EXPECT_EQ(c.sectionPages.pages[0]->getComponentID(), "KitSoundEditor");
    EXPECT_EQ(c.sectionPages.pages[1], static_cast<juce::Component*>(c.soundBrowser));
    ASSERT_EQ(c.sectionTabBar.tabButtons.size(), 2);
    EXPECT_EQ(c.sectionTabBar.tabButtons[0]->getButtonText(), "Kit Editor");
    EXPECT_EQ(c.sectionTabBar.tabButtons[1]->getButtonText(), browserTab);
}
} // namespace linqora::editor_window::testing
