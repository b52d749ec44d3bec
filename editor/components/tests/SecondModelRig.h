/*
 * Builds a whole editor backend in memory for component tests. The fixture creates a processor on
 * a fake device link, the processor holds the voice model, and components reach that model through
 * getComponentsModel. Sounds and setup write what they would transmit into one shared log, while
 * pool and library commands go to a separate call log. Clock and timers are replaced by hooks that
 * do nothing on their own, so a test decides when updates are delivered.
 */
#pragma once

// A model that is not the first one, for the shared components' tests: six
// voices with names, tags, sounds and machines of their own, a focus voice,
// its own pads, pool, library and total recall, on a processor without a
// unit whose update timer only the test ticks.

#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace linqora::editor_components::second_model
{
constexpr int kVoices = 6;
inline const juce::Identifier kVoiceName("Voice_Title");
inline const juce::Identifier kVoiceTags("Voice_Labels");
inline const juce::Identifier kVoiceMachine("Voice_Engine");
inline const juce::Identifier kFocusVoice("Setup_FocusVoice");

// What the model's objects were asked to send, in order.
struct SentLog
{
    // A sound's entry carries its voice counted from 0, as in "Voice_Engine@2=5" for the third
    // voice; an entry of the setup has no voice, as in "Setup_FocusVoice=3".
    std::vector<std::string> sent;
};

class VoiceSound : public editor_core::MachineDataObject
{
public:
    VoiceSound(int voice, SentLog& log) : voice(voice), log(log)
    {
        // The default title counts from 1, so voice 0 is called "VOICE SOUND 1".
        addStringParameter(kVoiceName, "VOICE SOUND " + juce::String(voice + 1));
        addParameter(kVoiceTags, 0, {0, 0x7fffffff}, false);
        // The range is one wider than the machines in use: 7 can be stored, but machineRunsOnTrack
        // answers false for it on each voice.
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
        // Text is tried first and a number second, the latter logged by transmitValueToMachine. An
        // id with neither logs nothing, yet the result is still true.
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

// Data object and broadcaster in one, so the model returns the same instance for its settings and
// for their change messages.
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
        // An id without a value stops at getValue: nothing is logged and the result is false.
        return getValue(id, value) && transmitValueToMachine(id, value);
    }

private:
    SentLog& log;
};

// A pad that only says whose it is.
class VoicePad : public juce::Button
{
public:
    // The button's name carries the voice counted from 0, which lets a test tell the pads apart.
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
        // An index out of range gets the nearest voice instead of failing: -1 gives voice 0 and 9
        // gives voice 5.
        return *sounds[static_cast<size_t>(std::clamp(track, 0, kVoices - 1))];
    }
    editor_core::MachineDataObject& getSettings() override { return setup; }
    foundation::SafeChangeBroadcaster& getSettingsBroadcaster() override { return setup; }
    const Identifiers& getIdentifiers() const override
    {
        // Static because callers get a reference, which has to outlive the call.
        static const Identifiers ids{kVoiceName, kVoiceTags, kFocusVoice};
        return ids;
    }
    editor_core::SoundPool& getSoundPool() override { return pool; }
    editor_core::SoundLibrary& getSoundLibrary() override { return library; }
    bool machineRunsOnTrack(int machineType, int track) const override
    {
        // The track is checked first, so even machine 0 is refused outside 0 to 5. Machine 3, for
        // example, runs on track 2 alone.
        return track >= 0 && track < kVoices && (machineType == 0 || machineType == track + 1);
    }
    std::unique_ptr<juce::Button> createPadButton(int track) override { return std::make_unique<VoicePad>(track); }

    // The order of these members matters: the logs come before the objects that refer to them, and
    // the command recorders before the pool and library that take their addresses. Destruction
    // runs the other way, so nothing outlives what it points to.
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
        // Creates JUCE's message manager before anything that may post messages or start timers.
        juce::MessageManager::getInstance();
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        editor_core::CommonAudioProcessor::Config config;
        config.modelName = "Voicebox";
        config.outputBusNames = {"Main"};
        config.stereoOutputBuses = {0};
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        // Ownership passes to the caller of the factory; the fixture keeps a plain pointer for the
        // tests, null until the factory has run.
        config.modelFactory = [this](editor_core::LqAsyncDataWorker&, editor_link::JobExecutor&) {
            auto owned = std::make_unique<editor_core::testing::FakeModel>();
            unitModel = owned.get();
            return owned;
        };
        // The clock stands still at one value, so no time passes between two calls.
        config.hooks.nowMs = [] { return 1000.0; };
        // Starting and stopping do nothing here, so ticks come from runUpdateTimer alone.
        config.hooks.updateTimer = {[](int, std::function<void()>) {}, [] {}};
        config.hooks.notificationPoll = {[](int, std::function<void()>) {}, [] {}};
        // JUCE's AudioProcessor constructor takes its wrapper type from this setting, so it must
        // be set before the processor is made. It is put back to undefined afterwards so that
        // later processors do not inherit it.
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        processor = std::make_unique<VoiceProcessor>(
            std::move(config), std::make_shared<editor_core::SynthPluginState>(std::set<int>{90}),
            std::make_shared<foundation::GlobalPreferences>(true, false),
            std::make_unique<editor_core::testing::FakeDeviceLink>());
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    }
    ~SecondModel() override
    {
        // The processor goes while the look is still the default. The default is then cleared
        // before the lookAndFeel member dies, or JUCE would be left with a look that is gone.
        processor.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    VoiceModel& model() { return processor->model; }
    void runUpdateTimer() { processor->getMachineDataUpdateTimer().timerCallback(); }

    widgets::LookAndFeelVostrel lookAndFeel;
    // Not owned, and not to be used once the processor is reset.
    editor_core::testing::FakeModel* unitModel = nullptr;
    std::unique_ptr<VoiceProcessor> processor;
};
} // namespace linqora::editor_components::second_model
