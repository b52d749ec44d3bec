#pragma once

// The editor core's stand-in model and processor, for the core's own tests
// and linqora-headless-editor, which know no model of models/: a processor
// laid out as the Pembrak's, whose units it opens under the Pembrak's name
// (bus names, stereo buses {0, 13, 14, 15}, note channels [1, 13), sync mode
// 2), and a model interface that does the framework's update jobs of an open
// (sound pool, banks 0-7, pattern settings, global sample bank, total recall
// session id and project) and tells what it read through `report`. Its editor
// shows nothing; while one exists the processor has an active editor. Its
// total recall face sends the session command and the project image, reads
// the unit's project and session id when asked, takes the unit's state
// notifications (type 35) and tells the manager when the unit goes.

#include "editor/core/TotalRecallDevice.h"
#include "editor/core/testing/ParameterToSend.h"
#include "editor/core/processor/SynthAudioProcessor.h"

#include <functional>
#include <string>
#include <vector>

namespace linqora::editor_core::testing
{
juce::StringArray standInBusNames();
inline const std::set<int> kStandInStereoBuses{0, 13, 14, 15};
inline constexpr int kStandInSyncMode = 2;

class StandInModel : public ProcessorModelInterface, public LqAsyncDataWorker::Listener, public TotalRecallDevice
{
public:
    using Report = std::function<void(const std::string& line)>;
    // The object type of the project image it sends and reads.
    static constexpr uint8_t kProjectObjectType = 27;

    StandInModel(LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs, std::vector<ParameterToSend> parameters,
                 Report report);
    ~StandInModel() override;

    void startDataObjectThreads() override {}
    void stopDataObjectThreads() override {}
    // The unit is gone, and its session with it.
    void reset() override;
    void postOpenUpdates() override;
    TotalRecallDevice* getTotalRecallDevice() override { return this; }

    // TotalRecallDevice
    TotalRecallState& getTotalRecallState() override { return totalRecall; }
    void sendTotalRecallCommand(uint8_t state, uint32_t sessionId) override;
    void sendTotalRecallProject(const juce::MemoryBlock& project) override;
    std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() override;

    void handleMachineNotification(uint8_t type, uint16_t index, std::shared_ptr<LqAsyncParamData> data) override;

    uint64_t readsPosted() const { return posted.load(); }

private:
    template <typename T>
    void postRead(const std::string& job, uint32_t index);
    void postSessionIdUpdate();

    LqAsyncDataWorker& worker;
    editor_link::JobExecutor& jobs;
    const std::vector<ParameterToSend> parameters;
    const Report report;
    std::atomic<uint64_t> posted{0};
    TotalRecallState totalRecall;
};

// As the model's processor is, a synth processor: the host parameters of
// data objects register with it.
class StandInProcessor : public SynthAudioProcessor
{
public:
    // The config's names, stereo set and model name are filled in here.
    StandInProcessor(Config config, std::shared_ptr<PluginState> pluginState,
                     std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                     std::unique_ptr<ProcessorDeviceLink> deviceLink);

    void handleHostMidiMessage(const juce::MidiMessage&) override {}
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R", "Pre FX L", "Pre FX R"}; }
    // Fixed until the model's own sync settings exist.
    int getTransportSyncMode() override { return kStandInSyncMode; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
};
} // namespace linqora::editor_core::testing
