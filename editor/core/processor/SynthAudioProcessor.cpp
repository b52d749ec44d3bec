/*
 * Adds total recall sessions, performance MIDI input and sidechain routing to the common
 * processor. An opened unit or changed plugin settings queue a job that asks the unit to recall
 * the stored session. The manager's state changes come back through changeListenerCallback, which
 * posts or withdraws the question of which side's state to use; a second job waits for the answer
 * and sends it on. The jobs share ownership of the manager and the state, but the recall job also
 * reads this object, so the destructor removes both jobs before the members go. Saving first tries
 * to fetch a fresh image from the unit.
 */
#include "editor/core/processor/SynthAudioProcessor.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <chrono>
#include <future>
#include <memory>

namespace linqora::editor_core
{
namespace ids = foundation::ids;
using foundation::Notification;

namespace
{
// These names start the jobs and also find them again in the destructor, so both places must use
// the same constants.
constexpr const char* kRecallJob = "TotalRecallRecallSession";
constexpr const char* kDirectionJob = "RequestTotalRecallSyncDirection";

// Answers null for a state of another type; the constructor then creates no manager.
std::shared_ptr<SynthPluginState> asSynthState(const std::shared_ptr<PluginState>& state)
{
    return std::dynamic_pointer_cast<SynthPluginState>(state);
}

// The three responses are the ones the direction job acts on. A new object is made whenever the
// previous question can no longer be posted.
std::shared_ptr<Notification> makeQuestion()
{
    return std::make_shared<Notification>(
        "Which state would you like to use for total recall?", Notification::Question,
        std::vector<Notification::Response>{Notification::UsePluginState, Notification::UseDeviceState,
                                            Notification::Cancel},
        false);
}
} // namespace

// States that move data the same way share one text. Values without a case, such as
// kTotalRecallRecallSessionRequest, get the fallback.
juce::String SynthAudioProcessor::describeTotalRecallState(uint8_t state)
{
    switch (state)
    {
        case kTotalRecallUnknownState: return "The Total Recall state is undetermined.";
        case kTotalRecallNoSession: return "Total Recall is disabled.";
        case kTotalRecallSessionActive: return "Total Recall is now active and synchronized!";
        case kTotalRecallSessionAbort: return "Total Recall has been aborted.";
        case kTotalRecallCreateNewSessionWaitingUserInput:
            return "Waiting for the device to confirm a new Total Recall session.";
        case kTotalRecallCreateNewSessionAccepted:
            return "Setting up a new Total Recall session. This may take a couple of seconds.";
        case kTotalRecallRecallSessionWaitingUserInput:
            return "Please select which state to use for Total Recall (either on the device or in the plugin).";
        case kTotalRecallHostIsMaster:
        case kTotalRecallSyncHostToDevice:
            return "Transferring Total Recall data from the plugin to the device. This may take a couple of seconds.";
        case kTotalRecallDeviceIsMaster:
        case kTotalRecallSyncDeviceToHost:
            return "Synchronizing Total Recall data from the device to the plugin. This may take a couple of seconds.";
        default: return "Confused about the Total Recall state";
    }
}

// `state` is copied into the base rather than moved like its neighbours, because synthState is
// initialised from it afterwards.
SynthAudioProcessor::SynthAudioProcessor(Config config, std::shared_ptr<PluginState> state,
                                         std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                         std::unique_ptr<ProcessorDeviceLink> deviceLink)
    : CommonAudioProcessor(std::move(config), state, std::move(preferences), std::move(deviceLink)),
      synthState(asSynthState(state))
{
    auto* model = getModelInterface();
    auto* device = model != nullptr ? model->getTotalRecallDevice() : nullptr;
    // A null manager is how the rest of the class knows that there is no total recall: the state
    // must be of the synth type and the model must offer a device for it.
    if (synthState && device != nullptr)
        totalRecall = std::make_shared<TotalRecallManager>(synthState, *device);

    // The status shows the session's progress while something happens and
    // says Update when the text changes under it.
    struct Shown
    {
        bool shown = false;
        uint8_t state = 0;
    };
    // The status notification is handed to the notification manager, so a strong pointer here
    // would keep the recall manager alive beyond this processor. Without total recall the lock
    // fails, the status stays hidden and its text is empty.
    const std::weak_ptr<TotalRecallManager> weakManager = totalRecall;
    // On the heap, so that every copy of the timer function works on the same record.
    auto shown = std::make_shared<Shown>();
    status = std::make_shared<Notification>(
        [weakManager]() -> juce::String {
            const auto manager = weakManager.lock();
            return manager ? describeTotalRecallState(manager->getDeviceState()) : juce::String();
        },
        Notification::Info, std::vector<Notification::Response>{}, true,
        [weakManager, shown]() -> Notification::TimerFunctionResult {
            const auto manager = weakManager.lock();
            if (! manager)
                return Notification::Deactivate;
            const uint8_t state = manager->getDeviceState();
            // The last part is a range test and relies on the numeric order of the state
            // constants: any value placed between these two would show as well.
            const bool showing = state == kTotalRecallCreateNewSessionWaitingUserInput
                                 || state == kTotalRecallCreateNewSessionAccepted
                                 || (state >= kTotalRecallRecallSessionWaitingUserInput
                                     && state <= kTotalRecallSyncDeviceToHost);
            if (! showing)
            {
                shown->shown = false;
                return Notification::Deactivate;
            }
            // Update is answered only when the state changes while the status is showing. For
            // example, a first poll at kTotalRecallCreateNewSessionAccepted gives Activate, a move
            // to kTotalRecallSyncHostToDevice gives Update, and the same state again gives
            // Activate. A state that is not shown clears the record, so the next showing starts
            // with Activate.
            if (shown->shown && shown->state != state)
            {
                shown->state = state;
                return Notification::Update;
            }
            shown->state = state;
            shown->shown = true;
            return Notification::Activate;
        });
    getNotificationManager().addNotification(status, false);

    question = makeQuestion();

    // The question's job waits for the user: no sign of the unit's data
    // still arriving.
    addUserWaitJobName(kDirectionJob);
    if (totalRecall)
        totalRecall->addChangeListener(this);
}

// Sorts a raw MIDI message by its status byte. A note-on on channel 16 becomes a note event for
// the unit as a whole; on the other paths the channel is the track index, and pressure, two
// controllers and pitch bend become 16-bit modulation values. Anything else is dropped, as are
// messages too short for the bytes they need.
void SynthAudioProcessor::handleHostMidiMessage(const juce::MidiMessage& message)
{
    constexpr uint8_t kNoteOnChannel16 = 0x9F;
    const uint8_t* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (data == nullptr || size < 1)
        return;
    const uint8_t status = data[0];
    auto& worker = getAsyncWorker();
    // Velocity 0 means note-off in MIDI, so it is not queued; it falls through to the switch
    // below, which has no case for notes.
    if (status == kNoteOnChannel16 && size >= 3 && data[2] > 0 && data[1] < 128)
    {
        worker.queueNoteEvent(data[1]);
        return;
    }
    // The low nibble is the zero-based channel: 0xB2 is a controller on track 2. From 0xF0 up the
    // messages are system messages, whose low nibble is no channel.
    const int track = status & 0x0F;
    if (status >= 0xF0 || track >= getTrackCount())
        return;
    // The four flags at the end of each call name the source, in the order channel pressure,
    // modulation wheel (controller 1), pitch bend, breath (controller 2).
    switch (status & 0xF0)
    {
        // Seven-bit values are scaled by 256, so 127 becomes 32512.
        case 0xD0:
            if (size >= 2)
                worker.queueModulationSourceValue(track, static_cast<uint16_t>(data[1] * 256), true, false, false,
                                                  false);
            break;
        case 0xB0:
            if (size >= 3 && data[1] == 1)
                worker.queueModulationSourceValue(track, static_cast<uint16_t>(data[2] * 256), false, true, false,
                                                  false);
            else if (size >= 3 && data[1] == 2)
                worker.queueModulationSourceValue(track, static_cast<uint16_t>(data[2] * 256), false, false, false,
                                                  true);
            break;
        case 0xE0:
            // The third byte holds the upper seven bits. Doubling the 14-bit value brings it to
            // the same scale: the centre (0, 64) gives 8192 * 2 = 16384 and the top (127, 127)
            // gives 32766, which still fits 16 bits.
            if (size >= 3)
                worker.queueModulationSourceValue(track, static_cast<uint16_t>((data[2] * 128 + data[1]) * 2), false,
                                                  false, true, false);
            break;
        default: break;
    }
}

SynthAudioProcessor::~SynthAudioProcessor()
{
    // Nothing of this class may be reached once its members go: the link's
    // callbacks first, then the jobs that use the manager.
    const editor_link::ScopedStopDeadline sharedDeadline(teardownDeadline());
    getDeviceLink().setDeviceListener(nullptr);
    // The recall job reads unitOpen through `this`, and both jobs send commands through the
    // manager's device, so neither may run on past this point.
    removeJobs([](juce::ThreadPoolJob* job) {
        return job->getJobName() == kRecallJob || job->getJobName() == kDirectionJob;
    });
    if (totalRecall)
        totalRecall->removeChangeListener(this);
    if (synthState)
        synthState->removeChangeListener(this);
    // Gives up this object's share; once no job holds a copy either, the status notification's
    // weak pointer finds nothing and it hides.
    totalRecall.reset();
}

// --- total recall ----------------------------------------------------------------

void SynthAudioProcessor::deviceOpened()
{
    CommonAudioProcessor::deviceOpened();
    // Must be set before the session is initiated, because the recall job gives up when it finds
    // the flag false.
    unitOpen = true;
    initiateTotalRecallSession();
}

void SynthAudioProcessor::deviceClosed()
{
    // Cleared before the base class closes, so that a recall job starting meanwhile sends nothing.
    unitOpen = false;
    CommonAudioProcessor::deviceClosed();
    // Leaving the old state behind would make the next opening look like a recall already in
    // progress. The change also ends a direction job that is still waiting for the user.
    if (totalRecall)
        totalRecall->setDeviceState(kTotalRecallUnknownState);
}

// Reached both from an opened unit and from changed plugin settings, in either order. The work
// runs as a job, which checks again when it starts whether a unit is open and whether a recall is
// already under way.
void SynthAudioProcessor::initiateTotalRecallSession()
{
    if (! totalRecall || ! synthState || ! synthState->hasTotalRecallSession())
        return;
    addOneTimeJob(kRecallJob, [this, manager = totalRecall, state = synthState](juce::ThreadPoolJob*) {
        auto logger = foundation::getGlobalLogger();
        // A host restores its state before any unit is open: the open starts
        // the recall itself, and a request now would reach nothing and make
        // that start give up.
        if (! unitOpen)
        {
            logger->debug("No device open; the total recall session starts when one is");
            return;
        }
        const uint8_t current = manager->getDeviceState();
        if (current == kTotalRecallRecallSessionRequest || current == kTotalRecallRecallSessionWaitingUserInput)
        {
            logger->info("Recall session already in progress({})", totalRecallStateName(current));
            return;
        }
        // The state stores the id as a signed number and the command takes it unsigned; a missing
        // property gives 0.
        const auto id = static_cast<uint32_t>(state->getIntProperty(ids::TotalRecallSessionId, 0));
        logger->debug("sessionId={}", id);
        auto& device = manager->getDevice();
        // Marked before the command goes out; set afterwards, it could overwrite the state brought
        // by a quick reply.
        device.getTotalRecallState().setState(kTotalRecallRecallSessionRequest);
        device.sendTotalRecallCommand(kTotalRecallRecallSessionRequest, id);
    });
}

// Posts the question and leaves the waiting to a job, so the caller is not held up. While the
// question is active a further call does nothing, which avoids a second job for the same answer.
void SynthAudioProcessor::requestTotalRecallSyncDirection()
{
    if (! totalRecall || question->isActive())
        return;
    auto future = getNotificationManager().postNotification(question);
    if (! future)
    {
        // A withdrawn question stays queued until the next poll takes it out;
        // a unit that asks again before then gets a fresh one.
        question = makeQuestion();
        future = getNotificationManager().postNotification(question);
    }
    if (! future)
        return;
    addOneTimeJob(kDirectionJob, [future, manager = totalRecall, state = synthState](juce::ThreadPoolJob* job) {
        auto logger = foundation::getGlobalLogger();
        try
        {
            // The wait is cut into one-second turns so that the job notices a request to exit, or
            // a unit that has moved on because the choice was made there. In both cases it returns
            // without sending anything.
            while (true)
            {
                if (job->shouldExit()
                    || manager->getDeviceState() != kTotalRecallRecallSessionWaitingUserInput)
                    return;
                if (future->wait_for(std::chrono::seconds(1)) == std::future_status::ready)
                    break;
            }
            // The state may have changed during the last turn, and a late answer must not start a
            // session the unit no longer waits for.
            if (manager->getDeviceState() != kTotalRecallRecallSessionWaitingUserInput)
                return;
            // This throws if the promise was dropped or holds an exception; the handlers below log
            // it and keep it from leaving the job.
            const auto answer = future->get();
            auto& device = manager->getDevice();
            if (answer == Notification::Cancel)
            {
                device.sendTotalRecallCommand(kTotalRecallSessionAbort, 0);
                return;
            }
            if (answer != Notification::UsePluginState && answer != Notification::UseDeviceState)
                return;
            const auto id = static_cast<uint32_t>(state->getIntProperty(ids::TotalRecallSessionId, 0));
            logger->debug("sessionId={}", id);
            device.sendTotalRecallCommand(kTotalRecallCreateNewSessionRequest, id);
            // The request carries only the session id, so the chosen direction is left with the
            // manager: the plugin's state makes the host master, the device's state makes the
            // device master.
            manager->setPendingState(answer == Notification::UsePluginState ? kTotalRecallHostIsMaster
                                                                            : kTotalRecallDeviceIsMaster);
        }
        catch (const std::exception& e)
        {
            logger->error("Error: {}", e.what());
        }
        catch (...)
        {
            logger->error("Unexpected exception!");
        }
    });
}

// Serves two broadcasters, the recall manager and the plugin state, told apart by address. The
// base class sees each change first, whatever its source.
void SynthAudioProcessor::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    CommonAudioProcessor::changeListenerCallback(source);
    if (source == nullptr)
        return;
    if (totalRecall && source == totalRecall.get())
    {
        // Any state other than waiting withdraws an open question, for instance when the choice
        // was made on the unit.
        if (totalRecall->getDeviceState() == kTotalRecallRecallSessionWaitingUserInput)
            requestTotalRecallSyncDirection();
        else if (question->isActive())
            question->deactivate();
        return;
    }
    if (source != getPluginState().get())
        return;
    const auto& message = source->getCurrentMessage();
    if (message == ids::PluginSettings)
        initiateTotalRecallSession();
    else if (message == ids::SyncMode)
        syncMode = getPluginState()->getIntProperty(ids::SyncMode, 0);
    else if (synthState)
        for (const auto& id : ids::AudioInputRouting)
            if (message == id)
            {
                // One call applies every input's routing, so the first matching id is enough.
                applyAudioInputRouting();
                break;
            }
}

// Takes two channels for each stereo input bus, up to kSidechainTargets; buses of another layout
// are not counted. With one stereo bus, inputs 0 and 1 follow the state and the rest are set to
// -1. The caller must have checked synthState, which is used here without a test.
void SynthAudioProcessor::applyAudioInputRouting()
{
    int stereoSidechains = 0;
    for (const auto& set : getBusesLayout().inputBuses)
        if (set == juce::AudioChannelSet::stereo())
            ++stereoSidechains;
    const int routed = std::min(2 * stereoSidechains, kSidechainTargets);
    for (int input = 0; input < routed; ++input)
        setSidechainTarget(input, synthState->getAudioInputRouting(input));
    // Channels the layout does not have feed nothing, whatever the state says.
    for (int input = routed; input < kSidechainTargets; ++input)
        setSidechainTarget(input, -1);
}

// --- saving ------------------------------------------------------------------------

void SynthAudioProcessor::getStateInformation(juce::MemoryBlock& destination)
{
    // The destination is left untouched in these cases.
    if (getWrapper() == wrapperType_Standalone || ! getPluginState())
        return;
    // Syncing on save counts as enabled when the property is missing.
    if (totalRecall && synthState && synthState->getBoolPropertyOr(ids::TotalRecallAutoSyncEnabled, true)
        && synthState->hasTotalRecallSession())
    {
        auto& device = totalRecall->getDevice();
        // Only an active session with an id is asked for a new image; in any other state the save
        // goes ahead at once.
        if (device.getTotalRecallState().getSessionId() != 0
            && totalRecall->getDeviceState() == kTotalRecallSessionActive)
        {
            auto logger = foundation::getGlobalLogger();
            device.sendTotalRecallCommand(kTotalRecallSyncDeviceToHost,
                                          static_cast<uint32_t>(synthState->getIntProperty(ids::TotalRecallSessionId, 0)));
            logger->debug("Re-syncing total recall image due to sync-on-save option.");
            const auto done = device.requestProjectUpdate();
            // Blocks the saving thread for at most syncOnSaveWaitMs. A missing handle is treated
            // like a timeout: it is logged and the save still goes ahead.
            if (done && done->wait(syncOnSaveWaitMs.load()))
                logger->debug("Total recall auto-sync was successfully performed prior to plugin save state.");
            else
                logger->error("Total recall auto-sync timed out! Will save using old project image.");
        }
    }
    // Comes last, so that an image that arrived during the wait can be part of what is saved.
    CommonAudioProcessor::getStateInformation(destination);
}
} // namespace linqora::editor_core
