#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
enum LabelNameEditorColourIds
{
    labelNameEditorBackgroundColourId = 0x2200100,
    labelNameEditorEditingBackgroundColourId = 0x2200101,
    labelNameEditorTextColourId = 0x2200102,
    labelNameEditorEditingTextColourId = 0x2200103,
};

// A single-line text editor in the family's colours and font when the
// family's look-and-feel is in force at construction; JUCE's otherwise.
class TextBox : public juce::TextEditor
{
public:
    TextBox();
};

// Keeps typed sound and kit names to what a unit's display shows: upper case,
// the unit's few accented capitals (lower-case ones are mapped up), digits and
// some punctuation, at most 15 characters.
class SoundNameInputFilter : public juce::TextEditor::InputFilter
{
public:
    SoundNameInputFilter();

    // Text typed over a selection replaces it, so the limit counts the
    // characters left once the selection is gone.
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;

    juce::String allowedCharacters;
    juce::StringArray upperCaseLetters;
    juce::StringArray lowerCaseLetters;
    int maxLength = 15;
};

// A name field that opens its editor on a single click and hands the finished
// name to its juce::Label::Listener on Return or when focus leaves it; what is
// typed goes through SoundNameInputFilter.
class LabelNameEditor : public juce::Label
{
public:
    LabelNameEditor();
    ~LabelNameEditor() override;

    void paint(juce::Graphics& g) override;

    SoundNameInputFilter inputFilter;

protected:
    void editorShown(juce::TextEditor* editor) override;
};
} // namespace linqora::widgets
