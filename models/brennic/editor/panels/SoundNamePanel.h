#pragma once

// The "SOUND SETTINGS" group of a track's sound editor: the sound's name, its
// tags as a line of text, and four actions on the whole sound. "Save .."
// opens the tag panel in a call-out (tags, and a save to the first empty
// library position or pool slot); "Reload" and "Clear" ask the unit to
// return the sound to the kit's saved state or to reset it; "Load ..."
// offers the unit's sound library, every position of its sixteen banks, and
// loads the chosen one into the track. A hidden "Show Sounds" button offers
// the named positions only, under the name.
//
// The name follows the sound's "Sound_Name" and is written back only when
// the user confirms an edit; what can be typed is what the unit shows: upper
// case, digits, a few signs and the space, at most 15 characters. Nothing
// here changes the sound itself: the unit's answer comes back through the
// sound's data object.
//
// Message thread only.

#include "editor/components/panels/SoundNamePanel.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/SoundPool.h"
#include "editor/widgets/ActionButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::brennic
{
class BrennicAudioProcessor;

namespace Brennic
{
class Sound;
} // namespace Brennic

// The library menus, from a listing taken as whole banks of 256 (at most
// sixteen): per bank a submenu of groups of 32 ("1 - 32" .. "225 - 256"),
// each item "<number in the bank> - <name>" with id library index + 1.
// "Load ..." lists every position ("<number> - Empty" for an empty one) and
// all sixteen banks "A" .. "P"; "Show Sounds" only named positions, and only
// the banks that hold one, each under its own letter. A group without items
// is left out.
juce::PopupMenu buildLoadSoundMenu(const std::vector<editor_core::SoundLibraryEntry>& listing);
juce::PopupMenu buildShowSoundsMenu(const std::vector<editor_core::SoundLibraryEntry>& listing);

// Loads the library entry a menu answered (its id, above 0) into the track.
void loadLibrarySoundToTrack(BrennicAudioProcessor& processor, int track, int menuResult);

class SoundNamePanel : public editor_components::SoundNamePanelBase
{
public:
    static constexpr int kHue = 9;
    static constexpr int kNameLength = 15;
    static constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~@#$%&?+-=/ ";
    static constexpr uint8_t kReloadCommand = editor_core::reloadCommand;
    static constexpr uint8_t kClearCommand = editor_core::clearCommand;
    static constexpr int kMenuItemHeight = 28;
    static constexpr int kTagPanelWidth = 400;
    static constexpr int kTagPanelHeight = 208;
    static constexpr int kTagButtonHue = 9;
    static constexpr juce::uint32 kTagsBackground = 0xff1e1e1e;

    static constexpr int kMargin = 8;
    static constexpr int kNameHeight = 28;
    static constexpr int kRowGap = 4;
    static constexpr int kRowHeight = 24;
    static constexpr int kButtonSlot = 65;
    static constexpr int kButtonInset = 2;
    static constexpr int kTagsGap = 5;
    static constexpr int kTagsX = 12;

    // The hidden second way into the library: the named positions, opened
    // under the name label.
    class ShowSoundsButton : public juce::Button
    {
    public:
        static constexpr juce::uint32 kOverColour = 0xffffffff;
        static constexpr int kGlyphArea = 8;
        static constexpr float kGlyphHeight = 13.0f;

        ShowSoundsButton(BrennicAudioProcessor& processor, int track, juce::Component& nameLabel);

        void clicked() override;
        void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

        // The glyph's colour: white under the mouse, else white with each
        // colour channel at 5/7, truncated.
        static juce::Colour glyphColour(bool isMouseOver);

    private:
        BrennicAudioProcessor& processor;
        const int track;
        juce::Component& nameLabel;
    };

    SoundNamePanel(BrennicAudioProcessor& processor, Brennic::Sound& sound);
    ~SoundNamePanel() override;

    void showLoadMenu() override;
    void clearSound() override;
    void reloadSound();
    void resized() override;

    Brennic::Sound& getSound() const noexcept { return sound; }

    widgets::ActionButton reloadButton;
    ShowSoundsButton showSoundsButton;

protected:
    std::unique_ptr<juce::Component> createTagCallOutPanel() override;
    void extraButtonClicked(juce::Button* button) override;

private:
    BrennicAudioProcessor& processor;
    Brennic::Sound& sound;
};
} // namespace linqora::brennic
