/*
 * Builds the controls of one external input and ties each to an identifier member that is still
 * null. The constructor passes on the addresses of those members; setParameterIds fills them and
 * only then starts listening. Edits and stored values are left to the base class, so the code here
 * is mostly wiring and layout.
 */
#include "models/brennic/editor/panels/ExternalInputPanel.h"

#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
// Used for the send captions and the pan caption alike.
constexpr int kCaptionHeight = 16;
// The cube is narrower than its column by this on each side.
constexpr int kCubeInset = 9;
// Space between the upper half with the sends and the pan caption.
constexpr int kPanGap = 4;
} // namespace

ChannelInPanel::ChannelInPanel(BrennicAudioProcessor& processor)
    : FxPanel(processor, processor.getKit().getFx()), volume("Volume", makeExtendedSlider())
{
    addSend(chorusSend, juce::translate("Sets the level of the external input signal to send through to the "
                                        "Spanwell Chorus effect."));
    addSend(delaySend, juce::translate("Sets the level of the external input signal to send through to the "
                                       "Emberline Delay effect."));
    addSend(reverbSend, juce::translate("Sets the level of the external input signal to send through to the "
                                        "Vastmere Reverb effect."));
    addFader(volume, juce::translate("Adjusts the volume of the external input signal."), true);
    addKnob(panKnob, juce::translate("Positions the external input signal in the stereo field."));

    // The pan alone names its own conversion, as its value lies on both sides of a centre; the
    // others use the default.
    bindControls({{&chorusSend, &chorusSendId},
                  {&delaySend, &delaySendId},
                  {&reverbSend, &reverbSendId},
                  {&volume, &levelId},
                  {&panKnob, &panId, bipolarWord}});
    addCaptions({&chorusCaption, &delayCaption, &reverbCaption, &panCaption});
    // A separate list from the one above: a new control has to be entered in both to be bound and
    // to have a menu.
    setMenuOrder({{&chorusSend, &chorusSendId},
                  {&delaySend, &delaySendId},
                  {&reverbSend, &reverbSendId},
                  {&volume, &levelId},
                  {&panKnob, &panId}});
}

// Five arguments of one type, so a swapped pair compiles unnoticed. listenToParameters comes last
// because the identifiers must be in place by then.
void ChannelInPanel::setParameterIds(const juce::Identifier& chorus, const juce::Identifier& delay,
                                     const juce::Identifier& reverb, const juce::Identifier& level,
                                     const juce::Identifier& pan)
{
    chorusSendId = chorus;
    delaySendId = delay;
    reverbSendId = reverb;
    levelId = level;
    panId = pan;
    listenToParameters();
}

void ChannelInPanel::resized()
{
    const int width = std::max(getWidth() - 2 * kMargin, 0);
    const int height = std::max(getHeight() - 2 * kMargin, 0);
    // An inner area of 240 by 150 gives columns of 60 and halves of 75, with sends of min(75 - 16,
    // 57) = 57.
    const int column = width / 4;
    const int half = height / 2;
    const int caption = std::min(kCaptionHeight, half);
    const int send = std::min(half - caption, kSendHeight);

    // The fader takes the rightmost column and reaches 4 pixels into the bottom margin.
    volume.setBounds(kMargin + width - column, kMargin, column, height + 4);
    chorusCaption.setBounds(kMargin, kMargin, column, caption);
    chorusSend.setBounds(kMargin, kMargin + caption, column, send);
    delayCaption.setBounds(kMargin + column, kMargin, column, caption);
    delaySend.setBounds(kMargin + column, kMargin + caption, column, send);
    reverbCaption.setBounds(kMargin + 2 * column, kMargin, column, caption);
    reverbSend.setBounds(kMargin + 2 * column + kCubeInset, kMargin + caption,
                         std::max(column - 2 * kCubeInset, 0), std::max(send, 0));

    // The pan knob below the reverb send, in what is left of the lower half.
    const int lower = std::max(height - half - kPanGap, 0);
    const int panCaptionHeight = std::min(kCaptionHeight, lower);
    // Counted from the right edge, next to the fader, so it may sit up to 3 pixels right of the
    // reverb send when the width does not divide by 4.
    const int panX = kMargin + width - 2 * column;
    // The 12 is the margin of 8 and the pan gap of 4. With a half of 75 the caption starts at 87
    // and the knob at 103.
    panCaption.setBounds(panX, half + 12, column, panCaptionHeight);
    panKnob.setBounds(panX, half + 12 + panCaptionHeight, column, std::min(kPanHeight, lower - panCaptionHeight));
}
} // namespace linqora::brennic
