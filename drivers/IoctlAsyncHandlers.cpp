// The asynchronous transfer codes: the handle's slot list of the direction
// picks the transfer; the work is the unit's asynchronous engine's.
#include "drivers/IoctlHandlers.h"

#include <mutex>

namespace linqora::driver
{
namespace
{
IoctlResult fromStatus(linqora::kmdf::NtStatus status)
{
    if (status == linqora::kmdf::STATUS_PENDING)
        return IoctlResult::pending();
    if (linqora::kmdf::ntSuccess(status))
        return IoctlResult::success();
    return {status, 0};
}
} // namespace

IoctlResult asyncCreateTransfer(DeviceContext& context, AsyncClientContext& async, const RequestPtr& request,
                                bool read)
{
    // Registration runs under the unit's state lock, as the buffer creations do.
    if (!context.stateLock)
        return IoctlResult::failure();
    std::lock_guard lock(*context.stateLock);
    return fromStatus(createAsyncTransfer(context, read ? async.readSlots : async.writeSlots, request));
}

IoctlResult asyncStartTransfer(DeviceContext& context, AsyncClientContext& async, const RequestPtr& request,
                               bool read)
{
    return fromStatus(startAsyncTransfer(context, read ? async.readSlots : async.writeSlots, request));
}

IoctlResult asyncAbortPendingRequests(DeviceContext& context, const RequestPtr& request)
{
    return fromStatus(abortAsyncTransfers(context, request));
}
} // namespace linqora::driver
