/*
 * Shows the usage notice over an editor and ties it to two preferences: whether to show it, and
 * whether it is showing now. The constructor reads the first and copies it to the second; Continue
 * clears the second and detaches the screen, while the toggle rewrites the first at each click.
 * The block has a fixed size, so only its origin depends on the window. The tab base at the end is
 * independent of the screen.
 */
#include "editor/widgets/LinqoraWelcomeScreen.h"

namespace linqora::widgets
{
namespace
{
// Alpha 0xcc is 204 of 255, so the black covers the editor at 80% and leaves it faintly visible.
constexpr juce::uint32 kBackdrop = 0xcc000000;
constexpr juce::uint32 kButtonDark = 0xff1f1f1f;
constexpr juce::uint32 kButtonLight = 0xfff0f0f0;
constexpr juce::uint32 kButtonDownText = 0xff646464;

juce::Font bold(float height)
{
    return juce::Font("Grotesk Text 75", height, juce::Font::plain);
}

juce::Font regular(float height)
{
    return juce::Font("Grotesk Text 55", height, juce::Font::plain);
}

// One bullet per paragraph of adviceLabel, spaced by newlines alone. The third is followed by one
// more, the room for that paragraph's second line, so a changed text, font or width there has to
// be matched here.
juce::String bullets()
{
    const juce::String bullet = juce::String::charToString(0x2022) + " ";
    return bullet + "\n\n" + bullet + "\n\n" + bullet + "\n\n\n" + bullet + "\n\n";
}
} // namespace

LinqoraWelcomeScreen::ContinueButton::ContinueButton() : juce::Button("Continue")
{
    setButtonText("Continue");
}

// Later steps win: hover repaints the ground light and the text dark, and a press then changes
// just the text to mid grey, on whichever ground is there.
void LinqoraWelcomeScreen::ContinueButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    g.fillAll(juce::Colour(kButtonDark));
    auto text = juce::Colour(kButtonLight);
    if (isMouseOverButton)
    {
        g.fillAll(juce::Colour(kButtonLight));
        text = juce::Colour(kButtonDark);
    }
    if (isButtonDown)
        text = juce::Colour(kButtonDownText);
    g.setColour(text);
    g.setFont(bold(21.0f));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

LinqoraWelcomeScreen::LinqoraWelcomeScreen(foundation::GlobalPreferencesIfc& prefs)
    : preferences(&prefs),
      headingLabel("Important information about Linqora"),
      introLabel("Welcome. We recommend the following as the only use case currently supporting Linqora running in "
                 "a DAW:"),
      statementLabel("The Vostrel device should be sequenced or synced from within the DAW, and audio from the "
                     "device must come via the plugin."),
      bulletLabel(bullets()),
      adviceLabel("Make sure that the Vostrel device is turned off when you connect the USB cable.\n\n"
                  "Use only one plugin instance per physical device.\n\n"
                  "The device should be sequenced or synced from within the DAW via the plugin's track. Do not "
                  "sequence or sync the device directly with external MIDI.\n\n"
                  "Use the audio out from the plugin. When using the plugin, do not take audio directly from your "
                  "audio interface to your DAW."),
      readToggle("I've read this")
{
    headingLabel.setFont(bold(34.0f));
    statementLabel.setFont(bold(21.0f));
    for (auto* label : {&introLabel, &bulletLabel, &adviceLabel})
        label->setFont(regular(21.0f));
    for (auto* label : {&headingLabel, &introLabel, &statementLabel, &bulletLabel, &adviceLabel})
        label->setJustificationType(juce::Justification::topLeft);

    // The toggle shows the inverse of the preference. It is set without notification and before
    // the listeners are added, so building the screen does not write the preference back.
    const bool show = preferences->getShowWelcomeScreen();
    readToggle.setToggleState(! show, juce::dontSendNotification);
    preferences->setIsShowingWelcomeScreen(show);

    continueButton.addListener(this);
    readToggle.addListener(this);
    for (auto* child : std::initializer_list<juce::Component*>{&headingLabel, &introLabel, &statementLabel,
                                                                &bulletLabel, &adviceLabel, &readToggle,
                                                                &continueButton})
        addAndMakeVisible(child);
}

LinqoraWelcomeScreen::~LinqoraWelcomeScreen()
{
    continueButton.removeListener(this);
    readToggle.removeListener(this);
}

void LinqoraWelcomeScreen::buttonClicked(juce::Button* button)
{
    // Continue leaves the show preference alone: without a tick the stored setting stays as it
    // was.
    if (button == &continueButton)
    {
        preferences->setIsShowingWelcomeScreen(false);
        // Taken away, not deleted: the editor keeps it until it closes.
        if (auto* parent = getParentComponent())
            parent->removeChildComponent(this);
    }
    else if (button == &readToggle)
    {
        // Ticked: not next time.
        preferences->setShowWelcomeScreen(! readToggle.getToggleState());
    }
}

void LinqoraWelcomeScreen::paint(juce::Graphics& g)
{
    if (! isVisible())
        return;
    g.fillAll(juce::Colour(kBackdrop));
}

void LinqoraWelcomeScreen::resized()
{
    if (! isVisible())
        return;
    // A window of 1200 x 800 gives x0 = 150 and y0 = 191; one narrower than 900 gives a negative
    // x0, so both sides are cut alike.
    const int x0 = (getWidth() - kBlockWidth) / 2;
    const int y0 = (getHeight() - kBlockHeight) / 2;
    headingLabel.setBounds(x0, y0, 900, 64);
    introLabel.setBounds(x0, y0 + 64, 900, 44);
    statementLabel.setBounds(x0, y0 + 108, 900, 64);
    bulletLabel.setBounds(x0, y0 + 172, 26, 220);
    adviceLabel.setBounds(x0 + 26, y0 + 172, 874, 220);
    // Toggle and button are 256 + 144 = 400 px wide together, centred by the 250 px left at either
    // side of the 900.
    readToggle.setBounds(x0 + 250, y0 + 396, 256, 44);
    continueButton.setBounds(x0 + 506, y0 + 396, 144, 44);
}

void MainTabComponent::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (blockWheel)
        return;
    juce::Component::mouseWheelMove(e, wheel);
}
} // namespace linqora::widgets
