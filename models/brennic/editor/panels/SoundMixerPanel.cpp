/*
 * Shows and edits a sound's mixer values together with the level of its track, which belongs to
 * the kit. The panel itself listens to the sound, and a second listener, kitListener, carries the
 * track level both ways. After construction bindParameters must supply the identifiers; it also
 * loads stored values into controls. Reports from the model move the controls without
 * notification, so they are not written back. The velocity button opens a menu and announces a
 * choice by a change message, on which the panel writes the curve.
 */
#include "models/brennic/editor/panels/SoundMixerPanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/IconFonts.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>

namespace linqora::brennic
{
namespace
{
const juce::Colour kFrame{0xff646464};
const juce::Colour kBrightGlyph{0xfff0f0f0};
const juce::Colour kDimGlyph{0xffa0a0a0};
constexpr float kIconFontHeight = 20.0f;
constexpr float kButtonGlyphPoints = 12.0f;
constexpr float kArrowFontHeight = 12.0f;
constexpr float kCurrentOptionHeight = 13.0f;
constexpr float kOtherOptionHeight = 11.0f;
constexpr int kAutoRepeatMs = 300;
// The menu's ids: "OFF" is 1, curve n is n + 1.
constexpr int kFirstCurveItem = 2;

constexpr int kMargin = 8;
constexpr int kTop = kMargin + 14;
constexpr int kCaptionHeight = 20;
constexpr int kKnobHeight = 54;
constexpr int kSendHeight = 57;
constexpr int kVelocityColumn = 98;
constexpr int kSendColumn = 62;
constexpr int kButtonWidth = 52;
constexpr int kButtonHeight = 21;
constexpr int kButtonRise = 15;

int clampedAtZero(int value) { return std::max(value, 0); }

// The page of the sound's track in the modulation menu: 1..4.
ModulationPopupMenu::TargetPage pageOf(const Brennic::Sound& sound) { return sound.getTrackIndex().value_or(0) + 1; }

// The inset applies on all four sides. A component smaller than two insets gets an empty area
// instead of a negative size.
juce::Rectangle<float> textAreaOf(const juce::Component& component)
{
    const float inset = VelButtonCombo::kTextInset;
    return {inset, inset, std::max(0.0f, static_cast<float>(component.getWidth()) - 2.0f * inset),
            std::max(0.0f, static_cast<float>(component.getHeight()) - 2.0f * inset)};
}
} // namespace

// ---------------------------------------------------------------------------

VelButtonCombo::FontPopupOption::FontPopupOption(const juce::String& glyphText, bool isCurrent)
    : juce::PopupMenu::CustomComponent(true), glyph(glyphText), current(isCurrent)
{
}

void VelButtonCombo::FontPopupOption::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = kIdealWidth;
    idealHeight = kIdealHeight;
}

void VelButtonCombo::FontPopupOption::paint(juce::Graphics& g)
{
    if (isItemHighlighted())
    {
        g.setColour(kFrame);
        g.fillRect(getLocalBounds());
    }
    // The current option stands out by both brightness and size, 13 against 11, because the menu
    // draws no tick for a custom item like this.
    g.setColour(current ? kBrightGlyph : kDimGlyph);
    g.setFont(widgets::getVostrelIconFont(current ? kCurrentOptionHeight : kOtherOptionHeight));
    g.drawText(glyph, textAreaOf(*this), juce::Justification::centredLeft, true);
}

// ---------------------------------------------------------------------------

VelButtonCombo::VelButtonCombo() = default;

// This only stores and repaints and sends no message. That lets valueChanged use it for reports
// from the model without causing a write; showPopup sends the message itself after a user's
// choice.
void VelButtonCombo::setValue(int curve)
{
    value = curve;
    repaint();
}

// "Off" is shown as a word and needs the text font, while the curves are glyphs of the icon font.
// The point height set last decides the size, so the 20 passed first is replaced by 12 points.
juce::Font VelButtonCombo::fontFor(int curve) const
{
    if (curve == off)
        return textFont;
    return widgets::getVostrelIconFont(kIconFontHeight).withPointHeight(kButtonGlyphPoints);
}

void VelButtonCombo::paint(juce::Graphics& g)
{
    g.setColour(kFrame);
    g.drawRect(getLocalBounds(), 1);

    g.setColour(kBrightGlyph);
    g.setFont(fontFor(value));
    g.drawText(textOf(value), textAreaOf(*this), juce::Justification::centredLeft, true);

    // isEnabled also asks the parents.
    const juce::Colour arrow = findColour(juce::ComboBox::arrowColourId);
    // Disabling scales the alpha the arrow colour already has, so a translucent colour grows
    // fainter still instead of jumping to a fixed value.
    const float factor = isEnabled() ? 1.0f : kDisabledArrowAlpha;
    const int alpha = std::min(255, juce::roundToInt(arrow.getAlpha() * factor));
    g.setColour(arrow.withAlpha(static_cast<juce::uint8>(alpha)));
    g.setFont(widgets::getFontAwesome(kArrowFontHeight));
    const int arrowWidth = std::min(kArrowWidth, getWidth());
    // The arrow points up while the menu is open and down otherwise, so a change of menuOpen has
    // to be followed by a repaint.
    const juce::juce_wchar glyph = menuOpen ? 0xf106 : 0xf107;
    g.drawText(juce::String::charToString(glyph), getWidth() - arrowWidth, 0, arrowWidth, getHeight(),
               juce::Justification::centred, false);
}

void VelButtonCombo::mouseDown(const juce::MouseEvent& e)
{
    juce::Desktop::getInstance().beginDragAutoRepeat(kAutoRepeatMs);
    // Ignores presses while disabled, context-menu clicks, events from other components and
    // presses while a menu is open or about to open. Since menuOpen is set before the menu is
    // posted, a quick second press can't queue another one.
    if (! isEnabled() || e.mods.isPopupMenu() || e.eventComponent != this || menuOpen)
        return;
    menuOpen = true;
    repaint();
    // Opened once the press is over, so that the menu takes the mouse cleanly.
    postPopup(*this, &VelButtonCombo::showPopup);
}

void VelButtonCombo::showPopup()
{
    juce::PopupMenu menu;
    // A popup menu returns 0 when it is dismissed, so no item may use 0 as its id. This is why the
    // ids are one higher than the curve values.
    menu.addItem(1, "OFF", true, value == off);
    const char* const titles[] = {"Logarithmic", "Linear", "Exponential"};
    // The second curve, for example, gets id 3 and titles[1], and a result of 3 turns back into
    // value 2. The option paints just its glyph, so the title is what carries the curve's name in
    // words.
    for (int curve = logarithmic; curve <= exponential; ++curve)
        menu.addCustomItem(curve + 1, std::make_unique<FontPopupOption>(texts[curve], value == curve), nullptr,
                           titles[curve - 1]);
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(this)
                             .withMinimumWidth(getWidth())
                             .withItemThatMustBeVisible(kFirstCurveItem)
                             .withStandardItemHeight(getHeight())
                             .withMaximumNumColumns(1);
    // The result arrives later, when the button may already be gone with its panel. The safe
    // pointer then yields null and the callback returns without touching it.
    juce::Component::SafePointer<VelButtonCombo> safe(this);
    editor_components::getMenuRunner().showPlaced(std::move(menu), options, [safe](int result) {
        VelButtonCombo* button = safe.getComponent();
        if (button == nullptr)
            return;
        // Cleared before the result is looked at, so that a dismissed menu also frees the button.
        // Otherwise mouseDown would ignore every later press.
        button->menuOpen = false;
        button->repaint();
        if (result <= 0)
            return;
        // Also the current curve again: its owner writes it once more.
        button->setValue(result - 1);
        // The new value has to be in place before this message, because the panel reads it back
        // with getValue. The empty identifier does no harm, as the panel checks only which control
        // sent the message.
        button->sendChangeMessage(juce::Identifier());
    });
}

// ---------------------------------------------------------------------------

SoundMixerPanel::TrackLevelListener::TrackLevelListener(SoundMixerPanel& panel, BrennicAudioProcessor& processor,
                                                        Brennic::Kit& kitObject)
    : Listener(processor, &kitObject, {}), owner(panel)
{
}

// A sound without a track index counts as track 0 and so gets page 1 of the modulation menu. The
// kit listener starts with no identifiers and receives the track level's in bindParameters.
SoundMixerPanel::SoundMixerPanel(BrennicAudioProcessor& processor, Brennic::Sound& sound)
    : SoundPanel(processor, sound, pageOf(sound), kSources), kit(processor.getKit()),
      kitListener(*this, processor, processor.getKit())
{
    juce::Value& wheel = processor.getPreferences()->getSliderMouseWheelValue();

    addSend(chorusSend, juce::translate(
                            "Sets the synth track signal level that will be sent to the Corvane Chorus effect."));
    addSend(delaySend,
            juce::translate("Sets the synth track signal level that will be sent to the Brastel Delay effect."));
    addSend(reverbSend,
            juce::translate("Sets the synth track signal level that will be sent to the Nimbrel Reverb effect."));
    // The chorus send keeps its own wheel setting.
    delaySend.referToValue(wheel);
    reverbSend.referToValue(wheel);

    addKnob(ampVolumeKnob,
            juce::translate("Sets the volume of the sound. This parameter is separate from the Track gain level."));
    addKnob(trackLevelKnob, juce::translate("Sets the Track volume. This control can also be found on the Level "
                                            "Mixer (Kit general settings page)."));
    addKnob(panKnob, juce::translate("Positions the Sound of the synth track in the stereo field."));
    addKnob(accentKnob, juce::translate("Accent impacts the volume and filter envelope behavior when a note is "
                                        "trigged. Set which notes to accent on the step sequencer (Accent page)."));
    ampVolumeKnob.setCompact(false);
    trackLevelKnob.setCompact(false);

    addAndMakeVisible(velocityButton);
    velocityButton.setTooltip(juce::translate("Selects how the keyboard velocity (Halvern) or velocity over MIDI "
                                              "affects the volume of the Sound."));
    // The button is not bound through setOnValueChanged like the sliders; its choices arrive in
    // changeListenerCallback. The destructor takes the registration back.
    velocityButton.addChangeListener(this);

    // A user's change lights the control up and is written.
    const auto lit = [](auto& control) { return [&control](double) { control.updateChangeHighlight(-1.0f); }; };
    setOnValueChanged(chorusSend, this, chorusSendId, lit(chorusSend));
    setOnValueChanged(delaySend, this, delaySendId, lit(delaySend));
    setOnValueChanged(reverbSend, this, reverbSendId, lit(reverbSend));
    setOnValueChanged(ampVolumeKnob, this, ampVolumeId, lit(ampVolumeKnob));
    // The track level goes through the kit's listener, since its value lives in the kit. Passing
    // the panel here would address the sound instead.
    setOnValueChanged(trackLevelKnob, &kitListener, trackLevelId, lit(trackLevelKnob));
    // Pan is the one control centred on zero, so it takes the bipolar variant, in line with the
    // bipolar conversion in valueChanged and for its default.
    setOnValueChangedBipolar(panKnob, this, panId, lit(panKnob));
    setOnValueChanged(accentKnob, this, accentId, lit(accentKnob));

    addCaptions({&delayCaption, &chorusCaption, &reverbCaption, &panCaption, &accentCaption, &ampVolumeCaption,
                 &trackLevelCaption, &velocityCaption});
    // Accent, track level and the velocity curve have no row here, so adding a control to the
    // panel does not by itself put it in this order.
    setMenuOrder({{&chorusSend, &chorusSendId},
                  {&delaySend, &delaySendId},
                  {&reverbSend, &reverbSendId},
                  {&ampVolumeKnob, &ampVolumeId},
                  {&panKnob, &panId}});
    // The three sends are absent from this list, and timerCallback advances their highlights
    // itself.
    setHighlighted({&panKnob, &accentKnob, &ampVolumeKnob, &trackLevelKnob});
    startListening();
}

SoundMixerPanel::~SoundMixerPanel() { velocityButton.removeChangeListener(this); }

// The range has to be set before any value arrives: a JUCE slider starts with 0 to 10 and would
// cut a stored 100 down to 10. The step of 1 keeps the sends on whole numbers.
void SoundMixerPanel::addSend(juce::Slider& send, const juce::String& tooltip)
{
    addAndMakeVisible(send);
    send.setRange(0.0, 127.0, 1.0);
    send.setTooltip(tooltip);
}

// Assigns the identifiers first, then registers them, then sets defaults and loads stored values,
// since the later steps all use the earlier ones. The sound is passed only to be checked against
// the panel's own. A null track level is allowed and leaves that knob unconnected.
void SoundMixerPanel::bindParameters(Brennic::Sound& sound, const juce::Identifier& trackLevel)
{
    // The panel listens to the sound it was made with.
    jassert(&sound == &data);
    juce::ignoreUnused(sound);
    chorusSendId = Sound_FxChorusSend;
    delaySendId = Sound_FxDelaySend;
    reverbSendId = Sound_FxReverbSend;
    ampVolumeId = Sound_AmpVolume;
    trackLevelId = trackLevel;
    panId = Sound_AmpPan;
    accentId = Sound_AccentLevel;
    velocityModeId = Sound_VelocityVolMode;
    addParameterIds({chorusSendId, delaySendId, reverbSendId, ampVolumeId, velocityModeId, accentId, panId});
    if (! trackLevelId.isNull())
        kitListener.addParameterIds({trackLevelId});

    const std::pair<juce::Slider*, const juce::Identifier*> stored[] = {
        {&chorusSend, &chorusSendId}, {&delaySend, &delaySendId}, {&reverbSend, &reverbSendId},
        {&ampVolumeKnob, &ampVolumeId}};
    // When the sound holds no value, getValue fails and the control keeps its position. Loading is
    // silent, so merely opening the panel writes nothing.
    for (const auto& [control, id] : stored)
    {
        setDefault(*control, *id, unipolar);
        if (int value = 0; data.getValue(*id, value))
            control->setValue(unipolar(value), juce::dontSendNotification);
    }
    setDefault(panKnob, panId, bipolar);
    setDefault(accentKnob, accentId, unipolar);
    if (! trackLevelId.isNull())
    {
        // Both the double-click default and the starting value come from the kit, which is why
        // this knob is not a row of the table above.
        editor_components::setDoubleClickDefault(kit, trackLevelKnob, trackLevelId, unipolar);
        if (int value = 0; kit.getValue(trackLevelId, value))
            trackLevelKnob.setValue(unipolar(value), juce::dontSendNotification);
    }
}

void SoundMixerPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Identifiers that are not yet bound are null as well, so a null one would match the first
    // comparison and move the chorus send.
    if (id.isNull())
        return;
    const int shown = unipolar(value);
    if (id == chorusSendId)
        chorusSend.setValueFromModel(shown, juce::dontSendNotification);
    else if (id == delaySendId)
        delaySend.setValueFromModel(shown, juce::dontSendNotification);
    else if (id == reverbSendId)
        reverbSend.setValueFromModel(shown, juce::dontSendNotification);
    else if (id == ampVolumeId)
        ampVolumeKnob.setValueFromModel(shown, juce::dontSendNotification);
    else if (id == panId)
        panKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == accentId)
        accentKnob.setValueFromModel(shown, juce::dontSendNotification);
    else if (id == velocityModeId)
        // The curve's word is not shifted.
        velocityButton.setValue(value);
}

// Called for the kit's reports, which don't pass through valueChanged. The null test matters when
// no track level was bound, because two null identifiers compare equal.
void SoundMixerPanel::trackLevelChanged(const juce::Identifier& id, int value)
{
    if (! id.isNull() && id == trackLevelId)
        trackLevelKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
}

void SoundMixerPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // The curve is written as it stands, without the shift the knobs use, matching the way
    // valueChanged hands it to the button.
    if (source == &velocityButton)
        write(velocityModeId, velocityButton.getValue());
}

void SoundMixerPanel::timerCallback()
{
    SoundPanel::timerCallback();
    chorusSend.updateChangeHighlight(kFadeStep);
    delaySend.updateChangeHighlight(kFadeStep);
    reverbSend.updateChangeHighlight(kFadeStep);
}

void SoundMixerPanel::resized()
{
    // The top margin is larger than the others, 22 pixels. A panel 130 high leaves 100: 20 for the
    // captions and a row of 80 that starts at y 42.
    const int width = clampedAtZero(getWidth() - 2 * kMargin);
    const int height = clampedAtZero(getHeight() - kTop - kMargin);
    const int caption = std::min(height, kCaptionHeight);
    const int rowTop = kTop + caption;
    const int row = height - caption;

    // Pan and accent an eighth of the width each, then the curve button's
    // column and the five of the sends and levels while the width lasts.
    const std::array<int, 8> widest{width / 8, width / 8, kVelocityColumn, kSendColumn, kSendColumn,
                                    kSendColumn, kSendColumn, kSendColumn};
    std::array<juce::Rectangle<int>, 8> columns;
    int x = kMargin;
    for (size_t i = 0; i < columns.size(); ++i)
    {
        // Each column takes its width or whatever is left, so x can't pass the right margin. With
        // a width of 480, pan and accent get 60 each, velocity 98, the next four 62 each and the
        // track level the remaining 14. From 544 upwards all of them fit in full.
        const int w = std::min(kMargin + width - x, widest[i]);
        columns[i] = {x, kTop, w, height};
        x += w;
    }
    // The names index the columns, so their order must match both the widths above and the
    // captions below. Moving a control means changing all three.
    enum Column
    {
        pan,
        accent,
        velocity,
        chorus,
        delay,
        reverb,
        ampVolume,
        trackLevel
    };
    juce::Label* const captions[] = {&panCaption,   &accentCaption, &velocityCaption,  &chorusCaption,
                                     &delayCaption, &reverbCaption, &ampVolumeCaption, &trackLevelCaption};
    for (size_t i = 0; i < columns.size(); ++i)
        captions[i]->setBounds(columns[i].withHeight(caption));

    const int knob = std::min(row, kKnobHeight);
    const int send = std::min(row, kSendHeight);
    const auto below = [&](Column column, int h) { return columns[column].withY(rowTop).withHeight(h); };
    panKnob.setBounds(below(pan, knob));
    accentKnob.setBounds(below(accent, knob));
    chorusSend.setBounds(below(chorus, send));
    delaySend.setBounds(below(delay, send));
    // Trimmed by 2 pixels on each side, or by half the width if the column is narrower than that,
    // so a squeezed column can't end up with a negative width.
    reverbSend.setBounds(below(reverb, send).reduced(std::min(2, columns[reverb].getWidth() / 2), 0));
    ampVolumeKnob.setBounds(below(ampVolume, knob));
    trackLevelKnob.setBounds(below(trackLevel, knob));

    const auto& column = columns[velocity];
    const int buttonWidth = std::min(kButtonWidth, column.getWidth());
    // Centred across its column: 98 wide with a button of 52 leaves 23 on each side. In a row of
    // 80 the button starts 25 below the row's top and ends at 46, so its middle sits slightly
    // above the row's.
    velocityButton.setBounds(column.getX() + (column.getWidth() - buttonWidth) / 2,
                             rowTop + row / 2 - kButtonRise, buttonWidth, kButtonHeight);
}
} // namespace linqora::brennic
