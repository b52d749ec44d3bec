/*
 * Drives the welcome screen through real preference objects and checks what it shows, where it
 * places things and what it stores. Clicks run through the message queue and change two stored
 * flags, whether to show the screen next time and whether it is showing now, which stored() reads
 * back through a fresh object. The fixture deletes the preferences file around each of its tests,
 * so no choice carries over from one to the next. Layout and painting are checked directly, by
 * resizing the screen and by painting into images. A separate test without the fixture covers how
 * a tab component passes wheel events to its parent.
 */
#include "editor/widgets/LinqoraWelcomeScreen.h"

#include "foundation/GlobalPreferences.h"

#include "ChangeMessageCounter.h"
#include "FamilyLookAndFeelTest.h"
#include "MouseEvents.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::widgets
{
namespace
{
using testing::colourDistance;

// The screen on the real shared preferences, in the test's private family
// folder; a second preferences object reads back what was stored.
class WelcomeScreenTest : public testing::FamilyLookAndFeelTest
{
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown(), so both deletions of the file happen
        // while the base's own set-up is in force.
        FamilyLookAndFeelTest::SetUp();
        foundation::GlobalPreferences::getDefaultFile().deleteFile();
    }
    void TearDown() override
    {
        foundation::GlobalPreferences::getDefaultFile().deleteFile();
        FamilyLookAndFeelTest::TearDown();
    }

    struct Stored
    {
        bool show;
        bool showing;
    };
    static Stored stored()
    {
        foundation::GlobalPreferences reader(true, false);
        return {reader.getShowWelcomeScreen(), reader.getIsShowingWelcomeScreen()};
    }

    // triggerClick() only posts a message, so the button reacts when deliverPending() runs the
    // queue. A failed ASSERT_TRUE returns from this helper alone; the calling test carries on.
    static void click(juce::Button& button)
    {
        button.triggerClick();
        ASSERT_TRUE(testing::ChangeMessageCounter::deliverPending());
    }

    // gtest constructs the fixture before SetUp() and destroys it after TearDown(), so this object
    // is alive across both deletions of the file.
    foundation::GlobalPreferences preferences{true, false};
};

TEST_F(WelcomeScreenTest, TextsAndFonts)
{
    LinqoraWelcomeScreen screen(preferences);
    EXPECT_EQ(screen.headingLabel.getText(), "Important information about Linqora");
    EXPECT_EQ(screen.introLabel.getText(),
              "Welcome. We recommend the following as the only use case currently supporting Linqora running in a DAW:");
    EXPECT_EQ(screen.statementLabel.getText(), "The Vostrel device should be sequenced or synced from within the DAW, "
                                               "and audio from the device must come via the plugin.");
    // fromUTF8 is needed because the literal holds multi-byte characters. Two line feeds separate
    // the first three entries, but three precede the fourth.
    EXPECT_EQ(screen.bulletLabel.getText(), juce::String::fromUTF8("\xe2\x80\xa2 \n\n\xe2\x80\xa2 \n\n\xe2\x80\xa2 "
                                                                   "\n\n\n\xe2\x80\xa2 \n\n"));
    // Only the start and the end are compared, so the wording between them can change without
    // failing here.
    EXPECT_TRUE(screen.adviceLabel.getText().startsWith(
        "Make sure that the Vostrel device is turned off when you connect the USB cable.\n\nUse only one plugin"));
    EXPECT_TRUE(screen.adviceLabel.getText().endsWith("do not take audio directly from your audio interface to your DAW."));
    EXPECT_EQ(screen.readToggle.getButtonText(), "I've read this");
    EXPECT_EQ(screen.continueButton.getButtonText(), "Continue");

    struct Case
    {
        juce::Label& label;
        const char* typeface;
        float height;
    };
    const Case cases[] = {
        {screen.headingLabel, "Grotesk Text 75", 34.0f}, {screen.statementLabel, "Grotesk Text 75", 21.0f},
        {screen.introLabel, "Grotesk Text 55", 21.0f},   {screen.bulletLabel, "Grotesk Text 55", 21.0f},
        {screen.adviceLabel, "Grotesk Text 55", 21.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label.getText().substring(0, 20));
        EXPECT_EQ(c.label.getFont().getTypefaceName(), c.typeface);
        EXPECT_FLOAT_EQ(c.label.getFont().getHeight(), c.height);
        EXPECT_EQ(c.label.getJustificationType(), juce::Justification::topLeft);
        EXPECT_TRUE(c.label.isVisible());
    }
}

TEST_F(WelcomeScreenTest, TheBlockIsCentredAndCutOffInASmallEditor)
{
    struct Case
    {
        int width;
        int height;
        int x0;
        int y0;
    };
    // The block is centred as 900 by 418: (1200 - 900) / 2 = 150 and (800 - 418) / 2 = 191. In a
    // smaller editor the origin goes negative instead of the block shrinking, and the halving
    // truncates toward zero: (601 - 900) / 2 gives -149, and (300 - 418) / 2 gives -59.
    for (const auto& c : {Case{1200, 800, 150, 191}, Case{900, 418, 0, 0}, Case{601, 300, -149, -59}})
    {
        SCOPED_TRACE(c.width);
        LinqoraWelcomeScreen screen(preferences);
        // Visibility has to come before the size, because a resize while hidden lays nothing out,
        // as the end of this test shows.
        screen.setVisible(true);
        screen.setSize(c.width, c.height);
        EXPECT_EQ(screen.headingLabel.getBounds(), juce::Rectangle<int>(c.x0, c.y0, 900, 64));
        EXPECT_EQ(screen.introLabel.getBounds(), juce::Rectangle<int>(c.x0, c.y0 + 64, 900, 44));
        EXPECT_EQ(screen.statementLabel.getBounds(), juce::Rectangle<int>(c.x0, c.y0 + 108, 900, 64));
        // Bullets and advice share one row and split its width: 26 + 874 = 900.
        EXPECT_EQ(screen.bulletLabel.getBounds(), juce::Rectangle<int>(c.x0, c.y0 + 172, 26, 220));
        EXPECT_EQ(screen.adviceLabel.getBounds(), juce::Rectangle<int>(c.x0 + 26, c.y0 + 172, 874, 220));
        // Toggle and button form one centred group: 256 + 144 = 400, which leaves (900 - 400) / 2
        // = 250 on each side.
        EXPECT_EQ(screen.readToggle.getBounds(), juce::Rectangle<int>(c.x0 + 250, c.y0 + 396, 256, 44));
        EXPECT_EQ(screen.continueButton.getBounds(), juce::Rectangle<int>(c.x0 + 506, c.y0 + 396, 144, 44));
    }

    // Hidden, it neither lays out nor paints.
    LinqoraWelcomeScreen hidden(preferences);
    hidden.setSize(1200, 800);
    EXPECT_TRUE(hidden.headingLabel.getBounds().isEmpty());
    juce::Image image(juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g(image);
        hidden.paint(g);
    }
    EXPECT_EQ(image.getPixelAt(20, 20).getAlpha(), 0);
    hidden.setVisible(true);
    {
        juce::Graphics g(image);
        hidden.paint(g);
    }
    // 0xcc is 204 of 255, an opacity of 0.8. The image can be reused because the hidden paint left
    // it empty; two real paints would have built up to 0.96.
    EXPECT_EQ(image.getPixelAt(20, 20).getAlpha(), 0xcc);
}

TEST_F(WelcomeScreenTest, TheToggleAndContinueWriteTheSharedPreferences)
{
    juce::Component editor;
    editor.setSize(1000, 600);
    LinqoraWelcomeScreen screen(preferences);
    editor.addAndMakeVisible(screen);
    screen.setBounds(editor.getLocalBounds());
    // Nothing stored yet: the screen shows, and says so.
    EXPECT_FALSE(screen.readToggle.getToggleState());
    EXPECT_TRUE(stored().show);
    EXPECT_TRUE(stored().showing);

    // The stored flag is the inverse of the tick. Three clicks leave the box ticked, so Continue
    // is then tested with the screen switched off for next time.
    click(screen.readToggle);
    EXPECT_TRUE(screen.readToggle.getToggleState());
    EXPECT_FALSE(stored().show);
    click(screen.readToggle);
    EXPECT_TRUE(stored().show);
    click(screen.readToggle);
    EXPECT_FALSE(stored().show);

    click(screen.continueButton);
    EXPECT_FALSE(stored().showing);
    EXPECT_FALSE(stored().show);
    // Continue detaches the screen from its parent but does not delete it; the test still owns it
    // as a local.
    EXPECT_EQ(screen.getParentComponent(), nullptr);
    EXPECT_EQ(editor.getNumChildComponents(), 0);

    // Next time the box starts ticked, and the screen says it is showing nothing.
    LinqoraWelcomeScreen next(preferences);
    EXPECT_TRUE(next.readToggle.getToggleState());
    EXPECT_FALSE(stored().showing);
}

TEST_F(WelcomeScreenTest, ContinueWithTheBoxUntickedComesBackNextTime)
{
    LinqoraWelcomeScreen screen(preferences);
    // This screen was never added to a parent, so Continue also has to work with nothing to detach
    // from.
    click(screen.continueButton);
    EXPECT_TRUE(stored().show);
    EXPECT_FALSE(stored().showing);
    LinqoraWelcomeScreen next(preferences);
    EXPECT_FALSE(next.readToggle.getToggleState());
    // Continue had stored false, so this true shows that constructing a screen writes the flag
    // when the screen is due to show.
    EXPECT_TRUE(stored().showing);
}

TEST_F(WelcomeScreenTest, TheContinueButtonsThreeFaces)
{
    LinqoraWelcomeScreen::ContinueButton button;
    button.setSize(144, 44);
    struct Case
    {
        bool over;
        bool down;
        juce::uint32 fill;
        juce::uint32 text;
    };
    // The fill follows the mouse-over flag alone, while a press turns the text grey whatever the
    // fill. The last case is a press with the mouse outside: dark fill, grey text.
    for (const auto& c : {Case{false, false, 0xff1f1f1f, 0xfff0f0f0}, Case{true, false, 0xfff0f0f0, 0xff1f1f1f},
                          Case{true, true, 0xfff0f0f0, 0xff646464}, Case{false, true, 0xff1f1f1f, 0xff646464}})
    {
        juce::Image image(juce::Image::ARGB, 144, 44, true);
        {
            juce::Graphics g(image);
            button.paintButton(g, c.over, c.down);
        }
        // A point near the corner, outside the area searched for text below, so it shows the fill.
        EXPECT_LE(colourDistance(image.getPixelAt(3, 3), juce::Colour(c.fill)), 1);
        // The text's own colour shows in the middle of its strokes.
        const int textPixels = testing::countPixels(image, {30, 10, 84, 24}, [&c](juce::Colour p) {
            return colourDistance(p, juce::Colour(c.text)) <= 8;
        });
        EXPECT_GT(textPixels, 20) << c.over << c.down;
    }
}

// Records the wheel events that reach it.
class WheelParent : public juce::Component
{
public:
    // Does not call the base, which would pass the event further up.
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    int wheels = 0;
};

TEST(MainTabComponentTest, TheWheelGoesToTheParentUnlessBlocked)
{
    WheelParent parent;
    MainTabComponent tab;
    parent.addAndMakeVisible(tab);
    EXPECT_FALSE(tab.blockWheel);
    // The braces zero the remaining fields, which have no defaults of their own.
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 0.5f;
    tab.mouseWheelMove(testing::mouseAt(tab, {1.0f, 1.0f}, {1.0f, 1.0f}, false), wheel);
    EXPECT_EQ(parent.wheels, 1);
    tab.blockWheel = true;
    tab.mouseWheelMove(testing::mouseAt(tab, {1.0f, 1.0f}, {1.0f, 1.0f}, false), wheel);
    EXPECT_EQ(parent.wheels, 1);
}
} // namespace
} // namespace linqora::widgets
