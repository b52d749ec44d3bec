#pragma once

// What a model tells the shared editor window about itself: its name and
// colour, the window's unscaled sizes, the page it shows first, the sync
// modes its unit follows, the channels its standalone program captures, the
// name of its snapshots, whether the window renders through OpenGL, and the
// few header and strip choices in which the models differ.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/components/header/HeaderSyncSettings.h"
#include "editor/components/header/MidiPadsComponent.h"
#include "editor/core/processor/SynthAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace linqora::editor_window
{
class MainContentComponent;

namespace view_settings
{
inline const juce::Identifier UIScale{"UIScale"};
inline const juce::Identifier OpenedKeyboard{"OpenedKeyboard"};
inline const juce::Identifier OpenedPads{"OpenedPads"};
} // namespace view_settings

struct EditorModel
{
    // How the strip under the pages shows the keyboard and the pads.
    enum class Strip
    {
        // Two toggles; the keyboard or the pads fill the strip, never both.
        keyboardOrPads,
        // One toggle; the keyboard and the pads side by side.
        keyboardBesidePads,
        // One toggle; the keyboard alone, the model has no pads.
        keyboardOnly,
    };

    juce::String name;
    juce::uint32 colour = 0xFF808080u;
    // The product types of the units the build opens, for a device list of
    // the window's own while the engine link has none.
    std::set<int> productTypes;

    // The content's unscaled size: the pages end above the footer and the
    // strip sits between them while it is open.
    int baseWidth = 1200;
    int baseHeight = 612;
    int baseHeightWithStrip = 672;
    int contentWidth = 1209;

    // How the shared "Sound Browser" page arranges its lists.
    editor_components::SoundBrowserOptions browserOptions;
    // Page 0 of the section pages, named "KitSoundEditor".
    std::function<std::unique_ptr<juce::Component>(editor_core::SynthAudioProcessor&)> makeFirstPage;
    // Page 1 and its section tab: a model that browses other things than
    // sounds brings its own browser (empty: the shared sound browser over
    // browserOptions).
    std::function<std::unique_ptr<editor_components::SoundBrowser>(editor_core::SynthAudioProcessor&)>
        makeSecondPage;
    juce::String secondPageName = "Sound Browser";
    // Empty: the header's own modes.
    std::vector<editor_components::HeaderSyncSettings::Entry> syncEntries;
    // The standalone program's capture channels; empty: no capture button.
    std::function<editor_components::CaptureChannelSet()> makeChannelSet;
    juce::String snapshotName;
    // A display may bring its own context; then the window asks for none.
    bool useOpenGL = true;

    Strip strip = Strip::keyboardOrPads;
    // The plug-in state's flag that the keyboard toggle keeps.
    juce::Identifier keyboardProperty = view_settings::OpenedKeyboard;
    // Whether the window's height follows the keyboard toggle itself rather
    // than the stored flag: the flag is then read once, when the content is
    // made, and another party writing it changes nothing until the next.
    bool sizeFollowsKeyboardToggle = false;
    // How the pads strip plays and lights its pads.
    editor_components::MidiPadsOptions padsOptions;
    // Whether the header has the sidechain routing button.
    bool hasSidechain = true;
    // The header's sidechain button, strip toggles and capture button
    // (FontButton colours).
    struct HeaderButtonColours
    {
        juce::uint32 glyph = 0xFF2B2B2Bu;
        juce::uint32 glyphOn = 0xFF2B2B2Bu;
        juce::uint32 background = 0x57F0F0F0u;
        juce::uint32 backgroundOn = 0xFFF0F0F0u;
        // The capture button's glyphs (both states) and backgrounds (both
        // states); 0 leaves the button's own.
        juce::uint32 captureGlyph = 0xFF2B2B2Bu;
        juce::uint32 captureBackground = 0;
    };
    // Light glyphs on the header's own grey; the capture button keeps its
    // glyphs on the same grey.
    static constexpr HeaderButtonColours lightGlyphsOnHeaderGrey()
    {
        return {.glyph = 0x57F0F0F0u,
                .glyphOn = 0xFFF0F0F0u,
                .background = 0xFF2B2B2Bu,
                .backgroundOn = 0xFF2B2B2Bu,
                .captureGlyph = 0,
                .captureBackground = 0xFF2B2B2Bu};
    }
    HeaderButtonColours headerButtonColours;
    int lowestKey = 0;
    int highestKey = 127;
    // A one-pixel separator drawn in the header at this x (negative: none).
    int headerSeparatorX = -1;
    // A drawing of the model's name, shown in the middle of the header's
    // free space (empty: none).
    std::function<std::unique_ptr<juce::Drawable>()> makeLogo;
    // The mark at the left of the header's logo strip (empty: the maker's).
    std::function<juce::Path()> makeLogoMark;
    // Whether Alt+Tab pressed in the window stops there, so that the host
    // does not take it for its own.
    bool consumeAltTab = false;
    // A model whose header and strip are arranged its own way lays out the
    // whole content here (empty: the shell's arrangement).
    std::function<void(MainContentComponent&)> layout;
};
} // namespace linqora::editor_window
