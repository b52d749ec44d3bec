/*
 * Puts a digital panel into a real desktop window and checks that making it visible is enough to
 * bring its controls up to date. Unit values are written to the data object while the panel is
 * still hidden, then the knobs, punch switch, sub-oscillator buttons and second sample chooser are
 * read with no timer tick in between. The same steps run in turn for four machine types sharing
 * one window.
 */
#include "models/pembrak/editor/machines/DigitalPanels.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// Coming into view, a digital panel shows the object's values at once, its
// punch switch, sub-oscillator selector and sample choosers included.
TEST(DigitalPanelDisplay, ShowingRefreshesEveryControl)
{
    testing::PembrakRig rig;
    rig.processor->getWembelInterface().getGlobalSampleBank().setEntries(
        std::vector<Wembel::GlobalSampleBank::Entry>(10, {true, "Sample"}));
    // A JUCE component counts as showing only when it and its parents are visible and the top one
    // sits on the desktop, so the panel needs a real window.
    juce::Component window;
    window.setBounds(40, 160, 800, 200);
    window.setVisible(true);
    window.addToDesktop(0);
    ASSERT_TRUE(window.isShowing());

    for (int type : {kDigitalKickType, kDigitalBitsType, kDigitalSuperSawType, kTwinshotType})
    {
        auto panel = makeDigitalMachinePanel(type, *rig.processor, 10);
        ASSERT_NE(panel, nullptr);
        panel->setBounds(window.getLocalBounds());
        window.addChildComponent(*panel);
        const auto& columns = panel->getTable().columns;
        auto* data = panel->getDataObject();
        for (const auto& row : columns)
            data->setValueFromMachine(*row.id, isTune(row.kind) ? 0x4100 : 0x100, false);

        panel->setVisible(true);
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const auto kind = columns[i].kind;
            if (kind == ControlKind::custom)
                continue;
            // A tune of 0x4100 less the centre 0x4000 gives 256. Elsewhere 0x100 is one step of
            // 256, so a plain knob reads 1 and a bipolar one 1 - 64 = -63.
            const double expected = isTune(kind) ? 256.0 : kind == ControlKind::bipolarKnob ? 1.0 - 64.0 : 1.0;
            EXPECT_DOUBLE_EQ(panel->getControl(i)->getValue(), expected) << type << " column " << i;
        }
        if (auto* digital = dynamic_cast<DigitalPanel*>(panel.get()); digital && type != kDigitalSuperSawType)
        {
            EXPECT_EQ(digital->punch.getToggleState(), type == kDigitalKickType) << type;
        }
        if (auto* swarm = dynamic_cast<DigitalSuperSawPanel*>(panel.get()))
        {
            EXPECT_TRUE(swarm->subOscillator.buttons[1]->getToggleState());
        }
        if (auto* twinshot = dynamic_cast<TwinshotPanel*>(panel.get()))
        {
            // v = 1 of 10 samples: the ninth, played in reverse.
            EXPECT_EQ(twinshot->sample2.sampleBox.combo.getSelectedId(), 9);
            EXPECT_EQ(twinshot->sample2.playModeBox.getSelectedId(),
                      TwinshotPanel::SampleSelectionAndPlayModeComponent::kReverse);
        }
        panel->setVisible(false);
        window.removeChildComponent(panel.get());
    }
}
} // namespace
} // namespace linqora::pembrak
