#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The four kinds of panel text. Each takes its colours from ids of its own,
// which the look-and-feel sets (LookAndFeelVostrel::setupColours); SmallLabel,
// SneakyLabel and LargeLabel paint through
// LookAndFeelVostrel::drawLabelWithLookAndFeel and paint nothing under any
// other look-and-feel.
enum LabelColourIds
{
    panelHeadingLabelTextColourId = 0x2001109,
    panelHeadingLabelBackgroundColourId = 0x200110a,
    largeLabelTextColourId = 0x200110b,
    sneakyLabelTextColourId = 0x200110d,
    smallLabelTextColourId = 0x200110e,
    smallLabelBackgroundColourId = 0x200111f,
};

// The ordinary caption: "Grotesk Text 55" at the look-and-feel's point height,
// no border, never squeezed.
class SmallLabel : public juce::Label
{
public:
    explicit SmallLabel(const juce::String& text);
    void paint(juce::Graphics& g) override;
};

// The value read-out inside knobs and sliders. Presses, drags and releases go
// to the parent, so that dragging on the text moves the control; as the
// release never reaches juce::Label, a single click never opens the editor (a
// double click does, when the owner made it editable on double click).
class SneakyLabel : public juce::Label
{
public:
    SneakyLabel(const juce::String& componentName, const juce::String& text);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

protected:
    void editorShown(juce::TextEditor* editor) override;
};

// A section title: "Grotesk Text 65", JUCE's default border. It paints itself,
// under any look-and-feel.
class PanelHeadingLabel : public juce::Label
{
public:
    explicit PanelHeadingLabel(const juce::String& text);
    void paint(juce::Graphics& g) override;
};

// A big title: "Grotesk Text 65" at 40 points, from the top left.
class LargeLabel : public juce::Label
{
public:
    explicit LargeLabel(const juce::String& text);
    void paint(juce::Graphics& g) override;
};
} // namespace linqora::widgets
