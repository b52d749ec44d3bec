/*
 * Builds and runs the chorus, delay and reverb panels, each an EffectPanelBase showing one effects
 * data object through knobs, sliders and graphs. A change in the data reaches valueChanged, which
 * moves the control and its picture. A user's edit reaches knobValueChanged, sliderValueChanged,
 * buttonClicked or, for a dragged graph point, changeListenerCallback, which updates the partner
 * control and writes the value back in stored units. Whole-step controls use the stored value
 * shifted down by 8 bits; high-resolution ones use it unshifted, some with an offset.
 * setParameterIds must follow construction, as nothing is watched before it.
 */
#include "models/marrowin/editor/panels/EffectPanels.h"

#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/panels/GlobalMode.h"
#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace linqora::marrowin
{
namespace
{
// The sizes from here to kGraphMarginBottom are pixels. The upper row and the graph titles sit at
// fixed heights, while the lower row is worked out from the panel's height in each resized().
constexpr int kInset = 8;
constexpr int kUpperCaptionY = 10;
constexpr int kUpperKnobY = 24;
constexpr int kCaptionHeight = 14;
constexpr int kKnobHeight = 54;
constexpr int kGraphTitleY = 12;
constexpr int kGraphTitleHeight = 16;
constexpr int kGraphInset = 8;
constexpr int kChorusCaptionWidth = 44;
constexpr int kCaptionWidth = 68;
constexpr int kNarrowCaptionWidth = 56;
constexpr int kChorusColumn = 72;
constexpr int kChorusGraphColumn = 112;
constexpr int kChorusGraphHeight = 44;
constexpr int kChorusGraphGap = 6;
constexpr int kCircleHeight = 61;
constexpr int kCubeSide = 56;
constexpr int kColumn = 68;
constexpr int kWideColumn = 70;
constexpr int kRingSide = 148;
constexpr int kDelayFilterColumn = 124;
constexpr int kReverbFilterColumn = 226;
constexpr int kReverbGap = 16;
constexpr int kPingPongCaptionWidth = 60;
constexpr int kSwitchHeight = 32;
constexpr int kDelayCubeWidth = 50;
constexpr int kDelayCubeHeight = 54;
constexpr int kGraphMarginX = 8;
// A painted backdrop reaches this far beyond its graph at the sides. The top margin of 24 is the
// title's 16 plus the inset of 8, so the backdrop also runs under the title; the reverb's 28
// starts 4 pixels above it.
constexpr int kGraphMarginTop = 24;
constexpr int kReverbGraphMarginTop = 28;
constexpr int kGraphMarginBottom = 8;
constexpr int kMaxLevel = 127;
// 127 * 256, the highest whole step in stored units. A high-resolution control therefore spans the
// same range as a 0 to 127 knob, with 256 stored units to the step.
constexpr double kHighResolutionMaximum = 32512.0;
constexpr double kHighResolutionInterval = 0.01;
constexpr int kDelayTimeMaximum = 32768;
// In steps of 256 the stereo width runs from -64 to 63, which is the range 0 to 127 moved down by
// kPanCentre.
constexpr int kStereoWidthMinimum = -16384;
constexpr int kStereoWidthMaximum = 16128;
constexpr int kFeedbackEntries = 127;
// The decay knob shows 1 to 128 for the stored steps 0 to 127, so it has one entry for each step.
constexpr int kDecayEntries = 128;
// Subtracted from a stored step of 0 to 127 to give a signed position, so step 64 becomes 0 and
// step 127 becomes 63.
constexpr int kPanCentre = 64;

// Drops the low byte to get the whole step, so 25600 gives 100 and so does 25700. It must match
// the shift used for the same control in valueChanged.
int plain(int stored) { return stored >> 8; }
// For controls whose own range is in stored units. It exists because setDoubleClick takes a
// conversion function for each control.
int unshifted(int stored) { return stored; }

// A high-resolution knob shows the value and its read-out at once.
void showHighRes(widgets::BaseKnob& knob, double value)
{
    // Set without notification, so that showing a value from the model does not come back through
    // knobValueChanged as a user's edit.
    knob.setValueFromModel(value, juce::dontSendNotification);
    if (auto* highRes = dynamic_cast<widgets::HighResolutionKnob<widgets::UnidirectionalKnob>*>(&knob))
    {
        // The read-out takes the value back from the knob rather than the argument, so the two
        // agree on what the knob really holds. valueChanged() is then called by hand to refresh
        // it. A knob of another type fails the cast and only gets its value set.
        highRes->highResValue = knob.getValue();
        highRes->valueChanged();
    }
}

// A caption centred over its column at y.
void placeCaption(juce::Component& caption, juce::Rectangle<int> column, int y, int width)
{
    // The width is not limited to the column, so in a column narrower than the caption the text
    // stays centred and hangs over both sides.
    caption.setBounds(column.getCentreX() - width / 2, y, width, kCaptionHeight);
}

// A control centred in its column at y, at most its size.
void placeCentred(juce::Component& control, juce::Rectangle<int> column, int y, int width, int height)
{
    // A 56 pixel control in a 72 pixel column at x = 8 has its centre at 44 and starts at 16. In a
    // narrower column it shrinks to the column's width.
    const int w = std::min(width, column.getWidth());
    // Callers pass heights such as the area's bottom minus y, which go negative in a low panel;
    // those become zero.
    control.setBounds(column.getCentreX() - w / 2, y, w, std::max(0, height));
}

// Cuts the next column off the left of area and shrinks area itself, so the order of the calls is
// the order of the columns on screen. When space runs out the last column is narrower and those
// after it have zero width.
juce::Rectangle<int> takeLeft(juce::Rectangle<int>& area, int width)
{
    return area.removeFromLeft(std::min(area.getWidth(), width));
}

// The backdrop painted behind a graph. For a graph at (232, 36) of 96 by 44 and a top of 24 it is
// (224, 12) of 112 by 76, which starts level with the title at y = 12.
juce::Rectangle<int> around(const juce::Component& graph, int top)
{
    const auto b = graph.getBounds();
    return {b.getX() - kGraphMarginX, b.getY() - top, b.getWidth() + 2 * kGraphMarginX,
            b.getHeight() + top + kGraphMarginBottom};
}
} // namespace

// The panel itself listens to the effects object, and settingsFace listens to the settings beside
// it. Both start with no identifiers, so the handler, which reads modeBit and captions, has
// nothing to report until watch() is called.
EffectPanelBase::EffectPanelBase(MarrowinAudioProcessor& owner, editor_core::MachineDataObject& fx, int bit)
    : Listener(owner, &fx, {}), processor(owner), fxObject(fx),
      popupMenu(owner.getKit(), ModulationPopupMenu::kFxTrack, 0),
      settingsFace(owner, owner.getSettings(),
                   [this](const juce::Identifier& id, int value) {
                       // The handler acts on the mode mask alone and ignores other identifiers.
                       if (id != Settings_GlobalModeMask)
                           return;
                       // Each panel looks at its own bit of one shared mask. With a mask of 5
                       // (binary 101) the panels of bits 0 and 2 are in global mode and the panel
                       // of bit 1 is not.
                       globalMode = ((value >> modeBit) & 1) != 0;
                       // Recolours just the labels listed in captions, so a label that should
                       // follow the mode has to be put in that list by the panel's constructor.
                       editor_components::setColourScheme(globalMode, captions);
                   }),
      modeBit(bit)
{
}

// Undoes listenToChildren(). The derived panel's destructor has run by now and has already taken
// its own listeners off its controls.
EffectPanelBase::~EffectPanelBase()
{
    stopTimer();
    removeMouseListener(this);
}

// Each panel calls this last in its constructor, once its controls exist. It starts the
// right-click handling and the timer that fades the change highlights.
void EffectPanelBase::listenToChildren()
{
    // The true asks for the events of nested children too. Without it a right click on a knob
    // would go to the knob alone and mouseDown() here would not open the menu.
    addMouseListener(this, true);
    startTimer(kTimerMs);
}

// Starts delivery for the panel's own parameters and, through the second face, for the global mode
// mask. Panels call it from setParameterIds() once their identifiers are assigned.
void EffectPanelBase::watch(const std::vector<juce::Identifier>& ids)
{
    addParameterIds(ids);
    settingsFace.addParameterIds({Settings_GlobalModeMask});
}

// The parameter's default is in stored units, while a control may work in steps or with an offset.
// toControl converts between them and has to agree with what valueChanged does for the same
// identifier, or a double click would land on a different value.
void EffectPanelBase::setDoubleClick(juce::Slider& control, const juce::Identifier& id, int (*toControl)(int))
{
    editor_components::setDoubleClickDefault(fxObject, control, id, toControl);
}

// The listener is passed separately because the base class does not listen to knobs itself. The
// derived panel passes itself and must remove itself again in its destructor.
void EffectPanelBase::addKnob(widgets::BaseKnob& knob, widgets::BaseKnob::Listener& listener,
                              const juce::String& tooltip)
{
    addAndMakeVisible(knob);
    // There may be no preferences object; the knob then stays unlinked from the shared mouse wheel
    // setting.
    if (auto preferences = processor.getPreferences())
        knob.referToValue(preferences->getSliderMouseWheelValue());
    knob.addListener(&listener);
    knob.setTooltip(tooltip);
}

void EffectPanelBase::addCaption(widgets::SmallLabel& label, int justification)
{
    label.setJustificationType(juce::Justification(justification));
    addAndMakeVisible(label);
}

// Takes its colour from panelHue at the time of the call, so a constructor has to set panelHue
// before it adds its lines.
void EffectPanelBase::addLine(widgets::RectangleWidget& line)
{
    line.setColour(widgets::RectangleWidget::kColourId, widgets::hueColoursOf(*this, panelHue).dim);
    addAndMakeVisible(line);
}

// Also receives the clicks made on child controls, through the nested mouse listener. Anything but
// a popup-menu click is left to the control that was hit.
void EffectPanelBase::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    // Looks the click up in the derived panel's menuControls() list. A null identifier means no
    // listed control was hit, for example when the click fell on a graph or the background.
    const auto id = editor_components::findControlUnder(e, menuControls());
    if (id.isNull())
        return;
    popupMenu.setParameterName(id.toString());
    // The destination goes into the high byte, the same form as the whole-step parameters:
    // destination 5 becomes 1280.
    if (const auto info = fxObject.getParameterInfo(id))
        popupMenu.destinationCode = info->destinationNumber << 8;
    editor_components::showParameterPopupMenu(fxObject, popupMenu, *this);
}

// ---------------------------------------------------------------------------

ChorusPanel::ChorusPanel(MarrowinAudioProcessor& owner)
    : EffectPanelBase(owner, owner.getKit().getFx(), kModeBit), speedLabel(juce::translate("Speed")),
      depthLabel(juce::translate("Depth")), widthLabel(juce::translate("Width")),
      highPassLabel(juce::translate("HP Filter")), delayLabel(juce::translate("Delay")),
      reverbLabel(juce::translate("Reverb")), chorusWidthTitle(juce::translate("Chorus Width")),
      highPassTitle(juce::translate("High-Pass Filter")), speedKnob("Speed"), depthKnob("Depth"),
      widthKnob("Width"), highPassKnob("HP Filter")
{
    // Has to come before the addLine() calls below, which read it.
    panelHue = kHue;
    captions = {&speedLabel, &depthLabel, &widthLabel, &highPassLabel, &delayLabel, &reverbLabel};
    for (auto* label : captions)
        addCaption(*static_cast<widgets::SmallLabel*>(label), juce::Justification::centredTop);
    // The titles stay out of captions, so they keep this bright hue when global mode recolours the
    // captions.
    for (auto* title : {&chorusWidthTitle, &highPassTitle})
    {
        addCaption(*title, juce::Justification::centredBottom);
        title->setColour(0x200110E, widgets::hueColoursOf(*this, kHue).bright);
    }
    addKnob(speedKnob, *this, juce::translate("Sets the low frequency modulation speed of the chorus taps."));
    addKnob(depthKnob, *this, juce::translate("Sets the depth of modulation of the chorus taps."));
    addKnob(widthKnob, *this, juce::translate("Sets the stereo width of the Chorus."));
    addKnob(highPassKnob, *this, juce::translate("Sets the highpass filtering of the input signal."));
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&speedKnob, &depthKnob, &widthKnob, &highPassKnob})
        knob->setCompact(true);
    delaySendSlider.setTooltip(
        juce::translate("Sets how much of the wet Chorus signal to send through to the Delay."));
    reverbSendSlider.setTooltip(juce::translate("Sets how much of the Chorus signal to send through to the Reverb."));
    for (auto* slider : std::initializer_list<widgets::DrawnSlider*>{&delaySendSlider, &reverbSendSlider})
    {
        // The sliders span stored units directly, so their values are written and shown without a
        // shift.
        slider->setRange(0.0, kHighResolutionMaximum, kHighResolutionInterval);
        slider->addListener(this);
        addAndMakeVisible(slider);
    }
    addAndMakeVisible(chorusGraph);
    // Dragging the high-pass point reports to changeListenerCallback(). The chorus width graph has
    // no such connection here and just follows its knob and the model.
    highPassGraph.addChangeListener(this);
    addAndMakeVisible(highPassGraph);
    for (auto& line : lines)
        addLine(line);
    listenToChildren();
}

// Takes the panel off its graph, knobs and sliders while the ChorusPanel part still exists; the
// base destructor then stops the timer.
ChorusPanel::~ChorusPanel()
{
    highPassGraph.removeChangeListener(this);
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&speedKnob, &depthKnob, &widthKnob, &highPassKnob})
        knob->removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    delaySendSlider.removeListener(this);
    reverbSendSlider.removeListener(this);
}

// Assigns the identifiers first, because watch(), the double-click defaults, menuControls() and
// the comparisons in valueChanged() and the edit handlers all rely on them.
void ChorusPanel::setParameterIds()
{
    speedId = FX_ChorusSpeed;
    depthId = FX_ChorusDepth;
    widthId = FX_ChorusWidth;
    highPassId = FX_ChorusHighPass;
    delaySendId = FX_ChorusDelaySend;
    reverbSendId = FX_ChorusReverbSend;
    watch({speedId, depthId, widthId, highPassId, delaySendId, reverbSendId});
    setDoubleClick(speedKnob, speedId, unshifted);
    setDoubleClick(depthKnob, depthId, unshifted);
    // Width and high pass are whole-step knobs, so their defaults are shifted down; the speed,
    // depth and send controls hold stored units.
    setDoubleClick(widthKnob, widthId, plain);
    setDoubleClick(highPassKnob, highPassId, plain);
    setDoubleClick(delaySendSlider, delaySendId, unshifted);
    setDoubleClick(reverbSendSlider, reverbSendId, unshifted);
}

// Pairs each control with its parameter for the right-click lookup. The casts are needed because
// the method is const while the list holds non-const pointers. Until setParameterIds() has run the
// identifiers are null, which mouseDown() takes as nothing hit.
std::vector<std::pair<juce::Component*, juce::Identifier>> ChorusPanel::menuControls() const
{
    return {{const_cast<widgets::UniHighResKnob*>(&speedKnob), speedId},
            {const_cast<widgets::UniHighResKnob*>(&depthKnob), depthId},
            {const_cast<widgets::UnidirectionalKnob*>(&widthKnob), widthId},
            {const_cast<widgets::UnidirectionalKnob*>(&highPassKnob), highPassId},
            {const_cast<widgets::CircleSlider*>(&delaySendSlider), delaySendId},
            {const_cast<widgets::CubeSlider*>(&reverbSendSlider), reverbSendId}};
}

// The path from the model to the screen. Knobs are set without notification, so a value that
// arrives here is not written back by knobValueChanged().
void ChorusPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == speedId)
        showHighRes(speedKnob, value);
    else if (id == depthId)
        showHighRes(depthKnob, value);
    else if (id == widthId)
    {
        // Knob and graph both work in whole steps: a stored 16384 shows as 64 in each.
        widthKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
        chorusGraph.setValue(value >> 8);
    }
    else if (id == highPassId)
    {
        highPassKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
        // Point 0 is the graph's high-pass point, the same one that changeListenerCallback() reads
        // after a drag.
        highPassGraph.setPointPosition(0u, value >> 8);
    }
    else if (id == delaySendId)
        delaySendSlider.setValueFromModel(value);
    else if (id == reverbSendId)
        reverbSendSlider.setValueFromModel(value);
}

// The path from a knob to the model. The graph is moved here directly, so the picture follows the
// hand without waiting for the data object to report the change.
void ChorusPanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    knob.updateChangeHighlight(-1.0f);
    if (&knob == &speedKnob)
        write(speedId, static_cast<int>(value));
    else if (&knob == &depthKnob)
        write(depthId, static_cast<int>(value));
    else if (&knob == &widthKnob)
    {
        chorusGraph.setValue(static_cast<int>(value));
        // The fraction is cut before the shift, so a whole-step knob writes multiples of 256: 64
        // is stored as 16384.
        write(widthId, static_cast<int>(value) << 8);
    }
    else if (&knob == &highPassKnob)
    {
        highPassGraph.setPointPosition(0u, static_cast<int>(value));
        write(highPassId, static_cast<int>(value) << 8);
    }
}

// The send sliders already hold stored units, so only the fraction left by the 0.01 interval is
// dropped.
void ChorusPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider == &delaySendSlider)
        write(delaySendId, static_cast<int>(slider->getValue()));
    else if (slider == &reverbSendSlider)
        write(reverbSendId, static_cast<int>(slider->getValue()));
}

// A drag in the high-pass graph. It stands in for a knob edit: it reads the point, moves the knob
// and writes the step in the high byte.
void ChorusPanel::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    const int position = highPassGraph.points[0].position;
    // Without notification, otherwise knobValueChanged() would move the graph that is being
    // dragged and write the parameter a second time.
    highPassKnob.setValue(position, juce::dontSendNotification);
    write(highPassId, position << 8);
}

// Runs every kTimerMs and advances the change highlight of each knob and send slider by one step.
void ChorusPanel::timerCallback()
{
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&speedKnob, &depthKnob, &widthKnob, &highPassKnob})
        knob->updateChangeHighlight(kHighlightStep);
    delaySendSlider.updateChangeHighlight(kHighlightStep);
    reverbSendSlider.updateChangeHighlight(kHighlightStep);
}

// The panel paints before its children, so the backdrops lie under the graphs and their titles.
void ChorusPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColoursOf(*this, kHue).dark);
    for (const auto* graph : std::initializer_list<const juce::Component*>{&chorusGraph, &highPassGraph})
        g.fillRect(around(*graph, kGraphMarginTop));
}

// The graph column is cut from the right first, and the two rows of three columns share what
// remains. A panel 344 wide leaves 328 inside the insets; less 112 for the graphs that is 216,
// exactly three columns of 72.
void ChorusPanel::resized()
{
    auto area = getLocalBounds().reduced(kInset);
    // Half way down the inset area. In a panel 200 high the area runs from 8 to 192, so the lower
    // captions start at 100 and the controls under them at 114.
    const int lowerCaptionY = area.getY() + area.getHeight() / 2;
    auto graphs = area.removeFromRight(std::min(area.getWidth(), kChorusGraphColumn));
    chorusWidthTitle.setBounds(graphs.getX(), kGraphTitleY, graphs.getWidth(), kGraphTitleHeight);
    const int graphTop = kGraphTitleY + kGraphTitleHeight + kGraphInset;
    chorusGraph.setBounds(graphs.getX() + kGraphInset, graphTop, std::max(0, graphs.getWidth() - 2 * kGraphInset),
                          kChorusGraphHeight);
    // The first backdrop ends one inset below its graph and the second starts at this title, which
    // leaves a gap of kChorusGraphGap between them: 80 + 8 + 6 = 94.
    const int secondTitle = chorusGraph.getBottom() + kGraphInset + kChorusGraphGap;
    highPassTitle.setBounds(graphs.getX(), secondTitle, graphs.getWidth(), kGraphTitleHeight);
    // Height is whatever is left above the bottom inset, at most kChorusGraphHeight. With the
    // title at 94 the graph starts at 118; in a panel 200 high 66 pixels remain and it gets its
    // full 44, while in a very low panel it shrinks to zero.
    highPassGraph.setBounds(graphs.getX() + kGraphInset, secondTitle + kGraphTitleHeight + kGraphInset,
                            std::max(0, graphs.getWidth() - 2 * kGraphInset),
                            std::min(kChorusGraphHeight,
                                     std::max(0, area.getBottom() - kGraphInset
                                                     - (secondTitle + kGraphTitleHeight + kGraphInset))));

    const int lowerKnobY = lowerCaptionY + kCaptionHeight;
    const std::array<std::pair<juce::Component*, juce::Component*>, 3> upper{
        {{&speedLabel, &speedKnob}, {&depthLabel, &depthKnob}, {&widthLabel, &widthKnob}}};
    // A copy is used up by takeLeft(), so that area keeps the full width for the lower row.
    auto columns = area;
    for (auto [caption, knob] : upper)
    {
        const auto column = takeLeft(columns, kChorusColumn);
        placeCaption(*caption, column, kUpperCaptionY, kChorusCaptionWidth);
        placeCentred(*knob, column, kUpperKnobY, column.getWidth(), kKnobHeight);
    }
    // Starts again from the left edge, which puts each lower control under the upper one of the
    // same column.
    columns = area;
    auto column = takeLeft(columns, kChorusColumn);
    placeCaption(delayLabel, column, lowerCaptionY, kChorusCaptionWidth);
    // The circle is shortened to the room left above the area's bottom, and placeCentred() turns a
    // negative remainder into zero.
    placeCentred(delaySendSlider, column, lowerKnobY, column.getWidth(),
                 std::min(kCircleHeight, area.getBottom() - lowerKnobY));
    column = takeLeft(columns, kChorusColumn);
    placeCaption(reverbLabel, column, lowerCaptionY, kChorusCaptionWidth);
    placeCentred(reverbSendSlider, column, lowerKnobY, kCubeSide, kCubeSide);
    column = takeLeft(columns, kChorusColumn);
    placeCaption(highPassLabel, column, lowerCaptionY, kChorusCaptionWidth);
    placeCentred(highPassKnob, column, lowerKnobY, column.getWidth(), kKnobHeight);

    // From the width and high-pass knobs to their graphs.
    const int lineX = widthKnob.getBounds().getCentreX() + kChorusColumn / 4;
    // The line stops at the left edge of the painted backdrop, not at the graph itself. In a panel
    // too narrow for it the width becomes zero and the line vanishes.
    const int lineWidth = std::max(0, chorusGraph.getX() - kGraphMarginX - lineX);
    lines[0].setBounds(lineX, widthKnob.getY() + kKnobHeight / 3, lineWidth, 1);
    lines[1].setBounds(lineX, highPassKnob.getY() + kKnobHeight / 3, lineWidth, 1);
}

// ---------------------------------------------------------------------------

juce::String DelayPanel::feedbackPercentText(double value)
{
    // Step 64 is 100 percent and the rest is in proportion, cut to a whole number: 32 gives 50 and
    // 127 gives 198. The ring graph parses this same text, so it works with the percentage that
    // the knob displays.
    return juce::String(static_cast<int>(std::trunc(std::trunc(value) * 100.0 / 64.0)));
}

DelayPanel::DelayPanel(MarrowinAudioProcessor& owner, editor_core::MachineDataObject& fx, int)
    : EffectPanelBase(owner, fx, kModeBit), timeLabel(juce::translate("Delay Time")),
      feedbackLabel(juce::translate("Feedback")), highPassLabel(juce::translate("HP Filter")),
      lowPassLabel(juce::translate("LP Filter")), widthLabel(juce::translate("Stereo Width")),
      pingPongLabel(juce::translate("Pingpong")), reverbLabel(juce::translate("Reverb")),
      filtersTitle(juce::translate("Feedback Filters")), timeKnob("Time"),
      feedbackKnob("Feedback", kFeedbackEntries, &DelayPanel::feedbackPercentText), highPassKnob("HP Filter"),
      lowPassKnob("LP Filter"), widthKnob("Stereo Width")
{
    // Set before addLine() needs it further down.
    panelHue = kHue;
    captions = {&timeLabel, &highPassLabel, &lowPassLabel, &feedbackLabel, &widthLabel, &reverbLabel, &pingPongLabel};
    for (auto* label : captions)
        addCaption(*static_cast<widgets::SmallLabel*>(label), juce::Justification::centredTop);
    // Not in captions, so the change of colours for global mode leaves this title alone.
    addCaption(filtersTitle, juce::Justification::centredBottom);
    filtersTitle.setColour(0x200110E, widgets::hueColoursOf(*this, kHue).bright);

    addKnob(timeKnob, *this,
            juce::translate("Sets the delay time relative to the current BPM. Measured in 128th notes. A setting of 32 "
                            "equals a one beat delay (four 1/16th notes)."));
    // The knob shows the stored time plus kTimeOffset, so its lowest position stands for a stored
    // 0. Every conversion for this knob has to add or subtract the same offset.
    timeKnob.setRange(kTimeOffset, kDelayTimeMaximum, kHighResolutionInterval);
    addKnob(feedbackKnob, *this,
            juce::translate("Sets the amount of delay output that will be fed back into the input of the delay. High "
                            "values may result in rapidly increasing, even infinite delays. Note that high feedback "
                            "can lead to a very loud signal, and the Overdrive parameter can further increase the "
                            "feedback."));
    addKnob(highPassKnob, *this, juce::translate("Sets the highpass filtering of the delay."));
    addKnob(lowPassKnob, *this, juce::translate("Sets the lowpass filtering of the delay."));
    addKnob(widthKnob, *this, juce::translate("Sets the location in the stereo field of the delay signal."));
    // This knob is centred on 0, while the stored width is not negative at its centre;
    // kWidthOffset moves between the two.
    widthKnob.setRange(kStereoWidthMinimum, kStereoWidthMaximum, kHighResolutionInterval);

    pingPongButton.setTooltip(
        juce::translate("Sets the delay signal to alternate, \"ping pong\", across the stereo field."));
    // The button flips its own state on a click, so buttonClicked() can simply read the new state.
    pingPongButton.setClickingTogglesState(true);
    pingPongButton.addListener(this);
    addAndMakeVisible(pingPongButton);

    reverbSendSlider.setRange(0.0, kHighResolutionMaximum, kHighResolutionInterval);
    reverbSendSlider.setTooltip(juce::translate("Sets the amount of delay signal to send through to the reverb."));
    reverbSendSlider.addListener(this);
    // This slider does not pass through addKnob(), so its link to the mouse wheel preference is
    // made here, again only when preferences exist.
    if (auto preferences = owner.getPreferences())
        reverbSendSlider.referToValue(preferences->getSliderMouseWheelValue());
    addAndMakeVisible(reverbSendSlider);

    ringGraph.setTooltip(juce::translate("Spacing is determined by the Time parameter, gradual decrease or increase "
                                         "depends on the Feedback, and clarity or distortion is set using the "
                                         "Overdrive parameter."));
    // The picture follows the knobs; dragging it would edit nothing.
    ringGraph.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(ringGraph);
    filterGraph.setTooltip(
        juce::translate("Click and drag to change the filter cutoff frequency of the high pass filter."));
    filterGraph.addChangeListener(this);
    addAndMakeVisible(filterGraph);
    for (auto& line : lines)
        addLine(line);
    listenToChildren();
}

// Removes the panel from everything the constructor registered it with, before the base destructor
// stops the timer.
DelayPanel::~DelayPanel()
{
    filterGraph.removeChangeListener(this);
    pingPongButton.removeListener(this);
    reverbSendSlider.removeListener(this);
    for (auto* knob :
         std::initializer_list<widgets::BaseKnob*>{&timeKnob, &feedbackKnob, &highPassKnob, &lowPassKnob, &widthKnob})
        knob->removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

// To be called after construction: from here on the panel receives changes. The identifiers are
// filled in before they are watched or used for the double-click defaults.
void DelayPanel::setParameterIds()
{
    timeId = FX_DelayTime;
    feedbackId = FX_DelayFeedback;
    highPassId = FX_DelayHpFilter;
    lowPassId = FX_DelayLpFilter;
    widthId = FX_DelayWidth;
    pingPongId = FX_DelayPingPong;
    reverbSendId = FX_DelayReverbSend;
    watch({timeId, feedbackId, highPassId, lowPassId, widthId, pingPongId, reverbSendId});
    // The same offset that valueChanged() adds, so a double click lands where the model's default
    // would be shown.
    setDoubleClick(timeKnob, timeId, [](int stored) { return stored + kTimeOffset; });
    setDoubleClick(feedbackKnob, feedbackId, plain);
    setDoubleClick(highPassKnob, highPassId, plain);
    setDoubleClick(lowPassKnob, lowPassId, plain);
    setDoubleClick(widthKnob, widthId, [](int stored) { return stored - kWidthOffset; });
    setDoubleClick(reverbSendSlider, reverbSendId, unshifted);
    // Shows the current switch position at once. It is set without notification, so
    // buttonClicked() does not write it back.
    if (int on = 0; fxObject.getValue(pingPongId, on))
        pingPongButton.setToggleState(on != 0, juce::dontSendNotification);
}

// The list needs non-const pointers from a const method, and one cast of this replaces a cast for
// each control. The switch is listed too, so it can open the modulation menu like the knobs.
std::vector<std::pair<juce::Component*, juce::Identifier>> DelayPanel::menuControls() const
{
    auto* self = const_cast<DelayPanel*>(this);
    return {{&self->timeKnob, timeId},         {&self->feedbackKnob, feedbackId},
            {&self->highPassKnob, highPassId}, {&self->lowPassKnob, lowPassId},
            {&self->widthKnob, widthId},       {&self->pingPongButton, pingPongId},
            {&self->reverbSendSlider, reverbSendId}};
}

// Brings the knobs, the ring picture and the filter graph up to date with the model. The ring
// takes no mouse input, so its time, feedback, width and pingpong state have to be set here and in
// the edit handlers.
void DelayPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == timeId)
    {
        // The picture counts whole delay units from 1: a stored 7936 is 31 steps and is drawn as
        // 32, the setting that the knob's tooltip calls one beat.
        ringGraph.setDelayTime(value / 256.0 + 1.0);
        showHighRes(timeKnob, value + kTimeOffset);
    }
    else if (id == feedbackId)
    {
        feedbackKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
        // Converted from step to percent before it reaches the ring, so a stored 16384 is step 64
        // and is drawn as 100.
        ringGraph.setFeedback(feedbackPercentText(value >> 8).getIntValue());
    }
    else if (id == highPassId)
    {
        highPassKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
        filterGraph.setPointPosition(0u, value >> 8);
    }
    else if (id == lowPassId)
    {
        lowPassKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
        // Point 0 is the high-pass side and point 1 the low-pass side. Each move of point 1 is
        // followed by updateUpperPoint(), here and in knobValueChanged().
        filterGraph.setPointPosition(1u, value >> 8);
        filterGraph.updateUpperPoint();
    }
    else if (id == widthId)
    {
        // Step 64 is the centre, so a stored 16384 gives 0 and a stored 0 gives -64. The knob gets
        // the unshifted value and keeps the fine part.
        ringGraph.setWidth((value >> 8) - kPanCentre);
        showHighRes(widthKnob, value - kWidthOffset);
    }
    else if (id == pingPongId)
    {
        // The switch is stored in the high byte, so it counts as on from 256 upwards. Setting the
        // field does not redraw the ring, hence the explicit repaint.
        ringGraph.pingPong = (value >> 8) != 0;
        ringGraph.repaint();
        pingPongButton.setToggleState(ringGraph.pingPong, juce::dontSendNotification);
    }
    else if (id == reverbSendId)
    {
        reverbSendSlider.setValueFromModel(value);
    }
}

// Each branch updates the picture or graph first and then writes the value, undoing the offset or
// shift that valueChanged() applies for the same parameter.
void DelayPanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    knob.updateChangeHighlight(-1.0f);
    if (&knob == &timeKnob)
    {
        // The knob's value already contains the offset, so nothing is added here as it is for the
        // stored value in valueChanged().
        ringGraph.setDelayTime(value / 256.0);
        write(timeId, static_cast<int>(value) - kTimeOffset);
    }
    else if (&knob == &feedbackKnob)
    {
        ringGraph.setFeedback(feedbackPercentText(value).getIntValue());
        write(feedbackId, static_cast<int>(value) << 8);
    }
    else if (&knob == &highPassKnob)
    {
        filterGraph.setPointPosition(0u, static_cast<int>(value));
        write(highPassId, static_cast<int>(value) << 8);
    }
    else if (&knob == &lowPassKnob)
    {
        filterGraph.setPointPosition(1u, static_cast<int>(value));
        filterGraph.updateUpperPoint();
        write(lowPassId, static_cast<int>(value) << 8);
    }
    else if (&knob == &widthKnob)
    {
        ringGraph.setWidth(value / 256.0);
        // The offset is added before the cast, because the cast cuts towards zero. A knob value of
        // -0.5 then ends one below the offset; cast first, it would become 0 and land on the
        // offset itself.
        write(widthId, static_cast<int>(value + kWidthOffset));
    }
}

void DelayPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider != &reverbSendSlider)
        return;
    reverbSendSlider.updateChangeHighlight(-1.0f);
    write(reverbSendId, static_cast<int>(slider->getValue()));
}

// The state has already flipped when this runs. On is written as 256, which valueChanged() reads
// back as 1 after its shift.
void DelayPanel::buttonClicked(juce::Button* button)
{
    if (button != &pingPongButton)
        return;
    const bool on = pingPongButton.getToggleState();
    write(pingPongId, (on ? 1 : 0) << 8);
    ringGraph.pingPong = on;
    ringGraph.repaint();
}

// A drag in the filter graph. Whichever point moved, both knobs are set and both parameters are
// written, since the callback does not say which one it was.
void DelayPanel::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    // The low-pass value is taken from bandWidth and limited to the 0 to 127 a step can hold; the
    // high-pass value is the position of point 0.
    lowPassKnob.setValue(std::clamp(filterGraph.bandWidth, 0, kMaxLevel), juce::dontSendNotification);
    highPassKnob.setValue(filterGraph.points[0].position, juce::dontSendNotification);
    // Written from the knobs and not from the graph, so what is stored is what the knobs now show.
    // They were set without notification, so this is the one write for the drag.
    write(lowPassId, static_cast<int>(lowPassKnob.getValue()) << 8);
    write(highPassId, static_cast<int>(highPassKnob.getValue()) << 8);
}

// One step of the change highlights per tick. The pingpong switch has no such highlight and is not
// listed.
void DelayPanel::timerCallback()
{
    for (auto* knob :
         std::initializer_list<widgets::BaseKnob*>{&timeKnob, &feedbackKnob, &highPassKnob, &lowPassKnob, &widthKnob})
        knob->updateChangeHighlight(kHighlightStep);
    reverbSendSlider.updateChangeHighlight(kHighlightStep);
}

void DelayPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColoursOf(*this, kHue).dark);
    // The filter graph's backdrop includes its title, while the ring is filled exactly to its
    // bounds.
    g.fillRect(around(filterGraph, kGraphMarginTop));
    g.fillRect(ringGraph.getBounds());
}

// Columns are taken from left to right: time over pingpong, the ring, feedback over stereo width,
// high pass, the filter graph, and low pass over the reverb send. Together they need 544 pixels
// inside the insets; in a narrower panel the rightmost ones shrink first.
void DelayPanel::resized()
{
    auto area = getLocalBounds().reduced(kInset);
    const int lowerCaptionY = area.getY() + area.getHeight() / 2;
    const int lowerKnobY = lowerCaptionY + kCaptionHeight;
    auto columns = area;

    auto column = takeLeft(columns, kColumn);
    placeCaption(timeLabel, column, kUpperCaptionY, kCaptionWidth);
    placeCentred(timeKnob, column, kUpperKnobY, column.getWidth(), kKnobHeight);
    placeCaption(pingPongLabel, column, lowerCaptionY, kPingPongCaptionWidth);
    placeCentred(pingPongButton, column, lowerKnobY, column.getWidth(),
                 std::min(kSwitchHeight, area.getBottom() - lowerKnobY));

    const auto ring = takeLeft(columns, kRingSide);
    // Up to 148 high and centred vertically. With an inset area from 8 to 192 the centre is 100,
    // so the ring starts at 100 - 74 = 26; in a lower area it takes the whole height.
    ringGraph.setBounds(ring.getX(), ring.getCentreY() - std::min(kRingSide, ring.getHeight()) / 2, ring.getWidth(),
                        std::min(kRingSide, ring.getHeight()));

    column = takeLeft(columns, kColumn);
    placeCaption(feedbackLabel, column, kUpperCaptionY, kCaptionWidth);
    placeCentred(feedbackKnob, column, kUpperKnobY, column.getWidth(), kKnobHeight);
    placeCaption(widthLabel, column, lowerCaptionY, kCaptionWidth);
    placeCentred(widthKnob, column, lowerKnobY, column.getWidth(), kKnobHeight);

    column = takeLeft(columns, kColumn);
    placeCaption(highPassLabel, column, kUpperCaptionY, kCaptionWidth);
    placeCentred(highPassKnob, column, kUpperKnobY, column.getWidth(), kKnobHeight);

    column = takeLeft(columns, kDelayFilterColumn);
    filtersTitle.setBounds(column.getX(), kGraphTitleY, column.getWidth(), kGraphTitleHeight);
    const int graphTop = kGraphTitleY + kGraphTitleHeight + kGraphInset;
    // The graph ends one inset above the lower captions: in a panel 200 high it runs from 36 to 92
    // and is 56 high.
    filterGraph.setBounds(column.getX() + kGraphInset, graphTop, std::max(0, column.getWidth() - 2 * kGraphInset),
                          std::max(0, lowerCaptionY - kGraphInset - graphTop));

    column = takeLeft(columns, kColumn);
    placeCaption(lowPassLabel, column, kUpperCaptionY, kCaptionWidth);
    placeCentred(lowPassKnob, column, kUpperKnobY, column.getWidth(), kKnobHeight);
    placeCaption(reverbLabel, column, lowerCaptionY, kNarrowCaptionWidth);
    placeCentred(reverbSendSlider, column, lowerKnobY, kDelayCubeWidth, kDelayCubeHeight);

    // The knobs' connections: time and stereo width to the ring, feedback to
    // the ring, the filter knobs to their graph.
    const int upperLineY = kUpperKnobY + kKnobHeight / 3;
    const int lowerLineY = lowerKnobY + kKnobHeight / 3;
    // From a quarter column right of the control's centre, 17 pixels, to the left edge of the
    // target, so the line starts beside the dial instead of in its middle.
    const auto joinX = [](const juce::Component& from, const juce::Component& to) {
        return std::pair{from.getBounds().getCentreX() + kColumn / 4, to.getX()};
    };
    // Where the ends meet or cross in a narrow panel, the width is held at zero and the line is
    // not seen.
    const auto set = [](widgets::RectangleWidget& line, std::pair<int, int> x, int y) {
        line.setBounds(x.first, y, std::max(0, x.second - x.first), 1);
    };
    set(lines[0], joinX(timeKnob, ringGraph), upperLineY);
    set(lines[1], {ringGraph.getRight(), feedbackKnob.getBounds().getCentreX() - kColumn / 4}, upperLineY);
    set(lines[2], joinX(pingPongButton, ringGraph), lowerLineY);
    set(lines[3], {ringGraph.getRight(), widthKnob.getBounds().getCentreX() - kColumn / 4}, lowerLineY);
    set(lines[4], {highPassKnob.getBounds().getCentreX() + kColumn / 4, filterGraph.getX() - kGraphMarginX},
        upperLineY);
    set(lines[5], {filterGraph.getRight() + kGraphMarginX, lowPassKnob.getBounds().getCentreX() - kColumn / 4},
        upperLineY);
}

// ---------------------------------------------------------------------------

juce::String ReverbPanel::decayTimeText(double value)
{
    // Works on the displayed number, which starts at 1, not on the stored step; kInfiniteDecay is
    // compared in that same scale.
    const int shown = static_cast<int>(value);
    return shown == kInfiniteDecay ? juce::translate("Infinite") : juce::String(shown);
}

ReverbPanel::ReverbPanel(MarrowinAudioProcessor& owner, editor_core::MachineDataObject& fx, int)
    : EffectPanelBase(owner, fx, kModeBit), preDelayLabel(juce::translate("Pre-Delay")),
      decayLabel(juce::translate("Decay Time")), frequencyLabel(juce::translate("Frequency")),
      gainLabel(juce::translate("Gain")), lowPassLabel(juce::translate("LP Filter")),
      highPassLabel(juce::translate("HP Filter")), shelvingTitle(juce::translate("Feedback Shelving")),
      inputTitle(juce::translate("Input Filtering")), preDelayKnob("Pre-Delay"),
      decayKnob("DecayTime", kDecayEntries, &ReverbPanel::decayTimeText), frequencyKnob("Shelving Frequency"),
      gainKnob("Shelving Gain"), lowPassKnob("LP Filter"), highPassKnob("HP Filter")
{
    // Needed before the addLine() calls at the end.
    panelHue = kHue;
    captions = {&preDelayLabel, &decayLabel, &frequencyLabel, &gainLabel, &lowPassLabel, &highPassLabel};
    for (auto* label : captions)
        addCaption(*static_cast<widgets::SmallLabel*>(label), juce::Justification::centredTop);
    // Kept out of captions, so these two titles do not change colour with global mode.
    for (auto* title : {&shelvingTitle, &inputTitle})
    {
        addCaption(*title, juce::Justification::centred);
        title->setColour(0x200110E, widgets::hueColoursOf(*this, kHue).bright);
    }
    addKnob(preDelayKnob, *this, juce::translate("Sets the predelay time of the Reverb."));
    addKnob(decayKnob, *this, juce::translate("Sets the decay time of the reverberated signal."));
    // Whole numbers from 1 to 128. The range is one above the stored steps, so reading adds 1 and
    // writing subtracts 1.
    decayKnob.setRange(1.0, kDecayEntries, 1.0);
    addKnob(frequencyKnob, *this,
            juce::translate("Sets the filter shelving frequency. Use together with the Gain parameter to control the "
                            "damping of the reverberating signal at the set frequency."));
    addKnob(gainKnob, *this,
            juce::translate("Affects the damping of the reverberating signal at the shelving frequency. At its "
                            "highest value, the treble is included in the reverberations. Lowering the value "
                            "gradually dampens it."));
    addKnob(lowPassKnob, *this, juce::translate("Sets the lowpass filtering of the input to the reverb."));
    addKnob(highPassKnob, *this, juce::translate("Sets the highpass filtering of the input to the reverb."));
    lowPassKnob.setCompact(true);
    highPassKnob.setCompact(true);

    decayGraph.setOpaque(true);
    decayGraph.setHue(9);
    decayGraph.highlight = 0.0f;
    decayGraph.value = 0.0;
    // Offset and span match the decay knob's range, which starts at 1 and has 128 values.
    decayGraph.offset = 1.0;
    decayGraph.span = 128.0;
    addAndMakeVisible(decayGraph);
    shelvingGraph.setTooltip(juce::translate("Click and drag to change the shelving cutoff frequency and gain."));
    inputGraph.setTooltip(
        juce::translate("Click and drag to change the filter cutoff frequency of the low pass filter."));
    // Both graphs report to the same changeListenerCallback(), which tells them apart by their
    // address.
    for (auto* graph : std::initializer_list<widgets::FilterGraph*>{&shelvingGraph, &inputGraph})
    {
        graph->addChangeListener(this);
        addAndMakeVisible(graph);
    }
    for (auto& line : lines)
        addLine(line);
    listenToChildren();
}

// Detaches from both graphs and all six knobs before the ReverbPanel part is gone.
ReverbPanel::~ReverbPanel()
{
    shelvingGraph.removeChangeListener(this);
    inputGraph.removeChangeListener(this);
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&preDelayKnob, &decayKnob, &frequencyKnob, &gainKnob,
                                                                &lowPassKnob, &highPassKnob})
        knob->removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

// To be called after construction; the identifiers must be set before watch() and the defaults use
// them.
void ReverbPanel::setParameterIds()
{
    preDelayId = FX_ReverbPreDelay;
    decayId = FX_ReverbDecayTime;
    frequencyId = FX_ReverbShelvingFrequency;
    gainId = FX_ReverbShelvingGain;
    lowPassId = FX_ReverbLpFilter;
    highPassId = FX_ReverbHpFilter;
    watch({preDelayId, decayId, frequencyId, gainId, lowPassId, highPassId});
    setDoubleClick(preDelayKnob, preDelayId, unshifted);
    // Shift first, then add 1, as in valueChanged(): a default stored as 1280 is step 5 and shows
    // as 6.
    setDoubleClick(decayKnob, decayId, [](int stored) { return (stored >> 8) + 1; });
    setDoubleClick(frequencyKnob, frequencyId, plain);
    setDoubleClick(gainKnob, gainId, unshifted);
    setDoubleClick(lowPassKnob, lowPassId, plain);
    setDoubleClick(highPassKnob, highPassId, plain);
}

// The cast gives the non-const pointers that the list needs. The graphs are not listed, so a right
// click on them opens no menu.
std::vector<std::pair<juce::Component*, juce::Identifier>> ReverbPanel::menuControls() const
{
    auto* self = const_cast<ReverbPanel*>(this);
    return {{&self->preDelayKnob, preDelayId}, {&self->decayKnob, decayId},
            {&self->frequencyKnob, frequencyId}, {&self->gainKnob, gainId},
            {&self->lowPassKnob, lowPassId},   {&self->highPassKnob, highPassId}};
}

// Lights the picture up only when the number differs, so a repeated report of the same decay does
// not restart the fade. The comparison has to come before the new value is stored.
void ReverbPanel::showDecay(double shown)
{
    if (shown != decayGraph.value)
        decayGraph.highlight = 1.0f;
    decayGraph.value = shown;
    decayGraph.repaint();
}

// Shows a changed parameter in its knob and in the graph it belongs to: frequency and gain in the
// shelving graph, low and high pass in the input graph, decay in its own picture.
void ReverbPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == preDelayId)
        showHighRes(preDelayKnob, value);
    else if (id == decayId)
    {
        // Stored steps 0 to 127 appear as 1 to 128, so a stored 1280 shows as 6.
        decayKnob.setValueFromModel((value >> 8) + 1, juce::dontSendNotification);
        showDecay((value >> 8) + 1);
    }
    else if (id == frequencyId)
    {
        frequencyKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
        shelvingGraph.setPointPosition(0u, value >> 8);
    }
    else if (id == gainId)
    {
        // The graph gets the whole step, the gain knob the full stored value with its fine part.
        shelvingGraph.setPointLevel(0u, value >> 8);
        showHighRes(gainKnob, value);
    }
    else if (id == lowPassId)
    {
        lowPassKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
        // Point 1 is the low-pass side, and as in the delay panel each move of it is followed by
        // updateUpperPoint().
        inputGraph.setPointPosition(1u, value >> 8);
        inputGraph.updateUpperPoint();
    }
    else if (id == highPassId)
    {
        highPassKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
        inputGraph.setPointPosition(0u, value >> 8);
    }
}

// Writes back in the units of each parameter: pre-delay and gain as they are, decay less 1 and
// shifted, the others shifted.
void ReverbPanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    knob.updateChangeHighlight(-1.0f);
    const int v = static_cast<int>(value);
    if (&knob == &preDelayKnob)
        write(preDelayId, v);
    else if (&knob == &decayKnob)
    {
        // Unlike showDecay() this lights the picture on every knob callback, so it stays bright
        // while the knob is being turned.
        decayGraph.highlight = 1.0f;
        decayGraph.value = value;
        decayGraph.repaint();
        // Undoes the 1 added for display. The knob's lowest value is 1, so the step cannot fall
        // below 0; a shown 6 is stored as 1280.
        write(decayId, (v - 1) << 8);
    }
    else if (&knob == &frequencyKnob)
    {
        shelvingGraph.setPointPosition(0u, v);
        write(frequencyId, v << 8);
    }
    else if (&knob == &gainKnob)
    {
        // Only the picture loses the fine part: a gain of 16500 is drawn at level 64 but written
        // as 16500.
        shelvingGraph.setPointLevel(0u, static_cast<int>(value / 256.0));
        write(gainId, v);
    }
    else if (&knob == &lowPassKnob)
    {
        inputGraph.setPointPosition(1u, v);
        inputGraph.updateUpperPoint();
        write(lowPassId, v << 8);
    }
    else if (&knob == &highPassKnob)
    {
        inputGraph.setPointPosition(0u, v);
        write(highPassId, v << 8);
    }
}

// A dragged point moves two knobs at once, as each graph carries two parameters. The knobs are set
// without notification, so the writes below are not repeated by knobValueChanged().
void ReverbPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &inputGraph)
    {
        // As in the delay panel, the low pass comes from bandWidth, held to 0 to 127, and the high
        // pass from point 0.
        lowPassKnob.setValue(std::clamp(inputGraph.bandWidth, 0, kMaxLevel), juce::dontSendNotification);
        highPassKnob.setValue(inputGraph.points[0].position, juce::dontSendNotification);
        write(lowPassId, static_cast<int>(lowPassKnob.getValue()) << 8);
        write(highPassId, static_cast<int>(highPassKnob.getValue()) << 8);
    }
    else if (source == &shelvingGraph)
    {
        frequencyKnob.setValue(shelvingGraph.points[0].position, juce::dontSendNotification);
        // The graph's level is in steps and the gain knob in stored units, so level 64 becomes
        // 16384. showHighRes() also refreshes the knob's read-out, which setValue() alone is not
        // relied on to do.
        showHighRes(gainKnob, shelvingGraph.points[1].level * 256);
        write(frequencyId, static_cast<int>(frequencyKnob.getValue()) << 8);
        // The gain is not shifted, because its knob already holds stored units; the frequency knob
        // holds steps and is.
        write(gainId, static_cast<int>(gainKnob.getValue()));
    }
}

// Besides the knobs, this fades the decay picture, whose highlight is a plain field that the panel
// has to count down itself.
void ReverbPanel::timerCallback()
{
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&preDelayKnob, &decayKnob, &frequencyKnob, &gainKnob,
                                                                &lowPassKnob, &highPassKnob})
        knob->updateChangeHighlight(kHighlightStep);
    // The last step takes the highlight below zero, and from then on the test fails, so an idle
    // panel does not repaint the picture on every tick.
    if (decayGraph.highlight >= 0.0f)
    {
        decayGraph.highlight -= kHighlightStep;
        decayGraph.repaint();
    }
}

// The two filter graphs get backdrops that also cover their titles; the decay picture has no title
// and is filled to its bounds.
void ReverbPanel::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(kGraphFill));
    g.fillRect(decayGraph.getBounds());
    g.fillRect(around(shelvingGraph, kReverbGraphMarginTop));
    g.fillRect(around(inputGraph, kReverbGraphMarginTop));
}

// Columns from left to right: decay over pre-delay, the decay picture, a gap, frequency over high
// pass, the two graphs, and gain over low pass. They need 598 pixels inside the insets, and the
// rightmost columns shrink first when there is less.
void ReverbPanel::resized()
{
    auto area = getLocalBounds().reduced(kInset);
    const int lowerCaptionY = area.getY() + area.getHeight() / 2;
    const int lowerKnobY = lowerCaptionY + kCaptionHeight;
    auto columns = area;

    auto column = takeLeft(columns, kColumn);
    placeCaption(decayLabel, column, kUpperCaptionY, kCaptionWidth);
    placeCentred(decayKnob, column, kUpperKnobY, column.getWidth(), kKnobHeight);
    placeCaption(preDelayLabel, column, lowerCaptionY, kCaptionWidth);
    placeCentred(preDelayKnob, column, lowerKnobY, column.getWidth(), kKnobHeight);

    const auto room = takeLeft(columns, kRingSide);
    // Centred vertically and at most 148 high, like the delay's ring.
    decayGraph.setBounds(room.getX(), room.getCentreY() - std::min(kRingSide, room.getHeight()) / 2, room.getWidth(),
                         std::min(kRingSide, room.getHeight()));
    // The returned rectangle is dropped on purpose: the call only moves the next column 16 pixels
    // to the right.
    takeLeft(columns, kReverbGap);

    column = takeLeft(columns, kWideColumn);
    placeCaption(frequencyLabel, column, kUpperCaptionY, kCaptionWidth);
    placeCentred(frequencyKnob, column, kUpperKnobY, column.getWidth(), kKnobHeight);
    placeCaption(highPassLabel, column, lowerCaptionY, kCaptionWidth);
    placeCentred(highPassKnob, column, lowerKnobY, column.getWidth(), kKnobHeight);

    column = takeLeft(columns, kReverbFilterColumn);
    const int graphX = column.getX() + kGraphInset;
    const int graphWidth = std::max(0, column.getWidth() - 2 * kGraphInset);
    shelvingTitle.setBounds(column.getX(), kGraphTitleY, column.getWidth(), kGraphTitleHeight);
    const int upperGraphTop = kGraphTitleY + kGraphTitleHeight + kGraphInset;
    // Fills the space between its title and one inset above the lower row, so it is 56 high in a
    // panel of 200.
    shelvingGraph.setBounds(graphX, upperGraphTop, graphWidth,
                            std::max(0, lowerCaptionY - kGraphInset - upperGraphTop));
    inputTitle.setBounds(column.getX(), lowerCaptionY, column.getWidth(), kGraphTitleHeight);
    const int lowerGraphTop = lowerCaptionY + kGraphTitleHeight + kGraphInset;
    // Runs down to the bottom of the inset area: in a panel 200 high it starts at 100 + 16 + 8 =
    // 124 and is 68 high.
    inputGraph.setBounds(graphX, lowerGraphTop, graphWidth, std::max(0, area.getBottom() - lowerGraphTop));

    column = takeLeft(columns, kWideColumn);
    placeCaption(gainLabel, column, kUpperCaptionY, kCaptionWidth);
    placeCentred(gainKnob, column, kUpperKnobY, column.getWidth(), kKnobHeight);
    placeCaption(lowPassLabel, column, lowerCaptionY, kCaptionWidth);
    placeCentred(lowPassKnob, column, lowerKnobY, column.getWidth(), kKnobHeight);

    // A third of the way down the dial, 18 pixels, which is also where the other panels draw their
    // lines.
    const int upperLineY = kUpperKnobY + kKnobHeight / 3;
    const int lowerLineY = lowerKnobY + kKnobHeight / 3;
    // Takes both ends directly, since the lines on the right run from a graph's backdrop to a knob
    // and those on the left the other way round. Ends that cross give zero width.
    const auto set = [](widgets::RectangleWidget& line, int from, int to, int y) {
        line.setBounds(from, y, std::max(0, to - from), 1);
    };
    set(lines[0], decayKnob.getBounds().getCentreX() + kColumn / 4, decayGraph.getX(), upperLineY);
    set(lines[1], highPassKnob.getBounds().getCentreX() + kColumn / 4, inputGraph.getX() - kGraphMarginX, lowerLineY);
    set(lines[2], inputGraph.getRight() + kGraphMarginX, lowPassKnob.getBounds().getCentreX() - kColumn / 4,
        lowerLineY);
    set(lines[3], shelvingGraph.getRight() + kGraphMarginX, gainKnob.getBounds().getCentreX() - kColumn / 4,
        upperLineY);
    set(lines[4], frequencyKnob.getBounds().getCentreX() + kColumn / 4, shelvingGraph.getX() - kGraphMarginX,
        upperLineY);
}
} // namespace linqora::marrowin
