/*
 * Turns a table row and a caller's number into the words of a read request. The row's rule either
 * fixes the argument or checks the given one against its range, and a number outside that range
 * yields no request at all. The sound row with 2 gives type 4, argument 2, words {2, 0} and size
 * 366; with 4 it gives nothing.
 */
#include "models/brennic/model/data/ReadRequests.h"

namespace linqora::brennic::Brennic
{
namespace
{
constexpr int kFxTrack = 4;
constexpr int kCvTrack = 5;
constexpr int kLargestArgument = 0xFFFF; // the header's argument field

std::optional<int> argumentOf(ReadArgument rule, int given)
{
    const auto within = [given](int first, int last) -> std::optional<int> {
        if (given < first || given > last)
            return std::nullopt;
        return given;
    };
    switch (rule)
    {
    case ReadArgument::none: return 0;
    case ReadArgument::synthTrack: return within(0, kSynthTracks - 1);
    case ReadArgument::fxTrack: return kFxTrack;
    case ReadArgument::cvTrack: return kCvTrack;
    case ReadArgument::performance: return within(0, kPerformanceSlots - 1);
    case ReadArgument::jobIndex:
    case ReadArgument::bank: return within(0, kLargestArgument);
    }
    // Reached only when rule holds a value that names no enumerator; such a row makes no request.
    return std::nullopt;
}
} // namespace

std::optional<ReadRequestWords> readRequestFor(const ReadRequestRow& row, int argument)
{
    const auto taken = argumentOf(row.argument, argument);
    if (! taken)
        return std::nullopt;
    ReadRequestWords request;
    request.type = row.type;
    request.argument = *taken;
    request.words = {row.firstWordIsArgument ? static_cast<uint32_t>(*taken) : 0u, 0u};
    request.size = row.size;
    return request;
}
} // namespace linqora::brennic::Brennic
