#pragma once

// A section's content that is a plain component: the panel a titled section
// needs around a component that is no panel itself (the FX track's LFO pair
// and its modulators). It owns the component, which fills it; a hue given to
// it passes down as any panel's does.

#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::brennic
{
class SectionContent : public vostrel::Panel
{
public:
    explicit SectionContent(std::unique_ptr<juce::Component> component);
    ~SectionContent() override;

    void resized() override;

    juce::Component& getComponent() const noexcept { return *component; }

private:
    std::unique_ptr<juce::Component> component;
};
} // namespace linqora::brennic
