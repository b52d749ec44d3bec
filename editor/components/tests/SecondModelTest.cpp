// The shared components on a model that is not the first one: six voices
// with names, sounds and machines of their own, its own pads, pool, library
// and total recall. What the components show and send must come from the
// model's face, never from a model they were written for.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/browser/TagPanel.h"
#include "editor/components/browser/TrackFilters.h"
#include "editor/components/browser/TrackOverviewPanel.h"
#include "editor/components/header/MidiPadsComponent.h"
#include "editor/components/header/TotalRecallComponent.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using testing::Calls;
using testsupport::pumpMessagesUntil;

constexpr int kVoices = 6;
const juce::Identifier kVoiceName("Voice_Title");
const juce::Identifier kVoiceTags("Voice_Labels");
const juce::Identifier kVoiceMachine("Voice_Engine");
const juce::Identifier kFocusVoice("Setup_FocusVoice");

// What the model's objects were asked to send, in order.
struct SentLog
{
    std::vector<std::string> sent;
};

class VoiceSound : public editor_core::MachineDataObject
{
public:
    VoiceSound(int voice, SentLog& log) : voice(voice), log(log)
    {
        addStringParameter(kVoiceName, "VOICE SOUND " + juce::String(voice + 1));
        addParameter(kVoiceTags, 0, {0, 0x7fffffff}, false);
        addParameter(kVoiceMachine, 0, {0, 7}, false);
    }
    std::optional<int> getTrackIndex() const override { return voice; }
    bool transmitValueToMachine(const juce::Identifier& id, int value) override
    {
        log.sent.push_back(id.toString().toStdString() + "@" + std::to_string(voice) + "=" + std::to_string(value));
        return true;
    }
    bool transmitToMachine(const juce::Identifier& id) override
    {
        juce::String text;
        int value = 0;
        if (getStringValue(id, text))
            log.sent.push_back(id.toString().toStdString() + "@" + std::to_string(voice) + "=" + text.toStdString());
        else if (getValue(id, value))
            return transmitValueToMachine(id, value);
        return true;
    }

private:
    const int voice;
    SentLog& log;
};

class VoiceSetup : public editor_core::MachineDataObject, public foundation::SafeChangeBroadcaster
{
public:
    explicit VoiceSetup(SentLog& log) : log(log) { addParameter(kFocusVoice, 0, {0, kVoices - 1}, false); }
    bool transmitValueToMachine(const juce::Identifier& id, int value) override
    {
        log.sent.push_back(id.toString().toStdString() + "=" + std::to_string(value));
        return true;
    }
    bool transmitToMachine(const juce::Identifier& id) override
    {
        int value = 0;
        return getValue(id, value) && transmitValueToMachine(id, value);
    }

private:
    SentLog& log;
};

// A pad that only says whose it is.
class VoicePad : public juce::Button
{
public:
    explicit VoicePad(int voice) : juce::Button("voice pad " + juce::String(voice)) {}
    void paintButton(juce::Graphics& g, bool, bool) override { g.fillAll(juce::Colours::darkgrey); }
};

// Machine 0 runs on every voice, machine m (1..6) only on voice m - 1.
class VoiceModel final : public editor_core::ComponentsModelInterface
{
public:
    VoiceModel()
    {
        for (int v = 0; v < kVoices; ++v)
            sounds.push_back(std::make_unique<VoiceSound>(v, log));
    }

    int getNumTracks() const override { return kVoices; }
    juce::String getTrackShortName(int track) const override { return "VOX" + juce::String(track + 1); }
    editor_core::MachineDataObject& getTrackSound(int track) override
    {
        return *sounds[static_cast<size_t>(std::clamp(track, 0, kVoices - 1))];
    }
    editor_core::MachineDataObject& getSettings() override { return setup; }
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override { return setup; }
    const Identifiers& getIdentifiers() const override
    {
        static const Identifiers ids{kVoiceName, kVoiceTags, kFocusVoice};
        return ids;
    }
    editor_core::SoundPool& getSoundPool() override { return pool; }
    editor_core::SoundLibrary& getSoundLibrary() override { return library; }
    bool machineRunsOnTrack(int machineType, int track) const override
    {
        return track >= 0 && track < kVoices && (machineType == 0 || machineType == track + 1);
    }
    std::unique_ptr<juce::Button> createPadButton(int track) override { return std::make_unique<VoicePad>(track); }

    SentLog log;
    testing::CallLog calls;
    testing::RecordingPool poolCommands{calls};
    testing::RecordingLibrary libraryCommands{calls};
    editor_core::SoundPool pool{&poolCommands};
    editor_core::SoundLibrary library{&libraryCommands, 2048};
    VoiceSetup setup{log};
    std::vector<std::unique_ptr<VoiceSound>> sounds;
};

class VoiceProcessor : public editor_core::SynthAudioProcessor
{
public:
    using SynthAudioProcessor::SynthAudioProcessor;
    void handleHostMidiMessage(const juce::MidiMessage&) override {}
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }
    editor_core::ComponentsModelInterface* getComponentsModel() override { return &model; }

    VoiceModel model;
};

class SecondModel : public ::testing::Test
{
protected:
    SecondModel()
    {
        juce::MessageManager::getInstance();
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        editor_core::CommonAudioProcessor::Config config;
        config.modelName = "Voicebox";
        config.outputBusNames = {"Main"};
        config.stereoOutputBuses = {0};
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        config.modelFactory = [this](editor_core::LqAsyncDataWorker&, editor_link::JobExecutor&) {
            auto owned = std::make_unique<editor_core::testing::FakeModel>();
            unitModel = owned.get();
            return owned;
        };
        config.hooks.nowMs = [] { return 1000.0; };
        config.hooks.updateTimer = {[](int, std::function<void()>) {}, [] {}};
        config.hooks.notificationPoll = {[](int, std::function<void()>) {}, [] {}};
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        processor = std::make_unique<VoiceProcessor>(
            std::move(config), std::make_shared<editor_core::SynthPluginState>(std::set<int>{90}),
            std::make_shared<foundation::GlobalPreferences>(true, false),
            std::make_unique<editor_core::testing::FakeDeviceLink>());
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    }
    ~SecondModel() override
    {
        processor.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    VoiceModel& model() { return processor->model; }
    void runUpdateTimer() { processor->getMachineDataUpdateTimer().timerCallback(); }

    widgets::LookAndFeelVostrel lookAndFeel;
    editor_core::testing::FakeModel* unitModel = nullptr;
    std::unique_ptr<VoiceProcessor> processor;
};

TEST_F(SecondModel, TheTrackOverviewShowsTheModelsVoicesAndWritesItsFocus)
{
    model().sounds[3]->setStringValueFromMachine(kVoiceName, "GLASS BELL");
    TrackOverviewPanel overview(*processor);
    overview.setSize(400, 120);
    runUpdateTimer();

    ASSERT_EQ(overview.getNumRows(), kVoices);
    const struct
    {
        int voice;
        const char* upper;
        const char* lower;
    } cases[] = {{0, "VOX1 ", " VOICE SOUND 1"}, {3, "VOX4 ", " GLASS BELL"}, {5, "VOX6 ", " VOICE SOUND 6"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.voice);
        EXPECT_EQ(overview.getRow(c.voice).getTrackLabel().getText(), c.upper);
        EXPECT_EQ(overview.getRow(c.voice).getNameLabel().getText(), c.lower);
    }
    // Six keys: a row of four and a row of two.
    EXPECT_EQ(overview.getRow(0).getBounds(), juce::Rectangle<int>(8, 8, 93, 50));
    EXPECT_EQ(overview.getRow(4).getBounds(), juce::Rectangle<int>(8, 62, 93, 50));
    EXPECT_EQ(overview.getRow(5).getBounds(), juce::Rectangle<int>(105, 62, 93, 50));

    // A press makes the voice the one being edited; the unit's answer marks it.
    auto& key = overview.getRow(4);
    key.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0, &key,
                                   &key, juce::Time(), {}, juce::Time(), 1, false));
    model().setup.processPendingUpdates();
    EXPECT_EQ(model().log.sent, (std::vector<std::string>{"Setup_FocusVoice=4"}));
    model().setup.setValueFromMachine(kFocusVoice, 4, false);
    runUpdateTimer();
    EXPECT_TRUE(overview.getRow(4).isActiveEditTrackShown());
    EXPECT_FALSE(overview.getRow(0).isActiveEditTrackShown());

    // A library sound of machine 3 fits voice 3 only; a drop loads it there.
    const juce::var items = testing::itemList({testing::tableItem("Orvalt", 300, "PLUCK", true, 3)});
    for (const auto& [voice, state] : std::vector<std::pair<int, int>>{{2, dropFits}, {1, dropRefused}, {4, dropRefused}})
    {
        SCOPED_TRACE(voice);
        auto& row = overview.getRow(voice);
        row.itemDragEnter({items, &row, {}});
        EXPECT_EQ(row.getKey().dropState, state);
        row.itemDragExit({items, &row, {}});
    }
    overview.getRow(2).itemDropped({items, &overview.getRow(2), {}});
    EXPECT_EQ(model().calls.take(), (Calls{"library load 2 300"}));
}

TEST_F(SecondModel, TheBrowserListsTheModelsPoolAndLibraryAndFiltersByItsVoices)
{
    testing::reportPool(model().pool, {{0, 0, "POOL PAD", 0x1u}, {3, 5, "POOL FIVE"}});
    testing::reportBank(model().library, 0, {{0, 0, "EVERYWHERE"}, {1, 2, "ONLY TWO"}, {2, 6, "ONLY SIX"}});
    SoundBrowser browser(*processor);
    browser.setSize(1000, 540);
    ASSERT_TRUE(testing::deliverQueuedMessages());

    auto& voices = browser.libraryPanel.voiceButtons;
    ASSERT_EQ(voices.buttons.size(), static_cast<size_t>(kVoices));
    EXPECT_EQ(voices.buttons[0]->getButtonText(), "VOX1");
    EXPECT_EQ(voices.buttons[5]->getButtonText(), "VOX6");
    EXPECT_EQ(browser.trackOverview.getNumRows(), kVoices);

    const auto poolRows = browser.poolPanel.table.getRows();
    ASSERT_EQ(poolRows.size(), 128u);
    EXPECT_EQ(poolRows[0].name, "POOL PAD");
    EXPECT_EQ(poolRows[3].name, "POOL FIVE");
    EXPECT_FALSE(poolRows[1].used);

    const auto libraryNames = [&] {
        std::vector<juce::String> names;
        for (const auto& r : browser.libraryPanel.table.getRows())
            if (r.name.isNotEmpty())
                names.push_back(r.name);
        return names;
    };
    EXPECT_EQ(libraryNames(), (std::vector<juce::String>{"EVERYWHERE", "ONLY TWO", "ONLY SIX"}));
    voices.buttons[1]->triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(libraryNames(), (std::vector<juce::String>{"EVERYWHERE", "ONLY TWO"}));

    // The load menu offers the model's voices that can run the sound.
    const auto itemsOf = [](const juce::PopupMenu& menu) {
        std::vector<juce::String> texts;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            texts.push_back(it.getItem().text);
        return texts;
    };
    EXPECT_EQ(itemsOf(browser.libraryPanel.table.buildMenu(1)),
              (std::vector<juce::String>{"Load sound into T2", "Load to Sound Pool"}));
    EXPECT_EQ(itemsOf(browser.libraryPanel.table.buildMenu(0)).size(), static_cast<size_t>(kVoices + 1));

    runUpdateTimer();
    EXPECT_EQ(browser.trackOverview.getRow(5).getNameLabel().getText(), " VOICE SOUND 6");
    const auto image = browser.createComponentSnapshot(browser.getLocalBounds(), true, 1.0f);
    ASSERT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_BROWSER_PICTURE_FOLDER), "second-model-browser.png"));
}

TEST_F(SecondModel, TheTagPanelFollowsAndWritesTheModelsTags)
{
    TagPanel tags(*processor, 9); // past the last voice: the last one
    model().sounds[5]->setValueFromMachine(kVoiceTags, 0x5, false);
    runUpdateTimer();
    EXPECT_EQ(tags.tagButtons.mask, 0x5u);
    tags.tagButtons.buttons[1]->triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    model().sounds[5]->processPendingUpdates();
    EXPECT_EQ(model().log.sent, (std::vector<std::string>{"Voice_Labels@5=7"}));

    // The pool button stores the voice's sound in the first free slot.
    testing::reportPool(model().pool, {{0, 0, "TAKEN"}});
    tags.poolButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(model().calls.take(), (Calls{"pool save 5 1", "pool refresh"}));
}

TEST_F(SecondModel, ThePadsAreTheModelsOwnAndPlayItsVoices)
{
    juce::MidiKeyboardState keyboard;
    MidiPadsComponent pads(keyboard, *processor);
    pads.setSize(600, 60);
    ASSERT_EQ(pads.getNumPads(), kVoices);
    EXPECT_NE(dynamic_cast<VoicePad*>(pads.pads[5].get()), nullptr);
    EXPECT_EQ(pads.pads[5]->getName(), "voice pad 5");
    EXPECT_EQ(pads.pads[0]->getBounds(), juce::Rectangle<int>(5, 4, 92, 52));

    // A note on a voice's own channel lights its pad; the seventh channel
    // belongs to no voice.
    keyboard.noteOn(6, 40, 1.0f);
    keyboard.noteOn(7, 40, 1.0f);
    EXPECT_TRUE(pads.isPadNoteOn(5));
    EXPECT_FALSE(pads.isPadNoteOn(6));
    keyboard.noteOff(6, 40, 0.0f);
    EXPECT_FALSE(pads.isPadNoteOn(5));

    pads.pads[4]->setState(juce::Button::buttonDown);
    EXPECT_TRUE(keyboard.isNoteOn(MidiPadsComponent::kPadChannel, 4));
    pads.pads[4]->setState(juce::Button::buttonNormal);
    EXPECT_FALSE(keyboard.isNoteOn(MidiPadsComponent::kPadChannel, 4));
}

TEST_F(SecondModel, TheTotalRecallButtonAsksTheModelsUnit)
{
    TotalRecallButton button("Total Recall", *processor, [] { return int64_t{1'700'000'000'000}; });
    button.setBounds(100, 100, 80, 16);
    button.triggerClick();
    ASSERT_TRUE(pumpMessagesUntil(
        [] { return juce::ModalComponentManager::getInstance()->getModalComponent(0) != nullptr; }));
    auto* popup = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    auto* view = dynamic_cast<TotalRecallComponent*>(popup->getChildComponent(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->syncButton.getButtonText(), "ENABLE NOW");

    view->syncButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    ASSERT_EQ(unitModel->totalRecall.commands().size(), 1u);
    EXPECT_EQ(unitModel->totalRecall.commands()[0].first, editor_core::kTotalRecallCreateNewSessionRequest);
    view->closeButton.triggerClick();
    ASSERT_TRUE(pumpMessagesUntil(
        [] { return juce::ModalComponentManager::getInstance()->getModalComponent(0) == nullptr; }));
}
} // namespace
} // namespace linqora::editor_components
