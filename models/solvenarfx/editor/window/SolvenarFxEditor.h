#pragma once

// The Solvenar +FX's editor: the shared Solvenar window over this model's
// face (its name beside the family's round icon, its preset, settings and
// stored presets, its table's value texts, its live words and its settings
// rows) with the +FX preset page, and the editor factory the deliverables
// hand the processor.
//
// Message thread only.

#include "models/solvenar/editor/shared/SolvenarEditorFace.h"
#include "models/solvenar/editor/shared/SolvenarEditorWindow.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::solvenarfx
{
inline constexpr const char* kSolvenarFxModelName = "Solvenar +FX";
// The frame names its captures with the family's literal name.
inline constexpr const char* kSolvenarFxSnapshotName = "Solvenar Linqora Plugin";
inline constexpr juce::uint32 kSolvenarFxAccent = 0xFFB7706Au;

solvenar::SolvenarEditorFace makeSolvenarFxEditorFace(SolvenarAudioProcessor& processor);
juce::AudioProcessorEditor* createPluginEditor(SolvenarAudioProcessor& processor);
} // namespace linqora::solvenarfx
