// The kit tab: its commands as the unit gets them, the kit menu through the
// menu runner, the kit's name both ways, the four frames and the layout at
// the editor's size and at nothing.

#include "models/torvasse/editor/kit/KitTab.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/TransmittingDataObject.h"
#include "models/torvasse/editor/kit/MixerPanel.h"
#include "models/torvasse/editor/kit/ScenePanels.h"
#include "models/torvasse/editor/kit/VoiceRoutingPanel.h"
#include "models/torvasse/editor/kit/tests/KitTesting.h"
#include "models/torvasse/model/data/KitSetupRecord.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/shared/SampleRecords.h"

#include <linqora/testing/Pictures.h>
#include <linqora/testing/WaitFor.h>

#include <map>

namespace linqora::torvasse
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::RecordingRunner;
using Rect = juce::Rectangle<int>;
using testing::Sent;

constexpr int kKitType = 13;
const Sent kNameListingRead{editor_core::AsyncCommand::kReadRequest, ReadType::kKitNames, 0, 8};

Sent kitCommand(int command, int slot = 0) { return {command, kKitType, slot, 0}; }

struct TorvasseKitTabTest : testing::KitFixture
{
    TorvasseKitTabTest()
    {
        tab = std::make_unique<KitTab>(*rig.processor);
        tab->setBounds(0, 0, 1208, 712);
        tick();
        enableRequests();
        takeSent();
    }

    // The unit's listing: the names given, every other slot without a kit.
    void listKits(const std::map<int, std::string>& names)
    {
        LqAsyncKitNameListing listing;
        for (const auto& [slot, name] : names)
            std::copy(name.begin(), name.end(), listing.names[static_cast<size_t>(slot)].begin());
        rig.processor->getTorvasseInterface().applyKitNames(listing);
    }
    void setActiveKit(int index)
    {
        rig.processor->getTorvasseInterface().handleMachineNotification(
            ReadType::kActiveKit, 0,
            std::make_shared<editor_core::LqAsyncParamData>(
                editor_core::LqAsyncParamData{0, 0, static_cast<uint16_t>(index)}));
    }

    // What reaches the unit until `count` transactions have (the listing's
    // read comes from a job thread), or all there are once the wait is over.
    std::vector<Sent> sentUntil(size_t count)
    {
        std::vector<Sent> all;
        testsupport::waitFor([&] {
            const auto more = takeSent();
            all.insert(all.end(), more.begin(), more.end());
            return all.size() >= count;
        });
        return all;
    }

    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
    std::unique_ptr<KitTab> tab;
};

TEST_F(TorvasseKitTabTest, EachCommandButtonSendsItsKitCommand)
{
    struct Case
    {
        juce::Button* button;
        std::vector<Sent> sent;
    };
    const Case cases[] = {
        {&tab->reloadButton, {kitCommand(64)}},
        // A save changes the names, which are read again.
        {&tab->saveButton, {kitCommand(65), kNameListingRead}},
        {&tab->clearButton, {kitCommand(66)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button->getButtonText());
        press(*c.button);
        EXPECT_EQ(sentUntil(c.sent.size()), c.sent);
    }
}

struct EmptySlotCase
{
    const char* what;
    std::map<int, std::string> names;
    int slot; // -1: nothing sent
};

TEST_F(TorvasseKitTabTest, SaveToEmptyTakesTheFirstSlotWithoutAKit)
{
    std::map<int, std::string> allNamed;
    for (int slot = 0; slot < 128; ++slot)
        allNamed[slot] = "KIT " + std::to_string(slot);
    auto allBut = [&](std::initializer_list<int> empty) {
        auto names = allNamed;
        for (int slot : empty)
            names.erase(slot);
        return names;
    };
    const EmptySlotCase cases[] = {
        {"slots 1 to 5 named, 6 not", allBut({5, 9}), 5},
        {"the first slot", allBut({0, 1}), 0},
        {"only the last", allBut({127}), 127},
        // A name with a blank in it is a name.
        {"names with blanks", {{0, "MY KIT"}, {1, "A B"}, {2, "X"}}, 3},
        {"every slot named", allNamed, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        listKits(c.names);
        press(tab->saveToEmptyButton);
        if (c.slot < 0)
            EXPECT_EQ(takeSent(), std::vector<Sent>{});
        else
            EXPECT_EQ(sentUntil(2), (std::vector<Sent>{kitCommand(68, c.slot), kNameListingRead}));
    }
}

TEST_F(TorvasseKitTabTest, SaveToEmptyBeforeAnyListingSendsNothing)
{
    ASSERT_TRUE(rig.processor->getTorvasseInterface().getKitNames().isEmpty());
    press(tab->saveToEmptyButton);
    EXPECT_EQ(takeSent(), std::vector<Sent>{});
}

TEST_F(TorvasseKitTabTest, TheKitMenuListsEightGroupsOfSixteenWithTheActiveKitTicked)
{
    listKits({{0, "KICKS"}, {16, "SEVENTEEN"}, {37, "ACTIVE"}, {127, "LAST"}});
    setActiveKit(37);
    press(tab->loadButton);
    ASSERT_EQ(runner.shown, 1);
    EXPECT_TRUE(tab->loadButton.getToggleState());

    int group = 0;
    for (juce::PopupMenu::MenuItemIterator it(runner.last); it.next(); ++group)
    {
        const auto& item = it.getItem();
        SCOPED_TRACE(group);
        ASSERT_NE(item.subMenu, nullptr);
        EXPECT_EQ(item.text, juce::String(16 * group + 1) + " - " + juce::String(16 * group + 16));
        EXPECT_EQ(item.isTicked, group == 2);
        int k = 0;
        for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next(); ++k)
        {
            const int slot = 16 * group + k;
            EXPECT_EQ(sub.getItem().itemID, slot + 1);
            EXPECT_EQ(sub.getItem().isTicked, slot == 37) << slot;
            const juce::String number = juce::String(slot + 1).paddedLeft('0', 3);
            const std::map<int, juce::String> named{{0, "KICKS"}, {16, "SEVENTEEN"}, {37, "ACTIVE"}, {127, "LAST"}};
            EXPECT_EQ(sub.getItem().text, number + " " + (named.count(slot) ? named.at(slot) : "--"));
        }
        EXPECT_EQ(k, 16);
    }
    EXPECT_EQ(group, 8);
}

TEST_F(TorvasseKitTabTest, AKitChosenInTheMenuIsLoadedAndTheButtonLetsGo)
{
    listKits({});
    struct Case
    {
        int chosen;
        std::vector<Sent> sent;
    };
    const Case cases[] = {
        {17, {kitCommand(67, 16)}},
        {1, {kitCommand(67, 0)}},
        {128, {kitCommand(67, 127)}},
        {0, {}}, // dismissed
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        press(tab->loadButton);
        EXPECT_TRUE(tab->loadButton.getToggleState());
        EXPECT_EQ(takeSent(), std::vector<Sent>{});
        runner.answer(c.chosen);
        EXPECT_FALSE(tab->loadButton.getToggleState());
        EXPECT_EQ(takeSent(), c.sent);
    }
}

TEST_F(TorvasseKitTabTest, AnAnswerAfterTheTabHasGoneDoesNothing)
{
    press(tab->loadButton);
    tab.reset();
    runner.answer(5);
    EXPECT_EQ(takeSent(), std::vector<Sent>{});
}

TEST_F(TorvasseKitTabTest, TheKitsNameBothWays)
{
    kit.setStringValueFromMachine(Kit_Name, "ABC");
    tick();
    EXPECT_EQ(tab->nameEditor.getText(), "ABC");
    kit.processPendingUpdates();
    EXPECT_EQ(takeSent(), std::vector<Sent>{});

    tab->nameEditor.setText("GROOVE", juce::sendNotificationSync);
    juce::String name;
    ASSERT_TRUE(kit.getStringValue(Kit_Name, name));
    EXPECT_EQ(name, "GROOVE");
    kit.processPendingUpdates();
    EXPECT_EQ(takeSent(), (std::vector<Sent>{{editor_core::kRecordCommand, Torvasse::KitSetupRecord::kRecordType, 0,
                                              Torvasse::KitSetupRecord::kBytes}}));
}

TEST_F(TorvasseKitTabTest, TheFourFramesHoldTheirPanelsInTheirHues)
{
    struct Case
    {
        vostrel::StaticPanel* frame;
        const char* title;
        bool (*holds)(vostrel::Panel*);
        int hue;
    };
    const Case cases[] = {
        {&tab->voiceRoutingFrame, "VOICE ROUTING",
         [](vostrel::Panel* p) { return dynamic_cast<VoiceRoutingPanel*>(p) != nullptr; }, 4},
        {&tab->sceneFrame, "SCENES MACROS", [](vostrel::Panel* p) { return dynamic_cast<ScenePanel*>(p) != nullptr; },
         6},
        {&tab->performanceFrame, "PERFORMANCE MACROS",
         [](vostrel::Panel* p) { return dynamic_cast<PerformancePanel*>(p) != nullptr; }, 8},
        {&tab->mixerFrame, "LEVEL MIXER", [](vostrel::Panel* p) { return dynamic_cast<MixerPanel*>(p) != nullptr; },
         4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.frame->heading.getText(), c.title);
        EXPECT_TRUE(c.holds(c.frame->getContent()));
        EXPECT_EQ(c.frame->getContent()->hue, c.hue);
        EXPECT_TRUE(c.frame->isVisible());
        EXPECT_EQ(c.frame->getParentComponent(), tab.get());
    }
    // The routing panel came bound: it shows the unit's masks.
    fromUnit(kit, Kit_TrackMuteFromMainMask, 0);
    EXPECT_FALSE(dynamic_cast<VoiceRoutingPanel*>(tab->voiceRoutingFrame.getContent())->useGlobalButton.getToggleState());
}

TEST_F(TorvasseKitTabTest, TheButtonsTakeNoFocusAndSayWhatTheyDo)
{
    for (auto* b : {&tab->reloadButton, &tab->saveButton, &tab->clearButton, &tab->loadButton, &tab->saveToEmptyButton})
        EXPECT_FALSE(b->getWantsKeyboardFocus()) << b->getButtonText();
    EXPECT_EQ(tab->saveToEmptyButton.getTooltip(), "Save kit to an empty slot");
    EXPECT_EQ(tab->nameEditor.getTooltip(), "Change the name of your kit. ENTER to confirm, ESC to cancel.");
    EXPECT_EQ(tab->nameEditor.getBorderSize(), juce::BorderSize<int>(4));
}

TEST_F(TorvasseKitTabTest, LayoutAtTheEditorsSize)
{
    EXPECT_EQ(tab->kitLabel.getBounds(), Rect(8, 8, 22, 50));
    EXPECT_EQ(tab->nameEditor.getBounds(), Rect(34, 18, 192, 30));
    const std::pair<juce::Button*, int> buttons[] = {{&tab->loadButton, 234},
                                                     {&tab->reloadButton, 314},
                                                     {&tab->saveButton, 394},
                                                     {&tab->clearButton, 474},
                                                     {&tab->saveToEmptyButton, 554}};
    for (const auto& [button, x] : buttons)
        EXPECT_EQ(button->getBounds(), Rect(x, 18, 72, 30)) << button->getButtonText();

    const std::pair<vostrel::StaticPanel*, Rect> frames[] = {{&tab->mixerFrame, {6, 60, 796, 276}},
                                                             {&tab->voiceRoutingFrame, {806, 60, 396, 276}},
                                                             {&tab->sceneFrame, {6, 340, 596, 256}},
                                                             {&tab->performanceFrame, {606, 340, 596, 256}}};
    for (const auto& [frame, bounds] : frames)
    {
        SCOPED_TRACE(frame->heading.getText());
        EXPECT_EQ(frame->getBounds(), bounds);
        EXPECT_EQ(frame->getContent()->getBounds(), Rect(0, 24, bounds.getWidth(), bounds.getHeight() - 24));
    }
}

TEST_F(TorvasseKitTabTest, NothingGoesNegativeAtSmallSizes)
{
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{20, 20}, std::pair{300, 100}, std::pair{900, 400}})
    {
        SCOPED_TRACE(juce::String(w) + " x " + juce::String(h));
        tab->setBounds(0, 0, w, h);
        testing::expectNothingNegative(*tab);
    }
    tab->setBounds(0, 0, 0, 0);
    for (auto* frame : {&tab->mixerFrame, &tab->voiceRoutingFrame, &tab->sceneFrame, &tab->performanceFrame})
        EXPECT_EQ(frame->getBounds().getWidth(), 0);
}

TEST_F(TorvasseKitTabTest, Picture)
{
    kit.setStringValueFromMachine(Kit_Name, "GROOVE");
    fromUnit(kit, Kit_TrackMuteFromMainMask, 0x0004);
    fromUnit(kit, Kit_TrackMuteFromFxMask, 0x0F00);
    fromUnit(kit, Kit_ActiveScene, 1);
    fromUnit(kit, Kit_TrackLevel1, 100 << 8);
    linqora::testsupport::writeAndCheckPicture(*tab, testing::pictureFolder(), "kit-tab.png");
}
} // namespace
} // namespace linqora::torvasse
