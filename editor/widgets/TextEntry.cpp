/*
 * Gives text fields the look of LookAndFeelVostrel and limits what can be typed as a name.
 * LabelNameEditor is a plain label until it is clicked; JUCE then creates a text editor, and
 * editorShown attaches the label's own filter, so typed text passes through filterNewText before
 * it is inserted. The editor merely points to that filter, so it has to go before the label's
 * members do. With another look-and-feel in force, the code falls back to JUCE's settings or to
 * fixed values.
 */
#include "editor/widgets/TextEntry.h"

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
namespace
{
using UIColour = juce::LookAndFeel_V4::ColourScheme::UIColour;

constexpr const char* kText55 = "Grotesk Text 55";

juce::String fromCodePoints(std::initializer_list<juce::juce_wchar> codePoints)
{
    juce::String text;
    for (auto c : codePoints)
        text += juce::String::charToString(c);
    return text;
}
} // namespace

TextBox::TextBox() : juce::TextEditor(juce::String(), 0)
{
    // A component without a parent gets the default look-and-feel, so a scheme set on a parent
    // later has no effect on these copied colours.
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    const auto& scheme = vostrel->colourScheme;
    setColour(backgroundColourId, scheme.getUIColour(UIColour::widgetBackground));
    setColour(focusedOutlineColourId, scheme.getUIColour(UIColour::outline));
    setColour(highlightColourId, scheme.getUIColour(UIColour::highlightedFill));
    setColour(highlightedTextColourId, scheme.getUIColour(UIColour::highlightedText));
    setColour(outlineColourId, scheme.getUIColour(UIColour::outline));
    setColour(shadowColourId, scheme.getUIColour(UIColour::windowBackground));
    setColour(textColourId, juce::Colour(0xffffffff));
    setFont(juce::Font(kText55, 18.0f, juce::Font::plain));
}

SoundNameInputFilter::SoundNameInputFilter()
    : allowedCharacters(juce::String("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~!@#$%^&()_+-= ")
                        + fromCodePoints({0xc5, 0xc4, 0xd6, 0xdc, 0xdf, 0xc6, 0xd8, 0xc7, 0xd1}))
{
    // The unit's accented capitals, each after its lower-case letter's place.
    for (auto c : {0xc4, 0xc5, 0xc6, 0xc7, 0xd1, 0xd6, 0xd8, 0xdc})
        upperCaseLetters.add(juce::String::charToString(static_cast<juce::juce_wchar>(c)));
    // Paired by position with the list above: 0xe4 becomes 0xc4. 0xdf is allowed but stands in
    // neither list, so it passes unmapped.
    for (auto c : {0xe4, 0xe5, 0xe6, 0xe7, 0xf1, 0xf6, 0xf8, 0xfc})
        lowerCaseLetters.add(juce::String::charToString(static_cast<juce::juce_wchar>(c)));
}

juce::String SoundNameInputFilter::filterNewText(juce::TextEditor& editor, const juce::String& newInput)
{
    // With 15 characters and 4 of them selected, 11 are kept and 4 may come in.
    const int kept = editor.getTotalNumChars() - editor.getHighlightedRegion().getLength();
    if (kept >= maxLength)
        return {};
    auto text = newInput;
    for (int i = 0; i < lowerCaseLetters.size(); ++i)
        text = text.replace(lowerCaseLetters[i], upperCaseLetters[i]);
    text = text.toUpperCase().retainCharacters(allowedCharacters);
    // Cut last, so that dropped characters take no room: with 13 kept, "a*bc" becomes "ABC" and
    // then "AB".
    return text.substring(0, maxLength - kept);
}

LabelNameEditor::LabelNameEditor() : juce::Label("Edit", {})
{
    setColour(backgroundWhenEditingColourId, findColour(labelNameEditorEditingBackgroundColourId));
    setColour(textWhenEditingColourId, findColour(labelNameEditorEditingTextColourId));
    setEditable(true, false, false);
    const float points = [this] {
        auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
        return vostrel != nullptr ? vostrel->fontPointHeight : 10.0f;
    }();
    setFont(juce::Font(kText55, 10.0f, juce::Font::plain).withPointHeight(points));
    setJustificationType(juce::Justification::topLeft);
    setBorderSize(juce::BorderSize<int>(7, 4, 0, 0));
    setOpaque(true);
}

LabelNameEditor::~LabelNameEditor()
{
    // The editor holds a plain pointer to the filter, a member that goes first.
    hideEditor(true);
}

void LabelNameEditor::paint(juce::Graphics& g)
{
    // The label is opaque, so the whole area is filled before the early return.
    g.fillAll(juce::Colour(0xff1e1e1e));
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    // JUCE reports a colour change only when the value differs, so setting it at each paint does
    // not keep triggering repaints.
    setColour(outlineColourId, vostrel->colourScheme.getUIColour(UIColour::outline));
    vostrel->drawLabelWithLookAndFeel(g, *this, findColour(labelNameEditorBackgroundColourId),
                                      findColour(labelNameEditorTextColourId));
}

void LabelNameEditor::editorShown(juce::TextEditor* editor)
{
    editor->setBorder(getBorderSize());
    editor->resized();
    // The false leaves ownership with the label. JUCE has already put the label's text in, so only
    // later input is filtered.
    editor->setInputFilter(&inputFilter, false);
}
} // namespace linqora::widgets
