/*
 * Builds the CV tab on a test processor and checks its sections and pages, its bounds at several
 * sizes, and the route of values between its controls and the kit's CV track. A control is turned
 * with a synchronous notification and the stored word is read back; in the other direction a word
 * is set through the rig or the model and then looked for in the widgets. Menus go to the
 * fixture's runner, which counts them and waits for an answer, so their texts can be compared with
 * no window open. The last test draws both modulator pages to picture files.
 */
#include "models/brennic/editor/panels/CvTab.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/CvPanels.h"
#include "models/brennic/editor/panels/EnvelopePanels.h"
#include "models/brennic/editor/panels/LfoPanels.h"
#include "models/brennic/editor/panels/ModulationTabContent.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/GlobalsDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;
using testing::expectNoNegativeSizes;
using Rect = juce::Rectangle<int>;

// Keeps the tabs' own order, so comparing the result with a whole StringArray checks the order and
// number of the tabs as well as their names.
juce::StringArray tabNamesOf(const vostrel::StaticTabSet& set)
{
    juce::StringArray names;
    for (auto* button : set.buttons.tabButtons)
        names.add(button->getButtonText());
    return names;
}

// Flattens a menu into its item texts, so a test can ask for a source by name without knowing its
// item id.
juce::StringArray menuTextsOf(const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (const auto& item : editor_components::testing::menuItemsOf(menu, false))
        texts.add(item.text);
    return texts;
}

// The base fixture's rig and kit exist before the tab is built on the processor, and the tab is
// destroyed before them.
struct BrennicCvTab : testing::SoundPanelFixture
{
    // A reference into the fixture's kit, so a read here sees what the tab's controls wrote.
    Brennic::Cv& cv = kit.getCv();
    std::unique_ptr<CvTab> tab = std::make_unique<CvTab>(*rig.processor);
};

TEST_F(BrennicCvTab, TheSectionsHoldTheOutputsAndTheModulators)
{
    const char* const titles[] = {"CV OUTPUT A", "CV OUTPUT B", "CV OUTPUT C", "CV OUTPUT D"};
    // The outputs share hues in pairs: A and B have 13, C and D have 14.
    const int hues[] = {13, 13, 14, 14};
    for (int output = 0; output < CvTab::kOutputs; ++output)
    {
        SCOPED_TRACE(output);
        const auto& section = tab->outputs[static_cast<size_t>(output)];
        EXPECT_EQ(section.heading.getText(), titles[output]);
        EXPECT_EQ(tabNamesOf(section), juce::StringArray("CONTROLS"));
        EXPECT_EQ(section.getCurrentTabIndex(), 0);
        CVPanel& panel = tab->outputPanel(output);
        EXPECT_EQ(panel.getOutput(), output);
        EXPECT_EQ(panel.getParentComponent(), &section);
        EXPECT_EQ(panel.hue, hues[output]);
        EXPECT_TRUE(section.isVisible());
    }
    EXPECT_EQ(tab->modulatorsSection.heading.getText(), "MODULATORS");
    EXPECT_EQ(tabNamesOf(tab->modulatorsSection), juce::StringArray("ENV & LFO", "MODULATORS"));
    EXPECT_EQ(tab->modulatorsSection.getCurrentTabIndex(), 0);
    // Tab 0 is current, so its page shows while the other page stays hidden.
    EXPECT_TRUE(tab->envelopesAndLfo().isVisible());
    EXPECT_FALSE(tab->modulators().isVisible());
    EXPECT_TRUE(tab->isOpaque());

    // Each output follows its own type on the unit.
    rig.processor->getBrennicInterface().getGlobals().setOrStoreValue(Cv2Type, 6);
    // The tick lets the new type reach the panels before they are asked. Cv2Type belongs to the
    // output at index 1; the one at index 0, whose type was not touched, must stay grounded.
    rig.tick();
    EXPECT_EQ(tab->outputPanel(1).getDisplayedType(), CVPanel::clock);
    EXPECT_EQ(tab->outputPanel(0).getDisplayedType(), CVPanel::grounded);
}

TEST_F(BrennicCvTab, LayoutAtItsSizes)
{
    // The tab keeps 8 pixels at its edges and 4 between sections: 8 + 365 + 4 = 377, then 377 +
    // 365 + 4 = 746, and 746 + 446 = 1192 leaves 8 at the right. Of the 684 inside, the lower row
    // has half, 342, and the upper row 342 - 4 = 338.
    tab->setSize(1200, 700);
    EXPECT_EQ(tab->outputs[0].getBounds(), Rect(8, 8, 365, 338));
    EXPECT_EQ(tab->outputs[1].getBounds(), Rect(377, 8, 365, 338));
    EXPECT_EQ(tab->outputs[2].getBounds(), Rect(8, 350, 365, 342));
    EXPECT_EQ(tab->outputs[3].getBounds(), Rect(377, 350, 365, 342));
    EXPECT_EQ(tab->modulatorsSection.getBounds(), Rect(746, 8, 446, 684));
    // Under the sections' headings the pages take the rest.
    EXPECT_EQ(tab->outputPanel(0).getBounds(), Rect(0, 24, 365, 314));
    // The heading takes 24 of a section's height: 338 - 24 = 314 for the output, 684 - 24 = 660
    // here.
    EXPECT_EQ(tab->envelopesAndLfo().getBounds(), Rect(0, 24, 446, 660));

    // Narrower than the grid's widest, the outputs share what there is.
    tab->setSize(516, 300);
    // 516 - 16 leaves 500, and (500 - 4) / 2 gives each column 248. The second column ends at 508,
    // so the modulators begin at 512 with no width left.
    EXPECT_EQ(tab->outputs[0].getBounds(), Rect(8, 8, 248, 138));
    EXPECT_EQ(tab->outputs[1].getBounds(), Rect(260, 8, 248, 138));
    EXPECT_EQ(tab->modulatorsSection.getBounds(), Rect(512, 8, 0, 284));

    // 12 is less than the two margins of 8 together, so the widths have to stop at 0 instead of
    // going below it.
    tab->setSize(12, 12);
    for (const auto& section : tab->outputs)
        EXPECT_EQ(section.getWidth(), 0);
    EXPECT_EQ(tab->modulatorsSection.getWidth(), 0);
    expectNoNegativeSizes(*tab, {{0, 0}, {12, 12}, {16, 16}, {100, 50}, {1200, 700}});
}

TEST_F(BrennicCvTab, TheEnvelopesAndLfoPage)
{
    auto& page = tab->envelopesAndLfo();
    page.setSize(446, 600);
    // The envelopes start 4 down and end at 276, a gap of 4 follows, and the LFOs take what is
    // left: 600 - 280 = 320. At a height of 200 the envelopes shrink to 192 and the LFOs start at
    // the bottom edge with no height.
    EXPECT_EQ(page.envelopes.getBounds(), Rect(0, 4, 446, 272));
    EXPECT_EQ(page.lfos.getBounds(), Rect(0, 280, 446, 320));
    page.setSize(300, 200);
    EXPECT_EQ(page.envelopes.getBounds(), Rect(0, 4, 300, 192));
    EXPECT_EQ(page.lfos.getBounds(), Rect(0, 200, 300, 0));
    expectNoNegativeSizes(page, {{0, 0}, {3, 3}, {100, 280}});

    EXPECT_EQ(page.envelopes.heading.getText(), "ENVELOPES");
    EXPECT_EQ(page.lfos.heading.getText(), "LFOs");
    EXPECT_EQ(page.envelopes.getName(), "CVEnvelopes");
    EXPECT_EQ(page.lfos.getName(), "CVLFOs");
    EXPECT_EQ(tabNamesOf(page.envelopes), juce::StringArray("FILTER", "USER"));
    EXPECT_EQ(tabNamesOf(page.lfos), juce::StringArray("LFO 1", "LFO 2"));
    EXPECT_EQ(page.envelopes.getCurrentTabIndex(), 0);
    EXPECT_EQ(page.lfos.getCurrentTabIndex(), 0);

    // One row for each modulator panel. The panels differ in type, so a row holds the plain
    // component and pointers to its two destination boxes.
    struct Case
    {
        juce::Component* panel;
        DestinationBox* a;
        DestinationBox* b;
        int list;
        int hue;
        juce::Identifier destinationA;
    };
    // The source lists do not follow the order on the page: the envelopes have 10 and 11, the LFOs
    // 8 and 9.
    const Case cases[] = {
        {page.filterEnvelope, &page.filterEnvelope->destinationA, &page.filterEnvelope->destinationB, 10, 11,
         CV_Env1Dest1},
        {page.userEnvelope, &page.userEnvelope->destinationA, &page.userEnvelope->destinationB, 11, 11, CV_Env2Dest1},
        {page.lfo1, &page.lfo1->destinationA, &page.lfo1->destinationB, 8, 12, CV_Lfo1Dest1},
        {page.lfo2, &page.lfo2->destinationA, &page.lfo2->destinationB, 9, 12, CV_Lfo2Dest1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.destinationA.toString());
        for (DestinationBox* box : {c.a, c.b})
        {
            EXPECT_EQ(box->getPage(), 5);
            EXPECT_EQ(box->getSourceType(), c.list);
        }
        EXPECT_EQ(c.a->getDestination(), c.destinationA);
        // The row knows the panel as a plain component, so its hue is reached by a dynamic cast to
        // HasHue.
        EXPECT_EQ(dynamic_cast<widgets::HasHue*>(c.panel)->hue, c.hue);
    }
    EXPECT_EQ(page.lfo1->multiplierKnob->getMaximum(), 23);
    EXPECT_EQ(page.lfo2->multiplierKnob->textFunction(23), "2k");

    // The panels edit the CV track.
    rig.tick();
    // The speed is stored with 64 added, so 10 becomes 74 << 8, or 0x4A00. The attack below has no
    // offset and is stored as 33 << 8.
    page.lfo2->speedKnob.setValue(10, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_Lfo2Speed), (10 + 64) << 8);
    page.userEnvelope->attackBox.setValue(33, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_Env2Attack), 33 << 8);
    rig.fromUnit(cv, CV_Env1Decay, 44 << 8);
    EXPECT_EQ(page.filterEnvelope->decayBox.getValue(), 44);

    // Each envelope's menu offers the sources that may modulate it.
    page.setSize(446, 600);
    // The checks above left the page small, so it has its full size again before its controls are
    // pressed.
    page.setVisible(true);
    struct MenuCase
    {
        SoundPanel* panel;
        juce::Component* control;
        // Texts the menu must hold, then texts it must not hold. Other items are not looked at.
        juce::StringArray offered, left;
    };
    // The relation is not mutual: the filter envelope may take the user envelope as a source, but
    // the user envelope may not take the filter envelope.
    const MenuCase menus[] = {
        {page.filterEnvelope, &page.filterEnvelope->attackBox, {"LFO 1", "User Envelope", "LFO 2", "Performance"},
         {"Filter Envelope"}},
        {page.userEnvelope, &page.userEnvelope->attackBox, {"LFO 2", "Performance"},
         {"Filter Envelope", "LFO 1", "User Envelope"}},
        {page.lfo1, &page.lfo1->speedKnob, {"Performance"}, {"LFO 1", "LFO 2", "Filter Envelope"}},
    };
    for (const auto& m : menus)
    {
        const int before = runner.shown;
        press(*m.panel, *m.control, juce::ModifierKeys::rightButtonModifier);
        // Asserted because without a new menu runner.last would not describe this panel's menu.
        ASSERT_EQ(runner.shown, before + 1);
        // The menu's page is 6, although the destination boxes on the same panels use page 5.
        EXPECT_EQ(m.panel->getPopupMenu().getPage(), 6);
        const auto texts = menuTextsOf(runner.last);
        for (const auto& text : m.offered)
            EXPECT_TRUE(texts.contains(text)) << text << " in " << texts.joinIntoString("|");
        for (const auto& text : m.left)
            EXPECT_FALSE(texts.contains(text)) << text << " in " << texts.joinIntoString("|");
        // An answer of 0 closes the menu without a choice, so the next panel starts with none
        // open.
        runner.answer(0);
    }
}

TEST_F(BrennicCvTab, TheModulatorsPage)
{
    auto& page = tab->modulators();
    page.setSize(446, 700);
    // Velocity and aftertouch are 192 high with gaps of 4, and the tabs take the rest: 700 - 396 =
    // 304. At a height of 300 the aftertouch is cut to 296 - 200 = 96 and the tabs have no height.
    EXPECT_EQ(page.velocity.getBounds(), Rect(0, 4, 446, 192));
    EXPECT_EQ(page.aftertouch.getBounds(), Rect(0, 200, 446, 192));
    EXPECT_EQ(page.tabs.getBounds(), Rect(0, 396, 446, 304));
    page.setSize(200, 300);
    EXPECT_EQ(page.velocity.getBounds(), Rect(0, 4, 200, 192));
    EXPECT_EQ(page.aftertouch.getBounds(), Rect(0, 200, 200, 96));
    EXPECT_EQ(page.tabs.getBounds(), Rect(0, 300, 200, 0));
    expectNoNegativeSizes(page, {{0, 0}, {3, 3}, {100, 199}, {100, 393}});

    EXPECT_EQ(page.velocity.heading.getText(), "VELOCITY");
    EXPECT_EQ(page.aftertouch.heading.getText(), "AFTERTOUCH");
    EXPECT_EQ(page.tabs.heading.getText(), "");
    EXPECT_EQ(tabNamesOf(page.tabs), juce::StringArray("MOD WHEEL", "PITCH BEND", "BREATH"));
    EXPECT_EQ(page.tabs.getCurrentTabIndex(), 0);
    // contents runs velocity, aftertouch, then the three tabs from left to right. The lookup table
    // below is indexed the same way, so both must keep this order.
    EXPECT_EQ(page.velocity.getContent(), page.contents[0]);
    EXPECT_EQ(page.aftertouch.getContent(), page.contents[1]);

    using Lookup = const juce::Identifier& (*)(unsigned);
    // The expected identifiers come from the model's own lookups by slot, so the page is compared
    // with the model and not with a second copy of its names.
    const std::pair<Lookup, Lookup> lookups[] = {
        {&Brennic::getCvVelocityDestinationIdentifier, &Brennic::getCvVelocityDepthIdentifier},
        {&Brennic::getCvAftertouchDestinationIdentifier, &Brennic::getCvAftertouchDepthIdentifier},
        {&Brennic::getCvModWheelDestinationIdentifier, &Brennic::getCvModWheelDepthIdentifier},
        {&Brennic::getCvPitchBendDestinationIdentifier, &Brennic::getCvPitchBendDepthIdentifier},
        {&Brennic::getCvBreathDestinationIdentifier, &Brennic::getCvBreathDepthIdentifier}};
    for (size_t s = 0; s < CvTab::kSources; ++s)
    {
        ModulationTabContent& content = *page.contents[s];
        SCOPED_TRACE(content.getName());
        EXPECT_EQ(content.getPage(), ModulationTabContent::Page::cv);
        EXPECT_EQ(content.getSlotCount(), 5);
        EXPECT_EQ(content.hue, 10);
        for (unsigned slot = 0; slot < 5; ++slot)
        {
            EXPECT_EQ(content.destinationOf(static_cast<int>(slot)).getPage(), 5);
            EXPECT_EQ(content.destinationOf(static_cast<int>(slot)).getSourceType(), 12);
            EXPECT_EQ(content.destinationOf(static_cast<int>(slot)).getDestination(), lookups[s].first(slot));
            EXPECT_EQ(content.depthIdOf(static_cast<int>(slot)), lookups[s].second(slot));
        }
        // Velocity alone has a bipolar parameter; the other four sources must report a null
        // identifier.
        EXPECT_EQ(content.getBipolarId(), s == 0 ? CV_VelocityBipolar : juce::Identifier());
    }
    // Spelled out once without the lookups: slots count from 0, so slot 3 is the one named D.
    EXPECT_EQ(page.contents[3]->destinationOf(3).getDestination(), CV_PitchBendDDestination);
    EXPECT_EQ(page.contents[3]->depthIdOf(3), CV_PitchBendDDepth);

    // A depth turned on the pitch bend page reaches its CV parameter.
    rig.tick();
    // Depths are stored with 128 added, so 10 becomes 138 << 8, or 0x8A00.
    page.contents[3]->depthOf(3).setValue(10, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_PitchBendDDepth), (10 + 128) << 8);
}

TEST(BrennicPanelPictures, TheCvTab)
{
    // The desktop does not own its default look and feel, so this local has to be withdrawn before
    // the function ends. The inner scope destroys the tab and the rig first, while the look they
    // draw with still exists.
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        auto& globals = rig.processor->getBrennicInterface().getGlobals();
        const std::pair<juce::Identifier, int> settings[] = {
            {Cv1Type, 1},        {Cv1NoteVoltage2, 8000}, {Cv2Type, 3},           {Cv2ValueVoltageMax, 5000},
            {Cv3Type, 4},        {Cv3TrigLength, 30},     {Cv3TrigLevel, 5000},   {Cv4Type, 6},
            {Cv4TrigLength, 60}, {Cv4TrigLevel, 10000}};
        for (const auto& [id, value] : settings)
            globals.setOrStoreValue(id, value);
        CvTab tab(*rig.processor);
        tab.setSize(1200, 700);
        // The values were stored before the tab was built; the tick lets the panels settle on them
        // before the first picture.
        rig.tick();
        widgets::testing::writePicture(tab, "cv-tab-env-lfo.png");
        tab.modulatorsSection.setCurrentTabIndex(1);
        widgets::testing::writePicture(tab, "cv-tab-modulators.png");
    }
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
