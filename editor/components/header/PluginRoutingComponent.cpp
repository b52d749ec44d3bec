/*
 * Shows a pop-up in which each sidechain input is assigned a hardware channel, and supplies the
 * header button that opens it. The button builds the panel and its close button and hands both to
 * the pop-up code. Inside the panel, a choice in a box goes to the plug-in state, and a change
 * message from the state refreshes the box of the input it names. The processor is held weakly, so
 * each access to the state starts by asking whether the processor still exists.
 */
#include "editor/components/header/PluginRoutingComponent.h"

#include "editor/components/header/HeaderPopups.h"
#include "editor/widgets/IconFonts.h"
#include "foundation/SharedStateIdentifiers.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace ids = foundation::ids;

namespace
{
constexpr int kIconColourId = 0x20206202;
constexpr int kRoutingHue = 4;

// The input channel (0..7) an "AudioInputRouting<n>" id names, -1 otherwise.
int inputOf(const juce::Identifier& id)
{
    for (size_t i = 0; i < ids::AudioInputRouting.size(); ++i)
        if (ids::AudioInputRouting[i] == id)
            return static_cast<int>(i);
    return -1;
}
} // namespace

juce::String sidechainGlyph()
{
    return juce::String::charToString(static_cast<juce::juce_wchar>(0xF126));
}

PluginRoutingComponent::PluginRoutingComponent(juce::WeakReference<editor_core::SynthAudioProcessor> p,
                                               std::unique_ptr<juce::Button> close)
    : processor(std::move(p)), closeButton(std::move(close))
{
    if (auto* owner = processor.get())
    {
        // One row per input bus of the processor, up to the rows there are; with no input bus the
        // rows stay hidden and paint shows a message instead.
        numPairs = std::min(owner->getBusCount(true), kMaxPairs);
        addChildComponent(heading);
        heading.setVisible(numPairs > 0);
        // Children are added for every possible row but start hidden, so resized can lay them all
        // out without asking how many are in use.
        for (int pair = 0; pair < kMaxPairs; ++pair)
        {
            addChildComponent(pairLabels[static_cast<size_t>(pair)]);
            addChildComponent(channelBoxes[static_cast<size_t>(2 * pair)]);
            addChildComponent(channelBoxes[static_cast<size_t>(2 * pair + 1)]);
            if (pair >= numPairs)
                continue;
            auto& label = pairLabels[static_cast<size_t>(pair)];
            // Pair 1 is labelled "3/4" and owns boxes 2 and 3, since boxes are indexed by input
            // from 0 and labels count from 1.
            const juce::String text = juce::String(2 * pair + 1) + "/" + juce::String(2 * pair + 2);
            label.setText(text, juce::dontSendNotification);
            label.setJustificationType(juce::Justification::centred);
            label.setTooltip(juce::translate("Sidechain routing for input pair ") + text);
            label.setVisible(true);
            channelBoxes[static_cast<size_t>(2 * pair)].setVisible(true);
            channelBoxes[static_cast<size_t>(2 * pair + 1)].setVisible(true);
        }
        const auto names = owner->getDeviceChannelNames();
        for (auto& box : channelBoxes)
        {
            box.addItem("Disabled", kDisabledId);
            // The id comes from the channel number and not from the position in the list, so
            // skipping a channel without a name does not shift the ones after it.
            for (int channel = 0; channel < names.size(); ++channel)
                if (names[channel].isNotEmpty())
                    box.addItem(names[channel], channel + itemIdOffset);
            box.setTooltip("Select which hardware channel each sidechain input shall be routed through.");
            box.addListener(this);
        }
    }
    if (closeButton != nullptr)
    {
        addAndMakeVisible(*closeButton);
        closeButton->addListener(this);
        closeButton->setColour(kIconColourId, getLookAndFeel().findColour(kIconColourId));
        closeButton->setOpaque(false);
        if (auto* tooltip = dynamic_cast<juce::SettableTooltipClient*>(closeButton.get()))
            tooltip->setTooltip("Click to close sidechain routing window.");
    }
    if (auto state = pluginState())
    {
        // Comes after the boxes have their items, because a box can show a routing only if it
        // already has an item with that id.
        state->addChangeListener(this);
        for (const auto& id : ids::AudioInputRouting)
            refreshChannelBox(id);
    }
    setHue(kRoutingHue);
    // Setting the size calls resized, so it stands after the children and the number of pairs are
    // in place.
    setSize(250, 636);
}

PluginRoutingComponent::~PluginRoutingComponent()
{
    // If the processor is already gone there is no state to reach, and the removal is skipped.
    if (auto state = pluginState())
        state->removeChangeListener(this);
}

// Looked up anew on each call and not stored, so the panel does not keep the state alive. The
// answer is null when the processor is gone or its state is of another type, and callers must test
// for that.
std::shared_ptr<editor_core::SynthPluginState> PluginRoutingComponent::pluginState() const
{
    auto* owner = processor.get();
    return owner != nullptr ? std::dynamic_pointer_cast<editor_core::SynthPluginState>(owner->getPluginState())
                            : nullptr;
}

void PluginRoutingComponent::refreshChannelBox(const juce::Identifier& id)
{
    // The message may name a property that is no input routing; inputOf then answers -1 and no box
    // is touched.
    const auto state = pluginState();
    const int input = inputOf(id);
    if (state == nullptr || input < 0)
        return;
    const int routing = state->getAudioInputRouting(input);
    // -1 (none) selects "Disabled", which is the offset's id minus one.
    channelBoxes[static_cast<size_t>(input)].setSelectedId(routing + itemIdOffset, juce::sendNotificationAsync);
}

void PluginRoutingComponent::comboBoxChanged(juce::ComboBox* box)
{
    const auto state = pluginState();
    if (state == nullptr)
        return;
    for (size_t input = 0; input < channelBoxes.size(); ++input)
    {
        if (&channelBoxes[input] != box)
            continue;
        // A box that shows no item still reports a change: nothing chosen.
        if (box->getSelectedId() == 0)
            return;
        // Reverses the mapping of refreshChannelBox: the item of channel 3 has id 3 + itemIdOffset
        // and stores 3 again, and "Disabled" stores -1.
        state->setAudioInputRouting(static_cast<int>(input), box->getSelectedId() - itemIdOffset);
        return;
    }
}

void PluginRoutingComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    const auto state = pluginState();
    // The message is the identifier of the property that changed, which is how the one affected
    // box is found.
    if (state != nullptr && source == state.get())
        refreshChannelBox(source->getCurrentMessage());
}

void PluginRoutingComponent::buttonClicked(juce::Button* button)
{
    if (button == closeButton.get())
        closeEnclosingPopup(*this);
}

void PluginRoutingComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int tab = std::min(h, 28);
    // The tab has the same limits of 28 pixels as the close button in resized, so the button
    // covers it exactly; change both together.
    paintTabbedFrame(g, w, h, std::min(w, 28), tab);
    if (numPairs < 1)
    {
        g.setColour(juce::Colour(0xfff0f0f0));
        g.drawText("Sidechain not supported in your DAW.", juce::Rectangle<int>(0, tab, w, h - tab),
                   juce::Justification::centred, true);
    }
}

void PluginRoutingComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (closeButton != nullptr)
        closeButton->setBounds(w - std::min(w, 28), 0, std::min(w, 28), std::min(h, 28));
    // At 250 by 636 the content is 202 wide, the heading starts at 48 and the first row at 80.
    const int contentWidth = std::max(w - 48, 0);
    int y = std::min(h - 4, 28) + 20;
    const auto fit = [h](int top, int height) { return std::clamp(h - top, 0, height); };
    heading.setBounds(24, y, contentWidth, fit(y, 24));
    y += 24 + 8;
    // What remains beside the 32-pixel label is split between two boxes. With 170 left, the first
    // box is 83 wide from 56 and the second 77 wide from 143, with 4 pixels between them.
    const int b = contentWidth - 32;
    const int leftWidth = std::max(b / 2 - 2, 0);
    // The test comes before the subtraction so that a narrow panel gives a width of 0 and not a
    // negative one.
    const int rightWidth = b - b / 2 < 8 ? 0 : b - b / 2 - 8;
    for (int pair = 0; pair < kMaxPairs; ++pair)
    {
        const int rowY = y + 26 * pair;
        // Rows are 22 high and 26 apart. A row that would cross the lower edge gets no height at
        // all instead of being cut.
        const int rowHeight = rowY + 22 <= h ? 22 : 0;
        pairLabels[static_cast<size_t>(pair)].setBounds(24, rowY, std::min(32, contentWidth), rowHeight);
        channelBoxes[static_cast<size_t>(2 * pair)].setBounds(56, rowY, leftWidth, rowHeight);
        channelBoxes[static_cast<size_t>(2 * pair + 1)].setBounds(56 + b / 2 + 2, rowY, rightWidth, rowHeight);
    }
}

SidechainBtn::SidechainBtn(juce::WeakReference<editor_core::SynthAudioProcessor> p)
    : FontButton(sidechainGlyph(), [](float height) { return widgets::getFontAwesome(height); }),
      processor(std::move(p))
{
    setColour(kIconColourId, getLookAndFeel().findColour(kIconColourId));
    setTooltip("Show sidechain routing setup");
}

// Each click builds a new panel. Its close button repeats this button's glyph, font, size and
// colour, so that it looks like the same button when the pop-up's tab lies over it. Ownership
// passes from the close button to the panel and from the panel to the pop-up.
void SidechainBtn::clicked()
{
    auto close = std::make_unique<widgets::FontButton>(getButtonText(), iconFont);
    close->setBounds(0, 0, getWidth(), getHeight());
    close->setColour(kIconColourId, findColour(kIconColourId));
    auto content = std::make_unique<PluginRoutingComponent>(processor, std::move(close));
    content->setSize(PluginRoutingComponent::kWidth, PluginRoutingComponent::kHeight);
    openHeaderPopup(*this, std::move(content), 152, 43);
}
} // namespace linqora::editor_components
