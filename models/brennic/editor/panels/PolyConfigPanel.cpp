/*
 * Edits the kit's polyphony settings: which voices are pooled for chords, how they are allocated,
 * whether the track sounds are used, and the two unison amounts. Button clicks go out through
 * write() and the knobs through setOnValueChangedHighRes(), while values from the kit come in
 * through valueChanged(), which moves the controls without notification so that they don't write
 * back. The sentence describing the setup is composed anew from the kit's values, not from the
 * buttons. The constructor loads the current values before it attaches the callbacks and starts
 * listening. Layout hands out horizontal bands that shrink to nothing when the panel is too low.
 */
#include "models/brennic/editor/panels/PolyConfigPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::brennic
{
namespace
{
const juce::Colour kGrey{0xff646464};
const juce::Colour kDark{0xff1e1e1e};
constexpr float kHeadingPoints = 10.0f;

constexpr int kMargin = 8;
constexpr int kToggleHeight = 16;
constexpr int kHeadingHeight = 32;
constexpr int kRowHeight = 32;
constexpr int kButtonInset = 2;
constexpr int kInfoGap = 24;
constexpr int kInfoHeight = 50;
constexpr int kLowerGap = 20;
constexpr int kMethodHeadingHeight = 24;
constexpr int kSmallGap = 4;
constexpr int kUnisonSpace = 48;
constexpr int kUnisonIndent = 24;
constexpr int kCaptionHeight = 16;
constexpr int kKnobHeight = 52;

// The index is the number stored in Kit_PolyMode and also picks the tip below, so reordering the
// entries changes what a stored kit means.
const char* const kMethodTexts[PolyConfig::kMethods] = {"Reset", "Rotate", "Reassign", "Unison"};
const char* const kMethodTips[PolyConfig::kMethods] = {
    "Picks the first available voice in increasing order, starting from track voice 1, for every new overlapping "
    "note played.",
    "For every new coinciding note played the voices are allocated in a cyclic manner.",
    "Uses the same voice as last time for every note played as long as its unused. Otherwise, the least recently "
    "used voice is used for the new note.",
    "Uses all voices to play the same note. Employs the adjustable parameters Detune and Pan Spread below."};

// Bands taken from the top down, never more than the room left.
class Bands
{
public:
    Bands(int top, int room) : y(top), left(std::max(room, 0)) {}

    // The band's top and height.
    std::pair<int, int> take(int height)
    {
        // Clipped to what is left: with 10 left, a request for 16 gets 10, and later requests get
        // height 0 at the same top. Components in a panel that is too low thus collapse instead of
        // running past the room.
        const int h = std::min(height, left);
        const int top = y;
        y += h;
        left -= h;
        return {top, h};
    }
    // Gaps use up room like bands do, so they shrink as well.
    void skip(int height) { take(height); }

private:
    int y;
    int left;
};

void setUpHeading(widgets::SmallLabel& heading)
{
    // The point height replaces the 10.0f given to the constructor, so kHeadingPoints decides the
    // size.
    heading.setFont(juce::Font("Grotesk Text 65", 10.0f, juce::Font::plain).withPointHeight(kHeadingPoints));
    heading.setColour(widgets::smallLabelTextColourId, kGrey);
}

// Four columns from the left margin, each button inset in its column.
template <typename Buttons>
void layOutRow(Buttons& buttons, std::pair<int, int> row, int width)
{
    const auto [top, height] = row;
    // Whole pixels: a width of 402 over four buttons gives columns of 100, and the 2 left over
    // stay free at the right.
    const int column = width / static_cast<int>(buttons.size());
    int x = kMargin;
    for (auto& button : buttons)
    {
        button->setBounds(x + kButtonInset, top + kButtonInset, std::max(0, column - 2 * kButtonInset),
                          std::max(0, height - 2 * kButtonInset));
        x += column;
    }
}
} // namespace

PolyConfig::PolyConfig(BrennicAudioProcessor& processor, Brennic::Kit& kit) : ParameterPanel(processor, kit)
{
    setUpHeading(voicesHeading);
    voicesHeading.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(voicesHeading);

    infoText.setJustificationType(juce::Justification::topLeft);
    // An opaque component has to fill its whole area, so it needs the solid background colour set
    // with it.
    infoText.setOpaque(true);
    infoText.setColour(widgets::smallLabelBackgroundColourId, kDark);
    addAndMakeVisible(infoText);
    updateInfoText();

    setUpHeading(infoHeading);
    addAndMakeVisible(infoHeading);

    setUpHeading(methodHeading);
    methodHeading.setJustificationType(juce::Justification::centredLeft);
    methodHeading.setTooltip(juce::translate("Sets the allocation cycle of the four voices, or sets all four voices "
                                             "to play simultaneously."));
    methodHeading.setOpaque(true);
    methodHeading.setColour(widgets::smallLabelBackgroundColourId, kDark);
    addAndMakeVisible(methodHeading);

    for (int i = 0; i < kVoices; ++i)
    {
        const juce::String number(i + 1);
        auto& button = voiceButtons[static_cast<size_t>(i)];
        button = makePolyButton(juce::translate("Voice " + number));
        button->setTooltip(juce::translate("Enable polyphony on Track " + number + "."));
        addAndMakeVisible(*button);
    }

    useTrackSounds.setTooltip(juce::translate(
        "USE TRK SOUNDS forces the selected voices to use the Sounds of the four tracks, instead of letting the "
        "voices use the played Sound in a dynamic way. Tick/untick box to activate/deactivate."));
    useTrackSounds.setButtonText(juce::translate("Always Use Track Sounds"));
    useTrackSounds.setComponentID("LabeledOnOffButton");
    addAndMakeVisible(useTrackSounds);

    for (int i = 0; i < kMethods; ++i)
    {
        auto& button = methodButtons[static_cast<size_t>(i)];
        button = makePolyButton(juce::translate(kMethodTexts[i]));
        button->setTooltip(juce::translate(kMethodTips[i]));
        // A row of joined buttons: the outer ends stay free.
        int edges = 0;
        if (i > 0)
            edges |= juce::Button::ConnectedOnLeft;
        if (i < kMethods - 1)
            edges |= juce::Button::ConnectedOnRight;
        button->setConnectedEdges(edges);
        // Within a radio group, turning one button on turns the others off, so a click leaves one
        // method lit.
        button->setRadioGroupId(kMethodGroup);
        addAndMakeVisible(*button);
    }

    juce::Value& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    detuneKnob.setTooltip(juce::translate("Sets the offset by which the selected unison voices will be detuned."));
    spreadKnob.setTooltip(juce::translate("Sets the width of the pan spread around the center point."));
    // The knob keeps its name for its read-out only; the component's is the
    // one a reader finds it by.
    detuneKnob.setName("Unison Detune");
    spreadKnob.setName("Unison Pan Spread");
    for (auto* knob : {&detuneKnob, &spreadKnob})
    {
        addAndMakeVisible(*knob);
        knob->referToValue(wheel);
    }
    addCaptions({&detuneCaption, &spreadCaption});

    // A value the kit can't supply is skipped and its control keeps its initial state. A new
    // parameter has to be added here, to addParameterIds() below and as a branch in
    // valueChanged().
    for (const auto* id : {&Kit_PolyMode, &Kit_PolyUseTrackSounds, &Kit_PolyGroup, &Kit_PolyUnisonDetune,
                           &Kit_PolyUnisonPanSpread})
        if (int value = 0; kit.getValue(*id, value))
            valueChanged(&kit, *id, value);

    // The knobs' values are the kit's own, 0..127, not shifted into the high
    // byte.
    setOnValueChangedHighRes(detuneKnob, this, Kit_PolyUnisonDetune,
                             [this](double) { detuneKnob.updateChangeHighlight(-1.0f); });
    setOnValueChangedHighRes(spreadKnob, this, Kit_PolyUnisonPanSpread,
                             [this](double) { spreadKnob.updateChangeHighlight(-1.0f); });
    // onClick runs after the button has toggled, so the state read here is the new one.
    useTrackSounds.onClick = [this] { write(Kit_PolyUseTrackSounds, useTrackSounds.getToggleState() ? 1 : 0); };
    for (int i = 0; i < kVoices; ++i)
        voiceButtons[static_cast<size_t>(i)]->onClick = [this, i] { voiceClicked(i); };
    for (int i = 0; i < kMethods; ++i)
        methodButtons[static_cast<size_t>(i)]->onClick = [this, i] { write(Kit_PolyMode, i); };

    addParameterIds({Kit_PolyGroup, Kit_PolyMode, Kit_PolyUseTrackSounds, Kit_PolyUnisonDetune,
                     Kit_PolyUnisonPanSpread});
    startListening();
}

PolyConfig::~PolyConfig() = default;

int PolyConfig::held(const juce::Identifier& id) const
{
    // A missing value counts as 0, which reads as no voice pooled or track sounds off.
    int value = 0;
    return data.getValue(id, value) ? value : 0;
}

void PolyConfig::voiceClicked(int voice)
{
    // The bit is set as the button now shows, over the mask the kit holds.
    const int bit = 1 << voice;
    // Starting from the stored mask keeps the other bits. With 5 stored (voices 1 and 3),
    // switching voice 2 on writes 5 | 2 = 7, and switching voice 1 off writes 5 & ~1 = 4.
    const int group = held(Kit_PolyGroup);
    write(Kit_PolyGroup, voiceButton(voice).getToggleState() ? group | bit : group & ~bit);
}

void PolyConfig::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == Kit_PolyMode)
    {
        // A value that matches no method leaves all the buttons unlit.
        for (int i = 0; i < kMethods; ++i)
            methodButton(i).setToggleState(value == i, juce::dontSendNotification);
    }
    else if (id == Kit_PolyUseTrackSounds)
    {
        // Anything other than 1 shows as off, the same test composeInfoText() applies.
        useTrackSounds.setToggleState(value == 1, juce::dontSendNotification);
    }
    else if (id == Kit_PolyGroup)
    {
        // Bit 0 is voice 1: a value of 6 lights voices 2 and 3. Bits above the last voice are
        // ignored.
        for (int i = 0; i < kVoices; ++i)
            voiceButton(i).setToggleState((value & (1 << i)) != 0, juce::dontSendNotification);
    }
    else if (id == Kit_PolyUnisonDetune)
    {
        detuneKnob.setValueFromModel(value, juce::dontSendNotification);
    }
    else if (id == Kit_PolyUnisonPanSpread)
    {
        spreadKnob.setValueFromModel(value, juce::dontSendNotification);
    }
    // The text reads the mask and the flag back from the kit, so the kit must already hold the new
    // value when this is called.
    updateInfoText();
}

void PolyConfig::timerCallback()
{
    detuneKnob.updateChangeHighlight(kFadeStep);
    spreadKnob.updateChangeHighlight(kFadeStep);
}

void PolyConfig::updateInfoText()
{
    infoText.setText(composeInfoText(held(Kit_PolyGroup), held(Kit_PolyUseTrackSounds)), juce::dontSendNotification);
}

// Sorts the tracks into two lists by their bit, then words the sentence by the counts. For a group
// of 5, tracks 1 and 3 are poly and 2 and 4 mono: "Tracks 2, 4 play monophonic notes only", then
// "Tracks 1, 3 can play up to 2-note poly chords".
juce::String PolyConfig::composeInfoText(int group, int useTrackSounds)
{
    juce::String poly, mono;
    int p = 0, m = 0;
    for (int track = 1; track <= kVoices; ++track)
    {
        const bool pooled = (group & (1 << (track - 1))) != 0;
        juce::String& list = pooled ? poly : mono;
        int& count = pooled ? p : m;
        if (count > 0)
            list << ", ";
        list << track;
        ++count;
    }
    const juce::String sound = useTrackSounds == 1 ? "(borrowed) track voices." : "triggered source track.";
    // One pooled voice can't form a chord, so it reads the same as none.
    if (p <= 1)
        return "All tracks play monophonic notes only.";
    if (p == kVoices)
        return "All tracks play up to 4-note poly chords. \n\nPoly notes will play with the sound from the " + sound;
    // Here at least two tracks are poly and at least one is mono, so neither list is empty. Only
    // the mono part needs a singular: a group of 7 gives "Track 4 plays".
    juce::String text = "Track";
    text << (m > 1 ? "s " : " ") << mono << " play" << (m > 1 ? " " : "s ")
         << "monophonic notes only.\n\nTracks " << poly << " can play up to " << p
         << "-note poly chords. Poly notes will play with the sound from the " << sound;
    return text;
}

void PolyConfig::paint(juce::Graphics& g)
{
    // The line between the voices above and their allocation below.
    g.setColour(kGrey);
    // resized() splits the panel at this same half height, so the two must change together.
    g.fillRect(kMargin, getHeight() / 2, std::max(0, getWidth() - 2 * kMargin), 1);
}

void PolyConfig::resized()
{
    const int width = std::max(0, getWidth() - 2 * kMargin);
    const int height = std::max(0, getHeight() - 2 * kMargin);
    const auto bandOf = [width](std::pair<int, int> band) {
        return juce::Rectangle<int>(kMargin, band.first, width, band.second);
    };

    Bands upper(kMargin, height);
    useTrackSounds.setBounds(bandOf(upper.take(kToggleHeight)));
    upper.skip(kMargin);
    voicesHeading.setBounds(bandOf(upper.take(kHeadingHeight)));
    layOutRow(voiceButtons, upper.take(kRowHeight), width);
    upper.skip(kInfoGap);
    infoHeading.setBounds(bandOf(upper.take(kHeadingHeight)));
    infoText.setBounds(bandOf(upper.take(kInfoHeight)));

    const int half = getHeight() / 2;
    // The lower bands and gaps add up to 204. A panel 440 high has half = 220 and room 424 - 220 =
    // 204, so they just fit, from 228 to 432. With less height the knobs, taken last, shrink
    // first.
    Bands lower(kMargin + half, height - half);
    lower.skip(kLowerGap);
    methodHeading.setBounds(bandOf(lower.take(kMethodHeadingHeight)));
    lower.skip(kSmallGap);
    layOutRow(methodButtons, lower.take(kRowHeight), width);
    lower.skip(kSmallGap);
    lower.skip(kUnisonSpace);

    // The knobs stand further in than the rest, by the same on either side.
    const int unison = std::max(0, width - 2 * (kUnisonIndent - kMargin));
    // The right side takes unison - left, so an odd pixel isn't lost. A panel 401 wide has width
    // 385 and unison 353, split into 176 and 177, and ends at 377, 24 from the right edge.
    const int left = unison / 2;
    const auto [captionTop, captionHeight] = lower.take(kCaptionHeight);
    detuneCaption.setBounds(kUnisonIndent, captionTop, left, captionHeight);
    spreadCaption.setBounds(kUnisonIndent + left, captionTop, unison - left, captionHeight);
    lower.skip(kSmallGap);
    const auto [knobTop, knobHeight] = lower.take(kKnobHeight);
    detuneKnob.setBounds(kUnisonIndent, knobTop, left, knobHeight);
    spreadKnob.setBounds(kUnisonIndent + left, knobTop, unison - left, knobHeight);
}
} // namespace linqora::brennic
