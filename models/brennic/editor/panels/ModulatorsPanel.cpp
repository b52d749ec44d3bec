/*
 * Builds five FX modulation pages, one per source, and a row of buttons that swaps them in a
 * single viewport. The constructor makes the pages, sets up their destination boxes, binds them,
 * colours and sizes them, and only then wires the buttons and shows the first page. A click calls
 * show, which changes the viewed page alone, as the panel owns the pages throughout.
 */
#include "models/brennic/editor/panels/ModulatorsPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/ModulationKeys.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
constexpr int kRowHeight = 20;

struct SourceInfo
{
    const char* title;
    const char* button;
    int width;
    ModulationSource source;
};

// The rows follow the order of ModulatorsPanel::Source, as pages, buttons and button widths are
// found here by the same index.
const SourceInfo kSources[ModulatorsPanel::sourceCount] = {
    {"VELOCITY", "Velocity", 48, ModulationSource::velocity},
    {"AFTERTOUCH", "Aftertouch", 56, ModulationSource::aftertouch},
    {"MOD WHEEL", "Mod Wheel", 64, ModulationSource::modWheel},
    {"PITCH BEND", "Pitch Bend", 64, ModulationSource::pitchBend},
    {"BREATH", "Breath", 52, ModulationSource::breath},
};
} // namespace

ModulatorsPanel::ModulatorsPanel(BrennicAudioProcessor& processor)
{
    Brennic::Fx& fx = processor.getKit().getFx();
    for (size_t i = 0; i < pages.size(); ++i)
    {
        pages[i] = std::make_unique<FxModulationTabContent>(processor, fx);
        pages[i]->setName(juce::translate(kSources[i].title));
        buttons[i] = std::make_unique<widgets::ColorfulActionButton>(juce::translate(kSources[i].button),
                                                                     juce::String());
    }

    for (auto& page : pages)
    {
        for (int slot = 0; slot < page->getSlotCount(); ++slot)
        {
            page->destinationOf(slot).setPage(kBoxPage);
            page->destinationOf(slot).setSourceType(kBoxSourceType);
        }
    }
    // Slots A..E in order, and the velocity's bipolar switch.
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->bindSource(fxModulationKeys(), kSources[i].source);
    for (auto& page : pages)
    {
        page->setHue(kHue);
        // The panel's resized fits only the viewport, so a page keeps this size and scrolls when
        // the viewport is smaller.
        page->setSize(kPageWidth, kPageHeight);
    }

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = *buttons[i];
        addAndMakeVisible(button);
        button.setRadioGroupId(kButtonGroup);
        button.setClickingTogglesState(true);
        button.setHue(kHue);
        button.onClick = [this, i] { show(static_cast<Source>(i)); };
    }

    addAndMakeVisible(viewport);
    // False leaves the page's ownership with the panel; the viewport would otherwise delete it
    // when another is shown.
    viewport.setViewedComponent(pages[velocity].get(), false);
    buttonOf(velocity).setToggleState(true, juce::dontSendNotification);
}

ModulatorsPanel::~ModulatorsPanel()
{
    // The viewport must not hold on to a page that goes before it.
    viewport.setViewedComponent(nullptr, false);
}

void ModulatorsPanel::show(Source source)
{
    viewport.setViewedComponent(&pageOf(source), false);
    resized();
}

void ModulatorsPanel::paint(juce::Graphics& g)
{
    const int width = std::max(0, getWidth() - 2 * kMargin);
    const int height = std::max(0, getHeight() - 2 * kMargin);
    g.setColour(widgets::hueColoursOf(*this, kHue).dark);
    g.fillRect(kMargin, kMargin, width, height);
}

void ModulatorsPanel::resized()
{
    const int width = std::max(0, getWidth() - 2 * kMargin);
    const int height = std::max(0, getHeight() - 2 * kMargin);
    const int row = std::min(height, kRowHeight);
    int x = kMargin;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // Buttons at the right end give way first: in a panel 280 wide the first four end at 240,
        // so the last gets 272 - 240 = 32 instead of 52, and with nothing left a width is 0.
        const int w = std::min(kMargin + width - x, kSources[i].width);
        buttons[i]->setBounds(x, kMargin, w, row);
        x += w;
    }
    viewport.setBounds(kMargin, kMargin + row, width, height - row);
}
} // namespace linqora::brennic
