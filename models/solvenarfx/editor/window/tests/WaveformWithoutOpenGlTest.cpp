// The Solvenar +FX window on a screen without OpenGL (the test's own X
// server without GLX), against the real programs: linqora-driverd serving a
// simulated +FX that plays a tone and linqora-engine as the master. The
// waveform panel's trace shows in what the server shows of the window, and
// scrolls.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/solvenar/editor/shared/tests/WaveformWithoutOpenGlOnTheUnit.h"
#include "models/solvenarfx/editor/window/SolvenarFxEditor.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/SolvenarPluginState.h"

#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::solvenarfx
{
namespace
{
constexpr uint64_t kUnit = 0x5EEDF4;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class FxWaveformWithoutOpenGl
    : public solvenar::testing::WaveformWithoutOpenGlOnTheUnit<SolvenarAudioProcessor, SolvenarProcessorOptions,
                                                               SolvenarPluginState>
{
protected:
    void SetUp() override
    {
        protocolVersion = SolvenarAudioProcessor::kProtocolVersion;
        openPlayingOnTheUnit("solvenarfx", kUnit, getCompatibleProductTypes(), {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                             [](SolvenarAudioProcessor& p) { return createPluginEditor(p); });
    }
};

TEST_F(FxWaveformWithoutOpenGl, TheServerShowsTheTraceScrolling)
{
    expectTheTraceScrollsOnScreen(juce::File(LINQORA_SCREENSHOT_FOLDER));
}
} // namespace
} // namespace linqora::solvenarfx
