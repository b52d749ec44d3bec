/*
 * Builds the mixer's faders, buttons and meters and keeps them in step with the kit, effect,
 * settings and sound data. Edits leave through the widget callbacks set up in the constructors;
 * changes come back through the DataFace handlers, which compare the id with the strip's own
 * identifiers and move the widget silently. The constructors run while those identifiers are still
 * null, so the owner has to call setParameterIds, setParameterId or bindMasterLevel before a strip
 * follows its data. Stored levels carry 8 fraction bits, which the 0..127 faders shift away and
 * the high-resolution fader keeps.
 */
#include "models/marrowin/editor/panels/MixerStrips.h"

#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/KnobValueTexts.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace linqora::marrowin
{
namespace
{
constexpr int kLastHue = 17;
constexpr int kPanCentre = 64;
// Halfway between the two values the mute buttons send, 0 and 256 (1 << 8); a button is drawn as
// on only above it.
constexpr int kOn = 128;
constexpr double kDoubleClickLevel = 100.0;
constexpr double kHighResolutionInterval = 0.01;
constexpr int kRuleY = 22;
constexpr int kRuleInset = 6;
constexpr int kCaptionGap = 2;
constexpr int kMuteRowHeight = 28;
constexpr int kMuteInset = 4;
constexpr int kMuteTop = 3;
constexpr int kMuteHeight = 22;
constexpr int kRowGap = 4;
constexpr int kPanInset = 2;
constexpr int kPanHeight = 16;
constexpr int kTrackFaderWidth = 28;
constexpr int kTrackMeterWidth = 8;
constexpr int kSecondMeterOffset = 20;
constexpr int kInputPanTop = 90;
constexpr int kLeftChannel = 0;
constexpr int kRightChannel = 1;

// Pulls the track index into the kit's range: with 8 sounds, track 11 gives sound 7. For an empty
// kit the upper bound stays at 0 instead of -1, because std::clamp needs a high bound no smaller
// than the low one.
editor_core::MachineDataObject& soundOf(MarrowinAudioProcessor& processor, int track)
{
    auto& kit = processor.getKit();
    return kit.getSound(std::clamp(track, 0, std::max(0, kit.getSoundCount() - 1)));
}

// Shared ownership is needed because the sample publisher is handed weak references, which can
// only be made from a shared_ptr.
std::shared_ptr<widgets::PlainVerticalLevelMeter> makeMeter()
{
    return std::make_shared<widgets::PlainVerticalLevelMeter>();
}

// Moves a slider without telling its listeners. With a notification, a model update would run the
// slider's edit callback and be written straight back to the model.
void setFromModel(juce::Slider& slider, double value)
{
    slider.setValue(value, juce::dontSendNotification);
}
} // namespace

// The flag fixes the range at construction: whole steps up to 127, or steps of 0.01 up to 32512,
// which is 127 * 256.
MRVolumeSlider::MRVolumeSlider(bool isHighResolution) : highResolution(isHighResolution)
{
    setSliderStyle(juce::Slider::LinearVertical);
    setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    if (highResolution)
        setRange(0.0, kHighResolutionMaximum, kHighResolutionInterval);
    else
        setRange(0.0, kMaximum, 1.0);
    // An Alt-click resets just as a double click does. The strips later hand the slider and its
    // parameter to setDoubleClickDefault.
    setDoubleClickReturnValue(true, kDoubleClickLevel, juce::ModifierKeys::altModifier);
    setScrollWheelEnabled(false);
}

juce::String MRVolumeSlider::getTextFromValue(double value)
{
    if (highResolution)
        return widgets::formatFixedPointValue(static_cast<int>(value));
    return juce::String(static_cast<int>(value));
}

// On a high-resolution fader a typed 1.5 becomes 384 and 127 becomes 32512, the top of the range.
// Fractions are rounded up, so 0.01 (2.56) gives 3, and text without a number reads as 0. The test
// looks at the current maximum and not at the flag, so changing the slider's range also changes
// how its text is read.
double MRVolumeSlider::getValueFromText(const juce::String& text)
{
    const double value = text.getDoubleValue();
    if (getMaximum() > kMaximum)
        return std::ceil(value * 256.0);
    return value;
}

void MRVolumeSlider::paint(juce::Graphics& g)
{
    const auto r = getLookAndFeel().getSliderLayout(*this).sliderBounds;
    const auto& colours = widgets::hueColoursOf(*this, std::min(hue, kLastHue));
    const int x = r.getX() + (r.getWidth() - kBarWidth) / 2;
    // The dim track is one bar width taller than the layout's bounds: the square handle travels
    // the full height and is itself 12 pixels high.
    g.setColour(colours.dim);
    g.fillRect(x, r.getY() - kBarWidth, kBarWidth, std::max(r.getHeight(), 0) + kBarWidth);
    // An empty range would divide by zero, so it counts as position 0. Otherwise, 100 of 127 on a
    // height of 254 gives y = 27 / 127 * 254 = 54, and the bright bar is 254 - 54 + 12 = 212
    // pixels tall.
    const double span = getMaximum() - getMinimum();
    const double p = span > 0.0 ? (getValue() - getMinimum()) / span : 0.0;
    const int y = juce::roundToInt((1.0 - p) * r.getHeight());
    g.setColour(colours.bright);
    // A range reaching below zero grows its bar from the middle, up or down. The ranges set in the
    // constructor start at 0 and fill from the bottom.
    if (getMinimum() < 0.0)
    {
        const int centre = r.getY() - kBarWidth / 2 + r.getHeight() / 2;
        g.fillRect(x, std::min(centre, y), kBarWidth, std::abs(y - centre));
    }
    else
    {
        g.fillRect(x, y, kBarWidth, r.getHeight() - y + kBarWidth);
    }
    g.setColour(juce::Colour(0xFFF0F0F0));
    g.fillRect(x, y, kBarWidth, kBarWidth);
}

MixerStrip::MixerStrip(const juce::String& name) : nameLabel(name)
{
    nameLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(nameLabel);
}

void MixerStrip::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kShade));
    // At 12 pixels or less the two insets use up the whole width, and the rule's width would be
    // zero or negative.
    if (getWidth() > 2 * kRuleInset)
    {
        g.setColour(juce::Colour(kRule));
        g.fillRect(kRuleInset, kRuleY, getWidth() - 2 * kRuleInset, 1);
    }
}

// Keeps the mode as well as recolouring the caption, because MRChannelComponent::kitChanged reads
// it to decide whether the global fader follows the pattern's level. Outside global mode the
// caption's background is fully transparent, so the strip's shade shows through.
void MixerStrip::showGlobalMode(bool global)
{
    globalMode = global;
    nameLabel.setColour(kLabelBackgroundColourId, juce::Colour(global ? kGlobalBackground : 0x00000000));
    nameLabel.setColour(kLabelTextColourId, juce::Colour(global ? kGlobalText : kText));
}

// Replaces the NoTextBox style from the MRVolumeSlider constructor, so the level appears under the
// fader and can be typed in.
void MixerStrip::addLevelSlider(juce::Slider& slider, const juce::String& tooltip)
{
    slider.setTooltip(tooltip);
    slider.setTextBoxStyle(juce::Slider::TextBoxBelow, false, kTextBoxWidth, kTextBoxHeight);
    slider.setScrollWheelEnabled(false);
    addAndMakeVisible(slider);
}

// Works from the slider's present layout, so the fader's bounds must be set before this is called,
// as the resized methods do. A negative sum is cut to 0.
int MixerStrip::meterLength(juce::Slider& slider)
{
    auto& lookAndFeel = slider.getLookAndFeel();
    return std::max(0, lookAndFeel.getSliderLayout(slider).sliderBounds.getHeight()
                           + lookAndFeel.getSliderThumbRadius(slider));
}

// Members are built in the order of their declaration, so the data faces exist before the sliders
// and buttons that their handlers touch. No handler may run until construction is over; the ids
// are registered later, in setParameterIds.
MRChannelComponent::MRChannelComponent(MarrowinAudioProcessor& owner, int trackIndex, int meterGroup,
                                       const juce::String& name)
    : MixerStrip(name), processor(owner),
      kitFace(owner, owner.getKit(), [this](const juce::Identifier& id, int v) { kitChanged(id, v); }),
      settingsFace(owner, owner.getSettings(), [this](const juce::Identifier& id, int v) { settingsChanged(id, v); }),
      soundFace(owner, soundOf(owner, trackIndex), [this](const juce::Identifier& id, int v) { soundChanged(id, v); })
{
    addLevelSlider(trackLevelSlider, juce::translate("Change the volume of the track."));
    addLevelSlider(globalLevelSlider, juce::translate("Change the global volume of the track."));
    // Both level faders share the same bounds, so only one may be visible. The pattern's fader
    // starts out shown, and settingsChanged swaps them.
    globalLevelSlider.setVisible(false);
    globalMuteButton.setTooltip(
        juce::translate("Toggle to mute the track pattern. Global. Stays when you change pattern."));
    globalMuteButton.onColour = juce::Colour(kGlobalMuteColour);
    patternMuteButton.setTooltip(juce::translate("Toggle to mute the track pattern. Stored as a part of the pattern."));
    patternMuteButton.onColour = juce::Colour(kPatternMuteColour);
    for (auto* button : {&globalMuteButton, &patternMuteButton})
    {
        button->setButtonText(juce::translate("Mute"));
        button->setOpaque(true);
        // JUCE flips the toggle state before it calls onClick, so the click handlers below read
        // the new state.
        button->setClickingTogglesState(true);
        addAndMakeVisible(button);
    }
    panSlider.setScrollWheelEnabled(false);
    addAndMakeVisible(panSlider);
    leftMeter = makeMeter();
    rightMeter = makeMeter();
    auto& publisher = owner.getSamplePublisher();
    // The strip's shared pointers are what keep the meters alive; the publisher receives only weak
    // references to them.
    for (auto [meter, channel] : {std::pair{&leftMeter, kLeftChannel}, std::pair{&rightMeter, kRightChannel}})
    {
        addAndMakeVisible(**meter);
        publisher.addListener(editor_core::SamplePublisher::kOutputGroup,
            meterGroup, channel, std::weak_ptr<editor_core::SampleSubscriberIfc>(*meter));
    }

    editor_components::setOnValueChanged(trackLevelSlider, &kitFace, trackLevelId, [](double) {});
    // Moving the global fader also writes the pattern's track level: 90 goes to the kit as 90 << 8
    // = 23040, which kitChanged shifts back to 90.
    editor_components::setOnValueChanged(globalLevelSlider, &settingsFace, globalLevelId, [this](double value) {
        kitFace.setValueFromGui(trackLevelId, static_cast<int>(value) << 8);
    });
    editor_components::setOnValueChangedBipolar(panSlider, &soundFace, panId, [](double) {});
    // On is sent as 256 and off as 0, on either side of kOn, so the value coming back through
    // settingsChanged gives the same state.
    globalMuteButton.onClick = [this] {
        settingsFace.setValueFromGui(globalMuteId, (globalMuteButton.getToggleState() ? 1 : 0) << 8);
    };
    patternMuteButton.onClick = [this] {
        kitFace.setValueFromGui(patternMuteId, (patternMuteButton.getToggleState() ? 1 : 0) << 8);
    };
}

// The body runs before the members are destroyed, so both meters still exist while the publisher
// lets go of them.
MRChannelComponent::~MRChannelComponent()
{
    auto& publisher = processor.getSamplePublisher();
    publisher.removeListener(leftMeter);
    publisher.removeListener(rightMeter);
}

// The ids are stored first and registered last, since the three change handlers compare incoming
// ids with the stored ones. The pan is not the caller's choice: a track strip follows Sound_AmpPan
// of its sound.
void MRChannelComponent::setParameterIds(const juce::Identifier& trackLevel, const juce::Identifier& globalMute,
                                         const juce::Identifier& patternMute, const juce::Identifier& globalLevel)
{
    trackLevelId = trackLevel;
    globalMuteId = globalMute;
    patternMuteId = patternMute;
    globalLevelId = globalLevel;
    panId = Sound_AmpPan;
    auto& kit = processor.getKit();
    // The lambda turns a stored default into fader units: 25600 becomes 100.
    editor_components::setDoubleClickDefault(kit, trackLevelSlider, trackLevelId, [](int stored) { return stored >> 8; });
    // Reads the pattern mute straight from the kit, so the button has a state before any update
    // arrives. A null id is skipped.
    if (int muted = 0; ! patternMuteId.isNull() && kit.getValue(patternMuteId, muted))
        patternMuteButton.setToggleState(muted > 0, juce::dontSendNotification);
    kitFace.addParameterIds({trackLevelId, patternMuteId});
    settingsFace.addParameterIds({globalMuteId, Settings_GlobalModeMask, globalLevelId});
    soundFace.addParameterIds({panId});
}

void MRChannelComponent::kitChanged(const juce::Identifier& id, int value)
{
    if (id == trackLevelId)
    {
        setFromModel(trackLevelSlider, value >> 8);
        // Outside global mode the hidden global fader trails the pattern's level. In global mode
        // it shows the level from the settings and must not be overwritten here.
        if (! globalMode)
            setFromModel(globalLevelSlider, value >> 8);
    }
    else if (id == patternMuteId)
    {
        patternMuteButton.setToggleState(value > kOn, juce::dontSendNotification);
    }
}

void MRChannelComponent::settingsChanged(const juce::Identifier& id, int value)
{
    if (id == globalMuteId)
    {
        globalMuteButton.setToggleState(value > kOn, juce::dontSendNotification);
    }
    else if (id == Settings_GlobalModeMask)
    {
        // Bit 0 of the mask switches the track strips; the input strip tests bit 1 and an effect
        // strip the bit it was given.
        const bool global = (value & 1) != 0;
        // While the mode was on, kitChanged left the global fader alone, so it is brought back to
        // the pattern's level here.
        if (! global)
            setFromModel(globalLevelSlider, trackLevelSlider.getValue());
        showGlobalMode(global);
        trackLevelSlider.setVisible(! global);
        globalLevelSlider.setVisible(global);
    }
    else if (id == globalLevelId)
    {
        setFromModel(globalLevelSlider, value >> 8);
    }
}

void MRChannelComponent::soundChanged(const juce::Identifier& id, int value)
{
    // Stored pan is centred on 64: 16384 >> 8 is 64 and gives 0, a stored 0 gives -64, and 127 <<
    // 8 gives 63.
    if (id == panId)
        setFromModel(panSlider, (value >> 8) - kPanCentre);
}

void MRChannelComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    nameLabel.setBounds(0, 0, w, std::min(h, kCaptionHeight));
    // The rows start at 24 + 2 = 26. The mute buttons land at y 29 and 61 and the pan slider at
    // 90, ending at 106, which clears the fader's top at 114. Changing a row height moves the pan
    // away from kInputPanTop.
    int top = kCaptionHeight + kCaptionGap;
    for (auto* button : {&globalMuteButton, &patternMuteButton})
    {
        button->setBounds(kMuteInset, top + kMuteTop, std::max(0, w - 2 * kMuteInset), kMuteHeight);
        top += kMuteRowHeight + kRowGap;
    }
    panSlider.setBounds(kPanInset, top, std::max(0, w - 2 * kPanInset), kPanHeight);
    const int x = (w - kTrackFaderWidth) / 2;
    const int height = std::max(0, h - kSliderTop - kSliderBottomGap);
    trackLevelSlider.setBounds(x, kSliderTop, kTrackFaderWidth, height);
    globalLevelSlider.setBounds(x, kSliderTop, kTrackFaderWidth, height);
    // Needs the fader's new bounds, so it follows setBounds. The meters take the outer 8 pixels on
    // each side of the 28-pixel fader and leave 12 between them, the width of the bar.
    const int m = meterLength(trackLevelSlider);
    leftMeter->setBounds(x, kSliderTop, kTrackMeterWidth, m);
    rightMeter->setBounds(x + kSecondMeterOffset, kSliderTop, kTrackMeterWidth, m);
}

// The handlers read levelId and modeBit through this when they run, not when they are created, so
// it does not matter that both members are initialised after the faces.
MRFXChannelComponent::MRFXChannelComponent(MarrowinAudioProcessor& owner, const juce::String& name, int bit)
    : MixerStrip(name), processor(owner),
      fxFace(owner, owner.getKit().getFx(),
             [this](const juce::Identifier& id, int v) {
                 if (id == levelId)
                     setFromModel(levelSlider, v >> 8);
             }),
      settingsFace(owner, owner.getSettings(),
                   [this](const juce::Identifier& id, int v) {
                       // With modeBit 2, a mask of 4 switches the caption to global and a mask of
                       // 3 does not.
                       if (id == Settings_GlobalModeMask)
                           showGlobalMode(((v >> modeBit) & 1) != 0);
                   }),
      modeBit(bit)
{
    addLevelSlider(levelSlider, juce::translate("Change the volume of the track."));
    editor_components::setOnValueChanged(levelSlider, &fxFace, levelId, [](double) {});
}

void MRFXChannelComponent::setParameterId(const juce::Identifier& level)
{
    levelId = level;
    editor_components::setDoubleClickDefault(processor.getKit().getFx(), levelSlider, levelId,
                                             [](int stored) { return stored >> 8; });
    fxFace.addParameterIds({levelId});
    settingsFace.addParameterIds({Settings_GlobalModeMask});
}

// Uses the same fader width, top and bottom gap as the track strip, so the faders line up across
// strips of equal height.
void MRFXChannelComponent::resized()
{
    const int w = getWidth();
    nameLabel.setBounds(0, 0, w, std::min(getHeight(), kCaptionHeight));
    levelSlider.setBounds((w - kTrackFaderWidth) / 2, kSliderTop, kTrackFaderWidth,
                          std::max(0, getHeight() - kSliderTop - kSliderBottomGap));
}

MRInputChannelComponent::MRInputChannelComponent(MarrowinAudioProcessor& owner, int group, int first,
                                                 const juce::String& name)
    : MixerStrip(name), updateMeterSubscriptions([this](bool on) { subscribe(on); }), processor(owner),
      fxFace(owner, owner.getKit().getFx(),
             [this](const juce::Identifier& id, int v) {
                 // A null id would equal any of the four identifiers that is itself null, and so
                 // move a widget for no real parameter.
                 if (id.isNull())
                     return;
                 // The mono and stereo parameters drive the same two widgets, so the one reported
                 // last is what they show. The level goes in unshifted because this fader works in
                 // stored units; the pan still loses its 8 fraction bits.
                 if (id == levelId || id == stereoLevelId)
                     setFromModel(levelSlider, v);
                 else if (id == panId || id == stereoPanId)
                     setFromModel(panSlider, (v >> 8) - kPanCentre);
             }),
      settingsFace(owner, owner.getSettings(),
                   [this](const juce::Identifier& id, int v) {
                       if (id == Settings_GlobalModeMask)
                           showGlobalMode((v & 2) != 0);
                   }),
      meterGroup(group), firstChannel(first)
{
    addLevelSlider(levelSlider, juce::translate("Change the volume of the track."));
    panSlider.setScrollWheelEnabled(false);
    addAndMakeVisible(panSlider);
    firstMeter = makeMeter();
    secondMeter = makeMeter();
    addAndMakeVisible(*firstMeter);
    // Starts hidden, so the strip has one meter until its owner shows the second. Showing it does
    // not reach visibilityChanged, which reports on the strip itself, so updateMeterSubscriptions
    // has to be called afterwards.
    addChildComponent(*secondMeter);
    editor_components::setOnValueChangedHighRes(levelSlider, &fxFace, levelId, [](double) {});
    editor_components::setOnValueChangedBipolar(panSlider, &fxFace, panId, [](double) {});
}

MRInputChannelComponent::~MRInputChannelComponent()
{
    // Passing false removes both meters, whether or not they are visible.
    updateMeterSubscriptions(false);
}

void MRInputChannelComponent::subscribe(bool on)
{
    auto& publisher = processor.getSamplePublisher();
    // The second meter listens to the channel after the first: a firstChannel of 2 gives channels
    // 2 and 3. A hidden meter goes through removeListener even if it was never added.
    for (auto [meter, channel] : {std::pair{&firstMeter, firstChannel}, std::pair{&secondMeter, firstChannel + 1}})
    {
        if (on && (*meter)->isVisible())
            publisher.addListener(editor_core::SamplePublisher::kOutputGroup,
                meterGroup, channel, std::weak_ptr<editor_core::SampleSubscriberIfc>(*meter));
        else
            publisher.removeListener(*meter);
    }
}

void MRInputChannelComponent::visibilityChanged()
{
    updateMeterSubscriptions(isVisible());
}

void MRInputChannelComponent::setParameterIds(const juce::Identifier& level, const juce::Identifier& pan,
                                              const juce::Identifier& stereoLevel, const juce::Identifier& stereoPan)
{
    levelId = level;
    panId = pan;
    stereoLevelId = stereoLevel;
    stereoPanId = stereoPan;
    // The stored default is used as it is, since this fader's range is in stored units.
    editor_components::setDoubleClickDefault(processor.getKit().getFx(), levelSlider, levelId,
                                             [](int stored) { return stored; });
    fxFace.addParameterIds({levelId, panId, stereoLevelId, stereoPanId});
    settingsFace.addParameterIds({Settings_GlobalModeMask});
}

void MRInputChannelComponent::resized()
{
    const int w = getWidth();
    nameLabel.setBounds(0, 0, w, std::min(getHeight(), kCaptionHeight));
    // This strip has no mute rows, so the pan's top is a constant equal to the height the track
    // strip's layout arrives at.
    panSlider.setBounds(kPanInset, kInputPanTop, std::max(0, w - 2 * kPanInset), kPanHeight);
    const int x = (w - kFaderWidth) / 2;
    levelSlider.setBounds(x, kSliderTop, kFaderWidth, std::max(0, getHeight() - kSliderTop - kSliderBottomGap));
    const int m = meterLength(levelSlider);
    firstMeter->setBounds(x, kSliderTop, kMeterWidth, m);
    secondMeter->setBounds(x + kSecondMeterOffset, kSliderTop, kMeterWidth, m);
}

MRPatternChannelComponent::MRPatternChannelComponent(MarrowinAudioProcessor& owner, const juce::String& name)
    : MixerStrip(name), processor(owner), fxFace(owner, owner.getKit().getFx(), [this](const juce::Identifier& id, int v) {
          if (id == levelId)
              setFromModel(levelSlider, v >> 8);
      })
{
    addLevelSlider(levelSlider, juce::translate("Change the volume of the track."));
    editor_components::setOnValueChanged(levelSlider, &fxFace, levelId, [](double) {});
}

// Until this is called levelId is null and the fader has no parameter to follow.
void MRPatternChannelComponent::bindMasterLevel()
{
    levelId = FX_MasterLevel;
    editor_components::setDoubleClickDefault(processor.getKit().getFx(), levelSlider, levelId,
                                             [](int stored) { return stored >> 8; });
    fxFace.addParameterIds({levelId});
}

void MRPatternChannelComponent::resized()
{
    const int w = getWidth();
    nameLabel.setBounds(0, 0, w, std::min(getHeight(), kCaptionHeight));
    levelSlider.setBounds((w - kTrackFaderWidth) / 2, kSliderTop, kTrackFaderWidth,
                          std::max(0, getHeight() - kSliderTop - kSliderBottomGap));
}
} // namespace linqora::marrowin
