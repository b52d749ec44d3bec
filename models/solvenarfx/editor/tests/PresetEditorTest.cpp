/*
 * Checks the preset editor as a whole: how its header controls and the sound's stored words follow
 * each other, and where its parts sit. A rig builds a processor, the face handed to the editor and
 * the editor itself, then clears what start-up sent. Tests then work in one of two directions:
 * they feed a value in as if from the unit and look at the controls, or they move a control and
 * read the word back from the host parameter. The first direction also checks that nothing is sent
 * back. The layout tests need no values, just a size.
 */
#include "models/solvenarfx/editor/PresetEditor.h"
#include "models/solvenarfx/editor/EffectsListTab.h"
#include "models/solvenarfx/editor/ModulationTab.h"
#include "models/solvenarfx/editor/tests/ChainTesting.h"
#include "models/solvenarfx/model/Settings.h"

#include "editor/core/processor/MachineParameter.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// The window's page size.
constexpr int kPageWidth = 1200;
constexpr int kPageHeight = 662;

struct EditorRig
{
    EditorRig()
    {
        // The face is filled in before the editor is made, because the editor receives it in its
        // constructor.
        face.sound = &rig.sound();
        face.settings = &rig.processor->getSettings();
        face.presetPool = &rig.processor->getSolvenarInterface().getPresetPool();
        editor = std::make_unique<PresetEditor>(*rig.processor, face);
        editor->setSize(kPageWidth, kPageHeight);
        rig.tick();
        // The answer is dropped on purpose: the call uses up what building the editor sent, so
        // that a later check speaks of the test's own step alone.
        rig.soundSentSomething();
    }

    // What the host parameter of the identifier holds, as a preset word.
    std::optional<int> hostWord(const juce::Identifier& id)
    {
        // Searches the host parameters for the one bound to the identifier; parameters of another
        // type fail the cast and are passed over.
        for (auto* parameter : rig.processor->getParameters())
            if (auto* bound = dynamic_cast<editor_core::MachineParameter*>(parameter);
                bound != nullptr && bound->getIdentifier() == id)
            {
                int lowest = 0;
                int highest = 0;
                rig.sound().getRange(id, lowest, highest);
                // A host parameter holds a share from 0 to 1, which is spread over the sound's own
                // range. With a range of 0 to 1024, a share of 0.75 gives 768. Rounding keeps a
                // float that falls just short of a step from losing a whole word.
                return lowest + juce::roundToInt(bound->getValue() * (highest - lowest));
            }
        // An identifier without a bound host parameter is read from the sound itself.
        return testing::ChainRig::stored(rig.sound(), id);
    }

    // The order matters for destruction: the editor goes first, while the face, the rig and the
    // look-and-feel it was built with still exist.
    testing::ScopedLookAndFeel look;
    testing::ChainRig rig;
    SolvenarEditorFace face;
    std::unique_ptr<PresetEditor> editor;
};

TEST(FxPresetEditor, TheOutputGainShowsTheStoredStepOrNotApplicableInAnalogMode)
{
    struct Case
    {
        int gain;
        int analog;
        juce::String text;
        bool enabled;
    };
    // One step is 256 words and 6 dB, so 768 is step 3 and reads "+18 dB". 300 lies between two
    // steps and still reads as step 1, "+6 dB". In the last row the stored gain is the same as in
    // the first, and analog mode alone replaces the text and disables the box.
    const std::vector<Case> cases{
        {768, 0, "+18 dB", true},
        {300, 0, "+6 dB", true},
        {1024, 0, "+24 dB", true},
        {768, 256, "N/A", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gain);
        EditorRig r;
        r.rig.sound().setValueFromMachine(Preset_OutputGain, c.gain, false);
        r.rig.fromUnit(r.rig.sound(), Preset_AnalogMode, c.analog);
        EXPECT_EQ(r.editor->outputGainBox.getText(), c.text);
        EXPECT_EQ(r.editor->outputGainBox.isEnabled(), c.enabled);
        EXPECT_EQ(r.editor->analogModeButton.getToggleState(), c.analog != 0);
        EXPECT_FALSE(r.rig.soundSentSomething()) << "what the unit reports is not sent back";
    }
}

TEST(FxPresetEditor, LeavingAnalogModeShowsTheStoredGainAgain)
{
    EditorRig r;
    r.rig.sound().setValueFromMachine(Preset_OutputGain, 512, false);
    r.rig.fromUnit(r.rig.sound(), Preset_AnalogMode, 256);
    // Lets queued messages run while the box shows "N/A". If that text were taken for a user's
    // choice, the stored 512 would be overwritten here, before analog mode is left.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    r.rig.fromUnit(r.rig.sound(), Preset_AnalogMode, 0);
    EXPECT_EQ(r.editor->outputGainBox.getText(), "+12 dB");
    EXPECT_TRUE(r.editor->outputGainBox.isEnabled());
    EXPECT_EQ(r.rig.stored(r.rig.sound(), Preset_OutputGain), 512) << "\"N/A\" sends nothing";
}

TEST(FxPresetEditor, TheHeaderControlsWriteTheirSteps)
{
    struct Case
    {
        const char* what;
        std::function<void(PresetEditor&)> act;
        juce::Identifier id;
        int sent;
    };
    const std::vector<Case> cases{
        {"+24 dB", [](PresetEditor& e) { e.outputGainBox.setSelectedItemIndex(4, juce::sendNotificationSync); },
         Preset_OutputGain, 1024},
        {"0 dB", [](PresetEditor& e) { e.outputGainBox.setSelectedItemIndex(0, juce::sendNotificationSync); },
         Preset_OutputGain, 0},
        {"volume 127", [](PresetEditor& e) { e.volumeKnob.setValue(127.0, juce::sendNotificationSync); }, Preset_DistPresetVolume, 32512},
        {"volume 63", [](PresetEditor& e) { e.volumeKnob.setValue(63.0, juce::sendNotificationSync); }, Preset_DistPresetVolume, 63 << 8},
        {"analog mode on",
         [](PresetEditor& e) { e.analogModeButton.setToggleState(true, juce::sendNotificationSync); },
         Preset_AnalogMode, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new rig for each case, so no value written by the case before can make this one pass.
        EditorRig r;
        c.act(*r.editor);
        EXPECT_EQ(r.hostWord(c.id), c.sent);
    }
}

TEST(FxPresetEditor, AValueFromTheUnitMovesTheKnobWithoutSendingItBack)
{
    EditorRig r;
    // The volume sits in the upper byte of the word: 100 << 8 is 25600, which the knob shows as
    // 100.
    r.rig.fromUnit(r.rig.sound(), Preset_DistPresetVolume, 100 << 8);
    EXPECT_EQ(r.editor->volumeKnob.getValue(), 100.0);
    EXPECT_FALSE(r.rig.soundSentSomething());
}

TEST(FxPresetEditor, ItsLayoutAtTheWindowsSize)
{
    EditorRig r;
    auto& e = *r.editor;
    EXPECT_EQ(e.presetNamePanel.getBounds(), juce::Rectangle<int>(5, 4, 1190, 30));
    // The waveform panel starts at 662 - 210 = 452, which is also where the tabs end: 56 + 396.
    EXPECT_EQ(e.waveformPanel->getBounds(), juce::Rectangle<int>(5, kPageHeight - 210, 1190, 206));
    EXPECT_EQ(e.tabs.getBounds(), juce::Rectangle<int>(1, 56, 1198, 396));
    EXPECT_EQ(e.volumeKnob.getBounds(), juce::Rectangle<int>(49, 45, 70, 23));
    EXPECT_EQ(e.analogModeButton.getBounds(), juce::Rectangle<int>(202, 52, 16, 8));
    EXPECT_EQ(e.outputGainBox.getBounds(), juce::Rectangle<int>(318, 45, 62, 23));
    EXPECT_TRUE(e.balanceKnob.getBounds().isEmpty());
    EXPECT_FALSE(e.balanceKnob.isVisible());
    EXPECT_EQ(e.tabs.getTabbedButtonBar().getNumTabs(), 2);
    EXPECT_EQ(e.tabs.getTabContentComponent(0), &e.getEffectsList());
    EXPECT_EQ(e.tabs.getTabContentComponent(1), &e.getModulation());
    // The separators are one pixel of one colour, the balance controls have
    // no area: the page's picture is written as it stands.
    const auto image = e.createComponentSnapshot(e.getLocalBounds());
    EXPECT_TRUE(testsupport::writePicture(image, testing::pictureFolder(), "fx-preset-editor.png"));
    // A blank or half-drawn page would have few colours, so the count guards against a picture
    // that was written but shows nothing.
    EXPECT_GT(testsupport::distinctColours(image), 20u);
}

// At 405 the shortfall is 1 and its half, in whole numbers, is 0, so the label stays at 9. At 300
// it is 106, half of that is 53, and the label moves to -44, partly out of view.
TEST(FxPresetEditor, ANarrowEditorMovesTheRowLeftAndKeepsTheSeparators)
{
    struct Case
    {
        int width;
        int volumeLabelX;
    };
    // Narrower than 406: the row starts half the shortfall left of 9.
    for (const auto& c : std::vector<Case>{{406, 9}, {405, 9}, {300, 9 - 53}})
    {
        SCOPED_TRACE(c.width);
        EditorRig r;
        r.editor->setSize(c.width, kPageHeight);
        EXPECT_EQ(r.editor->volumeLabel.getX(), c.volumeLabelX);
        // The separators keep the same place at all three widths, although the row beside them
        // moves.
        EXPECT_EQ(r.editor->separators[0].getBounds(), juce::Rectangle<int>(112, 45, 1, 23));
        EXPECT_EQ(r.editor->separators[1].getBounds(), juce::Rectangle<int>(228, 45, 1, 23));
    }
}
} // namespace
} // namespace linqora::solvenarfx
