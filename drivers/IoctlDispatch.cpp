// Request routing. The codes themselves come with the I/O control interface;
// until then every request that reaches the dispatcher fails as an unknown
// code does.
#include "drivers/IoctlDispatch.h"

#include "drivers/DeviceContext.h"

using namespace linqora::kmdf;

void linqoraDefaultQueueDeviceControl(DeviceContext& context, IoQueue&, const RequestPtr& request, size_t, size_t,
                                      uint32_t)
{
    if (context.ioctlQueue == nullptr || !ntSuccess(context.ioctlQueue->forward(request)))
        request->complete(STATUS_UNSUCCESSFUL);
}

void linqoraControlQueueDeviceControl(DeviceContext&, IoQueue&, const RequestPtr& request, size_t, size_t, uint32_t)
{
    request->complete(STATUS_UNSUCCESSFUL);
}
