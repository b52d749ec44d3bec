/*
 * Builds, binds and lays out a panel of two oscillators and a noise generator. The constructors
 * create the child components and their fixed look, and bindParameters then ties each parameter to
 * the controls and pictures that show it, so one value often drives both a box and a view. Layout
 * runs from resized, which splits the panel into four columns and hands three of them to helper
 * methods. Along the way it collects the section rectangles in sectionAreas, which paint later
 * fills, so the painted background follows the last layout pass.
 */
#include "models/marrowin2/editor/WavetonePanel.h"

#include "models/marrowin2/editor/MachineDrawing.h"
#include "models/marrowin2/editor/Marrowin2Widgets.h"
#include "models/marrowin2/editor/OscillatorDisplays.h"

#include "MachinePanelPictures.h"

#include "models/marrowin/editor/fm/FmBindings.h"
#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/LineLayout.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <utility>

namespace linqora::marrowin2
{
namespace
{
using vostrel::ItemKind;
using vostrel::LabelAndComponent;
using vostrel::Orientation;
using vostrel::SliceItem;

constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kStripHeight = 48;
constexpr int kTitleBand = 20;
constexpr int kTitleHeight = 12;
// Column shares, left to right: oscillators, settings, noise, shaping. They add up to 881, so a
// panel 915 px wide, less two 8 px margins and three 6 px gaps, gives each column exactly its
// weight in pixels.
constexpr int kOscillatorsWeight = 403;
constexpr int kSettingsWeight = 166;
constexpr int kNoiseWeight = 77;
constexpr int kShapingWeight = 235;
// Row shares of the settings column, top to bottom. They add up to 317, which with two 6 px gaps
// and the two 8 px margins corresponds to a panel height of 345.
constexpr int kDriftWeight = 106;
constexpr int kModulationWeight = 151;
constexpr int kPhaseResetWeight = 60;
constexpr int kNoiseRowGap = 8;
// Fixed pixels, unlike the weights above: the level column keeps this width while the other
// oscillator columns share what remains.
constexpr int kLevelColumnWidth = 40;
constexpr int kWideBox = 2;
constexpr int kTuneTag = 3;
constexpr int kOffsetTag = 1;
constexpr int kTableTag = 2;
constexpr int kWaveMode = 1;
constexpr float kWaveLineThickness = 2.0f;
// JUCE justification flags as a number: horizontallyCentred (4) plus bottom (16).
constexpr int kJustifiedCentredBottom = 20;
constexpr float kHoldAsNoteLength = 1.0f;
// The graph of a titled section: 8 px in at the sides, 16 below the title,
// 8 above the strip.
constexpr int kGraphTop = 16;
constexpr int kGraphBottom = 8;

const widgets::HueColours& sectionColours(const juce::Component& component)
{
    return widgets::hueColoursOf(component, WavetonePanel::kSectionHue);
}

// Sits the title on the lower edge of its band. A band of 20 gives a 12 px title starting 8 px
// down; a band of 5 gives a 5 px title starting at the top, so the title does not leave a band
// that has shrunk.
void placeTitle(juce::Component& title, juce::Rectangle<int> area, int band)
{
    const int height = std::min(band, kTitleHeight);
    title.setBounds(area.getX(), area.getY() + band - height, area.getWidth(), height);
}

// Both wave pictures of an oscillator come through here, so they share mode and line thickness and
// differ just in their set of waveforms.
std::unique_ptr<marrowin::gui_widgets::VisualizationIfc> makeWaves(std::vector<marrowin::gui_widgets::Waveform> set)
{
    return std::make_unique<marrowin::gui_widgets::WaveformComponent>(std::move(set), kWaveMode, kWaveLineThickness);
}

std::unique_ptr<marrowin::gui_widgets::VisualizationIfc> makeModulationPictures()
{
    namespace data = machine_pictures;
    const std::pair<const char*, int> pictures[] = {
        {data::OscModOff_svg, data::OscModOff_svgSize},
        {data::OscModRing_svg, data::OscModRing_svgSize},
        {data::OscModRingFixed_svg, data::OscModRingFixed_svgSize},
        {data::OscModHardSync_svg, data::OscModHardSync_svgSize},
    };
    auto visualizer = gui_widgets::makeImageVisualizer(gui_widgets::makeSvgIcons(pictures), false);
    // Gives the visualizer a defined value before a parameter is bound to it.
    visualizer->setParameterValue(0, 0);
    return visualizer;
}

// The section pattern: a graph placed in the space between the title band
// and the 48 px strip, the items side by side in the strip.
void layoutSection(juce::Rectangle<int> area, juce::Component& title, juce::Component& graph,
                   std::vector<LabelAndComponent> items)
{
    vostrel::layoutHeaderAndShortComponents(area, {&title, &graph, ItemKind::none}, std::move(items),
                                            [](juce::Rectangle<int>& bounds, juce::Rectangle<int> space)
                                            {
                                                // The rectangle is worked out from the space left
                                                // between title and strip. A space of 200 by 100 at
                                                // the origin puts the graph at (8, 16) with a size
                                                // of 184 by 76. The subtractions can drop below zero
                                                // in a small space, hence nonNegative round both
                                                // sizes.
                                                bounds = {space.getX() + kMargin, space.getY() + kGraphTop,
                                                          nonNegative(space.getWidth() - 2 * kMargin),
                                                          nonNegative(space.getHeight() - kGraphTop - kGraphBottom)};
                                            });
}

// One item filling its whole cell.
void layoutCell(juce::Rectangle<int> cell, const LabelAndComponent& item)
{
    vostrel::internal::layoutLabelsAndComponents(Orientation::horizontal, cell, {item},
                                                 [](juce::Rectangle<int>& area, int size) {
                                                     // removeFromLeft both returns the cut strip and
                                                     // shrinks the area it was cut from, so the reference
                                                     // parameter is what moves the layout along.
                                                     return area.removeFromLeft(size);
                                                 });
}
} // namespace

// ---- one oscillator

WavetonePanel::OscillatorPanel::OscillatorPanel(const juce::String& name)
    : title("Oscillator " + name),
      tuneView(marrowin::gui_widgets::makePaintVisualizer(gui_widgets::paintTuneRuler, kTuneTag)),
      offsetView(marrowin::gui_widgets::makePaintVisualizer(gui_widgets::paintPositionMarker, kOffsetTag)),
      tableView(marrowin::gui_widgets::makePaintVisualizer(gui_widgets::paintTableName, kTableTag)),
      primaryWaveView(makeWaves(gui_widgets::waveforms::primaryWaveforms())),
      harmonicWaveView(makeWaves(marrowin::gui_widgets::waveforms::harmonicWaveforms())),
      tableSwitch([this](int value) { showOscillatorMode(primaryWaveView, harmonicWaveView, value); })
{
    // These four boxes get the wide style; wave and level keep the default one.
    for (auto* wide : {&tune, &offset, &table, &phaseDistortion})
        wide->style.boxSize = kWideBox;
    for (auto* label : {&title, &tuneLabel, &offsetLabel, &tableLabel, &waveLabel, &phaseLabel, &levelLabel})
    {
        label->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(*label);
    }
    title.setColour(widgets::smallLabelTextColourId, sectionColours(*this).bright);
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &tuneView, &offsetView, &tableView, &primaryWaveView, &levelBar, &tune, &offset, &table, &wave,
             &phaseDistortion, &level})
        addAndMakeVisible(*child);
    // Added without being made visible, so the primary picture is the one on show until
    // tableSwitch is called with a table value.
    addChildComponent(harmonicWaveView);
}

WavetonePanel::OscillatorPanel::~OscillatorPanel() = default;

// The order of the arguments is not the order on screen, where offset and table stand directly
// after tune. All six have the same type, so a swapped pair still compiles and just drives the
// wrong controls.
void WavetonePanel::OscillatorPanel::bindParameters(
    const ParameterPtr& tuneParameter, const ParameterPtr& waveParameter, const ParameterPtr& phaseParameter,
    const ParameterPtr& levelParameter, const ParameterPtr& offsetParameter, const ParameterPtr& tableParameter)
{
    using quillon2::bindTextBoxModSlider;
    bindAnimatedComponent(tuneView, tuneParameter);
    bindTextBoxModSlider(tune, tuneParameter);
    bindAnimatedComponent(offsetView, offsetParameter);
    bindTextBoxModSlider(offset, offsetParameter);
    bindAnimatedComponent(tableView, tableParameter);
    bindTextBoxModSlider(table, tableParameter);
    // A third user of the table parameter, besides the box and the table picture: its callback
    // chooses between the two wave pictures. The callback captures this and refers to both views;
    // tableSwitch is declared after them and so is destroyed before them.
    quillon2::bindFunctionWrapper(tableSwitch, tableParameter);
    bindAnimatedComponent(primaryWaveView, waveParameter, phaseParameter);
    // The hidden picture is bound as well, so it follows wave and phase distortion like the
    // visible one and needs no rebinding when the table changes.
    bindAnimatedComponent(harmonicWaveView, waveParameter, phaseParameter);
    bindTextBoxModSlider(wave, waveParameter);
    bindTextBoxModSlider(phaseDistortion, phaseParameter);
    marrowin::bindLevelBar(levelBar, levelParameter);
    bindTextBoxModSlider(level, levelParameter);
}

void WavetonePanel::OscillatorPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int t = std::min(h, kTitleBand);
    placeTitle(title, {0, 0, w, t}, t);
    // The level column takes its 40 px and the rest is shared 1:1:1:2. At a width of 416 the
    // margins leave 400, the level column leaves 360, and the others get 72, 72, 72 and 144. The
    // wave column is double because it holds two boxes, wave and phase distortion.
    const auto columns = splitParts<5>({kMargin, t, nonNegative(w - 2 * kMargin), nonNegative(h - t)},
                                       {{{1, SliceItem::proportional},
                                         {1, SliceItem::proportional},
                                         {1, SliceItem::proportional},
                                         {2, SliceItem::proportional},
                                         {kLevelColumnWidth, SliceItem::fixed}}},
                                       Orientation::horizontal, 0);
    // Pairs each column with its picture and the captioned boxes below it; the order must match
    // the columns above.
    const std::array<std::pair<juce::Component*, std::vector<LabelAndComponent>>, 5> cells{{
        {&tuneView, {{&tuneLabel, &tune, std::nullopt}}},
        {&offsetView, {{&offsetLabel, &offset, std::nullopt}}},
        {&tableView, {{&tableLabel, &table, std::nullopt}}},
        {&primaryWaveView, {{&waveLabel, &wave, std::nullopt}, {&phaseLabel, &phaseDistortion, std::nullopt}}},
        {&levelBar, {{&levelLabel, &level, std::nullopt}}},
    }};
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // wavetoneOscillatorBox takes a part number counted from 1: tune is 1, level is 5. The
        // header slot stays empty in the call below because the title already spans the whole
        // oscillator.
        const int part = static_cast<int>(i) + 1;
        vostrel::layoutHeaderAndShortComponents(columns[i], {std::nullopt, cells[i].first, ItemKind::none},
                                                cells[i].second,
                                                [part](juce::Rectangle<int>& bounds, juce::Rectangle<int> space) {
                                                    bounds = wavetoneOscillatorBox(part, space);
                                                });
    }
    // The harmonic picture is not in the cell table and takes the primary one's place, so
    // switching between them needs no new layout. This has to follow the loop, which sets the
    // bounds being copied.
    harmonicWaveView.setBounds(primaryWaveView.getBounds());
}

// ---- the panel

WavetonePanel::WavetonePanel()
    : driftView(std::make_unique<gui_widgets::OscillatorDriftComponent>(
          0, 4.0f, 4.0f, std::vector<float>{}, marrowin::gui_widgets::VisualizationIfc::IntRange{})),
      modulationView(makeModulationPictures())
{
    noiseEnvelope.setModeText("Note");
    noiseEnvelope.holdOffValue = kHoldAsNoteLength;
    drift.style.boxSize = kWideBox;
    // The colours set below are copied into the components here, at construction, while paint
    // looks the fill colour up again each time.
    const auto& colours = sectionColours(*this);
    for (auto* line : {&holdConnector, &decayConnector})
    {
        // An opaque component promises JUCE that it covers its whole area, so what lies behind it
        // is not repainted. The lines also let mouse clicks through to whatever is under them.
        line->setOpaque(true);
        line->setInterceptsMouseClicks(false, false);
        line->setColour(widgets::RectangleWidget::kColourId, colours.dim);
    }
    // The same dark shade that paint uses for the sections, so the knob's background blends into
    // the noise column.
    character.setColour(widgets::BaseKnob::backgroundColourId, colours.dark);

    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &oscillator1, &oscillator2, &noiseFilter, &base, &width, &noiseEnvelope, &attack, &hold, &noteButton,
             &decay, &infButton, &holdConnector, &decayConnector, &driftView, &drift, &modulationView, &modulation,
             &phaseReset, &noiseType, &character, &noiseLevelBar, &noiseLevel})
        addAndMakeVisible(*child);
    for (auto* caption : {&attackLabel, &holdLabel, &decayLabel, &baseLabel, &widthLabel, &infLabel, &noteLabel,
                          &noiseLevelLabel, &characterLabel})
    {
        caption->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(*caption);
    }
    for (auto* title :
         {&filterTitle, &envelopeTitle, &driftTitle, &modulationTitle, &phaseResetTitle, &noiseTypeTitle})
    {
        title->setJustificationType(juce::Justification(kJustifiedCentredBottom));
        title->setColour(widgets::smallLabelTextColourId, colours.bright);
        addAndMakeVisible(*title);
    }
}

WavetonePanel::~WavetonePanel() = default;

// Indices 0 to 5 go to the first oscillator, 6 to 11 to the second and 12 to 22 to the shared and
// noise controls. Position is the sole link between a parameter and its control, so a change of
// order here must be made in the caller's array too.
void WavetonePanel::bindParameters(const std::array<ParameterPtr, kParameters>& p)
{
    using quillon2::bindTextBoxModSlider;
    oscillator1.bindParameters(p[0], p[1], p[2], p[3], p[4], p[5]);
    oscillator2.bindParameters(p[6], p[7], p[8], p[9], p[10], p[11]);
    // std::tie makes a tuple of references into p, so the names are aliases and no pointer is
    // copied. Names and indices are matched by position: oscMod is p[12], noiseCharacter is p[22].
    const auto& [oscMod, oscPhaseReset, oscDrift, noiseAttack, noiseHold, noiseDecay, noiseLevelParameter, noiseBase,
                 noiseWidth, noiseTypeParameter, noiseCharacter] =
        std::tie(p[12], p[13], p[14], p[15], p[16], p[17], p[18], p[19], p[20], p[21], p[22]);

    bindSingleSelectionButtonGroup(modulation, oscMod);
    bindAnimatedComponent(modulationView, oscMod);
    bindSingleSelectionButtonGroup(phaseReset, oscPhaseReset);
    bindSingleSelectionButtonGroup(noiseType, noiseTypeParameter);
    bindTextBoxModSlider(drift, oscDrift);
    bindAnimatedComponent(driftView, oscDrift);
    quillon2::bindUniversalKnob(character, noiseCharacter);
    marrowin::bindLevelBar(noiseLevelBar, noiseLevelParameter);
    bindTextBoxModSlider(noiseLevel, noiseLevelParameter);
    bindTextBoxModSlider(base, noiseBase);
    bindTextBoxModSlider(width, noiseWidth);
    // The graph is bound to the same two parameters as the base and width boxes, so both show one
    // state.
    quillon2::bindBPFilter(noiseFilter, noiseBase, noiseWidth);

    // One adapter serves both switches, as hold and decay use the same steps: 127 is the endless
    // one and 126 the longest finite one. Each switch is bound to the parameter of its
    // neighbouring box, so its on/off state has no parameter of its own.
    const quillon2::ParamAdapter<int> endless{0, kLongestStep, kEndlessStep};
    bindTextBoxModSlider(attack, noiseAttack);
    bindTextBoxModSlider(hold, noiseHold);
    quillon2::bindLabeledOnOffButtonWithParamAdapter(noteButton, endless, noiseHold);
    bindTextBoxModSlider(decay, noiseDecay);
    quillon2::bindLabeledOnOffButtonWithParamAdapter(infButton, endless, noiseDecay);
    bindAmpEnvelopeGraph(noiseEnvelope, noiseAttack, noiseHold, noiseDecay);
}

// Fills just the rectangles gathered by the last resized; before the first layout the list is
// empty and nothing is drawn. The gaps between sections are left untouched here.
void WavetonePanel::paint(juce::Graphics& g)
{
    g.setColour(sectionColours(*this).dark);
    for (const auto& area : sectionAreas)
        g.fillRect(area);
}

void WavetonePanel::resized()
{
    // The list is rebuilt on each pass. Without the clear, rectangles of earlier sizes would pile
    // up and still be painted. A full pass leaves eight: the noise column, two oscillators, three
    // settings rows and two shaping rows.
    sectionAreas.clear();
    const auto columns =
        splitParts<4>({kMargin, kMargin, nonNegative(getWidth() - 2 * kMargin), nonNegative(getHeight() - 2 * kMargin)},
                      {{{kOscillatorsWeight, SliceItem::proportional},
                        {kSettingsWeight, SliceItem::proportional},
                        {kNoiseWeight, SliceItem::proportional},
                        {kShapingWeight, SliceItem::proportional}}},
                      Orientation::horizontal, kGap);
    // The noise column first: it is painted even when the other rows are
    // empty.
    sectionAreas.push_back(columns[2]);
    const auto rows = splitHalves(columns[0], Orientation::vertical, kGap);
    sectionAreas.push_back(rows[0]);
    sectionAreas.push_back(rows[1]);
    oscillator1.setBounds(rows[0]);
    oscillator2.setBounds(rows[1]);
    // layoutSettings and layoutShaping append their own rows to sectionAreas, so they belong after
    // the clear. layoutNoise appends nothing, as its column was added above.
    layoutSettings(columns[1]);
    layoutNoise(columns[2]);
    layoutShaping(columns[3]);
}

void WavetonePanel::layoutSettings(juce::Rectangle<int> column)
{
    const auto rows = splitParts<3>(column,
                                    {{{kDriftWeight, SliceItem::proportional},
                                      {kModulationWeight, SliceItem::proportional},
                                      {kPhaseResetWeight, SliceItem::proportional}}},
                                    Orientation::vertical, kGap);
    for (const auto& row : rows)
        sectionAreas.push_back(row);

    {
        const auto& r = rows[0];
        // The strip is served first and the title gets what is left: a row of 106 gives 48 and 20,
        // a row of 60 gives 48 and 12, a row of 30 gives 30 and 0.
        const int s = std::min(r.getHeight(), kStripHeight);
        const int t = std::min(r.getHeight() - s, kTitleBand);
        placeTitle(driftTitle, r, t);
        driftView.setBounds(r.getX(), r.getY() + t + 8, r.getWidth(), nonNegative(r.getHeight() - s - t + 8));
        // The strip's last 4 px stay free below the box: in a row of 106 it starts at 58 and is 44
        // high.
        vostrel::layoutLabelsAndShortComponents(
            Orientation::vertical, {r.getX(), r.getY() + r.getHeight() - s, r.getWidth(), nonNegative(s - 4)},
            {{std::nullopt, &drift, std::nullopt}});
    }
    {
        const auto& r = rows[1];
        const int s = std::min(r.getHeight(), kStripHeight);
        const int t = std::min(r.getHeight() - s, kTitleBand);
        placeTitle(modulationTitle, r, t);
        // No clamp is needed for this height, since s and t are each limited to what the row still
        // has and cannot exceed it together. A row of 151 leaves 83 for the picture.
        modulationView.setBounds(r.getX(), r.getY() + t, r.getWidth(), r.getHeight() - s - t);
        // The buttons are inset by the margin on each side of the strip, after its lower 4 px are
        // taken off: 48 becomes 44, then 28. The inner nonNegative covers a strip under 4 px, the
        // outer one a strip too low for both margins.
        modulation.setBounds(r.getX() + kMargin, r.getY() + r.getHeight() - s + kMargin,
                             nonNegative(r.getWidth() - 2 * kMargin), nonNegative(nonNegative(s - 4) - 2 * kMargin));
    }
    {
        const auto& r = rows[2];
        const int t = std::min(r.getHeight(), kTitleBand);
        placeTitle(phaseResetTitle, r, t);
        // This row has no strip, so the buttons take everything under the title: 40 px of a row of
        // 60.
        phaseReset.setBounds(r.getX(), r.getY() + t, r.getWidth(), r.getHeight() - t);
    }
}

void WavetonePanel::layoutNoise(juce::Rectangle<int> column)
{
    const int x = column.getX();
    const int y = column.getY();
    const int w = column.getWidth();
    const int h = column.getHeight();
    const int s = std::min(h, kStripHeight);
    const int t = std::min(h - s, kTitleBand);
    placeTitle(noiseTypeTitle, column, t);
    // Type, character and level bar share the space between title and strip equally. A column of
    // 327 leaves 259, less two 8 px gaps 243, so 81 for each. The bar comes last so that it stands
    // directly above the level box in the strip.
    const auto rows =
        splitParts<3>({x, y + t, w, h - s - t},
                      {{{1, SliceItem::proportional}, {1, SliceItem::proportional}, {1, SliceItem::proportional}}},
                      Orientation::vertical, kNoiseRowGap);
    noiseType.setBounds(rows[0]);
    layoutCell(rows[1], {&characterLabel, &character, ItemKind::knob});
    layoutCell(rows[2], {std::nullopt, &noiseLevelBar, ItemKind::bar});
    vostrel::layoutLabelsAndShortComponents(Orientation::vertical, {x, y + h - s, w, nonNegative(s - 4)},
                                            {{&noiseLevelLabel, &noiseLevel, std::nullopt}});
}

void WavetonePanel::layoutShaping(juce::Rectangle<int> column)
{
    const auto rows = splitHalves(column, Orientation::vertical, kGap);
    sectionAreas.push_back(rows[0]);
    sectionAreas.push_back(rows[1]);
    layoutSection(rows[0], filterTitle, noiseFilter,
                  {{&baseLabel, &base, std::nullopt}, {&widthLabel, &width, std::nullopt}});
    layoutSection(rows[1], envelopeTitle, noiseEnvelope,
                  {{&attackLabel, &attack, std::nullopt},
                   {&holdLabel, &hold, std::nullopt},
                   {&noteLabel, &noteButton, std::nullopt},
                   {&decayLabel, &decay, std::nullopt},
                   {&infLabel, &infButton, std::nullopt}});
    // Both connectors are placed from the components they join, so this has to come after
    // layoutSection has positioned the boxes and switches.
    vostrel::setConnectorLineBounds(holdConnector, hold, noteButton);
    vostrel::setConnectorLineBounds(decayConnector, decay, infButton);
}
} // namespace linqora::marrowin2
