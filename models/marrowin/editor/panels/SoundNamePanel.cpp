/*
 * Lays out a name field and three action buttons above three tabs, each tab showing one page of
 * play settings. The pages are all built with the panel and share one area, so changing tabs only
 * changes which of them is visible. The base class receives the sound and its clamped index, while
 * the pages take the raw track number and look up their sound themselves. Clear goes out as a
 * command for the track and does not touch the sound here.
 */
#include "models/marrowin/editor/panels/SoundNamePanel.h"

#include "editor/components/browser/TagPanel.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/quillon/editor/common/SoundLibraryMenu.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include <algorithm>

namespace linqora::marrowin
{
namespace
{
constexpr int kInset = 8;
constexpr int kTopRowHeight = 28;
constexpr int kNameWidth = 124;
constexpr int kButtonGap = 4;
constexpr int kTabRowGap = 8;
constexpr int kTabRowHeight = 16;
constexpr int kPortamentoTabWidth = 68;
constexpr int kScalingTabWidth = 52;
constexpr int kOtherTabWidth = 48;
constexpr int kTabGap = 4;
constexpr int kPageGap = 2;
constexpr int kPageLeft = 10;

// Turns a track number into an index within the kit: with three sounds, track 3 gives 2. The inner
// max keeps the upper bound at 0 for an empty kit, since std::clamp requires it not to be below
// the lower one.
int soundIndex(MarrowinAudioProcessor& processor, int track)
{
    return std::clamp(track, 0, std::max(0, processor.getKit().getSoundCount() - 1));
}
} // namespace

SoundNamePanel::SoundNamePanel(MarrowinAudioProcessor& owner, int track)
    : SoundNamePanelBase(owner, owner.getKit().getSound(soundIndex(owner, track)), soundIndex(owner, track),
                         {{juce::translate("Save..."), juce::translate("Save the sound to the first available "
                                                                       "position in the Orvalt Sound Library.")},
                          {juce::translate("Load..."), juce::translate("Load sound from list.")},
                          {juce::translate("Clear"), juce::translate("Clear / reset the sound to default settings.")}},
                         kHue),
      portamentoTab(juce::translate("Portamento"), {}), scalingTab(juce::translate("Scaling"), {}),
      otherTab(juce::translate("Other"), {}), portamento(owner, track), other(owner, track), scaling(owner, track),
      processor(owner)
{
    nameEditor.setTooltip(juce::translate("Change the name of your sound. ENTER to confirm, ESC to cancel."));
    // The tag line of the other models' name panels has no place here.
    tagSummary.setVisible(false);
    for (auto* tab : {&portamentoTab, &scalingTab, &otherTab})
    {
        // In a shared radio group, switching one tab on switches the others off, and clicking the
        // lit tab leaves it lit, so the row does not end up with no tab chosen.
        tab->setRadioGroupId(kTabGroup);
        tab->setClickingTogglesState(true);
        tab->setHue(kTabHue);
        addExtraButton(*tab);
    }
    // This sends no click, so extraButtonClicked does not run; the first page is therefore made
    // visible by hand and the other two are added hidden.
    portamentoTab.setToggleState(true, juce::dontSendNotification);
    addAndMakeVisible(portamento);
    addChildComponent(scaling);
    addChildComponent(other);
}

SoundNamePanel::~SoundNamePanel() = default;

void SoundNamePanel::setNameIdentifier() { setNameParameter(Sound_Name); }

void SoundNamePanel::clearSound()
{
    editor_components::sendTrackSoundCommand(processor, kClearCommand, getTrack());
}

void SoundNamePanel::showLoadMenu()
{
    auto& device = processor.getMarrowinInterface();
    quillon::showSoundMenu(loadButton, device.getSoundLibrary(), device.getSoundStorage().libraryFace(), getTrack());
}

std::unique_ptr<juce::Component> SoundNamePanel::createTagCallOutPanel()
{
    return std::make_unique<editor_components::TagPanel>(processor, getTrack());
}

// All three pages are compared with the same button, so at most one stays visible in the shared
// area.
void SoundNamePanel::extraButtonClicked(juce::Button* button)
{
    portamento.setVisible(button == &portamentoTab);
    scaling.setVisible(button == &scalingTab);
    other.setVisible(button == &otherTab);
}

void SoundNamePanel::resized()
{
    const int aw = std::max(0, getWidth() - 2 * kInset);
    const int ah = std::max(0, getHeight() - 2 * kInset);
    const int topHeight = std::min(ah, kTopRowHeight);
    std::vector<juce::Rectangle<int>> cells(4);
    vostrel::splitRectangle({kInset, kInset, aw, topHeight},
                            {{kNameWidth, vostrel::PartSpecification::fixed},
                             {1, vostrel::PartSpecification::proportional},
                             {1, vostrel::PartSpecification::proportional},
                             {1, vostrel::PartSpecification::proportional}},
                            cells, vostrel::Orientation::horizontal, kButtonGap);
    nameEditor.setBounds(cells[0]);
    saveButton.setBounds(cells[1]);
    loadButton.setBounds(cells[2]);
    clearButton.setBounds(cells[3]);

    int remaining = ah - topHeight;
    int y = kInset + topHeight;
    // Hands out height from the top until none is left, so a low panel shrinks its lower rows to 0
    // instead of giving them negative heights. At a panel height of 60, 16 px remain below the top
    // row: the gap takes 8, the tabs get 8 of their 16, and the page gets 0.
    const auto take = [&remaining](int wanted) {
        const int got = std::min(std::max(0, remaining), wanted);
        remaining -= got;
        return got;
    };
    y += take(kTabRowGap);
    const int tabHeight = take(kTabRowHeight);
    int widthLeft = aw;
    // Does the same for the tab row, which needs 176 px in full. With 100 px, Portamento gets 68,
    // the gap 4, Scaling 28 and Other 0.
    const auto takeWidth = [&widthLeft](int wanted) {
        const int got = std::min(std::max(0, widthLeft), wanted);
        widthLeft -= got;
        return got;
    };
    int x = kInset;
    const int portamentoWidth = takeWidth(kPortamentoTabWidth);
    portamentoTab.setBounds(x, y, portamentoWidth, tabHeight);
    x += portamentoWidth + takeWidth(kTabGap);
    const int scalingWidth = takeWidth(kScalingTabWidth);
    scalingTab.setBounds(x, y, scalingWidth, tabHeight);
    x += scalingWidth + takeWidth(kTabGap);
    otherTab.setBounds(x, y, takeWidth(kOtherTabWidth), tabHeight);
    y += tabHeight;
    y += take(kPageGap);

    // Starting at 10 and 4 px narrower than the inset area, the page keeps 2 px free on either
    // side of it.
    const int pageWidth = std::max(aw - 4, 0);
    const int pageHeight = std::max(0, remaining);
    portamento.setBounds(kPageLeft, y, pageWidth, pageHeight + 1);
    scaling.setBounds(kPageLeft, y, pageWidth, pageHeight);
    other.setBounds(kPageLeft, y, pageWidth, pageHeight);
}
} // namespace linqora::marrowin
