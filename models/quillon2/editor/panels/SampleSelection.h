#pragma once

// The sound editor's sample assignment page: the unit's storage library on
// the left half; on the right, eight bank buttons over the project's sample
// slots of the chosen bank. The right half belongs to the unit's active
// track: its heading names the track, the slot that the track's sound plays
// is shown (its bank switched on and its row selected, quietly: nothing goes
// back to the unit), and a row the user picks becomes that sound's slot.
// Which parameter holds the slot depends on the sound's machine; a
// SampleSlotWrapper follows it. A slot parameter holds the plain slot number
// (bank x 128 + row, 0..1023), so values go both ways unscaled. Previews
// from either list play on the shown track.
//
// The page takes no processor: its Sources are the data objects and
// interfaces it reads, and sampleSelectionSources fills them from a
// processor of the Quillon II's kind.
//
// Message thread only: the listeners run on the data-update timer, the
// bank buttons' and the slot list's change messages through
// SafeChangeListener.

#include "models/quillon/editor/common/SampleSlotWrapper.h"
#include "models/torvasse/editor/sampletables/OrvaltTable.h"
#include "models/torvasse/editor/sampletables/SampleTable.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace linqora::quillon2
{
class SampleSelectionComponent : public juce::Component,
                                 public editor_core::MachineDataObject::Listener<int>,
                                 public juce::DragAndDropContainer,
                                 public foundation::SafeChangeListener,
                                 public quillon::SampleSlotWrapper::Listener
{
public:
    static constexpr int kBanks = 8;
    static constexpr int kRowsPerBank = torvasse::SampleTable::kRowsPerPage;
    static constexpr int kTracks = 16;
    static constexpr int kBankHue = 9;
    // The bank buttons' band below the headings, and the buttons' inset
    // (a share of the right half's width) at each side.
    static constexpr int kBankBandHeight = 28;
    static constexpr int kBankTop = 32;
    static constexpr int kBankInsetDivisor = 18;

    // None is owned; all outlive the page.
    struct Sources
    {
        // Drives every listener of the page (the processor's data-update timer).
        editor_core::MachineDataUpdateTimer::Provider& timerProvider;
        // Holds "Settings_ActiveEditTrack".
        editor_core::MachineDataObject& settings;
        // The storage library and every command on slots and previews.
        torvasse::SampleFileSystemIfc& sampleFileSystem;
        // The project's sample slots.
        torvasse::SampleSlotIfc& sampleSlots;
        // Track t's sound (0..15); the last sound when the kit holds fewer.
        std::function<editor_core::MachineDataObject&(int track)> trackSound;
    };

    // Starts on track 0 and bank "A"; the first tick brings the sound's slot
    // and the unit's active track.
    explicit SampleSelectionComponent(const Sources& sources);
    ~SampleSelectionComponent() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The settings' active track: a track 0..15 becomes the page's; anything
    // else changes nothing.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // A row picked in the slot list becomes the sound's slot in the shown
    // bank; a bank picked shows its rows, the sound's slot selected when it
    // lies there.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // quillon::SampleSlotWrapper::Listener
    // No value: no row selected. A slot past the last bank (or below the
    // first) leaves the page as it is; any other shows its bank and selects
    // its row.
    void sampleSlotChanged(std::optional<int> value) override;
    // One-shot, warp, stretch, repitch and slice each have their own slot
    // parameter; the other machines have none.
    juce::Identifier getSampleSlotIdentifier(int machineType) override;

    int getShownTrack() const noexcept { return shownTrack; }
    int getCurrentBank() const noexcept { return sampleTable.getPage(); }
    const quillon::SampleSlotWrapper& getWrapper() const noexcept { return *wrapper; }

    widgets::BankButtons bankButtons{"Sample"};
    torvasse::SampleTable sampleTable;
    torvasse::OrvaltTable orvaltTable;

private:
    void replaceWrapper();

    editor_core::MachineDataUpdateTimer::Provider& timerProvider;
    const std::function<editor_core::MachineDataObject&(int track)> trackSound;
    int shownTrack = 0;
    std::unique_ptr<quillon::SampleSlotWrapper> wrapper;

    JUCE_DECLARE_NON_COPYABLE(SampleSelectionComponent)
};

// The page's sources from a Quillon II processor: its update timer, its
// settings (which hold the slot table), its device interface's sample file
// system and its kit's track sounds.
template <typename Processor>
SampleSelectionComponent::Sources sampleSelectionSources(Processor& processor)
{
    auto& kit = processor.getKit();
    return {processor, processor.getSettings(), processor.getQuillon2Interface().getSampleFileSystem(),
            processor.getSettings(),
            [&kit](int track) -> editor_core::MachineDataObject& { return kit.getSound(track); }};
}
} // namespace linqora::quillon2
