#pragma once

#include "editor/widgets/gallery/PageContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::gallery
{
// The gallery's page of window elements: title bar and window buttons,
// tooltip, progress bars, scroll bars, corner resizer and rectangle widgets.
std::unique_ptr<juce::Component> windowsPage();

// The page of pop-ups: two buttons, one opening a call-out box, the other a
// quick modal, each beside itself on the page.
class PopupsPage : public PageContent
{
public:
    PopupsPage();

    // Open one pop-up (what a click on its button does); the pop-up, owned by
    // the modal manager, or null when it could not open.
    juce::Component* openCallOutBox();
    juce::Component* openQuickModal();

private:
    juce::TextButton* callOutOpener = nullptr;
    juce::TextButton* quickModalOpener = nullptr;
};

std::unique_ptr<juce::Component> popupsPage();
} // namespace linqora::widgets::gallery
