#pragma once

// The editors' main tabbed component. It behaves as juce::TabbedComponent,
// with a bar whose tabs sit right-aligned, tabs that may carry a small
// component of the caller's (a trigger dot), and drawing through the family's
// own tab interface rather than JUCE's.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::widgets
{
class MyTabbedButtonBar;

class MyTabBarButton : public juce::Button
{
public:
    // Placements of the extra component, as juce::TabBarButton numbers them.
    enum ExtraComponentPlacement
    {
        beforeText = 1,
        afterText = 2,
    };

    MyTabBarButton(const juce::String& name, MyTabbedButtonBar& owner);
    ~MyTabBarButton() override;

    MyTabbedButtonBar& getTabbedButtonBar() const noexcept { return owner; }
    // -1 when the bar no longer holds this button.
    int getIndex() const;
    juce::Colour getTabBackgroundColour() const;
    bool isFrontTab() const { return getToggleState(); }

    // The component stays the caller's: it must outlive the button or be
    // removed first. Its current size is what the tab makes room for.
    void setExtraComponent(juce::Component* component);
    juce::Component* getExtraComponent() const noexcept { return extraComponent; }

    // The bounds less the look-and-feel's space around the image on every
    // side but the one towards the content.
    juce::Rectangle<int> getActiveArea() const;
    // The active area less JUCE's positive overlap and the extra component.
    juce::Rectangle<int> getTextArea() const;

    virtual int getBestTabLength(int depth);

    using juce::Button::clicked;
    bool hitTest(int x, int y) override;
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;
    void clicked(const juce::ModifierKeys& modifiers) override;
    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    MyTabbedButtonBar& owner;
    int overlapPixels = 0;
    juce::Component* extraComponent = nullptr;
    juce::Rectangle<int> extraComponentSize;
    int extraComponentPlacement = beforeText;

private:
    void calcAreas(juce::Rectangle<int>& extraArea, juce::Rectangle<int>& textArea) const;
};

class MyTabbedButtonBar : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum Orientation
    {
        TabsAtTop = 0,
        TabsAtBottom = 1,
        TabsAtLeft = 2,
        TabsAtRight = 3,
    };

    // The drawing and metrics of the family's own tabs.
    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;

        // JUCE's tab interface has these two with the same signatures and
        // other answers; the look-and-feel gives ours under their own names.
        int getTabButtonSpaceAroundImage() { return getOwnTabButtonSpaceAroundImage(); }
        int getTabButtonOverlap(int tabDepth) { return getOwnTabButtonOverlap(tabDepth); }
        virtual int getOwnTabButtonSpaceAroundImage() = 0;
        virtual int getOwnTabButtonOverlap(int tabDepth) = 0;

        virtual int getTabButtonBestWidth(MyTabBarButton& button, int tabDepth) = 0;
        virtual juce::Rectangle<int> getTabButtonExtraComponentBounds(const MyTabBarButton& button,
                                                                      juce::Rectangle<int>& textArea,
                                                                      juce::Component& extraComponent) = 0;
        virtual void drawTabButton(MyTabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) = 0;
        virtual void drawTabButtonText(MyTabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                       bool isMouseDown) = 0;
        virtual void drawTabbedButtonBarBackground(MyTabbedButtonBar& bar, juce::Graphics& g) = 0;
        virtual void drawTabAreaBehindFrontButton(MyTabbedButtonBar& bar, juce::Graphics& g, int w, int h) = 0;
        virtual void createTabButtonShape(MyTabBarButton& button, juce::Path& path, bool isMouseOver,
                                          bool isMouseDown) = 0;
        virtual void fillTabButtonShape(MyTabBarButton& button, juce::Graphics& g, const juce::Path& path,
                                        bool isMouseOver, bool isMouseDown) = 0;
        virtual juce::Button* createTabBarExtrasButton() = 0;
    };

    explicit MyTabbedButtonBar(Orientation orientation = TabsAtTop);
    ~MyTabbedButtonBar() override;

    void setOrientation(Orientation newOrientation);
    Orientation getOrientation() const noexcept { return orientation; }
    bool isVertical() const noexcept { return orientation == TabsAtLeft || orientation == TabsAtRight; }
    void setMinimumTabScaleFactor(double newMinimumScale);

    // Appends a tab; a tab with an empty name is ignored. The first tab becomes current.
    void addTab(const juce::String& name, juce::Colour colour);
    void clearTabs();
    int getNumTabs() const noexcept { return (int) tabs.size(); }
    juce::StringArray getTabNames() const;
    juce::Colour getTabBackgroundColour(int index) const;
    void setTabBackgroundColour(int index, juce::Colour colour);
    MyTabBarButton* getTabButton(int index) const;
    int indexOfTabButton(const MyTabBarButton* button) const;

    // An index outside the tabs leaves no tab current (-1).
    void setCurrentTabIndex(int index);
    int getCurrentTabIndex() const noexcept { return currentTabIndex; }
    juce::String getCurrentTabName() const;
    juce::Button* getExtrasButton() const noexcept { return extraTabsButton.get(); }
    // What the extras button offers: the tabs that did not fit, the current
    // one ticked; choosing one makes it current.
    juce::PopupMenu createExtraItemsMenu();

    virtual void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName);
    virtual void popupMenuClickOnTab(int tabIndex, const juce::String& tabName);
    virtual MyTabBarButton* createTabButton(const juce::String& tabName, int tabIndex);

    void lookAndFeelChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    struct TabInfo
    {
        std::unique_ptr<MyTabBarButton> button;
        juce::String name;
        juce::Colour colour;
    };

    Orientation orientation;
    std::vector<std::unique_ptr<TabInfo>> tabs;
    double minimumScale = 0.7;
    int currentTabIndex = -1;
    std::unique_ptr<juce::Button> extraTabsButton;

private:
    // Opens that menu, asynchronously, at the extras button.
    void showExtraItemsMenu();
};

// A tabbed component that owns every page handed to it and deletes them in
// clearTabs and on destruction.
class MyTabbedComponent : public juce::Component
{
public:
    explicit MyTabbedComponent(MyTabbedButtonBar::Orientation orientation = MyTabbedButtonBar::TabsAtTop);
    ~MyTabbedComponent() override;

    void setOrientation(MyTabbedButtonBar::Orientation orientation);
    MyTabbedButtonBar::Orientation getOrientation() const noexcept;
    MyTabbedButtonBar& getTabbedButtonBar() const noexcept { return *tabs; }
    void setTabBarDepth(int newDepth);
    int getTabBarDepth() const noexcept { return tabDepth; }
    void setOutline(int newThickness);
    void setIndent(int indentThickness);

    // The tabbed component takes the page over.
    void addTab(const juce::String& tabName, juce::Colour colour, juce::Component* page);
    // Renames an existing tab (its stored name and its button's text) and lays
    // the bar out again; an index outside the tabs or the same name does nothing.
    void setTabName(int index, const juce::String& newName);
    void clearTabs();
    int getNumTabs() const;
    void setCurrentTabIndex(int index);
    int getCurrentTabIndex() const;
    juce::String getCurrentTabName() const;
    juce::Component* getTabContentComponent(int index) const;
    juce::Component* getCurrentContentComponent() const noexcept { return panelComponent.get(); }

    // What the bar's currentTabChanged leads to: the page of the tab shows.
    void changeCurrentPage(int newIndex, const juce::String& newName);

    virtual void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName);
    virtual void popupMenuClickOnTab(int tabIndex, const juce::String& tabName);
    virtual MyTabBarButton* createTabButton(const juce::String& tabName, int tabIndex);

    void lookAndFeelChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    class ButtonBar : public MyTabbedButtonBar
    {
    public:
        explicit ButtonBar(MyTabbedComponent& owner);
        void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
        void popupMenuClickOnTab(int tabIndex, const juce::String& tabName) override;
        MyTabBarButton* createTabButton(const juce::String& tabName, int tabIndex) override;

    private:
        MyTabbedComponent& owner;
    };

    std::unique_ptr<ButtonBar> tabs;
    juce::Array<juce::WeakReference<juce::Component>> contentComponents;
    juce::WeakReference<juce::Component> panelComponent;
    int tabDepth = 30;
    int outlineThickness = 1;
    int edgeIndent = 0;
};
} // namespace linqora::widgets
