#pragma once

// What the +FX editor's tests share: the +FX processor on the family's rig
// (SolvenarModelRig.h), the family's look-and-feel as the default, the menus
// right presses open recorded instead of shown, and where the pictures go.

#include "models/solvenar/editor/shared/tests/SolvenarModelRig.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/SolvenarPluginState.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/TableEntries.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace linqora::solvenarfx::testing
{
struct FxRig : solvenar::testing::SolvenarModelRig<SolvenarAudioProcessor, SolvenarPluginState>
{
    FxRig() : SolvenarModelRig(getCompatibleProductTypes()) {}

    // A modulation block as the unit sends it, with up to six pairs (table
    // entry, signed amount of 32767) and the LFOs' live values, decoded at
    // once.
    void feedModulation(const std::vector<std::pair<int, int>>& pairs, const std::vector<int>& lfoValues = {})
    {
        using Block = SolvenarAudioProcessor::Block;
        std::vector<uint8_t> bytes(Block::kBytes, 0);
        bytes.front() = Block::kStartMarker;
        bytes.back() = Block::kEndMarker;
        for (size_t i = 0; i < pairs.size(); ++i)
        {
            const size_t at = Block::kPairsOffset + i * Block::kPairBytes;
            bytes[at] = static_cast<uint8_t>(Solvenar::presetWordOf(pairs[i].first));
            bytes[at + 1] = static_cast<uint8_t>(pairs[i].second & 0xFF);
            bytes[at + 2] = static_cast<uint8_t>((pairs[i].second >> 8) & 0xFF);
        }
        for (size_t lfo = 0; lfo < lfoValues.size(); ++lfo)
        {
            bytes[Block::kLfoValueOffsets[lfo]] = static_cast<uint8_t>(lfoValues[lfo] & 0xFF);
            bytes[Block::kLfoValueOffsets[lfo] + 1] = static_cast<uint8_t>((lfoValues[lfo] >> 8) & 0xFF);
        }
        processor->privateDataReceived(bytes.data(), static_cast<int>(bytes.size()));
        processor->getFrameDecoder()->decodePass();
    }
};

struct ScopedLookAndFeel
{
    ScopedLookAndFeel() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    ~ScopedLookAndFeel() { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }
    widgets::LookAndFeelVostrel lookAndFeel;
};

// While in scope, a menu a test's press opens is recorded, not shown.
struct RecordedMenus
{
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

inline juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }
} // namespace linqora::solvenarfx::testing
