/*
 * Builds and lays out the engine window's content and handles its two user actions, the shut-down
 * and the screenshot. The constructor styles and adds the children and sets the size last, which
 * runs resized(); paint() then draws the bands and a frame around the bounds that resized() gave
 * the information label. A click on the button goes through askToShutDown(), whose answer arrives
 * later, so the callback checks that the component still exists before it closes the dialog and
 * posts the quit request. Sizes are clamped throughout, so a window smaller than intended yields
 * empty areas and not negative ones.
 */
#include "engine/window/ConnectedDevicesComponent.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "engine/window/EngineArtwork.h"

namespace linqora::engine_window
{
namespace
{
// paint() and resized() both use these two heights, which keeps the painted bands under the
// children placed in them.
constexpr int kHeaderHeight = 32;
constexpr int kFooterHeight = 40;
constexpr juce::uint32 kGreyText = 0xff646464;

const char* const kInformation =
    "Important! All Linqora VST/AU require that Linqora Engine is running in order to\n"
    "communicate with the devices. If you shut down the Engine, you need to start it again\n"
    "before Linqora plugins can operate.";

// Cuts negative sizes to zero, so callers can subtract margins without checking: a width of 10 -
// 20 becomes 0.
juce::Rectangle<int> clipped(int x, int y, int w, int h)
{
    return {x, y, juce::jmax(0, w), juce::jmax(0, h)};
}
} // namespace

// Returns at once; the answer comes through the modal callback, which holds its own copy of
// onConfirmed. Whatever onConfirmed refers to must therefore still be valid then, or be checked by
// it.
void askToShutDown(std::function<void()> onConfirmed)
{
    juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::NoIcon, "Shut down",
                                       "Are you sure you want to shut down the Linqora Engine?", "OK", "Cancel",
                                       nullptr, juce::ModalCallbackFunction::create([onConfirmed](int result) {
                                           // The box reports 1 for OK and 0 for Cancel. An empty
                                           // onConfirmed is skipped, since calling an empty
                                           // std::function throws.
                                           if (result == 1 && onConfirmed)
                                               onConfirmed();
                                       }));
}

ConnectedDevicesComponent::LinqoraEngineLogo::LinqoraEngineLogo()
{
    const auto data = getEngineLogoData();
    drawable = juce::Drawable::createFromImageData(data.data, data.size);
}

void ConnectedDevicesComponent::LinqoraEngineLogo::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    constexpr int kCell = 38;
    // The drawable stays null when the image data can't be parsed; the name is then drawn without
    // the emblem.
    if (drawable != nullptr)
        drawable->drawWithin(g, clipped(2, 2, juce::jmin(w, kCell) - 4, h - 4).toFloat(),
                             juce::RectanglePlacement::centred, 1.0f);
    g.setColour(juce::Colour(0xffcaae7f));
    const int textLeft = kCell + 4;
    // The name gets up to 80 pixels and "/ Engine" the remainder. At a width of 200 the text
    // starts at 42, the name takes 80 and the second part gets 78 from 122 on; at a width of 60
    // the name gets 18 and the second part nothing.
    const int nameWidth = juce::jmax(0, juce::jmin(80, w - textLeft));
    g.setFont(juce::Font("Grotesk Text 75", 14.0f, juce::Font::bold));
    g.drawText("Linqora ", clipped(textLeft, 0, nameWidth, h), juce::Justification::centredLeft, true);
    g.setFont(juce::Font("Grotesk Text 55", 14.0f, juce::Font::plain));
    g.drawText("/ Engine", clipped(textLeft + nameWidth, 0, w - textLeft - nameWidth, h),
               juce::Justification::centredLeft, true);
}

ConnectedDevicesComponent::ConnectedDevicesComponent(const juce::String& programVersion,
                                                     std::function<void()> quit)
    : shutDownButton("", ""), informationLabel(kInformation), initializingLabel("Initializing..."),
      versionLabel("Version: " + programVersion), makerLogo(std::make_unique<widgets::VostrelImageLogoComponent>()), requestQuit(std::move(quit))
{
    shutDownButton.setButtonText("Shut down Linqora Engine");
    shutDownButton.addListener(this);

    informationLabel.setColour(widgets::smallLabelTextColourId, juce::Colour(kGreyText));
    informationLabel.setFont(juce::Font("Grotesk Text 65", 13.0f, juce::Font::plain));
    versionLabel.setJustificationType(juce::Justification::centredLeft);
    versionLabel.setColour(widgets::smallLabelTextColourId, juce::Colour(kGreyText));
    // The label has no parent yet, so its colour can't come from a look and feel set on the window
    // that will hold it.
    setLabelStyle(initializingLabel, 9);

    // Later children lie above earlier ones: the initializing label and the help messages both
    // share space with the table and must be added after it. The update strip is added without
    // being made visible.
    addAndMakeVisible(logo);
    addAndMakeVisible(devicesTab);
    addAndMakeVisible(shutDownButton);
    addAndMakeVisible(informationLabel);
    addAndMakeVisible(initializingLabel);
    addAndMakeVisible(versionLabel);
    addAndMakeVisible(*makerLogo);
    addChildComponent(updateNotification);
    addAndMakeVisible(helpMessages);

    // Without keyboard focus keyPressed() would not receive the screenshot shortcut.
    setWantsKeyboardFocus(true);
    // Setting the size calls resized() straight away, which places the children and dereferences
    // makerLogo, so this comes after all of them are set up.
    setSize(kWidth, kHeight);
}

ConnectedDevicesComponent::~ConnectedDevicesComponent()
{
    // Ends the modal state of a dialog that still holds this component, so the dialog doesn't stay
    // modal around content that is gone.
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(0);
    shutDownButton.removeListener(this);
}

void ConnectedDevicesComponent::setLabelStyle(widgets::SmallLabel& label, int hue)
{
    juce::Colour colour = juce::Colours::white;
    // Under another look and feel the cast gives null and the text stays white. A hue beyond the
    // palette is limited to its last entry.
    if (auto* vostrel = dynamic_cast<widgets::LookAndFeelVostrel*>(&label.getLookAndFeel()))
        colour = vostrel->getHueColours(juce::jmin(hue, widgets::LookAndFeelVostrel::kNumHues - 1)).bright;
    label.setColour(widgets::smallLabelTextColourId, colour);
    label.setFont(juce::Font("Grotesk Text 65", 15.0f, juce::Font::plain));
    label.setJustificationType(juce::Justification::centred);
}

void ConnectedDevicesComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(0xff1e1e1e));
    g.setColour(juce::Colour(0xff2b2b2b));
    const int bottom = juce::jmin(h, kFooterHeight);
    g.fillRect(0, h - bottom, w, bottom);
    g.fillRect(0, 0, w, juce::jmin(h, kHeaderHeight));
    // The frame lies 20 pixels outside the label, within the 32-pixel margin that resized() leaves
    // around it, so 12 pixels stay free.
    g.drawRect(informationLabel.getBounds().expanded(20), 1);
}

void ConnectedDevicesComponent::resized()
{
    // The header and footer are taken first; the space between them is then handed out from the
    // bottom up, with rest holding what is left. At 502 x 550 the footer starts at 510 and rest
    // falls from 478 to 474, 434 and 330, leaving the table 322 pixels from y = 32. When height
    // runs short, the table is the first to shrink.
    const int w = getWidth();
    const int h = getHeight();

    const int header = juce::jmin(h, kHeaderHeight);
    const int logoWidth = juce::jmin(w, 200);
    logo.setBounds(clipped(0, 0, logoWidth, header));
    const int stripWidth = juce::jmin(w - logoWidth, 250);
    updateNotification.setShownBounds(clipped(w - stripWidth, 0, stripWidth, header));

    const int footer = juce::jmax(0, juce::jmin(h - header, kFooterHeight));
    const int footerTop = h - footer;
    makerLogo->setBounds(clipped(w - 150 + 8, footerTop + 2, juce::jmin(w, 150) - 20, footer - 4));
    versionLabel.setBounds(clipped(12, footerTop + 2, juce::jmin(w - 150, 140) - 20, footer - 4));

    int rest = footerTop - header;
    rest -= juce::jmin(rest, 4);
    const int buttonBand = juce::jmin(rest, 40);
    const int buttonTop = header + rest - buttonBand;
    // With the full width the span is 196 and the button lands at x = 494 - 196 + 6 = 304, 186
    // pixels wide.
    const int buttonSpan = juce::jmin(w - 8, 196);
    shutDownButton.setBounds(clipped((w - 8) - buttonSpan + 6, buttonTop + 2, buttonSpan - 10, buttonBand - 12));
    rest -= buttonBand;

    const int informationBand = juce::jmin(rest, 104);
    const int informationTop = header + rest - informationBand;
    informationLabel.setBounds(clipped(32, informationTop + 32, w - 64, informationBand - 64));
    rest -= informationBand;

    rest -= juce::jmin(rest, 8);
    const auto tableArea = clipped(0, header, w, rest);
    devicesTab.setBounds(tableArea);
    // The notice covers exactly the table's area, so it appears in the middle of it while the
    // engine starts.
    initializingLabel.setBounds(tableArea);

    // The height follows the row count at the time of this call and is capped at the table's
    // height. The list is anchored to the table's bottom edge, so more rows make it grow upwards
    // over the table.
    const int helpHeight = juce::jmin(tableArea.getHeight(), helpMessages.getNumRows() * HelpMessageList::kRowHeight
                                                                  + 2 * helpMessages.getOutlineThickness());
    helpMessages.setBounds(clipped(12, tableArea.getBottom() - helpHeight, w - 24, helpHeight));
}

bool ConnectedDevicesComponent::keyPressed(const juce::KeyPress& key)
{
    // Ctrl+Shift+End. The text character 0 makes the comparison ignore the character that the key
    // event carries.
    const juce::KeyPress screenshotKey(juce::KeyPress::endKey,
                                       juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
    if (! (key == screenshotKey))
        return false;
    // The key counts as handled even when no file could be written.
    writeScreenshot();
    return true;
}

juce::File ConnectedDevicesComponent::writeScreenshot()
{
    // An empty component has nothing to draw, and a width of zero would divide by zero below.
    if (getWidth() <= 0 || getHeight() <= 0)
        return {};
    // The height scales along: at a width of 502 the factor is about 15.3, so 550 pixels become
    // about 8414.
    const float scale = static_cast<float>(kScreenshotWidth) / static_cast<float>(getWidth());
    const juce::Image image = createComponentSnapshot(getLocalBounds(), true, scale);

    juce::File folder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    const juce::File file = folder.getNonexistentChildFile("Linqora engine screenshot", ".png", true);
    // juce::FileOutputStream appends to an existing file, so one that has appeared under this name
    // must go first.
    if (file.existsAsFile())
        file.deleteFile();

    juce::FileOutputStream stream(file, 16384);
    if (! stream.openedOk())
        return {};
    juce::PNGImageFormat png;
    if (! png.writeImageToStream(image, stream))
        return {};
    return file;
}

void ConnectedDevicesComponent::buttonClicked(juce::Button* button)
{
    if (button != &shutDownButton)
        return;
    // The component can be destroyed while the box is open; the safe pointer then reads null and
    // the answer is dropped.
    juce::Component::SafePointer<ConnectedDevicesComponent> self(this);
    askToShutDown([self] {
        if (self == nullptr)
            return;
        if (auto* dialog = self->findParentComponentOfClass<juce::DialogWindow>())
            dialog->exitModalState(0);
        // callAsync takes its own copy of the function, so the request still runs if closing the
        // dialog destroys this component first. Posting it lets the box's callback finish before
        // the quit begins.
        if (self->requestQuit)
            juce::MessageManager::callAsync(self->requestQuit);
    });
}
} // namespace linqora::engine_window
