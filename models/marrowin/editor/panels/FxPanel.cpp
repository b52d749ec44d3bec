/*
 * Arranges an overdrive control on the left and three send controls on the right, and ties each to
 * its parameter through a shared binding function. The panel itself stores no values and handles
 * no changes, so all traffic after binding runs through those bindings. Its own state is the hue
 * and the left area, which resized computes and paint fills.
 */
#include "models/marrowin/editor/panels/FxPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include <algorithm>
#include <initializer_list>

namespace linqora::marrowin
{
namespace
{
constexpr int kLastHue = 17;
constexpr int kColumnGap = 8;
constexpr int kOverdriveGap = 16;
constexpr int kOverdriveSideWeight = 2;
} // namespace

FxPanel::FxPanel()
    : overdriveLabel(juce::translate("Overdrive")), delaySendLabel(juce::translate("Del. Send")),
      reverbSendLabel(juce::translate("Rev. Send")), chorusSendLabel(juce::translate("Chor. Send"))
{
    for (auto* label : {&overdriveLabel, &delaySendLabel, &reverbSendLabel, &chorusSendLabel})
        label->setJustificationType(juce::Justification::centredTop);
    for (auto* child : std::initializer_list<juce::Component*>{&overdriveLabel, &overdriveSlider, &delaySendLabel,
                                                              &delaySendSlider, &reverbSendLabel, &reverbSendSlider,
                                                              &chorusSendLabel, &chorusSendSlider})
        addAndMakeVisible(child);
}

// The sends come first and overdrive last, unlike the order on screen. All four handles have the
// same type, so swapped arguments would still compile and bind the wrong control.
void FxPanel::bindParameters(Handle delaySend, Handle reverbSend, Handle chorusSend, Handle overdrive)
{
    quillon2::bindOverdriveSlider(overdriveSlider, overdrive);
    quillon2::bindCircleSlider(delaySendSlider, delaySend);
    quillon2::bindCubeSlider(reverbSendSlider, reverbSend);
    quillon2::bindConeSlider(chorusSendSlider, chorusSend);
}

void FxPanel::setHue(int newHue)
{
    // The overdrive slider lies on the filled area, so its background gets the same capped dark
    // colour that paint uses there. Without this the slider would keep the old hue.
    vostrel::Panel::setHue(newHue);
    overdriveSlider.setColour(juce::Slider::backgroundColourId,
                              widgets::hueColoursOf(*this, std::min(newHue, kLastHue)).dark);
}

void FxPanel::resized()
{
    const juce::Rectangle<int> inner(kInset, kInset, std::max(0, getWidth() - 2 * kInset),
                                     std::max(0, getHeight() - 2 * kInset));
    // Sized beforehand with one entry for each part asked for. The sends get a fixed width and the
    // overdrive side takes what remains.
    std::vector<juce::Rectangle<int>> columns(2);
    vostrel::splitRectangle(inner,
                            {{1, vostrel::PartSpecification::proportional},
                             {kSendsWidth, vostrel::PartSpecification::fixed}},
                            columns, vostrel::Orientation::horizontal, kColumnGap);
    fillArea = columns[0];
    // Shares of 2, 1 and 2 put the control in the middle: 200 pixels left after the gaps give 80,
    // 40 and 80. Only the middle part is used; the outer two are empty margins.
    std::vector<juce::Rectangle<int>> overdriveParts(3);
    vostrel::splitRectangle(fillArea.reduced(kInset, 0),
                            {{kOverdriveSideWeight, vostrel::PartSpecification::proportional},
                             {1, vostrel::PartSpecification::proportional},
                             {kOverdriveSideWeight, vostrel::PartSpecification::proportional}},
                            overdriveParts, vostrel::Orientation::horizontal, kOverdriveGap);
    vostrel::layoutLabelsAndTallComponents(vostrel::Orientation::horizontal, overdriveParts[1],
                                           {{&overdriveLabel, &overdriveSlider, vostrel::ItemKind::knob}});
    vostrel::layoutLabelsAndTallComponents(vostrel::Orientation::horizontal, columns[1],
                                           {{&delaySendLabel, &delaySendSlider, vostrel::ItemKind::knob},
                                            {&reverbSendLabel, &reverbSendSlider, vostrel::ItemKind::knob},
                                            {&chorusSendLabel, &chorusSendSlider, vostrel::ItemKind::knob}});
}

void FxPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, kLastHue)).dark);
    // Only the overdrive side is filled; the sends stand on the panel's own background.
    g.fillRect(fillArea);
}
} // namespace linqora::marrowin
