#include "models/pembrak/editor/track/SoundNamePanel.h"

#include "editor/components/browser/TagButtons.h"
#include "editor/components/panels/ParameterMenu.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/MachineTypes.h"

#include <algorithm>
#include <cmath>

namespace linqora::pembrak
{
namespace
{
constexpr int kLastTrack = 11;
constexpr int kPages = 8;
constexpr int kPageEntries = 32;
constexpr int kBanks = 8;
constexpr int kBankEntries = 256;

editor_core::MachineDataObject* soundOf(WembelAudioProcessor& processor, int track)
{
    return &processor.getWembelInterface().getKit().getSound(std::clamp(track, 0, kLastTrack));
}
} // namespace

int getLibraryTrackBit(int trackIndex)
{
    if (trackIndex < 0 || trackIndex > kLastTrack)
        return -1;
    return (trackIndex + 4) % 12;
}

void buildLibraryPageMenu(juce::PopupMenu& menu, const std::vector<editor_core::SoundLibraryEntry>& listing,
                          int start, int bit)
{
    if (bit < 0 || bit > 15)
        return;
    for (int i = 0; i < kPageEntries && start + i < static_cast<int>(listing.size()); ++i)
    {
        const auto& entry = listing[static_cast<size_t>(start + i)];
        if (! isMachineType(entry.kind)
            || ((machineTypeInfo[static_cast<size_t>(entry.kind)].trackMask >> bit) & 1u) == 0)
            continue;
        const auto name = entry.name.isEmpty() ? juce::String("Empty") : entry.name;
        menu.addItem(entry.position + 1, juce::String(entry.position % kBankEntries + 1) + " - " + name, true, false);
    }
}

juce::PopupMenu buildLibraryLoadMenu(const std::vector<editor_core::SoundLibraryEntry>& listing, int trackIndex)
{
    const int bit = getLibraryTrackBit(trackIndex);
    std::vector<juce::PopupMenu> banks(kBanks);
    const int size = static_cast<int>(listing.size());
    for (int k = 0; k < kBanks && size >= kBankEntries * (k + 1); ++k)
        for (int p = 0; p < kPages; ++p)
        {
            juce::PopupMenu page;
            buildLibraryPageMenu(page, listing, kBankEntries * k + kPageEntries * p, bit);
            if (page.getNumItems() > 0)
                banks[static_cast<size_t>(k)].addSubMenu(
                    juce::String(kPageEntries * p + 1) + " - " + juce::String(kPageEntries * (p + 1)), page);
        }
    juce::PopupMenu root;
    for (int k = 0; k < kBanks; ++k)
        root.addSubMenu(juce::String::charToString(static_cast<juce::juce_wchar>('A' + k)),
                        banks[static_cast<size_t>(k)]);
    return root;
}

SoundNamePanel::SoundNamePanel(WembelAudioProcessor& owner, int trackIndex)
    : editor_core::MachineDataObject::Listener<juce::String>(owner, soundOf(owner, trackIndex), {}),
      loadButton(juce::translate("Load..."), juce::translate("Load sound from list.")),
      clearButton(juce::translate("Clear"), juce::translate("Clear / reset the sound to default settings.")),
      saveButton(juce::translate("Save..."),
                 juce::translate("Save the sound to the first available position in the Orvalt Sound Library.")),
      tagModel(owner, trackIndex), tagSummary({}), processor(owner),
      track(std::clamp(trackIndex, 0, kLastTrack))
{
    nameEditor.setBorderSize(juce::BorderSize<int>(4));
    nameEditor.addListener(this);
    addAndMakeVisible(nameEditor);
    for (auto* button : {&saveButton, &loadButton, &clearButton})
    {
        button->setWantsKeyboardFocus(false);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    addAndMakeVisible(tagSummary);
    tagModel.addChangeListener(this);
    setHue(kPanelHue);
}

SoundNamePanel::~SoundNamePanel()
{
    tagModel.removeChangeListener(this);
    for (auto* button : {&saveButton, &loadButton, &clearButton})
        button->removeListener(this);
    nameEditor.removeListener(this);
}

void SoundNamePanel::setNameParameter(const juce::Identifier& identifier)
{
    nameParameter = identifier;
    addParameterIds({identifier});
}

void SoundNamePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value)
{
    if (! nameParameter.isValid() || id != nameParameter)
        return;
    nameEditor.setText(value, juce::dontSendNotification);
    nameEditor.repaint();
}

void SoundNamePanel::labelTextChanged(juce::Label* label)
{
    if (label == &nameEditor && nameParameter.isValid())
        setStringValue(nameParameter, nameEditor.getText());
}

void SoundNamePanel::buttonClicked(juce::Button* button)
{
    if (button == &loadButton)
        showLoadMenu();
    else if (button == &clearButton)
        clearSound();
    else if (button == &saveButton)
        openSavePanel();
}

void SoundNamePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &tagModel)
        return;
    const auto names = editor_components::getTagNames(tagModel.tagButtons.mask).joinIntoString(", ");
    tagSummary.setText(names.isEmpty() ? juce::translate("No tags.") : names, juce::dontSendNotification);
    tagSummary.repaint();
}

void SoundNamePanel::clearSound() { processor.getWembelInterface().clearTrackSound(track); }

void SoundNamePanel::showLoadMenu()
{
    auto menu = buildLibraryLoadMenu(processor.getWembelInterface().getSoundLibrary().getEntries(), track);
    loadButton.setToggleState(true, juce::dontSendNotification);
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(&loadButton)
                             .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards)
                             .withMinimumWidth(loadButton.getWidth())
                             .withMaximumNumColumns(1)
                             .withStandardItemHeight(kMenuItemHeight);
    juce::Component::SafePointer<SoundNamePanel> self(this);
    editor_components::getMenuRunner().showPlaced(menu, options, [self](int result) {
        if (self == nullptr)
            return;
        if (result > 0)
            self->processor.getWembelInterface().getSoundStorage().libraryLoadSoundToTrack(
                self->track, std::clamp(result - 1, 0, Wembel::WembelInterface::kMaxLibraryPosition));
        self->loadButton.setToggleState(false, juce::dontSendNotification);
    });
}

void SoundNamePanel::openSavePanel()
{
    editor_components::openCallOutFrom(saveButton, std::make_unique<editor_components::TagPanel>(processor, track));
}

void SoundNamePanel::resized()
{
    const int w = std::max(getWidth() - 16, 0);
    const int h = std::max(getHeight() - 16, 0);
    const int y = (h - 30) / 2 + 3;
    const int slot = std::min(w, 360);
    nameEditor.setBounds(36 + (slot - 360) / 2, y, 332, 28);
    int x = 8 + slot + 4;
    int left = std::max(w - slot - 4, 0);
    for (auto* button : {&saveButton, &loadButton, &clearButton})
    {
        const int width = std::min(left, 74);
        button->setBounds(x + (width - 70) / 2, y, 70, 28);
        x += width;
        left -= width;
    }
    const int band = std::min(h, 32);
    tagSummary.setBounds(68, h - band + 8, std::max(w - 120, 0), band);
}
} // namespace linqora::pembrak
