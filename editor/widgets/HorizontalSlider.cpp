/*
 * Keeps a fader, its name and an editable read-out in step. Dragging, typed text and model values
 * end in updateValueLabel, which rewrites the read-out without a notification, so the label does
 * not call its listener back. Typed text enters through setValueFromModel like a model value, and
 * so lights the fader too when the number differs. The light's level lives in the slider as
 * changeHighlight; the timer's callback lowers it until updateChangeHighlight returns false.
 */
#include "editor/widgets/HorizontalSlider.h"

namespace linqora::widgets
{
HorizontalSlider::HorizontalSlider(const juce::String& name, juce::Justification nameJustification,
                                   foundation::TimerHooks timerHooks)
    : nameLabel(name), highlightTimer(std::move(timerHooks), [this] {
          if (! updateChangeHighlight(kHighlightStep))
              highlightTimer.stop();
      })
{
    addAndMakeVisible(slider);
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(valueLabel);
    nameLabel.setJustificationType(nameJustification);
    valueLabel.setJustificationType(juce::Justification::centred);
    valueLabel.setFont(juce::Font("Grotesk Text 55", 20.0f, juce::Font::plain).withPointHeight(10.0f));
    valueLabel.setMinimumHorizontalScale(1.0f);
    valueLabel.setEditable(true, true, true);
    valueLabel.addListener(this);
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 40, 30);
    slider.setRange(0.0, 127.0, 1.0);
    slider.setScrollWheelEnabled(false);
    slider.addListener(this);
    updateValueLabel();
}

HorizontalSlider::~HorizontalSlider()
{
    // The timer's callback captures this, so it is stopped before anything else goes.
    highlightTimer.stop();
    slider.removeListener(this);
    valueLabel.removeListener(this);
}

void HorizontalSlider::setValueToString(std::function<std::string(int)> toString)
{
    if (! toString)
        return;
    slider.textFromValueFunction = [toString = std::move(toString)](double value) {
        return juce::String::fromUTF8(toString(static_cast<int>(value)).c_str());
    };
}

void HorizontalSlider::updateValueLabel()
{
    const double value = slider.getValue();
    const juce::String text =
        slider.textFromValueFunction ? slider.textFromValueFunction(value) : juce::String(value, 0);
    valueLabel.setText(text, juce::dontSendNotification);
    valueLabel.repaint();
}

void HorizontalSlider::setValueFromModel(int value, juce::NotificationType notification)
{
    // The comparison has to come before setValue: afterwards the two would be equal and no change
    // would light the fader.
    if (static_cast<double>(value) != slider.getValue())
    {
        updateChangeHighlight(-1.0f);
        if (ownFade)
            highlightTimer.start(kHighlightPeriodMs);
    }
    slider.setValue(value, notification);
    updateValueLabel();
}

bool HorizontalSlider::updateChangeHighlight(float step)
{
    if (step < 0.0f)
    {
        slider.changeHighlight = 1.0f;
    }
    else
    {
        // From 1.0 the light falls by 1/30 per tick, which takes about a second at 33 ms. The step
        // that crosses zero still repaints and returns true; the call after it returns false.
        if (slider.changeHighlight < 0.0f)
            return false;
        slider.changeHighlight -= step;
    }
    slider.repaint();
    return true;
}

void HorizontalSlider::setOwnFade(bool enabled)
{
    ownFade = enabled;
    if (! enabled)
        highlightTimer.stop();
}

void HorizontalSlider::labelTextChanged(juce::Label* label)
{
    // Typing while the fader is held would fight the drag.
    if (label != &valueLabel || slider.isMouseButtonDown() || slider.getThumbBeingDragged() >= 0)
        return;
    const double typed = slider.getValueFromText(valueLabel.getText());
    setValueFromModel(static_cast<int>(typed), juce::sendNotificationAsync);
}

void HorizontalSlider::editorShown(juce::Label*, juce::TextEditor& editor)
{
    editor.setEscapeAndReturnKeysConsumed(false);
}

void HorizontalSlider::setMouseWheelChangesValue(bool enabled)
{
    slider.setScrollWheelEnabled(enabled);
}

void HorizontalSlider::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool nameEmpty = nameLabel.getText().isEmpty();
    const int nameWidth = std::min(w, 52);
    if (nameEmpty)
        nameLabel.setBounds({});
    else
        nameLabel.setBounds(8, 0, std::max(0, nameWidth - 8), h);
    int rest = nameEmpty ? w : w - nameWidth;
    const int valueWidth = std::min(rest, 60);
    // At width 200 with a name, the name's share is 52, the read-out covers 140 to 200 and the
    // slider 52 to 150, its last 10 pixels running under the read-out.
    int valueX = w - valueWidth;
    // The label stays 60 pixels wide when less is left and is centred on what there is: at width
    // 80, 28 pixels remain from x 52, so x becomes 36.
    if (rest < 60)
        valueX -= (60 - rest) / 2;
    valueLabel.setBounds(valueX, (h - 22) / 2, 60, 22);
    rest -= valueWidth;
    slider.setBounds(nameEmpty ? 0 : nameWidth, 0, std::max(0, rest + 10), h);
}
} // namespace linqora::widgets
