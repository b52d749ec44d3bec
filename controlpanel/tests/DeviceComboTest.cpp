/*
 * Exercises the unit selector on fake units: the order of its list, which unit becomes selected,
 * the menu, renaming, the ASIO default and the report of a unit that cannot be opened. Units
 * arrive through the fake creator's listener, the hardware manager takes them up, and the combo
 * built on that manager follows. Writes that would go to the system registry are sent to a
 * temporary file by a replaced platform, which stays in force for the life of the fixture.
 */
#include "controlpanel/DeviceCombo.h"

#include "controlpanel/AudioDeviceSetter.h"
#include "controlpanel/YesNoCancelDialog.h"
#include "controlpanel/model/tests/FakeControlPanelDevice.h"
#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "foundation/systemaudio/SystemAudioDevice.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace linqora::controlpanel
{
namespace
{
using controlpanel_model::HardwareManager;
using controlpanel_model::testing::FakeControlPanelDevice;
using controlpanel_model::testing::FakeCreator;

constexpr int kPembrak = 33;
constexpr int kTorvasse = 8;

// Turns down every new name, which drives the combo into its path for a failed rename.
struct RefusingUnit : FakeControlPanelDevice
{
    bool setName(const std::string&) override { return false; }
};

class DeviceComboTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    DeviceComboTest()
    {
        // Clears any ASIO default stored by an earlier test, since the path is the same for the
        // whole suite.
        std::filesystem::remove(registryFile);
        auto owned = std::make_unique<FakeCreator>();
        creator = owned.get();
        manager = std::make_unique<HardwareManager>(std::move(owned));
    }

    // Reports administrator rights so that setting the default can write directly, without an
    // elevated copy of the program. The store is opened on the test's own file at each call, and
    // refusals show no window.
    AudioDeviceSetter::Platform platform()
    {
        AudioDeviceSetter::Platform fake;
        fake.isRunningAsAdministrator = [] { return true; };
        fake.startElevatedCopy = [](const std::string&) { return false; };
        fake.showRefusal = [](const std::string&, const std::string&) {};
        fake.openStore = [this] { return registry::RegistryStore(registryFile); };
        return fake;
    }

    std::shared_ptr<FakeControlPanelDevice> attach(std::shared_ptr<FakeControlPanelDevice> unit, uint64_t uid,
                                                   const char* name, int productType)
    {
        // The fields are filled in before the unit is announced, because listeners may read them
        // during deviceAttached().
        unit->uid = uid;
        unit->name = name;
        unit->productType = productType;
        creator->listener->deviceAttached(unit);
        return unit;
    }
    std::shared_ptr<FakeControlPanelDevice> attach(uint64_t uid, const char* name, int productType)
    {
        return attach(std::make_shared<FakeControlPanelDevice>(), uid, name, productType);
    }

    std::unique_ptr<DeviceCombo> makeCombo(uint64_t commandLineUid = 0)
    {
        // The combo refers to the manager, so it must be gone before the fixture is. The tests
        // keep it in a local variable, which sees to that.
        auto combo = std::make_unique<DeviceCombo>(*manager, commandLineUid);
        combo->setSize(1137, 24);
        return combo;
    }

    std::filesystem::path registryFile = std::filesystem::temp_directory_path() / "combo-registry.txt";
    // Declared before the manager and therefore destroyed after it, so the replaced platform
    // outlasts the manager. The store callback reads registryFile only when it is called.
    AudioDeviceSetter::ScopedPlatform scope{platform()};
    FakeCreator* creator = nullptr;
    std::unique_ptr<HardwareManager> manager;
};

TEST_F(DeviceComboTest, WithoutUnitsNothingCanBeDone)
{
    auto combo = makeCombo();
    EXPECT_EQ(combo->getEntry().getNameLabel().getText(), DeviceCombo::kNoDevicesText);
    EXPECT_FALSE(combo->getRenameButton().isEnabled());
    EXPECT_FALSE(combo->getRenameButton().isVisible());
    EXPECT_FALSE(combo->getAsioDefaultButton().isVisible());
    EXPECT_FALSE(combo->getDropDownButton().isVisible());
    // With no units the request is ignored, and no menu is left open for the test to close.
    combo->showMenu();
    EXPECT_FALSE(combo->isMenuShowing());
}

TEST_F(DeviceComboTest, ListsByModelThenNameAndEachArrivalIsSelected)
{
    auto combo = makeCombo();
    attach(0xB, "B", kPembrak);
    attach(0xA, "A", kPembrak);
    attach(0x7, "Kit", kTorvasse);
    std::vector<juce::String> names;
    for (const auto& info : combo->getDeviceList())
        names.push_back(info.name);
    // Models are not ordered by ascending product type: the two units of type 33 come before the
    // one of type 8. Within a model the names decide, so A precedes B although B arrived first.
    EXPECT_EQ(names, (std::vector<juce::String>{"A", "B", "Kit"}));
    // Without a uid from the command line each newcomer takes the selection, so the last one
    // attached, 0x7, holds it.
    EXPECT_EQ(manager->getSelectedDeviceUid(), 0x7u);
    EXPECT_EQ(combo->getEntry().getDeviceInfo().uid, 0x7u);
    EXPECT_TRUE(combo->getRenameButton().isEnabled());
    EXPECT_TRUE(combo->getAsioDefaultButton().isVisible());
}

TEST_F(DeviceComboTest, CommandLineUidStaysWantedUntilTheUserPicks)
{
    auto combo = makeCombo(0xB);
    attach(0xA, "A", kPembrak);
    attach(0xB, "B", kPembrak);
    attach(0x7, "Kit", kTorvasse);
    // The wanted uid beats the later arrival 0x7, which would otherwise have been selected.
    EXPECT_EQ(manager->getSelectedDeviceUid(), 0xBu);
    // The user's choice wins from then on.
    combo->menuClosed(1);
    EXPECT_EQ(manager->getSelectedDeviceUid(), 0xAu);
    attach(0x8, "Other", kTorvasse);
    EXPECT_EQ(manager->getSelectedDeviceUid(), 0x8u);
}

TEST_F(DeviceComboTest, DismissedMenuChangesOnlyTheGlyphAndTheFlag)
{
    auto combo = makeCombo();
    attach(0xA, "A", kPembrak);
    attach(0xB, "B", kPembrak);
    const auto glyph = combo->getDropDownButton().getButtonText();
    const auto selected = manager->getSelectedDeviceUid();
    combo->showMenu();
    EXPECT_TRUE(combo->isMenuShowing());
    EXPECT_NE(combo->getDropDownButton().getButtonText(), glyph);
    // Zero is JUCE's result for a menu closed without a choice. The callback is called by hand, so
    // the popup opened by showMenu() may still be up and is dismissed at the end.
    combo->menuClosed(0);
    EXPECT_FALSE(combo->isMenuShowing());
    EXPECT_EQ(combo->getDropDownButton().getButtonText(), glyph);
    EXPECT_EQ(manager->getSelectedDeviceUid(), selected);
    juce::PopupMenu::dismissAllActiveMenus();
}

// A name holds at most 31 characters, and input that would exceed this is refused whole, not cut.
// Non-ASCII characters are removed one by one, so "Käse" becomes "Kse".
TEST_F(DeviceComboTest, NameFilterKeepsAsciiAndDropsWhatDoesNotFit)
{
    DeviceNameInputFilter filter;
    juce::TextEditor editor;
    struct Case
    {
        juce::String current;
        int selected; // characters selected at the end of the current text
        juce::String input;
        juce::String inserted;
    };
    const juce::String thirty(std::string(30, 'x'));
    const juce::String thirtyOne = thirty + "y";
    // The selected characters are taken off before the limit is applied. With 31 present and 1
    // selected, "z" gives 31 - 1 + 1 = 31 and passes, while "za" gives 32 and is dropped.
    for (const Case& c : {Case{thirty, 0, "y", "y"}, Case{thirtyOne, 0, "z", ""},
                          Case{"", 0, juce::String(std::string(32, 'p')), ""}, Case{thirty, 0, "ab", ""},
                          Case{"", 0, juce::String::fromUTF8("K\xc3\xa4se"), "Kse"},
                          Case{"", 0, juce::String::fromUTF8("\xc3\xa9"), ""},
                          // Typing over a selection replaces it: a full name can be typed over.
                          Case{thirtyOne, 31, thirtyOne, thirtyOne}, Case{thirtyOne, 1, "z", "z"},
                          Case{thirtyOne, 1, "za", ""}})
    {
        SCOPED_TRACE(c.current + " / " + c.input);
        editor.setText(c.current, false);
        // The selection always ends at the end of the text; a count of 0 leaves just the caret
        // there.
        editor.setHighlightedRegion({c.current.length() - c.selected, c.current.length()});
        EXPECT_EQ(filter.filterNewText(editor, c.input), c.inserted);
    }
}

TEST_F(DeviceComboTest, RenameReachesTheUnitAndAnEmptyNameSendsTheModelName)
{
    auto combo = makeCombo();
    auto unit = attach(0xA, "A", kPembrak);
    auto& label = combo->getEntry().getNameLabel();
    // Setting the label's text with a synchronous notification stands for a finished edit, so the
    // unit has its new name when the call returns.
    label.setText("Stage left", juce::sendNotificationSync);
    EXPECT_EQ(unit->name, "Stage left");
    label.setText("", juce::sendNotificationSync);
    // An empty name is replaced by the model name that belongs to product type 33.
    EXPECT_EQ(unit->name, "Pembrak");
}

TEST_F(DeviceComboTest, RefusedRenameGivesTheOldNameBack)
{
    auto combo = makeCombo();
    attach(std::make_shared<RefusingUnit>(), 0xA, "Old", kPembrak);
    auto& label = combo->getEntry().getNameLabel();
    // As the editor would: the old name remembered when it opens.
    juce::TextEditor editor;
    // Without this call the entry would have no old name to put back or to mention in the log.
    combo->getEntry().editorShown(&label, editor);
    foundation::testing::LogCapture log;
    label.setText("New", juce::sendNotificationSync);
    EXPECT_EQ(label.getText(), "Old");
    EXPECT_TRUE(log.has("error Could not set new name on device. Tried to change from Old to New."));
}

TEST_F(DeviceComboTest, AsioDefaultIsStoredAndMarked)
{
    auto combo = makeCombo();
    attach(0xA, "A", kPembrak);
    ASSERT_TRUE(combo->getAsioDefaultButton().isVisible());
    combo->getAsioDefaultButton().triggerClick();
    // triggerClick() only posts the click, so the message loop has to turn before the result can
    // be checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    // A store opened afresh on the file shows that the default was written out and not just held
    // in memory.
    registry::RegistryStore store(registryFile);
    EXPECT_EQ(foundation_systemaudio::getSystemAudioDeviceUid(store, kPembrak), 0xAu);
    EXPECT_TRUE(combo->getEntry().getDeviceInfo().isAsioDefault);
    // The button is offered only while the selected unit is not yet the default.
    EXPECT_FALSE(combo->getAsioDefaultButton().isVisible());
}
// Searches the desktop's top-level windows by title and returns null when none matches. Hidden
// windows do not count, so a dialog that has been closed but not yet deleted is taken as gone.
YesNoCancelDialogWindow* findDialog(const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* dialog = dynamic_cast<YesNoCancelDialogWindow*>(desktop.getComponent(i)))
            if (dialog->getName() == title && dialog->isVisible())
                return dialog;
    return nullptr;
}

TEST_F(DeviceComboTest, AUnitThatCannotBeOpenedIsReportedAndTheListStaysAsItWas)
{
    auto combo = makeCombo();
    attach(0xA, "A", kPembrak);
    auto broken = std::make_shared<FakeControlPanelDevice>();
    // A unit without a driver version is what the combo takes as one that cannot be opened.
    broken->driverVersion.reset();
    attach(broken, 0xB, "B", kPembrak);
    // The report appears only once messages are pumped, so the test waits for it, and after the
    // click waits again until it has gone.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([] { return findDialog("Control Panel") != nullptr; }));
    auto* dialog = findDialog("Control Panel");
    EXPECT_EQ(dialog->getDialog().getMessageEditor().getText(), DeviceCombo::kConnectionFailedText);
    dialog->getDialog().getFirstButton()->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([] { return findDialog("Control Panel") == nullptr; }));
    // The failed unit is left out of the list, and A stays as its only entry.
    ASSERT_EQ(combo->getDeviceList().size(), 1u);
    EXPECT_EQ(combo->getDeviceList().front().uid, 0xAu);
}
} // namespace
} // namespace linqora::controlpanel
