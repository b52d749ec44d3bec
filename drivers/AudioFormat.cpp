#include "drivers/AudioFormat.h"

#include "drivers/AudioClientState.h"

#include <algorithm>
#include <cstring>

namespace linqora::driver
{

namespace
{
template <size_t N>
void updatePeaks(PeakLevels<N>& levels, const int32_t* block, uint32_t channels)
{
    std::array<uint32_t, N> peaks{};
    for (uint32_t frame = 0; frame < AudioFormat::kBlockFrames; ++frame)
        for (uint32_t channel = 0; channel < channels; ++channel)
            peaks[channel] = std::max(peaks[channel], magnitude(block[frame * channels + channel]));
    for (uint32_t channel = 0; channel < channels; ++channel)
        levels.update(channel, peaks[channel]);
}
} // namespace

AudioFormatBase::AudioFormatBase(const AudioFormatGeometry& geometry, double samplePeriodNs)
    : geometry_(geometry),
      samplePeriodNs_(samplePeriodNs),
      inputRing_(geometry.inputRingBytes),
      outputRing_(geometry.outputRingBytes),
      inputPrivateRing_(geometry.inputPrivateRingBytes),
      outputPrivateRing_(geometry.outputPrivateRingBytes),
      packetLog_(geometry.packetLogEntries)
{
}

bool AudioFormatBase::prepare(uint32_t frames)
{
    inputRing_.clear();
    outputRing_.clear();
    inputPrivateRing_.clear();
    outputPrivateRing_.clear();
    packetLog_.clear();
    inputFrames_ = 0;
    outputFrameCount_ = 0;
    blockTimeGiven_ = false;

    // Silence ahead of the first mixed block: as much as the rings hold.
    size_t silent = frames;
    if (geometry_.outputFrameBytes > 0)
        silent = std::min(silent, outputRing_.capacity() / geometry_.outputFrameBytes);
    if (geometry_.privateOutBytesPerFrame > 0)
        silent = std::min(silent, outputPrivateRing_.capacity() / geometry_.privateOutBytesPerFrame);
    outputRing_.pushZeros(silent * geometry_.outputFrameBytes);
    outputPrivateRing_.pushZeros(silent * geometry_.privateOutBytesPerFrame);
    return true;
}

void AudioFormatBase::logPacketFrames(int32_t frames)
{
    packetLog_.pushValue(frames);  // a full log drops the entry: that packet goes out nominal
}

uint32_t AudioFormatBase::nextPacketFrames(size_t index) const
{
    if (geometry_.logsPacketSizes && index < packetLog_.size())
        return static_cast<uint32_t>(std::max(packetLog_.peek(index), 0));
    return geometry_.nominalOutputFrames;
}

uint32_t AudioFormatBase::framesPerOutputPacket()
{
    if (geometry_.logsPacketSizes && !packetLog_.empty())
    {
        int32_t frames = 0;
        packetLog_.pop(&frames, 1);
        return static_cast<uint32_t>(std::max(frames, 0));
    }
    return geometry_.nominalOutputFrames;
}

bool AudioFormatBase::hasOutputFor(uint32_t packets) const
{
    size_t needed = 0;
    for (uint32_t i = 0; i < packets; ++i)
        needed += nextPacketFrames(i);
    if (geometry_.outputFrameBytes > 0)
        return outputRing_.size() / geometry_.outputFrameBytes >= needed;
    // No output channels: the private bytes pace the packets.
    return geometry_.privateOutBytesPerFrame > 0
               ? outputPrivateRing_.size() / geometry_.privateOutBytesPerFrame >= needed
               : true;
}

void AudioFormatBase::acceptPacket(const uint8_t* samples, uint32_t frames, const uint8_t* privateBytes,
                                   uint32_t privateCount, uint64_t timeStamp, uint32_t packetsLeft,
                                   uint32_t framesPerPacketForTime)
{
    // The packet goes through the ring as if pushed whole, but only the frames
    // that do not complete a block are kept there: a block takes what the ring
    // holds and the rest from the packet. The ring thus never holds a whole
    // block, and runs empty before every remainder is put in, so it starts
    // again at its first bytes: its few hot cache lines are used over and
    // over instead of a new part of the large ring with every transfer.
    const size_t bytes = size_t{frames} * geometry_.inputFrameBytes;
    if (bytes > inputRing_.space())
        return;
    inputFrames_ += frames;
    if (privateCount > 0)
        inputPrivateRing_.push(privateBytes, privateCount);

    const size_t blockBytes = size_t{kBlockFrames} * geometry_.inputFrameBytes;
    size_t taken = 0;
    while (inputFrames_ >= kBlockFrames)
    {
        const size_t fromRing = inputRing_.pop(wireBlock_.data(), blockBytes);
        std::memcpy(wireBlock_.data() + fromRing, samples + taken, blockBytes - fromRing);
        taken += blockBytes - fromRing;
        inputFrames_ -= kBlockFrames;
        runBlock(timeStamp, packetsLeft, framesPerPacketForTime);
    }
    if (inputRing_.empty())
        inputRing_.clear();
    inputRing_.push(samples + taken, bytes - taken);
}

void AudioFormatBase::runBlock(uint64_t timeStamp, uint32_t packetsLeft, uint32_t framesPerPacketForTime)
{
    const uint32_t inChannels = geometry_.blockInputChannels;
    const uint32_t outChannels = geometry_.blockOutputChannels;

    std::fill_n(block_.data(), kBlockFrames * inChannels, 0);
    convertInputBlock(wireBlock_.data(), block_.data());
    updatePeaks(inputPeaks_, block_.data(), inChannels);

    // The block's first frame was captured this long before the packet's time
    // stamp: the packets after this one in its transfer, the frames still waiting
    // in the ring and the block itself.
    const double framesBefore = double(framesPerPacketForTime) * (int64_t{packetsLeft} - 1) +
                                double(inputFrames_) + double(kBlockFrames);
    // A completion handled late stamps its transfer late, and its blocks'
    // estimates then run past those of the next transfer; time handed to the
    // clients never runs backwards.
    auto estimate = static_cast<int64_t>(double(timeStamp) - framesBefore * samplePeriodNs_);
    if (blockTimeGiven_ && estimate < lastBlockTime_)
        estimate = lastBlockTime_;
    lastBlockTime_ = estimate;
    blockTimeGiven_ = true;
    const auto blockTime = static_cast<uint64_t>(estimate);

    const uint32_t privateInCount = static_cast<uint32_t>(
        inputPrivateRing_.pop(privateIn_.data(), std::min<size_t>(geometry_.privateInBytesPerBlock, privateIn_.size())));

    const uint32_t privateOutBytes = kBlockFrames * geometry_.privateOutBytesPerFrame;
    if (bus_ != nullptr)
    {
        std::fill_n(bus_->accumulator.data(), kBlockFrames * outChannels, 0);
        std::fill(bus_->privateOut.begin(), bus_->privateOut.end(), 0);
        bus_->privateOutLength = 0;
        for (AudioClientState* client : bus_->clients)
            client->mixChunk(block_.data(), kBlockFrames, inChannels, outChannels, blockTime, privateIn_.data(),
                             privateInCount, geometry_.privateOutBytesPerFrame, *bus_);
        for (uint32_t i = 0; i < kBlockFrames * outChannels; ++i)
            clipped_[i] = clipToSample(bus_->accumulator[i]);
    }
    else
    {
        std::fill_n(clipped_.data(), kBlockFrames * outChannels, 0);
    }
    updatePeaks(outputPeaks_, clipped_.data(), outChannels);

    // Samples and private bytes stay frame-aligned: a block goes in whole or not at all.
    const size_t outputBytes = size_t{kBlockFrames} * geometry_.outputFrameBytes;
    if (outputRing_.space() < outputBytes || outputPrivateRing_.space() < privateOutBytes)
        return;
    convertOutputBlock(clipped_.data(), wireOutput_.data());
    outputRing_.push(wireOutput_.data(), outputBytes);
    const uint32_t staged = bus_ != nullptr ? std::min(bus_->privateOutLength, privateOutBytes) : 0;
    if (staged > 0)
        outputPrivateRing_.push(bus_->privateOut.data(), staged);
    outputPrivateRing_.pushZeros(privateOutBytes - staged);
}

void AudioFormatBase::pack(std::span<uint8_t> packet, uint32_t frames)
{
    const AudioFormatGeometry& g = geometry_;
    if (packet.size() < g.outputPrivateOffset || packet.size() < g.outputSampleOffset)
        return;

    // Never past the packet: the frame count is one byte, and the samples (or,
    // without output channels, the private bytes) must fit.
    frames = std::min<uint32_t>(frames, 255);
    if (g.outputFrameBytes > 0)
        frames = std::min<uint32_t>(frames, static_cast<uint32_t>((packet.size() - g.outputSampleOffset) / g.outputFrameBytes));
    if (g.privateOutBytesPerFrame > 0)
        frames = std::min<uint32_t>(
            frames, static_cast<uint32_t>((packet.size() - g.outputPrivateOffset) / g.privateOutBytesPerFrame));

    uint8_t* privateBytes = packet.data() + g.outputPrivateOffset;
    const size_t privateCount = size_t{frames} * g.privateOutBytesPerFrame;
    const size_t privateGot = outputPrivateRing_.pop(privateBytes, privateCount);
    std::memset(privateBytes + privateGot, 0, privateCount - privateGot);

    uint8_t firstNonZero = 255;
    for (size_t i = 0; i < privateCount && i < 255; ++i)
        if (privateBytes[i] != 0)
        {
            firstNonZero = static_cast<uint8_t>(i);
            break;
        }

    outputFrameCount_ += frames;
    packet[0] = static_cast<uint8_t>(frames);
    packet[1] = firstNonZero;
    for (uint32_t i = 0; i < g.outputCounterBytes; ++i)
        packet[2 + i] = static_cast<uint8_t>(outputFrameCount_ >> (8 * (g.outputCounterBytes - 1 - i)));

    uint8_t* samples = packet.data() + g.outputSampleOffset;
    const size_t sampleBytes = size_t{frames} * g.outputFrameBytes;
    const size_t sampleGot = outputRing_.pop(samples, sampleBytes);
    std::memset(samples + sampleGot, 0, sampleBytes - sampleGot);
}
} // namespace linqora::driver
