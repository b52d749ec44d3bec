/*
 * Gives the tests a processor whose sound and state are easy to predict and whose use can be
 * counted. prepareToPlay stores the rate that processBlock needs to move the sine on, and the two
 * state methods carry one string out and in as UTF-8 bytes. The members are public so that a test
 * can set the text or read the counters directly.
 */
#pragma once

// A processor for the shell's tests: a sine on every output, and a state that
// is the text it was last given.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>

namespace linqora::vostrel::testing
{
class ToneProcessor : public juce::AudioProcessor
{
public:
    static constexpr int kEditorWidth = 320;
    static constexpr int kEditorHeight = 200;

    // Both outputs are stereo and "Aux" is enabled by default, so a host that wants just the main
    // bus has to disable it itself.
    ToneProcessor(double frequencyToPlay = 1000.0, float levelToPlay = 0.5f)
        : juce::AudioProcessor(BusesProperties().withOutput("Main", juce::AudioChannelSet::stereo())
                                   .withOutput("Aux", juce::AudioChannelSet::stereo(), true)),
          frequency(frequencyToPlay),
          level(levelToPlay)
    {
    }

    const juce::String getName() const override { return "Tone"; }
    void prepareToPlay(double sampleRate, int) override
    {
        rate = sampleRate;
        ++prepares;
    }
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto value = level * static_cast<float>(std::sin(phase));
            // The phase carries over from block to block, so the sine has no jump at a block's
            // edge, and fmod keeps it below one turn so that precision does not fade. At 1000 Hz
            // and a rate of 48000 it moves 1/48 of a turn per sample.
            phase = std::fmod(phase + juce::MathConstants<double>::twoPi * frequency / rate,
                              juce::MathConstants<double>::twoPi);
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                buffer.setSample(channel, i, value);
        }
        ++blocks;
    }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    // The caller owns the editor returned. Its size is set here because a new JUCE component has
    // none.
    juce::AudioProcessorEditor* createEditor() override
    {
        struct PlainEditor : juce::AudioProcessorEditor
        {
            explicit PlainEditor(juce::AudioProcessor* owner) : juce::AudioProcessorEditor(owner) {}
            void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }
        };
        auto* editor = new PlainEditor(this);
        editor->setSize(kEditorWidth, kEditorHeight);
        return editor;
    }
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock& destData) override
    {
        // The bytes go out without a terminating zero: "defaults" gives 8. An empty text gives an
        // empty block.
        destData.replaceAll(state.toRawUTF8(), state.getNumBytesAsUTF8());
    }
    void setStateInformation(const void* data, int sizeInBytes) override
    {
        // The length must be passed on because the data has no terminator to stop at.
        state = juce::String::fromUTF8(static_cast<const char*>(data), sizeInBytes);
        ++stateRestores;
    }

    double frequency;
    float level;
    // A value other than zero, so the division in processBlock is valid even before prepareToPlay.
    double rate = 44100.0;
    double phase = 0.0;
    juce::String state{"defaults"};
    int stateRestores = 0;
    // Atomic, like blocks, so that a test may read them while another thread is playing.
    std::atomic<int> prepares{0};
    std::atomic<int> blocks{0};
    // Starts with the type the base class recorded; a creator may overwrite it with the one it
    // saw.
    juce::AudioProcessor::WrapperType createdAs = wrapperType;
};
} // namespace linqora::vostrel::testing
