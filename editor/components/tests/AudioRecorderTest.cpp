/*
 * Drives capture recorders with a known counter signal and reads the resulting WAV files back to
 * compare them sample by sample. CounterSource computes each block from its running frame number
 * and hands it to processBlock, so a test can work out from that number which frames a file must
 * hold. TestMeter receives the same audio on the writer thread and can stall that thread on
 * request. A capture needs a fixed order of calls: prepare a file, start, push blocks, stop, push
 * one more block, wait for the writer to go, and only then read the file.
 */
#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/tests/AllocationCounter.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

namespace linqora::editor_capture
{
namespace
{
using testsupport::waitFor;
// The 127 blocks expected of the held writer further down follow from this size and the fifo's, so
// a change here changes that count.
constexpr int kBlock = 512;
// Every 24-bit step survives the float round trip exactly, full scale too.
constexpr double kStep = 1.0 / 8388608.0;

// Creates the folder a recorder uses by default. prepare() fails without it, so the capture tests
// call this before they prepare a file.
juce::File musicFolder()
{
    auto folder = juce::File("~/Music");
    folder.createDirectory();
    return folder;
}

// The value a source pushes for (channel, frame): exact 24-bit steps, from
// the most negative upwards, so that five channels reach above half scale.
int counterValue(int channel, int64_t frame)
{
    // Channel 4 peaks at -8388608 + 16000000 + 249999 = 7861391, still below the 24-bit maximum of
    // 8388607; a sixth channel would overflow it. The pattern repeats every 250000 frames, so a
    // shift by exactly that many frames would go unnoticed.
    return static_cast<int>(-8388608 + channel * 4000000 + frame % 250000);
}

// Pushes blocks of a counter into a collection, frame after frame.
class CounterSource
{
public:
    // The buffer and its pointer list are made once, here, so that push() has nothing to allocate;
    // the allocation test relies on that. The pointers stay valid because the buffer is never
    // resized.
    explicit CounterSource(int channels) : samples(channels, 65536)
    {
        for (int c = 0; c < channels; ++c)
            pointers.push_back(samples.getReadPointer(c));
    }
    // At most 65536 frames fit, the length of the buffer. The frame number moves on only after the
    // block has been processed, so between pushes it is both the next frame to come and the total
    // pushed so far.
    void push(AudioRecorderCollection& collection, int frames = kBlock)
    {
        for (int c = 0; c < samples.getNumChannels(); ++c)
            for (int i = 0; i < frames; ++i)
                samples.setSample(c, i, static_cast<float>(counterValue(c, frame + i) * kStep));
        int channels = samples.getNumChannels();
        int count = frames;
        collection.processBlock(pointers.data(), channels, count);
        frame += frames;
    }
    // A plain integer, not an atomic: tests read it from the thread that pushes, or after joining
    // that thread.
    int64_t frame = 0;

private:
    juce::AudioBuffer<float> samples;
    std::vector<const float*> pointers;
};

// Main (stereo, 0-1), Track 1 (mono, 2), FX track (stereo, 3-4).
std::vector<editor_core::AudioRecorderCollection::OutputDescription> threeBuses()
{
    return {{0, true, "Main"}, {2, false, "Track 1"}, {3, true, "FX track"}};
}

struct WavContents
{
    int channels = 0;
    int bits = 0;
    double rate = 0.0;
    std::vector<std::vector<int>> samples; // 24-bit values
};

// Reads the whole file into one vector per channel. The reader takes over the released stream. A
// file that no reader accepts yields the default contents, whose 0 bits then fail the first check
// in expectCounter.
WavContents readWav(const juce::File& file)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(file.createInputStream().release(), true));
    WavContents contents;
    if (reader == nullptr)
        return contents;
    contents.channels = static_cast<int>(reader->numChannels);
    contents.bits = static_cast<int>(reader->bitsPerSample);
    contents.rate = reader->sampleRate;
    const auto length = static_cast<int>(reader->lengthInSamples);
    contents.samples.assign(static_cast<size_t>(contents.channels), std::vector<int>(static_cast<size_t>(length)));
    std::vector<int*> pointers;
    for (auto& channel : contents.samples)
        pointers.push_back(channel.data());
    pointers.push_back(nullptr);
    reader->read(pointers.data(), contents.channels, 0, length, false);
    // For example, the 24-bit value -8388608 arrives as -2147483648, and the shift by 8 bits
    // brings it back with its sign.
    for (auto& channel : contents.samples)
        for (auto& value : channel)
            value >>= 8; // the reader left-aligns integers
    return contents;
}

// The file holds source channels [first, first + channels) of frames
// [startFrame, startFrame + length).
void expectCounter(const WavContents& wav, int firstChannel, int64_t startFrame, int64_t length)
{
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    // The loop takes its channel count from the file, so a caller that cares about that number has
    // to check it itself.
    ASSERT_EQ(wav.bits, 24);
    ASSERT_EQ(wav.rate, 48000.0);
    for (int c = 0; c < wav.channels; ++c)
    {
        const auto& channel = wav.samples[static_cast<size_t>(c)];
        ASSERT_EQ(static_cast<int64_t>(channel.size()), length);
        for (size_t i = 0; i < channel.size(); ++i)
            ASSERT_EQ(channel[i], counterValue(firstChannel + c, startFrame + static_cast<int64_t>(i)))
                << "channel " << c << " frame " << i;
    }
}

// Waits until the writer has gone, which is when the file is complete and may be read. After a
// stop this needs one more pushed block, because the audio side applies the stop there.
bool fileClosed(AudioRecorder& recorder)
{
    return waitFor([&] { return ! recorder.hasRecordingWriter(); });
}

// One start time for all recorders gives their files the same time stamp, so only the channel name
// tells them apart.
void prepareAll(AudioRecorderCollection& collection, juce::int64 startMs)
{
    for (int i = 0; i < collection.getNumRecorders(); ++i)
        ASSERT_TRUE(collection.getRecorder(i).prepare(startMs));
}

// A meter that counts what reaches it; optionally held in its first call
// until released (bounded, so a fault cannot hang the test).
class TestMeter : public editor_core::SampleSubscriberIfc
{
public:
    explicit TestMeter(bool holdFirst = false) : holding(holdFirst) {}
    void receiveSamples(const float* samples, int count) override
    {
        {
            std::unique_lock lock(mutex);
            if (holding)
            {
                held = true;
                heldChanged.notify_all();
                // The wait gives up the mutex, so isHeld() and release() can get in meanwhile. If
                // the 15 seconds run out, this call goes on with holding still set, and the next
                // call waits again.
                heldChanged.wait_for(lock, std::chrono::seconds(15), [this] { return ! holding; });
            }
            largestCall = std::max(largestCall, count);
            last = samples[count - 1];
        }
        // Counted last, after the fields above are written: a test that has seen the new total
        // through this atomic can then read last and largestCall without taking the lock.
        received += count;
    }
    void delayChanged(int) override {}
    void reset() override {}
    void release()
    {
        const std::lock_guard lock(mutex);
        holding = false;
        heldChanged.notify_all();
    }
    // Waits for the writer thread to enter the held call. release() does not clear the flag, so
    // the answer stays true afterwards.
    bool isHeld()
    {
        std::unique_lock lock(mutex);
        return heldChanged.wait_for(lock, std::chrono::seconds(15), [this] { return held; });
    }
    std::atomic<int64_t> received{0};
    int largestCall = 0;
    float last = 0.0f;

private:
    std::mutex mutex;
    std::condition_variable heldChanged;
    bool holding;
    bool held = false;
};

struct NameCase
{
    const char* prefix;
    const char* channel;
    const char* expected;
};

class FileNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FileNameTest, PrefixChannelAndLocalStartTime)
{
    // Five and a half hours east of UTC: a name in UTC would read 085501.
    setenv("TZ", "XST-5:30", 1);
    // Makes the C library take up the new zone before any time is turned into a name.
    tzset();
    // Months count from zero, so 2 is March, and the final false marks the fields as UTC: 08:55:01
    // plus 5:30 gives the 142501 in the expected names.
    const juce::int64 start = juce::Time(2024, 2, 15, 8, 55, 1, 0, false).toMilliseconds();
    juce::TimeSliceThread thread("names");
    AudioRecorder recorder(thread, 2, 48000.0);
    recorder.setFilenamePrefix(GetParam().prefix);
    recorder.setChannelName(GetParam().channel);
    EXPECT_EQ(recorder.fileFor(start).getFileName(), juce::String(GetParam().expected));
}

// A slash in the channel name must become a dash, since it would otherwise split the path. An
// empty channel name drops its separator too, while an empty prefix keeps it, so that name starts
// with a space.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameTest,
    ::testing::Values(NameCase{"Pembrak", "Main", "Pembrak - Main - 20240315T142501.wav"},
                      NameCase{"Pembrak", "Delay/Reverb", "Pembrak - Delay-Reverb - 20240315T142501.wav"},
                      NameCase{"Pembrak", "", "Pembrak - 20240315T142501.wav"},
                      NameCase{"", "Main", " - Main - 20240315T142501.wav"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return "case" + std::to_string(info.index); });

// A refused folder, whether missing or a plain file, must leave the previous choice in place.
TEST(AudioRecorderTest, FolderDefaultsToMusicAndTakesOnlyDirectories)
{
    const auto music = musicFolder();
    juce::TimeSliceThread thread("folders");
    AudioRecorder recorder(thread, 1, 48000.0);
    EXPECT_EQ(recorder.getFolder(), music);
    EXPECT_FALSE(recorder.setFolder(music.getChildFile("missing")));
    const auto plainFile = music.getChildFile("plain.txt");
    ASSERT_TRUE(plainFile.replaceWithText("x"));
    EXPECT_FALSE(recorder.setFolder(plainFile));
    EXPECT_EQ(recorder.getFolder(), music);
    const auto other = juce::File("~/Other");
    ASSERT_TRUE(other.createDirectory());
    EXPECT_TRUE(recorder.setFolder(other));
    EXPECT_EQ(recorder.getFolder(), other);
}

// Deliberately without musicFolder(): the test needs a home directory in which ~/Music does not
// exist.
TEST(AudioRecorderTest, WithoutAMusicFolderPrepareFails)
{
    juce::TimeSliceThread thread("nofolder");
    AudioRecorder recorder(thread, 1, 48000.0);
    EXPECT_FALSE(recorder.prepare(juce::Time::currentTimeMillis()));
}

TEST(AudioRecorderCollectionTest, CaptureFilesHoldWhatWasPushedFromOneBlockToOne)
{
    musicFolder();
    AudioRecorderCollection collection("Pembrak", threeBuses());
    CounterSource source(5);
    auto meter = std::make_shared<TestMeter>();
    collection.getRecorder(0).addSubscriber(0, meter);

    std::thread audio([&] {
        for (int i = 0; i < 3; ++i)
            source.push(collection);
    });
    // Each join ends the pushing before the next request is made, so the exact frames between
    // start and stop are known, and the main thread can read the frame numbers without a lock.
    audio.join();
    const auto start = juce::Time::currentTimeMillis();
    prepareAll(collection, start);
    collection.startRecording();
    int64_t firstFrame = 0;
    int64_t endFrame = 0;
    // Big blocks too, so the writer meets wrapped regions and meters get
    // deliveries cut to their size.
    audio = std::thread([&] {
        // Three blocks of 512 went before, so this is 1536. The loop then adds 10 * 4000 + 30 *
        // 512 = 55360 frames, the length each file must have.
        firstFrame = source.frame;
        for (int i = 0; i < 40; ++i)
            source.push(collection, i % 4 == 0 ? 4000 : kBlock);
        endFrame = source.frame;
    });
    audio.join();
    collection.stopRecording();
    // The first of these blocks applies the stop; without it the writer would stay active and the
    // file would not close. Neither block may turn up in the files.
    audio = std::thread([&] {
        source.push(collection);
        source.push(collection);
    });
    audio.join();
    EXPECT_FALSE(collection.hasOverrun());

    // The source channel at which each bus of threeBuses() begins.
    const int firstChannels[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
    {
        auto& recorder = collection.getRecorder(i);
        ASSERT_TRUE(fileClosed(recorder));
        const auto wav = readWav(recorder.getCurrentFile());
        EXPECT_EQ(wav.channels, recorder.getNumChannels());
        expectCounter(wav, firstChannels[i], firstFrame, endFrame - firstFrame);
    }
    // The meter was there before the first block and hears its channel whether or not a capture
    // runs, so it must get 1536 + 55360 + 1024 = 57920 samples.
    ASSERT_TRUE(waitFor([&] { return meter->received.load() == source.frame; }));
    EXPECT_LE(meter->largestCall, AudioRecorder::kMaxDeliverySamples);
}

TEST(AudioRecorderCollectionTest, AnExistingFileOfTheSameNameIsReplaced)
{
    musicFolder();
    AudioRecorderCollection collection("Pembrak", {{0, false, "Main"}});
    const auto start = juce::Time::currentTimeMillis();
    auto& recorder = collection.getRecorder(0);
    // One MiB of zeros, far more than the new capture, so that any remains of the old file would
    // show in the size.
    juce::MemoryBlock big(1 << 20, true);
    ASSERT_TRUE(recorder.fileFor(start).replaceWithData(big.getData(), big.getSize()));
    ASSERT_TRUE(recorder.prepare(start));
    collection.startRecording();
    CounterSource source(1);
    source.push(collection);
    collection.stopRecording();
    source.push(collection);
    ASSERT_TRUE(fileClosed(recorder));
    expectCounter(readWav(recorder.getCurrentFile()), 0, 0, kBlock);
    // 512 mono frames of 3 bytes make 1536 bytes, which leaves ample room for the header below
    // this limit.
    EXPECT_LT(recorder.getCurrentFile().getSize(), 4096);
}

struct BlockSizeCase
{
    int frames;
    bool accepted;
};

class BlockSizeTest : public ::testing::TestWithParam<BlockSizeCase>
{
};

// A block is taken whole or not at all: 65535 frames fit into the empty fifo, while 65536 raise
// the overrun and leave a file with no frames instead of a cut one.
TEST_P(BlockSizeTest, TheFifoHoldsOneSampleLessThanItsSize)
{
    musicFolder();
    AudioRecorderCollection collection("Pembrak", {{0, false, "Main"}});
    auto& recorder = collection.getRecorder(0);
    ASSERT_TRUE(recorder.prepare(juce::Time::currentTimeMillis()));
    collection.startRecording();
    CounterSource source(1);
    source.push(collection, GetParam().frames);
    EXPECT_EQ(collection.hasOverrun(), ! GetParam().accepted);
    collection.stopRecording();
    // A single frame is enough to apply the stop, and it is not recorded.
    source.push(collection, 1);
    ASSERT_TRUE(fileClosed(recorder));
    expectCounter(readWav(recorder.getCurrentFile()), 0, 0, GetParam().accepted ? GetParam().frames : 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockSizeTest,
                         ::testing::Values(BlockSizeCase{65535, true}, BlockSizeCase{65536, false}),
                         [](const ::testing::TestParamInfo<BlockSizeCase>& info) {
                             return "frames" + std::to_string(info.param.frames);
                         });

TEST(AudioRecorderCollectionTest, IdleWithoutMetersBuffersNothingAndMetersNeedNoFile)
{
    const auto music = musicFolder();
    AudioRecorderCollection collection("Pembrak", threeBuses());
    CounterSource source(5);
    for (int i = 0; i < 200; ++i) // far more than a fifo holds
        source.push(collection);
    auto meter = std::make_shared<TestMeter>();
    // Channel 1 of the FX track is source channel 4, the one the meter's last sample is compared
    // with below.
    collection.getRecorder(2).addSubscriber(1, meter);
    source.push(collection);
    ASSERT_TRUE(waitFor([&] { return meter->received.load() >= kBlock; }));
    // Only the block pushed after subscribing reached the meter.
    EXPECT_EQ(meter->received.load(), kBlock);
    EXPECT_FLOAT_EQ(meter->last, static_cast<float>(counterValue(4, source.frame - 1) * kStep));
    EXPECT_FALSE(collection.hasOverrun());
    // This counts any file in ~/Music, so the test needs a folder that starts out empty.
    EXPECT_EQ(music.getNumberOfChildFiles(juce::File::findFiles), 0);

    collection.getRecorder(2).removeSubscriber(meter);
    source.push(collection);
    std::this_thread::yield();
    EXPECT_FALSE(collection.getRecorder(2).hasAnySubscribers());
}

TEST(AudioRecorderCollectionTest, AHeldWriterThreadNeverHoldsUpTheAudioThread)
{
    musicFolder();
    AudioRecorderCollection collection("Pembrak", {{0, true, "Main"}});
    auto& recorder = collection.getRecorder(0);
    auto meter = std::make_shared<TestMeter>(true);
    recorder.addSubscriber(0, meter);
    CounterSource source(2);

    // Idle: the meter's blocks overflow the idle writer, which is no overrun.
    source.push(collection);
    // From here on the writer thread sits inside the meter, and nothing drains what the audio
    // thread pushes.
    ASSERT_TRUE(meter->isHeld());
    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int i = 0; i < 300; ++i)
            source.push(collection);
        done = true;
    });
    // The 300 blocks have to finish while the meter is still held. If processBlock waited for the
    // writer, done would stay false here.
    ASSERT_TRUE(waitFor([&] { return done.load(); }));
    audio.join();
    EXPECT_FALSE(collection.hasOverrun());
    meter->release();

    // The first meter has been released and would no longer stall the writer, so the recording
    // half needs a fresh one.
    auto held = std::make_shared<TestMeter>(true);
    recorder.removeSubscriber(meter);
    recorder.addSubscriber(1, held);
    ASSERT_TRUE(recorder.prepare(juce::Time::currentTimeMillis()));
    collection.startRecording();
    const int64_t firstFrame = source.frame;
    // This block brings the writer into the held call. Its space in the fifo is not freed before
    // the release, so it is one of the 127 blocks expected in the file.
    source.push(collection);
    ASSERT_TRUE(held->isHeld());
    done = false;
    audio = std::thread([&] {
        for (int i = 0; i < 300; ++i)
            source.push(collection);
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done.load(); }));
    audio.join();
    // 127 blocks take 65024 of the fifo's 65535 frames, and the remaining 511 cannot hold another
    // block. The rest are dropped, which counts as an overrun now that a file loses them.
    EXPECT_TRUE(collection.hasOverrun());
    // Nothing is pushed between the release and the stop. A block taken after the fifo had drained
    // could land behind the dropped ones and leave a gap in the counter.
    held->release();
    collection.stopRecording();
    source.push(collection);
    ASSERT_TRUE(fileClosed(recorder));
    // Whole blocks only: the file is the first blocks that fit, 127 of them.
    expectCounter(readWav(recorder.getCurrentFile()), 0, firstFrame, 127 * kBlock);
}

// The test's own thread plays the audio thread here, so the pushes run inside the counter's scope.
TEST(AudioRecorderCollectionTest, TheAudioThreadAllocatesNothing)
{
    musicFolder();
    AudioRecorderCollection collection("Pembrak", threeBuses());
    CounterSource source(5);
    auto meter = std::make_shared<TestMeter>();
    collection.getRecorder(1).addSubscriber(0, meter);
    prepareAll(collection, juce::Time::currentTimeMillis());
    for (int i = 0; i < 4; ++i)
        source.push(collection);
    // The requests broadcast from the message thread; only what the audio
    // thread does with them is counted.
    collection.startRecording();
    {
        // The first of these blocks is also the first after the start, so the switch into
        // recording is covered. Together they are 25600 frames, which fit into the fifo even if
        // the writer gets no time.
        const editor_core::testing::AllocationCounter counter;
        for (int i = 0; i < 50; ++i)
            source.push(collection);
        EXPECT_EQ(counter.count(), 0u) << "recording";
    }
    collection.stopRecording();
    {
        // The stop is applied by the first block in this scope, so handing over the finished
        // writer must not allocate either.
        const editor_core::testing::AllocationCounter counter;
        for (int i = 0; i < 50; ++i)
            source.push(collection);
        EXPECT_EQ(counter.count(), 0u) << "stop and idle with a meter";
    }
}

// No stop is requested: the collection's destructor alone has to write out what is still buffered
// and close the files.
TEST(AudioRecorderCollectionTest, DestructionMidCaptureCompletesEveryFile)
{
    musicFolder();
    std::vector<juce::File> files;
    int64_t frames = 0;
    {
        AudioRecorderCollection collection("Pembrak", threeBuses());
        prepareAll(collection, juce::Time::currentTimeMillis());
        collection.startRecording();
        CounterSource source(5);
        for (int i = 0; i < 30; ++i)
            source.push(collection);
        frames = source.frame;
        // The file names are copied now because the recorders are gone by the time the files are
        // read.
        for (int i = 0; i < 3; ++i)
            files.push_back(collection.getRecorder(i).getCurrentFile());
    }
    const int firstChannels[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        expectCounter(readWav(files[static_cast<size_t>(i)]), firstChannels[i], 0, frames);
}

TEST(AudioRecorderCollectionTest, PrepareWaitsForTheLastCapturesWriter)
{
    musicFolder();
    AudioRecorderCollection collection("Pembrak", {{0, false, "Main"}});
    auto& recorder = collection.getRecorder(0);
    // A short bound keeps the prepare() that is meant to fail below from taking long.
    recorder.setReleaseWaitBound(std::chrono::milliseconds(50));
    CounterSource source(1);

    // A writer that never became active is released for the next one.
    ASSERT_TRUE(recorder.prepare(juce::Time(2024, 0, 1, 10, 0, 0, 0, true).toMilliseconds()));
    // Kept because the next prepare() replaces the current file. The start times in this test lie
    // a second apart, the resolution of the names, so no capture overwrites another.
    const auto unused = recorder.getCurrentFile();
    ASSERT_TRUE(recorder.prepare(juce::Time(2024, 0, 1, 10, 0, 1, 0, true).toMilliseconds()));
    EXPECT_EQ(readWav(unused).channels, 1) << "the unused file is complete";

    collection.startRecording();
    source.push(collection);
    // A stop no block has applied leaves the writer active: prepare gives up.
    collection.stopRecording();
    EXPECT_FALSE(recorder.prepare(juce::Time(2024, 0, 1, 10, 0, 2, 0, true).toMilliseconds()));
    // Applies the pending stop. The longer bound that follows gives the writer thread time to
    // finish the first file before prepare() gives up.
    source.push(collection);
    recorder.setReleaseWaitBound(std::chrono::milliseconds(10000));
    ASSERT_TRUE(recorder.prepare(juce::Time(2024, 0, 1, 10, 0, 3, 0, true).toMilliseconds()));
    collection.startRecording();
    source.push(collection);
    collection.stopRecording();
    source.push(collection);
    ASSERT_TRUE(fileClosed(recorder));
    // Frames 0 to 511 went into the first capture and 512 to 1023 only applied its stop, so this
    // file starts at frame 1024.
    expectCounter(readWav(recorder.getCurrentFile()), 0, 2 * kBlock, kBlock);
}

// Unlike a stop, a discard needs no further block: the files close although nothing was ever
// pushed.
TEST(AudioRecorderCollectionTest, ADiscardedStartReleasesItsWriters)
{
    musicFolder();
    AudioRecorderCollection collection("Pembrak", threeBuses());
    prepareAll(collection, juce::Time::currentTimeMillis());
    for (int i = 0; i < collection.getNumRecorders(); ++i)
        collection.getRecorder(i).discardRecording();
    for (int i = 0; i < collection.getNumRecorders(); ++i)
    {
        ASSERT_TRUE(fileClosed(collection.getRecorder(i)));
        // The file must still be a readable WAV with no frames; one that could not be read would
        // have no channel 0, and at() would throw.
        EXPECT_EQ(readWav(collection.getRecorder(i).getCurrentFile()).samples.at(0).size(), 0u);
    }
    // A start after the discard records nothing from the discarded writers.
    collection.startRecording();
    CounterSource source(5);
    source.push(collection);
    EXPECT_FALSE(collection.hasOverrun());
    collection.stopRecording();
}
} // namespace
} // namespace linqora::editor_capture
