// What every FX track panel must do alike: lay out at any size without a
// negative one, and draw itself in its FX-tab frame and hue with the unit's
// values (the pictures under the gallery folder).

#include "models/torvasse/editor/panels/CompressorPanel.h"
#include "models/torvasse/editor/panels/DelayPanel.h"
#include "models/torvasse/editor/panels/DistortionPanel.h"
#include "models/torvasse/editor/panels/LfoFxPanel.h"
#include "models/torvasse/editor/panels/ReverbPanel.h"

#include "models/torvasse/editor/panels/tests/FxPanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <vector>

namespace linqora::torvasse
{
namespace
{
using Values = std::vector<std::pair<const juce::Identifier*, int>>;

// Per panel: its frame's title, the hue the FX tab gives it, its picture and
// the unit's values it is drawn with.
template <typename Panel>
struct Sheet;

// fxFrame has no branch for this title and returns its last rectangle, which is the compressor's:
// 1200 - 800 - 4 = 396 wide and 700 - 280 = 420 high.
template <>
struct Sheet<CompressorPanel>
{
    static constexpr const char* title = "COMPRESSOR";
    static constexpr int hue = 10;
    static constexpr const char* picture = "compressor.png";
    static Values values()
    {
        return {{&FX_CompressorRatio, 2 << 8}, {&FX_CompressorThreshold, 60 << 8}, {&FX_CompressorSidechainEq, 1 << 8}};
    }
};

// The title must be spelled exactly as in fxFrame, which picks the frame by comparing it. A
// misspelt one would raise no error and draw the panel in the compressor's frame.
template <>
struct Sheet<DelayPanel>
{
    static constexpr const char* title = "DELAY";
    static constexpr int hue = 11;
    static constexpr const char* picture = "delay.png";
    static Values values()
    {
        return {{&FX_DelayTime, 23 << 8},
                {&FX_DelayFeedback, 80 << 8},
                {&FX_DelayHpFilter, 20 << 8},
                {&FX_DelayLpFilter, 60 << 8},
                {&FX_DelayPingPong, 1 << 8}};
    }
};

template <>
struct Sheet<ReverbPanel>
{
    static constexpr const char* title = "REVERB";
    static constexpr int hue = 14;
    static constexpr const char* picture = "reverb.png";
    static Values values()
    {
        return {{&FX_ReverbPreDelay, 30 << 8},          {&FX_ReverbDecayTime, 60 << 8},
                {&FX_ReverbShelvingFrequency, 70 << 8}, {&FX_ReverbShelvingGain, 50 << 8},
                {&FX_ReverbHpFilter, 10 << 8},          {&FX_ReverbLpFilter, 70 << 8}};
    }
};

// The frame takes the height left below the two above it, 700 - 200 - 200 = 300. The 256 among the
// values is 1 << 8, the same form as the others.
template <>
struct Sheet<DistortionPanel>
{
    static constexpr const char* title = "DISTORTION";
    static constexpr int hue = 13;
    static constexpr const char* picture = "distortion.png";
    static Values values()
    {
        return {{&FX_DistAmount, 90 << 8}, {&FX_DistSymmetry, 80 << 8}, {&FX_ReverbDistComp, 256}};
    }
};

template <>
struct Sheet<LfoFxPanel>
{
    static constexpr const char* title = "LFO";
    static constexpr int hue = 12;
    static constexpr const char* picture = "fx-lfo.png";
    // The depth is a full 16-bit value and no shifted step: 24000 is 0x5DC0, with a low byte in
    // use.
    static Values values() { return {{&FX_LfoWaveform, 2 << 8}, {&FX_LfoMult, 11 << 8}, {&FX_LfoDepth, 24000}}; }
};

// Empty, but needed: a typed test suite wants a class template that takes the type under test.
template <typename Panel>
struct TorvasseFxPanelsTest : testing::FxPanelFixture
{
};

using Panels = ::testing::Types<CompressorPanel, DelayPanel, ReverbPanel, DistortionPanel, LfoFxPanel>;
// A further panel needs an entry in Panels and its own Sheet. The general Sheet is only declared,
// so a missing one stops the build.
TYPED_TEST_SUITE(TorvasseFxPanelsTest, Panels);

TYPED_TEST(TorvasseFxPanelsTest, NoNegativeSizesWhenSmall)
{
    auto panel = this->template make<TypeParam>();
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {170, 30}, {200, 40}, {300, 120}, {500, 90}});
}

TYPED_TEST(TorvasseFxPanelsTest, Picture)
{
    using S = Sheet<TypeParam>;
    // The values are stored before framed() makes the panel, so it has to pick them up from the FX
    // object.
    for (const auto& [id, stored] : S::values())
        this->fx.setValueFromMachine(*id, stored, false);
    // The frame owns the panel and is itself a member of the fixture, which keeps this reference
    // valid until the test ends.
    auto& panel = this->template framed<TypeParam>(S::title);
    this->tick();
    panel.setHue(S::hue);
    linqora::testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), S::picture);
}
} // namespace
} // namespace linqora::torvasse
