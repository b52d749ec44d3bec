// The shared part of the destination drop-downs: the "None" number read from
// the data object, the combo box covering the box, and what a choice writes
// to the slot's parameter (the destination number x 256).

#include "editor/components/panels/DestinationBoxBase.h"

#include "editor/components/tests/PanelBaseProbes.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace linqora::editor_components
{
namespace
{
const juce::Identifier kSlot("Probe_LfoDestination");
const juce::Identifier kNone("Probe_None");
const juce::Identifier kPitch("Probe_Pitch");
const juce::Identifier kCutoff("Probe_Cutoff");
constexpr int kNoneNumber = 3;
constexpr int kUntouched = 1; // never a destination x 256

using testing::ProbeSound;
using Write = ProbeSound::Write;
using Provider = testing::ProbeTimerProvider;

// A sound whose pitch and cutoff are destinations 5 and 9; "None" is number
// 3 when registered.
ProbeSound makeSound(bool registersNone)
{
    std::vector<testing::ProbeParameter> parameters{{kSlot, kUntouched}, {kPitch, 0, 5}, {kCutoff, 0, 9}};
    if (registersNone)
        parameters.push_back({kNone, 0, kNoneNumber});
    return ProbeSound(parameters);
}

// A model's box that lists every number 0..10 (item id number + 1) and
// offers those a parameter of the sound has.
class ProbeBox : public DestinationBoxBase
{
public:
    ProbeBox(Provider& provider, ProbeSound& sound) : DestinationBoxBase(provider, sound, kNone)
    {
        destinationParameter = kSlot;
        fillDestinationBox();
        fills = 0;
    }
    int fills = 0;

protected:
    void fillDestinationBox() override
    {
        ++fills;
        comboBox.getRootMenu()->clear();
        for (int number = 0; number <= 10; ++number)
            comboBox.addItem("Target " + juce::String(number), number + 1);
    }
    bool isOfferedDestination(int number) const override
    {
        for (const auto& id : destinationData.getAllParameterIds())
            if (const auto info = destinationData.getParameterInfo(id); info && info->destinationNumber == number)
                return true;
        return false;
    }
};

struct DestinationBoxBaseTest : ::testing::Test
{
    DestinationBoxBaseTest() { juce::MessageManager::getInstance(); }
    // The user's choice of an item, as the combo box reports it.
    void choose(ProbeBox& box, int itemId)
    {
        box.comboBox.setSelectedId(itemId, juce::dontSendNotification);
        box.comboBoxChanged(&box.comboBox);
    }
    Provider provider;
};

TEST_F(DestinationBoxBaseTest, TheNoneNumberIsTheOneTheSoundRegisters)
{
    auto withNone = makeSound(true);
    auto withoutNone = makeSound(false);
    EXPECT_EQ(ProbeBox(provider, withNone).getNoneDestinationIndex(), kNoneNumber);
    EXPECT_EQ(ProbeBox(provider, withoutNone).getNoneDestinationIndex(), -1);
}

TEST_F(DestinationBoxBaseTest, AChoiceWritesAnOfferedDestinationOrNone)
{
    struct Case
    {
        int itemId;
        std::optional<int> written; // none: nothing written, nothing refilled
    };
    const Case cases[] = {
        {kNoneNumber + 1, kNoneNumber * 256},
        {6, 5 * 256},
        {10, 9 * 256},
        {8, std::nullopt}, // number 7: no parameter has it
        {1, std::nullopt}, // number 0 likewise
        {11, std::nullopt},
    };
    for (const auto& c : cases)
    {
        auto sound = makeSound(true);
        ProbeBox box(provider, sound);
        choose(box, c.itemId);
        if (c.written)
        {
            EXPECT_EQ(sound.writes, (std::vector<Write>{{kSlot.toString(), *c.written}})) << c.itemId;
            EXPECT_EQ(box.fills, 1) << c.itemId;
        }
        else
        {
            EXPECT_TRUE(sound.writes.empty()) << c.itemId;
            EXPECT_EQ(box.fills, 0) << c.itemId;
        }
    }
}

TEST_F(DestinationBoxBaseTest, NothingSelectedFallsBackToNoneLater)
{
    auto sound = makeSound(true);
    ProbeBox box(provider, sound);
    choose(box, 6);
    sound.writes.clear();
    box.fills = 0;

    box.comboBox.setSelectedId(0, juce::dontSendNotification);
    box.comboBoxChanged(&box.comboBox);
    // "None" is selected at once; its write comes with the notification.
    EXPECT_EQ(box.comboBox.getSelectedId(), kNoneNumber + 1);
    EXPECT_TRUE(sound.writes.empty());
    EXPECT_EQ(box.fills, 0);

    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(sound.writes, (std::vector<Write>{{kSlot.toString(), kNoneNumber * 256}}));
    EXPECT_EQ(box.fills, 1);
}

TEST_F(DestinationBoxBaseTest, TheComboBoxCoversTheBox)
{
    auto sound = makeSound(true);
    ProbeBox box(provider, sound);
    EXPECT_EQ(box.comboBox.getParentComponent(), &box);
    EXPECT_TRUE(box.comboBox.isVisible());
    for (const auto& bounds : {juce::Rectangle<int>(0, 0, 122, 21), juce::Rectangle<int>(30, 40, 80, 18)})
    {
        box.setBounds(bounds);
        EXPECT_EQ(box.comboBox.getBounds(), juce::Rectangle<int>(bounds.getWidth(), bounds.getHeight()));
    }

    // The box hears its own combo box: a choice sent synchronously writes.
    box.comboBox.setSelectedId(10, juce::sendNotificationSync);
    EXPECT_EQ(sound.writes, (std::vector<Write>{{kSlot.toString(), 9 * 256}}));
}
} // namespace
} // namespace linqora::editor_components
