// Opening and closing clients. The handle's name decides its kind; each kind
// gets its state at open, stops what it has running at cleanup and frees its
// state at close. Streaming runs while the unit has a running audio client or
// an open settings handle.
#include "drivers/FileCallbacks.h"

#include "drivers/ClientContexts.h"
#include "drivers/DeviceContext.h"
#include "drivers/StreamTransfers.h"
#include "foundation/VostrelLogger.h"

#include <cctype>
#include <cstdio>
#include <mutex>

namespace linqora::driver
{
using namespace linqora::kmdf;

namespace
{
bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool audioWorkerRuns(const DeviceContext& context)
{
    return context.prepared && context.engine && context.audioWorker && context.audioWorker->isRunning();
}

void runAddSettingsHold(void* engine)
{
    if (!addSettingsHold(*static_cast<UnitStreamEngine*>(engine)))
        foundation::getGlobalLogger()->error("driver: a settings client's hold could not start the stream");
}
void runRemoveSettingsHold(void* engine) { removeSettingsHold(*static_cast<UnitStreamEngine*>(engine)); }

// The kind's state; false when it cannot be made (the framework then frees
// whatever was attached to the file object).
bool createKindState(driver_interface::ClientKind kind, DeviceContext& context, FileObject& file, ClientContext& client)
{
    switch (kind)
    {
    case driver_interface::ClientKind::Audio: {
        auto* audio = file.allocateContext<AudioClientContext>();
        if (audio == nullptr)
            return false;
        audio->state = AudioClientState::create();
        return audio->state != nullptr;
    }
    case driver_interface::ClientKind::Async: return file.allocateContext<AsyncClientContext>() != nullptr;
    case driver_interface::ClientKind::Properties: return true;
    case driver_interface::ClientKind::Settings:
        if (!audioWorkerRuns(context))
            return true;
        // A hold that never reaches the worker would be released at cleanup
        // all the same, taking another settings client's hold away.
        if (!context.audioWorker->post(&runAddSettingsHold, context.engine.get()))
        {
            foundation::getGlobalLogger()->error("driver: a settings client's hold could not be queued; the open fails");
            return false;
        }
        client.settingsHoldTaken = true;
        return true;
    case driver_interface::ClientKind::UsbMessages: {
        auto* messages = file.allocateContext<UsbMessagesClientContext>();
        if (messages == nullptr)
            return false;
        messages->subscriber = ClientUsbMessageSubscriber::create();
        return messages->subscriber != nullptr;
    }
    case driver_interface::ClientKind::None: break;
    }
    return false;
}

void cleanupAudio(DeviceContext& context, AudioClientContext& audio)
{
    if (!audioWorkerRuns(context))
        return;
    // The started flag is read on the worker: a start posted just before the
    // cleanup has run there by then, and is undone here like any other.
    UnitStreamEngine& engine = *context.engine;
    context.audioWorker->runSynchronously([&] {
        if (audio.started.load(std::memory_order_acquire) == 0)
            return;
        stopClient(engine, *audio.state);
        audio.started.store(0, std::memory_order_release);
    });
}

void cleanupAsync(DeviceContext& context)
{
    // Every asynchronous transfer of the unit ends, whichever async client
    // goes; the other handles' later requests on them fail.
    endAllAsyncTransfers(context);
}

void cleanupSettings(DeviceContext& context, ClientContext& client)
{
    if (!client.settingsHoldTaken || !audioWorkerRuns(context))
        return;
    client.settingsHoldTaken = false;
    if (!context.audioWorker->post(&runRemoveSettingsHold, context.engine.get()))
        foundation::getGlobalLogger()->error("driver: a settings client's hold could not be released");
}

void cleanupUsbMessages(DeviceContext& context, UsbMessagesClientContext& messages)
{
    if (!context.prepared || !context.engine || !context.stateLock || !messages.subscriber)
        return;
    std::lock_guard lock(*context.stateLock);
    context.engine->removeSubscriber(messages.subscriber.get());
}
} // namespace

driver_interface::ClientKind clientKindOfFileName(std::string_view fileName)
{
    for (uint32_t kind = 0; kind < driver_interface::kKindInterfaces.size(); ++kind)
    {
        char expected[128];
        const std::string word(driver_interface::clientKindWord(kind));
        std::snprintf(expected, sizeof(expected), "\\%s", word.c_str());
        if (equalIgnoringCase(fileName, expected))
            return static_cast<driver_interface::ClientKind>(kind);
    }
    return driver_interface::ClientKind::None;
}

void linqoraFileCreate(Device& device, const RequestPtr& request, FileObject& file)
{
    const driver_interface::ClientKind kind = clientKindOfFileName(file.fileName());
    auto* client = file.context<ClientContext>();
    auto* context = device.context<DeviceContext>();
    if (kind == driver_interface::ClientKind::None || client == nullptr || context == nullptr
        || !createKindState(kind, *context, file, *client))
    {
        foundation::getGlobalLogger()->debug("driver: open of \"{}\" refused", file.fileName());
        request->complete(STATUS_UNSUCCESSFUL);
        return;
    }
    client->kind = kind;
    client->device = &device;
    device.reference();
    request->complete(STATUS_SUCCESS);
}

void linqoraFileCleanup(FileObject& file)
{
    auto* client = file.context<ClientContext>();
    if (client == nullptr || client->device == nullptr)
        return;
    if (auto* context = client->device->context<DeviceContext>())
    {
        switch (client->kind)
        {
        case driver_interface::ClientKind::Audio:
            if (auto* audio = file.context<AudioClientContext>())
                cleanupAudio(*context, *audio);
            break;
        case driver_interface::ClientKind::Async: cleanupAsync(*context); break;
        case driver_interface::ClientKind::Settings: cleanupSettings(*context, *client); break;
        case driver_interface::ClientKind::UsbMessages:
            if (auto* messages = file.context<UsbMessagesClientContext>())
                cleanupUsbMessages(*context, *messages);
            break;
        case driver_interface::ClientKind::Properties:
        case driver_interface::ClientKind::None: break;
        }
    }
    client->device->dereference();
    client->device = nullptr;
}

void linqoraFileClose(FileObject& file)
{
    auto* client = file.context<ClientContext>();
    if (client == nullptr)
        return;
    switch (client->kind)
    {
    case driver_interface::ClientKind::Audio:
        if (auto* audio = file.context<AudioClientContext>())
        {
            audio->callbackQueues.clear();
            // Answers the armed callbacks {1, 0} and ends the held creation
            // requests; the buffers' mappings go with the requests after that.
            audio->state.reset();
            for (auto& held : audio->bufferRequests)
                held.reset();
        }
        break;
    case driver_interface::ClientKind::UsbMessages:
        if (auto* messages = file.context<UsbMessagesClientContext>())
            messages->subscriber.reset();
        break;
    case driver_interface::ClientKind::Async: // the slot lists go with the file object; the transfers are the unit's
    case driver_interface::ClientKind::Properties:
    case driver_interface::ClientKind::Settings:
    case driver_interface::ClientKind::None: break;
    }
}
} // namespace linqora::driver
