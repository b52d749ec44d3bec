/*
 * Implements a tab bar and a container that shows one page at a time. A click on a tab button sets
 * the bar's current index; the bar updates the toggle states, lays itself out and calls a hook,
 * through which the container swaps its page. Tabs and pages are matched by index, so both lists
 * have to grow and empty together. Sizes, shapes and drawing come from the look-and-feel, and
 * without the matching methods the bar neither lays out nor paints its tabs.
 */
#include "editor/widgets/MyTabbedComponent.h"

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
namespace
{
// Room the bar keeps beyond the tabs, half of it after the last tab.
constexpr int kBarMargin = 24;

// Null when the current look-and-feel lacks the tab methods, so callers check the result. It is
// asked anew each time, which keeps it right after a look-and-feel change.
MyTabbedButtonBar::LookAndFeelMethods* ownTabMethodsOf(const juce::Component& component)
{
    return dynamic_cast<MyTabbedButtonBar::LookAndFeelMethods*>(&component.getLookAndFeel());
}
} // namespace

MyTabBarButton::MyTabBarButton(const juce::String& name, MyTabbedButtonBar& owner) : juce::Button(name), owner(owner)
{
    setWantsKeyboardFocus(false);
}

MyTabBarButton::~MyTabBarButton() = default;

// Searched by address on each call, so no stored index can go stale; -1 while the button is not
// yet in the bar's list, as during its creation.
int MyTabBarButton::getIndex() const
{
    return owner.indexOfTabButton(this);
}

juce::Colour MyTabBarButton::getTabBackgroundColour() const
{
    return owner.getTabBackgroundColour(getIndex());
}

void MyTabBarButton::setExtraComponent(juce::Component* component)
{
    extraComponent = component;
    extraComponentPlacement = beforeText;
    if (component != nullptr)
    {
        // The size is recorded as it stands now, so the component needs its size before it is
        // handed over.
        extraComponentSize = {0, 0, component->getWidth(), component->getHeight()};
        addAndMakeVisible(component);
    }
    resized();
}

// Trims the look-and-feel's spacing from every side except the one that touches the page. A 100 x
// 30 button with spacing 4 and tabs at the top leaves 92 x 26 at (4, 4).
juce::Rectangle<int> MyTabBarButton::getActiveArea() const
{
    auto r = getLocalBounds();
    auto* methods = ownTabMethodsOf(*this);
    const int space = methods != nullptr ? methods->getTabButtonSpaceAroundImage() : 0;
    const auto orientation = owner.getOrientation();
    if (orientation != MyTabbedButtonBar::TabsAtLeft)
        r.removeFromRight(space);
    if (orientation != MyTabbedButtonBar::TabsAtRight)
        r.removeFromLeft(space);
    if (orientation != MyTabbedButtonBar::TabsAtBottom)
        r.removeFromTop(space);
    if (orientation != MyTabbedButtonBar::TabsAtTop)
        r.removeFromBottom(space);
    return r;
}

// Leaves extraArea untouched when there is no extra component or no tab methods. The callers pass
// in an empty rectangle and can therefore read an empty result as nothing to place.
void MyTabBarButton::calcAreas(juce::Rectangle<int>& extraArea, juce::Rectangle<int>& textArea) const
{
    textArea = getActiveArea();
    const int depth = owner.isVertical() ? textArea.getWidth() : textArea.getHeight();
    // JUCE's overlap (not the bar's spacing) trims the text area.
    const int overlap = getLookAndFeel().getTabButtonOverlap(depth);
    if (overlap > 0)
    {
        if (owner.isVertical())
            textArea.reduce(0, overlap);
        else
            textArea.reduce(overlap, 0);
    }
    if (extraComponent == nullptr)
        return;
    auto* methods = ownTabMethodsOf(*this);
    if (methods == nullptr)
        return;
    extraArea = methods->getTabButtonExtraComponentBounds(*this, textArea, *extraComponent);
}

juce::Rectangle<int> MyTabBarButton::getTextArea() const
{
    juce::Rectangle<int> extraArea, textArea;
    calcAreas(extraArea, textArea);
    return textArea;
}

int MyTabBarButton::getBestTabLength(int depth)
{
    if (auto* methods = ownTabMethodsOf(*this))
        return methods->getTabButtonBestWidth(*this, depth);
    return 2 * depth;
}

// Between the overlapping ends the full depth of the button counts as a hit. Near the ends the
// tab's shape decides, so that a click there can reach the neighbouring tab. The shape starts at
// the active area's corner, hence the shifted coordinates.
bool MyTabBarButton::hitTest(int x, int y)
{
    const auto area = getActiveArea();
    if (owner.isVertical())
    {
        if (juce::isPositiveAndBelow(x, getWidth()) && y >= area.getY() + overlapPixels
            && y < area.getBottom() - overlapPixels)
            return true;
    }
    else if (juce::isPositiveAndBelow(y, getHeight()) && x >= area.getX() + overlapPixels
             && x < area.getRight() - overlapPixels)
        return true;

    auto* methods = ownTabMethodsOf(*this);
    if (methods == nullptr)
        return false;
    juce::Path shape;
    methods->createTabButtonShape(*this, shape, false, false);
    return shape.contains((float) (x - area.getX()), (float) (y - area.getY()), 1.0f);
}

void MyTabBarButton::resized()
{
    if (extraComponent == nullptr)
        return;
    juce::Rectangle<int> extraArea, textArea;
    calcAreas(extraArea, textArea);
    if (extraArea.isEmpty())
        return;
    // Insets the area by 5 px on each side, so 30 x 20 becomes 20 x 10; jmax stops a tiny area
    // from giving negative sizes.
    extraComponent->setBounds(extraArea.getX() + 5, extraArea.getY() + 5, juce::jmax(0, extraArea.getWidth() - 10),
                              juce::jmax(0, extraArea.getHeight() - 10));
}

void MyTabBarButton::childBoundsChanged(juce::Component* child)
{
    if (child != nullptr && child == extraComponent)
    {
        // The setBounds call in the button's resized leads back here. The cycle ends once the
        // bounds no longer change, because JUCE then sends no callback.
        owner.resized();
        resized();
    }
}

void MyTabBarButton::clicked(const juce::ModifierKeys& modifiers)
{
    if (modifiers.isPopupMenu())
        owner.popupMenuClickOnTab(getIndex(), getButtonText());
    else
        owner.setCurrentTabIndex(getIndex());
}

void MyTabBarButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    if (auto* methods = ownTabMethodsOf(*this))
        methods->drawTabButton(*this, g, isMouseOverButton, isButtonDown);
}

MyTabbedButtonBar::MyTabbedButtonBar(Orientation orientation) : orientation(orientation)
{
    // Clicks on the bar's empty parts fall through to whatever lies behind, while the buttons
    // still receive theirs.
    setInterceptsMouseClicks(false, true);
    setFocusContainerType(FocusContainerType::keyboardFocusContainer);
}

MyTabbedButtonBar::~MyTabbedButtonBar()
{
    // The buttons hold a reference to the bar, so they go while its members still exist.
    tabs.clear();
    extraTabsButton.reset();
}

void MyTabbedButtonBar::setOrientation(Orientation newOrientation)
{
    orientation = newOrientation;
    // The buttons' inner areas depend on the orientation, and JUCE would not call resized for a
    // button whose size stays the same.
    for (auto* child : getChildren())
        child->resized();
    resized();
}

void MyTabbedButtonBar::setMinimumTabScaleFactor(double newMinimumScale)
{
    minimumScale = newMinimumScale;
    resized();
}

void MyTabbedButtonBar::addTab(const juce::String& name, juce::Colour colour)
{
    if (name.isEmpty())
        return;
    auto info = std::make_unique<TabInfo>();
    info->name = name;
    info->colour = colour;
    info->button.reset(createTabButton(name, (int) tabs.size()));
    addAndMakeVisible(info->button.get());
    tabs.push_back(std::move(info));
    resized();
    // The first tab becomes current by itself. This has to follow push_back, because
    // setCurrentTabIndex turns an index outside the list into -1.
    if (currentTabIndex < 0)
        setCurrentTabIndex(0);
}

void MyTabbedButtonBar::clearTabs()
{
    tabs.clear();
    extraTabsButton.reset();
    // With the list already empty, this reports -1 to the listeners, but only if a tab was current
    // before.
    setCurrentTabIndex(-1);
}

juce::StringArray MyTabbedButtonBar::getTabNames() const
{
    juce::StringArray names;
    for (const auto& tab : tabs)
        names.add(tab->name);
    return names;
}

juce::Colour MyTabbedButtonBar::getTabBackgroundColour(int index) const
{
    if (juce::isPositiveAndBelow(index, (int) tabs.size()))
        return tabs[(size_t) index]->colour;
    return juce::Colours::transparentBlack;
}

void MyTabbedButtonBar::setTabBackgroundColour(int index, juce::Colour colour)
{
    if (! juce::isPositiveAndBelow(index, (int) tabs.size()))
        return;
    tabs[(size_t) index]->colour = colour;
    repaint();
}

MyTabBarButton* MyTabbedButtonBar::getTabButton(int index) const
{
    return juce::isPositiveAndBelow(index, (int) tabs.size()) ? tabs[(size_t) index]->button.get() : nullptr;
}

int MyTabbedButtonBar::indexOfTabButton(const MyTabBarButton* button) const
{
    for (int i = (int) tabs.size() - 1; i >= 0; --i)
        if (tabs[(size_t) i]->button.get() == button)
            return i;
    return -1;
}

juce::String MyTabbedButtonBar::getCurrentTabName() const
{
    return juce::isPositiveAndBelow(currentTabIndex, (int) tabs.size()) ? tabs[(size_t) currentTabIndex]->name
                                                                          : juce::String();
}

// Does nothing for the index already current, which also stops repeated notifications; an index
// out of range means no current tab.
void MyTabbedButtonBar::setCurrentTabIndex(int index)
{
    if (index == currentTabIndex)
        return;
    if (! juce::isPositiveAndBelow(index, (int) tabs.size()))
        index = -1;
    currentTabIndex = index;
    // No notification is sent, as the toggle state merely mirrors the index and must not start
    // another selection.
    for (int i = 0; i < (int) tabs.size(); ++i)
        tabs[(size_t) i]->button->setToggleState(i == index, juce::dontSendNotification);
    resized();
    // Change listeners hear of it later from the message loop, whereas currentTabChanged runs at
    // once, so the container has swapped its page before this method returns.
    sendChangeMessage();
    currentTabChanged(index, getCurrentTabName());
}

void MyTabbedButtonBar::currentTabChanged(int, const juce::String&) {}

void MyTabbedButtonBar::popupMenuClickOnTab(int, const juce::String&) {}

MyTabBarButton* MyTabbedButtonBar::createTabButton(const juce::String& tabName, int)
{
    return new MyTabBarButton(tabName, *this);
}

void MyTabbedButtonBar::lookAndFeelChanged()
{
    // The old button was made by the previous look-and-feel; resized creates a new one if the tabs
    // still overflow.
    extraTabsButton.reset();
    resized();
}

void MyTabbedButtonBar::paint(juce::Graphics& g)
{
    if (auto* methods = ownTabMethodsOf(*this))
    {
        methods->drawTabbedButtonBarBackground(*this, g);
        methods->drawTabAreaBehindFrontButton(*this, g, getWidth(), getHeight());
    }
}

// Shrinks the tabs to fit, down to minimumScale; if they still do not fit, hides the last ones
// behind an extras button. It then places the rest one after another.
void MyTabbedButtonBar::resized()
{
    auto* methods = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (methods == nullptr || getWidth() == 0 || getHeight() == 0)
        return;
    MyTabbedButtonBar::LookAndFeelMethods& own = *methods;

    const bool vertical = isVertical();
    const int depth = vertical ? getWidth() : getHeight();
    const int length = vertical ? getHeight() : getWidth();
    const int overlap = own.getTabButtonOverlap(depth) + 2 * own.getTabButtonSpaceAroundImage();

    // Adjoining tabs share an overlap, one fewer than there are tabs, so one is added back at the
    // start. Tabs of 100 and 80 with overlap 4 give 4 + 24 + 96 + 76 = 200.
    int total = juce::jmax(0, overlap) + kBarMargin;
    for (auto& tab : tabs)
    {
        total += tab->button->getBestTabLength(depth) - overlap;
        tab->button->overlapPixels = juce::jmax(0, overlap / 2);
    }

    double scale = 1.0;
    // For a total of 200 and a minimum of 0.7, a length of 160 gives the scale 0.8 and fits; a
    // length of 120 is held at 0.7, needs 140 and overflows.
    if (total > length)
        scale = juce::jmax(minimumScale, length / (double) total);

    int numVisible = (int) tabs.size();
    if ((int) (total * scale) > length)
    {
        if (extraTabsButton == nullptr)
        {
            extraTabsButton.reset(own.createTabBarExtrasButton());
            addAndMakeVisible(extraTabsButton.get());
            extraTabsButton->setAlwaysOnTop(true);
            extraTabsButton->setTriggeredOnMouseDown(true);
            extraTabsButton->onClick = [this] { showExtraItemsMenu(); };
        }
        // A square of 70% of the bar's smaller side. Its centre p along the bar also serves below
        // as the length available to the tabs.
        const int b = juce::jmin(juce::roundToInt(0.7 * getHeight()), juce::roundToInt(0.7 * getWidth()));
        extraTabsButton->setSize(b, b);
        int p;
        if (vertical)
        {
            p = getHeight() - b / 2 - 1;
            extraTabsButton->setCentrePosition(getWidth() / 2, p);
        }
        else
        {
            p = getWidth() - b / 2 - 1;
            extraTabsButton->setCentrePosition(p, getHeight() / 2);
        }

        // Counts again with p as the limit, and the first tab stays whatever its length. With
        // length 120, height 30, overlap 4 and minimum 0.7, p is 109: after the tab of 100 the
        // total is 120, and a further 80 would need 140, so one tab remains.
        total = kBarMargin;
        numVisible = 0;
        for (int i = 0; i < (int) tabs.size(); ++i)
        {
            const int best = tabs[(size_t) i]->button->getBestTabLength(depth);
            if (i > 0 && (best + total) * minimumScale > p)
            {
                // The last tab kept has no visible neighbour to share its overlap with.
                total += overlap;
                break;
            }
            numVisible = i + 1;
            total += best - overlap;
        }
        scale = juce::jmax(minimumScale, p / (double) total);
    }
    else
        extraTabsButton.reset();

    // Right-aligned, and bottom-aligned on a vertical bar: the start counts
    // back from the bar's length (its width alone would put a tall bar's
    // tabs above its top).
    int pos = length - (int) ((total - kBarMargin / 2) * scale);
    auto& animator = juce::Desktop::getInstance().getAnimator();
    MyTabBarButton* front = nullptr;
    for (int i = 0; i < (int) tabs.size(); ++i)
    {
        auto* button = tabs[(size_t) i]->button.get();
        const int tabLength = juce::roundToInt(scale * button->getBestTabLength(depth));
        if (i < numVisible)
        {
            // A running animation would otherwise move the button away from the bounds set next.
            animator.cancelAnimation(button, false);
            button->setBounds(vertical ? juce::Rectangle<int>(0, pos, getWidth(), tabLength)
                                       : juce::Rectangle<int>(pos, 0, tabLength, getHeight()));
            // Sending each tab to the back in turn puts earlier tabs above later ones where they
            // overlap; the current tab is raised over them after the loop.
            button->toBack();
            button->setVisible(true);
            if (i == currentTabIndex)
                front = button;
        }
        else
            button->setVisible(false);
        pos += tabLength - overlap;
    }
    // Stays null when no tab is current or the current one is hidden. Passing false leaves the
    // keyboard focus alone.
    if (front != nullptr)
        front->toFront(false);
}

juce::PopupMenu MyTabbedButtonBar::createExtraItemsMenu()
{
    juce::PopupMenu menu;
    // Relies on resized having hidden exactly the buttons that did not fit, so the menu and the
    // bar complement each other.
    for (int i = 0; i < (int) tabs.size(); ++i)
        if (! tabs[(size_t) i]->button->isVisible())
            menu.addItem(juce::PopupMenu::Item(tabs[(size_t) i]->name)
                             .setTicked(i == currentTabIndex)
                             .setAction([this, i] { setCurrentTabIndex(i); }));
    return menu;
}

void MyTabbedButtonBar::showExtraItemsMenu()
{
    // The deletion check keeps a menu action from running on a bar that is gone by the time the
    // user chooses.
    createExtraItemsMenu().showMenuAsync(
        juce::PopupMenu::Options().withDeletionCheck(*this).withTargetComponent(extraTabsButton.get()));
}

MyTabbedComponent::ButtonBar::ButtonBar(MyTabbedComponent& owner) : MyTabbedButtonBar(TabsAtTop), owner(owner)
{
    minimumScale = 0.7;
}

void MyTabbedComponent::ButtonBar::currentTabChanged(int newIndex, const juce::String& newName)
{
    owner.changeCurrentPage(newIndex, newName);
}

void MyTabbedComponent::ButtonBar::popupMenuClickOnTab(int tabIndex, const juce::String& tabName)
{
    owner.popupMenuClickOnTab(tabIndex, tabName);
}

MyTabBarButton* MyTabbedComponent::ButtonBar::createTabButton(const juce::String& tabName, int tabIndex)
{
    return owner.createTabButton(tabName, tabIndex);
}

// The bar gets a container still under construction, which works because it merely stores the
// reference; the hooks first run when a tab is added.
MyTabbedComponent::MyTabbedComponent(MyTabbedButtonBar::Orientation orientation)
    : tabs(std::make_unique<ButtonBar>(*this))
{
    tabs->setOrientation(orientation);
    addAndMakeVisible(*tabs);
}

MyTabbedComponent::~MyTabbedComponent()
{
    // Needs the bar, so it comes before the reset. Hooks called from here run this class's own
    // versions, since any derived part is already destroyed.
    clearTabs();
    tabs.reset();
}

void MyTabbedComponent::setOrientation(MyTabbedButtonBar::Orientation orientation)
{
    tabs->setOrientation(orientation);
    resized();
}

MyTabbedButtonBar::Orientation MyTabbedComponent::getOrientation() const noexcept
{
    return tabs->getOrientation();
}

void MyTabbedComponent::setTabBarDepth(int newDepth)
{
    tabDepth = newDepth;
    resized();
}

void MyTabbedComponent::setOutline(int newThickness)
{
    outlineThickness = newThickness;
    resized();
    repaint();
}

void MyTabbedComponent::setIndent(int indentThickness)
{
    edgeIndent = indentThickness;
    resized();
    repaint();
}

void MyTabbedComponent::addTab(const juce::String& tabName, juce::Colour colour, juce::Component* page)
{
    // The page goes in before its tab: adding the first tab selects it at once, and
    // changeCurrentPage then looks the page up by index.
    contentComponents.add(page);
    if (page != nullptr)
        page->getProperties().set("deleteByTabComp_", true);
    tabs->addTab(tabName, colour);
    resized();
}

void MyTabbedComponent::setTabName(int index, const juce::String& newName)
{
    if (index < 0 || index >= tabs->getNumTabs())
        return;
    auto& tab = *tabs->tabs[static_cast<std::size_t>(index)];
    if (tab.name == newName)
        return;
    // The name is held twice: getCurrentTabName and the extras menu read this one, the tab's
    // right-click hook the button's text.
    tab.name = newName;
    tab.button->setButtonText(newName);
    tabs->resized();
}

void MyTabbedComponent::clearTabs()
{
    // Detached first, so that the bar's callback for index -1 finds no page left to swap.
    if (auto* shown = panelComponent.get())
    {
        shown->setVisible(false);
        removeChildComponent(shown);
        panelComponent = nullptr;
    }
    tabs->clearTabs();
    // The mark set in addTab makes the container the owner. Null entries, as from tabs added
    // without a page, are skipped.
    for (int i = contentComponents.size(); --i >= 0;)
        if (auto* page = contentComponents.getReference(i).get())
            if ((bool) page->getProperties()["deleteByTabComp_"])
                delete page;
    contentComponents.clear();
}

int MyTabbedComponent::getNumTabs() const
{
    return tabs->getNumTabs();
}

void MyTabbedComponent::setCurrentTabIndex(int index)
{
    tabs->setCurrentTabIndex(index);
}

int MyTabbedComponent::getCurrentTabIndex() const
{
    return tabs->getCurrentTabIndex();
}

juce::String MyTabbedComponent::getCurrentTabName() const
{
    return tabs->getCurrentTabName();
}

juce::Component* MyTabbedComponent::getTabContentComponent(int index) const
{
    return juce::isPositiveAndBelow(index, contentComponents.size()) ? contentComponents.getReference(index).get()
                                                                     : nullptr;
}

void MyTabbedComponent::changeCurrentPage(int newIndex, const juce::String& newName)
{
    auto* page = getTabContentComponent(newIndex);
    // Tabs that lead to the same page, or to none, need no swap but still reach the layout and the
    // hook below.
    if (page != panelComponent.get())
    {
        if (auto* shown = panelComponent.get())
        {
            shown->setVisible(false);
            removeChildComponent(shown);
        }
        panelComponent = page;
        if (page != nullptr)
        {
            addAndMakeVisible(page);
            page->setVisible(true);
        }
        repaint();
    }
    resized();
    currentTabChanged(newIndex, newName);
}

void MyTabbedComponent::currentTabChanged(int, const juce::String&) {}

void MyTabbedComponent::popupMenuClickOnTab(int, const juce::String&) {}

MyTabBarButton* MyTabbedComponent::createTabButton(const juce::String& tabName, int)
{
    return new MyTabBarButton(tabName, *tabs);
}

void MyTabbedComponent::lookAndFeelChanged()
{
    // Only the current page is a child component, so JUCE's own propagation does not reach the
    // others.
    for (auto& reference : contentComponents)
        if (auto* page = reference.get())
            page->lookAndFeelChanged();
}

namespace
{
// Cuts the bar's strip off content, clears the outline on that side and returns the strip. With
// tabs at the top and depth 30, 400 x 300 leaves 400 x 270 below. Both paint and resized use it,
// so drawing and layout agree.
juce::Rectangle<int> takeTabArea(juce::Rectangle<int>& content, juce::BorderSize<int>& outline,
                                 MyTabbedButtonBar::Orientation orientation, int depth)
{
    switch (orientation)
    {
    case MyTabbedButtonBar::TabsAtBottom:
        outline.setBottom(0);
        return content.removeFromBottom(depth);
    case MyTabbedButtonBar::TabsAtLeft:
        outline.setLeft(0);
        return content.removeFromLeft(depth);
    case MyTabbedButtonBar::TabsAtRight:
        outline.setRight(0);
        return content.removeFromRight(depth);
    case MyTabbedButtonBar::TabsAtTop:
    default:
        outline.setTop(0);
        return content.removeFromTop(depth);
    }
}
} // namespace

void MyTabbedComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::TabbedComponent::backgroundColourId));
    auto content = getLocalBounds();
    juce::BorderSize<int> outline(outlineThickness);
    takeTabArea(content, outline, getOrientation(), tabDepth);
    // Keeps the current tab's colour out of the bar's strip.
    g.reduceClipRegion(content);
    g.fillAll(tabs->getTabBackgroundColour(getCurrentTabIndex()));
    if (outlineThickness > 0)
    {
        // Subtracting the inner rectangle leaves just the ring of the outline, and clipping to it
        // lets fillAll draw the frame without touching the page area.
        juce::RectangleList<int> frame(content);
        frame.subtract(outline.subtractedFrom(content));
        g.reduceClipRegion(frame);
        g.fillAll(findColour(juce::TabbedComponent::outlineColourId));
    }
}

void MyTabbedComponent::resized()
{
    auto content = getLocalBounds();
    juce::BorderSize<int> outline(outlineThickness);
    tabs->setBounds(takeTabArea(content, outline, getOrientation(), tabDepth));
    content = juce::BorderSize<int>(edgeIndent).subtractedFrom(outline.subtractedFrom(content));
    // Hidden pages get the same bounds, so a page is already laid out when its tab is chosen.
    for (auto& reference : contentComponents)
        if (auto* page = reference.get())
            page->setBounds(content);
}
} // namespace linqora::widgets
