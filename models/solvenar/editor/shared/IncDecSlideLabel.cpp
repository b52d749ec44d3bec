/*
 * Brings drags, wheel steps and typed text together into one number that is snapped, clamped and
 * shown as text. They all end in setValue, which stores the result, rewrites the text and tells
 * the listeners at once or through the async updater. A DragNotification object brackets a drag or
 * a wheel step, so listeners get start, changes and end in that order. During a drag
 * valueWhenLastDragged holds the unsnapped value, so in velocity mode moves smaller than one
 * interval add up instead of being lost.
 */
#include "models/solvenar/editor/shared/IncDecSlideLabel.h"

#include "editor/components/panels/ParameterMenu.h"

#include <algorithm>
#include <cmath>

namespace linqora::solvenar
{
namespace
{
constexpr float kFontPointHeight = 14.0f;
// The places of a continuous range; an interval's trailing zeros in units of
// 1e-7 take places away.
constexpr int kMaximumDecimalPlaces = 7;
constexpr double kPlacesScale = 10'000'000.0;
constexpr double kVelocityScale = 0.2;
constexpr double kMinimumMaxSpeed = 200.0;

class DesktopPointer : public IncDecSlideLabel::PointerControl
{
public:
    void beginUnboundedMovement(const juce::MouseInputSource& source) override
    {
        // A MouseInputSource is a light handle, so the copy controls the same pointer.
        juce::MouseInputSource(source).enableUnboundedMouseMovement(true);
    }
    void endUnboundedMovement(juce::Point<float> screenPosition) override
    {
        for (auto source : juce::Desktop::getInstance().getMouseSources())
        {
            // Only sources a velocity drag has set free are moved; after a plain drag the pointer
            // stays where the user left it.
            if (source.isUnboundedMouseMovementEnabled())
            {
                source.enableUnboundedMouseMovement(false);
                source.setScreenPosition(screenPosition);
            }
        }
    }
};

IncDecSlideLabel::PointerControl& desktopPointer()
{
    static DesktopPointer pointer;
    return pointer;
}
} // namespace

IncDecSlideLabel::DragNotification::DragNotification(IncDecSlideLabel& label) : owner(label)
{
    owner.listeners.call(&Listener::incDecLabelDragStarted, &owner);
}

IncDecSlideLabel::DragNotification::~DragNotification()
{
    // Cleared before the callback, so the drag is already over when listeners hear of its end.
    owner.thumbBeingDragged = -1;
    owner.listeners.call(&Listener::incDecLabelDragEnded, &owner);
}

IncDecSlideLabel::IncDecSlideLabel()
{
    // A single click does not open the editor, a double click does, and losing the focus keeps the
    // typed text.
    textLabel.setEditable(false, true, false);
    textLabel.setJustificationType(juce::Justification::centred);
    textLabel.setFont(juce::Font("Grotesk Text 55", kFontPointHeight, juce::Font::plain).withPointHeight(kFontPointHeight));
    textLabel.setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    addAndMakeVisible(textLabel);
    // The text label fills the whole component and receives the mouse itself, so its events are
    // listened to here. They can carry the label's coordinates, which is why the handlers convert
    // them.
    textLabel.addMouseListener(this, true);
    textLabel.addListener(this);
}

IncDecSlideLabel::~IncDecSlideLabel()
{
    // Must happen here: the listener list is declared after dragNotification and so is destroyed
    // before it, and an unfinished gesture would then call into a dead list.
    dragNotification.reset();
    textLabel.removeListener(this);
    textLabel.removeMouseListener(this);
    currentValue.removeListener(this);
}

void IncDecSlideLabel::setPointerControl(PointerControl* control) { pointerControl = control; }

double IncDecSlideLabel::constrainValue(double value) const
{
    // Steps are counted from the minimum and halves round up: with minimum 20 and interval 0.5,
    // 20.26 becomes 20.5. Clamping comes afterwards, so a step past the maximum ends on the
    // maximum even when that is off the grid. An interval of 0 does no snapping.
    if (interval > 0.0)
        value = minimum + interval * std::floor((value - minimum) / interval + 0.5);
    if (value <= minimum || minimum >= maximum)
        return minimum;
    if (value >= maximum)
        return maximum;
    return value;
}

void IncDecSlideLabel::setRange(double newMinimum, double newMaximum, double newInterval)
{
    if (newMinimum == minimum && newMaximum == maximum && newInterval == interval)
        return;
    minimum = newMinimum;
    maximum = newMaximum;
    interval = newInterval;

    decimalPlaces = kMaximumDecimalPlaces;
    if (interval != 0.0)
    {
        // An interval of 0.25 becomes 2500000, whose five trailing zeros leave 2 places; an
        // interval of 1 leaves none. The test for 0 ends the loop for intervals below 1e-7, which
        // would otherwise divide by 10 for ever.
        int steps = std::abs(static_cast<int>(interval * kPlacesScale));
        // Intervals of 10 and more leave a negative count: no decimals.
        while (steps != 0 && steps % 10 == 0)
        {
            --decimalPlaces;
            steps /= 10;
        }
    }
    // Setting the present value again pulls it into the new range and onto the new steps without
    // telling listeners.
    setValue(getValue(), juce::dontSendNotification);
    updateText();
}

double IncDecSlideLabel::getValue() const { return static_cast<double>(currentValue.getValue()); }

juce::String IncDecSlideLabel::getTextFromValue(double value) const
{
    const auto number = decimalPlaces > 0 ? juce::String(value, decimalPlaces) : juce::String(value);
    return number + textSuffix;
}

void IncDecSlideLabel::updateText()
{
    const auto text = getTextFromValue(getValue());
    if (text != textLabel.getText())
        textLabel.setText(text, juce::dontSendNotification);
}

void IncDecSlideLabel::setTextValueSuffix(const juce::String& suffix)
{
    if (suffix == textSuffix)
        return;
    textSuffix = suffix;
    updateText();
}

void IncDecSlideLabel::setValue(double newValue, juce::NotificationType notification)
{
    newValue = constrainValue(newValue);
    // Written so that a NaN counts as a change.
    if (! (newValue == lastCurrentValue))
    {
        // Throws away text still being typed, since the new value replaces it.
        textLabel.hideEditor(true);
        lastCurrentValue = newValue;
        // The comparison goes by number, not by type: an integer 5 held there equals 5.0, so a
        // mere change of type causes no write and no change event.
        if (currentValue.getValue() != juce::var(newValue))
            currentValue = newValue;
        updateText();
        repaint();
        sendChangeMessage(notification);
        return;
    }
    // The text is restored even when the value stays the same. With the value at a maximum of 10,
    // typing 50 is clamped back to 10, and the label must not go on showing 50.
    textLabel.hideEditor(true);
    textLabel.setText(getTextFromValue(lastCurrentValue), juce::dontSendNotification);
}

void IncDecSlideLabel::sendChangeMessage(juce::NotificationType notification)
{
    if (notification == juce::dontSendNotification)
        return;
    valueChanged(currentValue);
    if (notification == juce::sendNotificationSync)
    {
        // Drops a callback still waiting from an earlier asynchronous change, so listeners are not
        // called a second time for it.
        cancelPendingUpdate();
        handleAsyncUpdate();
        return;
    }
    // Several changes before the message loop runs merge into one callback, in which listeners
    // read the latest value.
    triggerAsyncUpdate();
}

void IncDecSlideLabel::valueChanged(juce::Value&)
{
    textLabel.setText(getTextFromValue(getValue()), juce::dontSendNotification);
    repaint();
}

void IncDecSlideLabel::handleAsyncUpdate()
{
    listeners.call(&Listener::incDecLabelValueChanged, this);
}

void IncDecSlideLabel::labelTextChanged(juce::Label* label)
{
    // Only the leading number counts, so a suffix left in the text does no harm. Text without a
    // number reads as 0, which setValue then brings into range.
    if (label == &textLabel)
        setValue(textLabel.getText().getDoubleValue(), juce::sendNotificationAsync);
}

void IncDecSlideLabel::resized() { textLabel.setBounds(getLocalBounds()); }

void IncDecSlideLabel::showModeMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    menu.addItem(kMenuItemVelocityMode, "Velocity-sensitive mode", true, velocityBased);
    // The choice can arrive after the label is gone; the safe pointer is null then and nothing is
    // touched.
    editor_components::getMenuRunner().show(std::move(menu),
                                            [safe = juce::Component::SafePointer<IncDecSlideLabel>(this)](int chosen) {
                                                if (chosen == kMenuItemVelocityMode && safe != nullptr)
                                                    safe->velocityBased = ! safe->velocityBased;
                                            });
}

void IncDecSlideLabel::mouseDown(const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo(this);
    // Off until the press proves to be a real drag, so after a menu click or on an empty range
    // mouseDrag and mouseUp leave value and pointer alone.
    useDragEvents = false;
    dragThresholdPassed = false;
    dragStartPosition = e.position;
    lastDragPosition = e.position;
    // Closes a gesture left open by a press without a release. This must come before
    // thumbBeingDragged is set below, because the destructor sets it back to -1.
    dragNotification.reset();

    if (e.mods.isPopupMenu())
    {
        if (menuEnabled)
            showModeMenu();
        return;
    }
    if (maximum <= minimum)
        return;
    useDragEvents = true;
    textLabel.hideEditor(true);
    thumbBeingDragged = 0;
    valueWhenLastDragged = getValue();
    valueOnMouseDown = valueWhenLastDragged;
    dragNotification = std::make_unique<DragNotification>(*this);
    mouseDrag(event);
}

void IncDecSlideLabel::mouseDrag(const juce::MouseEvent& event)
{
    if (! useDragEvents || maximum <= minimum || ! event.mouseWasDraggedSinceMouseDown())
        return;
    const auto e = event.getEventRelativeTo(this);

    if (! dragThresholdPassed)
    {
        if (juce::roundToInt(e.position.getDistanceFrom(dragStartPosition)) < kDragThresholdPixels)
            return;
        dragThresholdPassed = true;
        // The drag is measured from where the dead zone was left, so the value does not jump by
        // those first pixels.
        dragStartPosition = e.position;
    }

    const double range = maximum - minimum;
    const bool keyHeld = e.mods.isCtrlDown() || e.mods.isAltDown();
    // Ctrl or Alt swaps whichever mode is set: without velocityBased a held key gives the velocity
    // law, with it the absolute one. An interval wider than the whole range forces the absolute
    // mode.
    const bool absolute = velocityBased == keyHeld || range / kRegionSize < interval;
    if (absolute)
    {
        // Always reckoned from the value at the press, with upward raising it: on 0 to 10,
        // starting at 5, a move of 500 pixels up adds a tenth of the range and gives 6.
        const double p = (valueOnMouseDown - minimum) / range
                         + (dragStartPosition.y - e.position.y) / static_cast<double>(kPixelsForFullDrag);
        valueWhenLastDragged = minimum + range * std::clamp(p, 0.0, 1.0);
    }
    else
    {
        const double d = e.position.y - lastDragPosition.y;
        const double maxSpeed = std::max(kMinimumMaxSpeed, static_cast<double>(kRegionSize));
        double speed = std::min(std::abs(d), maxSpeed);
        if (speed != 0.0)
        {
            const double beyond = std::max(0.0, speed - kVelocityThreshold) / maxSpeed;
            // The sine eases in from 0: a move of 1 pixel since the last event changes nothing, 21
            // pixels shift the value by about 0.5% of the range, and from 101 pixels on it stays
            // at the ceiling of 10% per event.
            speed = kVelocityScale * kVelocitySensitivity
                    * (1.0 + std::sin(juce::MathConstants<double>::pi * (1.5 + std::min(0.5, kVelocityOffset + beyond))));
            const double p = (valueWhenLastDragged - minimum) / range - (d < 0 ? -speed : speed);
            valueWhenLastDragged = minimum + range * std::clamp(p, 0.0, 1.0);
            (pointerControl != nullptr ? *pointerControl : desktopPointer()).beginUnboundedMovement(e.source);
        }
    }

    valueWhenLastDragged = std::clamp(valueWhenLastDragged, minimum, maximum);
    // Synchronous, so listeners get each change between the gesture's start and its end.
    if (thumbBeingDragged == 0)
        setValue(valueWhenLastDragged, juce::sendNotificationSync);
    lastDragPosition = e.position;
}

double IncDecSlideLabel::proportionOfRange() const
{
    // An empty range would divide by zero; the middle stands in for it.
    if (maximum <= minimum)
        return 0.5;
    return std::clamp((getValue() - minimum) / (maximum - minimum), 0.0, 1.0);
}

void IncDecSlideLabel::mouseUp(const juce::MouseEvent&)
{
    if (useDragEvents && maximum > minimum)
    {
        // The region is one pixel high, so the pointer returns to the middle of the label's top
        // edge: a value at a quarter of the range gives y 0.75.
        const juce::Point<float> over(static_cast<float>(getWidth()) / 2.0f,
                                      static_cast<float>(kRegionStart + kRegionSize * (1.0 - proportionOfRange())));
        (pointerControl != nullptr ? *pointerControl : desktopPointer()).endUnboundedMovement(localPointToGlobal(over));
    }
    thumbBeingDragged = -1;
    dragNotification.reset();
}

void IncDecSlideLabel::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // One wheel event can arrive twice, through the mouse listener on the text label and again as
    // the label passes it up to its parent. The equal time stamp lets only the first one count.
    if (e.eventTime == lastWheelEventTime)
        return;
    lastWheelEventTime = e.eventTime;
    if (maximum <= minimum || e.mods.isAnyMouseButtonDown())
        return;

    // Unlike elsewhere the typed text is kept: closing the editor commits it through
    // labelTextChanged, so the step below starts from the typed number.
    textLabel.hideEditor(false);
    const double delta = std::abs(wheel.deltaX) > std::abs(wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;
    // An interval of 0 makes this 0, so the wheel does nothing on a continuous range.
    const double amount = (wheel.isReversed ? -1.0 : 1.0) * delta * interval;
    if (amount == 0.0)
        return;
    // Moves by at least one interval, or rounding would swallow small wheel moves: with interval
    // 0.5 and a delta of 0.2 the amount is 0.1, but the value moves by 0.5.
    const double stepped = getValue() + std::max(interval, std::abs(amount)) * (amount < 0.0 ? -1.0 : 1.0);
    DragNotification gesture(*this);
    setValue(stepped, juce::sendNotificationSync);
}
} // namespace linqora::solvenar
