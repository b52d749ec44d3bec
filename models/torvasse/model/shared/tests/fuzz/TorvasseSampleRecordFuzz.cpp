// The unit's listing and sample answers as the editor receives them: the
// first byte picks the record (kit names, directory listing, file
// information, waveform overview, active kit), the rest is the unit's answer
// in its own byte order. Each goes through its reception, and what a device
// interface reads of an accepted record is read: the kit names, the counted
// entries of a listing, a file's name.
#include "models/torvasse/model/shared/SampleRecords.h"

#include <cstdlib>

using namespace linqora::torvasse;

namespace
{
// A reception accepts exactly the payloads at least as long as its record.
template <typename Record>
std::shared_ptr<Record> received(const uint8_t* payload, size_t length)
{
    auto record = receiveRecord<Record>(payload, length);
    if ((record != nullptr) != (length >= Record::kStoredBytes))
        std::abort();
    return record;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* payload = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 5)
    {
    case 0:
        if (const auto listing = received<LqAsyncKitNameListing>(payload, length))
            for (int kit = -1; kit <= static_cast<int>(LqAsyncKitNameListing::kKits); ++kit)
                if (listing->nameBytes(kit).size() > LqAsyncKitNameListing::kNameBytes)
                    std::abort();
        break;
    case 1:
        if (const auto listing = received<LqAsyncSampleFsDirListing>(payload, length))
        {
            // What a listing's walk reads: the counted entries only.
            const uint32_t count = listing->entryCount < LqAsyncSampleFsDirListing::kEntries ? listing->entryCount : 0;
            uint32_t nodes = 0;
            for (uint32_t e = 0; e < count; ++e)
                nodes += listing->entries[e].nodeNumber + listing->entries[e].kind;
            (void)nodes;
        }
        break;
    case 2:
        if (const auto info = received<LqAsyncSampleFsFileInfo>(payload, length))
            if (info->nameBytes().size() > info->nameLength)
                std::abort();
        break;
    case 3: (void)received<LqAsyncSampleWaveformInfo>(payload, length); break;
    case 4: (void)received<Torvasse::ActiveKitIndex>(payload, length); break;
    }
    return 0;
}
