#include "engine/app/UsbDeviceEnumeratorIfc.h"

namespace linqora::engine_app
{
namespace
{
// Until the driver host answers bus queries, the system shows no USB node to
// the finder: a successful, empty walk, so that nothing is ever reported lost
// or found by mistake.
class EmptyUsbDeviceEnumerator final : public UsbDeviceEnumeratorIfc
{
public:
    std::optional<std::vector<UsbDeviceNode>> listPresentUsbDevices() override { return std::vector<UsbDeviceNode>{}; }
};
} // namespace

std::shared_ptr<UsbDeviceEnumeratorIfc> createSystemUsbDeviceEnumerator()
{
    return std::make_shared<EmptyUsbDeviceEnumerator>();
}
} // namespace linqora::engine_app
