/*
 * Keeps the amp envelope's boxes, graphs, displays and switches in step with each other and with
 * the data object. Reported values enter through valueChanged, which sets the boxes without
 * notification; edits leave through send, from the box listener, the graph callbacks, the
 * switches, or the panel's calls to knobEdited and modeChosen. Stage values are whole numbers on
 * screen and 256 times that in the data, while volume and sends pass unscaled. Ids must be set
 * before a reported value can match, and a change of mode needs a new layout, because the AHD and
 * ADSR value rows differ.
 */
#include "models/pembrak/editor/panels/AmpEnvelopeControls.h"

#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr int kHue = 13;
constexpr int kCaptionColourId = 0x200110E;
// Step for one fadeHighlights call, so thirty calls add up to 1.
constexpr float kHighlightStep = 1.0f / 30.0f;

// One value row: its top, the caption height g and what is left below, r.
struct Row
{
    // Takes 4 px off the height, gives the caption up to 12 of what is left and the remainder to
    // r: a height of 44 gives g = 12 and r = 28, a height of 10 gives 6 and 0.
    Row(int top, int height) : top(top), g(std::min(std::max(height - 4, 0), 12)), r(std::max(height - 4, 0) - g) {}

    int captionBottom() const { return top + g; }
    // Holds back 8 px of r for the display below, so r = 28 gives a 20 px box. With r at 8 or less
    // the height is 0, not negative.
    int boxHeight() const { return r - std::min(r, 8); }

    void placeValue(int x, int w, juce::Component& caption, juce::Component& box, int inset,
                    juce::Component& display) const
    {
        caption.setBounds(x, top, std::max(w, 0), g);
        box.setBounds(x + inset, captionBottom(), std::max(w - 2 * inset, 0), boxHeight());
        // The display overlaps the box's lower edge by 2 px. With r below 8 it also moves up by
        // half of what is lacking: r = 4 adds another -2.
        const int displayTop = captionBottom() + boxHeight() + (r < 8 ? (r - 8) / 2 : 0) - 2;
        display.setBounds(x + (w - 24) / 2, displayTop, 24, 8);
    }

    void placeSwitch(int x, int w, juce::Component& caption, int captionWidth, juce::Component& button,
                     juce::Component& line, int lineLength) const
    {
        caption.setBounds(x, top, std::max(captionWidth, 0), g);
        // Half the space left around an 8 px button, with r capped at 24. For r = 28, k is 8: the
        // button starts 6 px below the caption, and the line at 10 px meets its middle.
        const int k = (r < 24 ? r - 8 : 16) / 2;
        const int buttonX = x + (w - 16) / 2;
        button.setBounds(buttonX, captionBottom() + k - 2, 16, 8);
        line.setBounds(buttonX - lineLength, captionBottom() + k + 2, lineLength, 1);
    }

    // The order of declaration matters: members are initialised in this order, and the initialiser
    // of r reads g.
    int top, g, r;
};
} // namespace

// Adds one button per mode in list order, so a button's index is the mode number that modeChosen
// writes. Reordering a list changes the meaning of values already written.
AmpModeButtonGroup::AmpModeButtonGroup(std::initializer_list<Mode> modes) : widgets::RadioButtonSelector({})
{
    for (const auto& mode : modes)
    {
        addFontButton(mode.glyph, widgets::getVostrelIconFont);
        // Relies on addFontButton appending, so that back() is the button of the current mode.
        auto& button = *buttons.back();
        button.setTooltip(juce::translate(mode.tooltip));
        if (auto* glyphButton = dynamic_cast<widgets::FontButton*>(&button))
            glyphButton->glyphHeight = 17;
    }
    buttonBounds = {0, 0, 24, 20};
    setSelectedIndex(0, false);
    repaint();
}

TrackAmpModeButtonGroup::TrackAmpModeButtonGroup()
    : AmpModeButtonGroup({{"?", "Click to select AHD envelope."}, {"<", "Click to select ADSR envelope."}})
{
}

// Two AHD shapes come before ADSR, so this group needs Options::ahdModes = 2; with the default of
// 1, isAhd() would be false for index 1.
MasterAmpModeButtonGroup::MasterAmpModeButtonGroup()
    : AmpModeButtonGroup({{"E", "Click to select inverted AHD envelope."},
                          {"?", "Click to select AHD envelope."},
                          {"<", "Click to select ADSR envelope."}})
{
}

// Makes the controls children of the owner, though they stay members of this object. The callbacks
// capture this, so the object must keep its address for as long as a graph or button can call
// back.
AmpEnvelopeControls::AmpEnvelopeControls(juce::Component& owner, std::unique_ptr<AmpModeButtonGroup> selector,
                                         Send sendValue, juce::Value& mouseWheel, Options chosen)
    : attackLabel(juce::translate("Attack")), holdLabel(juce::translate("Hold")), decayLabel(juce::translate("Decay")),
      sustainLabel(juce::translate("Sustain")), releaseLabel(juce::translate("Release")),
      resetLabel(juce::translate("Reset")), noteLabel(juce::translate("Note")), infLabel(juce::translate("Inf")),
      titleLabel(juce::translate("Amp Envelope")), volumeLabel(juce::translate("Volume")),
      delaySendLabel(juce::translate("Delay Send")), reverbSendLabel(juce::translate("Reverb Send")),
      modeSelector(std::move(selector)), send(std::move(sendValue)), options(chosen)
{
    const auto graphTip = juce::translate("Click and drag the points to change the envelope settings.");
    owner.addAndMakeVisible(ahdGraph);
    ahdGraph.setTooltip(graphTip);
    ahdGraph.holdOffValue = 1.0f;
    ahdGraph.setModeText(juce::translate("Note"));
    ahdGraph.onAttackChanged = [this] { fromAhdGraph(attackBox, attackDisplay, ids.attack, ahdGraph.attack, nullptr); };
    ahdGraph.onHoldChanged = [this] { fromAhdGraph(holdBox, holdDisplay, ids.hold, ahdGraph.hold, &holdAuto); };
    ahdGraph.onDecayChanged = [this] { fromAhdGraph(decayBox, decayDisplay, ids.decay, ahdGraph.decay, &decayInf); };
    // Matches the selector's starting index of 0 until a mode is chosen or reported.
    ahdGraph.flipped = options.firstModeInverted;

    owner.addAndMakeVisible(adsrGraph);
    adsrGraph.setTooltip(graphTip);
    // Refers into adsrGraph, a member, so the callbacks that capture it by reference can use it as
    // long as the graph exists.
    auto& envelope = adsrGraph.envelope;
    adsrGraph.onAttackChanged = [this, &envelope] {
        fromAdsrGraph(attackBox, attackDisplay, ids.attack, envelope.attack);
    };
    adsrGraph.onDecayChanged = [this, &envelope] { fromAdsrGraph(decayBox, decayDisplay, ids.decay, envelope.decay); };
    adsrGraph.onSustainChanged = [this, &envelope] {
        fromAdsrGraph(sustainBox, sustainDisplay, ids.sustain, envelope.sustain);
    };
    adsrGraph.onReleaseChanged = [this, &envelope] {
        fromAdsrGraph(releaseBox, releaseDisplay, ids.release, envelope.release);
    };

    for (auto* caption : {&attackLabel, &holdLabel, &decayLabel, &volumeLabel, &noteLabel, &infLabel, &resetLabel,
                          &sustainLabel, &releaseLabel, &delaySendLabel, &reverbSendLabel})
    {
        owner.addAndMakeVisible(*caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }

    noteButton.setTooltip(
        juce::translate("Auto setting means the hold phase lasts as long as the note on event lasts."));
    infButton.setTooltip(juce::translate("Infinite setting means there is no decay."));
    resetButton.setTooltip(juce::translate("Toggle if the envelope should restart when triggered."));
    for (auto* button : {&noteButton, &infButton, &resetButton})
        owner.addAndMakeVisible(*button);
    // Reset writes its value right here, while clicks on Note and Inf go through switchClicked. On
    // is sent as 256, which is 1 in the scaled form.
    resetButton.onClick = [this] {
        const bool on = resetButton.getToggleState();
        ahdGraph.markerVisible = on;
        ahdGraph.repaint();
        adsrGraph.setMarkerVisible(on);
        adsrGraph.repaint();
        send(ids.restart, on ? 256 : 0);
    };

    owner.addAndMakeVisible(*modeSelector);

    const std::pair<widgets::TextBoxSlider*, const char*> boxes[] = {
        {&attackBox, "Sets the attack time."},
        {&holdBox, "Sets the hold time. Auto setting means the hold phase lasts as long as the note on event lasts."},
        {&decayBox, "Sets the decay time."},
        {&sustainBox, "Sets the sustain time."},
        {&releaseBox, "Sets the release time."}};
    for (const auto& [box, tip] : boxes)
    {
        owner.addAndMakeVisible(*box);
        box->setTooltip(juce::translate(tip));
        box->setRange(0.0, 127.0, 1.0);
        box->addListener(this);
    }
    holdBox.setSpecialText("Not");
    decayBox.setSpecialText("Inf");
    // Replaces the range the loop gave this box, so its highest value is 126 and not 127.
    decayBox.setRange(0.0, 126.0, 1.0);

    const auto& colours = widgets::hueColoursOf(owner, kHue);
    for (auto* display : {&attackDisplay, &holdDisplay, &decayDisplay, &sustainDisplay, &releaseDisplay})
        owner.addAndMakeVisible(*display);

    delaySendSlider.setTooltip(juce::translate("Sets the signal level that will be sent to the Delay effect."));
    reverbSendSlider.setTooltip(juce::translate("Sets the signal level that will be sent to the Reverb effect."));
    for (auto* slider : std::initializer_list<widgets::DrawnSlider*>{&delaySendSlider, &reverbSendSlider})
    {
        owner.addAndMakeVisible(*slider);
        slider->addListener(this);
        // The upper end is 127 * 256, the scale of the data object itself, which is why
        // sliderValueChanged sends these two without multiplying.
        slider->setRange(0.0, 32512.0, 0.01);
        slider->referToValue(mouseWheel);
    }

    // No listener is added to the knob here; its edits have to be passed to knobEdited.
    owner.addAndMakeVisible(volumeKnob);
    volumeKnob.setName("Amp");
    volumeKnob.setTooltip(
        juce::translate("Sets the volume of the sound. This parameter is separate from the Track gain level."));
    volumeKnob.referToValue(mouseWheel);

    owner.addAndMakeVisible(titleLabel);
    titleLabel.setJustificationType(juce::Justification::centredBottom);
    titleLabel.setColour(kCaptionColourId, colours.bright);

    for (auto& line : connectorLines)
    {
        owner.addAndMakeVisible(line);
        line.setColour(widgets::RectangleWidget::kColourId, colours.dim);
    }
    // Each toBack call puts its component beneath all earlier ones, so the order decides the
    // stacking: the attack box ends lowest, then decay, then hold, with the connector lines above
    // these three boxes and below the other controls.
    for (auto& line : connectorLines)
        line.toBack();
    holdBox.toBack();
    decayBox.toBack();
    attackBox.toBack();
}

// Undoes the constructor's addListener calls while the controls, being members, still exist.
AmpEnvelopeControls::~AmpEnvelopeControls()
{
    for (auto* box : {&attackBox, &holdBox, &decayBox, &sustainBox, &releaseBox})
        box->removeListener(this);
    delaySendSlider.removeListener(this);
    reverbSendSlider.removeListener(this);
}

// The callbacks and listeners read ids when they run, so new ids apply from the next edit without
// any rewiring.
void AmpEnvelopeControls::setIds(const Ids& newIds)
{
    ids = newIds;
}

void AmpEnvelopeControls::applyDefaults(const editor_core::MachineDataObject& data, bool all)
{
    // Leaves the control's old return value in place if the id is unset or the data has no
    // default. Scaled defaults lose their low byte, so 16384 becomes 64 in a box. The Alt modifier
    // makes a single click return to the default too.
    const auto take = [&data](juce::Slider& control, const juce::Identifier& id, bool scaled) {
        int value = 0;
        if (id.isValid() && data.getDefaultValue(id, value))
            control.setDoubleClickReturnValue(true, scaled ? value >> 8 : value, juce::ModifierKeys::altModifier);
    };
    take(attackBox, ids.attack, true);
    take(holdBox, ids.hold, true);
    take(decayBox, ids.decay, true);
    if (! all)
        return;
    take(volumeKnob, ids.volume, false);
    take(delaySendSlider, ids.delaySend, false);
    take(reverbSendSlider, ids.reverbSend, false);
    take(sustainBox, ids.sustain, true);
    take(releaseBox, ids.release, true);
}

// The toggle takes the value first, because both the box's enabled state and the button's state
// are read back from it. The box is locked while the stage is infinite. Nothing notifies, so a
// value from the data object is not sent back to it.
void AmpEnvelopeControls::showInfinite(InfinityToggle& toggle, juce::Slider& box, juce::Button& button, int v)
{
    toggle.value = v;
    box.setValue(toggle.value, juce::dontSendNotification);
    box.setEnabled(! toggle.isInfinite());
    button.setToggleState(toggle.isInfinite(), juce::dontSendNotification);
}

bool AmpEnvelopeControls::valueChanged(const juce::Identifier& id, int value)
{
    // Ids not yet given are invalid as well, so without this test an invalid id would compare
    // equal to one of them and move the wrong control.
    if (! id.isValid())
        return false;
    // Drops the low byte: 25700 becomes 100. Stages and mode use c; volume, sends and restart use
    // the full value.
    const int c = value >> 8;
    if (id == ids.decay)
    {
        showOnDisplay(decayDisplay, c);
        showInfinite(decayInf, decayBox, infButton, c);
        ahdGraph.decay = static_cast<float>(c);
        ahdGraph.repaint();
        adsrGraph.setDecay(c);
        adsrGraph.repaint();
    }
    else if (id == ids.attack)
    {
        showOnDisplay(attackDisplay, c);
        attackBox.setValue(c, juce::dontSendNotification);
        ahdGraph.attack = static_cast<float>(c);
        ahdGraph.repaint();
        // The attack is written straight into the envelope, so updateShape has to follow; decay,
        // sustain and release go through the graph's setters.
        adsrGraph.envelope.attack = c;
        adsrGraph.updateShape();
        adsrGraph.repaint();
    }
    else if (id == ids.hold)
    {
        showOnDisplay(holdDisplay, c);
        showInfinite(holdAuto, holdBox, noteButton, c);
        ahdGraph.hold = static_cast<float>(c);
        ahdGraph.repaint();
    }
    else if (id == ids.volume)
    {
        // The knob gets the full value in both places, so the low byte that the boxes drop is kept
        // here.
        volumeKnob.highResValue = value;
        volumeKnob.setValueFromModel(value, juce::dontSendNotification);
        volumeKnob.valueChanged();
    }
    else if (id == ids.delaySend)
    {
        delaySendSlider.setValueFromModel(value);
    }
    else if (id == ids.reverbSend)
    {
        reverbSendSlider.setValueFromModel(value);
    }
    else if (id == ids.mode)
    {
        // The index has to be set first, because updateModeVisibility reads the mode back from the
        // selector.
        modeSelector->setSelectedIndex(c, false);
        updateModeVisibility();
    }
    else if (id == ids.sustain)
    {
        showOnDisplay(sustainDisplay, c);
        sustainBox.setValue(c, juce::dontSendNotification);
        adsrGraph.setSustain(c);
    }
    else if (id == ids.release)
    {
        showOnDisplay(releaseDisplay, c);
        releaseBox.setValue(c, juce::dontSendNotification);
        adsrGraph.setRelease(c);
    }
    else if (id == ids.restart)
    {
        // Tested without the shift, so a nonzero value below 256 also counts as on.
        const bool on = value != 0;
        resetButton.setToggleState(on, juce::dontSendNotification);
        ahdGraph.markerVisible = on;
        ahdGraph.repaint();
        adsrGraph.setMarkerVisible(on);
    }
    else
    {
        return false;
    }
    return true;
}

// Knobs are told apart by address, so another knob of the same type is refused. The value goes out
// unscaled, with its fraction cut off.
bool AmpEnvelopeControls::knobEdited(widgets::BaseKnob& knob, double value)
{
    if (&knob != &volumeKnob)
        return false;
    send(ids.volume, static_cast<int>(value));
    return true;
}

// Expects the selector to hold the new index already. Index 1 goes out as 256, which valueChanged
// shifts back to 1.
void AmpEnvelopeControls::modeChosen()
{
    send(ids.mode, modeSelector->getSelectedIndex() * 256);
    updateModeVisibility();
}

// Hides one set and shows the other. Attack, decay, Inf and Reset appear in neither list because
// both modes use them; their places still differ, so the row must be laid out again.
void AmpEnvelopeControls::updateModeVisibility()
{
    const bool ahd = isAhd();
    for (juce::Component* c : std::initializer_list<juce::Component*>{&ahdGraph, &holdLabel, &holdBox, &holdDisplay,
                                                                      &connectorLines[1], &noteLabel, &noteButton})
        c->setVisible(ahd);
    for (juce::Component* c : std::initializer_list<juce::Component*>{&adsrGraph, &sustainLabel, &sustainBox,
                                                                      &sustainDisplay, &releaseLabel, &releaseBox,
                                                                      &releaseDisplay})
        c->setVisible(! ahd);
    // With this option, mode 0 and the modes after it share one AHD graph, so the flip has to
    // follow every change of index.
    if (options.firstModeInverted)
    {
        ahdGraph.flipped = modeSelector->getSelectedIndex() == 0;
        ahdGraph.repaint();
    }
}

void AmpEnvelopeControls::showModulation(WembelAudioProcessor& processor, int track,
                                         const editor_core::MachineDataObject& data)
{
    showModulationOf(processor, track, data, ids.attack, attackDisplay);
    showModulationOf(processor, track, data, ids.decay, decayDisplay);
    showModulationOf(processor, track, data, ids.hold, holdDisplay);
    showModulationOf(processor, track, data, ids.sustain, sustainDisplay);
    showModulationOf(processor, track, data, ids.release, releaseDisplay);
    // Generic because the two sliders and the knob have different types. If there is no range for
    // the id, the control keeps the modulation values it had.
    const auto show = [&](const juce::Identifier& id, auto& control) {
        if (! id.isValid())
            return;
        if (const auto range = getModulationDisplay(processor, track, data, id))
            control.setModulationValues(range->first, range->second);
    };
    show(ids.delaySend, delaySendSlider);
    show(ids.reverbSend, reverbSendSlider);
    show(ids.volume, volumeKnob);
}

void AmpEnvelopeControls::fadeHighlights()
{
    delaySendSlider.updateChangeHighlight(kHighlightStep);
    reverbSendSlider.updateChangeHighlight(kHighlightStep);
    volumeKnob.updateChangeHighlight(kHighlightStep);
}

// Runs when the user moves a box or send slider, and also after fromAhdGraph sets a box with
// notification. It writes the value and then updates the graphs and the stage's display, so the
// other paths set boxes silently to avoid a second write. Boxes step by 1, so the cut to int
// matters for the sends, which step by 0.01.
void AmpEnvelopeControls::sliderValueChanged(juce::Slider* slider)
{
    const double x = slider->getValue();
    const int n = static_cast<int>(x);
    if (slider == &attackBox)
    {
        send(ids.attack, n * 256);
        ahdGraph.attack = static_cast<float>(x);
        ahdGraph.repaint();
        adsrGraph.envelope.attack = n;
        adsrGraph.updateShape();
        adsrGraph.repaint();
        showOnDisplay(attackDisplay, x);
    }
    else if (slider == &decayBox)
    {
        // Keeps the toggle on the box's value, since a later click on Inf works from the toggle
        // and not from the box.
        decayInf.value = n;
        send(ids.decay, n * 256);
        ahdGraph.decay = static_cast<float>(n);
        ahdGraph.repaint();
        adsrGraph.setDecay(n);
        adsrGraph.repaint();
        showOnDisplay(decayDisplay, x);
    }
    else if (slider == &holdBox)
    {
        holdAuto.value = n;
        send(ids.hold, n * 256);
        ahdGraph.hold = static_cast<float>(n);
        ahdGraph.repaint();
        showOnDisplay(holdDisplay, x);
    }
    else if (slider == &sustainBox)
    {
        send(ids.sustain, n * 256);
        adsrGraph.setSustain(n);
        showOnDisplay(sustainDisplay, x);
    }
    else if (slider == &releaseBox)
    {
        send(ids.release, n * 256);
        adsrGraph.setRelease(n);
        showOnDisplay(releaseDisplay, x);
    }
    else if (slider == &delaySendSlider)
    {
        delaySendSlider.updateChangeHighlight(-1.0f);
        send(ids.delaySend, n);
    }
    else if (slider == &reverbSendSlider)
    {
        reverbSendSlider.updateChangeHighlight(-1.0f);
        send(ids.reverbSend, n);
    }
}

// The button has already flipped when this runs, so its state is the wanted one. The value shown
// and sent is read from the toggle after setInfinite, not from the box.
void AmpEnvelopeControls::infinityClicked(juce::Button& button, InfinityToggle& toggle, juce::Slider& box,
                                          widgets::ModulationSlider& display, const juce::Identifier& id)
{
    const bool on = button.getToggleState();
    toggle.setInfinite(on);
    box.setEnabled(! on);
    showOnDisplay(display, toggle.value);
    send(id, toggle.value * 256);
}

bool AmpEnvelopeControls::switchClicked(juce::Button* button)
{
    if (button == &noteButton)
        infinityClicked(noteButton, holdAuto, holdBox, holdDisplay, ids.hold);
    else if (button == &infButton)
        infinityClicked(infButton, decayInf, decayBox, decayDisplay, ids.decay);
    else
        return false;
    return true;
}

// Cuts the graph's float to a whole number and passes it on by one of two routes: through the box,
// whose listener writes it, or directly with send. A point at 40.6 is written as 40 * 256 = 10240.
// The attack has no infinite state and passes a null toggle.
void AmpEnvelopeControls::fromAhdGraph(juce::Slider& box, widgets::ModulationSlider& display,
                                       const juce::Identifier& id, float graphValue, InfinityToggle* toggle)
{
    const int c = static_cast<int>(graphValue);
    if (options.ahdGraphWritesThroughBoxes)
    {
        if (toggle != nullptr)
            toggle->value = c;
        // Delivered later, and only when the box's value changes: the box's
        // own listener then writes it.
        box.setValue(c, juce::sendNotification);
        // Stages with a toggle show the cut value; the attack shows the graph's own, so 40.6 stays
        // 40.6 here while its box gets 40.
        showOnDisplay(display, toggle != nullptr ? c : graphValue);
        return;
    }
    box.setValue(c, juce::dontSendNotification);
    showOnDisplay(display, c);
    send(id, c * 256);
}

// The box is set silently because send writes the value here; a notification would make
// sliderValueChanged write it again.
void AmpEnvelopeControls::fromAdsrGraph(juce::Slider& box, widgets::ModulationSlider& display,
                                        const juce::Identifier& id, int v)
{
    box.setValue(v, juce::dontSendNotification);
    showOnDisplay(display, v);
    send(id, v * 256);
}

int AmpEnvelopeControls::sendsBoxTop(int top, int free)
{
    constexpr int boxHeight = 96;
    // With room enough the box ends at the knob row's top: top = 200 and free = 120 give 224.
    // Otherwise it overlaps equally at both ends: free = 60 gives 200 - 18 = 182.
    return free >= boxHeight ? top + free - boxHeight : top + (free - boxHeight) / 2;
}

// Caps half at the height, lays out the upper half, then measures the lower section up from the
// panel's bottom edge. A 316 by 400 panel with half = 200 gives d = 300, top = 208, m = 184, q =
// 96, rowTop = 296 and e = 100.
AmpEnvelopeControls::LowerGrid AmpEnvelopeControls::layout(int width, int height, int half)
{
    half = std::min(height, half);
    layoutUpper(width, half);
    LowerGrid grid{};
    grid.d = std::max(width - 16, 0);
    grid.top = height - half + 8;
    grid.m = std::max(half - 16, 0);
    grid.q = std::min(grid.m, 96);
    grid.rowTop = grid.top + grid.m - grid.q;
    grid.e = grid.d / 3;
    // Stops the last column growing by the division's remainder: d = 301 still gives 100, and 1 px
    // stays free.
    grid.third = std::min(grid.d - 2 * grid.e, grid.e);
    return grid;
}

// Shares out the height by priority: the value row takes up to 44 px at the bottom, the title up
// to 20, the selector strip up to 28, and the graph gets the rest. For half = 200 the row starts
// at 148 and the graph fills 64 to 140.
void AmpEnvelopeControls::layoutUpper(int width, int half)
{
    const int d = std::max(width - 16, 0);
    const int u = std::max(half - 16, 0);
    const int rowHeight = std::min(u, 44);
    const int rowTop = 8 + u - rowHeight;
    const int rest = u - rowHeight;
    const int columnsWidth = std::max(d - 16, 0);

    const int titleHeight = std::min(rest, 20);
    titleLabel.setBounds(8, 8, d, titleHeight);
    const int strip = std::max(std::min(rest - 20, 28), 0);
    // The selector keeps its 20 px height and is centred in the strip, so a strip under 20 px lets
    // it reach past both edges.
    modeSelector->setBounds(8 + (d - options.selectorWidth) / 2, 8 + titleHeight + (strip - 20) / 2,
                            options.selectorWidth, 20);
    const int graphTop = 8 + titleHeight + strip + 8;
    // Both graphs take the same bounds, as updateModeVisibility shows one at a time. The height
    // stops at 0 when the panel is too low.
    const juce::Rectangle<int> graphBounds(16, graphTop, columnsWidth, std::max(rowTop - 8 - graphTop, 0));
    ahdGraph.setBounds(graphBounds);
    adsrGraph.setBounds(graphBounds);

    if (isAhd())
        layoutAhdRow(rowTop, rowHeight, columnsWidth);
    else
        layoutAdsrRow(rowTop, rowHeight, columnsWidth);
}

// Splits the row into three equal columns, each with a value part and a switch part. A width of
// 284 gives columns of 94, with the attack's split into 66 and 28.
void AmpEnvelopeControls::layoutAhdRow(int top, int rowHeight, int columnsWidth)
{
    const Row row(top, rowHeight);
    const int e = columnsWidth / 3;
    const int third = std::min(columnsWidth - 2 * e, e);

    // The switch part takes its 28 px first, so in a narrow column the value part shrinks to 0
    // before the switch does.
    const int attackSwitch = std::min(e, 28);
    row.placeValue(16, e - attackSwitch, attackLabel, attackBox, 0, attackDisplay);
    row.placeSwitch(16 + e - attackSwitch, attackSwitch, resetLabel, attackSwitch, resetButton, connectorLines[2], 20);

    // The hold and decay columns keep 4 px free at their right.
    const auto splitColumn = [](int width) {
        const int used = std::max(width - 4, 0);
        const int switchWidth = std::min(used, 28);
        return std::pair{used - switchWidth, switchWidth};
    };
    const auto [holdValue, holdSwitch] = splitColumn(e);
    const int holdX = 16 + e;
    row.placeValue(holdX, holdValue, holdLabel, holdBox, 7, holdDisplay);
    // The caption is 4 px wider than the switch, using the space that splitColumn keeps free at
    // the right.
    row.placeSwitch(holdX + holdValue, holdSwitch, noteLabel, holdSwitch + 4, noteButton, connectorLines[1], 18);

    const auto [decayValue, decaySwitch] = splitColumn(third);
    const int decayX = 16 + 2 * e;
    row.placeValue(decayX, decayValue, decayLabel, decayBox, 9, decayDisplay);
    row.placeSwitch(decayX + decayValue, decaySwitch, infLabel, decaySwitch, infButton, connectorLines[0], 18);
}

// Uses fixed group widths instead of equal columns: 72 + 72 + 44 + 44 = 232, and anything beyond
// that stays empty at the right.
void AmpEnvelopeControls::layoutAdsrRow(int top, int rowHeight, int columnsWidth)
{
    const Row row(top, rowHeight);
    int rest = columnsWidth;
    // Takes up to the wanted width from what is left, so the later groups suffer first: a width of
    // 160 gives 72, 72, 16 and 0.
    const auto cut = [&rest](int most) {
        const int taken = std::min(rest, most);
        rest -= taken;
        return taken;
    };
    const int attackGroup = cut(72);
    const int decayGroup = cut(72);
    const int sustainGroup = cut(44);
    const int releaseGroup = cut(44);

    int x = 16;
    const int attackSwitch = std::min(attackGroup, 28);
    row.placeValue(x, attackGroup - attackSwitch, attackLabel, attackBox, 0, attackDisplay);
    row.placeSwitch(x + attackGroup - attackSwitch, attackSwitch, resetLabel, attackSwitch, resetButton,
                    connectorLines[2], 16);
    x += attackGroup;
    const int decaySwitch = std::min(decayGroup, 28);
    row.placeValue(x, decayGroup - decaySwitch, decayLabel, decayBox, 9, decayDisplay);
    row.placeSwitch(x + decayGroup - decaySwitch, decaySwitch, infLabel, decaySwitch, infButton, connectorLines[0],
                    16);
    x += decayGroup;
    row.placeValue(x, sustainGroup, sustainLabel, sustainBox, 9, sustainDisplay);
    x += sustainGroup;
    row.placeValue(x, releaseGroup, releaseLabel, releaseBox, 9, releaseDisplay);
}
} // namespace linqora::pembrak
