/*
 * Shows one channel strip per track and keeps its fader, pan and mute controls in step with three
 * data objects: the kit, the settings and the track's sound. Each strip owns a Forwarder per
 * object, which passes reported values to kitValue, settingsValue or soundValue; these update the
 * controls without notification. Edits take the opposite way, from the slider and button callbacks
 * through the same Forwarders into the objects. A strip follows no parameter until setParameterIds
 * has run, which the panel does for each strip as it builds it. The settings' mode mask selects
 * which of two overlaid faders is visible.
 */
#include "models/quillon/editor/panels/MixerPanel.h"

#include "editor/components/panels/GlobalMode.h"
#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::quillon
{
namespace
{
// Stored values carry the shown number above the low 8 bits: 100 is stored as 25600, and 25600 >>
// 8 gives 100 again.
constexpr int kShift = 8;
// Moves the pan between its stored range and one centred on zero: stored 16384 is 64 after the
// shift and is shown as 0.
constexpr int kBipolarOffset = 64;

// Strip layout: the rows from the top, the fader column at the bottom.
constexpr int kInset = 4;
constexpr int kNameRow = 24;
constexpr int kButtonRow = 28;
constexpr int kButtonH = 22;
constexpr int kPanRow = 16;
constexpr int kFaderW = 12;
constexpr int kMeterOffset = 10;
constexpr int kSeparatorY = 22;

// Takes up to `most` of what is left and returns it.
int take(int& rest, int most)
{
    const int taken = std::min(rest, most);
    rest -= taken;
    return taken;
}

// The fraction is cut off before the shift, so 99.7 is stored as 99 * 256 = 25344.
int stored(double shown) { return static_cast<int>(shown) << kShift; }
} // namespace

// Starts with an empty identifier list; the strip adds the identifiers later in setParameterIds.
MixerPanel::MixerChannelComponent::Forwarder::Forwarder(QuillonAudioProcessor& processor,
                                                        editor_core::MachineDataObject* object, Report toReport)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, object, {}),
      report(std::move(toReport))
{
}

void MixerPanel::MixerChannelComponent::Forwarder::valueChanged(editor_core::MachineDataObject*,
                                                                const juce::Identifier& id, int value)
{
    // The strip's own identifiers are null until setParameterIds, so a null one passed on could
    // match them by accident.
    if (! id.isNull())
        report(id, value);
}

// The two track arguments differ in base: trackIndex counts from 0 and picks the sound in the kit,
// while trackNumber counts from 1 and picks the track at the sample publisher.
MixerPanel::MixerChannelComponent::MixerChannelComponent(QuillonAudioProcessor& owner, int trackIndex,
                                                         int trackNumber, const juce::String& name)
    : nameLabel(name), processor(owner),
      kit(owner, &owner.getKit(), [this](const juce::Identifier& id, int v) { kitValue(id, v); }),
      settings(owner, &owner.getSettings(), [this](const juce::Identifier& id, int v) { settingsValue(id, v); }),
      sound(owner, &owner.getKit().getSound(trackIndex),
            [this](const juce::Identifier& id, int v) { soundValue(id, v); })
{
    nameLabel.setJustificationType(juce::Justification::centred);

    patternFader.addListener(this);
    patternFader.setTooltip(juce::translate("Change the volume of the track."));
    globalFader.addListener(this);
    globalFader.setTooltip(juce::translate("Change the global volume of the track."));

    muteButton.onColour = juce::Colour(kMuteColour);
    muteButton.setTooltip(juce::translate("Toggle to mute the track pattern."));
    patternMuteButton.onColour = juce::Colour(kPatternMuteColour);
    patternMuteButton.setTooltip(juce::translate("Toggle to mute the track pattern. Stored in Pattern."));
    for (auto* button : {&muteButton, &patternMuteButton})
    {
        button->addListener(this);
        // The button flips its own state before buttonClicked is called, which lets the handler
        // read the new state.
        button->setClickingTogglesState(true);
        button->setButtonText(juce::translate("Mute"));
    }

    panSlider.setTooltip(juce::translate("Change the panning of the track"));
    panSlider.backgroundColour = widgets::hueColoursOf(*this, hue).dark;
    panSlider.addListener(this);

    levelMeter = std::make_shared<widgets::PlainVerticalLevelMeter>();
    // The publisher is given a weak pointer, so the strip remains the owner of the meter.
    processor.getSamplePublisher().addListener(editor_core::SamplePublisher::kOutputGroup, trackNumber, 0,
                                               std::weak_ptr<editor_core::SampleSubscriberIfc>(levelMeter));

    // An opaque component must cover its whole area itself, which paint does by filling it first.
    setOpaque(true);
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &nameLabel, &muteButton, &patternMuteButton, &panSlider, &patternFader, &globalFader, levelMeter.get()})
        addAndMakeVisible(child);
}

MixerPanel::MixerChannelComponent::~MixerChannelComponent()
{
    // Takes the meter off the publisher while the strip still holds it.
    processor.getSamplePublisher().removeListener(levelMeter);
    patternFader.removeListener(this);
    globalFader.removeListener(this);
    panSlider.removeListener(this);
    muteButton.removeListener(this);
    patternMuteButton.removeListener(this);
}

// Stores the identifiers before registering them, because the value handlers recognise a report by
// comparing with these members.
void MixerPanel::MixerChannelComponent::setParameterIds(const juce::Identifier& patternLevel,
                                                        const juce::Identifier& globalLevel,
                                                        const juce::Identifier& trackMute,
                                                        const juce::Identifier& patternMute)
{
    patternLevelId = patternLevel;
    muteId = trackMute;
    panId = Sound_AmpPan;
    patternMuteId = patternMute;
    globalLevelId = globalLevel;
    maskId = Settings_GlobalModeMask;
    // Skipped when there is no identifier or the kit has no default for it. The default is shifted
    // like any other value, so a stored 25600 becomes a return value of 100; a click with Alt held
    // resets the fader too.
    if (int d = 0; ! patternLevelId.isNull() && processor.getKit().getDefaultValue(patternLevelId, d))
        patternFader.setDoubleClickReturnValue(true, d >> kShift, juce::ModifierKeys::altModifier);
    kit.addParameterIds({patternLevelId, patternMuteId});
    settings.addParameterIds({muteId, globalLevelId, maskId});
    sound.addParameterIds({panId});
}

void MixerPanel::MixerChannelComponent::kitValue(const juce::Identifier& id, int v)
{
    if (id == patternLevelId)
    {
        // Without dontSendNotification the fader would write its value back and lose the low 8
        // bits: a stored 25700 is shown as 100 and would return as 25600.
        patternFader.setValue(v >> kShift, juce::dontSendNotification);
        // Outside global mode the hidden global fader is moved along with this one; in global mode
        // it keeps the settings' level.
        if (! globalMode)
            globalFader.setValue(v >> kShift, juce::dontSendNotification);
    }
    else if (id == patternMuteId)
    {
        patternMuteButton.setToggleState(v > kMuteThreshold, juce::dontSendNotification);
    }
}

void MixerPanel::MixerChannelComponent::settingsValue(const juce::Identifier& id, int v)
{
    if (id == globalLevelId)
    {
        globalFader.setValue(v >> kShift, juce::dontSendNotification);
    }
    else if (id == muteId)
    {
        muteButton.setToggleState(v > kMuteThreshold, juce::dontSendNotification);
    }
    else if (id == maskId)
    {
        // Looks at the mix level bit alone, and stores it first because kitValue depends on it as
        // well.
        globalMode = (v & kGlobalMixLevels) != 0;
        // The global fader shows the settings' level in global mode (which
        // need not have changed since the fader last followed the pattern's)
        // and follows the pattern fader otherwise.
        int level = 0;
        if (! globalMode)
            globalFader.setValue(patternFader.getValue(), juce::dontSendNotification);
        else if (auto* object = settings.getDataObject(); object != nullptr && object->getValue(globalLevelId, level))
            globalFader.setValue(level >> kShift, juce::dontSendNotification);
        // The two faders share the same bounds, so exactly one is made visible.
        patternFader.setVisible(! globalMode);
        globalFader.setVisible(globalMode);
        editor_components::setColourScheme(globalMode, {&nameLabel});
    }
}

void MixerPanel::MixerChannelComponent::soundValue(const juce::Identifier& id, int v)
{
    if (id == panId)
        panSlider.setValue((v >> kShift) - kBipolarOffset, juce::dontSendNotification);
}

// Runs for edits by the user, since the value handlers set the sliders silently. Each slider
// writes to the object its parameter lives in: kit, sound or settings.
void MixerPanel::MixerChannelComponent::sliderValueChanged(juce::Slider* slider)
{
    const double value = slider->getValue();
    if (slider == &patternFader)
        kit.setValueFromGui(patternLevelId, stored(value));
    else if (slider == &panSlider)
        sound.setValueFromGui(panId, stored(static_cast<int>(value) + kBipolarOffset));
    else if (slider == &globalFader)
        settings.setValueFromGui(globalLevelId, stored(value));
}

void MixerPanel::MixerChannelComponent::buttonClicked(juce::Button* button)
{
    // On is written as 1 << 8 = 256 and off as 0. The track mute goes to the settings and the
    // pattern mute to the kit.
    const int state = button->getToggleState() ? 1 : 0;
    if (button == &muteButton)
        settings.setValueFromGui(muteId, state << kShift);
    else if (button == &patternMuteButton)
        kit.setValueFromGui(patternMuteId, state << kShift);
}

void MixerPanel::MixerChannelComponent::paint(juce::Graphics& g)
{
    g.fillAll(widgets::hueColoursOf(*this, hue).dark);
    g.fillAll(juce::Colour(kShade));
    const int w = getWidth();
    // The separator needs more than the two 4 px insets; at a width of 8 or less its rectangle
    // would be empty or negative.
    if (w - kInset > kInset)
    {
        g.setColour(juce::Colour(kShade));
        g.fillRect(juce::Rectangle<float>(static_cast<float>(kInset), static_cast<float>(kSeparatorY),
                                          static_cast<float>(w - 2 * kInset), 1.0f));
    }
}

// Works downwards, taking each row from what is left, so a low strip loses its fader first. At a
// height of 300 the buttons are at 29 and 61, the pan slider at 90 and the faders at 114 with a
// height of 178.
void MixerPanel::MixerChannelComponent::resized()
{
    const int w = getWidth();
    const int inner = std::max(w - 2 * kInset, 0);
    int rest = getHeight();

    const int name = take(rest, kNameRow);
    nameLabel.setBounds(kInset, kInset, inner, std::max(name - 2 * kInset, 0));
    int y = name + take(rest, 2);
    for (auto* button : {&muteButton, &patternMuteButton})
    {
        const int row = take(rest, kButtonRow);
        button->setBounds(kInset, y + (row - kButtonH) / 2, inner, kButtonH);
        y += row + take(rest, 4);
    }
    const int pan = take(rest, kPanRow);
    panSlider.setBounds(2, y, std::max(w - 4, 0), pan);
    const int gap = take(rest, 4);
    const int faderY = y + pan + 4 + gap;
    // Of these 12 px, 4 are the extra space added above the fader in faderY, and 8 remain free
    // below it.
    const int faderH = std::max(rest - 12, 0);
    const int faderX = (w - kFaderW) / 2;
    patternFader.setBounds(faderX, faderY, kFaderW, faderH);
    globalFader.setBounds(faderX, faderY, kFaderW, faderH);
    // The meter is 12 px wide but shifted by 10, so it covers the fader's left edge by 2 px.
    levelMeter->setBounds(faderX - kMeterOffset, faderY, kFaderW, faderH);
}

MixerPanel::MixerPanel(QuillonAudioProcessor& processor)
{
    for (int i = 0; i < kStrips; ++i)
    {
        const auto track = static_cast<unsigned>(i);
        auto strip = std::make_unique<MixerChannelComponent>(processor, i, i + 1, juce::String(i + 1));
        addAndMakeVisible(*strip);
        // The level and the pattern mute are kit parameters, while the global level and the track
        // mute come from the settings. The order must match the signature, as all four have the
        // same type and a swap would still compile.
        strip->setParameterIds(kitTrackLevelIdentifier(i),
                               editor_core::getSettingsTrackLevelIdentifier(track, Quillon::Settings::kLevelTracks),
                               editor_core::getTrackMuteIdentifier(track, Quillon::Settings::kMutedTracks),
                               kitPatternMuteIdentifier(i));
        // All strips share this component ID; the name set next, counted from 0, tells them apart,
        // while the visible label counts from 1.
        strip->setComponentID("MixerChannel");
        strip->setName(juce::String(i));
        strip->setHue(hue);
        strips.push_back(std::move(strip));
    }
}

MixerPanel::~MixerPanel() = default;

void MixerPanel::resized()
{
    // Leaves 10 px above and below: a height of 300 gives strips of 280 starting at 10. The maxima
    // stop a very small panel from producing negative sizes.
    const int height = std::max(std::max(getHeight() - 16, 0) - 4, 0);
    int free = std::max(getWidth() - 16, 0);
    int x = 8;
    for (auto& strip : strips)
    {
        // Columns are given out from the left, so strips that no longer fit get a width of 0.
        const int column = take(free, kColumn);
        strip->setBounds(x + 2, 10, std::max(column - 4, 0), height);
        x += column;
    }
}
} // namespace linqora::quillon
