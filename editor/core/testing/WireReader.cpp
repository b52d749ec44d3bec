/*
 * Turns captured frames back into transactions. read() offers a frame to two channel readers,
 * whose shared callback copies each delivery into one list, so the order of delivery holds across
 * both channels. The query methods only filter that list, and makeFrame() goes the other way, from
 * header and payload to bytes.
 */
#include "editor/core/testing/WireReader.h"

#include "editor/core/Lz4Frame.h"

namespace linqora::editor_core::testing
{
std::vector<uint8_t> WireReader::Transaction::expanded() const
{
    if (!header.isCompressed())
        return payload;
    std::vector<uint8_t> out;
    decompressLz4Frame(payload, out);
    return out;
}

WireReader::WireReader()
    : reader0(std::make_unique<AsyncTransactionChannel>(0, false, stream0)),
      reader1(std::make_unique<AsyncTransactionChannel>(1, true, stream1))
{
    // The callback holds this, so the reader must stay at one address while its channels can still
    // deliver.
    auto keep = [this](uint8_t channelId, const LqAsyncDataHeader& header, const uint8_t* payload, int length) {
        delivered.push_back({channelId, header, std::vector<uint8_t>(payload, payload + length)});
    };
    reader0->setReceiveCallback(keep);
    reader1->setReceiveCallback(keep);
}

bool WireReader::read(const std::vector<uint8_t>& frame)
{
    const int length = static_cast<int>(frame.size());
    if (reader0->handleAsyncData(frame.data(), length))
        return true;
    return reader1->handleAsyncData(frame.data(), length);
}

void WireReader::readAll(const std::vector<std::vector<uint8_t>>& frames)
{
    for (const auto& frame : frames)
        read(frame);
}

std::vector<WireReader::Transaction> WireReader::onChannel(uint8_t channelId) const
{
    std::vector<Transaction> found;
    for (const auto& each : delivered)
        if (each.channelId == channelId)
            found.push_back(each);
    return found;
}

std::vector<WireReader::Transaction> WireReader::onChannelOf(const std::vector<std::vector<uint8_t>>& frames,
                                                             uint8_t channelId)
{
    // A fresh reader keeps earlier transactions and half-collected ones out of the answer.
    WireReader reader;
    reader.readAll(frames);
    return reader.onChannel(channelId);
}

std::vector<uint8_t> makeFrame(const LqAsyncDataHeader& header, const std::vector<uint8_t>& payload)
{
    // The header's lengths are not checked against the payload, so a test can build frames that
    // contradict themselves.
    std::vector<uint8_t> frame(LqAsyncDataHeader::kWireBytes);
    header.writeTo(frame.data());
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}
} // namespace linqora::editor_core::testing
