// The USB message codes: a subscription puts the handle's subscriber into the
// unit's list (twice subscribed, twice notified); an arm waits in the
// subscriber's own queue for the next message.
#include "drivers/IoctlHandlers.h"

#include <mutex>

namespace linqora::driver
{
IoctlResult usbMessagesStartSubscription(DeviceContext& context, UsbMessagesClientContext& messages)
{
    if (!context.prepared || !context.engine || !context.stateLock)
        return IoctlResult::failure();
    std::lock_guard lock(*context.stateLock);
    if (!context.engine->addSubscriber(messages.subscriber.get()))
        return IoctlResult::failure();
    return IoctlResult::success();
}

IoctlResult usbMessagesArmCallback(UsbMessagesClientContext& messages, const RequestPtr& request)
{
    if (!messages.subscriber->arm(request))
        return IoctlResult::failure();
    return IoctlResult::pending();
}
} // namespace linqora::driver
