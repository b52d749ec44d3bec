/*
 * Runs the framework's reads and sends against a unit and reports their outcomes as lines of text.
 * postOpenUpdates() posts the reads of an open as jobs whose clients report a size and a byte sum,
 * then queues the given parameters. Notifications from the worker set the total recall state or
 * start a read of the session id, while the total recall calls write to the unit or fetch its
 * project image. The processor at the end only fills in a fixed layout of buses and note channels.
 */
#include "editor/core/testing/StandInModel.h"

#include "editor/core/processor/ModelProcessorParts.h"

#include "editor/core/LqAsyncRecords.h"
#include "editor/core/ReadRequests.h"
#include "foundation/VostrelLogger.h"

#include <fmt/format.h>

namespace linqora::editor_core::testing
{
namespace
{
constexpr int kUnitBanks = 8;
// The unit's notifications of its total recall session: the state (low byte
// of the value) and a changed session id (to be read).
constexpr uint8_t kTotalRecallStateType = 35;
constexpr uint8_t kTotalRecallSessionIdType = 36;

// Its numbering of the records the framework reads for it.
using PoolListing = LqAsyncListing<128, 31>;
using BankListing = LqAsyncListing<256, 33>;
using PatternSettings = LqAsyncPatternSettingsSetupData<38>;
using SessionIdRead = LqAsyncSessionId<kTotalRecallSessionIdType>;
using ProjectImageRead = LqAsyncProjectImage<StandInModel::kProjectObjectType>;

// Byte sums (reported modulo 65,536, as the transactions carry them) of the
// records' stored forms: the host-order conversion only reorders the bytes
// of each field, so the sum of the fields' bytes is the sum of what the unit
// stored.
uint32_t sumOf(uint32_t value)
{
    // 0x01020304 gives 1 + 2 + 3 + 4 = 10, the same in either byte order. A narrower field widens
    // with zero bytes, which add nothing.
    return (value >> 24) + ((value >> 16) & 0xFF) + ((value >> 8) & 0xFF) + (value & 0xFF);
}

template <size_t Entries, uint8_t Type>
uint32_t storedSum(const LqAsyncListing<Entries, Type>& listing)
{
    uint32_t sum = 0;
    for (const auto& entry : listing.entries)
    {
        sum += entry.status + entry.flag + sumOf(entry.position) + sumOf(entry.value);
        for (uint8_t byte : entry.name)
            sum += byte;
    }
    return sum;
}

uint32_t storedSum(const LqAsyncGlobalSampleBankListing& listing)
{
    uint32_t sum = 0;
    for (const auto& entry : listing.entries)
        for (uint8_t byte : entry)
            sum += byte;
    return sum;
}

uint32_t storedSum(const PatternSettings& data) { return sumOf(data.patternMuteMask); }

uint32_t storedSum(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0;
    for (uint8_t byte : bytes)
        sum += byte;
    return sum;
}
} // namespace

// Sixteen names at indexes 0 to 15: Main is 0, the tracks are 1 to 12, and FX track, Delay/Reverb
// and Input are 13 to 15. kStandInStereoBuses refers to these indexes, so a new order here needs a
// change there.
juce::StringArray standInBusNames()
{
    juce::StringArray names{"Main"};
    for (int track = 1; track <= 12; ++track)
        names.add("Track " + juce::String(track));
    names.add("FX track");
    names.add("Delay/Reverb");
    names.add("Input");
    return names;
}

StandInModel::StandInModel(LqAsyncDataWorker& w, editor_link::JobExecutor& j, std::vector<ParameterToSend> p,
                           Report r)
    : worker(w), jobs(j), parameters(std::move(p)), report(std::move(r))
{
    // Callbacks may arrive from here on, so this comes after every member is initialised.
    worker.addListener(this);
}

StandInModel::~StandInModel() { worker.removeListener(this); }

void StandInModel::postOpenUpdates()
{
    postRead<PoolListing>("UpdateSoundPool", 0);
    for (uint32_t bank = 0; bank < kUnitBanks; ++bank)
        postRead<BankListing>("UpdateSoundLibrary", bank);
    postRead<PatternSettings>("UpdatePatternSettings", 0);
    postRead<LqAsyncGlobalSampleBankListing>("UpdateGlobalSampleBank", 0);
    // This read and the project's only report what arrived; totalRecall gets its values through
    // postSessionIdUpdate() and requestProjectUpdate().
    postRead<SessionIdRead>("UpdateTotalRecallSessionId", 0);
    postRead<ProjectImageRead>("UpdateProject", 0);
    for (const auto& p : parameters)
    {
        // Queued without waiting for the reads above, which run as jobs. A refused parameter is
        // reported and not tried again.
        const bool queued = worker.getIoProcessor().queueTransmission(p.type, p.index, p.keyA, p.keyB, p.value);
        report(fmt::format("parameter {}: type {} index {} keyA {} keyB {} value {}", queued ? "queued" : "refused",
                           p.type, p.index, p.keyA, p.keyB, p.value));
    }
}

void StandInModel::handleMachineNotification(uint8_t type, uint16_t index, std::shared_ptr<LqAsyncParamData> data)
{
    report(fmt::format("notification: type {} index {} data index {} paramId {} value {}", type, index, data->index,
                       data->paramId, data->value));
    // Only the low byte is the state: a value of 0x0105 sets state 5.
    if (type == kTotalRecallStateType)
        totalRecall.setState(static_cast<uint8_t>(data->value & 0xFF));
    else if (type == kTotalRecallSessionIdType)
        postSessionIdUpdate();
}

void StandInModel::reset()
{
    // Only tells the listeners; this method itself changes none of the stored state, session id or
    // image.
    totalRecall.forEachListener([](TotalRecallState::Listener& listener) { listener.totalRecallReset(); });
}

void StandInModel::sendTotalRecallCommand(uint8_t state, uint32_t sessionId)
{
    const bool sent = writeTotalRecallCommand(worker.getIoProcessor(), state, sessionId);
    report(fmt::format("total recall command: state {} id {}{}", state, sessionId, sent ? "" : " (not sent)"));
}

void StandInModel::sendTotalRecallProject(const juce::MemoryBlock& project)
{
    // The reported sum wraps at 65,536: 300 bytes of 0xFF add up to 76,500 and show as 10,964.
    const bool sent = writeTotalRecallProject(worker.getIoProcessor(), kProjectObjectType, project);
    report(fmt::format("total recall project: size {} sum {}{}", project.getSize(),
                       storedSum(std::vector<uint8_t>(static_cast<const uint8_t*>(project.getData()),
                                                      static_cast<const uint8_t*>(project.getData()) + project.getSize()))
                           & 0xFFFF,
                       sent ? "" : " (not sent)"));
}

std::shared_ptr<juce::WaitableEvent> StandInModel::requestProjectUpdate()
{
    // Manual reset, so the event stays signalled for a caller that starts waiting after the job
    // has ended. It is also signalled at once if the executor does not take the job, as nothing
    // else would end the wait.
    auto done = std::make_shared<juce::WaitableEvent>(true);
    const Report out = report;
    // Uses the model when the image arrives, so the model must outlive the job.
    ReadClient<ProjectImageRead> client = [this, out](ReadResultTraits<ProjectImageRead>::ClientValue bytes) {
        out(fmt::format("total recall image: size {} sum {}", bytes.size(), storedSum(bytes) & 0xFFFF));
        totalRecall.setProjectData(juce::MemoryBlock(bytes.data(), bytes.size()));
    };
    auto failed = [] { foundation::getGlobalLogger()->error("Project Data Transfer From Machine Has Failed"); };
    // Whatever ends the job (an image, an empty answer, a failure, a stop)
    // ends the wait; a unit without the record is asked again meanwhile.
    if (! jobs.addJob("UpdateProject", [this, client, failed, done](juce::ThreadPoolJob* running) {
            const auto status = readFromMachineAndWait<ProjectImageRead>(*running, worker, 0, {0, 0}, client, failed);
            // Any other status leaves the event unsignalled, so the caller goes on waiting for a
            // later run of the job.
            if (status == juce::ThreadPoolJob::jobHasFinished)
                done->signal();
            return status;
        }))
        done->signal();
    return done;
}

void StandInModel::postSessionIdUpdate()
{
    // Success is silent and this read does not count in readsPosted(); only a failure is reported.
    postReadJob<SessionIdRead>(
        jobs, worker, "UpdateTotalRecallSessionId", 0, {0, 0}, [this](uint32_t id) { totalRecall.setSessionId(id); },
        [out = report] { out("record failed: UpdateTotalRecallSessionId index 0"); });
}

// The report line is chosen at compile time because the client's value differs with T: the session
// id comes as a number, the image as bytes, and the other records are dereferenced first.
template <typename T>
void StandInModel::postRead(const std::string& job, uint32_t index)
{
    using Traits = ReadResultTraits<T>;
    // The client and the failure handler hold copies of the callback, job name and index, so they
    // do not touch the model.
    const Report out = report;
    ReadClient<T> client = [job, index, out](typename Traits::ClientValue value) {
        if constexpr (std::is_same_v<T, SessionIdRead>)
            out(fmt::format("record: {} type {} index {} size 4 sum {} value {}", job, Traits::kObjectType, index,
                            sumOf(value) & 0xFFFF, value));
        else if constexpr (std::is_same_v<T, ProjectImageRead>)
            out(fmt::format("record: {} type {} index {} size {} sum {}", job, Traits::kObjectType, index, value.size(),
                            storedSum(value) & 0xFFFF));
        else
            out(fmt::format("record: {} type {} index {} size {} sum {}", job, Traits::kObjectType, index,
                            T::kStoredBytes, storedSum(*value) & 0xFFFF));
    };
    auto failed = [job, index, out] { out(fmt::format("record failed: {} index {}", job, index)); };
    // Counts the reads accepted as jobs, not the ones that completed.
    if (postReadJob<T>(jobs, worker, job, index, {index, 0}, std::move(client), std::move(failed)))
        ++posted;
}

namespace
{
// Overwrites these three fields whatever the caller put in them. It is a free function because the
// base class needs the finished config before the derived constructor's body runs.
CommonAudioProcessor::Config standInConfig(CommonAudioProcessor::Config config)
{
    config.modelName = "Pembrak";
    config.outputBusNames = standInBusNames();
    config.stereoOutputBuses = kStandInStereoBuses;
    return config;
}
} // namespace

StandInProcessor::StandInProcessor(Config config, std::shared_ptr<PluginState> pluginState,
                                   std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                   std::unique_ptr<ProcessorDeviceLink> deviceLink)
    : SynthAudioProcessor(standInConfig(std::move(config)), std::move(pluginState), std::move(preferences),
                          std::move(deviceLink))
{
    // The end is exclusive: channels 1 to 12.
    setNoteChannelRange(1, 13);
}

juce::AudioProcessorEditor* StandInProcessor::createEditor() { return new BlankEditor(*this); }
} // namespace linqora::editor_core::testing
