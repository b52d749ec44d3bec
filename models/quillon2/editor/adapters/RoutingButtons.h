#pragma once

#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
// Which sources feed one destination: a right-pointing signal bar across the
// middle, labelled with the destination, and rows of small toggle buttons
// above and below it, one per source. The widget only shows and toggles the
// buttons and tells its listeners that the user clicked one; what the
// buttons stand for, and the linked and unavailable states that other
// parameters decide, its adapter sets from outside.
class RoutingButtons : public juce::Component, public widgets::HasHue, public foundation::SafeChangeBroadcaster
{
public:
    // Buttons side by side under an optional title. In a pairing group
    // (pairing 1) neighbours can be shown linked, a stereo pair switched
    // together.
    struct RouteGroupInfo
    {
        std::optional<juce::String> title;
        std::vector<std::pair<juce::String, std::uint64_t>> buttons;
        int pairing = 0;
    };

    enum SpecialItem
    {
        emptySlot = 0,
        divider = 1,
    };

    using RowItemInfo = std::variant<RouteGroupInfo, SpecialItem>;

    // One source. States: 0 normal, 1 linked (its group acts together),
    // 2 unavailable (drawn as a socket symbol). A click does not toggle it;
    // the matrix's click handler does.
    class RoutingButton : public juce::Button, public widgets::HasHue
    {
    public:
        RoutingButton(const juce::String& text, bool isTopRow);
        void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

        bool isTopRow;
        juce::String text;
        int state = 0;
    };

    // A slot with nothing in it.
    class EmptyRoutingButton : public juce::Button
    {
    public:
        EmptyRoutingButton() : juce::Button({}) {}
        void paintButton(juce::Graphics&, bool, bool) override {}
    };

    // The link drawn between the two buttons of a linked pair.
    class ConnectionLine : public juce::Component, public widgets::HasHue
    {
    public:
        void paint(juce::Graphics& g) override;
    };

    // A vertical line between groups of a row.
    class DividerLine : public juce::Component, public widgets::HasHue
    {
    public:
        void paint(juce::Graphics& g) override;
    };

    // A button and, in a pairing group but for the last button, the line to
    // its right-hand neighbour.
    struct ButtonEntry
    {
        std::unique_ptr<RoutingButton> button;
        std::unique_ptr<ConnectionLine> line;
    };

    struct Group
    {
        std::unique_ptr<widgets::SmallLabel> titleLabel;
        std::vector<ButtonEntry> buttons;
    };

    // A group, or an EmptyRoutingButton or DividerLine.
    using Item = std::variant<std::unique_ptr<Group>, std::unique_ptr<juce::Component>>;
    using Row = std::vector<Item>;

    struct ButtonRef
    {
        RoutingButton* button = nullptr;
        ConnectionLine* line = nullptr;
    };

    RoutingButtons(std::string title, const std::vector<std::vector<RowItemInfo>>& rowInfos);
    ~RoutingButtons() override;

    // Stores the state and shows the button's line for state 1 only; an
    // unknown id changes nothing.
    void setButtonState(std::uint64_t id, int state);

    void paint(juce::Graphics& g) override;
    void resized() override;

    const int buttonWidth = 24;
    const int buttonHeight = 36;
    const int titleHeight = 24;
    const int barGap = 4;
    const int rowHeight = 64;
    const int barHeight = 14;
    const int spacing = 8;

    std::string title;
    std::vector<Row> rows;
    // A later button with the same id replaces the earlier one here.
    std::unordered_map<std::uint64_t, ButtonRef> buttonsById;
    std::set<std::uint64_t> pairedIds;
    // Buttons, empty slots and dividers of the longest row.
    int maxItemCount = 0;

private:
    void buttonClicked(Group& group, RoutingButton& button);
    int contentWidth() const;
};
} // namespace linqora::quillon2::gui_widgets
