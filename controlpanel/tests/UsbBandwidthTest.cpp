/*
 * Checks how channel masks and bit depths turn into a bandwidth cost, a verdict and coloured
 * cells, and how the UsbBandwidth component shows them. One table of cases feeds both the plain
 * calculation and the component, whose meter is also probed pixel by pixel. In the fixture an edit
 * changes the device's document and notifies, the relay passes that on to refresh(), and
 * hand-stepped timers carry the strip to its place. The remaining tests follow the strip through
 * editing, applying, a refused write, discarding and a change of device.
 */
#include "controlpanel/UsbBandwidth.h"
#include "controlpanel/model/tests/FakeControlPanelDevice.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <deque>

namespace linqora::controlpanel
{
namespace
{
using controlpanel_model::LinqoraDevice;
using controlpanel_model::testing::FakeControlPanelDevice;
namespace Ids = controlpanel_model::SettingsIds;
using Cell = BandwidthUse::Cell;
using Verdict = BandwidthUse::Verdict;

// Mask with the lowest n bits set: 3 gives 7. From 32 on it gives -1, every bit set, because
// shifting an int by its full width is undefined.
int firstBits(int n)
{
    return n >= 32 ? -1 : (1 << n) - 1;
}

// One row: the settings to enter, then what the calculation and the component must show for them.
// inputOver tells which colour the input pointer's box has.
struct BandwidthCase
{
    const char* what;
    int inBits, inChannels, outBits, outChannels;
    int inCost, outCost;
    Verdict verdict;
    int led;
    bool applyShown;
    // Cells by colour: 'u' used, 'f' free, 'o' over.
    const char* cells;
    bool inputOver;
};

// A cost is the channel count rounded up to even, times the bytes per sample, while the used cells
// leave the padding out: 3 inputs at 16 bits cost 4 x 2 = 8 but fill 3 x 2 = 6 cells. Output cells
// begin after the padded input, so with 2 outputs at 24 bits cells 6 and 7 stay free and 8 to 13
// are used. A total of 18 should work, 20 may fail and 24 is too many; an input cost of 20 is too
// many by itself.
const BandwidthCase kCases[] = {
    {"16-bit, 3 inputs pads to 4", 16, 3, 16, 0, 8, 0, Verdict::shouldWork, 1, true, "uuuuuuffffffffffffff", false},
    {"16-bit, 8 in and 2 out: total 20", 16, 8, 16, 2, 16, 4, Verdict::mayFail, 2, true, "uuuuuuuuuuuuuuuuuuuu", false},
    {"16-bit, 9 inputs: over the input limit", 16, 9, 16, 0, 20, 0, Verdict::tooManyChannels, 4, false,
     "uuuuuuuuuuuuuuuuuuff", true},
    {"24-bit, 6 in, 0 out: total 18", 24, 6, 24, 0, 18, 0, Verdict::shouldWork, 1, true, "uuuuuuuuuuuuuuuuuuff", false},
    {"24-bit, 6 in, 1 out: total 24", 24, 6, 24, 1, 18, 6, Verdict::tooManyChannels, 4, false,
     "uuuuuuuuuuuuuuuuuuuo", false},
    {"16-bit 3 in, 24-bit 2 out: each direction's own span", 16, 3, 24, 2, 8, 6, Verdict::shouldWork, 1, true,
     "uuuuuuffuuuuuuffffff", false},
    {"24-bit 4 in, 16-bit 1 out: an odd output pads by one sample", 24, 4, 16, 1, 12, 4, Verdict::shouldWork, 1, true,
     "uuuuuuuuuuuuuuffffff", false},
    {"16-bit 6 in, 24-bit 2 out: total exactly 18", 16, 6, 24, 2, 12, 6, Verdict::shouldWork, 1, true,
     "uuuuuuuuuuuuuuuuuuff", false},
    {"16-bit 2 in, 24-bit 3 out: three bytes of padding", 16, 2, 24, 3, 4, 12, Verdict::shouldWork, 1, true,
     "uuuuuuuuuuuuufffffff", false},
    {"no inputs: no input pointer", 24, 0, 16, 2, 0, 4, Verdict::shouldWork, 1, true, "uuuuffffffffffffffff", false},
};

// Puts the component on a fake unit, with the relay taking the part of whatever calls refresh()
// when the device changes.
class UsbBandwidthTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake = std::make_shared<FakeControlPanelDevice>();
        device = std::make_shared<LinqoraDevice>(fake);
        // The device has to hold the unit's settings before setDevice(), or the component would
        // start from an unread document.
        device->refresh();
        UsbBandwidth::Hooks hooks;
        // Each request for timer hooks adds a timer to the deque, so the tests can step every
        // timer the component uses.
        hooks.makeTimerHooks = [this] { return timers.emplace_back().hooks(); };
        hooks.showDialog = [this](const juce::String& title, const juce::String&) { dialogs.add(title); };
        bandwidth = std::make_unique<UsbBandwidth>(hooks);
        bandwidth->setBounds(0, 0, 1000, 80);
        relay = std::make_unique<Relay>(*bandwidth);
        device->addListener(relay.get());
        bandwidth->setDevice(device);
    }

    // The device holds a plain pointer to the relay, and the relay is destroyed before the device,
    // so it has to be taken off the list first.
    void TearDown() override { device->removeListener(relay.get()); }

    // Sets the four properties first and notifies once, so the component refreshes on the finished
    // combination and not on a half-entered one. The null argument means no undo manager records
    // the change.
    void edit(int inBits, int inMask, int outBits, int outMask)
    {
        auto& doc = device->getDocument();
        doc.setProperty(Ids::inputBitDepth, inBits, nullptr);
        doc.setProperty(Ids::inputConfig, inMask, nullptr);
        doc.setProperty(Ids::outputBitDepth, outBits, nullptr);
        doc.setProperty(Ids::outputConfig, outMask, nullptr);
        device->notifyChanged();
    }

    // Every timer stepped until its movement ended (bounded).
    void runAnimations()
    {
        // One round steps each running timer once, and the first round that finds none running
        // ends the loop. Timers are looked up afresh each round, so a movement started by another
        // one's end is also carried through.
        for (int i = 0; i < 2000; ++i)
        {
            bool any = false;
            for (auto& t : timers)
                if (t.isRunning())
                {
                    t.advance(SpringMassAnimator::kStepMs);
                    any = true;
                }
            if (! any)
                return;
        }
        // FAIL leaves only this helper; the calling test is marked as failed but carries on.
        FAIL() << "an animation did not end";
    }

    // The third timer the component asked for. The index rests on the order in which UsbBandwidth
    // makes its animators, so a change there has to be followed here; at() throws when there are
    // fewer than three.
    foundation::testing::ManualTimer& stripTimer() { return timers.at(2); }

    struct Relay : LinqoraDevice::Listener
    {
        explicit Relay(UsbBandwidth& b) : bandwidth(b) {}
        void deviceChanged() override { bandwidth.refresh(); }
        UsbBandwidth& bandwidth;
    };

    // A deque, because adding at the end leaves references to the earlier timers valid. It is
    // declared before the component, so the timers are destroyed after it.
    std::deque<foundation::testing::ManualTimer> timers;
    juce::StringArray dialogs;
    std::shared_ptr<FakeControlPanelDevice> fake;
    std::shared_ptr<LinqoraDevice> device;
    std::unique_ptr<UsbBandwidth> bandwidth;
    std::unique_ptr<Relay> relay;
};

TEST(BandwidthUseTest, CostsVerdictsAndCells)
{
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // firstBits() turns the counts into masks of adjacent channels, as the calculation takes
        // masks and not counts.
        const auto use = BandwidthUse::of(c.inBits, firstBits(c.inChannels), c.outBits, firstBits(c.outChannels));
        EXPECT_EQ(use.inputCost(), c.inCost);
        EXPECT_EQ(use.outputCost(), c.outCost);
        EXPECT_EQ(use.verdict(), c.verdict);
        EXPECT_EQ(use.ledState(), c.led);
        std::string cells;
        for (int i = 0; i < BandwidthUse::kNumCells; ++i)
            cells += use.cell(i) == Cell::used ? 'u' : use.cell(i) == Cell::free ? 'f' : 'o';
        EXPECT_EQ(cells, c.cells);
    }
}

TEST_F(UsbBandwidthTest, EachCaseShowsItsVerdictCellsAndPointers)
{
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // The loop shares one device and one component, so every case first goes back to the
        // unit's own settings and lets the strip come to rest.
        device->refresh();
        runAnimations();
        edit(c.inBits, firstBits(c.inChannels), c.outBits, firstBits(c.outChannels));
        runAnimations();

        EXPECT_EQ(bandwidth->getLed().state, c.led);
        // The LED's top edge depends on its state: 24 - 13 = 11 for state 1 and 24 - 20 = 4 for
        // the others.
        EXPECT_EQ(bandwidth->getLed().getY(), c.led == 1 ? 24 - 13 : 24 - 20);
        EXPECT_TRUE(bandwidth->getVerdictText().isVisible());
        EXPECT_TRUE(bandwidth->getDiscardButton().isVisible());
        EXPECT_EQ(bandwidth->getApplyButton().isVisible(), c.applyShown);
        EXPECT_EQ(bandwidth->getVerdictText().getText().startsWith("Too many channels!"),
                  c.verdict == Verdict::tooManyChannels);

        auto& meter = bandwidth->getMeter();
        const auto& use = meter.getUse();
        // Cells lie one pixel apart, so cell i starts at i * step + 1 and both pointers stand on
        // such a starting edge.
        const int step = meter.getCellWidth() + 1;
        EXPECT_FLOAT_EQ(meter.getInputPointer(), static_cast<float>(use.clippedInput() * step + 1));
        EXPECT_FLOAT_EQ(meter.getOutputPointer(), static_cast<float>(use.clippedTotal() * step + 1));

        const juce::Image image = meter.createComponentSnapshot(meter.getLocalBounds(), false, 1.0f);
        for (int i = 0; i < BandwidthUse::kNumCells; ++i)
        {
            const juce::Colour expected(c.cells[i] == 'u'   ? 0xffd7d7d7
                                        : c.cells[i] == 'f' ? 0xff787878
                                                            : 0xffdf585e);
            // Probes near the middle of the cell, away from the gaps, where the colour is plain.
            EXPECT_EQ(image.getPixelAt(i * step + 1 + step / 2, 10).getARGB(), expected.getARGB()) << "cell " << i;
        }
        if (c.inCost > 0)
        {
            const int x = juce::roundToInt(meter.getInputPointer());
            // A point 69 pixels left of the pointer lies on its box; it is red when the input
            // alone is over its limit and dark otherwise.
            EXPECT_EQ(image.getPixelAt(x - 69, 19).getARGB(), c.inputOver ? 0xffdf585eu : 0xff2b2b2bu);
        }
        else
        {
            // No pointer box: the background shows where it would be.
            EXPECT_EQ(image.getPixelAt(5, 19).getARGB(), 0xff1e1e1eu);
        }
    }
}

TEST_F(UsbBandwidthTest, StripSlidesInOnAnEditAndOutAfterEditingBack)
{
    EXPECT_FALSE(bandwidth->getVerdictText().isVisible());
    // At a width of 1000 the meter gets 576 with the strip in place. While the strip is away it is
    // wider by the slide distance.
    const int baseWidth = 1000 - 424;
    EXPECT_EQ(bandwidth->getMeter().getWidth(), baseWidth + UsbBandwidth::kSlideDistance);

    const int inMask = device->getInputConfig();
    // Adding a channel bit and changing the depth makes the document differ from the unit, which
    // is what brings the strip in.
    edit(16, inMask | 0x4, 16, device->getOutputConfig());
    EXPECT_TRUE(bandwidth->getVerdictText().isVisible());
    EXPECT_TRUE(stripTimer().isRunning());
    // The strip is made visible at once but starts to the right of its resting place; only the
    // timer moves it in.
    EXPECT_GT(bandwidth->getVerdictText().getX(), bandwidth->getRestX());
    runAnimations();
    EXPECT_EQ(bandwidth->getVerdictText().getX(), bandwidth->getRestX());
    EXPECT_EQ(bandwidth->getLed().getX(), bandwidth->getRestX() - 20);
    EXPECT_EQ(bandwidth->getApplyButton().getX(), bandwidth->getRestX() - 168);
    EXPECT_EQ(bandwidth->getMeter().getWidth(), baseWidth);

    // These are the values the unit itself holds, so nothing is pending any more although a second
    // edit was made.
    edit(24, inMask, 16, device->getOutputConfig());
    ASSERT_FALSE(device->hasPendingChanges());
    EXPECT_TRUE(stripTimer().isRunning());
    EXPECT_TRUE(bandwidth->getVerdictText().isVisible()) << "hidden only at the end of the movement";
    runAnimations();
    EXPECT_FALSE(bandwidth->getVerdictText().isVisible());
    EXPECT_FALSE(bandwidth->getLed().isVisible());
    EXPECT_FALSE(bandwidth->getApplyButton().isVisible());
    EXPECT_FALSE(bandwidth->getDiscardButton().isVisible());
    EXPECT_EQ(bandwidth->getMeter().getWidth(), baseWidth + UsbBandwidth::kSlideDistance);
}

TEST_F(UsbBandwidthTest, ApplyWritesTheUnitAndSlidesOut)
{
    edit(16, 0x3F, 24, 0x3);
    runAnimations();
    // Calls the handler directly, so the write has happened by the next line and no message loop
    // is needed.
    bandwidth->buttonClicked(&bandwidth->getApplyButton());
    ASSERT_EQ(fake->written.size(), 1u);
    // value_or(0) turns a depth that was not written into a failed comparison instead of an access
    // to an empty optional.
    EXPECT_EQ(fake->inputBitDepth.value_or(0), 16u);
    EXPECT_EQ(fake->outputBitDepth.value_or(0), 24u);
    EXPECT_EQ(device->getInputConfig(), 0x3F);
    EXPECT_FALSE(device->hasPendingChanges());
    runAnimations();
    EXPECT_FALSE(bandwidth->getVerdictText().isVisible());
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(UsbBandwidthTest, RefusedApplyShowsTheDialogAndTheStripStays)
{
    // Makes the unit refuse the write that Apply sends.
    fake->writeAnswers = {false};
    edit(16, 0x3F, 24, 0x3);
    runAnimations();
    bandwidth->buttonClicked(&bandwidth->getApplyButton());
    EXPECT_EQ(dialogs, juce::StringArray{UsbBandwidth::kApplyFailedTitle});
    EXPECT_TRUE(device->hasPendingChanges());
    // The edit survives the refusal, so the user can try again or discard it.
    EXPECT_EQ(device->getInputConfig(), 0x3F);
    runAnimations();
    EXPECT_TRUE(bandwidth->getVerdictText().isVisible());
    EXPECT_EQ(bandwidth->getVerdictText().getX(), bandwidth->getRestX());
}

TEST_F(UsbBandwidthTest, DiscardRereadsTheUnit)
{
    const int inMask = device->getInputConfig();
    edit(16, 0x3F, 24, 0x3);
    runAnimations();
    bandwidth->buttonClicked(&bandwidth->getDiscardButton());
    EXPECT_TRUE(fake->written.empty());
    EXPECT_EQ(device->getInputConfig(), inMask);
    // The edit had set 16 bits; 24 is the unit's own depth, read back without anything being
    // written.
    EXPECT_EQ(device->getInputBitDepth(), 24);
    runAnimations();
    EXPECT_FALSE(bandwidth->getVerdictText().isVisible());
}

TEST_F(UsbBandwidthTest, ANewDeviceHidesTheStripAtOnce)
{
    edit(16, 0x3F, 24, 0x3);
    runAnimations();
    ASSERT_TRUE(bandwidth->getVerdictText().isVisible());
    auto other = std::make_shared<LinqoraDevice>(std::make_shared<FakeControlPanelDevice>());
    other->refresh();
    // The new unit has no edits, so the strip is put away without a movement: no timer runs and
    // the meter has its wide size at once.
    bandwidth->setDevice(other);
    EXPECT_FALSE(bandwidth->getVerdictText().isVisible());
    EXPECT_FALSE(bandwidth->getApplyButton().isVisible());
    EXPECT_FALSE(stripTimer().isRunning()) << "no animation";
    EXPECT_EQ(bandwidth->getMeter().getWidth(), 1000 - 424 + UsbBandwidth::kSlideDistance);

    // The unapplied edits of the first unit are its own: back on it, the strip shows them.
    bandwidth->setDevice(device);
    runAnimations();
    EXPECT_TRUE(bandwidth->getVerdictText().isVisible());
}
} // namespace
} // namespace linqora::controlpanel
