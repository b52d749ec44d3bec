/*
 * Builds one page with rows of selectors, each with a preset choice, and below them two rows of
 * filter displays. selectorsPage() moves a running y down the page and passes the final position
 * to addFilterDisplays(), which fills its rows from two tables. Controls get their bounds in
 * add(), before they are configured, so the two radio selectors need a further resized() once
 * their fields and buttons are set.
 */
#include "editor/widgets/gallery/SelectorPages.h"
#include "editor/widgets/gallery/PageContent.h"

#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Selectors.h"

#include <vector>

namespace linqora::widgets::gallery
{
namespace
{
// Places two rows of four displays, 176 px wide with 10 px between them, starting at y. Captions
// lie 2 px under each display.
void addFilterDisplays(PageContent& page, int y)
{
    struct Multimode
    {
        const char* caption;
        int type;
        float cutoff;
        float resonance;
        float gain;
        float combFeedback;
    };
    const Multimode multimodes[] = {
        {"low pass 12 dB, resonance 100", 0, 64.0f, 100.0f, 0.0f, 0.0f},
        {"EQ, gain -30", 8, 70.0f, 3.0f, -30.0f, 0.0f},
        {"band stop", 5, 50.0f, 40.0f, 0.0f, 0.0f},
        {"comb, depth 0.4", 20, 40.0f, 0.0f, 0.0f, 0.4f},
    };
    // Read in step with the table above through i, so it needs at least as many entries as there
    // are displays.
    const int hues[] = {2, 4, 7, 11};
    int x = 10;
    int i = 0;
    for (const auto& m : multimodes)
    {
        auto& display = page.add<vostrel::MultimodeFilterComponent>({x, y, 176, 100});
        display.setHue(hues[i++]);
        display.setFilterType(m.type);
        // A plain field of the graph, written before the setters below so that it is in place for
        // whatever they work out.
        display.graph.combFeedback = m.combFeedback;
        display.setGain(m.gain);
        display.setResonance(m.resonance);
        // The table holds cutoffs in units of 256: 64 becomes 16384 and 70 becomes 17920.
        display.setFrequency(m.cutoff * 256.0f);
        page.caption({x, y + 102, 176, 16}, m.caption);
        x += 186;
    }

    struct Master
    {
        const char* caption;
        int type;
        float resonance;
    };
    const Master masters[] = {
        {"master: 2-pole low pass", 13, 100.0f},
        {"master: notch", 11, 60.0f},
        {"master: low pass notch", 17, 80.0f},
        {"master: off", 7, 0.0f},
    };
    x = 10;
    // A display and its caption take 118 px, which leaves 12 px before the next row.
    y += 130;
    for (const auto& m : masters)
    {
        auto& display = page.add<vostrel::MasterFilterComponent>({x, y, 176, 100});
        display.setHue(1);
        display.setFrequency(60.0f * 256.0f);
        display.setResonance(m.resonance);
        display.setFilterType(m.type);
        page.caption({x, y + 102, 176, 16}, m.caption);
        x += 186;
    }
}
} // namespace

std::unique_ptr<juce::Component> selectorsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "SELECTORS");

    int y = 36;
    page->caption({10, y + 4, 170, 16}, "TriggerModeSelector");
    auto& trigger = page->add<TriggerModeSelector>({180, y, 180, 24});
    trigger.setHue(2);
    trigger.setSelectedIndex(1, false);

    page->caption({400, y + 4, 150, 16}, "label above, gap 2");
    auto& radio = page->add<RadioButtonSelector>({550, y - 16, 200, 50}, "Waveform");
    radio.labelPlacement = 2;
    for (const char* glyph : {"X", "S", "y", "Y", "~"})
        radio.addFontButton(glyph, getVostrelIconFont);
    radio.setHue(5);
    radio.setSelectedIndex(2, false);
    // add() laid the selector out while it had no buttons and the default label placement, so the
    // layout is run again now.
    radio.resized();

    y += 44;
    page->caption({10, y + 2, 170, 16}, "BankButtons");
    auto& banks = page->add<BankButtons>({180, y, 240, 20}, "Sound");
    banks.setHue(9);
    banks.bankButtons[2]->setToggleState(true, juce::dontSendNotification);

    page->caption({440, y + 2, 110, 16}, "grid, 3 columns");
    // This grid reaches from 80 to 152, past the start of the next two rows. They stay clear of it
    // by ending left of x = 550.
    auto& grid = page->add<RadioButtonSelector>({550, y, 200, 72}, "Mode");
    grid.layoutMode = 1;
    grid.labelPlacement = 2;
    grid.columns = 3;
    grid.buttonBounds = {0, 0, 34, 24};
    for (const char* text : {"1", "2", "3", "4", "5", "6"})
        grid.addTextButton(text);
    grid.setHue(13);
    // Indices count from 0, so this picks the button "5".
    grid.setSelectedIndex(4, false);
    grid.resized();

    y += 34;
    page->caption({10, y + 2, 170, 16}, "SelectFilterType");
    const std::vector<int> soundTypes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto& sound = page->add<vostrel::SelectFilterType>({180, y, 350, 20}, soundTypes);
    sound.setHue(3);
    sound.setSelectedFilterType(0);

    y += 30;
    page->caption({10, y + 2, 170, 16}, "master filter types");
    const std::vector<int> masterTypes{7, 11, 12, 13, 14, 15, 16, 17};
    auto& master = page->add<vostrel::SelectFilterType>({180, y, 256, 20}, masterTypes);
    master.setHue(9);
    // Selection is by type number, not by position: 13 is the fourth entry of a list of eight.
    master.setSelectedFilterType(13);

    y += 30;
    page->caption({10, y + 2, 170, 16}, "SelectLFOWaveform");
    auto& lfo = page->add<SelectLFOWaveform>({180, y, 210, 20});
    lfo.setHue(6);
    lfo.setSelectedWaveform(1, false);

    y += 30;
    page->caption({10, y + 2, 170, 16}, "bass drum waveforms");
    auto& sharp = page->add<BassDrumSharpWaveformSelector>({180, y, 120, 50});
    sharp.setHue(1);
    sharp.setSelectedIndex(3);
    auto& three = page->add<BassDrumWaveformSelector>({320, y - 6, 120, 56});
    three.setHue(1);
    three.setSelectedIndex(0);

    y += 62;
    page->add<PanelHeadingLabel>({10, y, 300, 20}, "FILTER DISPLAYS");
    addFilterDisplays(*page, y + 28);
    return page;
}
} // namespace linqora::widgets::gallery
