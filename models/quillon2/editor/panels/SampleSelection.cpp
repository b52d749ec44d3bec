/*
 * Shows the sample slot that the shown track's sound plays and turns a picked row into that
 * sound's new slot. The wrapper reports the slot through sampleSlotChanged, which sets the bank
 * buttons, the table's page and its row; picks arrive in changeListenerCallback, where a row is
 * written to the sound and a bank only turns the page. A change of the active track enters through
 * valueChanged, which replaces the wrapper, as each is made for one sound. The table's page is the
 * current bank, and both directions split or join slot numbers by kRowsPerBank.
 */
#include "models/quillon2/editor/panels/SampleSelection.h"

#include "models/quillon/editor/common/SampleAssignmentFrame.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>

namespace linqora::quillon2
{
namespace
{
using quillon::SampleAssignmentFrame;

// The slot parameter of machine types 0..4, in machine type order.
const std::array<juce::Identifier, 5>& slotIdentifiers()
{
    static const std::array<juce::Identifier, 5> ids{Sound_SampleSlot, Sound_WarpSlot, Sound_StretchSlot,
                                                     Sound_RepitchSlot, Sound_SliceSlot};
    return ids;
}

// The frame of a page of this size, and the bank buttons' band at the top
// of the right half's list area.
struct Layout
{
    Layout(int width, int height)
        : frame(width, height), bankBand(std::min(frame.listHeight(), SampleSelectionComponent::kBankBandHeight))
    {
    }

    // Must stay declared before bankBand, which is initialised from it. The band never exceeds the
    // list area: with a list height of 20 it is 20 rather than 28, and the slot table gets no
    // height.
    const SampleAssignmentFrame frame;
    const int bankBand;
};
} // namespace

SampleSelectionComponent::SampleSelectionComponent(const Sources& sources)
    : editor_core::MachineDataObject::Listener<int>(sources.timerProvider, &sources.settings, {}),
      sampleTable(sources.sampleFileSystem, sources.sampleSlots, 0), orvaltTable(sources.sampleFileSystem, 0),
      timerProvider(sources.timerProvider), trackSound(sources.trackSound)
{
    replaceWrapper();
    bankButtons.setHue(kBankHue);
    bankButtons.bankButtons[0]->setToggleState(true, juce::dontSendNotification);
    addAndMakeVisible(bankButtons);
    addAndMakeVisible(sampleTable);
    addAndMakeVisible(orvaltTable);
    addParameterIds({Settings_ActiveEditTrack});
    bankButtons.addChangeListener(this);
    sampleTable.addChangeListener(this);
}

SampleSelectionComponent::~SampleSelectionComponent()
{
    sampleTable.removeChangeListener(this);
    bankButtons.removeChangeListener(this);
    // The wrapper was given this page as its listener, so it goes while the page is still whole.
    wrapper.reset();
}

// The new wrapper is built before the assignment destroys the old one, so for a moment both exist
// with this page as listener. A reference obtained from getWrapper does not survive this call.
void SampleSelectionComponent::replaceWrapper()
{
    // Replaced from inside the timer's pass too: the timer lets its clients
    // leave and join while it walks them.
    wrapper = quillon::makeSampleSlotWrapper(*this, timerProvider, trackSound(shownTrack));
}

void SampleSelectionComponent::resized()
{
    const Layout layout(getWidth(), getHeight());
    const int half = layout.frame.half();
    const int right = layout.frame.rightBox();
    // A right half of 360 pixels gives an inset of 20 at each side and 320 pixels of buttons.
    const int inset = right / kBankInsetDivisor;
    orvaltTable.setBounds(2, SampleAssignmentFrame::kListTop, layout.frame.leftBox(), layout.frame.listHeight());
    bankButtons.setBounds(half + 4 + inset, kBankTop, right - 2 * inset, std::max(layout.bankBand - 4, 0));
    // The band moves the top down and shortens the height by the same amount, so both lists end at
    // the same line.
    sampleTable.setBounds(half + 4, layout.bankBand + SampleAssignmentFrame::kListTop, right,
                          layout.frame.listHeight() - layout.bankBand);
}

void SampleSelectionComponent::paint(juce::Graphics& g)
{
    const SampleAssignmentFrame frame(getWidth(), getHeight());
    frame.paint(g, shownTrack);
    // The bank buttons' band, ruled above and below across the right half.
    const int x = frame.half() + 7;
    const int width = std::max(frame.innerWidth() - frame.half() - 10, 0);
    g.setColour(juce::Colour(SampleAssignmentFrame::kTextColour));
    g.fillRect(x, bankButtons.getY() - 1, width, 1);
    g.fillRect(x, bankButtons.getBottom() + 1, width, 1);
}

void SampleSelectionComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != Settings_ActiveEditTrack || value < 0 || value >= kTracks)
        return;
    // Set before the calls below, because replaceWrapper and paint read it.
    shownTrack = value;
    repaint();
    orvaltTable.setPreviewTrack(shownTrack);
    sampleTable.setPreviewTrack(shownTrack);
    replaceWrapper();
    // Shows the new sound's slot at once instead of leaving the old track's row selected until the
    // next report.
    sampleSlotChanged(wrapper->getSampleSlotValue());
}

void SampleSelectionComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &sampleTable)
    {
        const int row = sampleTable.getSelectedRow(0);
        const auto& id = wrapper->getSampleSlotIdentifier();
        // No row is selected, or the sound's machine has no slot parameter; there is nothing to
        // write in either case.
        if (row < 0 || id.isNull())
            return;
        // Row 5 of bank 2 becomes 2 x 128 + 5 = 261.
        wrapper->getSound().setValueFromGui(id, getCurrentBank() * kRowsPerBank + row);
    }
    else if (source == &bankButtons)
    {
        const int bank = bankButtons.selectedBank;
        if (bank < 0 || bank >= kBanks)
            return;
        sampleTable.setPage(bank);
        const auto slot = wrapper->getSampleSlotValue();
        // The test for a negative slot is needed because integer division rounds towards zero: -5
        // / 128 is 0 and would pass for bank 0.
        if (slot && *slot >= 0 && *slot / kRowsPerBank == bank)
            sampleTable.selectSingleRow(*slot % kRowsPerBank);
        else
        {
            // The sound's slot lies in another bank, or there is none, so the list starts at its
            // top with nothing selected.
            sampleTable.selectSingleRow(-1);
            sampleTable.getViewport()->setViewPosition(0, 0);
        }
    }
}

void SampleSelectionComponent::sampleSlotChanged(std::optional<int> value)
{
    if (! value)
    {
        sampleTable.selectSingleRow(-1);
        return;
    }
    const int bank = *value / kRowsPerBank;
    // A value of 1024 gives bank 8 and is refused here; a negative one needs its own test, as it
    // can divide to bank 0.
    if (*value < 0 || bank >= kBanks)
        return;
    bankButtons.bankButtons[static_cast<size_t>(bank)]->setToggleState(true, juce::dontSendNotification);
    // Set by hand next to the quiet toggle, so that changeListenerCallback reads this bank from
    // now on.
    bankButtons.selectedBank = bank;
    // The page comes before the row, since the row number counts within the page.
    sampleTable.setPage(bank);
    sampleTable.selectSingleRow(*value % kRowsPerBank);
}

juce::Identifier SampleSelectionComponent::getSampleSlotIdentifier(int machineType)
{
    const auto& ids = slotIdentifiers();
    // The null identifier returned here is what changeListenerCallback tests for before it writes
    // a slot.
    if (machineType < 0 || machineType >= static_cast<int>(ids.size()))
        return {};
    return ids[static_cast<size_t>(machineType)];
}
} // namespace linqora::quillon2
