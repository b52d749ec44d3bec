#pragma once

// The handlers behind the control queue's dispatcher, one per I/O control
// code (IoctlCodes.h gives each code's contract). The dispatcher has checked
// the handle kind and both buffer rules before a handler runs, so a handler
// only reads the bytes its code uses.
//
// A handler answers a status and a byte count: STATUS_PENDING when the
// request now waits elsewhere (its answer comes later), success to complete
// it with that many output bytes, any failure to complete it with
// STATUS_UNSUCCESSFUL (STATUS_INVALID_PARAMETER passes only for a bad
// asynchronous transfer index).

#include "drivers/ClientContexts.h"
#include "drivers/DeviceContext.h"
#include "platform/kmdf/Request.h"
#include "platform/kmdf/Status.h"

#include <cstddef>

namespace linqora::driver
{
struct IoctlResult
{
    linqora::kmdf::NtStatus status = linqora::kmdf::STATUS_UNSUCCESSFUL;
    size_t bytes = 0;

    static IoctlResult success(size_t bytes = 0) { return {linqora::kmdf::STATUS_SUCCESS, bytes}; }
    static IoctlResult pending() { return {linqora::kmdf::STATUS_PENDING, 0}; }
    static IoctlResult failure() { return {linqora::kmdf::STATUS_UNSUCCESSFUL, 0}; }
};

using linqora::kmdf::RequestPtr;

// ---- properties and settings reads (any handle) ----
IoctlResult getDriverVersion(const RequestPtr& request);
IoctlResult getDeviceName(DeviceContext& context, const RequestPtr& request);
IoctlResult setDeviceName(DeviceContext& context, const RequestPtr& request);
IoctlResult getDeviceOsVersion(DeviceContext& context, const RequestPtr& request);
IoctlResult getDeviceProtocolVersions(DeviceContext& context, const RequestPtr& request);
IoctlResult getUid(DeviceContext& context, const RequestPtr& request);
IoctlResult getDeviceStreamingErrorCounter(DeviceContext& context, const RequestPtr& request);
IoctlResult getProductId(DeviceContext& context, const RequestPtr& request);
IoctlResult getFirmwareUsbErrors(DeviceContext& context, const RequestPtr& request);
IoctlResult getBitDepth(DeviceContext& context, const RequestPtr& request, bool input);
IoctlResult getChannelMap(DeviceContext& context, const RequestPtr& request, bool input);
IoctlResult getLevels(DeviceContext& context, const RequestPtr& request, bool input);
IoctlResult setPerformanceMode(DeviceContext& context, const RequestPtr& request);

// ---- audio handle ----
IoctlResult audioStart(DeviceContext& context, AudioClientContext& audio, const RequestPtr& request);
IoctlResult audioStop(DeviceContext& context, AudioClientContext& audio, const RequestPtr& request);
IoctlResult audioCreateBuffer(DeviceContext& context, AudioClientContext& audio, const RequestPtr& request);
IoctlResult audioGetStatistics(DeviceContext& context, AudioClientContext& audio, const RequestPtr& request);
// Any handle.
IoctlResult setStreamSettings(DeviceContext& context, const RequestPtr& request);

// ---- usbmessages handle ----
IoctlResult usbMessagesStartSubscription(DeviceContext& context, UsbMessagesClientContext& messages);
IoctlResult usbMessagesArmCallback(UsbMessagesClientContext& messages, const RequestPtr& request);

// ---- asynchronous transfers (async handle; the abort on any handle) ----
IoctlResult asyncCreateTransfer(DeviceContext& context, AsyncClientContext& async, const RequestPtr& request,
                                bool read);
IoctlResult asyncStartTransfer(DeviceContext& context, AsyncClientContext& async, const RequestPtr& request,
                               bool read);
IoctlResult asyncAbortPendingRequests(DeviceContext& context, const RequestPtr& request);
} // namespace linqora::driver
