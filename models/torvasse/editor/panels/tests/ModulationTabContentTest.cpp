// The velocity and aftertouch modulation pages: which slots a source name
// picks, the depth knobs both ways, their glow, the boxes and the layout.

#include "models/torvasse/editor/panels/ModulationTabContent.h"

#include "models/torvasse/editor/panels/tests/ModulationTesting.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

namespace linqora::torvasse
{
namespace
{
using testing::readMenu;

struct TorvasseModulationPageTest : testing::ModulationFixture
{
    // The page gets its slots from the source name in the constructor and needs no separate
    // binding call. The closing tick brings the stored values to the knobs.
    std::unique_ptr<ModulationTabContent> make(const juce::String& source)
    {
        auto page = std::make_unique<ModulationTabContent>(*rig.processor, source, sound);
        page->setSize(400, 200);
        page->setVisible(true);
        tick();
        return page;
    }
};

TEST_F(TorvasseModulationPageTest, TheSourceNamePicksTheSlots)
{
    struct Case
    {
        const char* source;
        std::vector<juce::Identifier> destinations, depths;
    };
    // The names are spelled out instead of being fetched from the model's lookup functions, so an
    // error in those functions would show up here.
    const std::vector<juce::Identifier> velocityDestinations{
        "Sound_VelocityADestination", "Sound_VelocityBDestination", "Sound_VelocityCDestination",
        "Sound_VelocityDDestination"};
    const std::vector<juce::Identifier> velocityDepths{"Sound_VelocityADepth", "Sound_VelocityBDepth",
                                                       "Sound_VelocityCDepth", "Sound_VelocityDDepth"};
    // The match is exact: only "AFTERTOUCH" in capitals picks the aftertouch slots. Other
    // spellings and the empty name fall back to velocity.
    const Case cases[] = {
        {"AFTERTOUCH",
         {"Sound_AftertouchADestination", "Sound_AftertouchBDestination", "Sound_AftertouchCDestination",
          "Sound_AftertouchDDestination"},
         {"Sound_AftertouchADepth", "Sound_AftertouchBDepth", "Sound_AftertouchCDepth", "Sound_AftertouchDDepth"}},
        {"VELOCITY", velocityDestinations, velocityDepths},
        {"Aftertouch", velocityDestinations, velocityDepths},
        {"", velocityDestinations, velocityDepths},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        auto page = make(c.source);
        // The loop below indexes four boxes, so any other count has to end the test first.
        ASSERT_EQ(page->destinationBoxes.size(), 4u);
        EXPECT_EQ(page->depthIds, c.depths);
        for (size_t k = 0; k < 4; ++k)
        {
            // Slots count from 0 in the lists but from 1 in the texts, so slot 0 is captioned
            // "Destination 1".
            const juce::String n(static_cast<int>(k) + 1);
            EXPECT_EQ(page->destinationBoxes[k]->getDestinationParameter(), c.destinations[k]);
            EXPECT_EQ(page->destinationCaptions[k]->getText(), "Destination " + n);
            EXPECT_EQ(page->depthCaptions[k]->getText(), "Depth " + n);
            EXPECT_EQ(page->depthKnobs[k]->getName(), "Depth " + n);
            EXPECT_EQ(page->depthKnobs[k]->getMinimum(), -128.0);
            EXPECT_EQ(page->depthKnobs[k]->getMaximum(), 127.0);
        }
    }
}

TEST_F(TorvasseModulationPageTest, DepthsBothWays)
{
    struct Case
    {
        const char* source;
        size_t slot;
        double user;
        int sent;
        int unit;
        double shown;
    };
    // A depth is stored as value + 128 in the high byte: 1 is sent as 129 << 8, and 127 as 255 <<
    // 8, which is 65280. Reading drops the low byte, so 33000, or 128 * 256 + 232, shows 0, and
    // 120 << 8 shows -8.
    const Case cases[] = {
        {"VELOCITY", 1, -128.0, 0, 32768, 0.0}, {"VELOCITY", 1, 1.0, 129 << 8, 33000, 0.0},       {"VELOCITY", 1, 127.0, 65280, 0, -128.0},
        {"VELOCITY", 0, 0.0, 32768, 65280, 127.0},    {"VELOCITY", 3, 5.0, 133 << 8, 120 << 8, -8.0},
        {"AFTERTOUCH", 2, -1.0, 127 << 8, 0x80FF, 0.0}, {"AFTERTOUCH", 3, 64.0, 192 << 8, 1 << 8, -127.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.source) + " " + juce::String(static_cast<int>(c.slot)) + " "
                     + juce::String(c.user));
        auto page = make(c.source);
        auto& knob = *page->depthKnobs[c.slot];
        const auto& id = page->depthIds[c.slot];
        // Puts the knob somewhere else in silence, because setting a slider to the value it
        // already has sends nothing.
        knob.setValue(c.user == 0.0 ? 1.0 : 0.0, juce::dontSendNotification);
        knob.setValue(c.user, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, id), c.sent);
        tick();
        EXPECT_EQ(value(sound, id), c.sent);

        sound.setValueFromMachine(id, c.unit, false);
        tick();
        EXPECT_DOUBLE_EQ(knob.getValue(), c.shown);
        // An echo would show here: the 0 displayed for 33000 would be written back as 32768.
        EXPECT_EQ(value(sound, id), c.unit) << "a shown value is not sent back";
    }
}

TEST_F(TorvasseModulationPageTest, AChangedDepthGlowsForThirtyTicks)
{
    auto page = make("VELOCITY");
    auto& knob = *page->depthKnobs[2];
    knob.changeHighlight = -1.0f;
    // 200 << 8 stands for a depth of 72. The slot number is the same zero-based one that picked
    // the knob above.
    sound.setValueFromMachine(Torvasse::getSoundVelocityDepthIdentifier(2), 200 << 8, false);
    tick();
    EXPECT_FLOAT_EQ(knob.changeHighlight, 1.0f);
    // The page's timer is called by hand to run the fade, which must last through 29 calls and be
    // over at the thirtieth.
    for (int t = 0; t < 29; ++t)
        page->timerCallback();
    EXPECT_GT(knob.changeHighlight, 0.0f);
    page->timerCallback();
    EXPECT_LE(knob.changeHighlight, 1e-5f);
    EXPECT_LT(page->depthKnobs[0]->changeHighlight, 1.0f) << "only the changed slot lights up";
}

TEST_F(TorvasseModulationPageTest, EachBoxOffersTheMachineFirstAndTheLfoLast)
{
    // The first section is named after the sound's machine, so the type is set before the page
    // builds its boxes.
    sound.setValueFromMachine(Sound_MachineType, 9, false);
    auto page = make("VELOCITY");
    for (const auto& box : page->destinationBoxes)
    {
        EXPECT_EQ(box->sectionSet, ModulationTabContent::kSectionSet);
        const auto titles = readMenu(*box->comboBox.getRootMenu()).titles();
        // The LFO section is offered here and comes last, unlike in the LFO panel's own box, which
        // leaves it out.
        EXPECT_EQ(titles, (std::vector<juce::String>{"CH Classic", "Sample", "Filter", "Amp", "Lfo"}));
        EXPECT_EQ(box->comboBox.getText(), "None");
    }
}

TEST_F(TorvasseModulationPageTest, LayoutAt400By200)
{
    auto page = make("VELOCITY");
    // Slots run down the left half and then down the right: 0 and 1 start at x = 8, 2 and 3 at x =
    // 204, and the second row's captions sit at y = 100. Within a slot the depth follows the
    // destination, whose caption ends at 8 + 102 = 110, where the knob begins.
    EXPECT_EQ(page->depthKnobs[0]->getBounds(), juce::Rectangle<int>(110, 48, 90, 28));
    EXPECT_EQ(page->destinationBoxes[2]->getBounds(), juce::Rectangle<int>(204, 30, 94, 28));
    EXPECT_EQ(page->depthCaptions[3]->getBounds(), juce::Rectangle<int>(302, 100, 90, 16));
    EXPECT_EQ(page->destinationCaptions[1]->getBounds(), juce::Rectangle<int>(8, 100, 102, 16));
    EXPECT_EQ(page->depthKnobs[0]->valueLabelPosition, juce::Justification(juce::Justification::centredRight));
}

TEST_F(TorvasseModulationPageTest, ARightClickOpensNoMenu)
{
    // Comes before the scope that refers to it, so it is still there when that scope ends.
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    auto page = make("VELOCITY");
    auto& knob = *page->depthKnobs[0];
    // The click is tried on the knob and then on the page, as either could open a menu. The page's
    // point (150, 60) lies inside the first knob, which covers 110 to 200 and 48 to 76.
    knob.mouseDown(editor_components::testing::clickAt(knob, {45, 14}, juce::ModifierKeys::rightButtonModifier));
    page->mouseDown(editor_components::testing::clickAt(*page, {150, 60}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseModulationPageTest, Picture)
{
    // 180 << 8 shows as a depth of 52. Both values are set before the page is made, so its first
    // tick puts them on show.
    sound.setValueFromMachine(Torvasse::getSoundVelocityDepthIdentifier(0), 180 << 8, false);
    sound.setValueFromMachine(Torvasse::getSoundVelocityDestinationIdentifier(0),
                              number(sound, Sound_FilterFrequency) << 8, false);
    auto page = make("VELOCITY");
    page->setHue(12);
    linqora::testsupport::writeAndCheckPicture(*page, testing::pictureFolder(), "modulation-velocity.png");
}
} // namespace
} // namespace linqora::torvasse
