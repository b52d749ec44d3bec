/*
 * Drives the audio capture panel, and the button that opens it in its own window, on top of a
 * processor rig and a recorder collection with sixteen buses. The fixture builds the rig, then the
 * collection, then the panel, and takes them down in reverse because the panel works on the other
 * two. Tests flip toggles or call the panel's handlers directly, then compare what the panel, the
 * processor and the recorders report. Elapsed time comes from a clock set by hand, while closing
 * files and posted updates finish later and are waited for. Settings, pictures and captures are
 * real files below the home directory, so leftovers there can change results.
 */
#include "editor/components/capturepanel/AudioCaptureControlPanel.h"
#include "editor/components/capturepanel/AudioCaptureControlPanelButton.h"
#include "editor/components/capturepanel/ComponentSnapshot.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/WaitFor.h"
#include "platform/desktop/UrlOpener.h"
#include "standalone/settings/StandaloneSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace linqora::editor_components
{
namespace
{
using editor_core::testing::ProcessorRig;
using testsupport::pumpMessagesUntil;
using testsupport::waitFor;

// The Pembrak's buses: Main; tracks 1-12; FX track and delay/reverb; input.
std::vector<editor_core::AudioRecorderCollection::OutputDescription> pembrakOutputs()
{
    // The fields are the first unit channel, whether the bus is stereo, and its name. Main takes
    // channels 0 and 1, so Track t starts at t + 1 (Track 1 at 2, Track 12 at 13), and the three
    // stereo buses after them end at channel 19. Together they use the 20 channels that pushBlock
    // delivers.
    std::vector<editor_core::AudioRecorderCollection::OutputDescription> outputs{{0, true, "Main"}};
    for (int t = 1; t <= 12; ++t)
        outputs.push_back({t + 1, false, "Track " + juce::String(t)});
    outputs.push_back({14, true, "FX track"});
    outputs.push_back({16, true, "Delay/Reverb"});
    outputs.push_back({18, true, "Input"});
    return outputs;
}

// The same buses as the panel groups them; an entry holds a long name, a short name, the bus
// number and the channel count. The bus number is the position in pembrakOutputs, so the two lists
// must stay in step. Read in group order they give rows 0 to 15 with row number equal to bus
// number, which is why the tests use one index for rows, recorders and isBusActive.
CaptureChannelSet pembrakChannels()
{
    CaptureChannelSet set{{"Main", 0, {{"Main", "Main", 0, 2}}}, {"Individual tracks", 1, {}},
                          {"Effects", 2, {{"FX Track", "FX", 13, 2}, {"Delay/Reverb", "Del/Rev", 14, 2}}},
                          {"External In", 3, {{"External In", "Ext. In", 15, 2}}}};
    // The tracks go into the group left empty above and take buses 1 to 12, between Main at 0 and
    // the FX track at 13.
    for (int t = 1; t <= 12; ++t)
        set[1].entries.push_back({"Track " + std::to_string(t), std::to_string(t), t, 1});
    return set;
}

// JUCE expands the leading "~" to the user's home directory. A folder that already exists is kept
// with its contents.
juce::File makeFolder(const juce::String& path)
{
    juce::File folder(path);
    folder.createDirectory();
    return folder;
}

// Moves only when a test assigns now. The collection reads it through the function given to
// setClock, so a test can let 100 minutes of capture pass without waiting.
struct ManualSteadyClock
{
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
};

class CapturePanelTest : public ::testing::Test
{
protected:
    CapturePanelTest()
    {
        // Set before the panel is built, so that its components find this look and feel from the
        // start.
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        music = makeFolder("~/Music");
        documents = makeFolder("~/Documents");
        ProcessorRig::Options options;
        options.wrapper = juce::AudioProcessor::wrapperType_Standalone;
        rig = std::make_unique<ProcessorRig>(options);
        collection = std::make_unique<editor_capture::AudioRecorderCollection>("Pembrak", pembrakOutputs());
        collection->setClock([this] { return clock.now; });
    }
    ~CapturePanelTest() override
    {
        // The panel goes first because it was built on the collection and the processor. The
        // default look and feel is cleared after the components are gone and before the
        // lookAndFeel member itself is destroyed.
        panel.reset();
        collection.reset();
        rig.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    // A second call builds the new panel before the old one is destroyed, and references from the
    // earlier call are invalid afterwards. A test that needs the old panel gone first, as when
    // settings are read back, resets it itself. The layout test's coordinates hold for this size.
    AudioCaptureControlPanel& makePanel()
    {
        panel = std::make_unique<AudioCaptureControlPanel>(*rig->processor, *collection, "Pembrak", *rig->preferences,
                                                           pembrakChannels());
        panel->setSize(1000, 564);
        return *panel;
    }

    // Index i is row i. It reads through the panel, so makePanel must have been called.
    std::vector<bool> captureStates() const
    {
        std::vector<bool> states;
        for (const auto& row : panel->rows)
            states.push_back(row.captureToggle->getToggleState());
        return states;
    }

    // Flips the toggle instead of setting it, so the result depends on the state before. The
    // notification is synchronous: listeners have run when this returns, and the caller can check
    // their effect at once.
    void click(juce::Button& button)
    {
        button.setToggleState(! button.getToggleState(), juce::sendNotificationSync);
    }

    // One engine block of 20 unit channels through the recorders.
    void pushBlock(int frames = 512)
    {
        // The block is silent, which is enough because the tests look at files and states and not
        // at sample values. The pointers stay valid for the call because the buffer lives until
        // the end of this function.
        juce::AudioBuffer<float> block(20, frames);
        block.clear();
        std::vector<const float*> pointers;
        for (int c = 0; c < 20; ++c)
            pointers.push_back(block.getReadPointer(c));
        int channels = 20;
        collection->processBlock(pointers.data(), channels, frames);
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    juce::File music, documents;
    ManualSteadyClock clock;
    std::unique_ptr<ProcessorRig> rig;
    std::unique_ptr<editor_capture::AudioRecorderCollection> collection;
    std::unique_ptr<AudioCaptureControlPanel> panel;
};

// Needs a home without stored settings for this product, since a panel takes its toggles and gain
// from them when they exist.
TEST_F(CapturePanelTest, FirstRunMonitorsAndCapturesMainAtTwelveDecibels)
{
    auto& p = makePanel();
    ASSERT_EQ(p.rows.size(), 16u);
    for (size_t i = 0; i < p.rows.size(); ++i)
    {
        EXPECT_EQ(p.rows[i].monitorToggle->getToggleState(), i == 0) << i;
        EXPECT_EQ(p.rows[i].captureToggle->getToggleState(), i == 0) << i;
        EXPECT_EQ(rig->processor->isBusActive(static_cast<int>(i)), i == 0) << i;
        // Row 0 and rows 13 to 15 are stereo and have two meters; the tracks in rows 1 to 12 have
        // one.
        EXPECT_EQ(static_cast<int>(p.rows[i].meters.size()), i == 0 || i >= 13 ? 2 : 1) << i;
    }
    EXPECT_DOUBLE_EQ(p.gainKnob.getValue(), 12.0);
    // 12 dB is a linear gain of 10^(12/20) = 10^0.6, about 3.981.
    EXPECT_NEAR(rig->processor->getMasterGain(), std::pow(10.0, 0.6), 1e-4);
    EXPECT_EQ(p.startButton.getButtonText(), "Start Capture");
    EXPECT_TRUE(p.startButton.isEnabled());
    EXPECT_EQ(p.quickSelector.getTextWhenNothingSelected(), "Select Group...");
    EXPECT_EQ(p.quickSelector.getSelectedId(), 0);
    EXPECT_EQ(p.nameEditor.getText(), "Pembrak");
    EXPECT_EQ(p.folder, music);
    EXPECT_EQ(p.destinationEditor.getText(), music.getFullPathName());
}

TEST_F(CapturePanelTest, CaptureTogglesEnableStartAndMonitorTogglesSetTheFlags)
{
    auto& p = makePanel();
    // Main is the only bus captured on a first run, so this one click leaves nothing to capture.
    click(*p.rows[0].captureToggle);
    EXPECT_FALSE(p.startButton.isEnabled()) << "no bus left to capture";
    click(*p.rows[5].captureToggle);
    EXPECT_TRUE(p.startButton.isEnabled());
    click(*p.rows[5].monitorToggle);
    EXPECT_TRUE(rig->processor->isBusActive(5));
    click(*p.rows[0].monitorToggle);
    EXPECT_FALSE(rig->processor->isBusActive(0));
}

// itemId is the combo box id, one above the group's number in pembrakChannels: id 2 picks group 1,
// the individual tracks, which are rows 1 to 12. The shift is needed because JUCE keeps id 0 for
// "nothing selected".
struct GroupCase
{
    int itemId;
    std::vector<int> selected;
};

class QuickSelectorTest : public CapturePanelTest, public ::testing::WithParamInterface<GroupCase>
{
};

TEST_P(QuickSelectorTest, AGroupSelectsExactlyItsRows)
{
    auto& p = makePanel();
    // Turned on beforehand to show that picking a group also clears the rows outside it. Main, on
    // by default, does the same job for the tracks and the effects.
    click(*p.rows[15].captureToggle); // one outside every tested group but "All"
    // The id is set silently and the handler called by hand, so it runs exactly once and has
    // finished before the checks; a combo box would otherwise deliver its change later, through
    // the message loop.
    p.quickSelector.setSelectedId(GetParam().itemId, juce::dontSendNotification);
    p.comboBoxChanged(&p.quickSelector);
    std::vector<bool> expected(16, false);
    for (int row : GetParam().selected)
        expected[static_cast<size_t>(row)] = true;
    EXPECT_EQ(captureStates(), expected);
    // The selector works like a menu: after applying a group it falls back to no selection.
    // Picking the same group again is then a change once more, and JUCE reports only changes.
    EXPECT_EQ(p.quickSelector.getSelectedId(), 0);
    EXPECT_EQ(p.quickSelector.getTextWhenNothingSelected(), "Select Group...");
    EXPECT_EQ(p.quickSelector.getSelectedId(), 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, QuickSelectorTest,
                         ::testing::Values(GroupCase{2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                           GroupCase{3, {13, 14}}, GroupCase{1, {0}},
                                           GroupCase{AudioCaptureControlPanel::kAllItemId,
                                                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite, which the distinct
                             // item ids ensure.
                             return "item" + std::to_string(info.param.itemId);
                         });

TEST_F(CapturePanelTest, TheGainKnobSetsALinearMonitorGain)
{
    auto& p = makePanel();
    // The expected gain is 10^(dB/20): -24 dB gives 10^-1.2, about 0.063, and 24 dB gives about
    // 15.849.
    const std::pair<double, double> cases[] = {{-24.0, std::pow(10.0, -1.2)}, {0.0, 1.0}, {12.0, 3.98107}, {24.0, 15.8489}};
    for (const auto& [decibels, linear] : cases)
    {
        p.gainKnob.setValue(decibels, juce::sendNotificationSync);
        EXPECT_NEAR(rig->processor->getMasterGain(), linear, 1e-4) << decibels;
    }
    // The knob itself stops at -24, so the handler is called directly to reach -100, where the
    // gain must be exactly zero and not merely tiny.
    p.knobValueChanged(p.gainKnob, -100.0);
    EXPECT_EQ(rig->processor->getMasterGain(), 0.0f);
}

TEST_F(CapturePanelTest, ASilentProcessorShowsTheKnobAtItsFloor)
{
    // Must come before makePanel, because the panel sets the knob from the processor's gain while
    // it is built. Zero gain has no finite decibel value, so the knob ends at its lowest position,
    // -24.
    rig->processor->setMasterGain(0.0f);
    // A settings file that cannot be read applies no stored gain.
    const auto file = vostrel::getStandaloneSettingsFile("Pembrak");
    file.getParentDirectory().createDirectory();
    // A directory at the settings path makes reading it as a file fail.
    file.createDirectory();
    auto& p = makePanel();
    EXPECT_DOUBLE_EQ(p.gainKnob.getValue(), -24.0);
}

// One edit of the name field: the text before it, the selection that the typed text replaces, and
// the result. With a selection length of 0 the text goes in at selectionStart.
struct NameCase
{
    const char* before;
    int selectionStart;
    int selectionLength;
    const char* typed;
    int expectedLength;
    const char* expected; // when not null
};

class NameFilterTest : public CapturePanelTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(NameFilterTest, ANameStaysALegalFileNameOfSixtyFourCharacters)
{
    auto& p = makePanel();
    const auto& c = GetParam();
    p.nameEditor.setText(c.before, false);
    p.nameEditor.setHighlightedRegion({c.selectionStart, c.selectionStart + c.selectionLength});
    // An empty highlight selects nothing, so the insertion point is set explicitly.
    if (c.selectionLength == 0)
        p.nameEditor.setCaretPosition(c.selectionStart);
    p.nameEditor.insertTextAtCaret(c.typed);
    EXPECT_EQ(p.nameEditor.getTotalNumChars(), c.expectedLength);
    if (c.expected != nullptr)
    {
        EXPECT_EQ(p.nameEditor.getText(), juce::String(c.expected));
    }
}

// NameCase keeps bare pointers, so these strings live at namespace scope, where they outlast the
// parameters that point into them.
const std::string k60(60, 'n');
const std::string k64(64, 'n');
const std::string k70(70, 'p');

// The third case is already full at 64, so the "q" is dropped. In the last one, 10 of 60
// characters are replaced: 50 stay, and only 14 of the 70 typed ones fit. Its text is not
// compared, only its length.
INSTANTIATE_TEST_SUITE_P(Names, NameFilterTest,
                         ::testing::Values(NameCase{"", 0, 0, "a/b:c", 3, "abc"},
                                           NameCase{"", 0, 0, "\"#@,;:<>*^|?\\/x", 1, "x"},
                                           NameCase{k64.c_str(), 64, 0, "q", 64, k64.c_str()},
                                           NameCase{k60.c_str(), 10, 10, k70.c_str(), 64, nullptr}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST_F(CapturePanelTest, TheInitialNameIsTheSelectedUnitsOrTheProducts)
{
    auto state = rig->processor->getPluginState();
    // With a nonzero unit id stored, the field takes the unit's name, filtered like typed text:
    // "MY/UNIT:1" loses its slash and colon. An empty name then gives "No Device Selected", not
    // the product name seen on a first run.
    state->setInt64Property(foundation::ids::SelectedDeviceUID, 0x1234);
    state->setSelectedDeviceName("MY/UNIT:1");
    EXPECT_EQ(makePanel().nameEditor.getText(), "MYUNIT1");
    state->setSelectedDeviceName("");
    EXPECT_EQ(makePanel().nameEditor.getText(), "No Device Selected");
}

TEST_F(CapturePanelTest, ACaptureRunsFromStartToStopWithTheElapsedTime)
{
    auto& p = makePanel();
    // Main is captured by default, so Main and Track 3 record while Track 1 stays out; the meter
    // and file checks below rely on this.
    click(*p.rows[3].captureToggle);
    p.nameEditor.setText("Take", false);
    p.buttonClicked(&p.startButton);
    ASSERT_TRUE(collection->isRecording());
    EXPECT_FALSE(p.quickSelector.isEnabled());
    EXPECT_FALSE(p.browseButton.isEnabled());
    EXPECT_FALSE(p.rows[0].captureToggle->isEnabled());
    EXPECT_TRUE(p.rows[0].monitorToggle->isEnabled());
    EXPECT_TRUE(p.nameEditor.isReadOnly());
    // During a capture only the meters of captured rows get a visible background.
    EXPECT_TRUE(p.rows[0].meters[0].background->isVisible());
    EXPECT_TRUE(p.rows[3].meters[0].background->isVisible());
    EXPECT_FALSE(p.rows[1].meters[0].background->isVisible());
    EXPECT_EQ(p.startButton.getButtonText(), "Stop (00:00)");

    // Minutes are not folded into hours: 425 s is 7 × 60 + 5, shown as 07:05, and 6000 s is shown
    // as 100:00.
    const std::pair<int, const char*> times[] = {{59, "Stop (00:59)"}, {60, "Stop (01:00)"}, {425, "Stop (07:05)"},
                                                 {6000, "Stop (100:00)"}};
    const auto started = clock.now;
    for (const auto& [seconds, expected] : times)
    {
        clock.now = started + std::chrono::seconds(seconds);
        p.timerCallback();
        EXPECT_EQ(p.startButton.getButtonText(), expected);
    }
    pushBlock();
    p.buttonClicked(&p.startButton);
    EXPECT_FALSE(collection->isRecording());
    EXPECT_EQ(p.startButton.getButtonText(), "Start Capture");
    // Stopping clears isRecording at once, but a recorder can still hold its writer. The test
    // feeds another block and waits for the writer to go before it looks at the file.
    pushBlock();
    ASSERT_TRUE(waitFor([&] { return ! collection->getRecorder(3).hasRecordingWriter(); }));
    EXPECT_TRUE(collection->getRecorder(3).getCurrentFile().getFileName().startsWith("Take - Track 3 - "));
    EXPECT_EQ(collection->getRecorder(3).getCurrentFile().getParentDirectory(), music);
    EXPECT_FALSE(collection->getRecorder(1).getCurrentFile().exists());
}

TEST_F(CapturePanelTest, ThePulseRunsThirtyNineTicksEachWay)
{
    auto& p = makePanel();
    p.buttonClicked(&p.startButton);
    ASSERT_TRUE(collection->isRecording());
    p.timerCallback(); // the first tick turns at the floor
    EXPECT_EQ(p.pulseValue, 0.0f);
    for (int direction = 0; direction < 2; ++direction)
    {
        // First up to 1, then back down to 0. The comparison is exact: the pulse must land on the
        // bound at tick 39 and not touch it before.
        const float bound = direction == 0 ? 1.0f : 0.0f;
        for (int tick = 1; tick <= 39; ++tick)
        {
            p.timerCallback();
            if (tick < 39)
            {
                EXPECT_NE(p.pulseValue, bound) << direction << " tick " << tick;
            }
        }
        EXPECT_EQ(p.pulseValue, bound) << direction;
    }
    // Moves the pulse off its turning point, so the colour mix and the button's alpha are checked
    // at a value in between.
    for (int tick = 0; tick < 10; ++tick)
        p.timerCallback();
    const auto expectedFill = p.windowBackground.interpolatedWith(p.accent, p.pulseValue);
    EXPECT_EQ(p.rows[0].meters[0].background->getFill().colour, expectedFill);
    EXPECT_EQ(p.startButton.findColour(juce::TextButton::buttonColourId).getAlpha(),
              static_cast<juce::uint8>(juce::roundToInt(p.pulseValue * 255.0f)));
    p.buttonClicked(&p.startButton);
}

TEST_F(CapturePanelTest, AFileThatCannotBeMadeAbortsTheStartAndClosesTheOthers)
{
    auto& p = makePanel();
    click(*p.rows[1].captureToggle);
    // Where Track 1's file would go, for the next seconds, a folder stands.
    const auto now = juce::Time::currentTimeMillis();
    auto& track = collection->getRecorder(1);
    // The file name depends on the time of the start, so the names for twenty seconds, one second
    // apart, are taken by folders. Whichever second the start falls in, Track 1 cannot open its
    // file.
    for (int s = 0; s < 20; ++s)
        ASSERT_TRUE(track.fileFor(now + s * 1000).createDirectory());
    p.buttonClicked(&p.startButton);
    EXPECT_FALSE(collection->isRecording());
    EXPECT_EQ(p.startButton.getButtonText(), "Start Capture");
    ASSERT_TRUE(waitFor([&] { return ! collection->getRecorder(0).hasRecordingWriter(); }));
    // Main's file was opened and is closed again, complete and empty.
    juce::WavAudioFormat wav;
    // release() hands the stream to createReaderFor, and the true has it deleted if no reader can
    // be made. A reader with length 0 shows that the header was finished although no audio was
    // written.
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(collection->getRecorder(0).getCurrentFile().createInputStream().release(), true));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->lengthInSamples, 0);
    juce::AlertWindow* box = nullptr;
    // The message box appears through the message loop, so the loop has to run while the top-level
    // windows are searched for it.
    ASSERT_TRUE(pumpMessagesUntil([&] {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* alert = dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(i)))
                box = alert;
        return box != nullptr;
    }));
    EXPECT_EQ(box->getName(), "Audio Capture");
    // Dismissed here so that it does not stay modal during later tests in the same process.
    box->exitModalState(0);
}

TEST_F(CapturePanelTest, ARemovedFolderLeavesEachRecorderInItsPreviousOne)
{
    auto& p = makePanel();
    const auto chosen = makeFolder("~/Takes");
    // Stands in for the folder dialog and answers before it returns, so the results can be checked
    // right after buttonClicked. The start folder must be the one currently set.
    p.chooseFolder = [&](const juce::File& start, std::function<void(const juce::File&)> done) {
        EXPECT_EQ(start, music);
        done(chosen);
    };
    p.buttonClicked(&p.browseButton);
    EXPECT_EQ(p.folder, chosen);
    EXPECT_EQ(p.destinationEditor.getText(), chosen.getFullPathName());
    EXPECT_EQ(rig->preferences->getAudioCaptureFolder(), chosen.getFullPathName());
    // A chooser that gives no directory changes nothing.
    p.chooseFolder = [&](const juce::File&, std::function<void(const juce::File&)> done) {
        done(juce::File("~/not-there"));
    };
    p.buttonClicked(&p.browseButton);
    EXPECT_EQ(p.folder, chosen);

    // The folder disappears after it was chosen. The capture still starts, and the file lands in
    // Music, the folder the recorder had before.
    ASSERT_TRUE(chosen.deleteRecursively());
    p.buttonClicked(&p.startButton);
    ASSERT_TRUE(collection->isRecording());
    EXPECT_EQ(collection->getRecorder(0).getCurrentFile().getParentDirectory(), music);
    p.buttonClicked(&p.startButton);
}

TEST_F(CapturePanelTest, TheStatusLineTellsOfADropAfterTheStopUntilTheNextStart)
{
    auto& p = makePanel();
    p.buttonClicked(&p.startButton);
    // Delivered in one call while recording, so the recorder cannot take it whole and an overrun
    // is noted. The status text follows only after the stop, through the message loop.
    pushBlock(65536); // more than a recorder buffers
    EXPECT_TRUE(collection->hasOverrun());
    p.buttonClicked(&p.startButton);
    ASSERT_TRUE(pumpMessagesUntil([&] { return p.statusLabel.getText().isNotEmpty(); }));
    EXPECT_EQ(p.statusLabel.getText(), AudioCaptureControlPanel::kOverrunText);
    pushBlock();
    // The first capture's writer must be closed before the next start, which then clears the
    // message.
    ASSERT_TRUE(waitFor([&] { return ! collection->getRecorder(0).hasRecordingWriter(); }));
    p.buttonClicked(&p.startButton);
    ASSERT_TRUE(collection->isRecording());
    EXPECT_EQ(p.statusLabel.getText(), "");
    p.buttonClicked(&p.startButton);
}

TEST_F(CapturePanelTest, TheFolderLinkOpensTheFolderAsOneArgument)
{
    auto& p = makePanel();
    // A space, quotes and shell syntax in the name: the opener must receive the path unchanged, as
    // a single string.
    const auto odd = makeFolder("~/$(touch pwned) 'x'");
    p.chooseFolder = [&](const juce::File&, std::function<void(const juce::File&)> done) { done(odd); };
    p.buttonClicked(&p.browseButton);
    std::vector<std::string> opened;
    desktop::ScopedUrlOpener opener([&](const std::string& what) {
        opened.push_back(what);
        return true;
    });
    p.openFolderLink.onClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], odd.getFullPathName().toStdString());
    ASSERT_TRUE(odd.deleteRecursively());
    p.openFolderLink.onClick();
    EXPECT_EQ(opened.size(), 1u) << "a missing folder is not opened";
}

TEST_F(CapturePanelTest, SettingsKeepTheShellsKeysAndComeBack)
{
    {
        // Plays the standalone shell, which keeps its window position in the same settings file.
        // The scope ends before the panel is made, so the value must already be on disk and
        // survive the panel's own saving.
        juce::ApplicationProperties shell;
        vostrel::makeStandaloneSettingsOptions(shell, "Pembrak");
        shell.getUserSettings()->setValue(vostrel::kWindowXKey, 123);
        shell.saveIfNeeded();
    }
    auto& p = makePanel();
    click(*p.rows[7].captureToggle);
    click(*p.rows[7].monitorToggle);
    click(*p.rows[0].captureToggle);
    p.gainKnob.setValue(-6.5, juce::sendNotificationSync);
    // The panel is destroyed before the file is read, so anything it saves on the way out is
    // included.
    panel.reset();

    const auto file = vostrel::getStandaloneSettingsFile("Pembrak");
    EXPECT_TRUE(file.getFullPathName().endsWith("Vostrel Linqora/Standalone/Pembrak.settings"));
    juce::PropertiesFile::Options options;
    juce::PropertiesFile stored(file, options);
    EXPECT_EQ(stored.getIntValue(vostrel::kWindowXKey), 123);
    EXPECT_TRUE(stored.getBoolValue("CaptureBus7"));
    // The default of true matters: only a stored false can make this pass.
    EXPECT_FALSE(stored.getBoolValue("CaptureBus0", true));

    // Switched off in the processor, so that the monitor state of the new panel can only come from
    // the settings.
    rig->processor->setBusActive(7, false);
    auto& again = makePanel();
    EXPECT_TRUE(again.rows[7].captureToggle->getToggleState());
    EXPECT_TRUE(again.rows[7].monitorToggle->getToggleState());
    EXPECT_TRUE(rig->processor->isBusActive(7));
    EXPECT_FALSE(again.rows[0].captureToggle->getToggleState());
    EXPECT_NEAR(again.gainKnob.getValue(), -6.5, 1e-9);
}

TEST_F(CapturePanelTest, MetersSubscribeOnlyWhileThePanelShows)
{
    auto& p = makePanel();
    // Called without a window: the panel is not showing on screen, so it must not subscribe.
    p.visibilityChanged();
    EXPECT_FALSE(collection->getRecorder(0).hasAnySubscribers());
    juce::DocumentWindow window("w", juce::Colours::black, 0, true);
    // Non-owned, because the fixture's unique_ptr deletes the panel. For the same reason it is
    // taken out of the window again at the end.
    window.setContentNonOwned(&p, false);
    window.setVisible(true);
    // Showing a window does not call visibilityChanged on its children. Hiding and showing the
    // panel itself does, now with a visible parent.
    p.setVisible(false);
    p.setVisible(true);
    EXPECT_TRUE(collection->getRecorder(0).hasAnySubscribers());
    EXPECT_TRUE(collection->getRecorder(15).hasAnySubscribers());
    EXPECT_TRUE(p.isTimerRunning());
    p.setVisible(false);
    EXPECT_FALSE(collection->getRecorder(0).hasAnySubscribers());
    EXPECT_FALSE(p.isTimerRunning());
    window.clearContentComponent();
}

TEST_F(CapturePanelTest, TheLayoutStacksTheControlsFromBothEnds)
{
    // From the top, the heading ends at 38 and the selector follows at 42. From the bottom, the
    // status line ends at 540, which leaves 24 of the 564, and the start button ends 8 above it at
    // 504. The 24 margin also holds at the sides: the browse button ends at 896 + 80 = 976.
    auto& p = makePanel();
    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> expected{
        {&p.quickSelectorHeading, {14, 20, 960, 18}},
        {&p.quickSelector, {24, 42, 140, 28}},
        {&p.statusLabel, {24, 512, 952, 28}},
        {&p.startButton, {450, 476, 100, 28}},
        {&p.destinationEditor, {24, 404, 860, 28}},
        {&p.browseButton, {896, 404, 80, 28}},
        {&p.destinationHeading, {14, 382, 960, 18}},
        {&p.nameEditor, {24, 332, 952, 28}},
        {&p.nameHeading, {14, 310, 960, 18}},
        {p.rows[0].monitorToggle.get(), {164, 224, 16, 28}},
        {p.rows[0].captureToggle.get(), {164, 260, 16, 28}},
    };
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ(component->getBounds(), bounds) << component->getName() << " " << component->getBounds().toString();
    EXPECT_EQ(p.openFolderLink.getY(), 436);
    // Stereo columns are two meters and a gap wide, mono ones one meter.
    EXPECT_EQ(p.rows[0].meters[1].meter->getX() - p.rows[0].meters[0].meter->getX(), 16);
    EXPECT_EQ(p.rows[2].meters[0].meter->getX() - p.rows[1].meters[0].meter->getX(), 22);
    EXPECT_EQ(p.rows[0].meters[0].background->getBounds().getWidth(), 16);

    // The panel as a user sees it, for a person to look at.
    EXPECT_TRUE(testsupport::writePicture(p.createComponentSnapshot(p.getLocalBounds()),
                                          juce::File(LINQORA_GALLERY_FOLDER), "Audio capture panel.png"));
}

TEST_F(CapturePanelTest, TheIconFontHasTheCaptureGlyph)
{
    const auto font = widgets::getVostrelIconFont(20.0f);
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getTypefacePtr()->getGlyphPositions("A", glyphs, offsets);
    ASSERT_FALSE(glyphs.isEmpty());
    juce::Path outline;
    // A glyph id alone does not show that anything is drawn, so the outline must have content too.
    font.getTypefacePtr()->getOutlineForGlyph(glyphs[0], outline);
    EXPECT_FALSE(outline.isEmpty());
}

class CaptureButtonTest : public CapturePanelTest
{
protected:
    AudioCaptureControlPanelButton& makeButton()
    {
        button = std::make_unique<AudioCaptureControlPanelButton>(*rig->processor, colour, *collection, "Pembrak",
                                                                  *rig->preferences, pembrakChannels());
        return *button;
    }
    // Runs before the base destructor, which frees the collection and the rig that the button's
    // panel works on.
    ~CaptureButtonTest() override { button.reset(); }
    const int colour = static_cast<int>(0xFF203040);
    std::unique_ptr<AudioCaptureControlPanelButton> button;
};

TEST_F(CaptureButtonTest, TheTitleNamesTheUnitOrTheProduct)
{
    auto state = rig->processor->getPluginState();
    EXPECT_EQ(makeButton().window->getName(), "Pembrak Audio Capture");
    button.reset();
    state->setInt64Property(foundation::ids::SelectedDeviceUID, 0x99);
    state->setSelectedDeviceName("STUDIO PEMBRAK");
    EXPECT_EQ(makeButton().window->getName(), "STUDIO PEMBRAK Audio Capture");
    button.reset();
    state->setSelectedDeviceName("");
    EXPECT_EQ(makeButton().window->getName(), "No Device Selected Audio Capture");
}

TEST_F(CaptureButtonTest, TheUiScaleSizesTheWindowLive)
{
    auto state = rig->processor->getPluginState();
    state->setIntProperty(foundation::ids::UIScale, 150);
    auto& b = makeButton();
    EXPECT_FALSE(b.window->isVisible());
    const int titleBar = b.window->getTitleBarHeight();
    // The scale applies to the content only: 1000 × 1.5 = 1500 wide and 564 × 1.5 = 846 high, with
    // the title bar added unscaled. The panel keeps its logical width of 1000 and is enlarged by
    // its transform.
    EXPECT_EQ(b.window->getWidth(), 1500);
    EXPECT_EQ(b.window->getHeight(), 846 + titleBar);
    EXPECT_EQ(b.panel->getWidth(), 1000);
    EXPECT_EQ(b.panel->getTransform().mat00, 1.5f);
    b.clicked();
    const auto position = b.window->getPosition();
    state->setIntProperty(foundation::ids::UIScale, 100);
    // The open window follows the property through the message loop and must keep its position
    // while it shrinks.
    ASSERT_TRUE(pumpMessagesUntil([&] { return b.window->getWidth() == 1000; }));
    EXPECT_EQ(b.window->getHeight(), 564 + titleBar);
    EXPECT_EQ(b.window->getPosition(), position);
    EXPECT_EQ(b.panel->getTransform().mat00, 1.0f);
}

TEST_F(CaptureButtonTest, ClosingHidesTheWindowAndClearsTheButton)
{
    auto& b = makeButton();
    b.clicked();
    EXPECT_TRUE(b.window->isVisible());
    EXPECT_TRUE(b.getToggleState());
    EXPECT_TRUE(collection->getRecorder(0).hasAnySubscribers());
    const auto position = b.window->getPosition();
    // Closing must match a second click on the button: window hidden, toggle off, meters
    // unsubscribed. The button reopens the window where it stood.
    b.window->closeButtonPressed();
    EXPECT_FALSE(b.window->isVisible());
    EXPECT_FALSE(b.getToggleState());
    EXPECT_FALSE(collection->getRecorder(0).hasAnySubscribers());
    b.clicked();
    EXPECT_TRUE(b.window->isVisible());
    EXPECT_EQ(b.window->getPosition(), position);
    // Hiding never stops a capture.
    b.panel->buttonClicked(&b.panel->startButton);
    b.clicked();
    EXPECT_FALSE(b.window->isVisible());
    EXPECT_TRUE(collection->isRecording());
    // The capture is still running at this point, so the test ends it itself.
    collection->stopRecording();
}

TEST_F(CaptureButtonTest, TheGlyphTakesTheAccentWhileCapturing)
{
    auto& b = makeButton();
    // At rest both colours are the same grey, with alpha 0x57 while the button is off and opaque
    // while it is on. A capture swaps the grey for the accent and raises the off alpha to 0xAD.
    EXPECT_EQ(b.findColour(widgets::fontButtonGlyphColourId).getARGB(), 0x57F0F0F0u);
    EXPECT_EQ(b.findColour(widgets::fontButtonGlyphOnColourId).getARGB(), 0xFFF0F0F0u);
    const auto accent = lookAndFeel.getHueColours(0).bright;
    b.panel->buttonClicked(&b.panel->startButton);
    // The button learns of the start and the stop through the message loop, so both changes are
    // waited for.
    ASSERT_TRUE(pumpMessagesUntil([&] { return b.findColour(widgets::fontButtonGlyphOnColourId) == accent; }));
    EXPECT_EQ(b.findColour(widgets::fontButtonGlyphColourId), accent.withAlpha(static_cast<juce::uint8>(0xAD)));
    b.panel->buttonClicked(&b.panel->startButton);
    ASSERT_TRUE(pumpMessagesUntil(
        [&] { return b.findColour(widgets::fontButtonGlyphOnColourId).getARGB() == 0xFFF0F0F0u; }));
    EXPECT_EQ(b.findColour(widgets::fontButtonGlyphColourId).getARGB(), 0x57F0F0F0u);
}

TEST_F(CaptureButtonTest, CtrlShiftF6WritesNumberedPicturesTenTimesTheWindowsWidth)
{
    auto& b = makeButton();
    // A small window keeps the pictures small: 100 × 80 becomes 1000 × 800 at ten times the size.
    b.window->setSize(100, 80);
    const juce::KeyPress key(juce::KeyPress::F6Key, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
    EXPECT_TRUE(b.window->keyPressed(key));
    EXPECT_TRUE(b.window->keyPressed(key));
    // F6 without the modifiers is not handled and must write nothing, hence no third picture
    // below.
    EXPECT_FALSE(b.window->keyPressed(juce::KeyPress(juce::KeyPress::F6Key)));
    for (const char* name : {"Linqora Audio Capture.png", "Linqora Audio Capture(2).png"})
    {
        const auto file = documents.getChildFile(name);
        ASSERT_TRUE(file.existsAsFile()) << name;
        const auto image = juce::ImageFileFormat::loadFrom(file);
        EXPECT_EQ(image.getWidth(), 1000) << name;
        EXPECT_EQ(image.getHeight(), 800) << name;
    }
    EXPECT_FALSE(documents.getChildFile("Linqora Audio Capture(3).png").exists());
}
} // namespace
} // namespace linqora::editor_components
