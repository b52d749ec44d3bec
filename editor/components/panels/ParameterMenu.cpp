/*
 * Decides which runner shows a pop-up menu, builds the destination items and finds the parameter
 * under a press. getMenuRunner reads one static pointer on each call, so a ScopedMenuRunner takes
 * effect at once, and the built-in runner serves while that pointer is null.
 */
#include "editor/components/panels/ParameterMenu.h"

namespace linqora::editor_components
{
namespace
{
class JuceMenuRunner : public MenuRunner
{
public:
    void show(juce::PopupMenu menu, std::function<void(int)> done) override
    {
        menu.showMenuAsync(juce::PopupMenu::Options(), std::move(done));
    }
    void showPlaced(juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                    std::function<void(int)> done) override
    {
        menu.showMenuAsync(options, std::move(done));
    }
};

MenuRunner*& installedRunner()
{
    static MenuRunner* runner = nullptr;
    return runner;
}
} // namespace

MenuRunner& getMenuRunner()
{
    static JuceMenuRunner juceRunner;
    MenuRunner* runner = installedRunner();
    return runner != nullptr ? *runner : juceRunner;
}

// Saving the runner found here lets scopes nest, provided they end in the reverse order of their
// creation.
ScopedMenuRunner::ScopedMenuRunner(MenuRunner& runner) : previous(installedRunner())
{
    installedRunner() = &runner;
}

ScopedMenuRunner::~ScopedMenuRunner() { installedRunner() = previous; }

juce::PopupMenu makeDestinationItemTexts(int firstItemId, const juce::StringArray& names)
{
    juce::PopupMenu items;
    // With firstItemId 100 and the names A and B, id 100 reads "Destination 1 (A)" and id 101
    // "Destination 2 (B)".
    for (int k = 0; k < names.size(); ++k)
        items.addItem(firstItemId + k, "Destination " + juce::String(k + 1) + " (" + names[k] + ")", true, false);
    return items;
}

juce::Identifier findControlUnder(const juce::MouseEvent& e,
                                  const std::vector<std::pair<juce::Component*, juce::Identifier>>& order)
{
    // Screen coordinates allow controls with different parents to be compared; where two overlap,
    // the earlier one in the list wins.
    const auto point = e.getScreenPosition();
    for (const auto& [control, id] : order)
        if (control->isVisible() && control->getScreenBounds().contains(point))
            return id;
    return {};
}
} // namespace linqora::editor_components
