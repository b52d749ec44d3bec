#pragma once

// What the Solvenar window's tests share: the Solvenar's own processor on
// the editor core's rig (decoder and data-update timer driven by the test)
// as a host or the standalone program makes it, the face its editor shows,
// what the data objects send, and where the pictures go.

#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/solvenar/editor/window/SolvenarEditor.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace linqora::solvenar::testing
{
struct WindowRig : editor_core::testing::ModelProcessorRig<SolvenarAudioProcessor, SolvenarPluginState>
{
    static SolvenarProcessorOptions options()
    {
        SolvenarProcessorOptions made;
        made.startDecoderThread = false;
        return made;
    }

    explicit WindowRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : ModelProcessorRig(std::make_shared<SolvenarPluginState>(getCompatibleProductTypes()), Host{wrapper},
                            options()),
          face(makeSolvenarEditorFace(*processor))
    {
    }

    Solvenar::Settings& settings() { return processor->getSettings(); }
    Solvenar::Sound& sound() { return processor->getSound(); }
    std::optional<int> setting(const juce::Identifier& id) { return stored(settings(), id); }
    // Whether the data objects sent anything since the last call.
    bool sentSomething()
    {
        settings().processPendingUpdates();
        sound().processPendingUpdates();
        processor->getSolvenarInterface().getIoProcessor().runPass();
        return ! link->take().empty();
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
