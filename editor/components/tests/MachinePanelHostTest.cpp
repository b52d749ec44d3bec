// The shared machine area: it shows the panel of the machine type a watched
// parameter holds, keeps the shown one for a type it has no panel of, and
// gives every panel the same inset bounds.

#include "editor/components/panels/MachinePanelHost.h"

#include "editor/components/tests/PanelBaseProbes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::editor_components
{
namespace
{
// Drives a host of plain components and observes which of them are visible. A type reaches the
// host by three paths: the watched parameter through poll(), a direct valueChanged() call, or
// switchToMachineType(). Until the first switch every added panel is visible; after a switch just
// the chosen one is. Each test declares its sound before its host, and the fixture owns the timer
// provider, so both outlive the host that refers to them.
const juce::Identifier kMachine("Probe_MachineType");
const juce::Identifier kOther("Probe_Level");

using testing::ProbeSound;
using Provider = testing::ProbeTimerProvider;

// The sound is built straight in the caller's variable, so the address later given to the host is
// that of the finished object.
ProbeSound makeSound(int machineType) { return ProbeSound({{kMachine, machineType}, {kOther, 1}}); }

// A model's host with a plain panel for each of its types.
class ProbeHost : public MachinePanelHost
{
public:
    ProbeHost(Provider& provider, editor_core::MachineDataObject* data, const std::vector<int>& types)
        : MachinePanelHost(provider, data)
    {
        for (int type : types)
            add(type);
    }
    // The caller shares ownership with the host, which lets a test look at a panel after the host
    // has let go of it.
    std::shared_ptr<juce::Component> add(int type)
    {
        auto panel = std::make_shared<juce::Component>();
        addMachinePanel(type, panel);
        return panel;
    }
    using MachinePanelHost::clearMachinePanels;
    using MachinePanelHost::getHostedData;
};

// isVisible() reads the component's own flag, so this works without a window on screen.
std::vector<int> visibleTypes(const MachinePanelHost& host)
{
    std::vector<int> types;
    for (const auto& [type, panel] : host.getPanels())
        if (panel->isVisible())
            types.push_back(type);
    return types;
}

struct MachinePanelHostTest : ::testing::Test
{
    MachinePanelHostTest() { juce::MessageManager::getInstance(); }
    void poll() { provider.poll(); }
    Provider provider;
};

TEST_F(MachinePanelHostTest, WatchingShowsTheCurrentListedTypeAtOnce)
{
    struct Case
    {
        int stored;
        const char* watched;
        int shown; // -1: nothing switched, every panel still visible
    };
    // The last two cases end alike: a value without a panel and an unknown parameter both leave
    // the current machine at -1 and hide nothing.
    const Case cases[] = {{2, "Probe_MachineType", 2},
                          {0, "Probe_MachineType", 0},
                          {7, "Probe_MachineType", -1}, // no panel for it
                          {2, "Probe_NoSuchParameter", -1}};
    for (const auto& c : cases)
    {
        auto sound = makeSound(c.stored);
        ProbeHost host(provider, &sound, {0, 1, 2});
        EXPECT_EQ(host.getHostedData(), &sound);
        EXPECT_EQ(host.getMachineTypes(), (std::vector<int>{0, 1, 2}));
        ASSERT_EQ(visibleTypes(host), (std::vector<int>{0, 1, 2})) << "every added panel starts visible";
        // No poll follows; naming the parameter is enough to read its value and switch.
        host.setWatchedParameter(c.watched);
        EXPECT_EQ(host.getCurrentMachine(), c.shown) << c.stored << " " << c.watched;
        const auto expected = c.shown < 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{c.shown};
        EXPECT_EQ(visibleTypes(host), expected) << c.stored << " " << c.watched;
    }
}

TEST_F(MachinePanelHostTest, TheWatchedValueSwitchesToListedTypesOnly)
{
    auto sound = makeSound(1);
    // The types are out of order on purpose of the lookup: type 3 lies past the last position and
    // 0 would be a valid position but is no listed type, so finding panels by position would fail
    // the steps.
    ProbeHost host(provider, &sound, {3, 1, 2});
    host.setWatchedParameter("Probe_MachineType");
    poll();
    struct Step
    {
        int value;
        int shown;
    };
    // A type without a panel keeps the one shown; coming back to a listed
    // type shows its panel again.
    const Step steps[] = {{2, 2}, {9, 2}, {3, 3}, {0, 3}, {2, 2}, {1, 1}};
    for (const auto& step : steps)
    {
        sound.setValueFromMachine(kMachine, step.value, false);
        poll();
        EXPECT_EQ(host.getCurrentMachine(), step.shown) << step.value;
        EXPECT_EQ(visibleTypes(host), std::vector<int>{step.shown}) << step.value;
    }

    // Another parameter's value, however much it looks like a type, is not
    // the machine's.
    host.valueChanged(&sound, kOther, 3);
    EXPECT_EQ(visibleTypes(host), std::vector<int>{1});
    // The sound still holds 1 from the last step, so the 3 shown here comes from the argument and
    // not from a fresh read.
    host.valueChanged(&sound, kMachine, 3);
    EXPECT_EQ(visibleTypes(host), std::vector<int>{3});
}

TEST_F(MachinePanelHostTest, NothingIsWatchedBeforeTheOwnerNamesTheParameter)
{
    auto sound = makeSound(2);
    ProbeHost host(provider, &sound, {0, 2});
    host.switchToMachineType(0);
    // Type 2 has a panel and is the stored value too, yet neither this call nor the poll moves the
    // host from 0, as no parameter has been named.
    host.valueChanged(&sound, kMachine, 2);
    poll();
    EXPECT_EQ(visibleTypes(host), std::vector<int>{0});
}

TEST_F(MachinePanelHostTest, SwitchingToTheCurrentTypeLeavesThePanelsAsTheyAre)
{
    auto sound = makeSound(0);
    ProbeHost host(provider, &sound, {0, 1});
    host.switchToMachineType(1);
    // A panel the model shows of its own accord stays shown until a real
    // switch.
    host.getPanel(0)->setVisible(true);
    host.switchToMachineType(1);
    EXPECT_EQ(visibleTypes(host), (std::vector<int>{0, 1}));
    // Panel 0 is visible already, but this is a change of type, so panel 1 gets hidden.
    host.switchToMachineType(0);
    EXPECT_EQ(visibleTypes(host), std::vector<int>{0});
}

TEST_F(MachinePanelHostTest, EveryPanelGetsTheHostInsetByEight)
{
    auto sound = makeSound(0);
    ProbeHost host(provider, &sound, {0, 1, 2});
    host.setWatchedParameter("Probe_MachineType");
    struct Case
    {
        int width, height;
        juce::Rectangle<int> inner;
    };
    // Both sides lose 8, so 300 x 120 leaves 284 x 104. A width of 10 would give -6 and is held at
    // 0, while the origin stays at 8, 8.
    const Case cases[] = {
        {300, 120, {8, 8, 284, 104}}, {16, 17, {8, 8, 0, 1}}, {10, 40, {8, 8, 0, 24}}, {0, 0, {8, 8, 0, 0}}};
    for (const auto& c : cases)
    {
        host.setSize(c.width + 1, c.height + 1); // a real change each time
        host.setSize(c.width, c.height);
        // Type 0 is the one shown, so this also checks that hidden panels are laid out and have
        // their bounds before they are switched to.
        for (const auto& [type, panel] : host.getPanels())
            EXPECT_EQ(panel->getBounds(), c.inner) << c.width << "x" << c.height << " type " << type;
    }
}

TEST_F(MachinePanelHostTest, APanelAddedAgainReplacesTheOldOne)
{
    auto sound = makeSound(0);
    ProbeHost host(provider, &sound, {0, 1});
    // A weak pointer adds no owner, so it expires as soon as the host drops the first panel.
    std::weak_ptr<juce::Component> old = host.getPanels().at(1);
    const auto replacement = host.add(1);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(host.getMachineTypes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(host.getPanel(1), replacement.get());
    // Still two children: the old panel left the component tree as well as the map.
    EXPECT_EQ(host.getNumChildComponents(), 2);
    EXPECT_EQ(replacement->getParentComponent(), &host);
    EXPECT_TRUE(replacement->isVisible());
    EXPECT_EQ(host.getPanel(5), nullptr);

    host.clearMachinePanels();
    EXPECT_TRUE(host.getPanels().empty());
    EXPECT_TRUE(host.getMachineTypes().empty());
    EXPECT_EQ(host.getNumChildComponents(), 0);
    // The local pointer keeps the panel alive here, so its detachment from the host can be
    // checked.
    EXPECT_EQ(replacement->getParentComponent(), nullptr);
}

TEST_F(MachinePanelHostTest, ThePanelsLeaveWithTheHost)
{
    auto sound = makeSound(0);
    std::shared_ptr<juce::Component> kept;
    {
        // The inner scope ends the host first. The panel must then have no parent left pointing at
        // it, and a count of 1 shows that the host gave up its share.
        ProbeHost host(provider, &sound, {0});
        kept = host.getPanels().at(0);
        ASSERT_EQ(kept->getParentComponent(), &host);
    }
    EXPECT_EQ(kept->getParentComponent(), nullptr);
    EXPECT_EQ(kept.use_count(), 1);
}
} // namespace
} // namespace linqora::editor_components
