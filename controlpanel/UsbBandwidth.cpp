/*
 * Turns a device's channel configuration into a bandwidth cost, shows it as a row of cells with
 * two sprung pointers, and slides a verdict strip in or out as edits appear and go. Data flows one
 * way: refresh() reads the device, stores the computed use in the meter, retargets the pointers,
 * then picks the verdict, LED state and movement from that same use. stepStrip() ties strip and
 * meter together by placing both from one x value. The device is held weakly and locked for each
 * use, so somebody else must own it.
 */
#include "controlpanel/UsbBandwidth.h"

#include "controlpanel/SmallWidgets.h"
#include "controlpanel/YesNoCancelDialog.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace linqora::controlpanel
{
namespace
{
// Fed to Mass and Spring, which advance by one unit per timer tick. A pointer 80 pixels short of
// its target feels a force of 3 * 80 = 240 and first moves 240 / 12 = 20 pixels. With 60 pixels to
// go, damping takes 7.5 * 20 = 150 of the 180, so the velocity grows by just 2.5.
constexpr float kPointerMass = 12.0f;
constexpr float kPointerStiffness = 3.0f;
constexpr float kStripStiffness = 2.5f;
constexpr float kDamping = 7.5f;

const char* const kTooManyText =
    "Too many channels! This bandwidth cannot be allocated on any configurations! Please disable some channels.";
const char* const kMayFailText =
    "This may fail on certain systems! Press APPLY to try and enable it, but it may not be successful.";
const char* const kShouldWorkText = "This configuration should work on most systems. Press APPLY to enable it.";
const char* const kApplyFailedText =
    "Your channel configuration could not be applied on this system. The required USB bandwidth could not be "
    "allocated.\n\nTry to reduce the number of channels, or unplug other USB devices from the hub into which your "
    "Linqora device is plugged.\n\nIf you have multiple Linqora devices, you should consider using a MTT-enabled USB "
    "Hub.";

// The cast keeps the bit pattern, so a mask with its top bit set, negative as an int, is still
// counted in full.
int countBits(int mask)
{
    return static_cast<int>(std::bitset<32>(static_cast<uint32_t>(mask)).count());
}

// Called once per animator, so each gets hooks of its own from the factory.
foundation::TimerHooks makeHooks(const std::function<foundation::TimerHooks()>& factory)
{
    return factory ? factory() : foundation::TimerHooks{};
}
} // namespace

// Only the number of set bits matters, not their position: masks 0x03 and 0x30 both give 2
// channels. Depths divide as integers, 24 bits giving 3 bytes and 16 giving 2.
BandwidthUse BandwidthUse::of(int inputBitDepth, int inputMask, int outputBitDepth, int outputMask)
{
    BandwidthUse use;
    use.inputBytesPerSample = inputBitDepth / 8;
    use.inputChannels = countBits(inputMask);
    use.outputBytesPerSample = outputBitDepth / 8;
    use.outputChannels = countBits(outputMask);
    return use;
}

int BandwidthUse::clippedInput() const
{
    return std::min(kInputLimit, inputCost());
}

// Each direction is cut to its own limit before the sum is cut to 20. With eight 16-bit channels
// each way, 16 + 16 = 32 becomes 20, so the output pointer's target stays within the cells.
int BandwidthUse::clippedTotal() const
{
    return std::min(kTotalLimit, clippedInput() + std::min(kOutputLimit, outputCost()));
}

// Works on the unclipped costs, since clipped ones could not exceed the limits tested here. Ten
// 16-bit inputs alone cost 20, which fits the total but breaks the input limit of 18. Eight inputs
// and two outputs cost 16 + 4 = 20 and may fail; a total of 18 should work.
BandwidthUse::Verdict BandwidthUse::verdict() const
{
    const int total = inputCost() + outputCost();
    if (total > kTotalLimit || inputCost() > kInputLimit || outputCost() > kOutputLimit)
        return Verdict::tooManyChannels;
    return total > 18 ? Verdict::mayFail : Verdict::shouldWork;
}

// ledY() tests for these same numbers, so a state value changed here must be changed there too.
int BandwidthUse::ledState() const
{
    switch (verdict())
    {
    case Verdict::tooManyChannels:
        return 4;
    case Verdict::mayFail:
        return 2;
    case Verdict::shouldWork:
        break;
    }
    return 1;
}

BandwidthUse::Cell BandwidthUse::cell(int index) const
{
    // Tested first and on the unclipped sum, so an overrun shows in the last cell even where
    // clipping would mark it used. One direction over its own limit does not set it while the sum
    // stays within 20.
    if (index == kNumCells - 1 && inputCost() + outputCost() > kTotalLimit)
        return Cell::over;
    // Inputs fill from the left and outputs start after the inputs' padded cost, so padding shows
    // as free cells. Three 16-bit inputs use 6 bytes but cost 8: cells 0 to 5 are used, 6 and 7
    // free, and the outputs begin at cell 8.
    if (index < clippedInput())
        return index < std::min(kInputLimit, inputBytes()) ? Cell::used : Cell::free;
    if (index < clippedTotal())
        return index < clippedInput() + std::min(kOutputLimit, outputBytes()) ? Cell::used : Cell::free;
    return Cell::free;
}

BandwidthMeter::BandwidthMeter(std::function<foundation::TimerHooks()> makeTimerHooks)
    : inputAnimator(makeHooks(makeTimerHooks)), outputAnimator(makeHooks(makeTimerHooks))
{
    setColour(backgroundColourId, juce::Colour(0xff1e1e1e));
    setColour(pointerColourId, juce::Colour(0xff2b2b2b));
    setColour(textColourId, juce::Colour(0xfff0f0f0));
    setColour(overColourId, juce::Colour(0xffdf585e));
    setColour(usedColourId, juce::Colour(0xffd7d7d7));
    setColour(freeColourId, juce::Colour(0xff787878));
    setTooltip("Theoretical bandwidth use. With 16-bit quality, you can have max 8 channels per direction or max 10 in "
               "total. With 24-bit quality you can have max 6 channels per direction or max 6 in total.");
}

// Also called directly by UsbBandwidth::refresh() when the use changes. A width of 200 gives cells
// of 200 / 20 - 1 = 9 pixels with one pixel between them. Eight input cells then put the input
// target at 8 * 10 + 1 = 81, the left edge of the first cell after the inputs.
void BandwidthMeter::resized()
{
    cellWidth = getWidth() / BandwidthUse::kNumCells - 1;
    const float inputTarget = static_cast<float>(use.clippedInput() * (cellWidth + 1) + 1);
    const float outputTarget = static_cast<float>(use.clippedTotal() * (cellWidth + 1) + 1);
    juce::Component::SafePointer<BandwidthMeter> self(this);
    // The current position is passed by value before start() finishes a movement still running,
    // which reports the old target. The new movement's first report then puts the pointer back
    // where it was, so it goes on from there instead of jumping.
    inputAnimator.start(inputPointer, inputTarget, std::make_unique<Mass>(kPointerMass),
                        std::make_unique<Spring>(kPointerStiffness, kDamping), [self](float x) {
                            if (self != nullptr)
                            {
                                self->inputPointer = x;
                                self->repaint();
                            }
                        },
                        {});
    outputAnimator.start(outputPointer, outputTarget, std::make_unique<Mass>(kPointerMass),
                         std::make_unique<Spring>(kPointerStiffness, kDamping), [self](float x) {
                             if (self != nullptr)
                             {
                                 self->outputPointer = x;
                                 self->repaint();
                             }
                         },
                         {});
}

void BandwidthMeter::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
    g.addTransform(juce::AffineTransform::translation(0.0f, 4.0f));
    for (int i = 0; i < BandwidthUse::kNumCells; ++i)
    {
        const auto cell = use.cell(i);
        g.setColour(findColour(cell == BandwidthUse::Cell::over  ? overColourId
                               : cell == BandwidthUse::Cell::used ? usedColourId
                                                                  : freeColourId));
        g.fillRect(i * (cellWidth + 1) + 1, 4, cellWidth, 4);
    }
    // Transforms add up: the boxes below start 4 + 14 = 18 pixels down, while the cells' top edge
    // lies at 4 + 4 = 8.
    g.addTransform(juce::AffineTransform::translation(0.0f, 14.0f));

    // The box ends one pixel left of x and the triangle's tip rises 4 pixels above that same edge.
    // With x = 81 and a width of 70 the box runs from 10 to 80 and the tip is at 80, under the end
    // of the cells it marks.
    const auto drawPointer = [&](float x, int boxWidth, bool over, const juce::String& text) {
        g.setColour(findColour(over ? overColourId : pointerColourId));
        const juce::Rectangle<float> box(x - static_cast<float>(boxWidth + 1), 0.0f, static_cast<float>(boxWidth), 20.0f);
        g.fillRect(box);
        juce::Path triangle;
        triangle.addTriangle(x - 1.0f, -4.0f, x - 9.0f, 8.0f, x - 1.0f, 8.0f);
        g.fillPath(triangle);
        g.setColour(findColour(textColourId));
        g.setFont(juce::Font("Grotesk Text 55", kBaseTextHeight, juce::Font::plain));
        g.drawText(text, box, juce::Justification::centred, false);
    };
    // A direction without channels gets no pointer, although its animator still runs. The text
    // gives the real channel count, not the padded one, so three 16-bit inputs read 3/8.
    if (use.inputCost() > 0)
        drawPointer(inputPointer, 70, use.inputCost() > BandwidthUse::kInputLimit,
                    juce::String::formatted("Inputs: %d/%d", use.inputChannels,
                                            BandwidthUse::channelLimit(use.inputBytesPerSample)));
    if (use.outputCost() > 0)
        drawPointer(outputPointer, 80, use.outputCost() > BandwidthUse::kOutputLimit,
                    juce::String::formatted("Outputs: %d/%d", use.outputChannels,
                                            BandwidthUse::channelLimit(use.outputBytesPerSample)));
}

// The hooks member must stay declared before the meter and the strip animator, because both are
// built from it.
UsbBandwidth::UsbBandwidth(Hooks newHooks)
    : hooks(std::move(newHooks)), meter(hooks.makeTimerHooks), stripAnimator(makeHooks(hooks.makeTimerHooks))
{
    title.setFont(juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain));
    title.setJustificationType(juce::Justification::centredLeft);
    title.setColour(juce::Label::textColourId, juce::Colour(0xffa0a0a0));
    verdictText.setFont(juce::Font("Grotesk Text 55", 12.0f, juce::Font::plain));
    verdictText.setJustificationType(juce::Justification::centredLeft);
    led.setSize(32, 32);
    led.backgroundColour = juce::Colour(0xff1e1e1e);
    led.state = 1;
    for (auto* button : {&applyButton, &discardButton})
    {
        button->setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                  | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
        button->addListener(this);
    }
    applyButton.setTooltip("Apply the changes made to the channel configuration of the active device.");
    discardButton.setTooltip("Discard the changes made to the channel configuration of the active device.");
    // This shows the strip's parts as well; setDevice() hides them when it parks the strip.
    for (juce::Component* child : {static_cast<juce::Component*>(&title), static_cast<juce::Component*>(&meter),
                                   static_cast<juce::Component*>(&led), static_cast<juce::Component*>(&verdictText),
                                   static_cast<juce::Component*>(&applyButton),
                                   static_cast<juce::Component*>(&discardButton)})
        addAndMakeVisible(child);
}

UsbBandwidth::~UsbBandwidth()
{
    applyButton.removeListener(this);
    discardButton.removeListener(this);
}

// Parking the strip first lets refresh() slide it in anew when the new device already has pending
// changes. With a null or unready device refresh() returns early, so the strip stays hidden and
// the meter keeps the use it last showed.
void UsbBandwidth::setDevice(std::shared_ptr<controlpanel_model::LinqoraDevice> newDevice)
{
    device = newDevice;
    hideStrip();
    refresh();
}

// A running slide is ended first, since its timer would otherwise go on moving the parts after
// they are parked.
void UsbBandwidth::hideStrip()
{
    if (stripAnimator.isMoving())
    {
        // Its completion hides what it should; the position is set below.
        stripAnimator.finish();
    }
    parkStrip();
}

void UsbBandwidth::parkStrip()
{
    for (juce::Component* c : {static_cast<juce::Component*>(&led), static_cast<juce::Component*>(&verdictText),
                               static_cast<juce::Component*>(&applyButton),
                               static_cast<juce::Component*>(&discardButton)})
        c->setVisible(false);
    // The far position also widens the meter by the slide distance of 388 pixels, into the space
    // the hidden parts leave.
    stepStrip(static_cast<float>(restBounds.getX() + slideDistance));
}

void UsbBandwidth::refresh()
{
    const auto locked = device.lock();
    if (locked == nullptr || ! locked->isReady())
        return;
    meter.setUse(BandwidthUse::of(locked->getInputBitDepth(), locked->getInputConfig(), locked->getOutputBitDepth(),
                                  locked->getOutputConfig()));
    // setUse() just stores the numbers and the size may not change, so resized() is called by hand
    // to send the pointers to their new targets.
    meter.resized();
    meter.repaint();

    const float restX = static_cast<float>(restBounds.getX());
    const float outX = restX + static_cast<float>(slideDistance);
    juce::Component::SafePointer<UsbBandwidth> self(this);
    const auto step = [self](float x) {
        if (self != nullptr)
            self->stepStrip(x);
    };
    // A visible strip slides out first and parkStrip() hides its parts on arrival; hiding them
    // here would make the movement invisible. A strip that is already hidden needs nothing.
    if (! locked->hasPendingChanges())
    {
        if (verdictText.isVisible())
            stripAnimator.start(restX, outX, std::make_unique<Mass>(kPointerMass),
                                std::make_unique<Spring>(kStripStiffness, kDamping), step, [self] {
                                    if (self != nullptr)
                                        self->parkStrip();
                                });
        return;
    }

    const BandwidthUse& use = meter.getUse();
    const int state = use.ledState();
    if (led.state != state)
    {
        // The LED's height depends on its state, so the new state must be stored before ledY() is
        // asked.
        led.state = state;
        led.setTopLeftPosition(led.getX(), ledY());
        led.repaint();
    }
    switch (use.verdict())
    {
    // Apply is withheld when a limit is exceeded, while Discard remains as the way back.
    case BandwidthUse::Verdict::tooManyChannels:
        verdictText.setText(kTooManyText, juce::dontSendNotification);
        applyButton.setVisible(false);
        break;
    case BandwidthUse::Verdict::mayFail:
        verdictText.setText(kMayFailText, juce::dontSendNotification);
        applyButton.setVisible(true);
        break;
    case BandwidthUse::Verdict::shouldWork:
        verdictText.setText(kShouldWorkText, juce::dontSendNotification);
        applyButton.setVisible(true);
        break;
    }
    // A moving strip whose target is restX is already coming in and is left to finish.
    const bool slidingOut = stripAnimator.isMoving() && stripAnimator.getTarget() != restX;
    if (! verdictText.isVisible() || slidingOut)
    {
        // An edit while the strip slides out: it goes out at once and comes back in.
        if (slidingOut)
            stripAnimator.finish();
        led.setVisible(true);
        verdictText.setVisible(true);
        discardButton.setVisible(true);
        stripAnimator.start(outX, restX, std::make_unique<Mass>(kPointerMass),
                            std::make_unique<Spring>(kStripStiffness, kDamping), step, {});
    }
}

// From a component height of 24 up, state 1 gives y = 11, states 2 and 4 give 4, and other values
// give 24.
int UsbBandwidth::ledY() const
{
    const int titleHeight = std::min(24, getHeight());
    if (led.state == 1)
        return titleHeight - 13;
    return led.state == 2 || led.state == 4 ? titleHeight - 20 : titleHeight;
}

// Takes the verdict text's left edge and keeps the other parts at fixed distances from it. The
// 64-pixel buttons run from x - 168 to x - 104 and from x - 100 to x - 36, followed by the LED at
// x - 20. Vertical positions are left as they were set elsewhere.
void UsbBandwidth::stepStrip(float x)
{
    const int ix = juce::roundToInt(x);
    verdictText.setTopLeftPosition(ix, verdictText.getY());
    led.setTopLeftPosition(ix - 20, led.getY());
    applyButton.setTopLeftPosition(ix - 168, applyButton.getY());
    discardButton.setTopLeftPosition(ix - 100, discardButton.getY());
    // The meter grows by what the strip has moved right of its rest position. A changed width runs
    // the meter's resized(), which restarts both pointer movements towards targets for the new
    // cell width.
    meter.setSize(std::max(0, juce::roundToInt(x - static_cast<float>(restBounds.getX())
                                               + static_cast<float>(meterBaseBounds.getWidth()))),
                  meter.getHeight());
    repaint();
}

void UsbBandwidth::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int titleHeight = std::min(24, h);
    title.setBounds(20, 6, std::max(0, w - 20), titleHeight);
    const int rest = h - titleHeight;
    // At a width of 800 the verdict text rests at 800 - 240 + 14 = 574 and the meter runs from 20
    // to 20 + 376 = 396. Apply then starts at 574 - 168 = 406, which leaves 10 pixels between
    // them.
    const int verdictX = w - 240;
    led.setBounds(verdictX, ledY(), 10, rest);
    restBounds = juce::Rectangle<int>(verdictX + 14, titleHeight - 14, 226, rest);
    const int buttonY = titleHeight - 13 + (rest - 24) / 2;
    applyButton.setSize(64, 24);
    discardButton.setSize(64, 24);
    // Just y matters here; stepStrip() supplies x.
    applyButton.setTopLeftPosition(applyButton.getX(), buttonY);
    discardButton.setTopLeftPosition(discardButton.getX(), buttonY);
    verdictText.setBounds(restBounds);
    slideDistance = kSlideDistance;
    meterBaseBounds = juce::Rectangle<int>(20, titleHeight + 4, std::max(0, w - 424), std::max(0, rest - 16));
    meter.setBounds(meterBaseBounds);
    // The strip's parts follow the verdict text as they do while it slides.
    const bool out = ! verdictText.isVisible();
    // With no slide running, the strip goes to its rest position, or 388 pixels right of it when
    // hidden, and the meter gets the width that belongs to that position.
    if (! stripAnimator.isMoving())
        stepStrip(static_cast<float>(restBounds.getX() + (out ? slideDistance : 0)));
}

// The locked pointer keeps the device alive during the call, and a click after the device has gone
// or stopped being ready does nothing. The strip is not moved here; that is left to refresh().
void UsbBandwidth::buttonClicked(juce::Button* button)
{
    const auto locked = device.lock();
    if (locked == nullptr || ! locked->isReady())
        return;
    if (button == &applyButton)
    {
        if (! locked->applyConfig())
        {
            if (hooks.showDialog)
                hooks.showDialog(kApplyFailedTitle, kApplyFailedText);
            else
                showMessageDialog(kApplyFailedTitle, kApplyFailedText, [](YesNoCancelDialogComponent::Response) {});
        }
    }
    else if (button == &discardButton)
    {
        locked->refresh();
    }
}
} // namespace linqora::controlpanel
