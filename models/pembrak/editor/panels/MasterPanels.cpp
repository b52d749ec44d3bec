/*
 * Runs two panels that edit the kit's FX object: one for the external input's level, balance and
 * effect sends, the other for the master overdrive. User changes go through setValueFromGui, and
 * model values return through valueChanged. The project settings arrive on a separate path that
 * switches the caption colours and, for the input panel, the mono or stereo wording. A timer in
 * both panels shows live modulation and advances the change highlight. The input panel registers
 * for its parameters only in listenToParameters, while the overdrive panel does so in its
 * constructor.
 */
#include "models/pembrak/editor/panels/MasterPanels.h"

#include "editor/components/panels/ParameterMenu.h"
#include "models/pembrak/editor/binding/PanelSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>
#include <array>

namespace linqora::pembrak
{
namespace
{
// A free function, because the constructors need the FX object for their listener base, before any
// member is initialised.
editor_core::MachineDataObject& fxOf(WembelAudioProcessor& processor)
{
    return processor.getWembelInterface().getKit().getFx();
}
} // namespace

MasterInputPanel::MasterInputPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &fxOf(owner), {}), processor(owner),
      fx(fxOf(owner)), modulationMenu(owner, track, true, true), levelLabel(juce::translate("In LR")), panLabel({}),
      reverbLabel(juce::translate("Rev LR")), delayLabel(juce::translate("Delay LR")),
      levelKnob(juce::translate("Stereo Level")), panKnob(juce::translate("Stereo Pan")), delaySlider(1),
      reverbSlider(1),
      settings(owner, [this](const juce::Identifier& id, int value) { settingsValueChanged(id, value); })
{
    // Gives the controls their wording from the initial mode; later changes come through
    // settingsValueChanged.
    updateModeTexts();
    for (auto* slider : std::initializer_list<widgets::DrawnSlider*>{&delaySlider, &reverbSlider})
    {
        addAndMakeVisible(slider);
        // The sliders work on the full parameter scale: 32512 is 127 * 256, so the upper byte runs
        // from 0 to 127.
        slider->setRange(0.0, 32512.0, 0.01);
        slider->addListener(static_cast<juce::Slider::Listener*>(this));
    }
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&levelKnob, &panKnob})
    {
        addAndMakeVisible(knob);
        knob->addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    }
    // The four controls refer to one shared preference value for the mouse wheel.
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    levelKnob.referToValue(wheel);
    panKnob.referToValue(wheel);
    delaySlider.referToValue(wheel);
    reverbSlider.referToValue(wheel);
    for (auto* caption : captions())
    {
        addAndMakeVisible(caption);
        // captions() returns plain components, so this cast is valid only while its entries are
        // juce::Label objects. Adding another kind of component there would make it undefined
        // behaviour.
        static_cast<juce::Label*>(caption)->setJustificationType(juce::Justification::centredTop);
    }
    addMouseListener(this, true);
    startTimer(33);
}

// Stops the callbacks before the controls they use are destroyed along with the other members.
MasterInputPanel::~MasterInputPanel()
{
    stopTimer();
    removeMouseListener(this);
    levelKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    panKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    delaySlider.removeListener(static_cast<juce::Slider::Listener*>(this));
    reverbSlider.removeListener(static_cast<juce::Slider::Listener*>(this));
}

std::vector<juce::Component*> MasterInputPanel::captions()
{
    return {&levelLabel, &panLabel, &reverbLabel, &delayLabel};
}

// FX parameters are registered on the panel itself, the mask and input mode on the settings
// listener. A parameter without a default keeps its control's earlier double-click behaviour.
void MasterInputPanel::listenToParameters()
{
    addParameterIds({levelId, balanceId, delaySendId, reverbSendId});
    settings.addParameterIds({maskId, modeId});
    int d = 0;
    if (fx.getDefaultValue(levelId, d))
        levelKnob.setDoubleClickReturnValue(true, d, juce::ModifierKeys::altModifier);
    // The balance knob is centred on 0, so its default is converted as in valueChanged: 16384 >> 8
    // is 64, giving 0.
    if (fx.getDefaultValue(balanceId, d))
        panKnob.setDoubleClickReturnValue(true, (d >> 8) - 64, juce::ModifierKeys::altModifier);
    if (fx.getDefaultValue(delaySendId, d))
        delaySlider.setDoubleClickReturnValue(true, d, juce::ModifierKeys::altModifier);
    if (fx.getDefaultValue(reverbSendId, d))
        reverbSlider.setDoubleClickReturnValue(true, d, juce::ModifierKeys::altModifier);
}

void MasterInputPanel::updateModeTexts()
{
    levelKnob.setTooltip(juce::translate(stereo ? "Level of the stereo input signal."
                                                : "Level of the external mono inputs."));
    panKnob.setTooltip(juce::translate(stereo ? "Balance of the input stereo signal."
                                              : "Pan for the external mono inputs."));
    delaySlider.setTooltip(
        juce::translate(stereo ? "Amount to send to the delay effect for the external stereo input signal."
                               : "Amount to send to the delay effect for external mono inputs."));
    reverbSlider.setTooltip(
        juce::translate(stereo ? "Amount to send to the reverb effect for the external stereo input signal."
                               : "Amount to send to the reverb effect for external mono inputs."));
    panLabel.setText(juce::translate(stereo ? "Balance LR" : "Pan LR"), juce::dontSendNotification);
}

// Level and sends take the full value, balance only its upper byte. A balance of 13824 shows as 54
// - 64 = -10, and dontSendNotification keeps it from being written back.
void MasterInputPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int v)
{
    if (id == levelId)
        showOnHighResKnob(levelKnob, v);
    else if (id == balanceId)
        panKnob.setValueFromModel((v >> 8) - 64, juce::dontSendNotification);
    else if (id == delaySendId)
        delaySlider.setValueFromModel(v);
    else if (id == reverbSendId)
        reverbSlider.setValueFromModel(v);
}

// The mask affects only the colours and the mode only the texts. Any nonzero mode counts as
// stereo.
void MasterInputPanel::settingsValueChanged(const juce::Identifier& id, int value)
{
    if (id == maskId)
    {
        globalMode = (value & (1 << kGlobalModeBit)) != 0;
        setColourScheme(globalMode, captions());
    }
    else if (id == modeId)
    {
        stereo = value != 0;
        updateModeTexts();
    }
}

void MasterInputPanel::knobValueChanged(widgets::BaseKnob& knob, double x)
{
    knob.updateChangeHighlight(-1.0f);
    if (&knob == &levelKnob)
        setValueFromGui(levelId, static_cast<int>(x));
    else if (&knob == &panKnob)
        setValueFromGui(balanceId, static_cast<int>(x + 64.0) << 8);
}

void MasterInputPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider == &reverbSlider)
    {
        reverbSlider.updateChangeHighlight(-1.0f);
        setValueFromGui(reverbSendId, static_cast<int>(reverbSlider.getValue()));
    }
    else if (slider == &delaySlider)
    {
        delaySlider.updateChangeHighlight(-1.0f);
        setValueFromGui(delaySendId, static_cast<int>(delaySlider.getValue()));
    }
}

// An edit calls updateChangeHighlight with -1, and these repeated calls then move the highlight on
// by kHighlightStep about 30 times a second.
void MasterInputPanel::timerCallback()
{
    showLiveModulation(processor, fx, levelId, levelKnob);
    showLiveModulation(processor, fx, balanceId, panKnob);
    showLiveModulation(processor, fx, delaySendId, delaySlider);
    showLiveModulation(processor, fx, reverbSendId, reverbSlider);
    levelKnob.updateChangeHighlight(kHighlightStep);
    panKnob.updateChangeHighlight(kHighlightStep);
    reverbSlider.updateChangeHighlight(kHighlightStep);
    delaySlider.updateChangeHighlight(kHighlightStep);
}

// Right clicks on the knobs and sliders arrive here through the nested mouse listener; elsewhere
// on the panel no id is found and no menu opens.
void MasterInputPanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    const auto id = editor_components::findControlUnder(e, {{&levelKnob, levelId},
                                         {&panKnob, balanceId},
                                         {&delaySlider, delaySendId},
                                         {&reverbSlider, reverbSendId}});
    if (! id.isValid())
        return;
    modulationMenu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(fx, modulationMenu, *this);
}

void MasterInputPanel::resized()
{
    // Two columns and two rows inside fixed margins. At 208 by 232, W and H are both 200, the
    // columns are 100 wide, and the level knob lands at 4, 32 with a size of 100 by 56. An odd W
    // leaves one pixel unused on the right.
    const int W = std::max(getWidth() - 8, 0);
    const int H = std::max(getHeight() - 32, 0);
    const int c = W / 2, c2 = std::min(W - c, c);
    const int r1 = std::min(H, 72), b1 = std::min(r1, 16);
    const int leftX = (c - 60) / 2 + 4, rightX = c + (c2 - 60) / 2 + 4;
    const int captionY1 = (std::max(b1 - 4, 0) - 14) / 2 + 16;
    levelLabel.setBounds(leftX, captionY1, 60, 14);
    levelKnob.setBounds(4, b1 + 16, c, r1 - b1);
    panLabel.setBounds(rightX, captionY1, 60, 14);
    panKnob.setBounds(c + 4, b1 + 16, c2, r1 - b1);

    // The second row gets what the first row and a gap of up to 20 leave, so it shrinks first:
    // with H at 100 it is only 8 high. At H 200 it starts at 108 and its controls at 124.
    const int g = std::min(H - r1, 20), y2 = r1 + 16 + g, r2 = std::min(H - r1 - g, 72), b2 = std::min(r2, 16);
    const int captionY2 = y2 + (std::max(b2 - 4, 0) - 14) / 2;
    delayLabel.setBounds(leftX, captionY2, 60, 14);
    delaySlider.setBounds(4, y2 + b2, c, r2 - b2);
    reverbLabel.setBounds(rightX, captionY2, 60, 14);
    // Unlike the other three controls, this one keeps a fixed size and is centred in its cell.
    reverbSlider.setBounds(c + (c2 - 58) / 2 + 4, y2 + b2 + (r2 - b2 - 56) / 2, 58, 56);
}

// Text for a knob position, from a table built on the first call. Positions outside 0 to 127 give
// an empty string.
juce::String MasterOverdrivePanel::overdriveText(double position)
{
    static const auto texts = [] {
        std::array<juce::String, 128> table;
        for (int v = 0; v <= 64; ++v)
            table[static_cast<size_t>(v)] = juce::String(v / 64.0, 2);
        // Positions up to 64 rise evenly to 1.00, so 32 reads 0.50. From there the slope is 9 / 61
        // per step: 65 reads 1.15 and 124 reads 9.85. Position 125 would come to exactly 10, which
        // is where the fixed entries take over.
        for (int v = 65; v <= 124; ++v)
            table[static_cast<size_t>(v)] = juce::String(1.0 + (v - 64) * 9.0 / 61.0, 2);
        table[125] = "10.0";
        table[126] = "10.5";
        table[127] = "11.0";
        return table;
    }();
    const int v = static_cast<int>(position);
    return v >= 0 && v <= 127 ? texts[static_cast<size_t>(v)] : juce::String();
}

// The settings watcher passes on just a mask, so the callback adds maskId to satisfy the check in
// settingsValueChanged.
MasterOverdrivePanel::MasterOverdrivePanel(WembelAudioProcessor& owner)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &fxOf(owner), {}), processor(owner),
      fx(fxOf(owner)), caption("Drive"), knob("Overdrive", 128, [](double x) { return overdriveText(x); }),
      modulationMenu(owner, ModulationPopupMenu::kFxTrack, true, true),
      settings(owner, [this](int mask) { settingsValueChanged(maskId, mask); })
{
    addAndMakeVisible(knob);
    knob.setTooltip(juce::translate("Adjusts the Master Overdrive."));
    knob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    knob.onValueChange = [this] {
        knob.updateChangeHighlight(-1.0f);
        // The knob moves in whole steps of the upper byte: 100 is stored as 25600. A model value
        // of 25700 also shows as 100, and the next edit writes a zero low byte.
        setValueFromGui(overdriveId, static_cast<int>(knob.getValue()) << 8);
    };
    int d = 0;
    if (fx.getDefaultValue(overdriveId, d))
        knob.setDoubleClickReturnValue(true, d >> 8, juce::ModifierKeys::altModifier);
    knob.setRange(0.0, 127.0, 1.0);

    addAndMakeVisible(caption);
    caption.setJustificationType(juce::Justification::centred);
    addMouseListener(this, true);
    addParameterIds({overdriveId});
    settings.watch();
    startTimer(33);
}

MasterOverdrivePanel::~MasterOverdrivePanel()
{
    stopTimer();
    removeMouseListener(this);
}

void MasterOverdrivePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int v)
{
    if (id == overdriveId)
        knob.setValueFromModel(v >> 8, juce::dontSendNotification);
}

void MasterOverdrivePanel::settingsValueChanged(const juce::Identifier& id, int value)
{
    if (id != maskId)
        return;
    globalMode = (value & (1 << kGlobalModeBit)) != 0;
    setColourScheme(globalMode, {&caption});
}

void MasterOverdrivePanel::timerCallback()
{
    showLiveModulation(processor, fx, overdriveId, knob);
    knob.updateChangeHighlight(kHighlightStep);
}

// The knob is the only control with a menu, so the lookup just confirms that the click was on it.
void MasterOverdrivePanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown() || ! editor_components::findControlUnder(e, {{&knob, overdriveId}}).isValid())
        return;
    modulationMenu.setParameterName(overdriveId.toString());
    editor_components::showParameterPopupMenu(fx, modulationMenu, *this);
}

void MasterOverdrivePanel::resized()
{
    const int W = std::max(getWidth() - 32, 0);
    // Centres a block 74 pixels high, caption and knob together, inside 16-pixel margins. At a
    // height of 146, y0 is 20, the caption starts at 36 and the knob spans 56 to 110. Below a
    // height of 106, y0 turns negative and the block moves up into the margin.
    const int y0 = (std::max(getHeight() - 32, 0) - 74) / 2;
    caption.setBounds(26, y0 + 16, std::max(W - 20, 0), 12);
    knob.setBounds(16, y0 + 36, W, 54);
}
} // namespace linqora::pembrak
