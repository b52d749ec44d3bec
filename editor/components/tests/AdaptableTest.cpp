#include "editor/components/binding/Adaptable.h"

#include "editor/components/testsupport/ParameterTesting.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using testing::FakeParameter;
using Log = std::vector<std::string>;

// A widget that notes when it goes.
struct ProbeWidget : juce::Component
{
    explicit ProbeWidget(Log& l) : log(l) {}
    ~ProbeWidget() override { log.push_back("widget"); }
    Log& log;
};

// A value adapter: hears its parameters and notes when it goes.
struct ListeningAdapter : GuiParameterIfc::Listener
{
    ListeningAdapter(ProbeWidget& w, std::string n) : log(w.log), name(std::move(n)) {}
    ~ListeningAdapter() override { log.push_back(name); }
    void parameterValueChanged(int value, GuiParameterIfc*) override { heard.push_back(value); }
    Log& log;
    std::string name;
    std::vector<int> heard;
};

// An adapter that only rides along with its widget (a menu, a display).
struct RidingAdapter
{
    RidingAdapter(ProbeWidget& w, std::string n) : log(w.log), name(std::move(n)) {}
    ~RidingAdapter() { log.push_back(name); }
    Log& log;
    std::string name;
};

using Wrapper = Adaptable<ProbeWidget>;

TEST(Adaptable, TwoAdaptersOnOneParameterGiveOneEntryAndTwoListeners)
{
    Log log;
    auto parameter = std::make_shared<FakeParameter>();
    Wrapper widget(log);
    auto a = std::make_shared<ListeningAdapter>(widget, "a");
    auto b = std::make_shared<ListeningAdapter>(widget, "b");
    widget.addAdapterAndParameters(a, parameter);
    widget.addAdapterAndParameters(b, std::shared_ptr<GuiParameterIfc>(parameter));

    EXPECT_EQ(widget.getParameters().size(), 1u);
    EXPECT_EQ(parameter->listeners.size(), 2u);
    parameter->setValue(5, a.get());
    EXPECT_TRUE(a->heard.empty()) << "the source is not told its own change";
    EXPECT_EQ(b->heard, std::vector<int>{5});
}

// Every form a binding passes: one parameter, a list, optionals full and
// empty, std::nullopt and a value only the adapter needed. A parameter given
// twice is connected twice and kept once; going, one removal drops both.
TEST(Adaptable, ConnectsAndKeepsEveryParameterAnArgumentStandsForInOrder)
{
    Log log;
    std::vector<std::shared_ptr<FakeParameter>> p;
    for (int i = 0; i < 5; ++i)
        p.push_back(std::make_shared<FakeParameter>(juce::Identifier("Fake_" + juce::String(i))));
    auto widget = std::make_unique<Wrapper>(log);
    auto adapter = std::make_shared<ListeningAdapter>(*widget, "adapter");
    const std::vector<std::shared_ptr<GuiParameterIfc>> list{p[1], p[2], p[3]};
    const std::optional<std::shared_ptr<GuiParameterIfc>> held = p[4];
    const std::optional<std::shared_ptr<GuiParameterIfc>> none;
    widget->addAdapterAndParameters(adapter, p[0], list, held, none, std::nullopt, std::vector<int>{1, 2}, 42, p[0]);

    const std::vector<std::shared_ptr<GuiParameterIfc>> expected(p.begin(), p.end());
    EXPECT_EQ(widget->getParameters(), expected);
    EXPECT_EQ(p[0]->countOf(adapter.get()), 2u);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(p[static_cast<size_t>(i)]->countOf(adapter.get()), 1u) << i;
    EXPECT_EQ(widget->getNumberOfAdapters(), 1u);

    widget.reset();
    for (const auto& parameter : p)
        EXPECT_TRUE(parameter->listeners.empty()) << parameter->identifier.toString();
}

TEST(Adaptable, DestroyingOneOfTwoWrappersRemovesOnlyItsAdapters)
{
    Log log;
    auto shared = std::make_shared<FakeParameter>();
    Wrapper kept(log);
    auto keptAdapter = std::make_shared<ListeningAdapter>(kept, "kept");
    kept.addAdapterAndParameters(keptAdapter, shared);
    auto going = std::make_unique<Wrapper>(log);
    auto goingAdapter = std::make_shared<ListeningAdapter>(*going, "going");
    going->addAdapterAndParameters(goingAdapter, shared);
    goingAdapter.reset();
    ASSERT_EQ(shared->listeners.size(), 2u);

    going.reset();
    EXPECT_EQ(shared->listeners.size(), 1u);
    EXPECT_EQ(shared->countOf(keptAdapter.get()), 1u);
    shared->setValue(7, nullptr);
    EXPECT_EQ(keptAdapter->heard, std::vector<int>{7}) << "the other control keeps following";
}

// The parameter is the only other owner of a listener adapter, the remove
// function the only owner of a riding one: both go while the widget is
// still there, and the parameter lives on without them.
TEST(Adaptable, AdaptersOwnedOnlyByTheWrapperGoBeforeItsWidget)
{
    Log log;
    auto parameter = std::make_shared<FakeParameter>();
    {
        Wrapper widget(log);
        widget.addAdapterAndParameters(std::make_shared<ListeningAdapter>(widget, "listener"), parameter);
        widget.addAdapterAndParameters(std::make_shared<RidingAdapter>(widget, "rider"), parameter);
        EXPECT_EQ(parameter->listeners.size(), 1u) << "a riding adapter is no listener";
        EXPECT_EQ(widget.getParameters().size(), 1u);
        EXPECT_TRUE(log.empty());
    }
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "widget");
    EXPECT_TRUE(parameter->listeners.empty());
}

TEST(Adaptable, AParameterOutlivingTheWrapperCallsNothingOfIt)
{
    Log log;
    auto parameter = std::make_shared<FakeParameter>();
    auto other = std::make_shared<FakeParameter>();
    std::shared_ptr<ListeningAdapter> stillHeld;
    {
        Wrapper widget(log);
        stillHeld = std::make_shared<ListeningAdapter>(widget, "held");
        // Bound to the first parameter; the second comes with another adapter.
        widget.addAdapterAndParameters(stillHeld, parameter);
        widget.addAdapterAndParameters(std::make_shared<ListeningAdapter>(widget, "second"), other);
        parameter->setValue(1, nullptr);
        ASSERT_EQ(stillHeld->heard, std::vector<int>{1});
    }
    EXPECT_TRUE(parameter->listeners.empty());
    EXPECT_TRUE(other->listeners.empty());
    parameter->setValue(2, nullptr);
    EXPECT_EQ(stillHeld->heard, std::vector<int>{1}) << "nothing reaches the destroyed widget's adapter";
}
} // namespace
} // namespace linqora::editor_components
