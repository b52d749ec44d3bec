/*
 * Edits the tags of one track's sound and stores that sound in the first free pool slot or library
 * position. A reported tag value sets the toggles and is announced to the panel's own change
 * listeners; a user toggle arrives as the grid's change message and is written to the sound from
 * the grid's mask. A click on a save button searches the current entries, hands the track and the
 * free place to the pool or library, and posts a notification with the outcome text.
 */
#include "editor/components/browser/TagPanel.h"

#include "editor/components/ComponentClock.h"
#include "editor/components/ComponentsModel.h"
#include "foundation/Notification.h"
#include "foundation/NotificationManager.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace
{
constexpr int64_t kShownMs = 3000;
constexpr int kBankEntries = editor_core::SoundLibrary::kBankEntries;

juce::String threeDigits(int number)
{
    return juce::String(number).paddedLeft('0', 3);
}

template <typename Entry>
bool isFree(const Entry& e)
{
    // A leftover name or a set flag is enough to make an unoccupied entry count as taken.
    return ! e.occupied && ! e.flag && e.name.isEmpty();
}
} // namespace

editor_core::MachineDataObject& TagPanel::soundOf(editor_core::SynthAudioProcessor& processor, int track)
{
    auto& model = componentsModelOf(processor);
    // In a kit of twelve, track 20 becomes 11 and -1 becomes 0. The inner max keeps the upper
    // bound at 0 for a model without tracks, since std::clamp needs low <= high.
    return model.getTrackSound(std::clamp(track, 0, std::max(model.getNumTracks() - 1, 0)));
}

// The buttons take their captions from chosen because texts is declared after them and is not yet
// initialised at that point.
TagPanel::TagPanel(editor_core::SynthAudioProcessor& processor, int t, const TagPanelTexts& chosen)
    : editor_core::MachineDataObject::Listener<int>(processor, &soundOf(processor, t), {}), processorRef(&processor),
      track(t), tagButtons("Sound", tagNamesOf(componentsModelOf(processor))), libraryButton(chosen.libraryButton, {}),
      poolButton(chosen.poolButton, {}), texts(chosen), sound(soundOf(processor, t)),
      tagsId(componentsModelOf(processor).getIdentifiers().soundTags)
{
    setHue(9);
    libraryButton.setButtonText(texts.libraryButton);
    poolButton.setButtonText(texts.poolButton);
    addAndMakeVisible(tagButtons);
    tagButtons.addChangeListener(this);
    addAndMakeVisible(libraryButton);
    addAndMakeVisible(poolButton);
    libraryButton.addListener(this);
    poolButton.addListener(this);
    // The listener base is built with no ids, as tagsId is a member and members are initialised
    // after the bases.
    addParameterIds({tagsId});
    setSize(400, 220);
}

TagPanel::~TagPanel()
{
    libraryButton.removeListener(this);
    poolButton.removeListener(this);
    tagButtons.removeChangeListener(this);
}

// At 400 x 220 the grid gets 404 x 208. Its columns start at 0, 101, 202 and 303, so the third
// lines up with the library button at 202. Its eight rows of 24 fill 192, exactly the height left
// below the buttons; the extra 16 makes up for the 2 each row loses in cellSize.
void TagPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int rowH = std::min(h, 24);
    const int half = w / 2;
    poolButton.setBounds(0, 0, std::max(half - 2, 0), rowH);
    libraryButton.setBounds(half + 2, 0, std::max(w - half - 2, 0), rowH);
    // The grid overhangs the panel: its own cell gaps then line up with the
    // buttons' edges.
    tagButtons.setBounds(0, rowH + 4, std::max(w + 4, 0), std::max(h - rowH - 4, 0) + 16);
}

void TagPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value)
{
    // setTagMask is silent, so a value from the sound is not written straight back to it.
    tagButtons.setTagMask(static_cast<uint32_t>(value));
    sendChangeMessage({});
}

void TagPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &tagButtons)
        sound.setValueFromGui(tagsId, static_cast<int>(tagButtons.mask));
}

void TagPanel::buttonClicked(juce::Button* button)
{
    auto* processor = processorRef.get();
    if (processor == nullptr)
        return;
    auto& model = componentsModelOf(*processor);
    auto& s = soundOf(*processor, track);
    juce::String name;
    // Comes before the search, so a sound whose name cannot be read is not stored at all.
    if (! s.getStringValue(model.getIdentifiers().soundName, name))
        return;
    const int64_t clicked = wallClockMs();
    const int trackIndex = s.getTrackIndex().value_or(0);
    juce::String text;
    if (button == &poolButton)
    {
        const auto entries = model.getSoundPool().getEntries();
        const auto free = std::find_if(entries.begin(), entries.end(), isFree<editor_core::SoundPoolEntry>);
        if (free == entries.end())
        {
            text = texts.poolFull;
        }
        else
        {
            // The call takes the 0-based index and the text shows it from 1: slot 4 reads 005.
            const int slot = static_cast<int>(free - entries.begin());
            text = texts.poolSaved + threeDigits(slot + 1) + " - " + name;
            if (auto* pool = model.getSoundPool().getMachine())
            {
                pool->saveTrackSound(trackIndex, slot);
                pool->refreshListing();
            }
        }
    }
    else if (button == &libraryButton)
    {
        const auto entries = model.getSoundLibrary().getEntries();
        const auto free = std::find_if(entries.begin(), entries.end(), isFree<editor_core::SoundLibraryEntry>);
        if (free == entries.end())
        {
            text = texts.libraryFull;
        }
        else
        {
            // Uses the entry's own position, not its place in the list. Position kBankEntries + 2
            // reads B:003.
            const int p = free->position;
            text = texts.librarySaved +
                   juce::String::charToString(static_cast<juce::juce_wchar>('A' + p / kBankEntries)) + ":" +
                   threeDigits(p % kBankEntries + 1) + " - " + name;
            model.getSoundLibrary().storeSound(trackIndex, p);
        }
    }
    else
    {
        return;
    }
    // The callbacks outlive this call, so they hold text and clicked by value. At 2999 ms after
    // the click the answer is still Activate, at 3000 ms Deactivate.
    processor->getNotificationManager().addNotification(
        std::make_shared<foundation::Notification>(
            [text] { return text; }, foundation::Notification::Info,
            std::vector<foundation::Notification::Response>{foundation::Notification::Close}, false,
            [clicked] {
                return wallClockMs() - clicked < kShownMs ? foundation::Notification::Activate
                                                          : foundation::Notification::Deactivate;
            }),
        true);
}
} // namespace linqora::editor_components
