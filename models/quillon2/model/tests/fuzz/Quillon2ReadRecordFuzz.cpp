// The Quillon II's typed reads as the worker runs them on a unit's answer:
// the first byte picks the record (sample slices, waveform, file info, the
// kit and sound setups, a kit bank, the FX setup, a sample directory), the
// rest is the answer's payload. A record refused stays unread; an accepted
// one is read field by field as the objects read it.
#include "editor/core/LqAsyncDataWorker.h"
#include "models/quillon2/model/ReadRecords.h"

#include <cstdlib>

namespace
{
using namespace linqora::quillon2;

template <typename T>
const T* convert(const uint8_t* payload, int length)
{
    using Traits = linqora::editor_core::ReadResultTraits<T>;
    static std::shared_ptr<T> kept;
    auto value = Traits::fromPayload(payload, length);
    kept = value && Traits::isRecord(*value) ? Traits::forClient(*value) : nullptr;
    return kept.get();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* payload = data + 1;
    const int length = static_cast<int>(size - 1);
    switch (data[0] % 7)
    {
    case 0: convert<LqAsyncSampleSlicesData>(payload, length); break;
    case 1:
        if (const auto* waveform = convert<LqAsyncSampleWaveformInfo>(payload, length))
            (void) waveform->sampleKey();
        break;
    case 2:
        if (const auto* info = convert<LqAsyncSampleFsFileInfo>(payload, length))
        {
            // The name never reads past its field, whatever its length byte says.
            if (info->nameBytes().size() > LqAsyncSampleFsFileInfo::kNameBytes)
                std::abort();
            (void) info->frames();
        }
        break;
    case 3: convert<LqAsyncKitSetupData>(payload, length); break;
    case 4: convert<LqAsyncSoundSetupData>(payload, length); break;
    case 5: convert<KitBankListing>(payload, length); break;
    case 6: convert<FxSetupRecord>(payload, length); break;
    }
    return 0;
}
