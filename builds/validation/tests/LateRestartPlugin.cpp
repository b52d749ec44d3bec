// A VST3 plug-in of the host teardown test (Vst3HostTeardownTest.cpp): no
// audio, no editor, and a latency that changes whenever it is prepared, as a
// model's does when its streams are configured. JUCE's wrapper then asks the
// host for a restart from the plug-in's own message thread; the preparation
// returns once it has asked, so that the test knows the host holds the
// request.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace linqora::builds
{
namespace
{
constexpr int kAskedWithinMs = 5000;

class LateRestartProcessor : public juce::AudioProcessor
{
public:
    LateRestartProcessor()
        : AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    const juce::String getName() const override { return "LateRestart"; }
    void prepareToPlay(double, int) override
    {
        setLatencySamples(getLatencySamples() + 1);
        // On the plug-in's message thread the wrapper has asked already.
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
            return;
        // Elsewhere its restart waits in the plug-in's message queue, and
        // what is posted after it comes after it.
        auto asked = std::make_shared<juce::WaitableEvent>();
        juce::MessageManager::callAsync([asked] { asked->signal(); });
        asked->wait(kAskedWithinMs);
    }
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};
} // namespace
} // namespace linqora::builds

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new linqora::builds::LateRestartProcessor();
}
