#pragma once

#include "editor/core/link/BackgroundRead.h"
#include "engine/app/UsbDeviceEnumeratorIfc.h"
#include "engine/app/VostrelDeviceFinderIfc.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace linqora::engine_app
{
// One device node of the maker's vendor id with a product type the finder
// reports.
struct AttachedUnitRecord
{
    int32_t usbProductId = 0;
    std::string locationPath;

    bool operator==(const AttachedUnitRecord&) const = default;
};

struct HardwareIdMatch
{
    bool matched = false;
    uint32_t vendorId = 0;
    uint32_t productId = 0;

    bool operator==(const HardwareIdMatch&) const = default;
};

using VostrelUnitMap = std::map<uint64_t, VostrelDeviceFinderIfc::VostrelDeviceEntry>;

// Finds "USB\VID_xxxx&PID_yyyy..." in a hardware id; a group that is not a
// hexadecimal number reads as 0.
HardwareIdMatch parseHardwareId(const std::string& text);

// The nodes of the units' vendor id whose product type is 1..21 or 23..45.
// A failed walk gives an empty list; so does a node whose hardware id or
// location path could not be read.
std::vector<AttachedUnitRecord> enumerateAttachedUnits(UsbDeviceEnumeratorIfc& enumerator);

// Keeps, of every unit, its device node and drops its interface nodes: a
// record goes when another record of the same product id has a different
// location path that begins its own.
std::vector<AttachedUnitRecord> dropInterfaceEntries(const std::vector<AttachedUnitRecord>& records);

// Keys every record by the FNV-1a hash of its product id in decimal followed
// by its location path, so a unit keeps its key while it stays at one port.
VostrelUnitMap makeUnitMap(const std::vector<AttachedUnitRecord>& records);

// Scans every intervalMs and reports to the client, on the message thread,
// the units that appeared since the last scan and those that went away. The
// scan itself asks the driver host, which may be slow to answer or have
// stopped answering: it runs on a thread of its own (one at a time, through
// `runner`, by default a thread per scan), and the timer takes up its result,
// looking every kResultCheckMs while one is out, so that no tick of the
// message thread waits for the host.
class PollingVostrelDeviceFinder : public VostrelDeviceFinderIfc, public juce::Timer
{
public:
    static constexpr int32_t kDefaultIntervalMs = 3000;
    static constexpr int32_t kResultCheckMs = 10;

    explicit PollingVostrelDeviceFinder(std::function<VostrelUnitMap()> enumerate,
                                        int32_t intervalMs = kDefaultIntervalMs,
                                        editor_link::BackgroundReadRunner runner = {});
    ~PollingVostrelDeviceFinder() override;

    // The first scan comes one interval after start.
    void start() override;
    // Any thread: the timer is stopped under the message-manager lock. A scan
    // still out ends on its own thread; its result is not reported.
    void stop() override;
    void setClient(Client* client) override;

    // Message thread: sends a scan, or takes up the one that ended.
    void timerCallback() override;

    bool isScanOut() const { return scan.isOut(); }
    // A scan was sent and its end not taken up yet (message thread).
    bool isAwaitingScan() const { return awaitingScan; }

private:
    void report(VostrelUnitMap scanned);

    std::function<VostrelUnitMap()> enumerate;
    int32_t intervalMs;
    Client* client = nullptr;
    std::atomic<bool> running{false};
    VostrelUnitMap units;
    editor_link::BackgroundRead<VostrelUnitMap> scan;
    bool awaitingScan = false;
};
} // namespace linqora::engine_app
