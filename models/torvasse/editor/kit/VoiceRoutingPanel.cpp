#include "models/torvasse/editor/kit/VoiceRoutingPanel.h"

#include "models/torvasse/editor/kit/KitLayout.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
using kit_layout::take;

constexpr juce::uint32 kButtonFill = 0xff1e1e1e;
constexpr juce::uint32 kOnColour = 0xff2fbc93;
constexpr juce::uint32 kOffColour = 0xff414141;
constexpr juce::uint32 kOnText = 0xfff0f0f0;
constexpr juce::uint32 kLineColour = 0xfff0f0f0;
constexpr int kLabelWidth = 152;
constexpr int kLabelHeight = 36;
constexpr int kLabelRow = 38;
constexpr int kButtonRow = 118;
constexpr int kBlockWidth = 159;
constexpr int kBlockHeight = 120;
constexpr int kCell = 38;
constexpr int kCellGap = 2;


// The twelve buttons of a block: 1-4 in the bottom row, 9-12 at the top,
// each row from the left.
void placeBlock(const std::vector<std::unique_ptr<VoiceRoutingPanel::VoiceRoutingButton>>& buttons,
                juce::Rectangle<int> block)
{
    auto rows = block;
    for (int row = 0; row < 3; ++row)
    {
        if (row > 0)
            rows.removeFromBottom(kCellGap);
        auto cells = rows.removeFromBottom(kCell);
        for (int column = 0; column < 4; ++column)
        {
            if (column > 0)
                cells.removeFromLeft(kCellGap);
            buttons[static_cast<size_t>(row * 4 + column)]->setBounds(cells.removeFromLeft(kCell).reduced(4));
        }
    }
}
} // namespace

VoiceRoutingPanel::VoiceRoutingButton::VoiceRoutingButton(const juce::String& number, const juce::String& group)
    : juce::Button(number)
{
    setButtonText(number);
    setComponentID(group);
    setClickingTogglesState(true);
}

void VoiceRoutingPanel::VoiceRoutingButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool on = getToggleState();
    g.fillAll(juce::Colour(kButtonFill));
    g.setColour(juce::Colour(on ? kOnColour : kOffColour));
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), 4.0f, 2.0f);
    g.setColour(juce::Colour(on ? kOnText : kOffColour));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

VoiceRoutingPanel::VoiceRoutingPanel(TorvasseAudioProcessor& processor, Torvasse::Kit& kit)
    : Listener(processor, &kit, {})
{
    useGlobalButton.setToggleState(true, juce::dontSendNotification);
    useGlobalButton.setClickingTogglesState(true);
    useGlobalButton.setTooltip(juce::translate(
        "ON - Use the Global Routing Settings of the device.\nOFF - Setup the voice routing for this kit."));
    useGlobalButton.onClick = [this] { useGlobalClicked(); };
    addAndMakeVisible(useGlobalButton);

    for (auto* label : {&mainLabel, &fxLabel})
    {
        label->setJustificationType(juce::Justification::centredLeft);
        addChildComponent(*label);
    }

    const auto makeButtons = [this](std::vector<std::unique_ptr<VoiceRoutingButton>>& buttons, const char* group,
                                    const char* tip, const juce::Identifier* maskId, int* mask) {
        for (int i = 0; i < kTracks; ++i)
        {
            auto button = std::make_unique<VoiceRoutingButton>(juce::String(i + 1), group);
            button->setTooltip(juce::translate(tip));
            button->onClick = [this, &buttons, maskId, mask] {
                *mask = maskOf(buttons);
                setValueFromGui(*maskId, *mask);
                resized();
                updateButtons();
            };
            addAndMakeVisible(*button);
            buttons.push_back(std::move(button));
        }
    };
    makeButtons(mainButtons, "Main", "ON - Routes the track audio to main out.\nOFF - No routing to main out.",
                &mainMaskId, &mainMask);
    makeButtons(fxButtons, "FX", "ON - Routes the track audio to the FX track.\nOFF - No routing to the FX track.",
                &fxMaskId, &fxMask);
}

VoiceRoutingPanel::~VoiceRoutingPanel() = default;

void VoiceRoutingPanel::bindParameters()
{
    mainMaskId = Kit_TrackMuteFromMainMask;
    fxMaskId = Kit_TrackMuteFromFxMask;
    addParameterIds({mainMaskId, fxMaskId});
}

void VoiceRoutingPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (! id.isValid())
        return;
    if (id == mainMaskId)
        mainMask = value;
    else if (id == fxMaskId)
        fxMask = value;
    else
        return;
    updateButtons();
    resized();
}

void VoiceRoutingPanel::updateButtons()
{
    useGlobalButton.setToggleState(mainMask < 0, juce::dontSendNotification);
    for (int i = 0; i < kTracks; ++i)
    {
        const auto k = static_cast<size_t>(i);
        const bool all = mainMask == kGlobalRouting;
        mainButtons[k]->setToggleState(all || ((mainMask >> i) & 1) == 0, juce::dontSendNotification);
        fxButtons[k]->setToggleState(all || ((fxMask >> i) & 1) == 0, juce::dontSendNotification);
    }
}

int VoiceRoutingPanel::maskOf(const std::vector<std::unique_ptr<VoiceRoutingButton>>& buttons)
{
    int mask = 0;
    for (int i = 0; i < kTracks; ++i)
        if (! buttons[static_cast<size_t>(i)]->getToggleState())
            mask |= 1 << i;
    return mask;
}

void VoiceRoutingPanel::useGlobalClicked()
{
    // The FX mask first, then the main mask, whose sign says whether the
    // global routing is in force. The cache follows the listener's report.
    const int mask = useGlobalButton.getToggleState() ? kGlobalRouting : 0;
    setValueFromGui(fxMaskId, mask);
    setValueFromGui(mainMaskId, mask);
}

void VoiceRoutingPanel::paint(juce::Graphics& g)
{
    if (! mainLabel.isVisible())
        return;
    g.setColour(juce::Colour(kLineColour));
    for (const auto& [label, start] : {std::pair{&mainLabel, 88}, std::pair{&fxLabel, 80}})
    {
        const int x = label->getX() + start;
        const int end = label->getRight() - 2;
        if (end - x > 0)
            g.fillRect(x, label->getY() + label->getHeight() / 2, end - x, 1);
    }
}

void VoiceRoutingPanel::resized()
{
    const int a = std::max(getWidth() - 16, 0);
    int rest = std::max(getHeight() - 16, 0);
    const int top = take(rest, 24);
    useGlobalButton.setBounds(8, 8, a, top);
    const bool routed = ! useGlobalButton.getToggleState();
    int y = 8 + top + take(rest, 8);
    const int labelRow = take(rest, kLabelRow);
    const int buttonRow = take(rest, kButtonRow);
    const juce::Rectangle<int> halves[2] = {{8, y, a / 2, labelRow + buttonRow},
                                            {8 + a / 2, y, a - a / 2, labelRow + buttonRow}};
    const std::pair<juce::Label*, const std::vector<std::unique_ptr<VoiceRoutingButton>>*> sides[2] = {
        {&mainLabel, &mainButtons}, {&fxLabel, &fxButtons}};
    for (int side = 0; side < 2; ++side)
    {
        const auto half = halves[side];
        const juce::Rectangle<int> labelArea(half.getX(), y, half.getWidth(), labelRow);
        sides[side].first->setBounds(labelArea.withSizeKeepingCentre(std::min(kLabelWidth, half.getWidth()),
                                                                     std::min(kLabelHeight, labelRow)));
        sides[side].first->setVisible(routed);
        const juce::Rectangle<int> buttonArea(half.getX(), y + labelRow, half.getWidth(), buttonRow);
        placeBlock(*sides[side].second,
                   buttonArea.withSizeKeepingCentre(std::min(kBlockWidth, half.getWidth()),
                                                    std::min(kBlockHeight, buttonRow + 2)));
        for (auto& button : *sides[side].second)
            button->setVisible(routed);
    }
}
} // namespace linqora::torvasse
