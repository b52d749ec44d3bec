// The kit block of today (version 11) and its performance slots: the readers.
// The kit's inner blocks go through their own readers; one that cannot be
// read gives way to its default record, so an odd sound does not lose the
// whole kit.

#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageChecks.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace linqora::brennic
{
using namespace Brennic;

namespace
{
constexpr int kFullLevel = 0x7F00;
constexpr int kLevelReplacement = 0x6400;

// Range and replacement of a kit byte that only has a lower bound.
int checkedFromZero(int value, const char* name, int replacement)
{
    return checkedRange(value, name, 0, INT_MAX, replacement);
}
} // namespace

bool Serializer::readPerfParam(perfParam_t* destination, const perfParamStorage_v0_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const perfParamStorage_v0_t in = *source;
    perfParam_t& out = *destination;
    readStoredName(out.name, in.name, "---");
    for (int i = 0; i < kDestinationsPerSource; ++i)
        out.destinations[i] = readDestination(in.destinations[i]);
    out.value = in.value;
    out.bipolar = static_cast<uint8_t>(checkedRange(in.bipolar, "src->bipolar", 0, 1, 0));
    return true;
}

bool Serializer::readKit(kit_t* destination, const kitStorageContainer_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    if (source->version() != kCurrentKitVersion)
    {
        reportWrongVersion("readKit", source->version());
        return false;
    }
    const auto in = source->as<kitStorage_v11_t>();
    kit_t& out = *destination;

    readStoredName(out.name, in.name, "NEW KIT");
    for (int t = 0; t < kTracks; ++t)
        out.trackLevel[t] =
            static_cast<int16_t>(checkedRange(in.trackLevel[t], "src->trackLevel[i]", 0, kFullLevel, kLevelReplacement));

    for (int i = 0; i < kSynthTracks; ++i)
    {
        if (readSound(&out.sound[i], &in.sound[i]))
            continue;
        makeDefaultSound(&out.sound[i]);
        std::memset(out.sound[i].name, 0, sizeof out.sound[i].name);
        std::snprintf(out.sound[i].name, sizeof out.sound[i].name, "SOUND %d", i + 1);
    }
    if (! readFxParams(&out.fx, &in.fx))
        makeDefaultFxParams(&out.fx);
    if (! readCvParams(&out.cv, &in.cv))
        makeDefaultCvParams(&out.cv);
    for (int p = 0; p < kPerformanceSlots; ++p)
        readPerfParam(&out.perf[p], &in.perf[p]);

    // Every byte here counts as signed: 0x80..0xFF fail a lower bound.
    const kitPolyStorage_t poly = in.poly;
    out.polyGroup = checkedRange(poly.polyGroup, "src->polyGroup", 0, 15, 0);
    out.polyMode = checkedRange(poly.polyMode, "src->polyMode", 0, 3, 0);
    out.polyLayeringEnabled = checkedRange(poly.polyLayeringEnabled, "src->polyLayeringEnabled", 0, 1, 0);
    out.polyUnisonDetune = checkedFromZero(poly.polyUnisonDetune, "src->polyUnisonDetune", 16);
    out.polyUnisonPanSpread = checkedFromZero(poly.polyUnisonPanSpread, "src->polyUnisonPanSpread", 64);
    out.voiceMuteFromMainMask = checkedRange(poly.voiceMuteFromMainMask, "src->voiceMuteFromMainMask", -1, 15, -1);
    out.voiceMuteFromFxMask = checkedRange(poly.voiceMuteFromFxMask, "src->voiceMuteFromFxMask", -1, 15, -1);
    out.quickPerfSelection = checkedRange(in.quickPerfSelection, "src->quickPerfSelection", 0, 1023, 1);
    out.perfMuteMode = checkedRange(static_cast<int8_t>(in.perfMuteMode), "src->perfMuteMode", 0, 1, 0);
    return true;
}
} // namespace linqora::brennic
