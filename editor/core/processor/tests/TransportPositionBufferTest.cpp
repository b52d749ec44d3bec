/*
 * Checks how the host's transport and notes are turned into the records that the unit reads. The
 * table tests push one position per 64-frame chunk into a single buffer and compare the transport
 * fields of each record, so a step's result depends on the steps before it. The other buffer tests
 * look at queueing and at an empty record. The remaining tests run a whole processor through a rig
 * and read the records from the private area, each starting one chunk after the last. Fields of
 * more than one byte are big-endian.
 */
#include "editor/core/processor/TransportPositionBuffer.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "foundation/BigEndian.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::editor_core
{
namespace
{
using Position = juce::AudioPlayHead::PositionInfo;

// One chunk: the position the host gives and the record expected for it. In the tables state 3
// goes with playing, 2 with the record in which playing ends and 1 with the other stopped records.
struct Step
{
    double ppq;
    bool playing;
    std::optional<int64_t> timeInSamples;
    double bpm = 120.0;
    std::optional<std::pair<double, double>> loop = std::nullopt;
    double lastBarStart = 0.0;
    // Expected.
    bool reported = true;
    // Counted in sixteenths, four to a quarter; -1 means that no position is sent.
    int32_t songPosition = -1;
    // Ticks advanced since the last position reported or sent, not since playback started.
    int32_t fine = 0;
    uint8_t state = 3;
};

Position positionOf(const Step& s)
{
    // Starting from the buffer's own default keeps the fields that a step does not name at known
    // values.
    auto p = TransportPositionBuffer::defaultPosition();
    p.setPpqPosition(s.ppq);
    p.setIsPlaying(s.playing);
    p.setBpm(s.bpm);
    p.setTimeInSamples(s.timeInSamples ? juce::Optional<int64_t>(*s.timeInSamples) : juce::nullopt);
    p.setPpqPositionOfLastBarStart(s.lastBarStart);
    if (s.loop)
    {
        p.setIsLooping(true);
        p.setLoopPoints(juce::AudioPlayHead::LoopPoints{s.loop->first, s.loop->second});
    }
    return p;
}

void runSteps(int syncMode, const std::vector<Step>& steps)
{
    TransportPositionBuffer buffer;
    buffer.setSyncMode(syncMode);
    for (size_t k = 0; k < steps.size(); ++k)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << syncMode << " step " << k);
        const auto& s = steps[k];
        const double first = static_cast<double>(k) * 64.0;
        // The position lies 3 frames inside its chunk, so the pop for that chunk has to find it.
        // Step 2, for example, is pushed at frame 131 for the chunk 128 to 191.
        ASSERT_TRUE(buffer.push(first + 3.0, positionOf(s), 64));
        uint8_t record[unit_record::kBytes];
        unit_record::initialise(record);
        ASSERT_EQ(buffer.makeTransportFields(first, first + 63.0, record), s.reported);
        if (! s.reported)
            continue;
        // The tempo is stored as BPM times 120, so 120 BPM reads 14400.
        EXPECT_EQ(foundation::readBigEndian16(record + 2), static_cast<uint16_t>(std::clamp(s.bpm, 30.0, 300.0) * 120));
        EXPECT_EQ(static_cast<int32_t>(foundation::readBigEndian32(record + 4)), s.songPosition);
        EXPECT_EQ(static_cast<int32_t>(foundation::readBigEndian32(record + 8)), s.fine);
        EXPECT_EQ(record[12], 3);
        EXPECT_EQ(record[13], s.state);
    }
}

// The fractions used in the tables (2, 4, 10 and 50) divide it without remainder, so the expected
// values are exact integers.
constexpr int32_t kTicksPerQuarter = 21600000;

TEST(TransportFields, SyncMode2PlaysWithoutSongPositionsAndFollowsALoop)
{
    // In the loop step the host goes from 0.5 to 0.25: half a quarter to the loop end and a
    // quarter of one from its start make 16200000 ticks. Without the loop points this would look
    // like a step backwards.
    runSteps(2, {
                    {0.0, true, 0, 120.0, std::nullopt, 0.0, true, -1, 0, 3},
                    {0.5, true, 64, 120.0, std::nullopt, 0.0, true, -1, kTicksPerQuarter / 2, 3},
                    // Back from 0.5 to 0.25 inside the loop [0, 1]: 0.5 to the end, 0.25 from its start.
                    {0.25, true, 128, 120.0, std::pair{0.0, 1.0}, 0.0, true, -1,
                     kTicksPerQuarter / 2 + kTicksPerQuarter / 4, 3},
                    {0.25, false, 192, 120.0, std::nullopt, 0.0, true, -1, 0, 2},
                    {0.25, false, 192, 120.0, std::nullopt, 0.0, true, -1, 0, 1},
                    // Outside the tempo range: no transport at all.
                    {0.25, true, 256, 400.0, std::nullopt, 0.0, false},
                    {0.25, true, 256, 20.0, std::nullopt, 0.0, false},
                });
}

TEST(TransportFields, SyncMode3SendsSongPositionsOnLocateStartJumpAndStop)
{
    // Positions are rounded up to a sixteenth: 2.3 quarters are 9.2 sixteenths, sent as 10, which
    // is 2.5 quarters; 12.3 gives 50. The sample time normally advances by 64 per step, so going
    // from 1064 to 5000 counts as a jump. The stop at 8.5 sends 32 for the bar start at 8.0, not
    // 34.
    runSteps(3, {
                    {0.0, false, 0, 120.0, std::nullopt, 0.0, true, -1, 0, 1},
                    // A locate while stopped: the next sixteenth.
                    {2.3, false, 0, 120.0, std::nullopt, 0.0, true, 10, 0, 1},
                    // Start at that sixteenth: nothing new to send, play from it.
                    {2.5, true, 1000, 120.0, std::nullopt, 0.0, true, -1, 0, 3},
                    {2.6, true, 1064, 120.0, std::nullopt, 0.0, true, -1, kTicksPerQuarter / 10, 3},
                    // The host's sample time jumps: stop, send where it went.
                    {8.0, true, 5000, 120.0, std::nullopt, 0.0, true, 32, 0, 2},
                    // One record more reported as stopped.
                    {8.01, true, 5064, 120.0, std::nullopt, 0.0, true, -1, 0, 1},
                    // Then playing from the sent position.
                    {8.02, true, 5128, 120.0, std::nullopt, 0.0, true, -1, kTicksPerQuarter / 50, 3},
                    // Stop: the start of the bar.
                    {8.5, false, 5192, 120.0, std::nullopt, 8.0, true, 32, 0, 2},
                    // Start somewhere else: sent, but not yet playing.
                    {12.3, true, 9000, 120.0, std::nullopt, 12.0, true, 50, 0, 1},
                });
}

TEST(TransportFields, PositionsAfterTheChunkWaitAndFarFutureOnesAreDropped)
{
    TransportPositionBuffer buffer;
    buffer.setSyncMode(2);
    auto playing = TransportPositionBuffer::defaultPosition();
    playing.setIsPlaying(true);
    ASSERT_TRUE(buffer.push(100.0, playing, 64));
    auto popped = buffer.popPositionsForChunk(0.0, 63.0);
    EXPECT_FALSE(popped.reported);
    EXPECT_EQ(buffer.queued(), 1u);
    popped = buffer.popPositionsForChunk(64.0, 127.0);
    EXPECT_TRUE(popped.reported);
    // Frame 100 lies 36 frames into the chunk that starts at 64.
    EXPECT_EQ(popped.offset, 36);
    // Frame 48201 lies 48002 frames past the end of the chunk asked for, so it is removed. Frame
    // 100 was only 37 frames past the end of its first chunk and was kept.
    ASSERT_TRUE(buffer.push(200.0 + 48001.0, playing, 64));
    EXPECT_FALSE(buffer.popPositionsForChunk(128.0, 199.0).reported);
    EXPECT_EQ(buffer.queued(), 0u);
    // Two in one chunk: the first gives the position, both their frames.
    ASSERT_TRUE(buffer.push(300.0, playing, 32));
    ASSERT_TRUE(buffer.push(332.0, playing, 32));
    popped = buffer.popPositionsForChunk(300.0, 363.0);
    EXPECT_TRUE(popped.reported);
    EXPECT_EQ(popped.offset, 0);
    EXPECT_EQ(popped.frames, 64);
}

TEST(TransportFields, AnEmptyRecordCarries120BpmNoPositionAndEmptyNotes)
{
    uint8_t record[unit_record::kBytes];
    unit_record::initialise(record);
    // 0x3840 is 14400, or 120 BPM times 120, and the four 0xFF bytes read as song position -1.
    const uint8_t head[] = {0xEC, 0x00, 0x38, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 255, 0, 0, 0};
    EXPECT_EQ(std::memcmp(record, head, sizeof head), 0);
    // Sixteen note entries of 4 bytes follow the 16-byte head. 0x80 lies outside the MIDI note
    // range 0 to 127, so an empty entry cannot pass for a note.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(record[16 + i * 4], 0x80);
        EXPECT_EQ(record[17 + i * 4], 0);
    }
}

// The private area as the engine asks for it, through the processor.
TEST(PrivateDataRecords, RecordsLieOneChunkApartAndOnlyWholeSlotsAreWritten)
{
    testing::ProcessorRig rig;
    rig.openAndStart(48000.0, 128);
    rig.run(100.0, 48000.0, 128);
    struct Case
    {
        int bytesPerFrame;
        int capacity;
        int written;
        int stride;
    };
    // The stride is 64 frames times the bytes per frame, and 512 frames make 8 chunks. A capacity
    // of 1000 holds only 3 whole slots of 256 bytes, so the fourth must not be started.
    for (const auto& c : {Case{4, 4096, 8, 256}, Case{2, 4096, 8, 128}, Case{4, 1000, 3, 256}})
    {
        SCOPED_TRACE(::testing::Message() << c.bytesPerFrame << " bytes per frame, capacity " << c.capacity);
        // Larger than the smallest capacity and filled with zeros, so that a record written beyond
        // the capacity shows up in the check instead of overrunning the vector.
        std::vector<uint8_t> area(4096, 0);
        rig.processor->fillPrivateData(area.data(), c.capacity, 512, c.bytesPerFrame);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(area[static_cast<size_t>(k * c.stride)], k < c.written ? 0xEC : 0x00) << "record " << k;
        // Each written record counts on.
        const uint16_t first = foundation::readBigEndian16(area.data() + 14);
        // Bytes 14 and 15 hold a running count. The cast lets the expected value wrap at 16 bits
        // as the field does.
        for (int k = 1; k < c.written; ++k)
            EXPECT_EQ(foundation::readBigEndian16(area.data() + k * c.stride + 14), static_cast<uint16_t>(first + k));
    }
}

// Records without notes leave no entry in the counts; the notes of all records follow one another
// in the order they were read.
struct NotesSeen
{
    std::vector<int> perRecord;
    std::vector<std::array<uint8_t, 4>> entries;
};

NotesSeen collectNotes(testing::ProcessorRig& rig, int cycles)
{
    NotesSeen seen;
    for (int i = 0; i < cycles; ++i)
    {
        // One cycle is 128 frames, about 2.67 ms at 48 kHz, and so covers two records, 256 bytes
        // apart at 4 bytes per frame.
        rig.run(128 * 1000.0 / 48000.0, 48000.0, 128);
        for (int k = 0; k < 2; ++k)
        {
            const uint8_t* record = rig.privateArea.data() + k * 256;
            if ((record[1] & unit_record::kNotesPresent) == 0)
                continue;
            // The low four bits hold the count minus one, so 15 means 16 notes. Zero already means
            // one note, which is why the flag has to be checked first.
            const int count = (record[1] & 0x0F) + 1;
            seen.perRecord.push_back(count);
            for (int n = 0; n < count; ++n)
                seen.entries.push_back({record[16 + n * 4], record[17 + n * 4], record[18 + n * 4], record[19 + n * 4]});
        }
    }
    return seen;
}

TEST(PrivateDataRecords, SeventeenNotesInOneChunkTakeTwoRecordsAndChannel13StaysHome)
{
    testing::ProcessorRig rig;
    rig.processor->setNoteChannelRange(1, 13);
    rig.openAndStart(48000.0, 128);
    rig.run(2200.0, 48000.0, 128);

    // Notes 40 to 56 on channels 1 to 12: one more than a record can hold, all at the same sample
    // so that they fall into one chunk.
    for (int n = 0; n < 17; ++n)
        rig.hostMidi.addEvent(juce::MidiMessage::noteOn(1 + n % 12, 40 + n, static_cast<uint8_t>(100)), 10);
    // Expected nowhere in the result: the range set above leaves channel 13 out.
    rig.hostMidi.addEvent(juce::MidiMessage::noteOn(13, 90, static_cast<uint8_t>(100)), 10);
    // Releases the second note, 41 on channel 2, one sample later, so it has to come out after the
    // seventeen note-ons.
    rig.hostMidi.addEvent(juce::MidiMessage::noteOff(2, 41), 11);
    const auto seen = collectNotes(rig, 200);
    // Sixteen in the record of their chunk; the 17th and the note-off, due
    // by then too, in the next.
    ASSERT_EQ(seen.perRecord.size(), 2u);
    EXPECT_EQ(seen.perRecord[0], 16);
    EXPECT_EQ(seen.perRecord[1], 2);
    ASSERT_EQ(seen.entries.size(), 18u);
    for (int n = 0; n < 17; ++n)
    {
        EXPECT_EQ(seen.entries[static_cast<size_t>(n)][0], 40 + n);
        EXPECT_EQ(seen.entries[static_cast<size_t>(n)][1], 100);
        // The upper four bits carry the channel counted from 0; n = 12 is on channel 1 again and
        // gives 0.
        EXPECT_EQ(seen.entries[static_cast<size_t>(n)][2] >> 4, n % 12);
    }
    // The note-off: velocity 0, its channel nibble.
    EXPECT_EQ(seen.entries[17][0], 41);
    EXPECT_EQ(seen.entries[17][1], 0);
    EXPECT_EQ(seen.entries[17][2] >> 4, 1);
}

TEST(PrivateDataRecords, TheHostTransportReachesTheUnitWithTempoAndPlayState)
{
    testing::ProcessorRig rig;
    rig.openAndStart(48000.0, 128);
    rig.run(2200.0, 48000.0, 128);
    // Without a play head the unit hears the default: 120 BPM, stopped.
    const uint8_t* record = rig.privateArea.data();
    // The cycle wrote two records and the transport may be in either, so the second is tried if
    // the first has none.
    if ((record[1] & unit_record::kTransportValid) == 0)
        record += 256;
    ASSERT_TRUE(record[1] & unit_record::kTransportValid);
    EXPECT_EQ(foundation::readBigEndian16(record + 2), 14400);
    EXPECT_EQ(record[13], 0);
}
} // namespace
} // namespace linqora::editor_core

namespace linqora::editor_core
{
namespace
{
TEST(PrivateDataRecords, ANoteLandsInTheChunkOfItsUnitFrameTimeAtItsOffset)
{
    testing::ProcessorRig rig;
    rig.processor->setNoteChannelRange(1, 13);
    rig.openAndStart(48000.0, 128);
    rig.run(2200.0, 48000.0, 128);

    // The note at host sample 10 of the next block, in push frames of the
    // host-to-unit stream (block start + the stream's delay + 10).
    auto& out = rig.processor->getOutputStream();
    // Has to be worked out before the block is pushed, as pushing moves the write position.
    const int64_t pushFrame = out.getWritePosition() + static_cast<int64_t>(out.getTargetLatency()) + 10;
    rig.hostMidi.addEvent(juce::MidiMessage::noteOn(3, 64, static_cast<uint8_t>(90)), 10);
    rig.hostBlock(128);

    bool found = false;
    for (int cycle = 0; cycle < 400 && ! found; ++cycle)
    {
        // Both values are read before the engine cycle, which moves the read position on and would
        // shift the chunk limits.
        const auto first = static_cast<double>(out.getFramesRead());
        // Where it is due on the unit's side, by the stream's mapping as the
        // engine cycle below sees it.
        const auto due = static_cast<double>(out.pullFrameForPushFrame(pushFrame));
        rig.nowMs += 128 * 1000.0 / 48000.0;
        rig.engineCycle();
        // Keeps the host side supplying audio while the test waits for the note to come out.
        rig.hostBlock(128);
        for (int k = 0; k < 2 && ! found; ++k)
        {
            const uint8_t* record = rig.privateArea.data() + k * 256;
            if ((record[1] & unit_record::kNotesPresent) == 0)
                continue;
            found = true;
            // Record k covers 64 frames from here. The checks allow one frame on either side for
            // rounding in the mapping.
            const double chunkFirst = first + 64.0 * k;
            EXPECT_GE(due, chunkFirst - 1.0);
            EXPECT_LE(due, chunkFirst + 63.0 + 1.0);
            EXPECT_EQ(record[16], 64);
            EXPECT_EQ(record[17], 90);
            const uint16_t word = foundation::readBigEndian16(record + 18);
            // The upper four bits are the channel from 0, so channel 3 reads 2; the lower twelve
            // are the frame offset in the chunk.
            EXPECT_EQ(word >> 12, 2);
            // The due time may lie up to a frame before the chunk, but the offset cannot be
            // negative, hence the floor at 0.
            EXPECT_NEAR(static_cast<double>(word & 0xFFF), std::max(0.0, due - chunkFirst), 1.0);
        }
    }
    // Without this the test would pass even if no note came out within the 400 cycles, about 1.07
    // seconds.
    EXPECT_TRUE(found);
}
} // namespace
} // namespace linqora::editor_core
