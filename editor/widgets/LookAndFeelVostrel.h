#pragma once

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/MyTabbedComponent.h"
#include "editor/widgets/TabButtons.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/StaticPanel.h"
#include "editor/widgets/CustomComboBox.h"
#include "editor/widgets/CustomCallOutBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::widgets
{
// The four colours of one hue, from the strongest to the background shade.
struct HueColours
{
    juce::Colour bright;
    juce::Colour medium;
    juce::Colour dim;
    juce::Colour dark;
};

// The one look-and-feel of every window of the family: a dark grey scheme in
// place of JUCE's colours, the family's typeface names (and JUCE's default
// sans-serif) mapped onto process-wide typefaces made from the Roboto cuts
// built into the program, and the fonts and metrics its widgets ask for.
class LookAndFeelVostrel : public juce::LookAndFeel_V4,
                           public ActionButton::LookAndFeelMethods,
                           public CustomTabButton::LookAndFeelMethods,
                           public CustomSectionTabButton::LookAndFeelMethods,
                           public CustomCallOutBox::LookAndFeelMethods,
                           public BaseKnob::LookAndFeelMethods,
                           public vostrel::StaticPanel::LookAndFeelMethods,
                           public MyTabbedButtonBar::LookAndFeelMethods,
                           public juce::CustomComboBox::LookAndFeelMethods
{
public:
    // The six typeface cuts that the family's typeface names select.
    enum class Cut
    {
        light45,
        roman55,
        italic56,
        medium65,
        mediumItalic66,
        bold75
    };

    // Hue numbers 0..17 select their own entry; every other number, negative
    // ones included, the last (fully transparent) one.
    static constexpr int kNumHues = 18;

    LookAndFeelVostrel();
    ~LookAndFeelVostrel() override = default;

    // Installs the colour table, derived from colourScheme.
    void setupColours();

    static std::vector<HueColours> makeHuePalette();
    static juce::LookAndFeel_V4::ColourScheme makeColourScheme();

    // The palette entry of a hue number.
    const HueColours& getHueColours(int hue) const;

    // The cut that a font's typeface name selects; the name alone decides,
    // except for the default sans-serif placeholder, which follows the bold flag.
    static Cut getCutForFont(const juce::Font& font);

    // The process-wide typeface of a cut, created once on first use.
    static juce::Typeface::Ptr getTypefaceForCut(Cut cut);

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    juce::Font getPopupMenuFont() override;
    juce::Font getMenuBarFont(juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // The labels' shared paint routine: the clip area in `background`; unless
    // the label is being edited, its text in `text` (half alpha when
    // disabled) fitted into the bounds less (left + right) of its border on
    // each side and (top + bottom) at top and bottom; then a 1-px outline in
    // juce::Label::outlineColourId (transparent by default).
    void drawLabelWithLookAndFeel(juce::Graphics& g, juce::Label& label, juce::Colour background, juce::Colour text);
    // The same steps for a label that paints itself under any look-and-feel.
    static void paintLabel(juce::Graphics& g, juce::Label& label, juce::Colour background, juce::Colour text);

    // Buttons: flat rectangles with a 1-px outline, text on one line.
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton,
                          bool isButtonDown) override;
    void drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked,
                     bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;
    juce::Path getTickShape(float height) override;
    void drawActionButton(juce::Graphics& g, juce::Button& button, bool isMouseOverButton, bool isButtonDown) override;
    void drawCustomTabButton(juce::Graphics& g, juce::Button& button, bool isMouseOverButton,
                             bool isButtonDown) override;
    void drawCustomSectionTabButton(juce::Graphics& g, juce::Button& button, bool isMouseOverButton,
                                    bool isButtonDown) override;

    // The glyph of an icon button: the bounds in backgroundColourId, the glyph
    // in glyphColourId (dimmed when disabled, darker when down, brighter under
    // the mouse) in the button's glyph area and justification.
    static void drawFontButton(juce::Graphics& g, FontButton& button, bool isMouseOverButton, bool isButtonDown,
                               int backgroundColourId, int glyphColourId);
    // Fills the area, a shade darker while the button is pressed under the mouse.
    static void fillButtonArea(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour,
                               bool isMouseOverButton, bool isButtonDown);
    // A button's caption on one line, inset from the edges; grey when the
    // button is disabled, brighter under the mouse.
    static void drawButtonLabelText(juce::Font font, juce::Graphics& g, juce::Button& button, juce::Colour textColour,
                                    bool isMouseOverButton, juce::Justification justification);

    int getDefaultScrollbarWidth() override;
    int getAlertWindowButtonHeight() override;
    int getPopupMenuBorderSize() override;
    int getTabButtonOverlap(int tabDepth) override;

    // The knobs' dials: thin strokes in the knob's hue (LookAndFeelVostrelKnobs.cpp).
    void drawKnobTrack(juce::Graphics& g, BaseKnob& knob, bool isMouseOver, bool isMouseButtonDown) override;
    void drawUnipolarKnob(juce::Graphics& g, BaseKnob& knob, bool isMouseOver, bool isMouseButtonDown) override;
    void drawBipolarKnob(juce::Graphics& g, BaseKnob& knob, bool isMouseOver, bool isMouseButtonDown) override;
    void drawKnobModulationDepth(juce::Graphics& g, BaseKnob& knob, bool isMouseOver) override;
    void drawKnobModulationRange(juce::Graphics& g, BaseKnob& knob, bool isMouseOver) override;

    // Sliders (LookAndFeelVostrelSliders.cpp).
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    juce::Button* createSliderButton(juce::Slider& slider, bool isIncrement) override;
    juce::Label* createSliderTextBox(juce::Slider& slider) override;

    // Static panels: the body, a lighter heading strip and a 1-px outline
    // (LookAndFeelVostrelTabs.cpp).
    void drawStaticPanel(juce::Graphics& g, vostrel::StaticPanel& panel, bool isMouseOver) override;

    // The family's own tabs: flat, the front one filled, thin outline strips,
    // centred text rotated on vertical bars; tabs 4 px apart
    // (LookAndFeelVostrelTabs.cpp).
    using juce::LookAndFeel_V4::createTabButtonShape;
    using juce::LookAndFeel_V4::drawTabAreaBehindFrontButton;
    using juce::LookAndFeel_V4::drawTabbedButtonBarBackground;
    using juce::LookAndFeel_V4::fillTabButtonShape;
    using juce::LookAndFeel_V4::getTabButtonBestWidth;
    using juce::LookAndFeel_V4::getTabButtonExtraComponentBounds;
    // Asked of the look-and-feel itself, these give JUCE's tab metrics; the
    // own tabs ask through MyTabbedButtonBar::LookAndFeelMethods.
    using juce::LookAndFeel_V4::getTabButtonSpaceAroundImage;
    int getOwnTabButtonSpaceAroundImage() override;
    int getOwnTabButtonOverlap(int tabDepth) override;
    int getTabButtonBestWidth(MyTabBarButton& button, int tabDepth) override;
    juce::Rectangle<int> getTabButtonExtraComponentBounds(const MyTabBarButton& button, juce::Rectangle<int>& textArea,
                                                          juce::Component& extraComponent) override;
    void drawTabButton(MyTabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText(MyTabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabbedButtonBarBackground(MyTabbedButtonBar& bar, juce::Graphics& g) override;
    void drawTabAreaBehindFrontButton(MyTabbedButtonBar& bar, juce::Graphics& g, int w, int h) override;
    void createTabButtonShape(MyTabBarButton& button, juce::Path& path, bool isMouseOver, bool isMouseDown) override;
    void fillTabButtonShape(MyTabBarButton& button, juce::Graphics& g, const juce::Path& path, bool isMouseOver,
                            bool isMouseDown) override;
    // JUCE's extras button, for both kinds of bar.
    juce::Button* createTabBarExtrasButton() override;

    // JUCE's tabs, drawn flat like the family's own.
    void drawTabButton(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                           bool isMouseDown) override;
    void drawTabAreaBehindFrontButton(juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h) override;

    // Combo boxes, menus and text editors (LookAndFeelVostrelMenus.cpp): a
    // transparent box with a 1-px outline and an icon-font chevron, dark
    // flat menus without tick marks, flat text editors.
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::CustomComboBox& box) override;
    juce::Font getComboBoxFont(juce::CustomComboBox& box) override;
    juce::Label* createComboBoxTextBox(juce::CustomComboBox& box) override;
    void positionComboBoxText(juce::CustomComboBox& box, juce::Label& label) override;
    using juce::LookAndFeel_V4::createComboBoxTextBox;

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    void drawMenuBarBackground(juce::Graphics& g, int width, int height, bool isMouseOverBar,
                               juce::MenuBarComponent& menuBar) override;
    void drawMenuBarItem(juce::Graphics& g, int width, int height, int itemIndex, const juce::String& itemText,
                         bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar,
                         juce::MenuBarComponent& menuBar) override;
    void fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    // JUCE's stock components: file browsers, table headers, toolbars,
    // concertina panels and layout resizers (LookAndFeelVostrelStock.cpp).
    void drawFileBrowserRow(juce::Graphics& g, int width, int height, const juce::File& file,
                            const juce::String& filename, juce::Image* icon, const juce::String& fileSizeDescription,
                            const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                            int itemIndex, juce::DirectoryContentsDisplayComponent& list) override;
    juce::Button* createFileBrowserGoUpButton() override;
    void layoutFileBrowserComponent(juce::FileBrowserComponent& browser, juce::DirectoryContentsDisplayComponent* list,
                                    juce::FilePreviewComponent* preview, juce::ComboBox* currentPathBox,
                                    juce::TextEditor* filenameBox, juce::Button* goUpButton) override;
    void drawTableHeaderBackground(juce::Graphics& g, juce::TableHeaderComponent& header) override;
    void drawTableHeaderColumn(juce::Graphics& g, juce::TableHeaderComponent& header, const juce::String& columnName,
                               int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                               int columnFlags) override;
    void paintToolbarBackground(juce::Graphics& g, int width, int height, juce::Toolbar& toolbar) override;
    void drawConcertinaPanelHeader(juce::Graphics& g, const juce::Rectangle<int>& area, bool isMouseOver,
                                   bool isMouseDown, juce::ConcertinaPanel& concertina,
                                   juce::Component& panel) override;
    void drawStretchableLayoutResizerBar(juce::Graphics& g, int w, int h, bool isVerticalBar, bool isMouseOver,
                                         bool isMouseDragging) override;

    // Windows, dialogs and framing elements (LookAndFeelVostrelWindows.cpp):
    // title bars whose text shows only on a window background other than
    // the default, glyph-only window buttons, alert windows with room around
    // them, flat tooltips, both call-out boxes, progress bars whose linear
    // kind shows no text, flat scroll bars and the corner resizer.
    juce::Button* createDocumentWindowButton(int buttonType) override;
    void drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message,
                                         const juce::String& button1, const juce::String& button2,
                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                         int numButtons, juce::Component* associatedComponent) override;
    juce::Rectangle<int> getTooltipBounds(const juce::String& text, juce::Point<int> screenPos,
                                          juce::Rectangle<int> parentArea) override;
    void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override;
    void drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                  juce::Image& cachedImage) override;
    void drawCustomCallOutBoxBackground(CustomCallOutBox& box, juce::Graphics& g, const juce::Path& outline,
                                        juce::Image& cachedBackground) override;
    int getCustomCallOutBoxBorderSize(const CustomCallOutBox& box) override;
    void drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                         const juce::String& textToShow) override;
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    void drawCornerResizer(juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    // The tooltip's text as drawTooltip lays it out.
    juce::TextLayout layoutTooltipText(const juce::String& text) const;

    // Point height of the small text fonts (menus, combo boxes, buttons, tabs).
    // A program may set it before the object becomes the default look-and-feel.
    float fontPointHeight = 10.0f;
    std::vector<HueColours> huePalette;
    juce::LookAndFeel_V4::ColourScheme colourScheme;
};
} // namespace linqora::widgets
