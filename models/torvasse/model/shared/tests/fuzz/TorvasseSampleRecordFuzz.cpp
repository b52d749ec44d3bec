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
void expectAcceptedWhenLongEnough(const std::shared_ptr<Record>& record, size_t length)
{
    if ((record != nullptr) != (length >= Record::kStoredBytes))
        std::abort();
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
    {
        const auto listing = receiveKitNameListing(payload, length);
        expectAcceptedWhenLongEnough(listing, length);
        if (listing != nullptr)
            for (int kit = -1; kit <= static_cast<int>(LqAsyncKitNameListing::kKits); ++kit)
                if (listing->nameBytes(kit).size() > LqAsyncKitNameListing::kNameBytes)
                    std::abort();
        break;
    }
    case 1:
    {
        const auto listing = receiveDirListing(payload, length);
        expectAcceptedWhenLongEnough(listing, length);
        if (listing != nullptr && listing->entryCount >= 1 && listing->entryCount < LqAsyncSampleFsDirListing::kEntries)
        {
            uint32_t sum = 0;
            for (uint32_t e = 0; e < listing->entryCount; ++e)
                sum += listing->entries[e].nodeNumber + listing->entries[e].kind;
            (void)sum;
        }
        break;
    }
    case 2:
    {
        const auto info = receiveFileInfo(payload, length);
        expectAcceptedWhenLongEnough(info, length);
        if (info != nullptr && info->nameBytes().size() > info->nameLength)
            std::abort();
        break;
    }
    case 3:
    {
        const auto waveform = receiveWaveformInfo(payload, length);
        expectAcceptedWhenLongEnough(waveform, length);
        break;
    }
    case 4:
    {
        const auto kit = Torvasse::receiveActiveKitIndex(payload, length);
        expectAcceptedWhenLongEnough(kit, length);
        break;
    }
    }
    return 0;
}
