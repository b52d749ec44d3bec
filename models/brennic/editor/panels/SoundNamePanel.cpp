/*
 * Builds popup menus from the sound library listing and ties a track's sound name, tags and
 * whole-sound actions to the processor. Both menus are built by the same helper, which gives each
 * item the id library index + 1; loadLibrarySoundToTrack reverses that, so the two must change
 * together. The listing is read anew each time a menu opens. Reload and clear only send a command
 * for the track, and loading goes to the library's machine when there is one.
 */
#include "models/brennic/editor/panels/SoundNamePanel.h"

#include "editor/components/browser/SoundTagPanel.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/Labels.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>

namespace linqora::brennic
{
namespace
{
constexpr int kBanks = 16;
constexpr int kBankEntries = editor_core::SoundLibrary::kBankEntries;
constexpr int kGroupEntries = 32;
// With banks of 256 this gives 8 groups. The bank size has to stay a multiple of 32, or the
// entries after the last full group would not appear in the menus.
constexpr int kGroups = kBankEntries / kGroupEntries;
constexpr int kLastPosition = editor_core::SoundLibrary::kMaxPosition;
constexpr juce::juce_wchar kOpenGlyph = 0xf106;
constexpr juce::juce_wchar kClosedGlyph = 0xf107;

juce::String bankLetter(int bank)
{
    return juce::String::charToString(static_cast<juce::juce_wchar>('A' + bank));
}

// The bank submenus of the listing's whole banks (at most sixteen); a bank
// the listing does not hold whole stays empty.
std::array<juce::PopupMenu, kBanks> buildBanks(const std::vector<editor_core::SoundLibraryEntry>& listing,
                                               bool withEmpty)
{
    std::array<juce::PopupMenu, kBanks> banks;
    // The division drops an incomplete last bank: 300 entries give 300 / 256 = 1 bank. It also
    // keeps the indexing below inside the listing, since only full banks are walked.
    const int wholeBanks = std::min(static_cast<int>(listing.size()) / kBankEntries, kBanks);
    for (int bank = 0; bank < wholeBanks; ++bank)
        for (int group = 0; group < kGroups; ++group)
        {
            juce::PopupMenu items;
            // For bank 1 and group 2, first is 256 + 64 = 320. That item gets id 321 and is
            // numbered 320 % 256 + 1 = 65, in the group labelled "65 - 96".
            const int first = bank * kBankEntries + group * kGroupEntries;
            for (int index = first; index < first + kGroupEntries; ++index)
            {
                const auto& entry = listing[static_cast<size_t>(index)];
                if (entry.name.isEmpty() && ! withEmpty)
                    continue;
                const auto name = entry.name.isEmpty() ? juce::String("Empty") : entry.name;
                // The id is the index in the whole listing plus 1, not the number in the bank,
                // because JUCE keeps the result 0 for a menu dismissed without a choice.
                items.addItem(index + 1, juce::String(index % kBankEntries + 1) + " - " + name);
            }
            // Can only be false when empty entries are skipped; otherwise each group has its 32
            // items.
            if (items.getNumItems() > 0)
                banks[static_cast<size_t>(bank)].addSubMenu(
                    juce::String(group * kGroupEntries + 1) + " - " + juce::String((group + 1) * kGroupEntries),
                    items);
        }
    return banks;
}

int trackOf(const Brennic::Sound& sound)
{
    // A sound that reports no track index is treated as being on track 0.
    return sound.getTrackIndex().value_or(0);
}
} // namespace

juce::PopupMenu buildLoadSoundMenu(const std::vector<editor_core::SoundLibraryEntry>& listing)
{
    auto banks = buildBanks(listing, true);
    juce::PopupMenu menu;
    // Runs over all sixteen banks whatever the listing's length, so a short or empty listing still
    // gives the letters A to P, with empty submenus.
    for (int bank = 0; bank < kBanks; ++bank)
        menu.addSubMenu(bankLetter(bank), banks[static_cast<size_t>(bank)]);
    return menu;
}

juce::PopupMenu buildShowSoundsMenu(const std::vector<editor_core::SoundLibraryEntry>& listing)
{
    auto banks = buildBanks(listing, false);
    juce::PopupMenu menu;
    // The letter comes from the bank's own index, so leaving out a bank does not shift the letters
    // of those after it.
    for (int bank = 0; bank < kBanks; ++bank)
        if (banks[static_cast<size_t>(bank)].getNumItems() > 0)
            menu.addSubMenu(bankLetter(bank), banks[static_cast<size_t>(bank)]);
    return menu;
}

void loadLibrarySoundToTrack(BrennicAudioProcessor& processor, int track, int menuResult)
{
    // Zero means the menu was dismissed, and must not load the first entry.
    if (menuResult <= 0)
        return;
    // Undoes the + 1 of the item ids, so id 1 loads position 0. The clamp keeps a larger id at the
    // last position. Without a machine behind the library nothing is loaded.
    if (auto* library = processor.getBrennicInterface().getSoundLibrary().getMachine())
        library->loadSoundToTrack(track, std::clamp(menuResult - 1, 0, kLastPosition));
}

// The label serves only as the anchor under which the menu opens. It is held by reference, so it
// must outlive the button; the panel passes its inherited nameEditor, which is built before and
// destroyed after its own members.
SoundNamePanel::ShowSoundsButton::ShowSoundsButton(BrennicAudioProcessor& owner, int trackIndex,
                                                   juce::Component& label)
    : juce::Button("Show Sounds"), processor(owner), track(trackIndex), nameLabel(label)
{
}

void SoundNamePanel::ShowSoundsButton::clicked()
{
    auto menu = buildShowSoundsMenu(processor.getBrennicInterface().getSoundLibrary().getEntries());
    // The callback gets the processor and the track number instead of this, so it does not need
    // the button to exist when the menu answers.
    auto& owner = processor;
    const int trackIndex = track;
    editor_components::showMenuToggling(std::move(menu), *this,
                                        editor_components::menuOptionsUnder(nameLabel, kMenuItemHeight),
                                        [&owner, trackIndex](int result) {
                                            loadLibrarySoundToTrack(owner, trackIndex, result);
                                        });
}

juce::Colour SoundNamePanel::ShowSoundsButton::glyphColour(bool isMouseOver)
{
    const juce::Colour over(kOverColour);
    if (isMouseOver)
        return over;
    // The cast truncates: a channel of 255 gives 182.14 and so 182. Alpha is passed on unscaled.
    const auto dim = [](juce::uint8 channel) {
        return static_cast<juce::uint8>(static_cast<float>(channel) * 0.71428573f);
    };
    return juce::Colour(dim(over.getRed()), dim(over.getGreen()), dim(over.getBlue()), over.getAlpha());
}

void SoundNamePanel::ShowSoundsButton::paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    const auto area = getLocalBounds().withSizeKeepingCentre(kGlyphArea, kGlyphArea);
    g.setFont(widgets::getFontAwesome(kGlyphHeight));
    g.setColour(glyphColour(isMouseOver));
    g.drawText(juce::String::charToString(isButtonDown ? kOpenGlyph : kClosedGlyph), area,
               juce::Justification::centred, false);
}

SoundNamePanel::SoundNamePanel(BrennicAudioProcessor& owner, Brennic::Sound& s)
    : SoundNamePanelBase(owner, s, trackOf(s),
                         {{juce::translate("Save .."), juce::translate("Save the sound to the first available "
                                                                       "position in the Orvalt Sound Library.")},
                          {juce::translate("Load ..."), juce::translate("Load sound from list.")},
                          {juce::translate("Clear"), juce::translate("Clear / reset the sound to default settings.")}},
                         kHue, juce::sendNotification),
      reloadButton(juce::translate("Reload"), juce::translate("Reload the sound to the saved (kit) state.")),
      showSoundsButton(owner, trackOf(s), nameEditor), processor(owner), sound(s)
{
    nameEditor.inputFilter.allowedCharacters = kNameCharacters;
    nameEditor.inputFilter.maxLength = kNameLength;
    nameEditor.setTooltip(juce::translate("Change the name of your sound. ENTER to confirm, ESC to cancel."));
    addExtraButton(reloadButton);
    addExtraButton(showSoundsButton);
    tagSummary.setOpaque(true);
    tagSummary.setColour(widgets::smallLabelBackgroundColourId, juce::Colour(kTagsBackground));

    // Shown without notification, so that filling in the stored name does not count as an edit by
    // the user. If the name cannot be read, the editor keeps the text it has.
    if (juce::String name; sound.getStringValue(Sound_Name, name))
        nameEditor.setText(name, juce::dontSendNotification);
    setNameParameter(Sound_Name);
}

SoundNamePanel::~SoundNamePanel() = default;

void SoundNamePanel::extraButtonClicked(juce::Button* button)
{
    // The other extra button, showSoundsButton, opens its menu from its own clicked() and needs no
    // branch here.
    if (button == &reloadButton)
        reloadSound();
}

void SoundNamePanel::reloadSound()
{
    editor_components::sendTrackSoundCommand(processor, kReloadCommand, getTrack());
}

void SoundNamePanel::clearSound()
{
    editor_components::sendTrackSoundCommand(processor, kClearCommand, getTrack());
}

void SoundNamePanel::showLoadMenu()
{
    auto menu = buildLoadSoundMenu(processor.getBrennicInterface().getSoundLibrary().getEntries());
    // As in ShowSoundsButton::clicked, the callback holds no pointer to the panel; the track is
    // fixed when the menu opens.
    auto& owner = processor;
    const int track = getTrack();
    editor_components::showMenuToggling(std::move(menu), loadButton,
                                        editor_components::menuOptionsUnder(loadButton, kMenuItemHeight),
                                        [&owner, track](int result) { loadLibrarySoundToTrack(owner, track, result); });
}

std::unique_ptr<juce::Component> SoundNamePanel::createTagCallOutPanel()
{
    return std::make_unique<editor_components::SoundTagPanel>(&processor, getTrack(), kTagPanelWidth,
                                                              kTagPanelHeight, kTagButtonHue);
}

void SoundNamePanel::resized()
{
    const auto inner = getLocalBounds().reduced(kMargin);
    auto area = inner;
    nameEditor.setBounds(area.removeFromTop(kNameHeight));
    area.removeFromTop(kRowGap);
    auto row = area.removeFromTop(kRowHeight);
    // The slots are cut from the right, so the order on screen is load, save, reload, clear. The
    // outer two are inset on their inner side only, 65 - 2 = 63 wide, and the middle two on both
    // sides, 61 wide, which leaves 4 between neighbours while the row's end stays flush with the
    // margin.
    clearButton.setBounds(row.removeFromRight(kButtonSlot).withTrimmedLeft(kButtonInset));
    reloadButton.setBounds(row.removeFromRight(kButtonSlot).reduced(kButtonInset, 0));
    saveButton.setBounds(row.removeFromRight(kButtonSlot).reduced(kButtonInset, 0));
    loadButton.setBounds(row.removeFromRight(kButtonSlot).withTrimmedRight(kButtonInset));
    area.removeFromTop(kTagsGap);
    // The x position is the margin of 8 plus 4, so the width gives up the same 4 and the right
    // edge still meets the inner area's. Changing kTagsX or kMargin means changing this 4 as well.
    tagSummary.setBounds(kTagsX, area.getY(), std::max(inner.getWidth() - 4, 0), area.getHeight());
    // The constructor adds this button like the other extra one; the empty bounds are what keep it
    // out of sight.
    showSoundsButton.setBounds({});
}
} // namespace linqora::brennic
