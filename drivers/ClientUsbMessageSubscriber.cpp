#include "drivers/ClientUsbMessageSubscriber.h"

#include <cstring>
#include <new>

namespace linqora::driver
{
using namespace linqora::kmdf;

std::unique_ptr<ClientUsbMessageSubscriber> ClientUsbMessageSubscriber::create()
{
    auto queue = ManualQueue::create();
    if (!queue)
        return nullptr;
    return std::unique_ptr<ClientUsbMessageSubscriber>(new (std::nothrow)
                                                           ClientUsbMessageSubscriber(std::move(queue)));
}

bool ClientUsbMessageSubscriber::arm(const RequestPtr& request) { return ntSuccess(queue_->forward(request)); }

void ClientUsbMessageSubscriber::send(driver_interface::UsbMessageCode code)
{
    auto request = queue_->retrieveNextRequest();
    if (!request)
        return;
    auto output = request->outputBuffer();
    if (output.size() != driver_interface::kUsbMessageBytes)
    {
        request->complete(STATUS_UNSUCCESSFUL);
        return;
    }
    const auto value = static_cast<uint32_t>(code);
    std::memcpy(output.data(), &value, sizeof(value));
    request->complete(STATUS_SUCCESS, driver_interface::kUsbMessageBytes);
}
} // namespace linqora::driver
