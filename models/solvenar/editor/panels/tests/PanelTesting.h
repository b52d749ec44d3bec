#pragma once

// What the Solvenar panels' tests share: the Solvenar's own processor on the
// editor core's rig (its decoder and data-update timer driven by the test),
// the unit's realtime frames as it sends them, the menu runner that keeps the
// menu, and where the pictures go.

#include "models/solvenar/editor/shared/tests/SolvenarModelRig.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "models/solvenar/model/Sound.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "linqora/testing/MessagePump.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::solvenar::testing
{
struct SolvenarRig : SolvenarModelRig<SolvenarAudioProcessor, SolvenarPluginState>
{
    SolvenarRig() : SolvenarModelRig(getCompatibleProductTypes()) {}

    // A frame as the unit sends it, with modulation reports (device number,
    // signed amount) and the LFO's live value, decoded at once.
    void feedFrame(const std::vector<std::pair<int, int>>& reports, int lfo = 0)
    {
        using Frame = usb_audio_packet_device2host_t;
        std::vector<uint8_t> bytes(Frame::kBytes, 0);
        bytes.front() = Frame::kStartMarker;
        bytes.back() = Frame::kEndMarker;
        const auto word = [&bytes](size_t at, int value) {
            bytes[at] = static_cast<uint8_t>((value >> 8) & 0xFF);
            bytes[at + 1] = static_cast<uint8_t>(value & 0xFF);
        };
        word(Frame::kLfoValueOffset, lfo);
        for (size_t i = 0; i < reports.size(); ++i)
        {
            const size_t at = Frame::kReportsOffset + i * Frame::kReportBytes;
            bytes[at] = static_cast<uint8_t>(reports[i].first);
            word(at + 1, reports[i].second);
        }
        processor->privateDataReceived(bytes.data(), static_cast<int>(bytes.size()));
        processor->getFrameDecoder()->decodePass();
    }

    int deviceNumberOf(const juce::Identifier& id) { return sound().deviceNumberOf(id); }
};

inline juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

// A panel on a window-sized parent under the family's look-and-feel.
struct ScopedLookAndFeel
{
    ScopedLookAndFeel() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    ~ScopedLookAndFeel() { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }
    widgets::LookAndFeelVostrel lookAndFeel;
};

// The colour at a point of a picture.
inline juce::Colour pixelAt(const juce::Image& image, int x, int y) { return image.getPixelAt(x, y); }
} // namespace linqora::solvenar::testing
