/*
 * Turns queued host positions into the transport bytes of the unit's records, one chunk at a time.
 * push() fills the queue on one thread; on the other, makeTransportFields() takes a chunk's
 * entries through popPositionsForChunk(), compares the result with the previous report and writes
 * tempo, song position, fine position and play state. Taken entries are gone, so chunks must be
 * asked for in rising time order. What was last reported is kept for the next comparison, and
 * reset() brings it back to a stopped transport at zero.
 */
#include "editor/core/processor/TransportPositionBuffer.h"

#include "foundation/BigEndian.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace linqora::editor_core
{
namespace
{
double ppqOf(const juce::AudioPlayHead::PositionInfo& p) { return p.getPpqPosition().orFallback(0.0); }
// A missing tempo becomes 0, which is below kMinBpm and so counts as no valid earlier report.
double bpmOf(const juce::AudioPlayHead::PositionInfo& p) { return p.getBpm().orFallback(0.0); }

int64_t ceilToInt(double value) { return static_cast<int64_t>(std::ceil(value)); }
} // namespace

void unit_record::initialise(uint8_t* record)
{
    std::memset(record, 0, kBytes);
    record[0] = kType;
    foundation::writeBigEndian16(record + 2, 14400);
    foundation::writeBigEndian32(record + 4, 0xFFFFFFFFu);
    record[12] = 255;
    // Sixteen entries of four bytes from offset 16 fill the record exactly to byte 79; only the
    // first byte of each is nonzero.
    for (int i = 0; i < kMaxNotes; ++i)
        record[kNotesOffset + i * 4] = 0x80;
}

TransportPositionBuffer::TransportPositionBuffer() { reset(); }

juce::AudioPlayHead::PositionInfo TransportPositionBuffer::defaultPosition()
{
    juce::AudioPlayHead::PositionInfo p;
    p.setTimeInSamples(0);
    p.setTimeInSeconds(0.0);
    p.setBpm(120.0);
    p.setTimeSignature(juce::AudioPlayHead::TimeSignature{4, 4});
    p.setLoopPoints(juce::AudioPlayHead::LoopPoints{0.0, 0.0});
    p.setBarCount(0);
    p.setPpqPosition(0.0);
    p.setPpqPositionOfLastBarStart(0.0);
    p.setEditOriginTime(0.0);
    p.setIsPlaying(false);
    p.setIsRecording(false);
    p.setIsLooping(false);
    return p;
}

int64_t TransportPositionBuffer::ticks(double quarterNotes)
{
    // One quarter note is 21,600,000 ticks. The added 0.5 makes the truncating cast round to the
    // nearest tick for positions from zero up.
    return static_cast<int64_t>(quarterNotes * 4.0 * kTicksPerSixteenth + 0.5);
}

bool TransportPositionBuffer::push(double time, const juce::AudioPlayHead::PositionInfo& position, int frames)
{
    return fifo.push(Entry{time, position, frames});
}

// The sync mode, the frame mapper and the Cubase flag survive a reset.
void TransportPositionBuffer::reset()
{
    fifo.clear();
    current = defaultPosition();
    previous = current;
    previousSent = current;
    previousSentPlaying = false;
    uint8_t record[unit_record::kBytes];
    unit_record::initialise(record);
    std::memcpy(previousBytes.data(), record + 2, kTransportBytes);
    previousFrames = 0;
    tickTotal = 0;
    lastSpp = -1;
    pendingSpp = -1;
    stoppedReports = 0;
}

TransportPositionBuffer::Popped TransportPositionBuffer::popPositionsForChunk(double first, double last)
{
    Popped result;
    bool taken = false;
    double firstTime = 0.0;
    // The bound ends the loop even if the host keeps pushing while it runs.
    for (std::size_t looked = 0; looked < kCapacity - 1; ++looked)
    {
        const Entry* entry = fifo.peek();
        if (entry == nullptr)
            break;
        const double time = mapped(entry->time);
        if (time > last)
        {
            // An entry slightly ahead stays queued for a later chunk. One more than 48000 frames
            // ahead would block the queue, so it is discarded, one per call.
            if (time > last + kDropAfterFrames)
                fifo.pop();
            break;
        }
        // The first entry gives the position and later ones add only their frames. Two blocks of
        // 32 frames report the first block's position with 64 frames, which is where the next
        // report should continue.
        if (! taken)
        {
            result.position = entry->position;
            firstTime = time;
            taken = true;
        }
        result.frames += entry->frames;
        fifo.pop();
    }
    if (! taken)
    {
        result.position = defaultPosition();
        return result;
    }
    result.offset = static_cast<int>(std::max(0.0, firstTime - first));
    const auto bpm = result.position.getBpm();
    if (! bpm.hasValue() || *bpm < kMinBpm || *bpm > kMaxBpm)
    {
        result.position = defaultPosition();
        return result;
    }
    result.reported = true;
    return result;
}

bool TransportPositionBuffer::makeTransportFields(double first, double last, uint8_t* record)
{
    // Work happens on a copy, so a chunk without a report leaves both the record and the
    // remembered bytes untouched.
    std::array<uint8_t, kTransportBytes> bytes = previousBytes;
    foundation::writeBigEndian32(bytes.data() + 2, 0xFFFFFFFFu);
    foundation::writeBigEndian32(bytes.data() + 6, 0);
    bytes[10] = 0;

    const Popped popped = popPositionsForChunk(first, last);
    if (! popped.reported)
        return false;
    current = popped.position;
    bytes[10] = static_cast<uint8_t>(std::min(popped.offset, 255));

    const double tempo = std::clamp(bpmOf(current), kMinBpm, kMaxBpm);
    foundation::writeBigEndian16(bytes.data(), static_cast<uint16_t>(tempo * 120.0));

    const double currentPpq = ppqOf(current);
    const double previousPpq = ppqOf(previous);
    const int64_t currentTicks = ticks(currentPpq);
    int64_t tickAdvance = currentTicks - tickTotal;
    tickTotal = currentTicks;
    // Only a position just past a whole quarter note counts: 4.0005 does, 3.9995 does not.
    const bool onBeat = std::abs(currentPpq - std::trunc(currentPpq)) < 0.001;
    const int64_t bar = std::min(ceilToInt(previousPpq / 4.0), ceilToInt(currentPpq / 4.0) - 1);
    const bool barCrossed = bar < ceilToInt(currentPpq / 4.0) && bpmOf(previous) >= kMinBpm;
    const auto previousSixteenths = static_cast<int64_t>(previousPpq * 4.0);
    const auto currentSixteenths = static_cast<int64_t>(currentPpq * 4.0);
    const bool pendingReached = pendingSpp >= 0
                                && ((pendingSpp > previousSixteenths && pendingSpp <= currentSixteenths)
                                    || pendingSpp == currentSixteenths);

    const bool currentPlaying = current.getIsPlaying();
    const bool previousPlaying = previous.getIsPlaying();
    bool playing = currentPlaying;
    if (stoppedReports > 0)
    {
        playing = false;
        --stoppedReports;
    }

    const int mode = syncMode.load(std::memory_order_relaxed);
    int64_t songPosition = -1;
    if (mode == 3)
    {
        if (! currentPlaying && currentPpq != previousPpq)
            songPosition = ceilToInt(currentPpq * 4.0);
        // Comes after the check for a moved position so that, on a stop, the start of the last bar
        // wins.
        if (previousPlaying && ! currentPlaying)
            songPosition = static_cast<int64_t>(current.getPpqPositionOfLastBarStart().orFallback(0.0) * 4.0);
        if (! previousPlaying && currentPlaying)
        {
            // Song positions are whole sixteenths, rounded up: a start at PPQ 4.1 is 16.4
            // sixteenths and is sent as 17.
            const int64_t s = ceilToInt(currentPpq * 4.0);
            if (s != lastSpp)
            {
                foundation::getGlobalLogger()->warn("Unexpected pos. Was at SPP={}, , now at SPP={}.", lastSpp, s);
                pendingSpp = s;
                playing = false;
                songPosition = s;
            }
        }
        if (previousPlaying && currentPlaying && ! isCubase)
        {
            const auto now = current.getTimeInSamples();
            const auto before = previous.getTimeInSamples();
            // The sample time must have advanced by exactly the frames of the previous report; two
            // reports without sample times count as continuous.
            const bool continuous =
                now.hasValue() == before.hasValue()
                && (! now.hasValue() || *now == *before + static_cast<int64_t>(previousFrames));
            if (! continuous)
            {
                playing = false;
                // Takes effect in the next report, so a jump gives two stopped reports in a row.
                stoppedReports = 1;
                songPosition = ceilToInt(currentPpq * 4.0);
                pendingSpp = songPosition;
            }
        }
        if (songPosition >= 0)
            lastSpp = songPosition;
    }
    else if (mode == 2)
    {
        lastSpp = -1;
        const auto loop = current.getLoopPoints();
        const double sentPpq = ppqOf(previousSent);
        // After a loop wrap the plain difference would be negative. With a loop from 4 to 8, going
        // from 7.9 to 4.1 advances 0.1 + 0.1 quarter notes, 4,320,000 ticks.
        if (current.getIsLooping() && loop.hasValue() && currentPpq < sentPpq && currentPpq >= loop->ppqStart
            && currentPpq <= loop->ppqEnd)
            tickAdvance = ticks(loop->ppqEnd - sentPpq) + ticks(currentPpq - loop->ppqStart);
    }
    if (mode == 2 || mode == 3)
        playing = playing && currentPpq >= 0.0;
    else
        playing = false;

    int64_t fine = 0;
    if (playing)
    {
        // While running, the fine position is the advance since the last report; on a start it is
        // the distance from the starting point.
        if (previousSentPlaying)
            fine = tickAdvance;
        else if (pendingReached)
        {
            fine = currentTicks - ticks(static_cast<double>(pendingSpp) / 4.0);
            pendingSpp = -1;
        }
        else if (onBeat)
            fine = 0;
        else if (barCrossed)
        {
            // Without a song position the bar line is the base, with bars of four quarter notes.
            // Going from PPQ 3.9 to 4.1 gives bar 1, base 4.0 and a fine position of 2,160,000.
            const double base = lastSpp >= 0 ? static_cast<double>(lastSpp) / 4.0 : static_cast<double>(bar) * 4.0;
            fine = currentTicks - ticks(base);
        }
        else
            playing = false;
    }
    // The field is written unsigned, so a negative advance would turn into a huge one.
    if (fine < 0)
    {
        foundation::getGlobalLogger()->warn("Warning: ppqDiffInt < 0");
        fine = 0;
    }

    uint8_t state = bytes[11];
    if (mode == 2 || mode == 3)
        state = playing ? 3 : (previousSentPlaying ? 2 : 1);
    else if (mode == 1)
        state = 1;
    else if (mode == 0)
        state = 0;

    foundation::writeBigEndian32(bytes.data() + 2, static_cast<uint32_t>(static_cast<int32_t>(songPosition)));
    foundation::writeBigEndian32(bytes.data() + 6, static_cast<uint32_t>(fine));
    bytes[11] = state;
    // Copies 12 of the 14 bytes, leaving the record's bytes 14 and 15 to the caller.
    std::memcpy(record + 2, bytes.data(), 12);
    previousBytes = bytes;
    previous = current;
    previousFrames = popped.frames;
    previousSent = current;
    // Keeps the state as sent, which can be stopped while the host plays; the host's own flag
    // stays in previous.
    previousSentPlaying = playing;
    return true;
}
} // namespace linqora::editor_core
