/*
 * Tests how a destination box turns a page and a source type into a menu of categories and
 * parameters, and how the choice becomes a stored word. The category tables are checked first on
 * their own and against the parameters of the real objects. The box tests then press the mouse,
 * deliver the queue so the menu opens, inspect it through a recording runner and answer it.
 * Throughout, an item id is a parameter's group index plus one, and the stored word is the index
 * shifted left by 8. A box for performance slots differs in writing to the kit while naming
 * parameters of another object.
 */
#include "models/brennic/editor/panels/DestinationBox.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/tests/WidgetBoard.h"
#include "linqora/testing/MessagePump.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/editor/panels/DestinationCategories.h"
#include "models/brennic/editor/panels/tests/BrennicPanelsRig.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::brennic
{
namespace
{
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;

// One row of a menu, copied out so that a test can compare plain values instead of walking the
// menu again.
struct Entry
{
    int id;
    juce::String text;
    bool enabled;
    bool ticked;
    int items; // a submenu's, -1 for an item
    bool operator==(const Entry&) const = default;
};

// Stays on the top level: a submenu gives one entry with its item count, and its own items are not
// listed.
std::vector<Entry> entriesOf(const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back({item.itemID, item.text, item.isEnabled, item.isTicked,
                           item.subMenu != nullptr ? item.subMenu->getNumItems() : -1});
    }
    return entries;
}

// The returned pointer belongs to the menu and must not outlive it. An unknown text and an item
// without a submenu both give nullptr.
const juce::PopupMenu* submenuOf(const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}

// The id of the item naming `id` in a submenu of the menu; 0 for none.
int itemNaming(const juce::PopupMenu& menu, const juce::String& name)
{
    // The second argument makes the iterator go into submenus. Items that open a submenu are
    // passed over, so a category is not mistaken for a parameter of the same name. The first match
    // wins.
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().subMenu == nullptr && it.getItem().text == name)
            return it.getItem().itemID;
    return 0;
}

TEST(BrennicDestinationCategories, ACategoryListsItsPagesParametersOnly)
{
    // A category is a single bit and the page picks the object: 0 to 3 a sound, 4 the FX track, 5
    // the CV track. A combination that has no parameters gives an empty list, not an error.
    EXPECT_TRUE(getDestinationCategoryList(0x1000, 0).empty()) << "no delay on a sound";
    EXPECT_TRUE(getDestinationCategoryList(0x0001, 4).empty()) << "no oscillator on the FX track";
    EXPECT_TRUE(getDestinationCategoryList(0x0100, 6).empty()) << "no page 6";
    EXPECT_TRUE(getDestinationCategoryList(0x0003, 0).empty()) << "two flags are no category";
    // The empty category holds one entry, the None parameter of the page's own object, so clearing
    // a destination works like choosing a target.
    EXPECT_EQ(getDestinationCategoryList(kCategoryEmpty, 3), std::vector<juce::Identifier>{Sound_None});
    EXPECT_EQ(getDestinationCategoryList(kCategoryEmpty, 4), std::vector<juce::Identifier>{FX_None});
    EXPECT_EQ(getDestinationCategoryList(kCategoryEmpty, 5), std::vector<juce::Identifier>{CV_None});
    // The 28 are the four outputs' lists of seven taken together, which the CV box below shows as
    // four submenus.
    EXPECT_EQ(getDestinationCategoryList(kCategoryCv, 5).size(), 28u);
    EXPECT_EQ(getDestinationCategoryName(0x0020), "Env Filter");
    EXPECT_EQ(getDestinationCategoryName(kCategoryCv), "CV");
    EXPECT_EQ(getDestinationCategoryName(0x0003), "Error");
    // Outputs count from 0 here while titles and identifiers do not: 3 is titled D, and the list
    // for 1 begins with an identifier ending in 2.
    EXPECT_EQ(getCvOutputTitle(3), "CV D");
    EXPECT_EQ(getCvOutputList(1).front(), CV_CvCoarse2);
    EXPECT_TRUE(getCvOutputList(4).empty());

    struct Case
    {
        int type;
        int mask;
    };
    // A mask joins the flags of the categories a source type offers. Type 2 has 0x009F with six
    // bits set, and the filter envelope's box below shows six categories after None. Types 13 and
    // -1 give an empty mask.
    const Case masks[] = {{0, 0x00BF},  {2, 0x009F},  {4, 0x03FF}, {7, 0x3F00},
                          {10, 0x4000}, {12, 0x4360}, {13, 0},     {-1, 0}};
    for (const auto& c : masks)
        EXPECT_EQ(getSourceCategoryMask(c.type), c.mask) << c.type;
}

TEST(BrennicDestinationCategories, EveryListedParameterIsOneItsPagesObjectHas)
{
    testing::BrennicPanelsRig rig;
    Brennic::Kit& kit = rig.kit();
    // Indexed by page, so the order must stay four sounds, the FX track, the CV track.
    const editor_core::MachineDataObject* objects[] = {&kit.getSound(0), &kit.getSound(1), &kit.getSound(2),
                                                       &kit.getSound(3), &kit.getFx(),     &kit.getCv()};
    // The inner loop doubles the flag, so it visits single bits up to and including
    // kCategoryEmpty. A page without that category adds no checks.
    for (int page = 0; page <= 5; ++page)
        for (int flag = 1; flag <= kCategoryEmpty; flag <<= 1)
            for (const auto& id : getDestinationCategoryList(flag, page))
                EXPECT_TRUE(objects[page]->getParameterInfo(id).has_value()) << page << " " << id.toString();
    for (int output = 0; output < kCvOutputs; ++output)
        for (const auto& id : getCvOutputList(output))
            EXPECT_TRUE(kit.getCv().getParameterInfo(id).has_value()) << id.toString();
}

struct BrennicDestinationBox : ::testing::Test
{
    testing::BrennicPanelsRig rig;
    Brennic::Kit& kit = rig.kit();
    RecordingRunner runner;
    // Declared after the runner it refers to, so it is destroyed first and does not outlive it.
    editor_components::ScopedMenuRunner scoped{runner};

    void click(juce::Component& box, juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        // A press only queues the opening of the menu. The queue has to be delivered before a test
        // can find the menu in the runner.
        box.mouseDown(clickAt(box, {5, 5}, button));
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }
    // The page and the source type decide what the menu lists, so both are set before the box is
    // used. The tick lets the button take its text from the stored value before a test reads it.
    std::unique_ptr<DestinationBox> makeBox(BrennicDataObject& object, const juce::Identifier& destination, int page,
                                            int type)
    {
        auto box = std::make_unique<DestinationBox>(*rig.processor, object, destination);
        box->setPage(page);
        box->setSourceType(type);
        box->setBounds(0, 0, 120, 20);
        rig.tick();
        return box;
    }
};

TEST_F(BrennicDestinationBox, AFilterEnvelopesBoxOffersItsCategoriesAndWritesTheChoice)
{
    Brennic::Sound& sound = kit.getSound(0);
    auto box = makeBox(sound, Sound_EnvFilterDest1, 0, 2);
    click(*box);
    ASSERT_EQ(runner.shown, 1);
    EXPECT_TRUE(box->isMenuActive());
    EXPECT_TRUE(box->button.isOpen);
    juce::StringArray titles;
    for (const auto& entry : entriesOf(runner.last))
        titles.add(entry.text);
    EXPECT_EQ(titles, (juce::StringArray{"None", "Osc 1", "Osc 2", "Osc", "Noise", "Amp", "Filter"}));
    // PopupMenu reserves 0 for no choice, so ids are the group index plus one and index 0 can
    // still be chosen.
    const int none = rig.groupIndexOf(sound, Sound_None);
    EXPECT_EQ(entriesOf(runner.last).front().id, none + 1);
    const auto* filter = submenuOf(runner.last, "Filter");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->getNumItems(), 8);

    const int frequency = rig.groupIndexOf(sound, Sound_Filter1Frequency);
    EXPECT_EQ(itemNaming(runner.last, sound.getParameterName(Sound_Filter1Frequency)), frequency + 1);
    // Choosing the item must undo the shift by one: the word holds the index itself in its high
    // byte, and the button takes the parameter's name. The box and its button also leave their
    // open state.
    runner.answer(frequency + 1);
    EXPECT_EQ(rig.read(sound, Sound_EnvFilterDest1), frequency << 8);
    EXPECT_EQ(box->button.getButtonText(), sound.getParameterName(Sound_Filter1Frequency));
    EXPECT_FALSE(box->isMenuActive());
    EXPECT_FALSE(box->button.isOpen);

    // The current target is ticked, with its category.
    click(*box);
    ASSERT_EQ(runner.shown, 2);
    // A category's tick shows where the current target lies, so with a filter parameter stored the
    // one ticked row is Filter, and None is not ticked.
    for (const auto& entry : entriesOf(runner.last))
        EXPECT_EQ(entry.ticked, entry.text == "Filter") << entry.text;
    // None is stored by its own group index, as a parameter would be.
    runner.answer(none + 1);
    EXPECT_EQ(rig.read(sound, Sound_EnvFilterDest1), none << 8);
}

TEST_F(BrennicDestinationBox, ACvBoxOffersTheFourOutputsOfSevenEach)
{
    // Type 10 has a mask of the single flag 0x4000. The menu still has five rows, because the CV
    // category is split by output and does not appear as one submenu.
    auto box = makeBox(kit.getCv(), CV_Lfo1Dest1, 5, 10);
    click(*box);
    ASSERT_EQ(runner.shown, 1);
    const auto entries = entriesOf(runner.last);
    ASSERT_EQ(entries.size(), 5u);
    // None is a plain item, marked -1, and the outputs follow it as submenus.
    EXPECT_EQ(entries[0].text, "None");
    EXPECT_EQ(entries[0].items, -1);
    for (size_t output = 0; output < 4; ++output)
    {
        EXPECT_EQ(entries[output + 1].text, getCvOutputTitle(static_cast<int>(output)));
        EXPECT_EQ(entries[output + 1].items, 7) << output;
    }
    // Closes the menu without a choice, so the test does not end with one open.
    runner.answer(0);
}

TEST_F(BrennicDestinationBox, ARightClickADismissalAndASecondClickChangeNothing)
{
    Brennic::Sound& sound = kit.getSound(2);
    auto box = makeBox(sound, Sound_Lfo1Dest1, 2, 0);
    // Taken before the presses, so that the word and the text can be compared with what they were
    // and not with an assumed default.
    const int before = rig.read(sound, Sound_Lfo1Dest1);
    const juce::String text = box->button.getButtonText();

    click(*box, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(runner.shown, 0);
    EXPECT_FALSE(box->isMenuActive());

    // The second press arrives before the first one's message has been delivered. Together they
    // must open one menu.
    box->mouseDown(clickAt(*box, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    click(*box);
    EXPECT_EQ(runner.shown, 1) << "a click while the menu is up is ignored";
    // A dismissal ends the active state but must leave both the word and the button's text alone.
    runner.answer(0);
    EXPECT_FALSE(box->isMenuActive());
    EXPECT_EQ(rig.read(sound, Sound_Lfo1Dest1), before);
    EXPECT_EQ(box->button.getButtonText(), text);

    // A click meant for a child is not the box's.
    juce::Component child;
    box->addAndMakeVisible(child);
    child.setBounds(0, 0, 10, 10);
    // Hands the box an event that belongs to the child. The box goes by the event's component, so
    // the count of menus stays at 1.
    box->mouseDown(clickAt(child, {2, 2}, juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(runner.shown, 1);
}

TEST_F(BrennicDestinationBox, ABoxDeletedBeforeItsMenuOpensOpensNone)
{
    auto box = makeBox(kit.getSound(0), Sound_Lfo1Dest1, 0, 0);
    box->mouseDown(clickAt(*box, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    // Deletes the box between the press and the delivery. The queued message must notice that its
    // box is gone and not use it.
    box.reset();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(BrennicDestinationBox, TheButtonNamesTheUnitsValueAndKeepsItsTextForNoParameter)
{
    Brennic::Sound& sound = kit.getSound(1);
    auto box = makeBox(sound, Sound_Lfo2Dest1, 1, 1);
    const int volume = rig.groupIndexOf(sound, Sound_AmpVolume);
    // The word comes from the unit and not from the menu, so the name has to be found from the
    // index in its high byte.
    rig.fromUnit(sound, Sound_Lfo2Dest1, volume << 8);
    EXPECT_EQ(box->button.getButtonText(), sound.getParameterName(Sound_AmpVolume));
    // A group index no parameter has.
    rig.fromUnit(sound, Sound_Lfo2Dest1, 0x7E00);
    // 0x7E00 holds index 126, which names nothing, so the button keeps the last name it had.
    EXPECT_EQ(box->button.getButtonText(), sound.getParameterName(Sound_AmpVolume));

    // Another destination: its value names the button.
    const int level = rig.groupIndexOf(sound, Sound_NoiseLevel);
    // Stored before the box is pointed at this destination, so the name has to come from the value
    // already there and not from a later change.
    sound.setValueFromMachine(Sound_Lfo2Dest2, level << 8, false);
    box->setDestination(Sound_Lfo2Dest2);
    rig.tick();
    EXPECT_EQ(box->getDestination(), Sound_Lfo2Dest2);
    EXPECT_EQ(box->button.getButtonText(), sound.getParameterName(Sound_NoiseLevel));
    // The box must have let go of its first destination, or this word would put the volume's name
    // back.
    rig.fromUnit(sound, Sound_Lfo2Dest1, volume << 8);
    EXPECT_EQ(box->button.getButtonText(), sound.getParameterName(Sound_NoiseLevel)) << "the old one no more";
}

TEST_F(BrennicDestinationBox, APerformanceBoxListsItsPagesTrackAndWritesIntoTheKit)
{
    // The value belongs to the kit, while the names and indexes come from the object the page
    // picks. In a plain DestinationBox above, one object serves for both.
    PerformanceDestinationBox box(*rig.processor, kit);
    EXPECT_EQ(box.getDestination(), Sound_Lfo1Dest1);
    EXPECT_EQ(box.getSourceType(), 4);
    // The slot's word lives in the kit, so the reads below ask the kit and not the FX track.
    const juce::Identifier slot = Brennic::getKitPerformanceDestinationIdentifier(0, 1);
    box.setDestination(slot);
    box.setPage(4);
    box.setSourceType(7);
    box.setBounds(0, 0, 120, 20);
    rig.tick();
    EXPECT_EQ(&box.getTargetObject(), &kit.getFx());

    click(box);
    ASSERT_EQ(runner.shown, 1);
    juce::StringArray titles;
    for (const auto& entry : entriesOf(runner.last))
        titles.add(entry.text);
    // Type 7 has 0x3F00 with six bits set, which gives the six categories after None. They belong
    // to the FX track because the page is 4.
    EXPECT_EQ(titles, (juce::StringArray{"None", "LFO 1", "LFO 2", "External", "Chorus", "Delay", "Reverb"}));
    const int depth = rig.groupIndexOf(kit.getFx(), FX_ChorusDepth);
    EXPECT_EQ(itemNaming(runner.last, kit.getFx().getParameterName(FX_ChorusDepth)), depth + 1);
    runner.answer(depth + 1);
    // The index is one from the FX track but is written into the kit's slot, so it has a meaning
    // only together with the page.
    EXPECT_EQ(rig.read(kit, slot), depth << 8);
    EXPECT_EQ(box.getChosenGroupIndex(), depth);
    EXPECT_EQ(box.button.getButtonText(), kit.getFx().getParameterName(FX_ChorusDepth));

    // The unit's value names an FX parameter too.
    const int time = rig.groupIndexOf(kit.getFx(), FX_DelayTime);
    rig.fromUnit(kit, slot, time << 8);
    EXPECT_EQ(box.getChosenGroupIndex(), time);
    EXPECT_EQ(box.button.getButtonText(), kit.getFx().getParameterName(FX_DelayTime));

    // The pages' objects: the sounds clamped, 5 the CV track.
    const std::vector<std::pair<int, const BrennicDataObject*>> pages{
        {0, &kit.getSound(0)}, {3, &kit.getSound(3)}, {5, &kit.getCv()}, {9, &kit.getSound(3)}, {-2, &kit.getSound(0)}};
    // Page 4 was checked above. A page beyond the known ones falls back to the nearest sound: 9
    // gives sound 3 and -2 gives sound 0.
    for (const auto& [page, object] : pages)
    {
        box.setPage(page);
        EXPECT_EQ(&box.getTargetObject(), object) << page;
    }
}
TEST(BrennicPanelPictures, DestinationBoxesAndTheMultiplierKnob)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        testing::BrennicPanelsRig rig;
        Brennic::Sound& sound = rig.kit().getSound(0);
        // Both words are set before the boxes exist, so the boxes have to name what is already
        // stored.
        sound.setValueFromMachine(Sound_EnvFilterDest1, rig.groupIndexOf(sound, Sound_Filter1Frequency) << 8, false);
        sound.setValueFromMachine(Sound_EnvFilterDest2, rig.groupIndexOf(sound, Sound_None) << 8, false);
        widgets::testing::Board board(360, 80);
        auto& named = board.add<DestinationBox>({10, 10, 150, 20}, *rig.processor, sound, Sound_EnvFilterDest1);
        auto& none = board.add<DestinationBox>({10, 45, 150, 20}, *rig.processor, sound, Sound_EnvFilterDest2);
        rig.tick();
        EXPECT_EQ(named.button.getButtonText(), sound.getParameterName(Sound_Filter1Frequency));
        EXPECT_EQ(none.button.getButtonText(), sound.getParameterName(Sound_None));
        // As a click leaves it while its menu is up.
        none.button.isOpen = true;
        // The test owns the knobs and the board merely shows them. Declared after the board, they
        // are destroyed before it.
        auto knob = makeListKnob("Multiplier", 35);
        knob->setBounds(200, 10, 60, 60);
        knob->setValue(24.0, juce::dontSendNotification);
        board.addAndMakeVisible(*knob);
        auto free = makeListKnob("Multiplier", 35);
        free->setBounds(280, 10, 60, 60);
        free->setValue(13.0, juce::dontSendNotification);
        board.addAndMakeVisible(*free);
        widgets::testing::writePicture(board, "destination-boxes.png");
    }
    // Delivers what is still queued while the look and feel is alive, and then withdraws it as the
    // default, since the desktop does not own it.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
