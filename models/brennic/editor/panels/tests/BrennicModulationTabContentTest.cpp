/*
 * Tests ModulationTabContent, the editor page that shows one modulation source's slots, each a
 * destination box and a depth knob, with a bipolar switch for velocity. One class serves the
 * sound, CV and FX objects, and the tests check how the object handed in decides page, parameter
 * ids, captions and layout. Values are followed both ways: rig.fromUnit plays the unit and the
 * test looks at the control, or the test moves a control and reads the object's stored word. Knobs
 * and switch write nothing until they are bound. The last test works without the fixture and
 * writes two tabs to picture files.
 */
#include "models/brennic/editor/panels/ModulationTabContent.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/ModulationKeys.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;
using Page = ModulationTabContent::Page;
using editor_components::testing::clickAt;

constexpr int kTrack = 2;
constexpr int kSlots = 5;
// As the modulators' tabs set it.
constexpr int kHue = 10;

// Adds a sound to edit and a way to build a tab for a given object and source. The tabs are locals
// of the tests, so they are gone before the fixture's rig and kit are.
struct BrennicModulationTabContent : testing::SoundPanelFixture
{
    // A reference into the fixture's kit, which exists by now because the base class is complete
    // before this member is set. A tab's edits and the test's reads therefore meet in the same
    // object.
    Brennic::Sound& sound = kit.getSound(kTrack);

    // One source's tab as its page makes and binds it.
    std::unique_ptr<ModulationTabContent> make(BrennicDataObject& object, ModulationSource source, bool bind = true)
    {
        // No page is passed in: the content derives it from the object, and the code below asks
        // getPage() to find the keys that fit.
        auto content = std::make_unique<ModulationTabContent>(*rig.processor, kSlots, object);
        const ModulationKeys* keys = &soundModulationKeys();
        // The starting values are the sound's, whose boxes take the track's index as their page.
        // Keys, page and source type belong together, so each branch replaces all three.
        int boxPage = kTrack, sourceType = 4;
        if (content->getPage() == Page::fx)
        {
            keys = &fxModulationKeys();
            boxPage = 4;
            sourceType = 7;
        }
        else if (content->getPage() == Page::cv)
        {
            keys = &cvModulationKeys();
            boxPage = 5;
            sourceType = 12;
        }
        // Asks the content for its count instead of using kSlots, since the FX page has five slots
        // whatever was requested.
        for (int i = 0; i < content->getSlotCount(); ++i)
        {
            content->destinationOf(i).setPage(boxPage);
            content->destinationOf(i).setSourceType(sourceType);
        }
        // Without binding, the content comes back sized and coloured but with no parameter ids,
        // the state that the tests of unbound controls and of setSlotParameterIds start from.
        if (bind)
            content->bindSource(*keys, source);
        content->setHue(kHue);
        shown(*content, 276, 320);
        return content;
    }

    // Clicks the switch and lets the queued messages run, so that toggle state and stored flag can
    // be checked right after. A failing ASSERT returns from this helper alone; the calling test
    // goes on.
    static void clickSwitch(ModulationTabContent& content)
    {
        widgets::testing::click(content.bipolarSwitch);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }
};

// Compares each slot's ids with the model's own lookups, so a slot bound out of order or to
// another source's keys fails with the case's name in the trace.
TEST_F(BrennicModulationTabContent, EachPageBindsItsObjectsSlotsAndTheVelocitysSwitch)
{
    struct Case
    {
        const char* name;
        BrennicDataObject* object;
        ModulationSource source;
        Page page;
        // Lookups from slot index to identifier. The depth lookup is null in the FX rows, and the
        // bipolar id is null in the rows for sources other than velocity.
        const juce::Identifier& (*depth)(unsigned);
        const juce::Identifier& (*destination)(unsigned);
        const juce::Identifier* bipolar;
    };
    const Case cases[] = {
        {"sound velocity", &sound, ModulationSource::velocity, Page::sound, Brennic::getSoundVelocityDepthIdentifier,
         Brennic::getSoundVelocityDestinationIdentifier, &Sound_VelocityBipolar},
        {"sound aftertouch", &sound, ModulationSource::aftertouch, Page::sound,
         Brennic::getSoundAftertouchDepthIdentifier, Brennic::getSoundAftertouchDestinationIdentifier, nullptr},
        {"sound pitch bend", &sound, ModulationSource::pitchBend, Page::sound,
         Brennic::getSoundPitchBendDepthIdentifier, Brennic::getSoundPitchBendDestinationIdentifier, nullptr},
        {"CV velocity", &kit.getCv(), ModulationSource::velocity, Page::cv, Brennic::getCvVelocityDepthIdentifier,
         Brennic::getCvVelocityDestinationIdentifier, &CV_VelocityBipolar},
        {"CV mod wheel", &kit.getCv(), ModulationSource::modWheel, Page::cv, Brennic::getCvModWheelDepthIdentifier,
         Brennic::getCvModWheelDestinationIdentifier, nullptr},
        {"CV breath", &kit.getCv(), ModulationSource::breath, Page::cv, Brennic::getCvBreathDepthIdentifier,
         Brennic::getCvBreathDestinationIdentifier, nullptr},
        {"FX velocity", &kit.getFx(), ModulationSource::velocity, Page::fx, nullptr,
         Brennic::getFxVelocityDestinationIdentifier, &FX_VelocityBipolar},
        {"FX aftertouch", &kit.getFx(), ModulationSource::aftertouch, Page::fx, nullptr,
         Brennic::getFxAftertouchDestinationIdentifier, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto content = make(*c.object, c.source);
        EXPECT_EQ(content->getPage(), c.page);
        // An ASSERT, because the loop below asks for kSlots slots and a shorter content would not
        // have them.
        ASSERT_EQ(content->getSlotCount(), kSlots);
        for (unsigned i = 0; i < kSlots; ++i)
        {
            const int slot = static_cast<int>(i);
            if (c.depth != nullptr)
            {
                EXPECT_EQ(content->depthIdOf(slot), c.depth(i));
            }
            EXPECT_EQ(content->destinationOf(slot).getDestination(), c.destination(i));
            // The id must also be one that the object knows. For the FX rows, which skip the depth
            // lookup above, this is the check that covers all five depths.
            EXPECT_TRUE(c.object->getParameterInfo(content->depthIdOf(slot)).has_value());
        }
        // A default juce::Identifier is the null one, so a source without a flag has to report no
        // id, and its switch must be both hidden and without size.
        EXPECT_EQ(content->getBipolarId(), c.bipolar != nullptr ? *c.bipolar : juce::Identifier());
        EXPECT_EQ(content->bipolarSwitch.isVisible(), c.bipolar != nullptr);
        EXPECT_EQ(content->bipolarSwitch.getBounds().isEmpty(), c.bipolar == nullptr);
    }
    // The FX track's depths have no lookup: their keys by name.
    auto fx = make(kit.getFx(), ModulationSource::velocity);
    EXPECT_EQ(fx->depthIdOf(0), FX_VelocityADepth);
    EXPECT_EQ(fx->depthIdOf(4), FX_VelocityEDepth);
}

// The knob shows the word's high byte less 128, which gives -128 to 127. For 0x40C0 the high byte
// is 64, so the knob shows -64 and the low byte is dropped. Going back, 63 becomes (63 + 128) << 8
// = 0xBF00, with a low byte of zero.
TEST_F(BrennicModulationTabContent, DepthsShowTheHighByteAboutTheMiddleAndWriteItBack)
{
    struct Case
    {
        const char* name;
        BrennicDataObject* object;
        ModulationSource source;
        const juce::Identifier* slotB;
    };
    const Case cases[] = {
        {"sound velocity", &sound, ModulationSource::velocity, &Sound_VelocityBDepth},
        {"sound aftertouch", &sound, ModulationSource::aftertouch, &Sound_AftertouchBDepth},
        {"CV mod wheel", &kit.getCv(), ModulationSource::modWheel, &CV_ModWheelBDepth},
        {"FX pitch bend", &kit.getFx(), ModulationSource::pitchBend, &FX_PitchBendBDepth},
    };
    // Stored word, knob.
    const std::pair<int, int> fromUnit[] = {
        {32768, 0}, {0x80FF, 0}, {0, -128}, {65280, 127}, {0x7F00, -1}, {0x40C0, -64}, {65536, 127}};
    // Knob, stored word.
    const std::pair<int, int> fromUser[] = {{-128, 0}, {127, 65280}, {0, 32768}, {-1, 0x7F00}, {63, 0xBF00}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto content = make(*c.object, c.source);
        auto& knob = content->depthOf(1);
        // 65536 is one past 16 bits: its 256 less 128 would be 128, so the knob stops at 127. The
        // stored word must stay as the unit sent it; writing the knob's value back would turn
        // 0x80FF into 0x8000.
        for (const auto& [stored, shown] : fromUnit)
        {
            SCOPED_TRACE(stored);
            rig.fromUnit(*c.object, *c.slotB, stored);
            EXPECT_EQ(knob.getValue(), shown);
            EXPECT_EQ(BrennicPanelsRig::read(*c.object, *c.slotB), stored) << "a value from the unit writes nothing";
        }
        // Slot A's word is noted before slot B's knob moves and compared after the loop, to catch
        // an edit that lands next door.
        const int slotA = BrennicPanelsRig::read(*c.object, content->depthIdOf(0));
        // The unit's last word left the knob at 127 and each entry here differs from the one
        // before it, so every setValue is a real change with something to write.
        for (const auto& [shown, stored] : fromUser)
        {
            SCOPED_TRACE(shown);
            // Sent synchronously, so the listeners have run and the word is stored before the next
            // line reads it.
            knob.setValue(shown, juce::sendNotificationSync);
            EXPECT_EQ(BrennicPanelsRig::read(*c.object, *c.slotB), stored);
            EXPECT_EQ(knob.changeHighlight, 1.0f);
            rig.tick();
        }
        EXPECT_EQ(BrennicPanelsRig::read(*c.object, content->depthIdOf(0)), slotA) << "only its own slot";
    }
}

TEST_F(BrennicModulationTabContent, EachKnobWritesItsOwnSlot)
{
    auto content = make(sound, ModulationSource::modWheel);
    // Moves the knobs from the first slot up and reads all slots after each move. A moved slot i
    // holds (10 + i + 128) << 8, so slot 2 ends at 140 << 8, while slots not reached yet keep
    // 32768, the word for knob 0.
    for (int moved = 0; moved < kSlots; ++moved)
    {
        SCOPED_TRACE(moved);
        content->depthOf(moved).setValue(10 + moved, juce::sendNotificationSync);
        for (int i = 0; i < kSlots; ++i)
            EXPECT_EQ(BrennicPanelsRig::read(sound, Brennic::getSoundModWheelDepthIdentifier(static_cast<unsigned>(i))),
                      i <= moved ? (138 + i) << 8 : 32768);
    }
}

TEST_F(BrennicModulationTabContent, AValueFromTheUnitLightsTheKnobAndTheTimerFadesIt)
{
    auto content = make(sound, ModulationSource::breath);
    auto& knob = content->depthOf(2);
    // High byte 40 puts the knob at -88. The highlight jumps to full on this knob, while slot 0,
    // whose parameter did not change, stays at 0.
    rig.fromUnit(sound, Sound_BreathCDepth, 40 << 8);
    EXPECT_EQ(knob.getValue(), 40 - 128);
    EXPECT_EQ(knob.changeHighlight, 1.0f);
    EXPECT_EQ(content->depthOf(0).changeHighlight, 0.0f);
    // Calling the timer by hand makes the fade exact: one call takes off 1/30. After 41 calls in
    // all the value is below zero, so the fade does not stop at 0 and whatever reads the highlight
    // has to cope with a negative one.
    content->timerCallback();
    EXPECT_FLOAT_EQ(knob.changeHighlight, 1.0f - 1.0f / 30.0f);
    for (int i = 0; i < 40; ++i)
        content->timerCallback();
    EXPECT_LT(knob.changeHighlight, 0.0f);
}

TEST_F(BrennicModulationTabContent, TheBipolarSwitchShowsAnyNonZeroValueOnAndWritesTheClampedOn)
{
    auto content = make(sound, ModulationSource::velocity);
    auto& bipolar = content->bipolarSwitch;
    // The unit's 1 must show as on just like the 256 that a click writes, and showing it must
    // leave the stored 1 alone.
    rig.fromUnit(sound, Sound_VelocityBipolar, 1);
    EXPECT_TRUE(bipolar.getToggleState());
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_VelocityBipolar), 1);
    clickSwitch(*content);
    EXPECT_FALSE(bipolar.getToggleState());
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_VelocityBipolar), 0);
    rig.tick();
    // 256 written; the flag's range keeps 1, still on.
    clickSwitch(*content);
    EXPECT_TRUE(bipolar.getToggleState());
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_VelocityBipolar), 1);
    // The stored 1 differs from the 256 the switch wrote. The tick must not take that difference
    // for a change that turns the switch off.
    rig.tick();
    EXPECT_TRUE(bipolar.getToggleState());
    rig.fromUnit(sound, Sound_VelocityBipolar, 0);
    EXPECT_FALSE(bipolar.getToggleState());
}

TEST_F(BrennicModulationTabContent, TheAftertouchTabHasNoSwitchOnAnyPage)
{
    BrennicDataObject* const objects[] = {&sound, &kit.getCv(), &kit.getFx()};
    for (BrennicDataObject* object : objects)
    {
        auto content = make(*object, ModulationSource::aftertouch);
        SCOPED_TRACE(static_cast<int>(content->getPage()));
        EXPECT_FALSE(content->bipolarSwitch.isVisible());
        EXPECT_TRUE(content->bipolarSwitch.getBounds().isEmpty());
        // Its strip stays empty: the last row ends above it.
        EXPECT_LE(content->destinationOf(kSlots - 1).getBottom(), content->getHeight() - 8 - 16);
        // On the sound and CV pages the switch is a child that is merely hidden. On the FX page it
        // has no parent until a source with a flag is bound.
        EXPECT_EQ(content->bipolarSwitch.getParentComponent() != nullptr, content->getPage() != Page::fx);
    }
}

TEST_F(BrennicModulationTabContent, UnboundNothingIsWrittenAndTheSwitchIsHidden)
{
    BrennicDataObject* const objects[] = {&sound, &kit.getFx()};
    for (BrennicDataObject* object : objects)
    {
        auto content = make(*object, ModulationSource::velocity, false);
        SCOPED_TRACE(static_cast<int>(content->getPage()));
        const auto& keys = content->getPage() == Page::fx ? fxModulationKeys() : soundModulationKeys();
        EXPECT_FALSE(content->bipolarSwitch.isVisible());
        // The controls move, but without ids they have nowhere to write: the depth keeps 32768,
        // which is knob 0, and the flag keeps 0.
        content->depthOf(0).setValue(50, juce::sendNotificationSync);
        content->bipolarSwitch.setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(BrennicPanelsRig::read(*object, *keys.of(ModulationSource::velocity).depth[0]), 32768);
        EXPECT_EQ(BrennicPanelsRig::read(*object, *keys.bipolar), 0);
        // Bound only now: the knob takes the stored value.
        content->bindSource(keys, ModulationSource::velocity);
        // What was set while unbound is dropped: the knob goes from 50 to 0 and the switch from on
        // to off, as the object has them. The switch must now have a parent on the FX page too.
        rig.tick();
        EXPECT_EQ(content->depthOf(0).getValue(), 0);
        EXPECT_TRUE(content->bipolarSwitch.isVisible());
        EXPECT_EQ(content->bipolarSwitch.getParentComponent(), content.get());
        EXPECT_FALSE(content->bipolarSwitch.getToggleState());
    }
}

TEST_F(BrennicModulationTabContent, ASlotOutOfRangeBindsTheNearestOne)
{
    auto content = make(sound, ModulationSource::velocity, false);
    // Index 7 lands on slot 4 and, further down, -2 on slot 0. The slots between them must stay
    // without ids.
    content->setSlotParameterIds(7, Sound_PitchBendEDepth, Sound_PitchBendEDestination);
    EXPECT_EQ(content->depthIdOf(4), Sound_PitchBendEDepth);
    EXPECT_EQ(content->destinationOf(4).getDestination(), Sound_PitchBendEDestination);
    content->setSlotParameterIds(-2, Sound_PitchBendADepth, Sound_PitchBendADestination);
    EXPECT_EQ(content->depthIdOf(0), Sound_PitchBendADepth);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(content->depthIdOf(i).isNull()) << i;
    // The clamped slot works both ways: 100 << 8 shows as 100 - 128 = -28, and knob 5 writes (5 +
    // 128) << 8.
    rig.fromUnit(sound, Sound_PitchBendEDepth, 100 << 8);
    EXPECT_EQ(content->depthOf(4).getValue(), -28);
    content->depthOf(4).setValue(5, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_PitchBendEDepth), 133 << 8);
}

TEST_F(BrennicModulationTabContent, TheFxPageAlwaysHasFiveSlotsTheOthersTheirCount)
{
    EXPECT_EQ(ModulationTabContent(*rig.processor, 3, kit.getFx()).getSlotCount(), 5);
    EXPECT_EQ(ModulationTabContent(*rig.processor, 3, kit.getCv()).getSlotCount(), 3);
    EXPECT_EQ(ModulationTabContent(*rig.processor, 2, sound).getSlotCount(), 2);
    // With no slots there is no nearest one to clamp to, so setting ids and then resizing must
    // both pass without touching a slot.
    ModulationTabContent none(*rig.processor, 0, sound);
    none.setSlotParameterIds(0, Sound_VelocityADepth, Sound_VelocityADestination);
    none.setSize(276, 320);
    EXPECT_EQ(none.getSlotCount(), 0);

    // As the sound's and the FX track's pages make them.
    SoundModulationTabContent soundPage(*rig.processor, 5, sound);
    EXPECT_EQ(soundPage.getPage(), ModulationTabContent::Page::sound);
    EXPECT_EQ(soundPage.getSlotCount(), 5);
    FxModulationTabContent fxPage(*rig.processor, kit.getFx());
    EXPECT_EQ(fxPage.getPage(), ModulationTabContent::Page::fx);
    EXPECT_EQ(fxPage.getSlotCount(), 5);
}

TEST_F(BrennicModulationTabContent, ASlotsBoxWritesItsDestination)
{
    struct Case
    {
        const char* name;
        BrennicDataObject* object;
        ModulationSource source;
        // The destination is the parameter that stores the choice; the target is the one picked
        // from the menu.
        const juce::Identifier* destination;
        const juce::Identifier* target;
    };
    const Case cases[] = {
        {"sound velocity", &sound, ModulationSource::velocity, &Sound_VelocityBDestination, &Sound_Filter1Frequency},
        {"sound aftertouch", &sound, ModulationSource::aftertouch, &Sound_AftertouchBDestination,
         &Sound_Osc1Tune},
        {"FX mod wheel", &kit.getFx(), ModulationSource::modWheel, &FX_ModWheelBDestination, &FX_ChorusDepth},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto content = make(*c.object, c.source);
        auto& box = content->destinationOf(1);
        // A left press opens the box's menu once the queued messages have run. The runner takes
        // the menu's place and counts how often one was shown.
        box.mouseDown(clickAt(box, {5, 5}, juce::ModifierKeys::leftButtonModifier));
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        ASSERT_EQ(runner.shown, 1);
        // The menu's answer is one above the target's index in its group, as JUCE uses 0 for a
        // menu closed without a choice. An index of 3 would be answered as 4 and stored as 3 << 8
        // = 768.
        const int target = BrennicPanelsRig::groupIndexOf(*c.object, *c.target);
        runner.answer(target + 1);
        EXPECT_EQ(BrennicPanelsRig::read(*c.object, *c.destination), target << 8);
        EXPECT_EQ(box.button.getButtonText(), c.object->getParameterName(*c.target));
        // The runner lives on through all cases, so its count goes back to 0; otherwise the next
        // case would find 2 menus instead of 1.
        runner.shown = 0;
    }
}

TEST_F(BrennicModulationTabContent, RightClicksOpenNoMenu)
{
    auto content = make(sound, ModulationSource::velocity);
    // Covers the first and last knob, the switch, a caption and the content's own background. The
    // destination boxes are left out of the list.
    expectNoMenuOn(*content, {&content->depthOf(0), &content->depthOf(4), &content->bipolarSwitch,
                              content->depthCaptionOf(2), content.get()});
}

TEST_F(BrennicModulationTabContent, TheSoundPageShowsItsCaptionsTheCvPagesAreNeverSeen)
{
    auto onSound = make(sound, ModulationSource::velocity);
    auto onCv = make(kit.getCv(), ModulationSource::velocity);
    auto onFx = make(kit.getFx(), ModulationSource::velocity);
    // At this wide size the CV captions exist as children and have their texts, but get empty
    // bounds. The FX page makes no destination captions, so code that asks for one there must
    // expect null.
    shown(*onCv, 440, 200);
    for (int i = 0; i < kSlots; ++i)
    {
        SCOPED_TRACE(i);
        // Captions count from 1, slots from 0.
        const juce::String number(i + 1);
        for (auto* content : {onSound.get(), onCv.get()})
        {
            ASSERT_NE(content->destinationCaptionOf(i), nullptr);
            EXPECT_EQ(content->destinationCaptionOf(i)->getText(), "Destination " + number);
            EXPECT_EQ(content->depthCaptionOf(i)->getText(), "Depth " + number);
            EXPECT_EQ(content->depthCaptionOf(i)->getParentComponent(), content);
        }
        EXPECT_FALSE(onSound->destinationCaptionOf(i)->getBounds().isEmpty());
        EXPECT_FALSE(onSound->depthCaptionOf(i)->getBounds().isEmpty());
        EXPECT_TRUE(onCv->destinationCaptionOf(i)->getBounds().isEmpty());
        EXPECT_TRUE(onCv->depthCaptionOf(i)->getBounds().isEmpty());
        EXPECT_EQ(onFx->destinationCaptionOf(i), nullptr);
    }
}

TEST_F(BrennicModulationTabContent, TheSoundPageLaysOutAColumnOfBoxesUnderCaptions)
{
    auto content = make(sound, ModulationSource::velocity);
    // W 276, H 320: area 260 x 304, the switch's 16 at the bottom, rows of 57.
    for (int i = 0; i < kSlots; ++i)
    {
        SCOPED_TRACE(i);
        // Rows drop the fraction: (304 - 16) / 5 = 57.6 gives 57, so slot 4 starts at 8 + 228 =
        // 236. The caption takes the row's first 20, and the box ends at 56, one short of the next
        // row.
        const int top = 8 + 57 * i;
        EXPECT_EQ(content->destinationCaptionOf(i)->getBounds(), juce::Rectangle<int>(8, top, 180, 20));
        EXPECT_EQ(content->destinationOf(i).getBounds(), juce::Rectangle<int>(8, top + 28, 172, 28));
        EXPECT_EQ(content->depthOf(i).getBounds(), juce::Rectangle<int>(196, top + 29, 72, 26));
        EXPECT_EQ(content->depthCaptionOf(i)->getBounds(), juce::Rectangle<int>(198, top, 66, 20));
    }
    // The area ends at 8 + 304 = 312, and the strip's 16 above that end start at 296.
    EXPECT_EQ(content->bipolarSwitch.getBounds(), juce::Rectangle<int>(8, 296, 64, 16));

    // Rows of 40 leave the box 12 of its 28: it moves up by 8.
    shown(*content, 276, 5 * 40 + 32);
    // Row 1 starts at 8 + 40 = 48. Its box ends at 96 though the next row starts at 88: in short
    // rows the box keeps its 28 and overlaps instead of shrinking.
    EXPECT_EQ(content->destinationOf(1).getBounds(), juce::Rectangle<int>(8, 48 + 20, 172, 28));
    EXPECT_EQ(content->depthOf(1).getBounds(), juce::Rectangle<int>(196, 48 + 21, 72, 26));
    // Tries sizes down to nothing, where taking off the margins and the switch's strip could go
    // below zero.
    testing::expectNoNegativeSizes(*content, {{0, 0}, {20, 30}, {100, 60}, {180, 400}});
}

TEST_F(BrennicModulationTabContent, TheCvAndFxPagesLayOutWideRows)
{
    auto onCv = make(kit.getCv(), ModulationSource::velocity);
    auto onFx = make(kit.getFx(), ModulationSource::velocity);
    shown(*onCv, 440, 200);
    shown(*onFx, 400, 200);
    // Area heights 184 less the switch's 16: rows of 33.
    for (int i = 0; i < kSlots; ++i)
    {
        SCOPED_TRACE(i);
        // 168 / 5 = 33.6 again loses its fraction. Both pages keep 8 between box and knob, as in 8
        // + 352 + 8 = 368 for the CV page and 8 + 312 + 8 = 328 for the FX page. The lower CV box
        // sits 4 down in its row.
        const int top = 8 + 33 * i;
        EXPECT_EQ(onCv->destinationOf(i).getBounds(), juce::Rectangle<int>(8, top + 4, 352, 20));
        EXPECT_EQ(onCv->depthOf(i).getBounds(), juce::Rectangle<int>(368, top + 1, 71, 26));
        EXPECT_EQ(onFx->destinationOf(i).getBounds(), juce::Rectangle<int>(8, top, 312, 28));
        EXPECT_EQ(onFx->depthOf(i).getBounds(), juce::Rectangle<int>(328, top + 1, 72, 26));
    }
    EXPECT_EQ(onCv->bipolarSwitch.getBounds(), juce::Rectangle<int>(8, 176, 64, 16));
    EXPECT_EQ(onFx->bipolarSwitch.getBounds(), juce::Rectangle<int>(8, 176, 64, 16));

    // Narrower than the pair, the CV page centres it.
    shown(*onCv, 216, 200);
    // The box now starts at -72, so its left part lies outside the content and is cut off, while
    // the knob starts at 176.
    EXPECT_EQ(onCv->destinationOf(0).getX(), 8 - 80);
    EXPECT_EQ(onCv->depthOf(0).getX(), 200 - 36 + 12);
    for (auto* content : {onCv.get(), onFx.get()})
        testing::expectNoNegativeSizes(*content, {{0, 0}, {30, 20}, {90, 100}});
}

TEST_F(BrennicModulationTabContent, TheHueReachesTheControlsAndColoursTheFxPage)
{
    auto onFx = make(kit.getFx(), ModulationSource::velocity);
    auto onSound = make(sound, ModulationSource::velocity);
    const auto& colours = widgets::hueColoursOf(*onFx, kHue);
    for (int i = 0; i < kSlots; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(onFx->depthOf(i).hue, kHue);
        EXPECT_EQ(onSound->depthOf(i).hue, kHue);
        // The FX page sets colours on its controls itself: the hue's dark for backgrounds, dim for
        // outlines and bright for text.
        EXPECT_EQ(onFx->depthOf(i).findColour(widgets::BaseKnob::backgroundColourId), colours.dark);
        const auto& button = onFx->destinationOf(i).button;
        EXPECT_EQ(button.findColour(ButtonWithArrow::outlineColourId), colours.dim);
        EXPECT_EQ(button.findColour(ButtonWithArrow::textColourId), colours.bright);
        EXPECT_EQ(button.findColour(ButtonWithArrow::backgroundColourId), colours.dark);
        // The sound page's knobs get the hue's number but no background colour of their own, so
        // that colour still comes from the look and feel.
        EXPECT_FALSE(onSound->depthOf(i).isColourSpecified(widgets::BaseKnob::backgroundColourId));
    }
    EXPECT_EQ(onFx->bipolarSwitch.hue, kHue);
    EXPECT_EQ(onSound->bipolarSwitch.hue, kHue);
    EXPECT_EQ(onFx->bipolarSwitch.findColour(widgets::labeledOnOffButtonBackgroundColourId), colours.dark);

    // Above the palette's last entry, its last colours.
    onFx->setHue(30);
    EXPECT_EQ(onFx->depthOf(0).findColour(widgets::BaseKnob::backgroundColourId),
              widgets::hueColoursOf(*onFx, ModulationTabContent::kLastHue).dark);
}

// Writes the velocity and aftertouch tabs as pictures to be looked at; the test body itself
// compares nothing.
TEST(BrennicPanelPictures, TheModulationTabContents)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    // JUCE does not own the default look, so it has to outlive its users. The inner scope ends rig
    // and contents before the default is taken back and the look is destroyed.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Sound& sound = rig.kit().getSound(0);
        // Depths are stored words, so 100 << 8 shows as -28, 20 << 8 as -108 and 200 << 8 as 72.
        // Destinations are group indexes in the high byte.
        const std::pair<juce::Identifier, int> values[] = {
            {Sound_VelocityADepth, 100 << 8},
            {Sound_VelocityADestination, BrennicPanelsRig::groupIndexOf(sound, Sound_Filter1Frequency) << 8},
            {Sound_VelocityBDepth, 20 << 8},
            {Sound_VelocityBDestination, BrennicPanelsRig::groupIndexOf(sound, Sound_Osc1Tune) << 8},
            {Sound_VelocityBipolar, 1},
            {Sound_AftertouchADepth, 200 << 8},
            {Sound_AftertouchADestination, BrennicPanelsRig::groupIndexOf(sound, Sound_Filter1Resonance) << 8}};
        // The slots left over point nowhere.
        const int none = BrennicPanelsRig::groupIndexOf(sound, Sound_None) << 8;
        // Has to run before the values go in; the other way round it would wipe the three
        // destinations chosen above.
        for (unsigned i = 0; i < kSlots; ++i)
        {
            sound.setValueFromMachine(Brennic::getSoundVelocityDestinationIdentifier(i), none, false);
            sound.setValueFromMachine(Brennic::getSoundAftertouchDestinationIdentifier(i), none, false);
        }
        for (const auto& [id, value] : values)
            sound.setValueFromMachine(id, value, false);

        ModulationTabContent velocity(*rig.processor, kSlots, sound);
        ModulationTabContent aftertouch(*rig.processor, kSlots, sound);
        velocity.bindSource(soundModulationKeys(), ModulationSource::velocity);
        aftertouch.bindSource(soundModulationKeys(), ModulationSource::aftertouch);
        for (auto* content : {&velocity, &aftertouch})
        {
            for (int i = 0; i < kSlots; ++i)
                content->destinationOf(i).setSourceType(4);
            content->setHue(kHue);
            content->setSize(276, 320);
        }
        rig.tick();
        widgets::testing::writePicture(velocity, "modulation-velocity.png");
        widgets::testing::writePicture(aftertouch, "modulation-aftertouch.png");
    }
    // Delivers what is still queued while the look is in place, after the rig and both contents
    // are gone.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
