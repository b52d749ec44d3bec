#include "engine/app/UsbDeviceEnumeratorIfc.h"

#include "platform/win32io/DeviceDiscovery.h"

namespace linqora::engine_app
{
namespace
{
// The USB bus is held by the driver host: every scan asks it for its present
// nodes. A host that cannot be asked is a failed query (none), which the finder
// treats as an empty scan; the nodes are handed on as read, and the finder
// skips those whose hardware id or location path is empty.
class DriverHostUsbDeviceEnumerator final : public UsbDeviceEnumeratorIfc
{
public:
    std::optional<std::vector<UsbDeviceNode>> listPresentUsbDevices() override
    {
        auto present = win32io::getPresentUsbDevices();
        if (!present.has_value())
            return std::nullopt;
        std::vector<UsbDeviceNode> nodes;
        nodes.reserve(present->size());
        for (auto& node : *present)
            nodes.push_back(UsbDeviceNode{std::move(node.hardwareId), std::move(node.locationPath)});
        return nodes;
    }
};
} // namespace

std::shared_ptr<UsbDeviceEnumeratorIfc> createSystemUsbDeviceEnumerator()
{
    return std::make_shared<DriverHostUsbDeviceEnumerator>();
}
} // namespace linqora::engine_app
