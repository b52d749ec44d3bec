/*
 * Lays out two still pages that show the button and text-entry widgets in various states. Widgets
 * go in through page->add, which returns a reference, and the code then sets hue, font, toggle or
 * enablement on it directly, as no user action produces them here. In buttonsPage a running y
 * marks the top of the current row and grows by enough to clear that row; textEntryPage uses fixed
 * positions and sends one typed name through the real input filter.
 */
#include "editor/widgets/gallery/ButtonPages.h"
#include "editor/widgets/gallery/PageContent.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/TabButtons.h"
#include "editor/widgets/TextEntry.h"

#include <utility>
#include <vector>

namespace linqora::widgets::gallery
{
namespace
{
// A snapshot shows no mouse: the pressed and hovered looks are set by hand.
void show(juce::Button& button, juce::Button::ButtonState state)
{
    button.setState(state);
}

void toggled(juce::Button& button)
{
    // Without a notification no click or state listener runs while the page is being built.
    button.setToggleState(true, juce::dontSendNotification);
}

juce::String awesome(juce::juce_wchar glyph)
{
    return juce::String::charToString(glyph);
}
} // namespace

std::unique_ptr<juce::Component> buttonsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "BUTTONS");

    int y = 36;
    // Captions are 16 px high, so y + 4 centres one on a 24 px button; the rows of 28 and 32 px
    // buttons use y + 6 and y + 8 for the same reason.
    page->caption({10, y + 4, 150, 16}, "ActionButton");
    const char* states[] = {"off", "hover", "down", "on", "disabled"};
    for (int i = 0; i < 5; ++i)
    {
        // Buttons are 78 px wide at a step of 84, which leaves a gap of 6. The index picks the
        // state to match its caption, and button 0 stays as constructed.
        auto& button = page->add<ActionButton>({160 + i * 84, y, 78, 24}, states[i], "");
        if (i == 1)
            show(button, juce::Button::buttonOver);
        if (i == 2)
            show(button, juce::Button::buttonDown);
        if (i == 3)
            toggled(button);
        if (i == 4)
            button.setEnabled(false);
    }
    // These two continue the loop's 84 px step: 160 + 5 * 84 is 580, and the next is 664.
    auto& red = page->add<ActionButton>({580, y, 78, 24}, "hue 0", "");
    red.setHue(0);
    auto& left = page->add<ActionButton>({664, y, 78, 24}, "left", "");
    left.justification = juce::Justification::centredLeft;

    y += 34;
    page->caption({10, y + 4, 150, 16}, "ColorfulActionButton");
    const int hues[] = {0, 2, 4, 5, 6, 8};
    for (int i = 0; i < 6; ++i)
    {
        auto& button = page->add<ColorfulActionButton>({160 + i * 84, y, 78, 24}, "hue " + juce::String(hues[i]), "");
        button.setHue(hues[i]);
        if (i == 5)
            toggled(button);
    }
    // Past the palette's end the button paints nothing at all; here the page
    // shows through instead of whatever was there before.
    auto& clear = page->add<ColorfulActionButton>({664, y, 78, 24}, "hue 18", "");
    clear.setHue(18);
    clear.setOpaque(false);

    y += 34;
    page->caption({10, y + 6, 150, 16}, "FontActionButton");
    auto& plus = page->add<FontActionButton>({160, y, 28, 28}, "+");
    toggled(plus);
    page->add<FontActionButton>({192, y, 28, 28}, "-");
    auto& sine = page->add<FontActionButton>({240, y, 28, 28}, "X");
    // With the icon font set, the button's text only selects a glyph, so "X" and "~" do not appear
    // as those characters.
    sine.font = getVostrelIconFont(14.0f);
    auto& saw = page->add<FontActionButton>({272, y, 28, 28}, "~");
    saw.font = getVostrelIconFont(14.0f);
    saw.setEnabled(false);

    y += 38;
    page->caption({10, y + 8, 150, 16}, "FontButton");
    // FontButton is given the font function itself, not a finished font as above, so the size is
    // left to the button.
    page->add<FontButton>({160, y, 32, 32}, awesome(0xf013), getFontAwesome); // cog
    auto& pressed = page->add<FontButton>({196, y, 32, 32}, awesome(0xf04b), getFontAwesome); // play
    show(pressed, juce::Button::buttonDown);
    auto& hovered = page->add<FontButton>({232, y, 32, 32}, awesome(0xf04d), getFontAwesome); // stop
    show(hovered, juce::Button::buttonOver);
    auto& off = page->add<FontButton>({268, y, 32, 32}, awesome(0xf011), getFontAwesome); // power
    off.setEnabled(false);
    auto& inset = page->add<FontButton>({304, y, 32, 32}, "Q", getVostrelIconFont);
    inset.glyphInset = 6;
    page->caption({350, y + 8, 100, 16}, "TrashbinButton");
    page->add<TrashbinButton>({450, y + 4, 24, 24});
    page->caption({490, y + 8, 150, 16}, "ColourfulFontButton");
    for (int i = 0; i < 3; ++i)
    {
        auto& button = page->add<ColourfulFontButton>({620 + i * 36, y, 32, 32}, "X", getVostrelIconFont);
        // The offset of 2 skips the first two hues, so the three buttons get 4, 5 and 6.
        button.setHue(hues[i + 2]);
        button.glyphInset = 4;
        if (i == 2)
        {
            // The colour is for the toggled glyph, so it is set on the one button that is switched
            // on.
            button.setColour(colourfulFontButtonGlyphOnColourId, juce::Colour(0xff2dbc95));
            toggled(button);
        }
    }

    y += 44;
    page->caption({10, y + 6, 150, 16}, "LabeledOnOffButton");
    auto& sync = page->add<LabeledOnOffButton>({160, y, 100, 20}, "SYNC");
    sync.setHue(0);
    auto& loop = page->add<LabeledOnOffButton>({270, y, 100, 20}, "LOOP");
    loop.setHue(5);
    toggled(loop);
    auto& hold = page->add<LabeledOnOffButton>({380, y, 100, 20}, "HOLD");
    hold.setHue(5);
    toggled(hold);
    hold.setEnabled(false);
    // The upright buttons are 50 px high and start 8 px above the row, so they end 42 px below y;
    // the next step of 58 clears them.
    auto& upright = page->add<LabeledOnOffButton>({500, y - 8, 50, 50}, "RETRIG");
    upright.vertical = true;
    upright.setHue(6);
    toggled(upright);
    auto& uprightOff = page->add<LabeledOnOffButton>({560, y - 8, 50, 50}, "KEY");
    uprightOff.vertical = true;

    y += 58;
    page->caption({10, y + 4, 150, 16}, "CustomTabButton");
    const char* pages[] = {"MAIN", "ENVELOPES", "LFO"};
    for (int i = 0; i < 3; ++i)
    {
        auto& tab = page->add<CustomTabButton>({160 + i * 90, y, 88, 22}, pages[i]);
        tab.setComponentID("tabbtn");
        // 15 joins JUCE's four connected-edge flags, left 1, right 2, top 4 and bottom 8, so the
        // tab counts as connected on all sides.
        tab.setConnectedEdges(15);
        tab.setClickingTogglesState(true);
        // Clicking one tab turns off the siblings with the same group id. The section tabs below
        // share this page, so they need a different id, or choosing in one row would clear the
        // other.
        tab.setRadioGroupId(1);
        if (i == 0)
            toggled(tab);
    }

    y += 32;
    page->caption({10, y + 8, 150, 16}, "CustomSectionTabButton");
    const char* sections[] = {"SOUND", "MIXER", "SETTINGS"};
    for (int i = 0; i < 3; ++i)
    {
        auto& tab = page->add<CustomSectionTabButton>({160 + i * 100, y, 98, 30}, sections[i]);
        tab.setName("SectionBtn");
        tab.setConnectedEdges(15);
        tab.setClickingTogglesState(true);
        tab.setRadioGroupId(3);
        if (i == 1)
            toggled(tab);
    }

    y += 42;
    page->caption({10, y + 4, 150, 16}, "juce::TextButton");
    // JUCE's own buttons get no hue or font here; their looks come from the look-and-feel in
    // force.
    page->add<juce::TextButton>({160, y, 78, 24}, "Cancel");
    auto& over = page->add<juce::TextButton>({244, y, 78, 24}, "Hover");
    show(over, juce::Button::buttonOver);
    auto& down = page->add<juce::TextButton>({328, y, 78, 24}, "Down");
    show(down, juce::Button::buttonDown);
    auto& greyed = page->add<juce::TextButton>({412, y, 78, 24}, "Disabled");
    greyed.setEnabled(false);
    auto& ticked = page->add<juce::ToggleButton>({510, y, 100, 24}, "Ticked");
    toggled(ticked);
    page->add<juce::ToggleButton>({620, y, 110, 24}, "Unticked");
    return page;
}

std::unique_ptr<juce::Component> textEntryPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "TEXT ENTRY");

    page->caption({10, 40, 140, 16}, "TextBox");
    auto& box = page->add<TextBox>({160, 34, 260, 28});
    box.setText("Capture 01.wav", false);

    page->caption({10, 80, 140, 16}, "LabelNameEditor");
    auto& name = page->add<LabelNameEditor>({160, 74, 160, 24});
    name.setText("KICK 1", juce::dontSendNotification);
    page->caption({330, 80, 200, 16}, "closed (one click opens it)");

    // Opened, with a typed name already filtered.
    auto& editing = page->add<LabelNameEditor>({160, 108, 160, 24});
    // The editor exists only once it is shown, so this comes before the insertion.
    editing.showEditor();
    // insertTextAtCaret runs the input filter, which setText would bypass. The 12 typed characters
    // become 11 capitals: the colon is dropped, the o with umlaut is mapped to its capital, and
    // the sharp s stays as it is.
    if (auto* editor = editing.getCurrentTextEditor())
        editor->insertTextAtCaret(juce::String::fromUTF8("stra\xc3\x9f" "e: m\xc3\xb6we"));
    // The literal is split after \x9f because the following e is a hex digit and would be read as
    // part of the escape.
    page->caption({330, 114, 260, 16}, juce::String::fromUTF8("open, typed \"stra\xc3\x9f" "e: m\xc3\xb6we\""));

    auto& off = page->add<LabelNameEditor>({160, 142, 160, 24});
    off.setText("DISABLED", juce::dontSendNotification);
    off.setEnabled(false);
    page->caption({330, 148, 200, 16}, "disabled");
    return page;
}
} // namespace linqora::widgets::gallery
