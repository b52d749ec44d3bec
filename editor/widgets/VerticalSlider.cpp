/*
 * Keeps a fader and an editable read-out on one value. Typed text comes in through
 * labelTextChanged and goes on to the virtual setValue, the same entry that outside callers use,
 * which writes the label first and then the fader. A drag in progress holds off the fader update,
 * while the read-out still changes.
 */
#include "editor/widgets/VerticalSlider.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>

namespace linqora::widgets
{
namespace
{
juce::Font readOutFont(juce::Component& component)
{
    return juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(fontPointHeightOf(component));
}
} // namespace

void VerticalSlider::ExtendedSlider::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseDown(e);
}

void VerticalSlider::ExtendedSlider::mouseDrag(const juce::MouseEvent& e)
{
    // The press was withheld too, so juce::Slider is not given a drag without its start.
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseDrag(e);
}

void VerticalSlider::ExtendedSlider::setValueFromModel(double value, juce::NotificationType notification)
{
    setValue(value, notification);
}

VerticalSlider::VerticalSlider(juce::String name, std::unique_ptr<ExtendedSlider> fader)
    : nameLabel(name), slider(std::move(fader)), valueLabel("100", {})
{
    jassert(slider != nullptr);
    addAndMakeVisible(*slider);
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(valueLabel);

    // The third true discards typed text when focus leaves, so Return is what commits it.
    valueLabel.setEditable(true, true, true);
    valueLabel.addListener(this);
    valueLabel.setJustificationType(juce::Justification::centred);
    valueLabel.setFont(readOutFont(*this));

    slider->setSliderStyle(juce::Slider::LinearVertical);
    slider->setTextBoxStyle(juce::Slider::NoTextBox, false, 90, 22);
    slider->setRange(0.0, 127.0, 1.0);
    slider->setScrollWheelEnabled(false);
    slider->setPopupMenuEnabled(false);

    nameLabel.setJustificationType(juce::Justification::centredTop);
    setOpaque(true);
}

VerticalSlider::~VerticalSlider()
{
    valueLabel.removeListener(this);
}

void VerticalSlider::setValue(int value, juce::NotificationType notification)
{
    // A notification here leads through labelTextChanged back into setValue; the second pass finds
    // the text unchanged, so JUCE's label stays quiet and the round ends.
    valueLabel.setText(juce::String(value), notification);
    if (slider->getThumbBeingDragged() < 0)
        slider->setValueFromModel(value, notification);
}

void VerticalSlider::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
}

void VerticalSlider::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int nameH = std::min(h, 16);
    // The labels take their height first: 200 px leave the fader 160, while 30 px give 16 to the
    // name, 14 to the read-out and none to the fader.
    const int valueH = std::min(h - nameH, 24);
    const int sliderH = h - nameH - valueH;
    nameLabel.setBounds(0, 0, w, nameH);
    valueLabel.setBounds(0, nameH + sliderH, w, valueH);
    slider->setBounds(4, nameH, std::max(0, w - 8), std::max(0, sliderH));
}

void VerticalSlider::labelTextChanged(juce::Label*)
{
    // getIntValue reads the leading digits: "12abc" gives 12 and "abc" gives 0, and setValue
    // rewrites the label to match.
    setValue(valueLabel.getText().getIntValue(), juce::sendNotificationAsync);
}

void VerticalSlider::editorShown(juce::Label*, juce::TextEditor& editor)
{
    editor.setFont(readOutFont(*this));
    editor.setPopupMenuEnabled(false);
}

void VerticalSlider::setMouseWheelChangesValue(bool enabled)
{
    slider->setScrollWheelEnabled(enabled);
}
} // namespace linqora::widgets
