/*
 * Connects the master overdrive and the external input sends to the kit's effect block. In both
 * panels a slider edit is cut to a whole number and written under the slider's id, and a value
 * arriving from the data object is passed to the matching slider. The constructors set up the
 * controls, but the ids stay null until setParameterIds() runs, so that call has to come before
 * the panel is used. The input panel keeps two rows of sends, showing the second only in dual
 * mono.
 */
#include "models/marrowin/editor/panels/MasterPanels.h"

#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/panels/ParameterMenu.h"

#include <algorithm>
#include <initializer_list>

namespace linqora::marrowin
{
namespace
{
constexpr double kMaximum = 32512.0;
constexpr double kInterval = 0.01;
constexpr int kMasterSideInset = 18;
constexpr int kMasterInset = 16;
constexpr int kMasterWidth = 72;
constexpr int kMasterHeight = 78;
constexpr int kMasterX = 10;
constexpr int kMasterCaptionHeight = 16;
constexpr int kMasterSliderGap = 7;
constexpr int kMasterSliderHeight = 56;
constexpr int kInset = 8;
constexpr int kSwitchHeight = 14;
constexpr int kRowHeight = 70;
constexpr int kColumnWidth = 60;
constexpr int kFirstRowX = 10;
constexpr int kSecondRowX = 8;
constexpr int kSecondRowTop = 82;
constexpr int kCaptionWidth = 56;
constexpr int kCaptionHeight = 14;
constexpr int kCaptionY = 8;
constexpr int kSliderY = 24;
constexpr int kSliderHeight = 56;
constexpr int kCubeSide = 56;

// Conversion passed to setDoubleClick(). The sliders here run over the stored numbers themselves,
// so the value passes through unchanged.
int unshifted(int stored) { return stored; }
} // namespace

MasterFxPanel::MasterFxPanel(MarrowinAudioProcessor& owner)
    : EffectPanelBase(owner, owner.getKit().getFx(), kModeBit), overdriveLabel(juce::translate("Overdrive"))
{
    // captions belongs to the base class, which works on the labels listed there, so a new label
    // has to be entered as well as added as a child.
    captions = {&overdriveLabel};
    overdriveLabel.setJustificationType(juce::Justification::centredTop);
    addAndMakeVisible(overdriveLabel);
    overdriveSlider.setTooltip(juce::translate("Master Overdrive."));
    overdriveSlider.setRange(0.0, kMaximum, kInterval);
    overdriveSlider.addListener(this);
    addAndMakeVisible(overdriveSlider);
    listenToChildren();
}

// Detaches the panel while the slider, a member, still exists; members are destroyed only after
// this body.
MasterFxPanel::~MasterFxPanel()
{
    overdriveSlider.removeListener(this);
}

// The id is assigned first because both calls below are handed it.
void MasterFxPanel::setParameterIds()
{
    overdriveId = FX_MasterOverdrive;
    watch({overdriveId});
    setDoubleClick(overdriveSlider, overdriveId, unshifted);
}

// The method is const but the pairs carry plain component pointers, hence the cast. The id in the
// pair is null until setParameterIds() has run.
std::vector<std::pair<juce::Component*, juce::Identifier>> MasterFxPanel::menuControls() const
{
    return {{const_cast<widgets::OverdriveSlider*>(&overdriveSlider), overdriveId}};
}

void MasterFxPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == overdriveId)
        overdriveSlider.setValueFromModel(value);
}

// Truncates rather than rounds: the slider moves in steps of 0.01, so 100.75 is written as 100.
// The highlight call passes -1.0f for an edit, where the timer passes kHighlightStep.
void MasterFxPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider != &overdriveSlider)
        return;
    overdriveSlider.updateChangeHighlight(-1.0f);
    write(overdriveId, static_cast<int>(slider->getValue()));
}

void MasterFxPanel::timerCallback()
{
    overdriveSlider.updateChangeHighlight(kHighlightStep);
}

// Sizes are clamped at zero and then capped. An area of 72 by 196 gives a width of 54 and a height
// of 78: the label takes 14 at y = 8 and the slider 56 at y = 23. At a height of 60 only 44
// remain, so the slider shrinks to 28.
void MasterFxPanel::resized()
{
    const int a = std::min(std::max(getWidth() - kMasterSideInset, 0), kMasterWidth);
    const int b = std::min(std::max(getHeight() - kMasterInset, 0), kMasterHeight);
    const int caption = std::min(b, kMasterCaptionHeight);
    overdriveLabel.setBounds(kMasterX, kInset, a, std::max(caption - 2, 0));
    overdriveSlider.setBounds(kMasterX, caption + kMasterSliderGap, a, std::min(b - caption, kMasterSliderHeight));
}

// ---------------------------------------------------------------------------

InputSendsPanel::InputSendsPanel(MarrowinAudioProcessor& owner)
    : EffectPanelBase(owner, owner.getKit().getFx(), kModeBit),
      rows{{{juce::translate("Chorus LR"), juce::translate("Delay LR"), juce::translate("Reverb LR")},
            {juce::translate("Chorus R"), juce::translate("Delay R"), juce::translate("Reverb R")}}},
      dualMonoButton("Dual Mono")
{
    // Indexed by row and then by column, in the same chorus, delay, reverb order as the slider
    // array below.
    const std::array<std::array<const char*, 3>, 2> tooltips{
        {{"Chorus send for the Input signal.", "Delay send for the Input signal.", "Reverb send for the Input signal."},
         {"Chorus send for the Right Input signal.", "Delay send for the Right Input signal.",
          "Reverb send for the Right Input signal."}}};
    for (size_t r = 0; r < rows.size(); ++r)
    {
        auto& row = rows[r];
        // The three sliders are of different classes, so they are gathered as base pointers to
        // share one set-up loop.
        const std::array<juce::Slider*, 3> sliders{&row.chorusSlider, &row.delaySlider, &row.reverbSlider};
        for (size_t k = 0; k < sliders.size(); ++k)
        {
            sliders[k]->setTooltip(juce::translate(tooltips[r][k]));
            sliders[k]->setRange(0.0, kMaximum, kInterval);
            sliders[k]->addListener(this);
            addAndMakeVisible(sliders[k]);
        }
        for (auto* label : {&row.chorusLabel, &row.delayLabel, &row.reverbLabel})
        {
            label->setJustificationType(juce::Justification::centredTop);
            label->setComponentID("ParameterLabel");
            addAndMakeVisible(label);
            // Both rows go into captions, so the second row's labels are included even while they
            // are hidden.
            captions.push_back(label);
        }
    }
    dualMonoButton.setButtonText(juce::translate("Dual Mono"));
    // Runs for the user's click. The state is written as 256 or 0, and valueChanged() reads
    // anything above zero as on, so the two agree. The rows are updated here at once, without
    // waiting for the value to come back.
    dualMonoButton.onClick = [this] {
        const bool on = dualMonoButton.getToggleState();
        write(dualMonoId, (on ? 1 : 0) << 8);
        updateDualMono(on);
        resized();
    };
    addAndMakeVisible(dualMonoButton);
    // Starts in the stereo view, with the second row hidden, until a value says otherwise.
    updateDualMono(false);
    listenToChildren();
}

// As in the overdrive panel, the listeners are removed while the sliders still exist.
InputSendsPanel::~InputSendsPanel()
{
    for (auto& row : rows)
        for (auto* slider : std::initializer_list<juce::Slider*>{&row.chorusSlider, &row.delaySlider, &row.reverbSlider})
            slider->removeListener(this);
}

// Row 0 holds the first input's sends and row 1 the second's. The stereo ids are kept apart from
// the rows because they are further sources for row 0. All ids have to be assigned before watch()
// and setDoubleClick() receive them.
void InputSendsPanel::setParameterIds()
{
    rows[0].chorusId = FX_MasterChorusSend;
    rows[0].delayId = FX_MasterDelaySend;
    rows[0].reverbId = FX_MasterReverbSend;
    rows[1].chorusId = FX_MasterChorusSend2;
    rows[1].delayId = FX_MasterDelaySend2;
    rows[1].reverbId = FX_MasterReverbSend2;
    stereoChorusId = FX_MasterStereoChorusSend;
    stereoDelayId = FX_MasterStereoDelaySend;
    stereoReverbId = FX_MasterStereoReverbSend;
    dualMonoId = FX_DualMono;
    watch({rows[0].chorusId, rows[0].delayId, rows[0].reverbId, rows[1].chorusId, rows[1].delayId, rows[1].reverbId,
           stereoChorusId, stereoDelayId, stereoReverbId, dualMonoId});
    for (auto& row : rows)
    {
        setDoubleClick(row.chorusSlider, row.chorusId, unshifted);
        setDoubleClick(row.delaySlider, row.delayId, unshifted);
        setDoubleClick(row.reverbSlider, row.reverbId, unshifted);
    }
}

// Returns all six sliders, hidden ones included, each paired with its row's own id; the stereo ids
// are not offered. The cast is needed because the method is const and the pairs hold plain
// pointers.
std::vector<std::pair<juce::Component*, juce::Identifier>> InputSendsPanel::menuControls() const
{
    std::vector<std::pair<juce::Component*, juce::Identifier>> controls;
    for (const auto& row : rows)
    {
        auto& r = const_cast<Row&>(row);
        controls.insert(controls.end(),
                        {{&r.chorusSlider, r.chorusId}, {&r.delaySlider, r.delayId}, {&r.reverbSlider, r.reverbId}});
    }
    return controls;
}

// Changes only visibility and captions. It writes nothing and moves nothing, so both the click
// handler and valueChanged() can call it.
void InputSendsPanel::updateDualMono(bool on)
{
    auto& second = rows[1];
    for (auto* child : std::initializer_list<juce::Component*>{&second.chorusLabel, &second.delayLabel,
                                                              &second.reverbLabel, &second.chorusSlider,
                                                              &second.delaySlider, &second.reverbSlider})
        child->setVisible(on);
    rows[0].chorusLabel.setText(juce::translate(on ? "Chorus L" : "Chorus LR"), juce::dontSendNotification);
    rows[0].delayLabel.setText(juce::translate(on ? "Delay L" : "Delay LR"), juce::dontSendNotification);
    rows[0].reverbLabel.setText(juce::translate(on ? "Reverb L" : "Reverb LR"), juce::dontSendNotification);
}

void InputSendsPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Before setParameterIds() the stored ids are null too, so a null id would match the first
    // row's chorus and move its slider.
    if (id.isNull())
        return;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        auto& row = rows[r];
        // Only row 0 accepts the stereo ids, so its sliders follow either the plain or the stereo
        // send, whichever changed last. Row 1 answers to its own ids alone.
        const bool first = r == 0;
        if (id == row.chorusId || (first && id == stereoChorusId))
            row.chorusSlider.setValueFromModel(value, juce::dontSendNotification);
        else if (id == row.delayId || (first && id == stereoDelayId))
            row.delaySlider.setValueFromModel(value);
        else if (id == row.reverbId || (first && id == stereoReverbId))
            row.reverbSlider.setValueFromModel(value);
    }
    if (id == dualMonoId)
    {
        // Set without notification, so a value from the data object doesn't trigger onClick and
        // get written back.
        dualMonoButton.setToggleState(value > 0, juce::dontSendNotification);
        updateDualMono(value > 0);
    }
}

// Identifies the slider by address across both rows and writes under that row's id. The fraction
// is dropped, as in the overdrive panel.
void InputSendsPanel::sliderValueChanged(juce::Slider* slider)
{
    const int value = static_cast<int>(slider->getValue());
    for (auto& row : rows)
    {
        if (slider == &row.chorusSlider)
        {
            row.chorusSlider.updateChangeHighlight(-1.0f);
            write(row.chorusId, value);
        }
        else if (slider == &row.delaySlider)
        {
            row.delaySlider.updateChangeHighlight(-1.0f);
            write(row.delayId, value);
        }
        else if (slider == &row.reverbSlider)
        {
            row.reverbSlider.updateChangeHighlight(-1.0f);
            write(row.reverbId, value);
        }
    }
}

// Advances the highlight in both rows, whether or not the second is visible, so a fade there isn't
// left halfway when the row is hidden.
void InputSendsPanel::timerCallback()
{
    for (auto& row : rows)
    {
        row.chorusSlider.updateChangeHighlight(kHighlightStep);
        row.delaySlider.updateChangeHighlight(kHighlightStep);
        row.reverbSlider.updateChangeHighlight(kHighlightStep);
    }
}

void InputSendsPanel::resized()
{
    const auto area = getLocalBounds().reduced(kInset);
    // The switch lies along the bottom inside the inset. At a height of 196 the area ends at 188
    // and the switch starts at 174. The max and min keep it within the area when the panel is very
    // low.
    dualMonoButton.setBounds(area.getX(), std::max(area.getY(), area.getBottom() - kSwitchHeight), area.getWidth(),
                             std::min(area.getHeight(), kSwitchHeight));
    // Places one row at fixed positions that don't depend on the panel's size. For the first row
    // the columns start at 10, 70 and 130 with centres at 40, 100 and 160, so the captions start
    // at 12, 72 and 132.
    const auto layRow = [&](Row& row, int x, int top) {
        const std::array<std::pair<juce::Component*, juce::Slider*>, 3> columns{
            {{&row.chorusLabel, &row.chorusSlider}, {&row.delayLabel, &row.delaySlider},
             {&row.reverbLabel, &row.reverbSlider}}};
        for (size_t k = 0; k < columns.size(); ++k)
        {
            const int left = x + static_cast<int>(k) * kColumnWidth;
            const int centre = left + kColumnWidth / 2;
            columns[k].first->setBounds(centre - kCaptionWidth / 2, top + kCaptionY, kCaptionWidth, kCaptionHeight);
            // The row height is the tighter limit: 70 - 24 = 46, so the sliders are 46 high and
            // not the full 56.
            const int height = std::min(kSliderHeight, std::max(0, kRowHeight - kSliderY));
            // The reverb slider is narrower than its column, 56 against 60, so it is centred; the
            // other two fill the column.
            if (k == 2)
                columns[k].second->setBounds(centre - kCubeSide / 2, top + kSliderY, kCubeSide,
                                             std::min(kCubeSide, height));
            else
                columns[k].second->setBounds(left, top + kSliderY, kColumnWidth, height);
        }
    };
    layRow(rows[0], kFirstRowX, 0);
    // The second row is placed even while hidden, so it already has its bounds when dual mono
    // shows it. Its captions start at y = 90 and its sliders run from 106 to 152.
    layRow(rows[1], kSecondRowX, kSecondRowTop);
}
} // namespace linqora::marrowin
