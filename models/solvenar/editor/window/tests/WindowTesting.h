#pragma once

// What the Solvenar window's tests share: the Solvenar's own processor on
// the editor core's rig (decoder and data-update timer driven by the test)
// as a host or the standalone program makes it with what its data objects
// send (SolvenarWindowTesting.h), the face its editor shows, and the
// family's look-and-feel.

#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/solvenar/editor/shared/tests/SolvenarWindowTesting.h"
#include "models/solvenar/editor/window/SolvenarEditor.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>


namespace linqora::solvenar::testing
{
using ProcessorRig = editor_core::testing::ModelProcessorRig<SolvenarAudioProcessor, SolvenarPluginState>;

struct WindowRig : SolvenarDataRig<ProcessorRig>
{
    static SolvenarProcessorOptions options()
    {
        SolvenarProcessorOptions made;
        made.startDecoderThread = false;
        return made;
    }

    explicit WindowRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : SolvenarDataRig(std::make_shared<SolvenarPluginState>(getCompatibleProductTypes()), Host{wrapper},
                          options()),
          face(makeSolvenarEditorFace(*processor))
    {
    }

    SolvenarEditorFace face;
};

// The family's look-and-feel as the default while a test builds its panels.
struct ScopedLook
{
    ScopedLook() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~ScopedLook() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }
    widgets::LookAndFeelVostrel look;
};
} // namespace linqora::solvenar::testing
