// The window's content over the real unit access, against linqora-driverd
// serving two Pembraks ("B", then "A") and a Torvasse: the list, the
// selection, renaming on the unit and the ASIO default, with and without
// administrator rights. The device events are pumped by the test, so a unit
// can be pulled out while the panel has not heard of it yet.

#include "asio/AsioUnitSelection.h"
#include "controlpanel/AudioDeviceSetter.h"
#include "controlpanel/YesNoCancelDialog.h"
#include "controlpanel/access/KmdfDeviceCreator.h"
#include "controlpanel/tests/ProgramTestSupport.h"
#include "controlpanel/tests/WindowContentFixture.h"
#include "engine/device/WindowsDeviceManager.h"
#include "foundation/systemaudio/SystemAudioDevice.h"
#include "foundation/testing/LogCapture.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace linqora::controlpanel
{
namespace
{
namespace systemaudio = foundation_systemaudio;
using driverhost::testing::expectControl;
using driverhost::testing::reportedText;

// These match the hexadecimal uids given to the host in SetUp(): "pembrak:b0b" is kB. The product
// type 33 is 0x21, which is how it appears in the elevated copy's parameter.
constexpr uint64_t kB = 0xB0B;
constexpr uint64_t kA = 0xA0A;
constexpr uint64_t kTorvasse = 0x707;
constexpr int kPembrak = 33;

using testing::display;
using testing::readLog;

// Each test gets its own driver host process and, through openPanel(), its own panel content.
// Device events and window messages both move only while a test pumps them: pumpUntil() turns
// both, testsupport::pumpMessagesUntil() alone turns only the messages.
class PanelOnDriverHost : public testing::WindowContentTest
{
protected:
    void SetUp() override
    {
        host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:b0b", "--name", "B", "--unit", "pembrak:a0a",
                                                   "--name", "A", "--unit", "torvasse:707"});
        ASSERT_NE(host, nullptr);
        // The panel must not look for units before the host serves them, so setup waits for the
        // host to say so.
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        // Stored before openPanel() builds the content, so a zoom saved earlier does not carry
        // over.
        preferences.getUserSettings()->setValue(kZoomKey, 100);
    }

    void TearDown() override
    {
        // The panel lets go of its units while the host is still running; only then is the host
        // asked to stop. The check for null matters because TearDown() also runs when SetUp()
        // failed before the host was up. An exit code other than 0 fails the test.
        wrapper.reset();
        if (host)
        {
            host->signal(SIGTERM);
            EXPECT_EQ(host->waitForExit(), 0) << host->output();
        }
    }

    // A uid of 0 stands for no unit named on the command line. The raw creator pointer is kept for
    // pumpEvents() and is valid only as long as the wrapper that owns the creator.
    void openPanel(uint64_t commandLineUid = 0)
    {
        controlpanel_access::KmdfDeviceCreator::Options options;
        options.delivery = win32io::EventDelivery::Pumped;
        auto owned = std::make_unique<controlpanel_access::KmdfDeviceCreator>(options);
        creator = owned.get();
        wrapper = std::make_unique<LookAndFeelWrapperComponent>(commandLineUid, preferences, globalPreferences, 1160,
                                                                624, std::move(owned));
    }

    MainContentComponent& content() { return *wrapper->getMainContent(); }
    DeviceCombo& selector() { return content().getDeviceSelector(); }

    // Turns the device events and the message loop until the condition holds.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        return testsupport::pumpMessagesUntil([&] {
            // Runs before each look at the condition, so the condition sees the effect of the
            // events just handled.
            creator->pumpEvents(5);
            return condition();
        });
    }

    std::vector<juce::String> listedNames()
    {
        std::vector<juce::String> names;
        for (const auto& info : selector().getDeviceList())
            names.push_back(info.name);
        return names;
    }

    // Picks a unit as the closing menu would. Item ids start at 1, because JUCE menus return 0
    // when nothing was chosen: the unit at index 1 is item 2. An unlisted uid fails the test but
    // does not stop it.
    void pick(uint64_t uid)
    {
        const auto& list = selector().getDeviceList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].uid == uid)
            {
                selector().menuClosed(static_cast<int>(i) + 1);
                return;
            }
        ADD_FAILURE() << "unit " << std::hex << uid << " is not listed";
    }

    // As a user does it: "Rename" (the editor opens with the name selected),
    // type through the editor's filter, Return.
    void rename(const juce::String& typed, bool overTheName = true)
    {
        selector().getRenameButton().triggerClick();
        auto& label = selector().getEntry().getNameLabel();
        // The click is only posted, so the editor appears after some messages have run. If it
        // never does, the assertion leaves this helper alone and the calling test goes on.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return label.getCurrentTextEditor() != nullptr; }));
        auto* editor = label.getCurrentTextEditor();
        if (overTheName)
            editor->selectAll();
        else
            editor->moveCaretToEnd();
        // An empty name clears the editor, whatever overTheName says.
        if (typed.isEmpty())
            editor->clear();
        else
            editor->insertTextAtCaret(typed);
        // False means the typed text is kept, which makes this the same as pressing Return; true
        // would discard it.
        label.hideEditor(false);
    }

    // Replaces only the answer about administrator rights. The rest stays the system's own, so
    // writes go to the registry the tests read back.
    AudioDeviceSetter::Platform platformWith(bool administrator)
    {
        auto platform = AudioDeviceSetter::systemPlatform();
        platform.isRunningAsAdministrator = [administrator] { return administrator; };
        return platform;
    }

    testsupport::ProcessHarness harness;
    std::shared_ptr<testsupport::ChildProcess> host;
    // Not owned; it dangles once the wrapper is reset.
    controlpanel_access::KmdfDeviceCreator* creator = nullptr;
    std::unique_ptr<LookAndFeelWrapperComponent> wrapper;
};

TEST_F(PanelOnDriverHost, ListsByModelThenNameAndTheLastArrivalEndsSelected)
{
    // Capturing starts before the panel opens, because the order of arrival is read from the log
    // afterwards.
    foundation::testing::LogCapture log;
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 3; }));
    const auto names = listedNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "A");
    EXPECT_EQ(names[1], "B");
    // The Torvasse was started without a name, so it is recognised by its uid.
    EXPECT_EQ(selector().getDeviceList()[2].uid, kTorvasse);

    // Each unit is selected as it arrives: the one that arrived last stays
    // selected. A unit's first read tells its arrival (later reads are re-reads).
    std::vector<std::string> arrivals;
    for (const auto& line : log.lines())
        if (const auto at = line.find("Device name \""); at != std::string::npos)
        {
            // Cuts out the text between the quotes; the searched prefix is 13 characters long.
            // With the match at 0 in a line holding Device name "A", the name starts at 13, the
            // closing quote is at 14, and the length is 14 - 13 = 1.
            const auto name = line.substr(at + 13, line.find('"', at + 13) - at - 13);
            // Only the first mention of a name counts, so re-reads do not change the order.
            if (std::find(arrivals.begin(), arrivals.end(), name) == arrivals.end())
                arrivals.push_back(name);
        }
    ASSERT_EQ(arrivals.size(), 3u);
    auto selected = content().getHardwareManager().getSelectedDevice();
    ASSERT_NE(selected, nullptr);
    // The order in which the units arrive is not fixed, so the expected selection comes from the
    // log and not from a constant.
    EXPECT_EQ(selected->getName(), arrivals.back());
    EXPECT_EQ(selector().getEntry().getDeviceInfo().uid, selected->getUid());

    const auto picture = wrapper->createComponentSnapshot(wrapper->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(testsupport::writePicture(picture, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                          "Control panel with three units.png"));
}

TEST_F(PanelOnDriverHost, ACommandLineUidStaysSelectedThroughArrivalsUntilTheUserPicks)
{
    openPanel(kB);
    ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 3; }));
    EXPECT_EQ(content().getHardwareManager().getSelectedDeviceUid(), kB);
    EXPECT_EQ(selector().getEntry().getDeviceInfo().uid, kB);

    // An arrival is selected, but the unit named on the command line is taken again.
    const auto replug = [&](uint64_t uid) {
        expectControl(fmt::format("detach {:x}", uid));
        // Waiting for the list to shrink is essential: without it the wait for three units below
        // would already be satisfied by the old list, and the arrival would not be tested.
        ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 2; }));
        expectControl(fmt::format("attach {:x}", uid));
        ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 3; }));
    };
    // An ASSERT inside the lambda leaves only the lambda; this wrapper stops the test as well.
    ASSERT_NO_FATAL_FAILURE(replug(kTorvasse));
    EXPECT_EQ(content().getHardwareManager().getSelectedDeviceUid(), kB);

    // Once the user has picked a unit, an arrival is selected as usual.
    pick(kA);
    EXPECT_EQ(content().getHardwareManager().getSelectedDeviceUid(), kA);
    // The same unit is plugged in again as before, so the different outcome comes from the user's
    // pick alone.
    ASSERT_NO_FATAL_FAILURE(replug(kTorvasse));
    EXPECT_EQ(content().getHardwareManager().getSelectedDeviceUid(), kTorvasse);
}

TEST_F(PanelOnDriverHost, RenameReachesTheUnitAndAnEmptyNameSendsTheModelName)
{
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 3; }));
    pick(kA);
    ASSERT_EQ(content().getHardwareManager().getSelectedDeviceUid(), kA);

    // Pairs what is typed with what the unit must report afterwards. An empty name becomes the
    // model name, and the accented letter is left out, so "Café stage" arrives as "Caf stage".
    struct Case
    {
        juce::String typed;
        std::string onTheUnit;
    };
    // 31 characters is the longest name that fits. Its case comes last in the list because the
    // step after the loop adds one more character to it.
    const std::string longest(31, 'x');
    for (const Case& c : {Case{"Stage left", "Stage left"}, Case{"", "Pembrak"},
                          Case{juce::String::fromUTF8("Caf\xc3\xa9 stage"), "Caf stage"},
                          Case{juce::String(longest), longest}})
    {
        SCOPED_TRACE(c.typed);
        rename(c.typed);
        EXPECT_EQ(reportedText(kA, "name"), c.onTheUnit);
    }
    // A 32nd character does not fit: nothing changes.
    rename("y", false);
    EXPECT_EQ(reportedText(kA, "name"), longest);
    EXPECT_EQ(selector().getEntry().getNameLabel().getText(), juce::String(longest));
    // The other units keep their names.
    EXPECT_EQ(reportedText(kB, "name"), "B");
}

TEST_F(PanelOnDriverHost, AUnitGoneMeanwhileKeepsItsOldNameAndTheFailureIsLogged)
{
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 3; }));
    pick(kB);
    // Pulled out; the panel has not handled the removal yet.
    expectControl(fmt::format("detach {:x}", kB));
    // Starts after the unit was pulled out, so the captured lines belong to the rename.
    foundation::testing::LogCapture log;
    // Waiting for the editor turns window messages but not the creator's device events, so the
    // panel still lists the unit while the write to it fails.
    rename("Gone");
    EXPECT_TRUE(log.has("error Could not set new name on device. Tried to change from B to Gone.")) << log.text();
    EXPECT_EQ(selector().getEntry().getNameLabel().getText(), "B");

    // Now the pending removal is handled. The unit is then attached again to ask it directly that
    // its name did not change.
    ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 2; }));
    expectControl(fmt::format("attach {:x}", kB));
    EXPECT_EQ(reportedText(kB, "name"), "B");
}

TEST_F(PanelOnDriverHost, AsioDefaultAsAdministratorIsWrittenMarkedAndChosenByTheAsioDriver)
{
    // The replaced platform applies while this object lives, so it has to cover the whole test.
    AudioDeviceSetter::ScopedPlatform scope(platformWith(true));
    registry::RegistryStore store;
    const auto legacyKey = *systemaudio::legacySystemAudioDeviceKey(kPembrak);
    // Starts from a setting stored under the legacy key that names B. The ASIO driver's selection
    // must honour it at first, and the panel must have removed it after setting a default.
    store.setValue(legacyKey, systemaudio::kSystemAudioDeviceValue, registry::Value::qword(kB));
    // A discovery of the test's own, separate from the panel's, so the choice is checked from the
    // ASIO driver's side.
    engine_device::WindowsDeviceDiscovery discovery(engine_device::kLinqoraDeviceInterfaceClass,
                                                    win32io::EventDelivery::Pumped);
    discovery.start();
    // The selection returns a device id, so it is looked up among the matching units to get the
    // uid. It gives 0 when nothing is chosen.
    auto chosenByTheAsioDriver = [&] {
        const auto chosen = asio::selectTargetDevice(discovery, kPembrak, store);
        for (const auto& unit : asio::listMatchingDevices(discovery, kPembrak))
            if (chosen && unit.deviceId == chosen->first)
                return unit.uid;
        return uint64_t{0};
    };
    ASSERT_EQ(chosenByTheAsioDriver(), kB);

    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 3; }));
    // A comes first because B is already chosen through the legacy key, so both rounds are a real
    // change. Picking the unit that is not yet the default is also what makes the button visible.
    for (const uint64_t uid : {kA, kB})
    {
        SCOPED_TRACE(uid);
        pick(uid);
        ASSERT_TRUE(selector().getAsioDefaultButton().isVisible());
        selector().getAsioDefaultButton().triggerClick();
        ASSERT_TRUE(testsupport::pumpMessagesUntil(
            [&] { return systemaudio::getSystemAudioDeviceUid(store, kPembrak) == uid; }));
        EXPECT_FALSE(systemaudio::readLegacySystemAudioDeviceUid(store, kPembrak));
        EXPECT_FALSE(selector().getAsioDefaultButton().isVisible());
        EXPECT_TRUE(selector().getEntry().getDeviceInfo().isAsioDefault);
        // The menu's items are made from the list: one Pembrak is marked.
        for (const auto& info : selector().getDeviceList())
            EXPECT_EQ(info.isAsioDefault, info.uid == uid) << info.name;
        EXPECT_EQ(chosenByTheAsioDriver(), uid);
    }
    discovery.stop();
}

TEST_F(PanelOnDriverHost, AsioDefaultWithoutRightsStartsTheProgramInItsElevatedMode)
{
    // A copy that made a window would log this.
    globalPreferences.setDisableOpenGL(true);
    std::shared_ptr<testsupport::ChildProcess> copy;
    std::vector<std::string> started;
    auto platform = platformWith(false);
    // Stands in for the system's elevation request by starting the real program as an ordinary
    // child process. The parameters are recorded and passed on as one argument, spaces included.
    platform.startElevatedCopy = [&](const std::string& parameters) {
        started.push_back(parameters);
        copy = harness.start(LINQORA_CONTROL_PANEL, {parameters}, display());
        return copy != nullptr;
    };
    AudioDeviceSetter::ScopedPlatform scope(std::move(platform));
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 3; }));
    pick(kA);
    selector().getAsioDefaultButton().triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return ! started.empty(); }));
    // The product type is written in hexadecimal, 33 as 21, and the uid in upper case with spaces
    // in front.
    ASSERT_EQ(started, std::vector<std::string>{"/systemAudioDevice:21:             A0A:"});
    ASSERT_NE(copy, nullptr);
    // The copy writes the setting, so it has to finish before the registry and its log are read.
    EXPECT_EQ(copy->waitForExit(), 0) << copy->output();

    registry::RegistryStore store;
    EXPECT_EQ(systemaudio::getSystemAudioDeviceUid(store, kPembrak), kA);
    const std::string elevatedLog = readLog("LinqoraControlPanelsystemAudioDevice");
    EXPECT_NE(elevatedLog.find("Trying to set system audio device with PID=21, UID=             A0A."),
              std::string::npos)
        << elevatedLog;
    EXPECT_NE(elevatedLog.find("Shutting down Linqora Control Panel."), std::string::npos);
    // With OpenGL disabled in the preferences, this word would show that the copy had made a
    // window.
    EXPECT_EQ(elevatedLog.find("OpenGL"), std::string::npos);
    EXPECT_EQ(elevatedLog.find("Failed"), std::string::npos);

    // The selector learns the outcome when it reads the setting again.
    selector().refreshAll();
    EXPECT_TRUE(selector().getEntry().getDeviceInfo().isAsioDefault);
    EXPECT_FALSE(selector().getAsioDefaultButton().isVisible());
}

// Returns the visible dialog with this title, or null. Callers use it as a wait condition both for
// the dialog to appear and for it to go away.
YesNoCancelDialogWindow* findDialog(const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* dialog = dynamic_cast<YesNoCancelDialogWindow*>(desktop.getComponent(i)))
            if (dialog->getName() == title && dialog->isVisible())
                return dialog;
    return nullptr;
}

TEST_F(PanelOnDriverHost, RefusedRightsShowTheDialogAndNothingIsWritten)
{
    auto platform = platformWith(false);
    // Reports that no elevated copy was started, as when the user refuses the request.
    platform.startElevatedCopy = [](const std::string&) { return false; };
    AudioDeviceSetter::ScopedPlatform scope(std::move(platform));
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return selector().getDeviceList().size() == 3; }));
    pick(kA);
    foundation::testing::LogCapture log;
    selector().getAsioDefaultButton().triggerClick();
    // The click and the dialog both come through the message loop, so the log can be checked once
    // the dialog is there.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([] { return findDialog(AudioDeviceSetter::kRefusedTitle) != nullptr; }));
    EXPECT_TRUE(log.has("error Tried to set system audio device without Administrator rights."));
    EXPECT_TRUE(log.has("error There was an error when trying to set A as sound card."));

    auto* dialog = findDialog(AudioDeviceSetter::kRefusedTitle);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialog().getMessageEditor().getText(), AudioDeviceSetter::kRefusedMessage);
    ASSERT_NE(dialog->getDialog().getFirstButton(), nullptr);
    // A plain message has a single button, with no way to answer no.
    EXPECT_EQ(dialog->getDialog().getNoButton(), nullptr);
    auto& box = dialog->getDialog();
    EXPECT_TRUE(testsupport::writePicture(box.createComponentSnapshot(box.getLocalBounds()),
                                          juce::File(LINQORA_SCREENSHOT_FOLDER), "Administrator rights not obtained.png"));
    dialog->getDialog().getFirstButton()->triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([] { return findDialog(AudioDeviceSetter::kRefusedTitle) == nullptr; }));

    registry::RegistryStore store;
    // 0 means that no default is stored for this model. The button stays visible so the user can
    // try again.
    EXPECT_EQ(systemaudio::getSystemAudioDeviceUid(store, kPembrak), 0u);
    EXPECT_TRUE(selector().getAsioDefaultButton().isVisible());
}
} // namespace
} // namespace linqora::controlpanel
