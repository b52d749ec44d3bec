#include "builds/halvern/HalvernAudioProcessor.h"
#include "builds/halvern/HalvernEditor.h"

#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorChecks.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "foundation/ReportPrint.h"
#include "models/brennic/editor/BrennicEditor.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/KitDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace linqora::builds
{
namespace
{
struct HalvernRig : editor_core::testing::ModelProcessorRig<HalvernAudioProcessor>
{
    explicit HalvernRig(brennic::BrennicProcessorOptions options = {})
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            withHalvernName(std::move(options)))
    {
        processor->getPreferences()->setDisableOpenGL(true);
        processor->getPreferences()->setShowWelcomeScreen(false);
    }
    static brennic::BrennicProcessorOptions withHalvernName(brennic::BrennicProcessorOptions options)
    {
        options.modelName = kHalvernName;
        return options;
    }
};

// The factory: a Halvern processor, named so, for the Halvern's units alone;
// the Brennic's build keeps its own and takes no Halvern.
TEST(HalvernProcessor, TheFactoryMakesAHalvernForTheHalvernsUnitsAlone)
{
    foundation::ScopedReportCapture quiet;
    std::unique_ptr<juce::AudioProcessor> made(createPluginFilter());
    auto* halvern = dynamic_cast<HalvernAudioProcessor*>(made.get());
    ASSERT_NE(halvern, nullptr);
    EXPECT_EQ(halvern->getName(), "Halvern");
    // Captured files carry the model's name.
    EXPECT_EQ(halvern->getAudioRecorders().getModelName(), "Halvern");
    EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{5}));
    EXPECT_EQ(halvern->getPluginState()->getCompatibleProductTypes(), (std::set<int>{5}));
    EXPECT_EQ(brennic::getCompatibleProductTypes().count(5), 0u) << "a Brennic build takes a Halvern unit";
    // Everything else is the Brennic's: the same buses.
    EXPECT_EQ(halvern->getBusCount(false), 6);
    EXPECT_EQ(halvern->getBus(false, 0)->getName(), "Main");
}

// The Halvern's own end shuts the processor down while it is still whole: a
// running job is asked to stop and waited for before anything it uses goes,
// and the Brennic's end, which asks again, finds it done.
TEST(HalvernProcessor, ItsEndWaitsForARunningJobBeforeAnyPartGoes)
{
    auto rig = std::make_unique<HalvernRig>();
    auto& cv = rig->processor->getKit().getCv();
    editor_core::testing::expectTheEndWaitsForARunningJob(std::move(rig), [&cv] {
        // What a read applies when its wait ends: the kit's tracks still exist.
        int value = 0;
        return cv.getValue(cv.getParameterIds(0).front(), value);
    });
}

// The window as the Halvern: its name, colour and own mark in the header,
// its units only, and the Brennic's snapshot name.
TEST(HalvernEditor, TheBrennicWindowUnderTheHalvernsNameColourAndMark)
{
    HalvernRig rig;
    std::unique_ptr<editor_window::PluginAudioProcessorEditor> editor(
        dynamic_cast<editor_window::PluginAudioProcessorEditor*>(createHalvernEditor(*rig.processor)));
    ASSERT_NE(editor, nullptr);
    auto& c = editor->getMainContent();
    EXPECT_EQ(c.getModel().name, "Halvern");
    EXPECT_EQ(c.modelHue.getARGB(), 0xFF50766Eu);
    EXPECT_EQ(c.getModel().productTypes, (std::set<int>{5}));
    EXPECT_EQ(c.getModel().snapshotName, "Brennic Linqora Plugin");
    EXPECT_EQ(editor->getWidth(), 1200);
    EXPECT_EQ(editor->getHeight(), 728);
    const auto halvern = HalvernEditorModel::makeLogoMark();
    const auto brennic = brennic::BrennicEditorModel::makeLogoMark();
    ASSERT_FALSE(halvern.isEmpty());
    EXPECT_NE(halvern.toString(), brennic.toString()) << "the Halvern shows the Brennic's mark";
    EXPECT_FALSE(c.logo.getLogo().isEmpty());
    // The header reads "/ Halvern" beside the family's name.
    juce::Image strip(juce::Image::ARGB, c.logo.getWidth(), c.logo.getHeight(), true);
    {
        juce::Graphics g(strip);
        c.logo.paint(g);
    }
    int coloured = 0;
    for (int y = 0; y < strip.getHeight(); ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
            if (strip.getPixelAt(x, y).getAlpha() == 255 && strip.getPixelAt(x, y).getARGB() == 0xFF50766Eu)
                ++coloured;
    EXPECT_GT(coloured, 20) << "the logo strip is not drawn in the Halvern's colour";
}
} // namespace
} // namespace linqora::builds
