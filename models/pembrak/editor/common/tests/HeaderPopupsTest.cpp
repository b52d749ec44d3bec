/*
 * Exercises the header's pop-ups, the buttons that open them and the sync box against a real
 * processor and its state. Most tests follow one loop: a click or a choice changes the state or
 * sends a session command, change messages carry the news on, and the view redraws itself from the
 * state. Much of this arrives through the message loop, so the tests pump messages until a
 * condition holds instead of checking at once. Time comes from a fixed clock, which makes the
 * shown timestamp repeatable.
 */
#include "editor/components/header/HeaderPopups.h"
#include "editor/components/header/HeaderSyncSettings.h"
#include "editor/components/header/PluginRoutingComponent.h"
#include "editor/components/header/TotalRecallComponent.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"

#include "editor/core/TotalRecallManager.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/QuickModal.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace linqora::editor_components
{
namespace
{
namespace ids = foundation::ids;
using testsupport::pumpMessagesUntil;

// In milliseconds since 1970 this is 14 Nov 2023, 22:13:20 UTC, the time that the enabled text
// below spells out.
constexpr int64_t kClockMs = 1700000000000;

// Turns the message loop until every change message queued so far is out.
void deliverPending()
{
    // Messages are handled in the order they were posted, so once this one has run, those queued
    // before it have run too.
    bool done = false;
    juce::MessageManager::callAsync([&done] { done = true; });
    ASSERT_TRUE(pumpMessagesUntil([&done] { return done; }));
}

// Index 0 is the modal component in front. The result is null when none is open, and the tests
// wait on that both ways.
juce::Component* currentPopup()
{
    return juce::ModalComponentManager::getInstance()->getModalComponent(0);
}

struct TotalRecallFixture : ::testing::Test
{
    void SetUp() override
    {
        // The timestamp is local time: one zone for every run.
        setenv("TZ", "UTC", 1);
        // The C library may keep the zone it read earlier; tzset makes it read TZ again.
        tzset();
    }

    // The unit's session as the model's holder reports it.
    void unitReports(uint32_t sessionId, uint8_t state)
    {
        auto& holder = rig.processor->getWembelInterface().getTotalRecallState();
        holder.setSessionId(sessionId);
        holder.setState(state);
    }
    // A held image consists of three parts: the session id, the data and the time of the sync.
    // sizeof counts the closing zero, so the data is 8 bytes long, and MemoryBlock copies them
    // before the array goes.
    void holdImage(int sessionId)
    {
        rig.state->setIntProperty(ids::TotalRecallSessionId, sessionId);
        const char bytes[] = "project";
        rig.state->setTotalRecallData(juce::MemoryBlock(bytes, sizeof bytes));
        rig.state->setInt64Property(ids::TotalRecallTimestamp, kClockMs);
    }
    // The clock is passed in, so a sync made through this view is stamped with kClockMs and not
    // with the time of the run.
    std::unique_ptr<TotalRecallComponent> makeComponent()
    {
        auto component = std::make_unique<TotalRecallComponent>(*rig.processor, [] { return kClockMs; });
        component->setSize(TotalRecallComponent::kWidth, TotalRecallComponent::kHeight);
        return component;
    }

    pembrak::testing::PembrakRig rig;
};

TEST_F(TotalRecallFixture, TheViewFollowsTheImageAndTheUnitsSession)
{
    // Image and active are the inputs, the rest is what the view must show for them. The lamp is 1
    // for an active session and 4 for an inactive one.
    struct Case
    {
        const char* what;
        bool image;
        bool active;
        const char* info;
        const char* syncText;
        const char* status;
        int lamp;
        bool syncEnabled;
    };
    const char* enabled = "Total Recall is enabled. The device state was last synced at 14 Nov 2023 22:13";
    const char* offer = "The device state can optionally be stored and managed by the plugin, for Total Recall.";
    const char* inactive = "Total Recall session is not active in the device!";
    const char* active = "Total Recall session is active in the device!";
    // The four rows are every combination of the two inputs. The image decides the text and the
    // sync button's caption, the unit's session decides status and lamp. Sync is blocked in one
    // case: an image is held but the unit has no session.
    const Case cases[] = {
        {"a fresh state", false, false, offer, "ENABLE NOW", inactive, 4, true},
        {"an image the unit does not know", true, false, enabled, "SYNC NOW", inactive, 4, false},
        {"a session without an image", false, true, offer, "ENABLE NOW", active, 1, true},
        {"image and session", true, true, enabled, "SYNC NOW", active, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets its own processor and state, so nothing carries over from the one before.
        // They are swapped into the fixture's rig because the helpers reach them through it.
        pembrak::testing::PembrakRig fresh;
        std::swap(rig.processor, fresh.processor);
        std::swap(rig.state, fresh.state);
        unitReports(c.active ? 77 : 0, c.active ? 2 : 1);
        if (c.image)
            holdImage(77);
        // Changes still in the queue go out before the view exists, so the checks see what it
        // reads when it is built.
        deliverPending();
        auto view = makeComponent();
        EXPECT_EQ(view->infoLabel.getText(), c.info);
        EXPECT_EQ(view->syncButton.getButtonText(), c.syncText);
        EXPECT_EQ(view->syncButton.isEnabled(), c.syncEnabled);
        EXPECT_EQ(view->statusLabel.getText(), c.status);
        EXPECT_EQ(view->statusLed.state, c.lamp);
        // These five parts concern a stored session and therefore show exactly when an image is
        // held, whatever the unit reports.
        for (auto* part : std::initializer_list<juce::Component*>{&view->disableButton, &view->autoSyncToggle,
                                                                  &view->statusLabel, &view->statusLed,
                                                                  &view->reactivateButton})
            EXPECT_EQ(part->isVisible(), c.image);
        EXPECT_FALSE(view->autoSyncToggle.getToggleState()) << "a new state syncs on save only when asked";
        // The view works on the case's processor, so it goes first. The swaps then hand that
        // processor back to fresh, which destroys it at the end of the pass.
        view.reset();
        std::swap(rig.processor, fresh.processor);
        std::swap(rig.state, fresh.state);
    }
}

TEST_F(TotalRecallFixture, EnableSyncAndDisableSendTheSessionCommandsAndKeepTheState)
{
    auto view = makeComponent();
    auto manager = rig.processor->getTotalRecallManager();

    // Waits until at least count commands have gone out, then returns the whole list from the
    // start. After a timeout the list may be shorter, so callers use at() or check the size before
    // indexing.
    const auto sent = [this](size_t count) {
        EXPECT_TRUE(pumpMessagesUntil([&] { return rig.sessionCommands().size() >= count; }));
        return rig.sessionCommands();
    };
    // triggerClick posts a message and returns at once, so the effect of a click has to be waited
    // for.
    view->syncButton.triggerClick();
    EXPECT_EQ(sent(1).at(0), (pembrak::testing::Bytes{0x04, 0xE4, 0xFB, 0x80, 0x1D}));
    // The command carries the id with its highest byte first: E4 FB 80 1D. The state keeps the
    // same 32 bits as a signed int, 3841687581 - 4294967296 = -453279715.
    EXPECT_EQ(rig.state->getIntProperty(ids::TotalRecallSessionId, 0), -453279715);
    EXPECT_EQ(manager->getPendingState(), editor_core::kTotalRecallDeviceIsMaster);

    // The unit takes the session: the view shows it active.
    unitReports(0xE4FB801D, 2);
    // The stored id is the one the unit just reported, cast to the signed int the property takes.
    holdImage(static_cast<int>(0xE4FB801Du));
    ASSERT_TRUE(pumpMessagesUntil([&] { return view->statusLed.state == 1; }));
    EXPECT_EQ(view->syncButton.getButtonText(), "SYNC NOW");
    EXPECT_TRUE(view->syncButton.isEnabled());

    view->syncButton.triggerClick();
    const auto afterSync = sent(2);
    ASSERT_GE(afterSync.size(), 2u);
    // The leading byte differs from the first command but the four id bytes are the same: a sync
    // stays in the session that enabling began.
    EXPECT_EQ(afterSync[1], (pembrak::testing::Bytes{0x0C, 0xE4, 0xFB, 0x80, 0x1D}));

    view->disableButton.triggerClick();
    const auto afterDisable = sent(3);
    ASSERT_GE(afterDisable.size(), 3u);
    // Disabling sends zeros in place of the id.
    EXPECT_EQ(afterDisable[2], (pembrak::testing::Bytes{0x03, 0, 0, 0, 0}));
    // The fallback of -1 tells a stored 0 from a missing property: the id must really have been
    // written as 0.
    EXPECT_EQ(rig.state->getIntProperty(ids::TotalRecallSessionId, -1), 0);
    EXPECT_FALSE(rig.state->hasTotalRecallSession());
    EXPECT_EQ(rig.state->getInt64Property(ids::TotalRecallTimestamp, -1), 0);
    ASSERT_TRUE(pumpMessagesUntil([&] { return view->syncButton.getButtonText() == "ENABLE NOW"; }));
    EXPECT_FALSE(view->disableButton.isVisible());
}

// The recall itself is the processor's (it waits for an open unit).
TEST_F(TotalRecallFixture, ReactivateHandsTheStoredSessionToTheProcessorsRecall)
{
    // The unit has reported no session here, which is the one case where sync is blocked and
    // reactivating is the way on.
    holdImage(0x01020304);
    auto view = makeComponent();
    ASSERT_FALSE(view->syncButton.isEnabled()) << "held but unknown to the unit: only REACTIVATE or DISABLE";
    // The rig has no open unit, so the recall cannot finish here. The processor's log line is the
    // sign that the request arrived, and the capture has to exist before the click.
    foundation::testing::LogCapture log;
    view->reactivateButton.triggerClick();
    EXPECT_TRUE(pumpMessagesUntil([&] { return log.has("the total recall session starts when one is"); }))
        << log.text();
}

TEST_F(TotalRecallFixture, TheSwitchStoresItsStateAndFollowsIt)
{
    holdImage(5);
    auto view = makeComponent();
    // Both directions are tried: the click must reach the state, and a change made in the state
    // must then turn the switch off again.
    view->autoSyncToggle.triggerClick();
    ASSERT_TRUE(pumpMessagesUntil([&] { return rig.state->getBoolProperty(ids::TotalRecallAutoSyncEnabled, false); }));
    rig.state->setBoolProperty(ids::TotalRecallAutoSyncEnabled, false);
    EXPECT_TRUE(pumpMessagesUntil([&] { return ! view->autoSyncToggle.getToggleState(); }));
}

TEST(HeaderPopupAnchor, TheOffsetsScaleWithTheEditorAndTheZoomStepsAreCorrected)
{
    struct Case
    {
        float scale;
        juce::Point<int> totalRecall;
        juce::Point<int> sidechain;
    };
    // At 1.1 the offsets are the plain products with the fraction dropped: 116 * 1.1 = 127.6 gives
    // 127 and 32 * 1.1 = 35.2 gives 35. The steps 0.8, 1.2 and 1.4 deviate from that; at 1.4 the
    // product 44.8 would give 44, but 39 is expected.
    const Case cases[] = {
        {0.8f, {-91, -29}, {-120, -38}},
        {1.0f, {-116, -32}, {-152, -43}},
        {1.2f, {-139, -36}, {-182, -49}},
        {1.4f, {-163, -39}, {-213, -55}},
        {1.1f, {-127, -35}, {-167, -47}},
    };
    const juce::Rectangle<int> button{600, 10, 80, 16};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scale);
        const auto transform = juce::AffineTransform::scale(c.scale);
        // The anchor is the button's rectangle moved up and left, so it is compared relative to
        // the button. Its width is kept.
        EXPECT_EQ(headerPopupAnchor(button, transform, 116, 32).getPosition(), button.getPosition() + c.totalRecall);
        EXPECT_EQ(headerPopupAnchor(button, transform, 152, 43).getPosition(), button.getPosition() + c.sidechain);
        EXPECT_EQ(headerPopupAnchor(button, transform, 116, 32).getWidth(), button.getWidth());
    }
}

// The editor window scales its content as a whole; the header's buttons sit
// in that content. At every scale the pop-ups open whole, drawn at the
// editor's scale, with their close tabs over the buttons that opened them,
// and the close buttons end them.
TEST(HeaderPopups, TheButtonsOpenTheirPopupsAtTheirAnchorsAtEveryScaleAndTheCloseButtonsCloseThem)
{
    pembrak::testing::PembrakRig rig;
    for (const float scale : {0.8f, 1.0f, 1.2f, 1.4f})
    {
        SCOPED_TRACE(scale);
        juce::Component editor;
        // Large enough for the content at the highest scale: 1400 * 1.4 = 1960 and 900 * 1.4 =
        // 1260.
        editor.setBounds(0, 0, 2000, 1300);
        juce::Component content;
        editor.addAndMakeVisible(content);
        content.setBounds(0, 0, 1400, 900);
        content.setTransform(juce::AffineTransform::scale(scale));
        TotalRecallButton totalRecall("Total Recall", *rig.processor, [] { return kClockMs; });
        SidechainBtn sidechain(juce::WeakReference<editor_core::SynthAudioProcessor>(rig.processor.get()));
        content.addAndMakeVisible(totalRecall);
        content.addAndMakeVisible(sidechain);
        totalRecall.setBounds(900, 200, 80, 16);
        sidechain.setBounds(1000, 200, 28, 28);

        // The size is the pop-up's own, before scaling, so one value serves all four scales.
        struct Opening
        {
            juce::Button* button;
            juce::Point<int> size;
            // How far the close tab's right edge may lie left of the button's
            // (the total recall tab, 60 wide, sits within its 80-wide button).
            float rightInset;
        };
        for (const auto& opening : {Opening{&totalRecall, {292, 266}, 10.0f}, Opening{&sidechain, {332, 210}, 0.0f}})
        {
            opening.button->triggerClick();
            ASSERT_TRUE(pumpMessagesUntil([] { return currentPopup() != nullptr; }));
            auto* popup = dynamic_cast<widgets::QuickModal*>(currentPopup());
            ASSERT_NE(popup, nullptr);
            // The modal wraps the pop-up as its first child; the size and position checks are
            // about that child, not about the wrapper.
            auto* shown = popup->getChildComponent(0);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getWidth(), opening.size.x);
            EXPECT_EQ(shown->getHeight(), opening.size.y);
            // The scale sits in the transform while width and height stay unscaled. The 292 wide
            // pop-up is thus drawn about 409 wide at 1.4.
            EXPECT_EQ(transformScale(shown->getTransform()), scale);
            EXPECT_TRUE(popup->getLocalBounds().contains(popup->getLocalArea(shown, shown->getLocalBounds())))
                << "the whole pop-up is shown";

            // The two pop-ups keep their close button differently, one as a member and one through
            // a pointer, so the type of the shown component decides where to look.
            juce::Button* close = nullptr;
            if (auto* recall = dynamic_cast<TotalRecallComponent*>(shown))
                close = &recall->closeButton;
            else if (auto* routing = dynamic_cast<PluginRoutingComponent*>(shown))
                close = routing->closeButton.get();
            ASSERT_NE(close, nullptr);
            // Where a person sees them: in the editor window's coordinates.
            const auto closeArea = editor.getLocalArea(close, close->getLocalBounds());
            const auto buttonArea = editor.getLocalArea(opening.button, opening.button->getLocalBounds());
            // For the total recall button at 1.4 the right edge is 980 * 1.4 = 1372, and the inset
            // of 10 * 1.4 = 14 puts the tab's edge at 1358. Two pixels are allowed because the
            // anchors are whole numbers.
            EXPECT_NEAR(closeArea.getRight(), buttonArea.getRight() - opening.rightInset * scale, 2.0);
            EXPECT_NEAR(closeArea.getY(), buttonArea.getY(), 2.0);
            EXPECT_TRUE(closeArea.intersects(buttonArea));

            // One picture per pop-up is enough, taken at the largest scale, where a cut-off edge
            // would show first.
            if (scale == 1.4f)
            {
                widgets::LookAndFeelVostrel look;
                editor.setLookAndFeel(&look);
                const auto image = editor.createComponentSnapshot(
                    buttonArea.expanded(static_cast<int>(360 * scale)).getIntersection(editor.getLocalBounds()), true, 1.0f);
                // The look and feel is a local of this block, so the editor must drop it before
                // the block ends.
                editor.setLookAndFeel(nullptr);
                EXPECT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_GALLERY_FOLDER),
                                                      opening.button == &sidechain ? "Sidechain pop-up at 1.4.png"
                                                                                   : "Total recall pop-up at 1.4.png"));
            }
            close->triggerClick();
            // The old pop-up has to be gone before the next click, or the wait for an open one
            // would be met by the one still closing.
            ASSERT_TRUE(pumpMessagesUntil([] { return currentPopup() == nullptr; }));
        }
    }
}

// Builds the routing pop-up with a plain text button for closing. The component takes over the
// button, and the tests reach it through closeButton.
struct RoutingFixture : ::testing::Test
{
    std::unique_ptr<PluginRoutingComponent> makeComponent(pembrak::WembelAudioProcessor* processor)
    {
        auto close = std::make_unique<juce::TextButton>();
        auto component = std::make_unique<PluginRoutingComponent>(
            juce::WeakReference<editor_core::SynthAudioProcessor>(processor), std::move(close));
        component->setSize(PluginRoutingComponent::kWidth, PluginRoutingComponent::kHeight);
        return component;
    }
    pembrak::testing::PembrakRig rig;
};

TEST_F(RoutingFixture, FourPairsAtThePopupsSizeAndTheChoiceIsExclusive)
{
    ASSERT_EQ(rig.processor->getBusCount(true), 4);
    // Input 2 is routed before the view is built, so its box has to pick up a route that already
    // exists.
    rig.state->setAudioInputRouting(2, 0);
    auto view = makeComponent(rig.processor.get());
    EXPECT_EQ(view->numPairs, 4);
    EXPECT_TRUE(view->heading.isVisible());
    EXPECT_EQ(view->heading.getBounds(), juce::Rectangle<int>(24, 48, 284, 24));
    // Rows lie 26 apart and are 22 high, which leaves a gap of 4: 80, 106, 132, 158.
    const int rows[] = {80, 106, 132, 158};
    const char* pairs[] = {"1/2", "3/4", "5/6", "7/8"};
    for (int pair = 0; pair < 4; ++pair)
    {
        SCOPED_TRACE(pair);
        EXPECT_EQ(view->pairLabels[static_cast<size_t>(pair)].getText(), pairs[pair]);
        EXPECT_EQ(view->pairLabels[static_cast<size_t>(pair)].getBounds(), juce::Rectangle<int>(24, rows[pair], 32, 22));
        // Pair p owns the boxes 2p and 2p + 1, so the pair 5/6 has boxes 4 and 5.
        EXPECT_EQ(view->channelBoxes[static_cast<size_t>(2 * pair)].getBounds(),
                  juce::Rectangle<int>(56, rows[pair], 124, 22));
        EXPECT_EQ(view->channelBoxes[static_cast<size_t>(2 * pair + 1)].getBounds(),
                  juce::Rectangle<int>(184, rows[pair], 118, 22));
        EXPECT_TRUE(view->channelBoxes[static_cast<size_t>(2 * pair)].isVisible());
    }
    EXPECT_EQ(view->closeButton->getBounds(), juce::Rectangle<int>(304, 0, 28, 28));

    auto& first = view->channelBoxes[0];
    auto& third = view->channelBoxes[2];
    // Item ids are the route plus 100. Route -1 is Disabled with id 99, route 0 is Main L with id
    // 100, and the fifth item is route 3 with id 103.
    ASSERT_EQ(first.getNumItems(), 5);
    EXPECT_EQ(first.getItemText(1), "Main L");
    EXPECT_EQ(first.getItemId(4), 103);
    ASSERT_TRUE(pumpMessagesUntil([&] { return third.getSelectedId() == 100; }));
    EXPECT_EQ(first.getSelectedId(), 99) << "an unset input shows Disabled";

    // A route belongs to one input at a time. Giving route 0 to input 0 takes it from input 2,
    // which falls back to -1. The state changes within this call, while the other box and the
    // processor follow by message.
    first.setSelectedId(100, juce::sendNotificationSync);
    EXPECT_EQ(rig.state->getAudioInputRouting(0), 0);
    EXPECT_EQ(rig.state->getAudioInputRouting(2), -1);
    ASSERT_TRUE(pumpMessagesUntil([&] { return third.getSelectedId() == 99; }));
    EXPECT_TRUE(pumpMessagesUntil([&] { return rig.processor->getInputRoute(0) == 0 && rig.processor->getInputRoute(2) == -1; }));
}

TEST_F(RoutingFixture, ABoxShowingNoItemWritesNothing)
{
    // Route 7 would need the id 107, but the items end at 103, so the box selects nothing and
    // reports id 0. That must not be taken for a choice, or opening the pop-up would lose the
    // stored route.
    rig.state->setAudioInputRouting(1, 7);
    auto view = makeComponent(rig.processor.get());
    deliverPending();
    EXPECT_EQ(view->channelBoxes[1].getSelectedId(), 0);
    EXPECT_EQ(rig.state->getAudioInputRouting(1), 7);
}

TEST(Routing, WithoutSidechainBusesOrProcessorNoRowShows)
{
    // This rig has no input buses at all, so there is no pair to show and the heading is hidden
    // with the rows.
    pembrak::testing::PembrakRig noSidechains(juce::AudioProcessor::wrapperType_AudioUnit, true);
    ASSERT_EQ(noSidechains.processor->getBusCount(true), 0);
    PluginRoutingComponent none(juce::WeakReference<editor_core::SynthAudioProcessor>(noSidechains.processor.get()),
                                std::make_unique<juce::TextButton>());
    EXPECT_EQ(none.numPairs, 0);
    EXPECT_FALSE(none.heading.isVisible());
    for (const auto& box : none.channelBoxes)
        EXPECT_FALSE(box.isVisible());

    PluginRoutingComponent gone(juce::WeakReference<editor_core::SynthAudioProcessor>(), std::make_unique<juce::TextButton>());
    EXPECT_EQ(gone.numPairs, 0);
    // With an empty reference there is no processor to ask, so a box change must return without
    // touching one.
    gone.comboBoxChanged(&gone.channelBoxes[0]);
}

TEST(HeaderSync, ModesRoundTripThroughTheStateWithoutWritingAnEmptyChoice)
{
    pembrak::testing::PembrakRig rig;
    foundation::testing::LogCapture log;
    HeaderSyncSettings sync(rig.state, juce::AudioProcessor::wrapperType_VST3);
    sync.setSize(160, 24);
    EXPECT_EQ(sync.modeBox.getText(), "Clock+Transport");
    EXPECT_EQ(sync.caption.getBounds(), juce::Rectangle<int>(4, 0, 32, 24));
    EXPECT_EQ(sync.modeBox.getBounds(), juce::Rectangle<int>(38, 4, 108, 16));

    // Item ids are the mode plus one, because JUCE reserves id 0 for no selection. Choosing id 1
    // therefore stores mode 0.
    sync.modeBox.setSelectedId(1, juce::sendNotificationSync);
    // The fallback of -5 is none of the modes used here, so a property that was not written fails
    // the check.
    EXPECT_EQ(rig.state->getIntProperty(ids::SyncMode, -5), 0);
    ASSERT_TRUE(pumpMessagesUntil([&] { return log.has("sync mode is 0"); }));

    rig.state->setIntProperty(ids::SyncMode, 1);
    ASSERT_TRUE(pumpMessagesUntil([&] { return sync.modeBox.getText() == "Clock"; }));

    // Mode 3 has no item in the box. The log shows that the mode was taken up, the box goes blank,
    // and the stored 3 must survive, so the blank box has not been written back as a choice.
    rig.state->setIntProperty(ids::SyncMode, 3);
    ASSERT_TRUE(pumpMessagesUntil([&] { return log.has("sync mode is 3"); }));
    deliverPending();
    EXPECT_EQ(sync.modeBox.getText(), "");
    EXPECT_EQ(rig.state->getIntProperty(ids::SyncMode, -5), 3);
}

TEST(HeaderSync, TheStandaloneProgramShowsNothing)
{
    pembrak::testing::PembrakRig rig;
    // Set to the same size as in the plug-in case, the component still gives caption and box empty
    // bounds.
    HeaderSyncSettings sync(rig.state, juce::AudioProcessor::wrapperType_Standalone);
    sync.setSize(160, 24);
    EXPECT_TRUE(sync.caption.getBounds().isEmpty());
    EXPECT_TRUE(sync.modeBox.getBounds().isEmpty());
}
} // namespace
} // namespace linqora::editor_components
