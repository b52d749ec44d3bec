#pragma once

// What the +FX editor's tests share: the +FX processor on the editor core's
// rig (its decoder and data-update timer driven by the test), the family's
// look-and-feel as the default, and where the pictures go.

#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/SolvenarPluginState.h"
#include "models/solvenarfx/model/Sound.h"

#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::solvenarfx::testing
{
struct FxRig : editor_core::testing::ModelProcessorRig<SolvenarAudioProcessor, SolvenarPluginState>
{
    static SolvenarProcessorOptions options()
    {
        SolvenarProcessorOptions made;
        made.startDecoderThread = false;
        return made;
    }

    FxRig() : ModelProcessorRig(std::make_shared<SolvenarPluginState>(getCompatibleProductTypes()), {}, options()) {}

    Solvenar::Sound& sound() { return processor->getSound(); }
};

struct ScopedLookAndFeel
{
    ScopedLookAndFeel() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    ~ScopedLookAndFeel() { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }
    widgets::LookAndFeelVostrel lookAndFeel;
};

inline juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }
} // namespace linqora::solvenarfx::testing
