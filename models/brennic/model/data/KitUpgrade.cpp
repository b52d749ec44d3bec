// The kit upgrade, one kit version per step. Every layout names its parts
// alike (sound, fx, cv, perf, poly), so the carrying is written once over
// the layouts and each step says only what changes in it.

#include "models/brennic/model/data/KitUpgrade.h"

#include "models/brennic/model/data/InnerUpgradeSteps.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageChecks.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace linqora::brennic::Brennic
{
namespace
{
constexpr const char* kSoundStepFailedEarly = "Track sound upgrade failed\n";
constexpr const char* kSoundStepFailed = "Track Sound upgrade failed\n";
constexpr const char* kFxStepFailed = "FxParam upgrade failed\n";
constexpr const char* kCvStepFailed = "CvParam upgrade failed\n";

// A synth track's routing that moves nothing points at this parameter from
// version 7 on; older kits left such a routing at parameter 0 or 1.
constexpr int8_t kUnusedSoundParameter = 96;

template <typename Layout>
std::optional<Layout> kitAt(const kitStorageContainer_t& container, uint32_t version)
{
    if (container.version() != version)
        return std::nullopt;
    return container.as<Layout>();
}

// A zero-filled block of the next version with the old header.
template <typename To, typename From>
To withHeader(const From& in, uint32_t version)
{
    To out{};
    out.version = version;
    std::memcpy(out.name, in.name, sizeof out.name);
    for (int t = 0; t < kTracks; ++t)
        out.trackLevel[t] = in.trackLevel[t];
    return out;
}

// One inner block through one step of its own chain, by way of its container.
// The destination is written only when the step applied.
template <typename Container, typename To, typename From>
bool innerStep(To& out, const From& in, uint32_t toVersion, bool (*step)(Container&, uint32_t))
{
    Container container;
    container.store(in);
    if (! step(container, toVersion))
        return false;
    container.load(out);
    return true;
}

// Every sound is offered its step, so that each failing one is reported.
template <typename To, typename From>
bool stepSounds(To& out, const From& in, uint32_t toVersion, const char* failure)
{
    bool all = true;
    for (int i = 0; i < kSynthTracks; ++i)
        if (! innerStep(out.sound[i], in.sound[i], toVersion, upgradeSoundStep))
        {
            if (failure != nullptr)
                foundation::printReportAndWarn("%s", failure);
            all = false;
        }
    return all;
}

template <typename To, typename From>
bool stepFx(To& out, const From& in, uint32_t toVersion, const char* failure)
{
    if (innerStep(out.fx, in.fx, toVersion, upgradeFxStep))
        return true;
    if (failure != nullptr)
        foundation::printReportAndWarn("%s", failure);
    return false;
}

template <typename To, typename From>
bool stepCv(To& out, const From& in, uint32_t toVersion, const char* failure)
{
    if (innerStep(out.cv, in.cv, toVersion, upgradeCvStep))
        return true;
    if (failure != nullptr)
        foundation::printReportAndWarn("%s", failure);
    return false;
}

template <typename To, typename From>
void copySounds(To& out, const From& in)
{
    for (int i = 0; i < kSynthTracks; ++i)
        out.sound[i] = in.sound[i];
}

// The slots the older layout holds, at the same indices.
template <typename To, typename From>
void copySlots(To& out, const From& in)
{
    static_assert(std::extent_v<decltype(From::perf)> <= std::extent_v<decltype(To::perf)>);
    for (size_t p = 0; p < std::size(in.perf); ++p)
        out.perf[p] = in.perf[p];
}

// Both blocks are at the same inner versions: everything is carried as it is.
template <typename To, typename From>
void copyBody(To& out, const From& in)
{
    copySounds(out, in);
    out.fx = in.fx;
    out.cv = in.cv;
    copySlots(out, in);
    out.poly = in.poly;
}

template <typename To>
std::optional<To> unlessFailed(const To& out, bool ok)
{
    return ok ? std::optional<To>(out) : std::nullopt;
}

// The first layouts, up to version 3, differ only in their inner versions.
template <typename To>
std::optional<To> stepEverythingInside(const kitStorageContainer_t& container, uint32_t toVersion)
{
    const auto in = kitAt<kitStorage_v0_t>(container, toVersion - 1);
    if (! in)
        return std::nullopt;
    auto out = withHeader<To>(*in, toVersion);
    bool ok = stepSounds(out, *in, toVersion, kSoundStepFailedEarly);
    ok = stepFx(out, *in, toVersion, kFxStepFailed) && ok;
    ok = stepCv(out, *in, toVersion, kCvStepFailed) && ok;
    copySlots(out, *in);
    return unlessFailed(out, ok);
}

// The quick performance slot of version 9 as the bit of that slot.
int16_t maskOfSlot(uint8_t index)
{
    return index < 16 ? static_cast<int16_t>(1u << index) : int16_t{0};
}
} // namespace

std::optional<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container)
{
    return stepEverythingInside<kitStorage_v1_t>(container, 1);
}

std::optional<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container)
{
    return stepEverythingInside<kitStorage_v2_t>(container, 2);
}

std::optional<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v2_t>(container, 2);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v3_t>(*in, 3);
    copySounds(out, *in);
    out.fx = in->fx;
    const bool ok = stepCv(out, *in, 3, kCvStepFailed);
    copySlots(out, *in);
    return unlessFailed(out, ok);
}

std::optional<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v3_t>(container, 3);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v4_t>(*in, 4);
    const bool ok = stepSounds(out, *in, 3, kSoundStepFailed);
    out.fx = in->fx;
    out.cv = in->cv;
    copySlots(out, *in);
    // No voice group, one mode, no layering, the unison's usual spread and
    // no voice muted from either side.
    out.poly = kitPolyStorage_t{0, 0, 0, 16, 64, -1, -1};
    return unlessFailed(out, ok);
}

std::optional<kitStorage_v5_t> upgradeKitStorageToV5(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v4_t>(container, 4);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v5_t>(*in, 5);
    const bool ok = stepSounds(out, *in, 4, kSoundStepFailed);
    out.fx = in->fx;
    out.cv = in->cv;
    copySlots(out, *in);
    out.poly = in->poly;
    return unlessFailed(out, ok);
}

// In this step and the next an FX or CV setup that cannot take its step is
// dropped (left all zero) rather than failing the kit: the reader then puts
// the default setup in its place.
std::optional<kitStorage_v6_t> upgradeKitStorageToV6(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v5_t>(container, 5);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v6_t>(*in, 6);
    const bool ok = stepSounds(out, *in, 5, kSoundStepFailed);
    stepFx(out, *in, 3, nullptr);
    stepCv(out, *in, 4, nullptr);
    copySlots(out, *in);
    out.poly = in->poly;
    return unlessFailed(out, ok);
}

std::optional<kitStorage_v7_t> upgradeKitStorageToV7(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v6_t>(container, 6);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v7_t>(*in, 7);
    copySounds(out, *in);
    stepFx(out, *in, 4, nullptr);
    stepCv(out, *in, 5, nullptr);
    copySlots(out, *in);
    for (auto& slot : out.perf)
        for (auto& stored : slot.destinations)
        {
            modDestinationStorage_t entry = stored;
            const bool synthTrack = entry.track >= 0 && entry.track < kSynthTracks;
            if (synthTrack && entry.depth == 0 && (entry.paramId == 0 || entry.paramId == 1))
                entry.paramId = kUnusedSoundParameter;
            stored = entry;
        }
    out.poly = in->poly;
    return out;
}

std::optional<kitStorage_v8_t> upgradeKitStorageToV8(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v7_t>(container, 7);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v8_t>(*in, 8);
    copyBody(out, *in);
    // The two new slots follow the inputs, each routing nothing yet.
    for (int slot = kOlderPerformanceSlots; slot < kPerformanceSlots; ++slot)
    {
        perfParamStorage_v0_t input{};
        char name[sizeof input.name + 1] = {};
        std::snprintf(name, sizeof name, "IN%d", slot - kOlderPerformanceSlots + 1);
        std::memcpy(input.name, name, sizeof input.name);
        for (auto& entry : input.destinations)
            entry = modDestinationStorage_t{0, 0, kUnusedSoundParameter};
        out.perf[slot] = input;
    }
    return out;
}

std::optional<kitStorage_v9_t> upgradeKitStorageToV9(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v8_t>(container, 8);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v9_t>(*in, 9);
    copyBody(out, *in);
    out.quickPerfIndex = 0;
    out.perfMuteMode = 0;
    return out;
}

std::optional<kitStorage_v10_t> upgradeKitStorageToV10(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v9_t>(container, 9);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v10_t>(*in, 10);
    copyBody(out, *in);
    out.quickPerfSelection = maskOfSlot(in->quickPerfIndex);
    out.perfMuteMode = in->perfMuteMode;
    return out;
}

// The sounds take their last step, silently: a kit that cannot is not read.
std::optional<kitStorage_v11_t> upgradeKitStorageToV11(const kitStorageContainer_t& container)
{
    const auto in = kitAt<kitStorage_v10_t>(container, 10);
    if (! in)
        return std::nullopt;
    auto out = withHeader<kitStorage_v11_t>(*in, 11);
    const bool ok = stepSounds(out, *in, 6, nullptr);
    out.fx = in->fx;
    out.cv = in->cv;
    copySlots(out, *in);
    out.poly = in->poly;
    out.quickPerfSelection = in->quickPerfSelection;
    out.perfMuteMode = in->perfMuteMode;
    return unlessFailed(out, ok);
}
} // namespace linqora::brennic::Brennic

namespace linqora::brennic
{
namespace
{
// A step's block goes over the start of the container; the bytes behind a
// shorter layout are left as they were.
template <typename Layout>
void copyOver(Brennic::kitStorageContainer_t& container, const std::optional<Layout>& block)
{
    static_assert(sizeof(Layout) <= Brennic::kitStorageContainer_t::kBytes);
    if (block)
        std::memcpy(container.bytes, &*block, sizeof(Layout));
}
} // namespace

bool Serializer::upgradeKit(Brennic::kitStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    using namespace Brennic;
    auto& c = *container;
    copyOver(c, upgradeKitStorageToV1(c));
    copyOver(c, upgradeKitStorageToV2(c));
    copyOver(c, upgradeKitStorageToV3(c));
    copyOver(c, upgradeKitStorageToV4(c));
    copyOver(c, upgradeKitStorageToV5(c));
    copyOver(c, upgradeKitStorageToV6(c));
    copyOver(c, upgradeKitStorageToV7(c));
    copyOver(c, upgradeKitStorageToV8(c));
    copyOver(c, upgradeKitStorageToV9(c));
    copyOver(c, upgradeKitStorageToV10(c));
    copyOver(c, upgradeKitStorageToV11(c));
    if (c.version() != kCurrentKitVersion)
    {
        reportNotFullyUpgraded();
        return false;
    }
    return true;
}
} // namespace linqora::brennic
