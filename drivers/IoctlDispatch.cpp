// Request routing: the default queue sends the audio callback arms straight
// to their buffer's queue, so that they never wait behind a property read,
// and everything else to the control queue, whose dispatcher checks each
// code's contract (IoctlCodes.h) before its handler changes anything.
#include "drivers/IoctlDispatch.h"

#include "drivers/IoctlCodes.h"
#include "drivers/IoctlHandlers.h"
#include "foundation/VostrelLogger.h"
#include "platform/kmdf/FileObject.h"

namespace linqora::driver
{
using namespace linqora::kmdf;

namespace
{
bool buffersFit(const driver_interface::IoctlContract& contract, const Request& request)
{
    return contract.input.accepts(request.inputBufferLength()) && contract.output.accepts(request.outputBufferLength());
}

template <class T>
T* kindContext(const Request& request, driver_interface::ClientKind kind)
{
    FileObject* file = request.fileObject();
    if (file == nullptr)
        return nullptr;
    auto* client = file->context<ClientContext>();
    if (client == nullptr || client->kind != kind)
        return nullptr;
    return file->context<T>();
}

IoctlResult dispatch(DeviceContext& context, const RequestPtr& request, uint32_t code)
{
    const driver_interface::IoctlContract* contract = driver_interface::findIoctlContract(code);
    if (contract == nullptr || contract->answer == driver_interface::IoctlAnswer::AlwaysFails || code == driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK)
        return IoctlResult::failure();
    if (!buffersFit(*contract, *request))
    {
        foundation::getGlobalLogger()->debug("driver: {} with {} input and {} output bytes refused", contract->name,
                                 request->inputBufferLength(), request->outputBufferLength());
        return IoctlResult::failure();
    }

    // The codes of one client kind need that kind's state; on another kind of
    // handle there is none to use.
    AudioClientContext* audio = nullptr;
    AsyncClientContext* async = nullptr;
    UsbMessagesClientContext* messages = nullptr;
    switch (contract->handle)
    {
    case driver_interface::IoctlHandle::Any: break;
    case driver_interface::IoctlHandle::Audio:
        audio = kindContext<AudioClientContext>(*request, driver_interface::ClientKind::Audio);
        if (audio == nullptr || !audio->state)
            return IoctlResult::failure();
        break;
    case driver_interface::IoctlHandle::Async:
        async = kindContext<AsyncClientContext>(*request, driver_interface::ClientKind::Async);
        if (async == nullptr)
            return IoctlResult::failure();
        break;
    case driver_interface::IoctlHandle::UsbMessages:
        messages = kindContext<UsbMessagesClientContext>(*request, driver_interface::ClientKind::UsbMessages);
        if (messages == nullptr || !messages->subscriber)
            return IoctlResult::failure();
        break;
    }

    switch (code)
    {
    case driver_interface::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION: return getDriverVersion(request);
    case driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME: return getDeviceName(context, request);
    case driver_interface::IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME: return setDeviceName(context, request);
    case driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION: return getDeviceOsVersion(context, request);
    case driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS: return getDeviceProtocolVersions(context, request);
    case driver_interface::IOCTL_LQ_PROPERTIES_GET_UID: return getUid(context, request);
    case driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER:
        return getDeviceStreamingErrorCounter(context, request);
    case driver_interface::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID: return getProductId(context, request);
    case driver_interface::IOCTL_LQ_AUDIO_START: return audioStart(context, *audio, request);
    case driver_interface::IOCTL_LQ_AUDIO_STOP: return audioStop(context, *audio, request);
    case driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER: return audioCreateBuffer(context, *audio, request);
    case driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS: return audioGetStatistics(context, *audio, request);
    case driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK: return usbMessagesArmCallback(*messages, request);
    case driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION: return usbMessagesStartSubscription(context, *messages);
    case driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH: return getBitDepth(context, request, true);
    case driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH: return getBitDepth(context, request, false);
    case driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP: return getChannelMap(context, request, true);
    case driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP: return getChannelMap(context, request, false);
    case driver_interface::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS: return setStreamSettings(context, request);
    case driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS: return getLevels(context, request, true);
    case driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS: return getLevels(context, request, false);
    case driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER: return asyncCreateTransfer(context, *async, request, true);
    case driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER: return asyncCreateTransfer(context, *async, request, false);
    case driver_interface::IOCTL_LQ_ASYNC_READ: return asyncStartTransfer(context, *async, request, true);
    case driver_interface::IOCTL_LQ_ASYNC_WRITE: return asyncStartTransfer(context, *async, request, false);
    case driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS: return asyncAbortPendingRequests(context, request);
    case driver_interface::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS: return getFirmwareUsbErrors(context, request);
    case driver_interface::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE: return setPerformanceMode(context, request);
    default: return IoctlResult::failure();
    }
}
} // namespace

void linqoraDefaultQueueDeviceControl(DeviceContext& context, IoQueue&, const RequestPtr& request, size_t, size_t,
                                      uint32_t ioControlCode)
{
    if (ioControlCode == driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK)
    {
        // Index byte, then the buffer's queue; the record answer needs 16 bytes.
        auto* audio = kindContext<AudioClientContext>(*request, driver_interface::ClientKind::Audio);
        ManualQueue* queue = nullptr;
        uint32_t index = 0;
        if (audio != nullptr && audio->state != nullptr && request->inputBufferLength() == 1
            && request->outputBufferLength() == driver_interface::kCompletionRecordBytes)
        {
            index = request->inputBuffer()[0];
            queue = audio->callbackQueues.at(index);
        }
        if (queue == nullptr || !audio->state->armCallback(index, *queue, request))
            request->complete(STATUS_UNSUCCESSFUL);
        return;
    }
    if (context.ioctlQueue == nullptr || !ntSuccess(context.ioctlQueue->forward(request)))
        request->complete(STATUS_UNSUCCESSFUL);
}

void linqoraControlQueueDeviceControl(DeviceContext& context, IoQueue&, const RequestPtr& request, size_t, size_t,
                                      uint32_t ioControlCode)
{
    const IoctlResult result = dispatch(context, request, ioControlCode);
    if (result.status == STATUS_PENDING)
        return;
    if (ntSuccess(result.status))
    {
        request->complete(result.status, result.bytes);
        return;
    }
    const bool badAsyncIndex = result.status == STATUS_INVALID_PARAMETER
                               && (ioControlCode == driver_interface::IOCTL_LQ_ASYNC_READ || ioControlCode == driver_interface::IOCTL_LQ_ASYNC_WRITE);
    request->complete(badAsyncIndex ? STATUS_INVALID_PARAMETER : STATUS_UNSUCCESSFUL);
}
} // namespace linqora::driver
