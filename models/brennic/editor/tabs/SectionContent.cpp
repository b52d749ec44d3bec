/*
 * Wraps one owned component, which must not be null, and stretches it over the panel at each
 * resize.
 */
#include "models/brennic/editor/tabs/SectionContent.h"

namespace linqora::brennic
{
SectionContent::SectionContent(std::unique_ptr<juce::Component> owned) : component(std::move(owned))
{
    addAndMakeVisible(*component);
}

SectionContent::~SectionContent() = default;

void SectionContent::resized() { component->setBounds(getLocalBounds()); }
} // namespace linqora::brennic
