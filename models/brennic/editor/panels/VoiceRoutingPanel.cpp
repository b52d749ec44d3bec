/*
 * Edits two kit masks that decide which voices reach the main outs and which reach the FX track,
 * with one toggle that hands both to the global routing. Clicks only write masks to the kit; the
 * button states are set in updateFromKit, which runs at construction and on each report of either
 * mask. A set bit cuts a voice off, and a negative main mask stands for the global routing and
 * hides the voice buttons.
 */
#include "models/brennic/editor/panels/VoiceRoutingPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
// The voices' four bits; a mask outside them (the global routing's -1) has
// every voice cut off.
constexpr int kVoiceBits = 0xF;

constexpr int kMargin = 8;
constexpr int kToggleHeight = 24;
constexpr int kToggleGap = 12;
constexpr int kIndent = 8;
constexpr int kHeadingInset = 2;
constexpr int kHeadingHeight = 16;
constexpr int kRowHeight = 28;
constexpr int kBlockGap = 16;
constexpr int kButtonInset = 2;

// What is left of rest, up to wanted, taken from it.
int take(int& rest, int wanted)
{
    // With rest at 10 and 24 wanted it returns 10 and leaves 0, so later calls get 0. The wanted
    // size must not be negative, as std::clamp needs ordered bounds.
    const int taken = std::clamp(rest, 0, wanted);
    rest -= taken;
    return taken;
}

// A clear bit means sent: mask 5 (binary 0101) cuts off voices 0 and 2 and sends 1 and 3.
bool sent(int mask, int voice) { return ((mask >> voice) & 1) == 0; }
} // namespace

VoiceRouting::VoiceRouting(BrennicAudioProcessor& processor)
    : Listener(processor, &processor.getKit(), {}), kit(&processor.getKit())
{
    globalToggle.setToggleState(true, juce::dontSendNotification);
    globalToggle.setTooltip(
        juce::translate("Deactivate to use another routing config than the one in your Global Settings."));
    addAndMakeVisible(globalToggle);

    // The whole main row is added before the FX row, so the child order follows the rows on
    // screen.
    for (int voice = 0; voice < kVoices; ++voice)
    {
        const auto v = static_cast<size_t>(voice);
        const juce::String number(voice + 1);
        mainButtons[v] = makeVoiceButton("Voice " + number);
        mainButtons[v]->setTooltip(juce::translate("Send Track " + number + " to Main Out."));
        addAndMakeVisible(*mainButtons[v]);
    }
    for (int voice = 0; voice < kVoices; ++voice)
    {
        const auto v = static_cast<size_t>(voice);
        const juce::String number(voice + 1);
        fxButtons[v] = makeVoiceButton("Voice " + number);
        fxButtons[v]->setTooltip(juce::translate("Send Track " + number + " to FX."));
        addAndMakeVisible(*fxButtons[v]);
    }

    mainHeading.setTooltip(juce::translate("Select which tracks to send to the Main Outs."));
    fxHeading.setTooltip(juce::translate("Select which tracks to send to the FX track."));
    addAndMakeVisible(mainHeading);
    addAndMakeVisible(fxHeading);

    globalToggle.onClick = [this] { globalToggleClicked(); };
    for (int voice = 0; voice < kVoices; ++voice)
    {
        const auto v = static_cast<size_t>(voice);
        // The voice is captured by value, since the loop variable is gone by the time of the
        // click.
        mainButtons[v]->onClick = [this, voice] { voiceClicked(Kit_VoiceMuteFromMainMask, voice); };
        fxButtons[v]->onClick = [this, voice] { voiceClicked(Kit_VoiceMuteFromFxMask, voice); };
    }

    updateFromKit();
    // Until the listener's first report.
    setRoutingControlsVisible(false);
    // Setting the size runs resized(), which dereferences the voice buttons, so they must all
    // exist by now.
    setSize(kWidth, kHeight);

    addParameterIds({Kit_VoiceMuteFromMainMask, Kit_VoiceMuteFromFxMask});
}

VoiceRouting::~VoiceRouting() = default;

int VoiceRouting::readMask(const juce::Identifier& id) const
{
    // No kit, or a mask that cannot be read, counts as 0: every voice sent, and not the global
    // routing.
    int mask = 0;
    if (kit != nullptr && ! kit->getValue(id, mask))
        mask = 0;
    return mask;
}

void VoiceRouting::globalToggleClicked()
{
    // On: the kit follows the global routing; off: every voice to both buses.
    const int mask = globalToggle.getToggleState() ? kGlobalRouting : 0;
    // Both masks have to be switched together, because updateFromKit looks at the main mask alone
    // to tell whether the global routing is on.
    setValueFromGui(Kit_VoiceMuteFromMainMask, mask);
    setValueFromGui(Kit_VoiceMuteFromFxMask, mask);
}

void VoiceRouting::voiceClicked(const juce::Identifier& maskId, int voice)
{
    // The stored bit, whatever the button shows now. A mask of the global
    // routing counts as every voice cut off, so the click sends this voice
    // alone instead of leaving the mask's range.
    const int mask = readMask(maskId) & kVoiceBits;
    // With -1 stored, the masked value is 15, and a click on voice 2 writes 15 ^ 4 = 11, which
    // clears bit 2 only. Without the masking, -1 ^ 4 = -5 would still be negative and read as the
    // global routing.
    setValueFromGui(maskId, mask ^ (1 << voice));
}

void VoiceRouting::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int)
{
    // Either report rereads both masks from the kit, so the reported value itself is not used.
    if (id == Kit_VoiceMuteFromMainMask || id == Kit_VoiceMuteFromFxMask)
        updateFromKit();
}

void VoiceRouting::updateFromKit()
{
    const int mainMask = readMask(Kit_VoiceMuteFromMainMask);
    const int fxMask = readMask(Kit_VoiceMuteFromFxMask);
    if (mainMask < 0)
    {
        // No notification here or below: these changes come from the kit, and a notified toggle
        // would run its click handler and write the masks back.
        globalToggle.setToggleState(true, juce::dontSendNotification);
        setRoutingControlsVisible(false);
        return;
    }
    globalToggle.setToggleState(false, juce::dontSendNotification);
    for (int voice = 0; voice < kVoices; ++voice)
    {
        const auto v = static_cast<size_t>(voice);
        mainButtons[v]->setToggleState(sent(mainMask, voice), juce::dontSendNotification);
        fxButtons[v]->setToggleState(sent(fxMask, voice), juce::dontSendNotification);
    }
    setRoutingControlsVisible(true);
}

void VoiceRouting::setRoutingControlsVisible(bool visible)
{
    mainHeading.setVisible(visible);
    fxHeading.setVisible(visible);
    for (auto* buttons : {&mainButtons, &fxButtons})
        for (auto& button : *buttons)
            button->setVisible(visible);
}

void VoiceRouting::resized()
{
    const int width = std::max(0, getWidth() - 2 * kMargin);
    // Heights are handed out from top to bottom through take(), so a panel that is too short
    // shrinks the lowest rows first and no height turns negative. The full layout needs 140 plus
    // the two margins, 156 in all.
    int rest = std::max(0, getHeight() - 2 * kMargin);

    int y = kMargin;
    const int toggle = take(rest, kToggleHeight);
    globalToggle.setBounds(kMargin, y, width, toggle);
    y += toggle + take(rest, kToggleGap);

    // The routing block is indented.
    const int left = kMargin + std::min(kIndent, width);
    const int blockWidth = std::max(0, width - kIndent);
    const int headingX = left + kHeadingInset;
    const int headingWidth = std::max(0, blockWidth - kHeadingInset);

    std::array<juce::Range<int>, kVoices> columns;
    int columnRest = blockWidth;
    int x = left;
    for (auto& column : columns)
    {
        // Whole-number division makes the columns equal and leaves the remainder free at the
        // right: with four voices, a block 203 wide gives 50 each and 3 unused.
        const int w = take(columnRest, blockWidth / kVoices);
        column = {x, x + w};
        x += w;
    }
    // Insets each button by 2 on every side; the lower limit of 0 matters when a row or column has
    // been squeezed below 4.
    const auto placeRow = [&columns](VoiceButtons& buttons, int rowTop, int row) {
        for (size_t v = 0; v < columns.size(); ++v)
            buttons[v]->setBounds(columns[v].getStart() + kButtonInset, rowTop + kButtonInset,
                                  std::max(0, columns[v].getLength() - 2 * kButtonInset),
                                  std::max(0, row - 2 * kButtonInset));
    };

    const int mainHeadingHeight = take(rest, kHeadingHeight);
    mainHeading.setBounds(headingX, y, headingWidth, mainHeadingHeight);
    y += mainHeadingHeight;
    const int mainRow = take(rest, kRowHeight);
    placeRow(mainButtons, y, mainRow);
    // The main row's height was taken before the gap, so when space runs out the buttons keep
    // theirs first.
    y += mainRow + take(rest, kBlockGap);

    const int fxHeadingHeight = take(rest, kHeadingHeight);
    fxHeading.setBounds(headingX, y, headingWidth, fxHeadingHeight);
    y += fxHeadingHeight;
    placeRow(fxButtons, y, take(rest, kRowHeight));
}
} // namespace linqora::brennic
