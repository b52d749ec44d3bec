/*
 * Builds three pages that show knobs and sliders at fixed values. Each builder makes a PageContent
 * and calls its add(), which constructs a control, gives it bounds, makes it visible and keeps
 * ownership, then returns a reference through which the control is set up. The bounds come first,
 * so a control's resized() has already run before its hue or value is set. Running x and y offsets
 * hold the layout, so inserting a control and its step shifts those placed after it until the
 * offset is next reset.
 */
#include "editor/widgets/gallery/KnobPages.h"
#include "editor/widgets/gallery/PageContent.h"

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobValueTexts.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/MixerControls.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/ReverbDecayKnob.h"
#include "editor/widgets/StockValueTexts.h"
#include "editor/widgets/TextBoxSliders.h"
#include "editor/widgets/VerticalSlider.h"

#include <vector>

namespace linqora::widgets::gallery
{
namespace
{
// The controls' captions sit centred under them.
void caption(PageContent& page, juce::Rectangle<int> bounds, const juce::String& text)
{
    // PageContent::caption() returns the label it has just added, so the alignment is changed on
    // the finished child.
    page.caption(bounds, text).setJustificationType(juce::Justification::centred);
}

// Gives an upright triangle in a unit square: corners (0, 1), (0.5, 0) and (1, 1), with the tip on
// top because y grows downwards. The argument is ignored, so the picture is the same for each
// value.
juce::Path triangleIcon(double)
{
    juce::Path p;
    p.addTriangle(0.0f, 1.0f, 0.5f, 0.0f, 1.0f, 1.0f);
    return p;
}
} // namespace

std::unique_ptr<juce::Component> knobsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "KNOBS");
    struct Plain
    {
        const char* caption;
        bool bipolar;
        double value;
        int hue;
        float highlight;
        bool enabled;
    };
    // One row per knob, from left to right. "device change" and "half faded" have the same value
    // and hue and differ just in highlight, 1.0 against 0.5. Bipolar rows take values from -64 to
    // 63, the others from 0 to 127.
    const Plain plain[] = {
        {"0..127 at 0", false, 0, 4, 0.0f, true},   {"at 64", false, 64, 4, 0.0f, true},
        {"at 127", false, 127, 4, 0.0f, true},      {"-64..63 at 0", true, 0, 11, 0.0f, true},
        {"at -64", true, -64, 11, 0.0f, true},      {"at 63", true, 63, 11, 0.0f, true},
        {"device change", false, 90, 2, 1.0f, true}, {"half faded", false, 90, 2, 0.5f, true},
        {"disabled", true, 20, 11, 0.0f, false},
    };
    int x = 10;
    for (const auto& k : plain)
    {
        // The flag only picks the type to construct; the setup below is common and goes through
        // the base pointer. The page owns the knob, so this pointer must not be deleted.
        BaseKnob* knob = nullptr;
        if (k.bipolar)
            knob = &page->add<DuodirectionalKnob>({x, 36, 60, 60}, "k");
        else
            knob = &page->add<UnidirectionalKnob>({x, 36, 60, 60}, "k");
        knob->setHue(k.hue);
        knob->setValueFromModel(k.value, juce::dontSendNotification);
        // Written after setValueFromModel(), so the table's figure is what stays, whatever that
        // call does to the highlight.
        knob->changeHighlight = k.highlight;
        knob->setEnabled(k.enabled);
        // The caption is 70 px wide and starts 5 px left of the 60 px knob, which centres it. With
        // a step of 70, neighbouring captions meet but don't overlap: 5 to 75, then 75 to 145.
        caption(*page, {x - 5, 98, 70, 14}, k.caption);
        x += 70;
    }

    // The second row starts again at the left edge. Its controls differ in type and setup, so each
    // is built by itself and x is advanced in between.
    x = 10;
    auto& range = page->add<UnidirectionalKnob>({x, 130, 60, 60}, "k");
    range.setHue(6);
    range.setValueFromModel(64, juce::dontSendNotification);
    range.setModulationValues(-0.2f, 0.3f);
    caption(*page, {x - 5, 192, 70, 14}, "mod. range");
    x += 70;
    auto& depth = page->add<UnidirectionalKnob>({x, 130, 60, 60}, "k");
    depth.setHue(6);
    depth.setValueFromModel(64, juce::dontSendNotification);
    depth.modulationDepth = 0.1f;
    caption(*page, {x - 5, 192, 70, 14}, "mod. depth");
    x += 70;
    auto& list = page->add<ListKnob>({x, 130, 60, 60}, "list", 3,
                                     [](double v) { return BaseKnob::rangeStepText(v); }, triangleIcon);
    list.setHue(8);
    list.setValueFromModel(2, juce::dontSendNotification);
    caption(*page, {x - 5, 192, 70, 14}, "list knob");
    x += 70;
    // The function is wrapped before the call, so add() forwards a ready std::function to the
    // constructor.
    auto& icon = page->add<UniversalKnob>({x, 130, 60, 60}, std::function<juce::Path(double)>(valueGroupIcon));
    icon.setHue(8);
    icon.setValueFromModel(14, juce::dontSendNotification);
    caption(*page, {x - 5, 192, 70, 14}, "icon knob");
    x += 70;
    auto& multiplier = page->add<UnidirectionalKnob>({x, 130, 60, 60}, "k");
    // The helper's juce::String is turned into a std::string for the formatter.
    multiplier.valueFormatter = [](int v) { return multiplierValueText(v).toStdString(); };
    multiplier.setHue(8);
    multiplier.setValueFromModel(78, juce::dontSendNotification);
    caption(*page, {x - 5, 192, 70, 14}, "multiplier");
    x += 70;
    auto& highRes = page->add<HighResKnob>({x, 130, 60, 60}, "k");
    highRes.setHue(13);
    // That is 16544, far beyond the 0 to 127 of the plain knobs, and it goes in through a setter
    // of its own.
    highRes.setHighResValue(16384 + 160);
    caption(*page, {x - 5, 192, 70, 14}, "high res.");
    x += 70;
    auto& uniHighRes = page->add<UniHighResKnob>({x, 130, 60, 60}, "k");
    uniHighRes.setHue(13);
    // The field and the slider value are set separately and must agree. Read as 8.8 fixed point,
    // 384 is 384 / 256 = 1.5. The value is set without a notification, so valueChanged() is called
    // directly, once both numbers are in place.
    uniHighRes.highResValue = 384;
    uniHighRes.setValueFromModel(384, juce::dontSendNotification);
    uniHighRes.valueChanged();
    caption(*page, {x - 5, 192, 70, 14}, "8.8 value");
    x += 70;
    // These two are 80 px high instead of 60: they start 10 px above the row and end 10 px below
    // it, at 200, so their captions sit at 202 instead of 192.
    auto& decay = page->add<ReverbDecayKnob>({x, 120, 60, 80});
    decay.setHue(15);
    decay.setValue(90, juce::dontSendNotification);
    caption(*page, {x - 5, 202, 70, 14}, "reverb decay");
    x += 70;
    auto& endless = page->add<ReverbDecayKnob>({x, 120, 60, 80});
    endless.setHue(15);
    // The range is extended to 128 before the value is set, so that 128 is within it when it
    // arrives.
    endless.setRange(1.0, 128.0, 1.0);
    endless.setValue(128, juce::dontSendNotification);
    caption(*page, {x - 5, 202, 70, 14}, "decay Inf");
    // Shown at rest, not just changed by the device.
    for (BaseKnob* knob : std::vector<BaseKnob*>{&range, &depth, &list, &icon, &multiplier, &highRes, &uniHighRes})
        knob->changeHighlight = 0.0f;
    return page;
}

std::unique_ptr<juce::Component> slidersPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "SLIDERS");
    int x = 10;
    for (const int hue : {1, 5, 12})
    {
        auto& fader = page->add<VerticalSlider>({x, 36, 40, 160}, "Level", std::make_unique<VerticalSlider::ExtendedSlider>());
        // The fader and the slider inside it each take a hue, so both are set. The value is
        // derived from the hue to give three heights: 30 + 7 = 37, 30 + 35 = 65 and 30 + 84 = 114.
        fader.setHue(hue);
        fader.slider->setHue(hue);
        fader.setValue(30 + hue * 7, juce::dontSendNotification);
        x += 50;
    }
    auto& lit = page->add<VerticalSlider>({x, 36, 40, 160}, "Lit", std::make_unique<VerticalSlider::ExtendedSlider>());
    lit.slider->setHue(5);
    lit.slider->changeHighlight = 0.6f;
    lit.setValue(100, juce::dontSendNotification);
    x += 60;

    for (const double value : {-64.0, 0.0, 40.0})
    {
        // All three share one x and are stacked by value. The cast comes before the division, so
        // -64, 0 and 40 give y = 40, 72 and 92; the last ends at 112, above the caption at 120.
        auto& pan = page->add<PanSlider>({x, 40 + static_cast<int>(value + 64) / 2, 100, 20});
        pan.setValue(value, juce::dontSendNotification);
    }
    caption(*page, {x, 120, 100, 14}, "pan");
    x += 120;
    for (const double value : {127.0, 64.0, 0.0})
    {
        auto& volume = page->add<VolumeSlider>({x, 40, 20, 100});
        volume.setValue(value, juce::dontSendNotification);
        x += 28;
    }
    // x has moved on by 3 * 28 = 84 px, so going back by 84 puts the caption under the three
    // sliders.
    caption(*page, {x - 84, 142, 84, 14}, "volume");
    auto& mute = page->add<ChannelButton>({x, 40, 24, 20});
    mute.setToggleState(true, juce::dontSendNotification);
    page->add<ChannelButton>({x, 66, 24, 20});
    x += 40;

    auto& horizontal = page->add<juce::Slider>({x, 40, 140, 20});
    horizontal.setSliderStyle(juce::Slider::LinearHorizontal);
    horizontal.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    // The range must precede the value: a juce::Slider limits a value to its current range, and
    // the default one ends at 10, so 80 would be cut down.
    horizontal.setRange(0.0, 127.0, 1.0);
    horizontal.setValue(80, juce::dontSendNotification);
    auto& twoValue = page->add<juce::Slider>({x, 70, 140, 24});
    twoValue.setSliderStyle(juce::Slider::TwoValueHorizontal);
    twoValue.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    twoValue.setRange(0.0, 127.0, 1.0);
    // The lower thumb comes first. As above, the range is already set, so neither 30 nor 90 is
    // limited.
    twoValue.setMinAndMaxValues(30, 90, juce::dontSendNotification);

    int y = 110;
    auto& box = page->add<TextBoxSlider>({x, y, 60, 20});
    box.boxSize = 2;
    box.setHue(3);
    box.setValue(100, juce::dontSendNotification);
    auto& bipolar = page->add<TextBoxSlider>({x + 70, y, 60, 20});
    bipolar.boxSize = 2;
    bipolar.setHue(3);
    bipolar.setRange(-64.0, 63.0, 1.0);
    bipolar.setValue(0, juce::dontSendNotification);
    y += 26;
    auto& fixed = page->add<HighResultionTextBoxSlider>({x, y, 60, 20});
    fixed.boxSize = 2;
    fixed.setHue(10);
    fixed.setValue(384, juce::dontSendNotification);
    auto& word = page->add<TextBoxSlider>({x + 70, y, 60, 20});
    word.boxSize = 2;
    word.setHue(10);
    word.setSpecialText("INF");
    word.setEnabled(false);
    y += 26;
    auto& withIcon = page->add<TextBoxSlider>({x, y, 60, 20}, triangleIcon);
    withIcon.boxSize = 2;
    withIcon.setHue(7);
    withIcon.setValue(42, juce::dontSendNotification);
    // The bar is 10 px high in a 20 px row, so 5 px down centres it beside the box to its left.
    auto& bar = page->add<ModulationSlider>({x + 70, y + 5, 60, 10});
    bar.setHue(7);
    bar.setValue(42);
    bar.setModulationValues(-0.2f, 0.3f);
    y += 26;
    // A plain slider with increment and decrement buttons: the look-and-feel's chevrons.
    auto& stepper = page->add<juce::Slider>({x, y, 130, 20}, juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft);
    stepper.setRange(0.0, 127.0, 1.0);
    stepper.setValue(64, juce::dontSendNotification);
    return page;
}

std::unique_ptr<juce::Component> drawnSlidersPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "DRAWN SLIDERS");
    // Three rows follow, each with the same three values and then a modulated example. With a step
    // of 76 the fourth control starts at 238 and ends at 308.
    int x = 10;
    const double values[] = {0, 64, 127};
    for (const double value : values)
    {
        auto& circle = page->add<CircleSlider>({x, 36, 70, 90}, 0);
        circle.setHue(2);
        circle.setValue(value, juce::dontSendNotification);
        x += 76;
    }
    auto& modulatedCircle = page->add<CircleSlider>({x, 36, 70, 90}, 0);
    modulatedCircle.setHue(2);
    modulatedCircle.setValue(40, juce::dontSendNotification);
    modulatedCircle.setModulationValues(0.3f, 0.0f);
    x = 10;
    for (const double value : values)
    {
        auto& cube = page->add<CubeSlider>({x, 136, 70, 90}, 0);
        cube.setHue(5);
        cube.setValue(value, juce::dontSendNotification);
        x += 76;
    }
    auto& modulatedCube = page->add<CubeSlider>({x, 136, 70, 90}, 0);
    modulatedCube.setHue(5);
    modulatedCube.setValue(40, juce::dontSendNotification);
    modulatedCube.setModulationValues(0.3f, 0.0f);
    x = 10;
    for (const double value : values)
    {
        auto& drive = page->add<OverdriveSlider>({x, 236, 70, 90});
        drive.setHue(14);
        drive.setValue(value, juce::dontSendNotification);
        x += 76;
    }
    auto& modulatedDrive = page->add<OverdriveSlider>({x, 236, 70, 90});
    modulatedDrive.setHue(14);
    modulatedDrive.setValue(30, juce::dontSendNotification);
    modulatedDrive.setModulationValues(0.4f, 0.0f);
    // The fade sliders form a block of their own, to the right of the rows that end at 308.
    x = 330;
    for (const double value : {-64.0, -20.0, 0.0, 40.0, 63.0})
    {
        auto& fade = page->add<FadeSlider>({x, 36, 60, 60});
        fade.setHue(16);
        fade.setValueFromModel(value, juce::dontSendNotification);
        // Cleared after the value is set, for the same reason as in knobsPage(): the slider is to
        // be shown at rest.
        fade.changeHighlight = 0.0f;
        x += 66;
    }
    return page;
}
} // namespace linqora::widgets::gallery
