#include "models/torvasse/editor/tests/TorvasseEditorRig.h"

#include <gtest/gtest.h>

namespace linqora::torvasse::testing
{
namespace
{
// The capture set is made for the standalone program's capture button only,
// once per window; a plug-in makes none.
TEST(TorvasseEditorCapture, OnlyTheStandaloneProgramBuildsTheCaptureSet)
{
    struct Case
    {
        juce::AudioProcessor::WrapperType wrapper;
        int built;
    };
    for (const Case& c : {Case{juce::AudioProcessor::wrapperType_VST3, 0}, Case{juce::AudioProcessor::wrapperType_VST, 0},
                          Case{juce::AudioProcessor::wrapperType_Standalone, 1}})
    {
        SCOPED_TRACE(static_cast<int>(c.wrapper));
        TorvasseEditorRig rig(c.wrapper);
        auto model = TorvasseEditorModel::make();
        int built = 0;
        model.makeChannelSet = [&built, make = model.makeChannelSet] {
            ++built;
            return make();
        };
        Editor editor(*rig.rig.processor, std::move(model));
        EXPECT_EQ(built, c.built);
        EXPECT_EQ(editor.getMainContent().audioCaptureButton != nullptr, c.built == 1);
    }
}
} // namespace
} // namespace linqora::torvasse::testing
