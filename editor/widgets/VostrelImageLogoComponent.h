#pragma once

#include "editor/widgets/SmallIndicators.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets
{
// The maker's logo as the footer and the engine's window show it: the
// embedded drawing fills the component, and a click opens the maker's web
// address through the desktop's one opener (never a shell, so no address can
// run a command).
class VostrelImageLogoComponent : public juce::Component
{
public:
    VostrelImageLogoComponent();

    void resized() override;
    void mouseUp(const juce::MouseEvent& e) override;

    // The address of the build (LINQORA_MAKER_WEB_ADDRESS).
    static juce::URL makerWebAddress();

    const juce::URL webAddress;
    const std::unique_ptr<SvgIcon> logoIcon;
};
} // namespace linqora::widgets
