#pragma once

// What a simulated unit has received and done, for tests and for the driver
// host's control command: the bulk transfers as the unit saw their
// boundaries, the output levels, the transport records and notes in the
// private data, and the counters it answers to the vendor requests.
// clearReport() starts every log, level and counter again from zero.

#include "foundation/ProductTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::unit
{
// One 80-byte transport record, fields in host order.
struct TransportRecord
{
    uint8_t flags = 0;
    uint16_t tempoTimes120 = 0;
    int32_t songPosition = -1;
    int32_t finePosition = 0;
    uint8_t frameOffset = 0;
    uint8_t state = 0;
    uint16_t sequence = 0;
    uint64_t frame = 0; // output frame of the unit's stream where the record began

    bool transportValid() const;
};

struct NoteEvent
{
    uint8_t note = 0;
    uint8_t velocity = 0; // 0: note-off
    uint8_t channelNibble = 0;
    uint16_t frameOffset = 0; // within the record's chunk
    uint64_t recordFrame = 0;

    friend bool operator==(const NoteEvent&, const NoteEvent&) = default;
};

// Decodes a record (80 bytes, big-endian fields) and appends its notes.
TransportRecord decodeTransportRecord(const uint8_t* record, uint64_t frame, std::vector<NoteEvent>* notes);

// The six counters of the firmware USB error request, in this order.
enum UsbErrorCounter : size_t
{
    InputPacketsLost = 0,  // input packets with no transfer to take them
    OutputUnderruns = 1,   // times the output ran dry while streaming
    OutputPacketsMalformed = 2,
    TransferErrorsInjected = 3,
    BulkInDropped = 4,     // unit transfers dropped because the host did not read
    InvalidBulkBytes = 5,  // bytes that could not start or continue a packet
    UsbErrorCounterCount = 6
};

// One transaction the unit received (its chunks reassembled), as decoded.
struct ReceivedTransaction
{
    uint8_t channel = 0;
    uint32_t seqNr = 0;
    uint8_t command = 0;
    uint8_t type = 0;
    uint16_t index = 0;
    uint32_t totalLength = 0; // as sent, without the compression flag
    bool compressed = false;
    uint32_t chunks = 0;
    size_t payloadBytes = 0; // after expansion; as sent when the frame could not be expanded
    uint16_t sum = 0;        // of the payload as sent
    // What became of it: "ok", "sum-mismatch", "too-large", "bad-frame".
    std::string outcome;
    // The first chunk as it came, when the whole transaction was at most
    // kMaxWireBytesShown bytes on the wire.
    std::vector<uint8_t> wire;

    static constexpr size_t kMaxWireBytesShown = 64;
};

// A parameter write: the object, then its two keys and the value.
struct ReceivedParameter
{
    uint8_t type = 0;
    uint16_t index = 0;
    uint16_t keyA = 0;
    uint16_t keyB = 0;
    uint16_t value = 0;

    friend bool operator==(const ReceivedParameter&, const ReceivedParameter&) = default;
};

struct HeldRecord
{
    uint8_t type = 0;
    uint16_t index = 0;
    size_t size = 0;
    uint16_t sum = 0;
};

struct UnitReport
{
    static constexpr size_t kMaxRecordedTransfers = 1024;
    static constexpr size_t kMaxRecordedTransactions = 1024;
    static constexpr size_t kMaxRecordedParameters = 1024;
    static constexpr size_t kMaxRecordedNotes = 1024;

    // Identity and state.
    uint64_t uid = 0;
    int productType = 0;
    uint16_t usbProductId = 0;
    std::string name;
    bool plugged = false;
    bool configured = false;
    bool streaming = false; // an input transfer arrived since the audio settings were selected
    bool audioStopped = false;
    bool bulkMuted = false;

    // Bulk OUT, as the unit received it: a transfer ends with a short or a
    // zero-length write; the most recent transfers last.
    std::vector<std::vector<uint8_t>> bulkTransfers;
    uint64_t bulkTransfersReceived = 0;
    uint64_t bulkBytesReceived = 0;
    uint64_t zeroLengthWrites = 0;
    uint64_t strayZeroLengthWrites = 0; // a zero-length write that ended nothing
    uint64_t packetsReceived = 0;       // complete packets (header and payload)
    uint64_t heartbeatRequestsReceived = 0; // packets with command 0
    uint64_t testPacketsReceived = 0;
    uint64_t invalidHeaders = 0;

    // Transactions, the most recent last; parameter writes in the order they
    // came; the records the unit holds, by type and index.
    std::vector<ReceivedTransaction> transactions;
    uint64_t transactionsReceived = 0;
    uint64_t sumMismatches = 0;        // reassembled transactions dropped for their byte sum
    uint64_t transactionsTooLarge = 0; // above 16 MiB as sent or expanded: refused
    uint64_t badFrames = 0;            // lz4 frames that did not expand
    uint64_t reassemblyErrors = 0;     // chunks out of place: the transaction is dropped
    uint64_t recordsWritten = 0;
    std::vector<ReceivedParameter> parameters;
    uint64_t parametersReceived = 0;
    std::vector<HeldRecord> records;
    // What the model's behaviour adds, key and value.
    std::vector<std::pair<std::string, std::string>> modelLines;

    // Bulk IN, what the unit sent.
    uint64_t heartbeatsSent = 0;
    uint64_t repliesSent = 0;
    uint64_t bulkInTransfers = 0; // host reads completed with data

    // Audio.
    std::array<uint32_t, foundation::kMaxOutputChannels> outputLevels{}; // peak magnitude per output channel
    // Per output channel, the first output frame (counted from the stream's
    // start) above half scale since the report was cleared; -1 for none.
    std::array<int64_t, foundation::kMaxOutputChannels> firstFrameAboveHalf{};
    uint64_t outputFramesReceived = 0;
    uint64_t outputUnderrunFrames = 0;
    uint64_t inputFramesSent = 0;
    uint64_t inputPacketsSent = 0;
    uint64_t latencyPulsesReceived = 0;
    uint64_t latencyPulsesAnswered = 0;

    // Private data: transport records and their notes.
    uint64_t transportRecords = 0;
    std::optional<TransportRecord> lastTransport; // the last record whose transport fields were valid
    std::vector<NoteEvent> notes;                 // the most recent kMaxRecordedNotes
    uint64_t notesReceived = 0;

    // As the unit answers the vendor requests for its counters.
    uint32_t streamingErrorCounter = 0;
    std::array<uint32_t, UsbErrorCounterCount> usbErrorCounters{};

    uint64_t controlRequests = 0;
};

// A text form, one "key: value" line each, for the control command.
std::string describe(const UnitReport& report);
} // namespace linqora::unit
