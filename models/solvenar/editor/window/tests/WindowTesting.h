#pragma once

// What the Solvenar window's tests share: the Solvenar's own processor on
// the family's rig (SolvenarModelRig.h) with what its data objects send
// (SolvenarWindowTesting.h), the face its editor shows, and the family's
// look-and-feel.

#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/solvenar/editor/shared/tests/SolvenarModelRig.h"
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
struct WindowRig : SolvenarDataRig<SolvenarModelRig<SolvenarAudioProcessor, SolvenarPluginState>>
{
    explicit WindowRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : SolvenarDataRig(getCompatibleProductTypes(), Host{wrapper}), face(makeSolvenarEditorFace(*processor))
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
