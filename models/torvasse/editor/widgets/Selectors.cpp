/*
 * Three small selectors, each a row of buttons offering one choice. The sidechain and ratio rows
 * are built from tables, keep the chosen index, show it through toggle states and send a change
 * message on a click. The pre/post pair is tied to a parameter instead: a click writes a value to
 * the data object, and value updates for that parameter set the two buttons.
 */
#include "models/torvasse/editor/widgets/Selectors.h"

#include "editor/widgets/ButtonRows.h"
#include "models/torvasse/editor/widgets/WidgetColours.h"

#include <algorithm>
#include <array>

namespace linqora::torvasse
{
namespace
{
struct Choice
{
    const char* text;
    const char* tooltip;
};

// An entry's position is the number selectedIndex takes when its button is clicked, so reordering
// the table changes what owners read.
const std::array<Choice, 4> kSidechainChoices{{
    {"OFF", "OFF lets the sidechain signal remain unchanged."},
    {"LPF", "Lowpass filters the signal prior to analysis, making the "
            "compressor react mostly to the bass."},
    {"HPF", "Passes the signal through a highpass filter before it is "
            "analyzed, making the compressor react less to "
            "the bass."},
    {"HIT", "Results in a balanced equalization of the sidechain signal, "
            "making the compressor react similarly to all "
            "frequencies of the signal."},
}};

const std::array<const char*, 4> kRatioTexts{"1:2", "1:4", "1:8", "MAX"};
constexpr const char* kRatioTooltip = "There are four different compression ratios: 1:2, 1:4, 1:8 and MAX. "
                                      "Higher "
                                      "ratios mean more of the dynamic range will be compressed.";

// An index outside the row switches every button off. Notifications are suppressed so that showing
// a state does not act like a click.
template <typename Buttons>
void showSelection(const Buttons& buttons, int selected)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState(static_cast<int>(i) == selected, juce::dontSendNotification);
}

// A quarter of the width each, never past the right edge; `gap` pixels after
// each button as far as room is left.
template <typename Buttons>
void layoutQuarters(const Buttons& buttons, int width, int y, int height, int buttonGap, int shrink)
{
    // With a width of 200 and a gap and shrink of 2, the buttons are 48 wide at x 0, 50, 100 and
    // 150. The quarter can round up, so the last button takes what is left: a width of 102 without
    // gaps gives 26, 26, 26 and 24.
    const int quarter = juce::roundToInt(static_cast<double>(width) * 0.25);
    int x = 0;
    for (const auto& button : buttons)
    {
        const int free = std::max(width - x, 0);
        const int w = std::min(std::max(quarter - shrink, 0), free);
        button->setBounds(x, y, w, height);
        x += w;
        x += std::min(buttonGap, std::max(width - x, 0));
    }
}
} // namespace

// ---- sidechain equaliser

SidechainEQSelector::SidechainEQSelector()
{
    addAndMakeVisible(label);
    for (size_t i = 0; i < kSidechainChoices.size(); ++i)
    {
        auto button =
            std::make_unique<widgets::ColorfulActionButton>(kSidechainChoices[i].text, kSidechainChoices[i].tooltip);
        const bool first = i == 0;
        const bool last = i + 1 == kSidechainChoices.size();
        // Neighbouring buttons join on their shared sides; the first and last keep their outer
        // edge unconnected.
        button->setConnectedEdges((first ? 0 : juce::Button::ConnectedOnLeft) |
                                  (last ? 0 : juce::Button::ConnectedOnRight));
        button->addListener(this);
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
}

SidechainEQSelector::~SidechainEQSelector()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void SidechainEQSelector::resized()
{
    // Zero height leaves the label no room, so the buttons are centred in the full height.
    label.setBounds(0, 0, getWidth(), 0);
    layoutQuarters(buttons, getWidth(), (getHeight() - 24) / 2, 24, 2, 2);
}

void SidechainEQSelector::buttonClicked(juce::Button* button)
{
    const int index = widgets::indexOfButton(buttons, button);
    if (index < 0)
        return;
    // The index and the toggle states are updated before the message goes out, so a listener reads
    // the new choice. Clicking the selected button again sends a message too.
    selectedIndex = index;
    showSelection(buttons, selectedIndex);
    sendChangeMessage({});
}

void SidechainEQSelector::setHue(int newHue)
{
    // The buttons get the hue after their colours, below.
    hue = newHue;
    const auto main = hueShade(hue, HueShade::bright);
    for (auto& button : buttons)
    {
        button->setColour(widgets::actionButtonTextColourId, main);
        button->setColour(widgets::actionButtonOutlineColourId, juce::Colours::transparentBlack);
        button->setHue(hue);
    }
    repaint();
}

// ---- compression ratio

CompressionRatioSelector::CompressionRatioSelector() { rebuildButtons(); }

CompressionRatioSelector::~CompressionRatioSelector()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void CompressionRatioSelector::rebuildButtons()
{
    // The buttons are detached and destroyed here, so pointers to them must not be kept across a
    // rebuild, and this must not run while one of them is still handling its click. The selected
    // index survives and is shown again at the end.
    removeAllChildren();
    buttons.clear();
    for (const auto* text : kRatioTexts)
    {
        auto button = std::make_unique<widgets::ColorfulActionButton>(text, kRatioTooltip);
        button->setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight |
                                  juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
        button->addListener(this);
        addAndMakeVisible(*button);
        button->setHue(hue);
        buttons.push_back(std::move(button));
    }
    // The component's own size has not changed, so JUCE will not lay out the new buttons by
    // itself.
    resized();
    showSelection(buttons, selectedIndex);
}

void CompressionRatioSelector::resized() { layoutQuarters(buttons, getWidth(), 0, getHeight(), 0, 0); }

void CompressionRatioSelector::buttonClicked(juce::Button* button)
{
    const int index = widgets::indexOfButton(buttons, button);
    if (index < 0)
        return;
    selectedIndex = index;
    showSelection(buttons, selectedIndex);
    sendChangeMessage({});
}

void CompressionRatioSelector::setHue(int newHue)
{
    // Stored first, because the rebuild passes this field to each new button.
    hue = newHue;
    rebuildButtons();
    repaint();
}

void CompressionRatioSelector::lookAndFeelChanged() { rebuildButtons(); }

// ---- pre or post

PrePostSelector::PrePostSelector(editor_core::MachineDataUpdateTimer::Provider& owner,
                                 editor_core::MachineDataObject* dataObject, const juce::String& title)
    : editor_core::MachineDataObject::Listener<int>(owner, dataObject, {}), label(title)
{
    label.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(label);
    for (auto* button : {&preButton, &postButton})
    {
        // JUCE applies a radio group among the children of one parent, so several of these
        // selectors can share id 1 without affecting each other.
        button->setRadioGroupId(1);
        button->setClickingTogglesState(true);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    preButton.setConnectedEdges(juce::Button::ConnectedOnRight);
    postButton.setConnectedEdges(juce::Button::ConnectedOnLeft);
}

PrePostSelector::~PrePostSelector()
{
    preButton.removeListener(this);
    postButton.removeListener(this);
}

// Sets both buttons explicitly and silently, so showing a value from the data object does not
// write it back through buttonClicked.
void PrePostSelector::showPost(bool post)
{
    preButton.setToggleState(!post, juce::dontSendNotification);
    postButton.setToggleState(post, juce::dontSendNotification);
}

void PrePostSelector::setParameterId(const juce::String& identifierText)
{
    // An empty text gives the invalid identifier, which leaves the selector unbound: no id is
    // registered and clicks write nothing.
    parameterId = identifierText.isEmpty() ? juce::Identifier() : juce::Identifier(identifierText);
    if (!parameterId.isValid())
        return;
    addParameterIds({parameterId});
    // Shows the current value at once instead of waiting for an update; if there is no data object
    // or it has no value, the buttons stay as they are.
    float normalised = 0.0f;
    if (auto* object = getDataObject(); object != nullptr && object->getNormalisedValue(parameterId, normalised))
        showPost(normalised >= 0.1f);
}

void PrePostSelector::resized()
{
    // A width of 158 gives the label 58, PRE 50, a gap of 2 and POST 48. In narrow selectors the
    // label takes the space first, and the gap is limited to what remains so that POST's width
    // never goes negative.
    const int labelWidth = std::min(getWidth(), 58);
    label.setBounds(0, 0, labelWidth, getHeight());
    const int a = getWidth() - labelWidth;
    const int y = (getHeight() - 24) / 2;
    const int preWidth = a / 2;
    const int gap = std::min(a - preWidth, 2);
    preButton.setBounds(labelWidth, y, preWidth, 24);
    postButton.setBounds(labelWidth + preWidth + gap, y, a - preWidth - gap, 24);
}

void PrePostSelector::buttonClicked(juce::Button*)
{
    if (!parameterId.isValid() || getDataObject() == nullptr)
        return;
    // Which button sent the click does not matter, as PRE's state alone decides. The 256 written
    // for POST is the smallest value that valueChanged shows as POST; 0 to 255 show PRE.
    setValueFromGui(parameterId, preButton.getToggleState() ? 0 : 256);
}

void PrePostSelector::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != parameterId)
        return;
    // Compared unsigned: a negative value reads as a large one, POST.
    showPost(static_cast<unsigned int>(value) > 255u);
}
} // namespace linqora::torvasse
