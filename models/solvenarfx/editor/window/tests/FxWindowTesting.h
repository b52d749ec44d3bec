#pragma once

// What the +FX window's tests share: the editor's rig with what the data
// objects sent (SolvenarWindowTesting.h), the face its window shows, and a
// realtime block with the control inputs and status bits.

#include "models/solvenar/editor/shared/tests/SolvenarWindowTesting.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"
#include "models/solvenarfx/editor/window/SolvenarFxEditor.h"
#include "models/solvenarfx/model/Settings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace linqora::solvenarfx::testing
{
struct FxWindowRig : solvenar::testing::SolvenarDataRig<FxRig>
{
    FxWindowRig() : face(makeSolvenarFxEditorFace(*processor)) {}

    // A realtime block with the four control-input levels and the status
    // byte, decoded at once.
    void feedInputs(const std::array<int, 4>& levels, int status)
    {
        using Block = SolvenarAudioProcessor::Block;
        std::vector<uint8_t> bytes(Block::kBytes, 0);
        bytes.front() = Block::kStartMarker;
        bytes.back() = Block::kEndMarker;
        for (size_t i = 0; i < levels.size(); ++i)
        {
            bytes[Block::kControlInputOffset + 2 * i] = static_cast<uint8_t>(levels[i] & 0xFF);
            bytes[Block::kControlInputOffset + 2 * i + 1] = static_cast<uint8_t>((levels[i] >> 8) & 0xFF);
        }
        bytes[Block::kStatusOffset] = static_cast<uint8_t>(status);
        processor->privateDataReceived(bytes.data(), static_cast<int>(bytes.size()));
        processor->getFrameDecoder()->decodePass();
    }

    solvenar::SolvenarEditorFace face;
};
} // namespace linqora::solvenarfx::testing
