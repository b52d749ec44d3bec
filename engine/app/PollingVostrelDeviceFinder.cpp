#include "engine/app/PollingVostrelDeviceFinder.h"

#include "foundation/ProductTypes.h"

#include <regex>

namespace linqora::engine_app
{
namespace
{
// Hardware ids carry the vendor and product ids as four hexadecimal digits;
// anything that is not a hexadecimal number of at most 32 bits reads as 0.
uint32_t hexValue(const std::string& digits)
{
    if (digits.empty() || digits.size() > 8)
        return 0;
    uint32_t value = 0;
    for (const char c : digits)
    {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = uint32_t(c - 'A' + 10);
        else
            return 0;
        value = value * 16 + digit;
    }
    return value;
}

bool isReportedProductType(int productType)
{
    return (productType >= 1 && productType <= 21) || (productType >= 23 && productType <= 45);
}

uint64_t fnv1a64(const std::string& bytes)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
} // namespace

HardwareIdMatch parseHardwareId(const std::string& text)
{
    static const std::regex pattern(R"(USB\\VID_([A-Za-z0-9]*)&PID_([A-Za-z0-9]*)(.*))", std::regex::ECMAScript);
    std::smatch match;
    if (! std::regex_search(text, match, pattern))
        return {};
    return {true, hexValue(match[1].str()), hexValue(match[2].str())};
}

std::vector<AttachedUnitRecord> enumerateAttachedUnits(UsbDeviceEnumeratorIfc& enumerator)
{
    std::vector<AttachedUnitRecord> records;
    const auto nodes = enumerator.listPresentUsbDevices();
    if (! nodes.has_value())
        return records;

    for (const auto& node : *nodes)
    {
        const HardwareIdMatch id = parseHardwareId(node.hardwareId);
        if (! id.matched || id.vendorId != foundation::unitVendorId)
            continue;
        // Product ids are 16 bits wide; a longer one is no id of the table.
        if (id.productId > 0xFFFF || ! isReportedProductType(foundation::productTypeFromUsbProductId(uint16_t(id.productId))))
            continue;
        // Without its location a node cannot be told from the unit's other
        // nodes, and an empty path would begin every other path.
        if (node.locationPath.empty())
            continue;
        records.push_back({static_cast<int32_t>(id.productId), node.locationPath});
    }
    return records;
}

std::vector<AttachedUnitRecord> dropInterfaceEntries(const std::vector<AttachedUnitRecord>& records)
{
    std::vector<AttachedUnitRecord> result = records;
    for (const auto& device : records)
    {
        std::erase_if(result, [&device](const AttachedUnitRecord& other) {
            return other.usbProductId == device.usbProductId && other.locationPath != device.locationPath
                   && other.locationPath.starts_with(device.locationPath);
        });
    }
    return result;
}

VostrelUnitMap makeUnitMap(const std::vector<AttachedUnitRecord>& records)
{
    VostrelUnitMap units;
    for (const auto& record : records)
    {
        const uint64_t key = fnv1a64(std::to_string(record.usbProductId) + record.locationPath);
        units.try_emplace(key, VostrelDeviceFinderIfc::VostrelDeviceEntry{static_cast<uint32_t>(record.usbProductId), key});
    }
    return units;
}

PollingVostrelDeviceFinder::PollingVostrelDeviceFinder(std::function<VostrelUnitMap()> enumerateUnits, int32_t interval,
                                                       editor_link::BackgroundReadRunner runner)
    : enumerate(std::move(enumerateUnits)), intervalMs(interval), scan("UnitScan", std::move(runner))
{
}

PollingVostrelDeviceFinder::~PollingVostrelDeviceFinder()
{
    stop();
}

void PollingVostrelDeviceFinder::start()
{
    if (running.exchange(true))
        return;
    // A scan that ended while the finder was stopped is not reported.
    scan.take();
    awaitingScan = false;
    startTimer(intervalMs);
}

void PollingVostrelDeviceFinder::stop()
{
    if (! running.load())
        return;
    // Holding the message-manager lock keeps a tick from running while the
    // timer stops, whichever thread stops it.
    const juce::MessageManagerLock messageManagerLock;
    stopTimer();
    awaitingScan = false;
    running = false;
}

void PollingVostrelDeviceFinder::setClient(Client* newClient)
{
    client = newClient;
}

void PollingVostrelDeviceFinder::timerCallback()
{
    if (! awaitingScan)
    {
        // The scan holds its own copy of the enumeration (and what that
        // holds), so the finder may go while a scan is out.
        const bool sent = scan.send([enumerateUnits = enumerate] {
            return enumerateUnits ? enumerateUnits() : VostrelUnitMap{};
        });
        // Not sent: a scan from before a stop is still out; its end is
        // waited for like that of a new one. Nothing out: no thread could
        // be started, and the next interval tries again.
        if (! sent && ! scan.isOut())
            return;
        awaitingScan = true;
        startTimer(kResultCheckMs);
    }
    if (scan.isOut())
        return;
    awaitingScan = false;
    startTimer(intervalMs);
    // A scan that failed without a result reports nothing.
    if (auto scanned = scan.take())
        report(std::move(*scanned));
}

void PollingVostrelDeviceFinder::report(VostrelUnitMap scanned)
{
    if (client != nullptr)
    {
        for (const auto& [key, entry] : scanned)
            if (! units.contains(key))
                client->unitFound(entry);
        for (const auto& [key, entry] : units)
            if (! scanned.contains(key))
                client->unitLost(entry);
    }
    units = std::move(scanned);
}

std::unique_ptr<VostrelDeviceFinderIfc> createVostrelDeviceFinder()
{
    std::shared_ptr<UsbDeviceEnumeratorIfc> enumerator =
        createSystemUsbDeviceEnumerator();
    return std::make_unique<PollingVostrelDeviceFinder>(
        [enumerator] { return makeUnitMap(dropInterfaceEntries(enumerateAttachedUnits(*enumerator))); },
        PollingVostrelDeviceFinder::kDefaultIntervalMs);
}
} // namespace linqora::engine_app
