/*
 * Turns a raw transport record into host-order fields and note events, and renders a whole
 * UnitReport as text. The two parts meet only in the data types: decodeTransportRecord() produces
 * the TransportRecord and NoteEvent values that describe() later prints from a report's
 * lastTransport and notes. Neither keeps state between calls, and describe() only reads the report
 * it is given. Scalars come out one line each, small arrays as one space-separated line, and logs
 * as one line per entry under a repeated key.
 */
#include "platform/unit/UnitReport.h"

#include "foundation/BigEndian.h"
#include "foundation/UnitPacketLayout.h"

#include <fmt/format.h>

namespace linqora::unit
{
namespace packet = foundation::packet;

namespace
{
uint16_t be16(const uint8_t* p) { return foundation::readBigEndian16(p); }
// Read as unsigned, then cast, so the bytes FF FF FF FF come out as -1.
int32_t be32(const uint8_t* p) { return static_cast<int32_t>(foundation::readBigEndian32(p)); }
} // namespace

// Decoding does not consult this flag: tempo and positions are filled in either way, so a caller
// must ask here before relying on them.
bool TransportRecord::transportValid() const { return (flags & packet::kTransportFlagValid) != 0; }

// No length is passed, so r must point at a complete record. With a null `notes` only the leading
// fields are decoded; otherwise notes are appended, never cleared, so one vector can gather
// several records.
TransportRecord decodeTransportRecord(const uint8_t* r, uint64_t frame, std::vector<NoteEvent>* notes)
{
    TransportRecord t;
    t.flags = r[1];
    t.tempoTimes120 = be16(r + 2);
    t.songPosition = be32(r + 4);
    t.finePosition = be32(r + 8);
    t.frameOffset = r[12];
    t.state = r[13];
    t.sequence = be16(r + 14);
    t.frame = frame;
    if (notes && (t.flags & packet::kTransportFlagNotes) != 0)
    {
        // The low four flag bits hold the note count less one: 0 means one note, 15 means sixteen.
        // The loop's second bound keeps the reads inside the record's note entries whatever the
        // flags say.
        const uint32_t count = (t.flags & 0x0Fu) + 1;
        for (uint32_t i = 0; i < count && i < packet::kTransportRecordNotes; ++i)
        {
            const uint8_t* e = r + 16 + 4 * i;
            // The channel sits in the top four bits and the frame offset in the low twelve: 0x3025
            // gives channel 3 and offset 0x025, which is 37.
            const uint16_t word = be16(e + 2);
            notes->push_back(NoteEvent{e[0], e[1], static_cast<uint8_t>(word >> 12),
                                       static_cast<uint16_t>(word & 0x0FFF), frame});
        }
    }
    return t;
}

// Keys such as "note", "transaction" and "record" appear once per entry, so a reader must not load
// the text into a map with unique keys. An empty log adds no lines.
std::string describe(const UnitReport& r)
{
    std::string out;
    // Every line goes through here, which keeps the "key: value" form and the closing newline
    // uniform. Booleans print as true or false.
    auto line = [&](std::string_view key, const auto& value) { out += fmt::format("{}: {}\n", key, value); };
    line("uid", fmt::format("{:016x}", r.uid));
    line("productType", r.productType);
    line("usbProductId", fmt::format("0x{:04X}", r.usbProductId));
    line("name", r.name);
    line("plugged", r.plugged);
    line("configured", r.configured);
    line("streaming", r.streaming);
    line("audioStopped", r.audioStopped);
    line("bulkMuted", r.bulkMuted);
    line("bulkTransfersReceived", r.bulkTransfersReceived);
    line("bulkBytesReceived", r.bulkBytesReceived);
    line("zeroLengthWrites", r.zeroLengthWrites);
    line("strayZeroLengthWrites", r.strayZeroLengthWrites);
    line("packetsReceived", r.packetsReceived);
    line("heartbeatRequestsReceived", r.heartbeatRequestsReceived);
    line("testPacketsReceived", r.testPacketsReceived);
    line("invalidHeaders", r.invalidHeaders);
    line("heartbeatsSent", r.heartbeatsSent);
    line("repliesSent", r.repliesSent);
    line("bulkInTransfers", r.bulkInTransfers);
    line("transactionsReceived", r.transactionsReceived);
    line("sumMismatches", r.sumMismatches);
    line("transactionsTooLarge", r.transactionsTooLarge);
    line("badFrames", r.badFrames);
    line("reassemblyErrors", r.reassemblyErrors);
    line("recordsWritten", r.recordsWritten);
    line("parametersReceived", r.parametersReceived);
    std::string levels;
    // The separator goes before each entry except the first, so the line has no trailing space and
    // a value's place is its channel index.
    for (size_t i = 0; i < r.outputLevels.size(); ++i)
        levels += fmt::format("{}{}", i == 0 ? "" : " ", r.outputLevels[i]);
    line("outputLevels", levels);
    std::string aboveHalf;
    for (size_t i = 0; i < r.firstFrameAboveHalf.size(); ++i)
        aboveHalf += fmt::format("{}{}", i == 0 ? "" : " ", r.firstFrameAboveHalf[i]);
    line("firstFrameAboveHalf", aboveHalf);
    line("outputFramesReceived", r.outputFramesReceived);
    line("outputUnderrunFrames", r.outputUnderrunFrames);
    line("inputFramesSent", r.inputFramesSent);
    line("inputPacketsSent", r.inputPacketsSent);
    line("latencyPulsesReceived", r.latencyPulsesReceived);
    line("latencyPulsesAnswered", r.latencyPulsesAnswered);
    line("transportRecords", r.transportRecords);
    // Without a value the line is missing altogether, not printed empty. The tempo is scaled back
    // for display: a stored 14400 prints as 120.
    if (r.lastTransport)
        line("lastTransport",
             fmt::format("tempo={} songPosition={} finePosition={} state={} sequence={}",
                         r.lastTransport->tempoTimes120 / 120.0, r.lastTransport->songPosition,
                         r.lastTransport->finePosition, r.lastTransport->state, r.lastTransport->sequence));
    // The size of the list held now, next to the separate running total; the two can differ
    // because the list keeps only recent notes.
    line("notes", r.notes.size());
    line("notesReceived", r.notesReceived);
    // The printed frame is the absolute one: a record begun at frame 48000 with a note offset of
    // 37 gives 48037.
    for (const auto& n : r.notes)
        line("note", fmt::format("note={} velocity={} channel={} frame={}", n.note, n.velocity, n.channelNibble,
                                 n.recordFrame + n.frameOffset));
    line("streamingErrorCounter", r.streamingErrorCounter);
    std::string counters;
    for (size_t i = 0; i < r.usbErrorCounters.size(); ++i)
        counters += fmt::format("{}{}", i == 0 ? "" : " ", r.usbErrorCounters[i]);
    line("usbErrorCounters", counters);
    line("controlRequests", r.controlRequests);
    for (const auto& transfer : r.bulkTransfers)
    {
        std::string hex;
        // Only the first 64 bytes are shown, while the length printed in front is the full one. A
        // transfer of exactly 64 bytes appears whole; one of 65 shows 64 and then "...".
        for (size_t i = 0; i < transfer.size() && i < 64; ++i)
            hex += fmt::format("{:02X}", transfer[i]);
        if (transfer.size() > 64)
            hex += "...";
        line("bulkTransfer", fmt::format("{} bytes {}", transfer.size(), hex));
    }
    for (const auto& t : r.transactions)
    {
        std::string text = fmt::format("channel={:02X} seqNr={} cmd=0x{:02X} type={} index={} totalLength={} "
                                       "compressed={} chunks={} payloadBytes={} sum={} outcome={}",
                                       t.channel, t.seqNr, t.command, t.type, t.index, t.totalLength,
                                       t.compressed ? "yes" : "no", t.chunks, t.payloadBytes, t.sum, t.outcome);
        // Transactions with no stored wire bytes get no "wire=" field at all, so its absence does
        // not mean that nothing was received.
        if (!t.wire.empty())
        {
            text += " wire=";
            for (size_t i = 0; i < t.wire.size(); ++i)
                text += fmt::format("{}{:02X}", i == 0 ? "" : " ", t.wire[i]);
        }
        line("transaction", text);
    }
    for (const auto& p : r.parameters)
        line("parameter", fmt::format("type={} index={} keyA={} keyB={} value={}", p.type, p.index, p.keyA, p.keyB,
                                      p.value));
    for (const auto& record : r.records)
        line("record", fmt::format("type={} index={} size={} sum={}", record.type, record.index, record.size,
                                   record.sum));
    // These keys are written as they come, with no check against the fixed keys above.
    for (const auto& [key, value] : r.modelLines)
        line(key, value);
    return out;
}
} // namespace linqora::unit
