#pragma once

// The Solvenar's editor: the shared Solvenar window over this model's face
// (its name, colour and the family's round icon, its preset, settings and
// stored presets, its table's value texts, its live words and its settings
// rows) with this model's preset page, and the editor factory the
// deliverables hand the processor.
//
// Message thread only.

#include "models/solvenar/editor/shared/SolvenarEditorFace.h"
#include "models/solvenar/editor/shared/SolvenarEditorWindow.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::solvenar
{
inline constexpr const char* kSolvenarModelName = "Solvenar";
inline constexpr const char* kSolvenarSnapshotName = "Solvenar Linqora Plugin";
inline constexpr juce::uint32 kSolvenarAccent = 0xFFB7706Au;

SolvenarEditorFace makeSolvenarEditorFace(SolvenarAudioProcessor& processor);
juce::AudioProcessorEditor* createPluginEditor(SolvenarAudioProcessor& processor);
} // namespace linqora::solvenar
