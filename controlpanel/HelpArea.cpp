/*
 * Builds the strip with the zoom choice and the logo, and the About window. The strip loads the
 * zoom from the preferences once and writes each later choice back under the same key. Clicks fall
 * through the logo to the strip, which judges them by position before it opens the website. The
 * About window owns its content and, once hidden by whatever route, deletes itself from the
 * message loop, so nobody else has to keep it.
 */
#include "controlpanel/HelpArea.h"

#include "controlpanel/LookAndFeelWrapperComponent.h"
#include "engine/window/EngineArtwork.h"
#include "foundation/FamilyVersion.h"
#include "platform/desktop/UrlOpener.h"

namespace linqora::controlpanel
{
std::unique_ptr<juce::Drawable> makeEmblemDrawable()
{
    // The family's square 26 x 26 emblem, the one the engine window's header shows.
    const auto emblem = engine_window::getEngineLogoData();
    // JUCE returns null for data it cannot read as an image, so callers have to test the result,
    // as the About box does when it paints.
    return juce::Drawable::createFromImageData(emblem.data, emblem.size);
}

ControlPanelHelpArea::ControlPanelHelpArea(foundation::ApplicationPreferences& programPreferences)
    : preferences(programPreferences)
{
    // The percentage doubles as the item's id, so the selected id can be stored and restored as it
    // is. Ids must not be 0, which JUCE reserves for "nothing selected".
    for (int zoom : {80, 100, 120})
        zoomSelector.addItem(juce::String(zoom) + "%", zoom);
    zoomSelector.setTooltip("Change the UI zoom level of the Control Panel.");
    zoomSelector.addListener(this);
    // A stored value that is no choice leaves the selector empty. No change
    // message: a late one would store this value over a newer one.
    zoomSelector.setSelectedId(preferences.getZoom(kZoomKey), juce::dontSendNotification);
    addAndMakeVisible(zoomSelector);

    // The strip decides which clicks on the logo count.
    logo.setInterceptsMouseClicks(false, false);
    logo.logoIcon->setTooltip("Vostrel - sound you can hold. Click the logo to open the Vostrel website.");
    addAndMakeVisible(logo);
}

ControlPanelHelpArea::~ControlPanelHelpArea()
{
    zoomSelector.removeListener(this);
}

void ControlPanelHelpArea::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
}

void ControlPanelHelpArea::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int inner = std::max(0, w - 8);
    const int a = inner - std::min(inner, 16);
    const int logoWidth = std::max(0, std::min(a - 6, 124));
    const int logoX = std::max(0, w - 16 - logoWidth);
    logo.setBounds(logoX, 0, logoWidth, std::max(0, h - 2));
    const int space = std::max(0, logoX - 16);
    // At 800 wide the logo starts at 660, which leaves a space of 644, and the selector sits at
    // 564, 16 short of the logo. At 240 wide the space is 84, less than the 96 needed for selector
    // and gap, so the selector is centred in it at 2.
    const int selectorX = space >= 96 ? logoX - 16 - 80 : std::max(0, (space - 80) / 2);
    zoomSelector.setBounds(selectorX, (h - 24) / 2, 80, 24);
}

void ControlPanelHelpArea::mouseUp(const juce::MouseEvent& event)
{
    // The event's position is relative to the strip and has to be converted first. For a logo 60
    // high, y from 12 to 47 counts; at a height of 24 or less no click does. The place of release
    // decides, even if the press began elsewhere on the strip.
    const auto where = event.getEventRelativeTo(&logo).getPosition();
    const int h = logo.getHeight();
    if (where.x >= 0 && where.x < logo.getWidth() && where.y >= kDeadBand && where.y < std::max(0, h - 24) + kDeadBand)
        desktop::openInDesktop(widgets::VostrelImageLogoComponent::makerWebAddress().toString(false).toStdString());
}

void ControlPanelHelpArea::comboBoxChanged(juce::ComboBox* box)
{
    // Id 0 means an empty selector and must not be stored as a zoom.
    if (box == &zoomSelector && zoomSelector.getSelectedId() != 0)
        preferences.setZoom(kZoomKey, zoomSelector.getSelectedId());
}

namespace
{
const char* const kLicences =
    "This program uses the following open-source software.\n\n"
    "JUCE - (c) Raw Material Software Limited, used under the terms of its licence.\n\n"
    "spdlog - (c) Gabi Melman, MIT licence.\n\n"
    "fmt - (c) Victor Zverovich, MIT licence.\n\n"
    "Roboto typeface - (c) Google, Apache License 2.0.\n\n"
    "Font Awesome - (c) Fonticons, Inc., SIL Open Font License 1.1.\n";
}

AboutBoxControlPanelComponent::AboutBoxControlPanelComponent() : emblem(makeEmblemDrawable())
{
    version.setText(juce::String("Version ") + foundation::kFamilyVersion, juce::dontSendNotification);
    licences.setMultiLine(true);
    licences.setReadOnly(true);
    licences.setText(kLicences, false);
    addAndMakeVisible(title);
    addAndMakeVisible(version);
    addAndMakeVisible(licences);
    // Comes last, since it triggers resized(), which lays out the children. The window later takes
    // its own size from this one.
    setSize(560, 220);
}

void AboutBoxControlPanelComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::PopupMenu::backgroundColourId));
    // Without a readable emblem the box still works and just leaves the corner empty.
    if (emblem != nullptr)
        emblem->drawWithin(g,
                           juce::Rectangle<int>(8, 8, std::min(std::max(0, getWidth() - 16), 44),
                                                std::min(std::max(0, getHeight() - 16), 44))
                               .toFloat(),
                           juce::RectanglePlacement::centred, 1.0f);
}

void AboutBoxControlPanelComponent::resized()
{
    // At 560 x 220, c is 544, a is 204 and t is 44. The title gets (72, 8, 480, 20), the version
    // (72, 28, 480, 20) and the licences (8, 60, 544, 144). The clamps keep sizes from going
    // negative in a smaller box.
    const int c = std::max(0, getWidth() - 16);
    const int a = std::max(0, getHeight() - 16);
    const int t = std::min(a, 44);
    const int indent = std::min(c, 64);
    title.setBounds(8 + indent, 8, c - indent, std::min(t, 20));
    version.setBounds(8 + indent, 8 + std::min(t, 20), c - indent, std::min(t - std::min(t, 20), 20));
    // As much margin below the text as above the emblem.
    licences.setBounds(8, t + 16, c, std::max(0, a - t - 16));
}

namespace
{
// Not modal: the panel stays usable beside it, and several can be open.
class AboutDialogWindow : public juce::DialogWindow
{
public:
    explicit AboutDialogWindow(juce::Component* around)
        : juce::DialogWindow("About", juce::Colour(kAboutBackground), true, true)
    {
        // The system's title bar first, so that the window fits the box exactly.
        setUsingNativeTitleBar(true);
        setResizable(false, false);
        // The window owns the box and, by the second argument, resizes to it. Centring has to
        // follow, because it uses the resulting width and height.
        setContentOwned(new AboutBoxControlPanelComponent(), true);
        centreAroundComponent(around, getWidth(), getHeight());
    }

    // Only hides the window; visibilityChanged() does the deleting, so every way of hiding it ends
    // the same.
    void closeButtonPressed() override { setVisible(false); }

    void visibilityChanged() override
    {
        juce::DialogWindow::visibilityChanged();
        // Closed (the close button or Escape): gone, from the message loop,
        // never inside the key press or click that hid it.
        if (! isVisible() && ! closing)
        {
            // The flag keeps a second hide from queuing a second delete. The safe pointer covers a
            // window that is destroyed before the message runs: it is then null, and deleting null
            // does nothing.
            closing = true;
            juce::Component::SafePointer<AboutDialogWindow> self(this);
            juce::MessageManager::callAsync([self] { delete self.getComponent(); });
        }
    }

private:
    bool closing = false;
};
} // namespace

juce::DialogWindow* showAboutBox(juce::Component* around)
{
    auto* window = new AboutDialogWindow(around != nullptr ? around->getTopLevelComponent() : nullptr);
    window->setVisible(true);
    window->toFront(true);
    // The caller gets no ownership, and the pointer dangles once the window is closed; keep it in
    // a SafePointer if it is needed for longer.
    return window;
}
} // namespace linqora::controlpanel
