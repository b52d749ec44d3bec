#pragma once

// What the envelope panels' tests share: every value the panel writes, in
// order, a user's click on a button, and the double-click values.

#include "editor/core/HostParameterIfc.h"
#include "editor/core/MachineDataObject.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace linqora::quillon::testing
{
struct Write
{
    juce::String id;
    int value;
    bool operator==(const Write&) const = default;
};

inline void PrintTo(const Write& w, std::ostream* os) { *os << "{" << w.id << ", " << w.value << "}"; }

// The writes of the parameters, in order.
inline std::vector<Write> writes(std::initializer_list<std::pair<const juce::Identifier*, int>> expected)
{
    std::vector<Write> out;
    for (const auto& [id, v] : expected)
        out.push_back({id->toString(), v});
    return out;
}

// Stands in for the host parameters of the watched identifiers: every value
// the editor sets reaches the data object as the host's answer does, and is
// kept in order. The processor's own host parameters of those identifiers
// are out of the way while the log lives.
class WriteLog
{
public:
    void watch(editor_core::MachineDataObject& data, const std::vector<juce::Identifier>& ids)
    {
        for (const auto& id : ids)
        {
            auto parameter = std::make_unique<Parameter>(*this, data, id);
            data.setHostParameter(id, parameter.get());
            parameters.push_back(std::move(parameter));
        }
    }

    ~WriteLog()
    {
        for (auto& parameter : parameters)
            parameter->data.setHostParameter(parameter->id, nullptr);
    }

    // The writes since the last take.
    std::vector<Write> take() { return std::exchange(writes, {}); }

private:
    struct Parameter : editor_core::HostParameterIfc
    {
        Parameter(WriteLog& owner, editor_core::MachineDataObject& object, juce::Identifier identifier)
            : log(owner), data(object), id(std::move(identifier))
        {
        }
        void setValueNotifyingHostWithGesture(float normalisedValue) override
        {
            data.setValueFromHost(id, normalisedValue);
            int value = -1;
            data.getValue(id, value);
            log.writes.push_back({id.toString(), value});
        }
        WriteLog& log;
        editor_core::MachineDataObject& data;
        juce::Identifier id;
    };

    std::vector<std::unique_ptr<Parameter>> parameters;
    std::vector<Write> writes;
};

// A user's click: a switch toggles, then its handler runs; a push button
// only runs its handler.
inline void click(juce::Button& button)
{
    if (button.getClickingTogglesState())
        button.setToggleState(! button.getToggleState(), juce::sendNotificationSync);
    else if (button.onClick)
        button.onClick();
}

using editor_components::testing::expectNoNegativeSizes;

struct ResetCase
{
    juce::Component* control;
    editor_core::MachineDataObject* data;
    const juce::Identifier* id;
};

// A right click on each control opens one menu, its parameter's, and the
// menu's reset writes the declared default once, from a value the unit left
// away from it.
template <typename Panel>
void expectEachMenuResetsToTheDefault(PanelFixture& fixture, Panel& panel, WriteLog& log,
                                      std::initializer_list<ResetCase> cases)
{
    auto& runner = fixture.runner;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        const int shown = runner.shown;
        PanelFixture::clickOn(panel, *c.control, juce::ModifierKeys::rightButtonModifier);
        ASSERT_EQ(runner.shown, shown + 1);
        EXPECT_EQ(panel.getPopupMenu().getParameterName(), *c.id);

        int stored = 0;
        ASSERT_TRUE(c.data->getDefaultValue(*c.id, stored));
        fixture.fromUnit(*c.data, *c.id, stored == 0 ? 3 << 8 : 0);
        EXPECT_TRUE(log.take().empty()) << "the unit's value goes nowhere";
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(log.take(), writes({{c.id, stored}})) << "reset writes the declared default";
    }
}

// The control's double-click (and Alt-click) value: the stored default in
// the control's units.
struct DefaultCase
{
    juce::Slider* control;
    editor_core::MachineDataObject* data;
    const juce::Identifier* id;
    double (*toControl)(int stored);
};

inline void expectDoubleClickDefaults(const std::vector<DefaultCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        int stored = 0;
        ASSERT_TRUE(c.data->getDefaultValue(*c.id, stored));
        EXPECT_TRUE(c.control->isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(c.control->getDoubleClickReturnValue(), c.toControl(stored));
    }
}
// Leaves the panel's picture in the gallery. Every control is checked by
// writeAndCheckPicture, which asks each child for more than one colour; a
// one-pixel connector line has only its own, so the lines are left out of
// that check and their left ends (where nothing covers them) checked for
// their colour instead.
inline void writeAndCheckPanelPicture(juce::Component& panel, const std::vector<juce::Component*>& lines,
                                      juce::Colour lineColour, const juce::String& name)
{
    for (auto* line : lines)
        line->setVisible(false);
    testsupport::writeAndCheckPicture(panel, pictureFolder(), name);
    for (auto* line : lines)
        line->setVisible(true);
    const auto image = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(testsupport::writePicture(testsupport::onWindowBackground(panel, image), pictureFolder(), name));
    for (auto* line : lines)
        EXPECT_EQ(image.getPixelAt(line->getX(), line->getY()), lineColour)
            << name << " " << line->getBounds().toString();
}
} // namespace linqora::quillon::testing
