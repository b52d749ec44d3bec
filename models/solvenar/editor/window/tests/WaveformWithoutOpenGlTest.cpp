// The Solvenar window on a screen without OpenGL (the test's own X server
// without GLX), against the real programs: linqora-driverd serving a
// simulated Solvenar that plays a tone and linqora-engine as the master. The
// waveform panel's trace shows in what the server shows of the window, and
// scrolls.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/solvenar/editor/shared/tests/WaveformWithoutOpenGlOnTheUnit.h"
#include "models/solvenar/editor/window/SolvenarEditor.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/SolvenarPluginState.h"

#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::solvenar
{
namespace
{
constexpr uint64_t kUnit = 0x5EED4A;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class SolvenarWaveformWithoutOpenGl
    : public testing::WaveformWithoutOpenGlOnTheUnit<SolvenarAudioProcessor, SolvenarProcessorOptions,
                                                     SolvenarPluginState>
{
protected:
    void SetUp() override
    {
        openPlayingOnTheUnit("solvenar", kUnit, getCompatibleProductTypes(), {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                             [](SolvenarAudioProcessor& p) { return createPluginEditor(p); });
    }
};

TEST_F(SolvenarWaveformWithoutOpenGl, TheServerShowsTheTraceScrolling)
{
    expectTheTraceScrollsOnScreen(juce::File(LINQORA_SCREENSHOT_FOLDER));
}
} // namespace
} // namespace linqora::solvenar
