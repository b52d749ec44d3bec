/*
 * Builds the pages of a track's sound settings and implements the two-way binding that two of them
 * share. A value reported by the unit enters valueChanged, passes through the binding's shown
 * function and lands in the control. A user's change enters through a knob or combo listener or a
 * button's onClick, passes through written and leaves by setValueFromGui. A derived constructor
 * binds its controls before calling finishConstruction, which gathers the ids to listen to from
 * those bindings. The resized methods find their captions again by text.
 */
#include "models/pembrak/editor/track/SoundSettingsPages.h"

#include "models/pembrak/editor/panels/TrackRelations.h"
#include "models/pembrak/editor/track/SoundNamePanel.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr int kLastTrack = 11;

editor_core::MachineDataObject* soundOf(WembelAudioProcessor& processor, int track)
{
    return &processor.getWembelInterface().getKit().getSound(std::clamp(track, 0, kLastTrack));
}

// A toggle shown on for some raw values, written as one of two.
std::function<double(int)> onWhen(std::function<bool(int)> rule)
{
    // The raw value is reduced to on or off here, so different raw values can look alike, and
    // writtenAs cannot bring back which one it was.
    return [rule = std::move(rule)](int raw) { return rule(raw) ? 1.0 : 0.0; };
}
std::function<int(double)> writtenAs(int on, int off)
{
    return [on, off](double toggle) { return toggle != 0.0 ? on : off; };
}
// A combo box whose item id is the raw value plus an offset.
std::function<double(int)> itemFrom(int offset)
{
    // The offset keeps item ids above 0, which JUCE reserves for no selection: with an offset of
    // 1, raw 0 is item 1.
    return [offset](int raw) { return static_cast<double>(raw + offset); };
}
std::function<int(double)> rawFrom(int offset)
{
    // The inverse of itemFrom, provided that a binding passes the same offset to both.
    return [offset](double item) { return static_cast<int>(item) - offset; };
}
const std::function<double(int)> asShown = [](int raw) { return static_cast<double>(raw); };
// The cast cuts off fractions, which costs nothing for knobs set up by prepareKnob, as they move
// in steps of 1.
const std::function<int(double)> asWritten = [](double x) { return static_cast<int>(x); };

// Where the panel is too small, a size that would be negative becomes 0.
juce::Rectangle<int> box(int x, int y, int w, int h) { return {x, y, std::max(w, 0), std::max(h, 0)}; }
} // namespace

std::vector<SoundSettingsPage> makeSoundSettingsPages(WembelAudioProcessor& processor, int trackIndex)
{
    std::vector<SoundSettingsPage> pages;
    auto name = std::make_unique<SoundNamePanel>(processor, trackIndex);
    // Has to happen before the move below, which leaves name empty.
    name->setNameParameter(Sound_Name);
    pages.emplace_back(juce::translate("Presets"), std::move(name));
    pages.emplace_back(juce::translate("Portamento"), std::make_unique<PortamentoPanel>(&processor, trackIndex));
    // Both makers share one signature and supply their own titles; their order here is the order
    // of the pages.
    for (auto make : {&makeTrackLayersPage, &makeTrackChokesPage})
    {
        auto [title, page] = make(trackIndex, processor);
        pages.emplace_back(title, std::move(page));
    }
    pages.emplace_back(juce::translate("Other"), std::make_unique<OtherPanel>(&processor, trackIndex));
    return pages;
}

SoundSettingsPanel::SoundSettingsPanel(WembelAudioProcessor& processor, int trackIndex)
    : editor_core::MachineDataObject::Listener<int>(processor, soundOf(processor, trackIndex), {})
{
}

SoundSettingsPanel::~SoundSettingsPanel()
{
    stopTimer();
    for (auto& binding : bindings)
    {
        if (auto* knob = dynamic_cast<widgets::BaseKnob*>(binding.control))
            knob->removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
        else if (auto* combo = dynamic_cast<juce::ComboBox*>(binding.control))
            combo->removeListener(this);
        else if (auto* button = dynamic_cast<juce::Button*>(binding.control))
            button->onClick = nullptr;
    }
}

void SoundSettingsPanel::bind(const juce::Identifier& id, juce::Component& control, std::function<double(int)> shown,
                              std::function<int(double)> written)
{
    bindings.push_back({id, &control, std::move(shown), std::move(written)});
    if (auto* knob = dynamic_cast<widgets::BaseKnob*>(&control))
        knob->addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    else if (auto* combo = dynamic_cast<juce::ComboBox*>(&control))
        combo->addListener(this);
    else if (auto* button = dynamic_cast<juce::Button*>(&control))
        button->onClick = [this, button, id] {
            // The binding is looked up at each click instead of being captured, because bindings
            // is a vector and a later bind may move its elements.
            if (const auto* found = find(button))
                setValueFromGui(id, found->written(button->getToggleState() ? 1.0 : 0.0));
        };
    addAndMakeVisible(control);
}

widgets::SmallLabel& SoundSettingsPanel::addCaption(const juce::String& text, const juce::String& tooltip)
{
    auto caption = std::make_unique<widgets::SmallLabel>(juce::translate(text));
    caption->setJustificationType(juce::Justification::centredTop);
    if (tooltip.isNotEmpty())
        caption->setTooltip(juce::translate(tooltip));
    addAndMakeVisible(*caption);
    captions.push_back(std::move(caption));
    // The vector owns the caption through a pointer, so this reference stays valid when further
    // captions are added.
    return *captions.back();
}

widgets::SmallLabel* SoundSettingsPanel::getCaption(const juce::String& text) const
{
    // Both sides are translated, as addCaption stored the translated text. The resized methods
    // dereference the result directly, so a caption's string there must be the one given to
    // addCaption.
    for (const auto& caption : captions)
        if (caption->getText() == juce::translate(text))
            return caption.get();
    return nullptr;
}

void SoundSettingsPanel::prepareKnob(widgets::UnidirectionalKnob& knob, double low, double high,
                                     const juce::String& tooltip)
{
    // The step of 1 keeps the knob's values whole for the integer conversions of its binding.
    knob.setRange(low, high, 1.0);
    knob.showValueLabel = false;
    knob.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    if (tooltip.isNotEmpty())
        knob.setTooltip(juce::translate(tooltip));
    // The timer fades the highlights of the knobs in this list, so a knob that skips this method
    // would not fade.
    knobs.push_back(&knob);
}

void SoundSettingsPanel::finishConstruction()
{
    // A control bound after this point would have no id registered here, and so would not follow
    // the unit through this list.
    std::vector<juce::Identifier> ids;
    for (const auto& binding : bindings)
        ids.push_back(binding.id);
    addParameterIds(ids);
    setHue(kPanelHue);
    // Only a shown panel fades its highlights.
    if (isShowing())
        startTimer(kTimerMs);
}

const SoundSettingsPanel::Binding* SoundSettingsPanel::find(const juce::Component* control) const
{
    for (const auto& binding : bindings)
        if (binding.control == control)
            return &binding;
    return nullptr;
}

void SoundSettingsPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    for (const auto& binding : bindings)
    {
        // The loop goes on after a match, so two controls bound to one parameter are both updated.
        if (binding.id != id)
            continue;
        const double shown = binding.shown(value);
        if (auto* knob = dynamic_cast<widgets::BaseKnob*>(binding.control))
            knob->setValueFromModel(shown, juce::dontSendNotification);
        else if (auto* combo = dynamic_cast<juce::ComboBox*>(binding.control))
        {
            const int item = static_cast<int>(shown);
            // A raw value without an item clears the combo instead of leaving the old choice in
            // view. Mono Note Priority has items 1 to 3, so raw 3 asks for item 4, ends at id 0
            // and shows "N/A".
            combo->setSelectedId(combo->indexOfItemId(item) >= 0 ? item : 0, juce::dontSendNotification);
        }
        else if (auto* button = dynamic_cast<juce::Button*>(binding.control))
            button->setToggleState(shown != 0.0, juce::dontSendNotification);
    }
}

void SoundSettingsPanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    if (const auto* binding = find(&knob))
    {
        knob.updateChangeHighlight(-1.0f);
        setValueFromGui(binding->id, binding->written(value));
    }
}

void SoundSettingsPanel::comboBoxChanged(juce::ComboBox* combo)
{
    // Id 0 means that nothing is selected. Converting it would write raw -1 with an offset of 1,
    // or -61 for the octave.
    if (const auto* binding = find(combo); binding != nullptr && combo->getSelectedId() != 0)
        setValueFromGui(binding->id, binding->written(combo->getSelectedId()));
}

void SoundSettingsPanel::visibilityChanged()
{
    if (isVisible())
        startTimer(kTimerMs);
    else
        stopTimer();
}

void SoundSettingsPanel::timerCallback()
{
    // Thirty steps of 1/30, one per 30 ms tick, add up to 1.0 in about 0.9 seconds.
    for (auto* knob : knobs)
        knob->updateChangeHighlight(kHighlightStep);
}

PortamentoPanel::PortamentoPanel(WembelAudioProcessor* processor, Wembel::trackID_enum track)
    : SoundSettingsPanel(*processor, track)
{
    onOff.setTooltip(juce::translate("Enable or disable portamento."));
    // Read once and captured by value below, so the switch keeps this pair for the panel's whole
    // life.
    const auto values = getSwitchValues(getDataObject());
    bind(Sound_Portamento_Enabled, onOff, onWhen([off = values.off](int raw) { return raw > off; }),
         writtenAs(values.on, values.off));

    addCaption("Time", "Sets the time for the portamento.");
    prepareKnob(time, 1.0, 128.0, "Sets the time for the portamento.");
    // The scale is 256 raw units a step: raw 0 shows 1 and raw 32512 shows 128, which is written
    // back as 127 * 256 = 32512. The division is an integer one, so raw 300 shows 2 and its
    // remainder of 44 is lost once the knob is moved.
    bind(Sound_Portamento_Time, time, [](int raw) { return raw / 256 + 1.0; },
         [](double x) { return static_cast<int>(x - 1) * 256; });

    const juce::String amountTip =
        "This setting enables partial glides where just the final part of the interval is included in the glide. "
        "For example, a setting of 100 gives a full glide from start to finish. Lower values start the glide closer "
        "to the goal pitch. With polyphonic portamento on chords, this can result in a shorter and less messy glide.";
    addCaption("Amount", amountTip);
    prepareKnob(amount, 0.0, 100.0, amountTip);
    bind(Sound_Portamento_Amount, amount, asShown, asWritten);

    const juce::String legatoTip =
        "OFF. When you play notes, the pitch glides from the pitch of the last note played to the next new note "
        "played on the track. ON. When you play notes, the pitch glides from the pitch of the last note played and "
        "held (the last key pressed down and not yet released) to the pitch of the next new note played on the "
        "track.";
    addCaption("Legato Only", legatoTip);
    legatoOnly.setTooltip(juce::translate(legatoTip));
    // Raw 2 alone shows as on. A raw 1 looks the same as 0, and switching on and off again leaves
    // 0.
    bind(Sound_Portamento_Type, legatoOnly, onWhen([](int raw) { return raw == 2; }), writtenAs(2, 0));

    const juce::String styleTip =
        "GLIDE Ordinary continuous portamento. GLISSANDO Quantizes the portamento to semitones.";
    addCaption("Style", styleTip);
    style.addItem(juce::translate("Glide"), 1);
    style.addItem(juce::translate("Glissando"), 2);
    style.setTooltip(juce::translate(styleTip));
    // Raw 0 selects "Glide", item 1, and raw 1 selects "Glissando", item 2.
    bind(Sound_Portamento_Style, style, itemFrom(1), rawFrom(1));

    const juce::String slopeTip =
        "CONSTANT RATE. The pitch glides linearly at a constant rate. Longer glides take longer time to complete. "
        "CONSTANT TIME The pitch glides linearly, but the glide is completed in a specific time, regardless of the "
        "interval between the start and end notes. Glides over wider note intervals, therefore, have a higher rate.";
    addCaption("Slope", slopeTip);
    slope.addItem(juce::translate("Const. Rate"), 1);
    slope.addItem(juce::translate("Const. Time"), 2);
    slope.setTooltip(juce::translate(slopeTip));
    bind(Sound_Portamento_Slope, slope, itemFrom(1), rawFrom(1));

    const juce::String gatingTip =
        "OFF The glide continues after the key is released. ON The glide stops when the key is released.";
    addCaption("Gating", gatingTip);
    gating.setTooltip(juce::translate(gatingTip));
    bind(Sound_Portamento_Gating, gating, onWhen([](int raw) { return raw == 1; }), writtenAs(1, 0));

    finishConstruction();
}

PortamentoPanel::SwitchValues PortamentoPanel::getSwitchValues(const editor_core::MachineDataObject* sound)
{
    int low = 0, high = 0;
    // Without a sound, without a known range or with an empty one, the struct's default pair is
    // used.
    if (sound == nullptr || ! sound->getRange(Sound_Portamento_Enabled, low, high) || high <= low)
        return {};
    // The upper end comes first because the struct lists on before off.
    return {high, low};
}

// The knobs are members of this class and are destroyed before the base, so the timer that reaches
// them through pointers is stopped first.
PortamentoPanel::~PortamentoPanel() { stopTimer(); }

void PortamentoPanel::resized()
{
    const int W = std::max(0, getWidth() - 32);
    const int H = std::max(0, getHeight() - 32);
    // Height goes first to the captions, up to 16 pixels, and the controls share what remains in
    // A.
    const int m = std::min(H, 16);
    const int A = H - m;
    const int k = std::min(A, 32);
    const int first = std::min(W, 120);
    onOff.setBounds(16 + (first - 120) / 2, m + (A - 4) / 2, 120, 20);

    // From here x runs to the right as controls are placed. For a width of 664, W is 632, x starts
    // at 152 and ends at 568 after the two knobs, "Legato Only" and the two combos.
    int x = first + 16 + std::min(W - first, 16);
    // Captures x by reference, so the result shrinks with every advance; it counts up to the inner
    // right edge at 16 + W and stops at 0.
    const auto left = [&] { return std::max(16 + W - x, 0); };
    const int buttonY = m + 16 + (k - 16) / 2;
    for (auto* knob : {&time, &amount})
    {
        // Once the room has run out the width is 0, and the knob and its caption get empty bounds.
        const int width = std::min(left(), 50);
        getCaption(knob == &time ? "Time" : "Amount")->setBounds(box(x, 16, width, m));
        knob->setBounds(box(x, m + 16, width, k));
        x += width;
    }
    const int legatoWidth = std::min(left(), 100);
    getCaption("Legato Only")->setBounds(box(x, 16, legatoWidth, m));
    legatoOnly.setBounds(x + (legatoWidth - 24) / 2, buttonY, 24, 16);
    x += legatoWidth;
    for (auto* combo : {&style, &slope})
    {
        const int width = std::min(left(), 108);
        getCaption(combo == &style ? "Style" : "Slope")->setBounds(box(x, 16, width, m));
        combo->setBounds(x + 4 + (width - 108) / 2, m + 20 + (A - 50) / 2, 100, 29);
        x += width;
    }
    const int r = std::min(left(), 40);
    // Gating is anchored to the right edge instead of following x. At a width of 664 it takes 608
    // to 648, which leaves a gap of 40 after the combos.
    const int gx = 16 + W - r;
    getCaption("Gating")->setBounds(box(gx, 16, r, m));
    gating.setBounds(gx + (r - 24) / 2, buttonY, 24, 16);
}

OtherPanel::OtherPanel(WembelAudioProcessor* processor, Wembel::trackID_enum track)
    : SoundSettingsPanel(*processor, track)
{
    const juce::String bendTip =
        "Sets how much the pitch bend data from external MIDI devices affects the Pembrak.";
    addCaption("Pitch Bend Depth", bendTip);
    prepareKnob(pitchBendDepth, 0.0, 60.0, bendTip);
    // Has to follow prepareKnob, which switches the text box off; this knob shows its number at
    // the right.
    pitchBendDepth.setTextBoxStyle(juce::Slider::TextBoxRight, false, 32, 20);
    bind(Sound_PitchBendDepth, pitchBendDepth, asShown, asWritten);

    const juce::String octaveTip =
        "Sets the base octave of the Sound. This setting makes Sound locking more practical since you can control "
        "the octave setting on the Sound and minimize the need to transpose the sequencer notes to make two or more "
        "Sounds work together.";
    addCaption("Octave", octaveTip);
    // Twelve semitones an octave; the middle item's text ends in a blank.
    const char* octaves[] = {"-5", "-4", "-3", "-2", "-1", "0 ", "1", "2", "3", "4", "5"};
    // Ids are semitones plus 61, matching the offset of the binding below: "-5" is id 1 or raw
    // -60, "0 " is id 61 or raw 0, and "5" is id 121 or raw 60. A transposition between octaves,
    // such as raw 7, has no item and clears the combo.
    for (int i = 0; i < 11; ++i)
        octave.addItem(octaves[i], 1 + 12 * i);
    // Shows octave 0 until the sound's own value arrives through valueChanged.
    octave.setSelectedId(61, juce::dontSendNotification);
    octave.setTooltip(juce::translate(octaveTip));
    bind(Sound_Transpose, octave, itemFrom(61), rawFrom(61));

    const juce::String velocityTip =
        "Selects how MIDI velocity affects volume when playing the Sound from a MIDI keyboard.";
    addCaption("Velocity To Volume", velocityTip);
    int id = 1;
    for (const char* text : {"Off", "Slow", "Linear", "Fast"})
        velocityToVolume.addItem(juce::translate(text), id++);
    // Item 3 is "Linear", which stands for raw 2.
    velocityToVolume.setSelectedId(3, juce::dontSendNotification);
    velocityToVolume.setTooltip(juce::translate(velocityTip));
    bind(Sound_VelocityVolMode, velocityToVolume, itemFrom(1), rawFrom(1));

    addCaption("Legato");
    // Raw 3 alone shows as on, and switching off writes 2. A sound that held 0 or 1 therefore ends
    // at 2 after being switched on and off.
    bind(Sound_PlayMode, legato, onWhen([](int raw) { return raw == 3; }), writtenAs(3, 2));

    addCaption("Mono Note Priority");
    id = 1;
    for (const char* text : {"Last", "Low", "High"})
        monoNotePriority.addItem(juce::translate(text), id++);
    // Seen whenever valueChanged meets a raw value outside 0..2 and clears the selection.
    monoNotePriority.setTextWhenNothingSelected(juce::translate("N/A"));
    monoNotePriority.setTextWhenNoChoicesAvailable(juce::translate("N/A"));
    bind(Sound_MonoNotePriority, monoNotePriority, itemFrom(1), rawFrom(1));

    addCaption("Filter KeyTrack");
    prepareKnob(filterKeyTracking, 0.0, 100.0, {});
    bind(Sound_FilterKeyTracking, filterKeyTracking, asShown, asWritten);

    finishConstruction();
}

// Stops the timer while the knobs it fades still exist.
OtherPanel::~OtherPanel() { stopTimer(); }

void OtherPanel::resized()
{
    const int W = std::max(0, getWidth() - 32);
    const int H = std::max(0, getHeight() - 32);
    const int m = std::min(H, 16);
    const int k = std::min(H - m, 32);
    // Centres a band of 50 pixels below the captions and drops the combo by 4. With H = 66 and m =
    // 16 this gives 16 + 16 + 0 + 4 = 36.
    const int comboY = m + 16 + (H - m - 50) / 2 + 4;

    const int bendWidth = std::min(W, 90);
    getCaption("Pitch Bend Depth")->setBounds(box(16, 16, bendWidth, m));
    pitchBendDepth.setBounds(box(16, m + 16, bendWidth, k));

    int x = bendWidth + 16;
    const auto left = [&] { return std::max(16 + W - x, 0); };
    // Each call uses up to 108 pixels and moves x on, so the order of the calls is the order on
    // screen.
    const auto placeCombo = [&](juce::ComboBox& combo, const juce::String& caption) {
        const int width = std::min(left(), 108);
        getCaption(caption)->setBounds(box(x, 16, width, m));
        combo.setBounds(x + 4 + (width - 108) / 2, comboY, 100, 29);
        x += width;
    };
    placeCombo(octave, "Octave");
    placeCombo(velocityToVolume, "Velocity To Volume");
    const int legatoWidth = std::min(left(), 80);
    getCaption("Legato")->setBounds(box(x, 16, legatoWidth, m));
    legato.setBounds(x + (legatoWidth - 24) / 2, m + 16 + (k - 16) / 2, 24, 16);
    x += legatoWidth;
    placeCombo(monoNotePriority, "Mono Note Priority");

    const int keyWidth = std::min(left(), 90);
    // Anchored to the right edge like Gating on the portamento page, so spare width opens up
    // before this knob.
    const int kx = 16 + W - keyWidth;
    getCaption("Filter KeyTrack")->setBounds(box(kx, 16, keyWidth, m));
    filterKeyTracking.setBounds(box(kx, m + 16, keyWidth, k));
}
} // namespace linqora::pembrak
