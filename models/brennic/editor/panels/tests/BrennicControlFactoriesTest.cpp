/*
 * Checks the helpers that tie a slider to a parameter of the kit's sound, the list knobs and the
 * posting of popups. A binding test sends a control through one of the three setOnValueChanged
 * functions, moves it with a synchronous notification, then reads the stored word back through the
 * rig and compares what the callback heard. The popup test depends on the message queue instead:
 * nothing may open until the queued messages are delivered.
 */
#include "models/brennic/editor/panels/ControlFactories.h"

#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/StockValueTexts.h"
#include "linqora/testing/MessagePump.h"
#include "models/brennic/editor/panels/tests/BrennicPanelsRig.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace linqora::brennic
{
namespace
{
// A panel as the bindings see it: a listener of the sound it shows, or of none.
struct PanelStub : editor_core::MachineDataObject::Listener<int>
{
    PanelStub(BrennicAudioProcessor& processor, editor_core::MachineDataObject* object)
        : Listener(processor, object, {})
    {
    }
};

enum class Variant
{
    plain,
    bipolar,
    highRes
};

// The control arrives under its concrete type, not as a juce::Slider, so each binding function is
// compiled against the widget class itself.
template <typename Control>
void bindAs(Variant variant, Control& control, PanelStub* panel, const juce::Identifier& id,
            std::function<void(double)> heard)
{
    switch (variant)
    {
    case Variant::plain:
        setOnValueChanged(control, panel, id, std::move(heard));
        break;
    case Variant::bipolar:
        setOnValueChangedBipolar(control, panel, id, std::move(heard));
        break;
    case Variant::highRes:
        setOnValueChangedHighRes(control, panel, id, std::move(heard));
        break;
    }
}

// Member order matters: sound comes out of the rig and both stubs take the rig's processor, so the
// rig has to be built first and destroyed last.
struct BrennicKnobBindings : ::testing::Test
{
    testing::BrennicPanelsRig rig;
    Brennic::Sound& sound = rig.kit().getSound(1);
    PanelStub panel{*rig.processor, &sound};
    PanelStub detached{*rig.processor, nullptr};
    // Wide enough for every value the bindings write.
    const juce::Identifier id = Sound_Lfo1Depth1;
    const juce::Identifier none;
};

TEST_F(BrennicKnobBindings, EachVariantWritesItsWordOnThePanelsControlTypes)
{
    widgets::UnidirectionalKnob unidirectional;
    widgets::DuodirectionalKnob duodirectional;
    widgets::FadeSlider fade;
    widgets::UniHighResKnob uniHighRes;
    widgets::HighResKnob highRes;
    auto list = makeListKnob("Multiplier", 35);
    widgets::CircleSlider circle;
    widgets::CubeSlider cube;

    // The loop moves the widget through the base pointer in control, while bind holds the same
    // widget under its own type for bindAs.
    struct Case
    {
        Variant variant;
        juce::Slider* control;
        std::function<void(Variant, PanelStub*, const juce::Identifier&, std::function<void(double)>)> bind;
        double value;
        int written;
    };
    const auto binder = [](auto& control) {
        return [&control](Variant v, PanelStub* p, const juce::Identifier& i, std::function<void(double)> h) {
            bindAs(v, control, p, i, std::move(h));
        };
    };
    // A plain control drops the fraction and then multiplies by 256, so 100.9 becomes 100 and
    // writes 25600. A bipolar one adds 64 first: -64 writes 0, 0 writes 64 * 256 = 16384 and 63
    // writes 127 * 256 = 32512. The high resolution variant only drops the fraction, 12345.9 to
    // 12345.
    const std::vector<Case> cases{
        {Variant::plain, &unidirectional, binder(unidirectional), 100, 25600},
        {Variant::plain, &unidirectional, binder(unidirectional), 100.9, 25600},
        {Variant::plain, list.get(), binder(*list), 20, 5120},
        {Variant::plain, &circle, binder(circle), 100, 25600},
        {Variant::plain, &cube, binder(cube), 0, 0},
        {Variant::bipolar, &duodirectional, binder(duodirectional), -64, 0},
        {Variant::bipolar, &duodirectional, binder(duodirectional), 0, 16384},
        {Variant::bipolar, &duodirectional, binder(duodirectional), 63, 32512},
        {Variant::bipolar, &fade, binder(fade), -64, 0},
        {Variant::bipolar, &fade, binder(fade), 63, 32512},
        {Variant::highRes, &uniHighRes, binder(uniHighRes), 12345.9, 12345},
        {Variant::highRes, &highRes, binder(highRes), 12345.9, 12345},
    };
    for (const auto& c : cases)
    {
        // The control's own range and step are the panel's business: here it
        // takes the value as given.
        c.control->setRange(-100000.0, 100000.0, 0.0);
        // A slider sends nothing when set to the value it already has, so it is first parked one
        // higher, silently, to make the later setValue a real change.
        c.control->setValue(c.value + 1.0, juce::dontSendNotification);
        std::vector<double> heard;
        c.bind(c.variant, &panel, id, [&heard](double x) { heard.push_back(x); });
        // No case expects 1, so a binding that wrote nothing would be noticed even where the
        // expected word is 0.
        sound.setValueFromGui(id, 1);
        c.control->setValue(c.value, juce::sendNotificationSync);
        EXPECT_EQ(rig.read(sound, id), c.written) << c.control->getName() << " " << c.value;
        // The callback hears the slider's value once and untruncated: 100.9 arrives here while
        // 25600 is stored.
        EXPECT_EQ(heard, std::vector<double>{c.value}) << c.control->getName() << " " << c.value;
    }
}

TEST_F(BrennicKnobBindings, WithoutAnObjectOrAnIdentifierOnlyTheCallbackHears)
{
    widgets::UnidirectionalKnob knob;
    knob.setRange(0.0, 127.0, 1.0);
    // The first pass has a valid identifier but no object, the second an object but a null
    // identifier.
    for (auto* p : {&detached, &panel})
    {
        sound.setValueFromGui(id, 7);
        int heard = 0;
        setOnValueChanged(knob, p, p == &panel ? none : id, [&heard](double) { ++heard; });
        // The knob keeps its value between passes, so the target alternates: the first pass goes
        // to 50, the second from 50 to 60. Setting 50 twice would notify nobody.
        knob.setValue(knob.getValue() == 50.0 ? 60.0 : 50.0, juce::sendNotificationSync);
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(rig.read(sound, id), 7);
    }
}

TEST(BrennicControlFactories, TheMultiplierKnobReadsPowersOfTwoWithTheSyncMark)
{
    const juce::StringArray texts{"1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1k", "2k"};
    auto knob = makeListKnob("Multiplier", 35);
    EXPECT_EQ(knob->getName(), "Multiplier");
    EXPECT_EQ(knob->getMinimum(), 0.0);
    EXPECT_EQ(knob->getMaximum(), 35.0);
    ASSERT_TRUE(knob->textFunction && knob->iconFunction);
    std::set<juce::String> marks;
    for (int entry = 0; entry <= 35; ++entry)
    {
        EXPECT_EQ(knob->textFunction(entry), texts[entry % 12]) << entry;
        const juce::Path mark = knob->iconFunction(entry);
        EXPECT_FALSE(mark.isEmpty()) << entry;
        EXPECT_EQ(mark.toString(), widgets::valueGroupIcon(entry).toString()) << entry;
        marks.insert(mark.toString());
        // The mark may change only where a new group of twelve starts, at 12 and 24, which gives
        // three marks for the 36 entries.
        if (entry % 12 != 0)
        {
            EXPECT_EQ(mark.toString(), knob->iconFunction(entry - 1).toString()) << entry;
        }
    }
    EXPECT_EQ(marks.size(), 3u);
    EXPECT_EQ(makeListKnob("CV", 23)->getMaximum(), 23.0);
    EXPECT_NE(makeExtendedSlider(), nullptr);
}

// A box that counts its popups.
struct PopupBox : juce::Component
{
    void open() { ++opened; }
    int opened = 0;
};

TEST(BrennicControlFactories, APostedPopupOpensAfterTheEventAndNotForABoxGoneMeanwhile)
{
    auto kept = std::make_unique<PopupBox>();
    auto gone = std::make_unique<PopupBox>();
    postPopup(*kept, &PopupBox::open);
    postPopup(*gone, &PopupBox::open);
    EXPECT_EQ(kept->opened, 0) << "not while the asking event runs";
    // The box has to go while its message is still queued; delivering first would open it and
    // leave the case untested.
    gone.reset();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(kept->opened, 1);
}
} // namespace
} // namespace linqora::brennic
