/*
 * Builds one page of fixed coordinates, with combo boxes in various states on the left and a drawn
 * menu and menu bar on the right. The custom boxes get the same entries from fillBox, and
 * comboBoxesPage then selects among them by the ids given there. The open menu is painted through
 * the look-and-feel rather than opened, so it also appears in a snapshot. Nothing here scrolls, so
 * a new row has to fit the size that pages() gives this page.
 */
#include "editor/widgets/gallery/ComboBoxPages.h"
#include "editor/widgets/gallery/PageContent.h"

#include "editor/widgets/CustomComboBox.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/SmallIndicators.h"

namespace linqora::widgets::gallery
{
namespace
{
// A custom entry that names a note and shows its number on the right.
class NoteItem : public juce::PopupMenu::CustomComponent, public juce::CustomComboBox::ItemTextSource
{
public:
    void getIdealSize(int& width, int& height) override
    {
        width = 80;
        height = 21;
    }
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(0xffa0a0a0));
        g.drawText("Middle C (60)", getLocalBounds().reduced(8, 0), juce::Justification::centredLeft);
    }
    // The same name and number that paint draws as one string, handed out separately. A change of
    // note has to be made in paint and in both getters.
    juce::String getShownText() const override { return "Middle C"; }
    juce::String getSecondaryText() const override { return "60"; }
};

// An open menu as the look-and-feel draws it, without a pop-up window.
class MenuPicture : public juce::Component
{
public:
    void paint(juce::Graphics& g) override
    {
        auto& lookAndFeel = getLookAndFeel();
        lookAndFeel.drawPopupMenuBackground(g, getWidth(), getHeight());
        struct Row
        {
            const char* text;
            bool separator, active, highlighted, ticked, subMenu;
            const char* shortcut;
        };
        const Row rows[] = {
            {"Kick", false, true, false, false, false, ""},
            {"Snare (ticked)", false, true, false, true, false, ""},
            {"Clap (highlighted)", false, true, true, false, false, "Ctrl+C"},
            {"", true, false, false, false, false, ""},
            {"Cymbals", false, true, false, false, true, ""},
            {"Tom (disabled)", false, false, false, false, false, ""},
            {"Ticked and highlighted", false, true, true, true, false, ""},
        };
        // The border is kept free on all sides: the rows start below it, and each row is two
        // borders narrower than the component.
        const int border = lookAndFeel.getPopupMenuBorderSize();
        int y = border;
        for (const auto& row : rows)
        {
            // The one separator takes 9 pixels and the six other rows 22 each, 141 in all. The
            // page makes the picture 143 high, which leaves 2 pixels for the top and bottom
            // borders together. A new row needs a taller picture.
            const int height = row.separator ? 9 : 22;
            lookAndFeel.drawPopupMenuItem(g, {border, y, getWidth() - 2 * border, height}, row.separator, row.active,
                                          row.highlighted, row.ticked, row.subMenu, row.text, row.shortcut, nullptr,
                                          nullptr);
            y += height;
        }
    }
};

// A menu bar of three menus.
class MenuBarDemo : public juce::Component, public juce::MenuBarModel
{
public:
    MenuBarDemo() { addAndMakeVisible(bar); }
    // The bar holds a pointer to this object as its model, so it lets go of it while the object is
    // still whole.
    ~MenuBarDemo() override { bar.setModel(nullptr); }

    juce::StringArray getMenuBarNames() override { return {"File", "Edit", "View"}; }
    juce::PopupMenu getMenuForIndex(int, const juce::String&) override { return {}; }
    void menuItemSelected(int, int) override {}
    void resized() override { bar.setBounds(getLocalBounds()); }

private:
    juce::MenuBarComponent bar{this};
};

// Adds the shared entries. The heading and the separator have no id, so the selectable ids run
// from 1 to 4, and 0 stays free to mean that nothing is selected.
void fillBox(juce::CustomComboBox& box)
{
    box.addSectionHeading("Drums");
    box.addItem("Kick", 1);
    box.addItem("Snare", 2);
    box.addSeparator();
    // Custom entries go in through the root menu with a title of their own. NoteItem gets an empty
    // title because it supplies its text through ItemTextSource.
    box.getRootMenu()->addCustomItem(3, std::make_unique<ItalicComponent>(), nullptr, "None");
    box.getRootMenu()->addCustomItem(4, std::make_unique<NoteItem>(), nullptr, {});
}
} // namespace

std::unique_ptr<juce::Component> comboBoxesPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "COMBO BOXES");

    struct Shown
    {
        const char* caption;
        int hue;
        int selectedId;
        const char* nothingSelected;
        int width;
    };
    const Shown boxes[] = {
        {"Selected, hue 9", 9, 1, "", 200},
        {"Hue 3", 3, 2, "", 200},
        {"Nothing selected", 6, 0, "Choose a sound", 200},
        {"Secondary text", 4, 4, "", 200},
        {"\"None\"", 9, 3, "", 200},
        {"Narrow", 0, 1, "", 24},
    };
    // Six boxes at steps of 30 bring y from 36 to 216, where the disabled box goes. The text
    // editor ends up at 276 and its lower edge at 298.
    int y = 36;
    for (const auto& shown : boxes)
    {
        page->caption({10, y, 130, 22}, shown.caption);
        auto& box = page->add<juce::CustomComboBox>({140, y, shown.width, 22});
        // The entries go in before the selection, since an id can only pick an entry that is
        // already there.
        fillBox(box);
        box.setTextWhenNothingSelected(shown.nothingSelected);
        box.setSelectedId(shown.selectedId, juce::dontSendNotification);
        box.setHue(shown.hue);
        y += 30;
    }
    page->caption({10, y, 130, 22}, "Disabled");
    auto& disabled = page->add<juce::CustomComboBox>({140, y, 200, 22});
    fillBox(disabled);
    disabled.setSelectedId(2, juce::dontSendNotification);
    disabled.setEnabled(false);
    y += 30;
    page->caption({10, y, 130, 22}, "JUCE box, 17 px");
    auto& stock = page->add<juce::ComboBox>({140, y, 200, 17});
    // The ids count up from the 1 given here, so the 2 selected below is "Triangle".
    stock.addItemList({"Sine", "Triangle", "Square"}, 1);
    stock.setSelectedId(2, juce::dontSendNotification);
    y += 30;
    page->caption({10, y, 130, 22}, "Text editor");
    auto& editor = page->add<juce::TextEditor>({140, y, 200, 22});
    editor.setText("Kit 01");

    page->add<PanelHeadingLabel>({380, 8, 300, 20}, "MENUS");
    page->add<MenuPicture>({380, 36, 220, 2 + 6 * 22 + 9});
    page->caption({380, 208, 220, 22}, "Menu bar");
    page->add<MenuBarDemo>({380, 230, 220, 22});
    return page;
}
} // namespace linqora::widgets::gallery
