#pragma once

// What the FM tests share: a parameter handle of no data object that also
// has a value text and a description, made from a row of the Marrowin's
// parameter table; mouse events on a component with modifiers; and a
// snapshot under the family's look-and-feel.

#include "models/marrowin/model/data/ParameterTable.h"

#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace linqora::marrowin::testing
{
class FmFake : public editor_components::testing::FakeParameter
{
public:
    using FakeParameter::FakeParameter;

    std::optional<std::function<std::string(int)>> getStringFunction() const override { return text; }
    std::optional<std::string> getTooltip() const override { return tooltip; }

    std::optional<std::function<std::string(int)>> text;
    std::optional<std::string> tooltip;
};

// The row's range, default, fine flag, value text and description.
inline std::shared_ptr<FmFake> fakeOfRow(int row)
{
    const auto& descriptor = getParameterDescriptor(row);
    auto fake = std::make_shared<FmFake>(juce::Identifier(juce::String("Row_") + juce::String(row)));
    fake->range = juce::Range<int>(descriptor.minValue, descriptor.maxValue);
    fake->defaultValue = descriptor.defaultValue;
    fake->highResolution = descriptor.fineResolution != 0;
    if (descriptor.formatValue != nullptr)
        fake->text = [format = descriptor.formatValue](int value) {
            std::array<char, quillon2::kValueTextCapacity> buffer{};
            format(value, buffer.data());
            return std::string(buffer.data());
        };
    if (descriptor.description != nullptr && descriptor.description[0] != '\0')
        fake->tooltip = descriptor.description;
    return fake;
}

// Rows of the FM engine the tests name.
constexpr int kAlgorithmRow = 107;
constexpr int kRatioCRow = 108;
constexpr int kRatioARow = 109;
constexpr int kRatioBRow = 110;
constexpr int kHarmonicsRow = 111;
constexpr int kDetuneRow = 112;
constexpr int kFeedbackRow = 113;
constexpr int kMixRow = 114;
constexpr int kPhaseResetRow = 133;

// A mouse event on `component` at `position`, the button having gone down at
// `downAt`, with the given modifier flags.
inline juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position,
                                   juce::Point<float> downAt, int modifiers, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                            juce::ModifierKeys(modifiers), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now,
                            downAt, now, clicks, position != downAt);
}

inline constexpr int kLeft = juce::ModifierKeys::leftButtonModifier;
inline constexpr int kRight = juce::ModifierKeys::rightButtonModifier;

inline juce::Image snapshotOf(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

inline const widgets::HueColours& paletteEntry(int hue)
{
    static const auto palette = widgets::LookAndFeelVostrel::makeHuePalette();
    return palette[static_cast<size_t>(hue)];
}
} // namespace linqora::marrowin::testing
