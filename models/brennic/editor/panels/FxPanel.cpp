/*
 * Binds a table of controls to parameters of the FX data object and carries values both ways
 * between them. bindControls attaches the user's edits, with each control's conversion to the
 * stored word, and listenToParameters later registers the identifiers and the double-click
 * defaults. From then on valueChanged finds the binding for an arriving identifier, converts the
 * word and moves the control without notification, while timerCallback fades the lights. The
 * bindings vector is shared by all of these, and it is filled before any identifier is watched.
 */
#include "models/brennic/editor/panels/FxPanel.h"

#include "editor/widgets/ChangeHighlight.h"
#include "models/brennic/editor/panels/ControlFactories.h"

namespace linqora::brennic
{
namespace
{
// Identity conversion, present because Encoding wants a function pointer for each direction: a
// word of 300 shows as 300.
int wholeStored(int stored) { return stored; }

// Merges several lambdas into one visitor, so that std::visit picks a branch by the control's
// pointer type.
template <typename... Kinds>
struct Overloaded : Kinds...
{
    using Kinds::operator()...;
};
template <typename... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;
} // namespace

// A stored 25600 shows as 100 here, since 25600 / 256 = 100, and 100 is written back as 25600.
const FxPanel::Encoding FxPanel::plainWord{&ParameterPanel::unipolar, &editor_components::knob_binding::encodeUnipolar};
// The centre sits at word 16384: 16384 / 256 - 64 = 0.
const FxPanel::Encoding FxPanel::bipolarWord{&ParameterPanel::bipolar, &editor_components::knob_binding::encodeBipolar};
const FxPanel::Encoding FxPanel::wholeWord{&wholeStored, &editor_components::knob_binding::encodeHighRes};

FxPanel::FxPanel(BrennicAudioProcessor& processor, editor_core::MachineDataObject& fx, int sources)
    : SoundPanel(processor, fx, kPage, sources)
{
    // The light fades for the panel's whole life; presses on the children
    // reach the panel too, also on those added after this.
    ParameterPanel::startListening(true);
}

juce::Slider& FxPanel::sliderOf(const Control& control)
{
    // The fader is a component that only contains a slider, so it needs a branch of its own; the
    // other kinds are sliders themselves and take the generic one. An exact non-template match
    // wins over the template, which keeps the fader out of the generic branch.
    return std::visit(Overloaded{[](widgets::VerticalSlider* fader) -> juce::Slider& { return *fader->slider; },
                                 [](auto* slider) -> juce::Slider& { return *slider; }},
                      control);
}

void FxPanel::bindControls(std::initializer_list<Binding> controls)
{
    // A second call would replace the list while the first controls stay attached, hence the check
    // in debug builds.
    jassert(bindings.empty());
    bindings.assign(controls);
    for (auto& binding : bindings)
    {
        // Calling an empty std::function throws, so a binding without onEdit gets a callback that
        // does nothing.
        auto onEdit = binding.onEdit ? binding.onEdit : [](double) {};
        editor_components::knob_binding::bind(sliderOf(binding.control), this, *binding.id, std::move(onEdit),
                                              binding.encoding.toStored);
    }
}

void FxPanel::listenToParameters()
{
    // The identifiers are read through the bindings' pointers at this moment, so the panel must
    // have stored them before calling; a later change to a member would not be watched.
    std::vector<juce::Identifier> ids;
    ids.reserve(bindings.size());
    for (const auto& binding : bindings)
        ids.push_back(*binding.id);
    addParameterIds(ids);
    // The default passes through the same conversion as an arriving value, so a double click lands
    // on the control's scale and not on the raw word.
    for (const auto& binding : bindings)
        setDefault(sliderOf(binding.control), *binding.id, binding.encoding.toControl);
}

void FxPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Bindings whose identifier is not stored yet hold a null one; without this exit a null report
    // would match the first of them.
    if (id.isNull())
        return;
    for (const auto& binding : bindings)
    {
        // The first binding with this identifier takes the value and ends the search, so a
        // parameter listed twice would move only its first control.
        if (*binding.id != id)
            continue;
        const int shown = binding.encoding.toControl(value);
        // Each light-carrying kind is matched exactly, ahead of the conversion to juce::Slider*
        // that the last branch would need. Notifications are off where the call offers it, so the
        // unit's value is not sent back as an edit.
        std::visit(Overloaded{[shown](widgets::BaseKnob* knob) {
                                  knob->setValueFromModel(shown, juce::dontSendNotification);
                              },
                              [shown](widgets::HighResKnob* knob) { knob->setHighResValue(shown); },
                              [shown](widgets::DrawnSlider* send) {
                                  send->setValueFromModel(shown, juce::dontSendNotification);
                              },
                              [shown](ConeSlider* send) { send->setValueFromModel(shown, juce::dontSendNotification); },
                              [shown](widgets::VerticalSlider* fader) {
                                  // The comparison has to come before setValue below, after which
                                  // old and new would be equal. A repeated value therefore does
                                  // not light the fader again.
                                  auto& inner = *fader->slider;
                                  // A fader the user holds keeps its place and its light.
                                  if (inner.getThumbBeingDragged() < 0 && static_cast<double>(shown) != inner.getValue())
                                  {
                                      widgets::stepChangeHighlight(inner.changeHighlight, -1.0f);
                                      inner.repaint();
                                  }
                                  fader->setValue(shown, juce::dontSendNotification);
                              },
                              [shown](juce::Slider* slider) { slider->setValue(shown, juce::dontSendNotification); }},
                   binding.control);
        // Runs after the control has moved and gets the converted value, so a graph uses the same
        // scale as the control.
        if (binding.onShow)
            binding.onShow(shown);
        return;
    }
}

void FxPanel::timerCallback()
{
    for (const auto& binding : bindings)
    {
        if (! binding.glows)
            continue;
        // Knobs and send shapes handle their own redraw; the fader's light lives in its inner
        // slider, which is repainted only when the step returns true. The plain slider's empty
        // branch is there because std::visit must accept every alternative.
        std::visit(Overloaded{[](widgets::BaseKnob* knob) { knob->updateChangeHighlight(kFadeStep); },
                              [](widgets::HighResKnob* knob) { knob->updateChangeHighlight(kFadeStep); },
                              [](widgets::DrawnSlider* send) { send->updateChangeHighlight(kFadeStep); },
                              [](ConeSlider* send) { send->updateChangeHighlight(kFadeStep); },
                              [](widgets::VerticalSlider* fader) {
                                  if (widgets::stepChangeHighlight(fader->slider->changeHighlight, kFadeStep))
                                      fader->slider->repaint();
                              },
                              [](juce::Slider*) {}},
                   binding.control);
    }
}

void FxPanel::addSend(juce::Slider& send, const juce::String& tooltip)
{
    addAndMakeVisible(send);
    send.setRange(0.0, 127.0, 1.0);
    send.setTooltip(tooltip);
}

void FxPanel::addFader(widgets::VerticalSlider& fader, const juce::String& tooltip, bool wheel)
{
    addAndMakeVisible(fader);
    // Range and tooltip go to the inner slider, the one sliderOf returns, since the outer
    // component carries no value of its own.
    fader.slider->setRange(0.0, 127.0, 1.0);
    fader.slider->setTooltip(tooltip);
    if (wheel)
        fader.referToValue(wheelSetting());
}
} // namespace linqora::brennic
