#pragma once

// What the +FX window's tests share: the editor's rig with the face its
// window shows, what the data objects sent, a realtime block with the
// control inputs and status bits.

#include "models/solvenarfx/editor/tests/FxEditorTesting.h"
#include "models/solvenarfx/editor/window/SolvenarFxEditor.h"
#include "models/solvenarfx/model/Settings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <vector>

namespace linqora::solvenarfx::testing
{
struct FxWindowRig : FxRig
{
    FxWindowRig() : face(makeSolvenarFxEditorFace(*processor)) {}

    Solvenar::Settings& settings() { return processor->getSettings(); }
    std::optional<int> setting(const juce::Identifier& id) { return stored(settings(), id); }
    bool sentSomething()
    {
        settings().processPendingUpdates();
        sound().processPendingUpdates();
        processor->getSolvenarInterface().getIoProcessor().runPass();
        return ! link->take().empty();
    }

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
