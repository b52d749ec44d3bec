/*
 * Draws the embedded logo across the component and passes the web address, fixed at construction,
 * to the desktop opener when the mouse button is released.
 */
#include "editor/widgets/VostrelImageLogoComponent.h"

#include "platform/desktop/UrlOpener.h"

#include "WidgetImageData.h"

#ifndef LINQORA_MAKER_WEB_ADDRESS
#error "the build sets LINQORA_MAKER_WEB_ADDRESS"
#endif

namespace linqora::widgets
{
VostrelImageLogoComponent::VostrelImageLogoComponent()
    : webAddress(makerWebAddress()),
      logoIcon(std::make_unique<SvgIcon>(image_data::FooterLogo_svg, static_cast<size_t>(image_data::FooterLogo_svgSize)))
{
    // The icon covers the whole component and would otherwise take the clicks that mouseUp waits
    // for.
    logoIcon->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*logoIcon);
}

juce::URL VostrelImageLogoComponent::makerWebAddress()
{
    return juce::URL(LINQORA_MAKER_WEB_ADDRESS);
}

void VostrelImageLogoComponent::resized()
{
    logoIcon->setBounds(getLocalBounds());
}

void VostrelImageLogoComponent::mouseUp(const juce::MouseEvent&)
{
    // The true keeps the address's query parameters.
    desktop::openInDesktop(webAddress.toString(true).toStdString());
}
} // namespace linqora::widgets
