/*
 * Builds the preset page out of framed panels and lays them out by cutting strips from one
 * rectangle. The constructor makes the panels from the processor, and most of them are bound to
 * its sound data object before they are framed. Each framed panel is then given its hue and moved
 * into its frame, so the frame owns it from there on. resized() depends on the order of its cuts,
 * because every cut shrinks the area that the next one works on.
 */
#include "models/solvenar/editor/window/PresetEditor.h"

#include "models/solvenar/editor/WaveformPanel.h"
#include "models/solvenar/editor/panels/CharacterPanel.h"
#include "models/solvenar/editor/panels/EnvelopeFollowerPanel.h"
#include "models/solvenar/editor/panels/EqualizerPanel.h"
#include "models/solvenar/editor/panels/FilterPanel.h"
#include "models/solvenar/editor/panels/LFOPanel.h"
#include "models/solvenar/editor/panels/ModulationPanel.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <algorithm>

namespace linqora::solvenar
{
namespace
{
constexpr int kBackgroundColourId = 0x2000100;
constexpr int kCharacterHue = 13;
constexpr int kWaveformHue = 9;
constexpr int kFilterHue = 11;
constexpr int kEqualizerHue = 10;
constexpr int kModulatorHue = 12;
// A list value is stored as its index times 256.
constexpr int kListShift = 8;

// Binding is a separate step after construction, so a panel made here is already bound to its
// parameters when the caller frames it or adds it as a tab. Extra arguments follow the processor
// and the sound in the panel's constructor.
template <typename Panel, typename... Extra>
std::unique_ptr<Panel> boundPanel(SolvenarAudioProcessor& processor, Extra... extra)
{
    auto panel = std::make_unique<Panel>(processor, processor.getSound(), extra...);
    panel->bindParameters();
    return panel;
}

// Cuts min(size, what is left) from the top or the left.
juce::Rectangle<int> cutTop(juce::Rectangle<int>& area, int size)
{
    return area.removeFromTop(std::min(size, area.getHeight()));
}
juce::Rectangle<int> cutLeft(juce::Rectangle<int>& area, int size)
{
    return area.removeFromLeft(std::min(size, area.getWidth()));
}
} // namespace

PresetEditor::PresetEditor(SolvenarAudioProcessor& processor, const SolvenarEditorFace& face)
{
    presetNamePanel = std::make_unique<PresetNamePanel>(processor, face);
    addAndMakeVisible(*presetNamePanel);

    // The frames are members of the page, so addAndMakeVisible only links them in as children. The
    // hue has to be set before the move, as content is null afterwards.
    const auto frame = [&](Section section, const char* title, std::unique_ptr<vostrel::Panel> content, int hue) {
        auto& panel = sections[section];
        addAndMakeVisible(panel);
        panel.setTitle(title);
        content->setHue(hue);
        panel.setContent(std::move(content));
    };
    frame(kCharacter, "CHARACTER", boundPanel<CharacterPanel>(processor), kCharacterHue);
    frame(kWaveform, "WAVEFORM & METERING", std::make_unique<WaveformPanel>(processor), kWaveformHue);
    frame(kFilter, "FILTER (2-POLE MULTIMODE)", boundPanel<FilterPanel>(processor), kFilterHue);
    frame(kEqualizer, "EQUALIZER", boundPanel<EqualizerPanel>(processor), kEqualizerHue);
    frame(kFollower, "ENVELOPE FOLLOWER", boundPanel<EnvelopeFollowerPanel>(processor), kModulatorHue);

    addAndMakeVisible(modulators);
    modulators.setTitle("MODULATORS");

    auto& sound = processor.getSound();
    int lowest = 0;
    int highest = 0;
    sound.getRange(Preset_LfoMultiplier, lowest, highest);
    // The highest stored multiplier, shifted down by 8, is the last index of its list: a maximum
    // of 1280 would give 5.
    auto lfo = boundPanel<LFOPanel>(processor, highest >> kListShift);
    lfo->setHue(kModulatorHue);
    modulators.addTab("LFO", std::move(lfo));
    // The ids go in as pairs, a destination followed by its depth or amount, so swapping two
    // arguments would tie a control to the wrong parameter.
    auto more = std::make_unique<ModulationPanel>(
        processor, sound, Preset_EnvDest2, Preset_EnvDepth2, Preset_LfoDest2, Preset_LfoDepth2,
        Preset_ControlVoltageDestA, Preset_ControlVoltageAmountA, Preset_ControlVoltageDestB,
        Preset_ControlVoltageAmountB, Preset_ExpressionDestA, Preset_ExpressionAmountA, Preset_ExpressionDestB,
        Preset_ExpressionAmountB);
    more->setHue(kModulatorHue);
    modulators.addTab("MORE", std::move(more));
    modulators.setCurrentTabIndex(0);
}

PresetEditor::~PresetEditor() = default;

void PresetEditor::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId)); }

void PresetEditor::resized()
{
    // The maximum with 0 keeps the size from going negative when the page is smaller than its
    // margins, as it can be before it is first sized.
    juce::Rectangle<int> area(kSideMargin, kTopMargin, std::max(0, getWidth() - 2 * kSideMargin),
                              std::max(0, getHeight() - 2 * kTopMargin));
    // The inset of 2 on each side leaves 4 pixels between neighbours: the strip cut 34 high shows
    // a panel 30 high.
    const auto place = [](juce::Component& child, juce::Rectangle<int> bounds) {
        child.setBounds(bounds.getX() + kChildInset, bounds.getY() + kChildInset,
                        std::max(0, bounds.getWidth() - 2 * kChildInset),
                        std::max(0, bounds.getHeight() - 2 * kChildInset));
    };
    place(*presetNamePanel, cutTop(area, kStripHeight));
    auto middle = cutTop(area, kMiddleHeight);
    place(sections[kCharacter], cutLeft(middle, kLeftColumn));
    place(sections[kFilter], cutLeft(middle, kFilterWidth));
    // The equalizer takes whatever the two fixed columns leave. At a page width of 1202 that is
    // 1196 - 546 - 502 = 148, less the inset.
    place(sections[kEqualizer], middle);
    // Cut from the left before the modulators are cut from the top, so the waveform keeps the full
    // remaining height and the other two stack beside it.
    place(sections[kWaveform], cutLeft(area, kLeftColumn));
    place(modulators, cutTop(area, kModulatorsHeight));
    place(sections[kFollower], cutTop(area, kFollowerHeight));
}
} // namespace linqora::solvenar
