// The base of the models' sound name panels on a model of its own: the
// model's texts, the name both ways, the tag line, what each button asks of
// the model, and the toggled menu every load menu opens through.

#include "editor/components/panels/SoundNamePanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "editor/components/testsupport/VoiceModelTesting.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using testing::VoiceModel;
using testing::kVoiceName;
using testing::kVoiceTags;
using SecondModel = testing::VoiceModelTest;

// A model's panel that only says what was asked of it.
class VoiceNamePanel : public SoundNamePanelBase
{
public:
    // The three pairs are the text and tooltip of the save, load and clear buttons, and 5 is the
    // hue. The caller chooses the notification for the tag line, because one test compares both
    // kinds.
    VoiceNamePanel(editor_core::SynthAudioProcessor& processor, VoiceModel& model, int voice,
                   juce::NotificationType tags)
        : SoundNamePanelBase(processor, *model.sounds[static_cast<size_t>(voice)], voice,
                             {{"Keep", "Keep it."}, {"Fetch", "Fetch one."}, {"Wipe", "Wipe it."}}, 5, tags)
    {
        // Registered in the body because the button is a member of this class, which is
        // constructed after the base but before the body runs.
        addExtraButton(extra);
    }
    void showLoadMenu() override { asked.push_back("load"); }
    void clearSound() override { asked.push_back("clear"); }
    void resized() override {}

    juce::TextButton extra{"Extra"};
    std::vector<std::string> asked;

protected:
    std::unique_ptr<juce::Component> createTagCallOutPanel() override
    {
        asked.push_back("tag panel");
        return std::make_unique<juce::Component>();
    }
    void extraButtonClicked(juce::Button* button) override
    {
        // Anything but the extra button is recorded as "other", so a click passed on by mistake
        // shows up in the list.
        asked.push_back(button == &extra ? "extra" : "other");
    }
};

// A model's panel whose extra button is a member of its own, as the models'
// are: the button is destroyed before the base's destructor runs. Its storage
// is then written over, as freed or reused memory may be, so that a base
// that still reaches the button fails here rather than by chance.
class PanelWithItsOwnButton : public SoundNamePanelBase
{
public:
    PanelWithItsOwnButton(editor_core::SynthAudioProcessor& processor, VoiceModel& model, int voice,
                          juce::Button* lasting = nullptr)
        : SoundNamePanelBase(processor, *model.sounds[static_cast<size_t>(voice)], voice,
                             {{"Keep", "Keep it."}, {"Fetch", "Fetch one."}, {"Wipe", "Wipe it."}}, 5,
                             juce::dontSendNotification)
    {
        // The button is built inside the panel's own bytes, so its lifetime is in this class's
        // hands and the destructor below has to end it explicitly.
        addExtraButton(*new (storage) juce::TextButton("Own"));
        if (lasting != nullptr)
            addExtraButton(*lasting);
    }
    ~PanelWithItsOwnButton() override
    {
        // The bytes were declared as a plain array, so std::launder is needed to get a valid
        // pointer to the button living in them. The button must be destroyed before its bytes are
        // overwritten.
        std::launder(reinterpret_cast<juce::TextButton*>(storage))->~TextButton();
        std::memset(storage, 0x11, sizeof(storage));
    }
    void showLoadMenu() override {}
    void clearSound() override {}
    void resized() override {}

    std::vector<std::string> asked;

protected:
    std::unique_ptr<juce::Component> createTagCallOutPanel() override { return std::make_unique<juce::Component>(); }
    void extraButtonClicked(juce::Button*) override { asked.push_back("extra"); }

private:
    // Raw bytes have no destructor of their own, so the pattern written above is still there when
    // the base's destructor runs.
    alignas(juce::TextButton) unsigned char storage[sizeof(juce::TextButton)];
};

// Counts a button's clicks.
struct ButtonClicks : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { ++count; }
    int count = 0;
};

// Counts the notifications a label sends.
struct LabelChanges : juce::Label::Listener
{
    void labelTextChanged(juce::Label*) override { ++count; }
    int count = 0;
};

// Builds panels on the voice model and reads names straight from it, so that a test can tell what
// the panel shows from what the model holds.
struct SoundNamePanelBaseTest : SecondModel
{
    std::unique_ptr<VoiceNamePanel> make(int voice, juce::NotificationType tags = juce::dontSendNotification)
    {
        auto panel = std::make_unique<VoiceNamePanel>(*processor, model(), voice, tags);
        // From this call on the panel watches the name, and the tick after it brings in the first
        // text. A panel made without this helper has neither.
        panel->setNameParameter(kVoiceName);
        runUpdateTimer();
        return panel;
    }
    juce::String nameOf(int voice)
    {
        juce::String text;
        // A failed read is reported as a test failure, and the empty text is returned.
        EXPECT_TRUE(model().sounds[static_cast<size_t>(voice)]->getStringValue(kVoiceName, text));
        return text;
    }
};

TEST_F(SoundNamePanelBaseTest, TheModelsTextsAndHueAndNoButtonTakesTheFocus)
{
    auto panel = make(2);
    EXPECT_EQ(panel->hue, 5);
    EXPECT_EQ(panel->getTrack(), 2);
    const struct
    {
        juce::Button* button;
        const char* text;
        const char* tooltip;
    } rows[] = {{&panel->saveButton, "Keep", "Keep it."},
                {&panel->loadButton, "Fetch", "Fetch one."},
                {&panel->clearButton, "Wipe", "Wipe it."},
                {&panel->extra, "Extra", ""}};
    // The extra button gets no texts from the base, so its tooltip stays empty, but the base must
    // still show it and keep it from taking the keyboard focus.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.button->getButtonText(), row.text);
        EXPECT_EQ(row.button->getTooltip(), row.tooltip);
        EXPECT_FALSE(row.button->getWantsKeyboardFocus());
        EXPECT_TRUE(row.button->isVisible());
    }
    EXPECT_EQ(panel->nameEditor.getBorderSize(), juce::BorderSize<int>(4));
    EXPECT_FALSE(panel->tagModel.isVisible());
    // The tag model keeps the tag state for the panel without being on screen, so it must have no
    // parent.
    EXPECT_EQ(panel->tagModel.getParentComponent(), nullptr);
}

TEST_F(SoundNamePanelBaseTest, TheNameFromTheUnitIsShownAndAConfirmedEditWritten)
{
    auto panel = make(3);
    // Voice index 3 carries the fourth default name.
    EXPECT_EQ(panel->nameEditor.getText(), "VOICE SOUND 4");
    LabelChanges changes;
    panel->nameEditor.addListener(&changes);
    model().sounds[3]->setStringValueFromMachine(kVoiceName, "GLASS");
    runUpdateTimer();
    EXPECT_EQ(panel->nameEditor.getText(), "GLASS");
    EXPECT_EQ(changes.count, 0) << "shown without notification";
    // Flushing first makes the empty log meaningful: a write that was waiting would be sent here.
    model().sounds[3]->processPendingUpdates();
    EXPECT_TRUE(model().log.sent.empty()) << "a name from the unit is not written back";

    // A synchronous notification makes setText() act like an edit the user confirmed, and the
    // panel writes it to the model at once.
    panel->nameEditor.setText("STEEL", juce::sendNotificationSync);
    EXPECT_EQ(nameOf(3), "STEEL");
    // The neighbouring voice is read as well, to show that the edit went to the panel's own voice
    // alone.
    EXPECT_EQ(nameOf(2), "VOICE SOUND 3");
    model().sounds[3]->processPendingUpdates();
    EXPECT_EQ(model().log.sent, (std::vector<std::string>{"Voice_Title@3=STEEL"}));
    // The listener was declared after the panel and is destroyed first, so it has to be taken off
    // the label while both exist.
    panel->nameEditor.removeListener(&changes);
}

TEST_F(SoundNamePanelBaseTest, BeforeTheNameIsWatchedAnEditWritesNothing)
{
    // Built directly instead of through make(), so no name parameter is set. The edit must not
    // reach the model, and the tick must not replace the typed text.
    VoiceNamePanel panel(*processor, model(), 1, juce::dontSendNotification);
    panel.nameEditor.setText("EARLY", juce::sendNotificationSync);
    runUpdateTimer();
    EXPECT_EQ(nameOf(1), "VOICE SOUND 2");
    EXPECT_EQ(panel.nameEditor.getText(), "EARLY") << "nothing is watched yet";
}

TEST_F(SoundNamePanelBaseTest, TheTagLineFollowsTheSoundsTagsWithTheModelsNotification)
{
    for (const auto notification : {juce::dontSendNotification, juce::sendNotificationSync})
    {
        SCOPED_TRACE(static_cast<int>(notification));
        // Both passes use the same voice, so its tags go back to none before the second panel is
        // built.
        model().sounds[4]->setValueFromMachine(kVoiceTags, 0, false);
        auto panel = make(4, notification);
        LabelChanges changes;
        panel->tagSummary.addListener(&changes);
        // The first text arrives through the message queue. The listener is already attached at
        // this point, so that change counts when notifications are on.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == "No tags."; }));

        // 0b101 is bits 0 and 2, "Kick" and "Rimshot".
        model().sounds[4]->setValueFromMachine(kVoiceTags, 0b101, false);
        runUpdateTimer();
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() != "No tags."; }));
        EXPECT_EQ(panel->tagSummary.getText(), "Kick, Rimshot");
        // The hidden tag model must hold the same mask as the line of text, since the text alone
        // would not show that it had fallen behind.
        EXPECT_EQ(panel->tagModel.tagButtons.mask, 0b101u);
        // "No tags." first, then the two names.
        EXPECT_EQ(changes.count, notification == juce::dontSendNotification ? 0 : 2);

        // Another broadcaster's message leaves the line alone.
        foundation::SafeChangeBroadcaster other;
        // The panel listens for change messages and has to look at who sent one. This source is a
        // stranger, so its message must not alter the text.
        other.addChangeListener(panel.get());
        other.sendChangeMessage({});
        ASSERT_TRUE(testing::deliverQueuedMessages());
        EXPECT_EQ(panel->tagSummary.getText(), "Kick, Rimshot");
        other.removeChangeListener(panel.get());
        panel->tagSummary.removeListener(&changes);
    }
    EXPECT_EQ(getTagsText(0), "No tags.");
    // The highest bit, 31, is "Favourite", so the text function has to cover all 32 bits.
    EXPECT_EQ(getTagsText(0x80000001u), "Kick, Favourite");
}

TEST_F(SoundNamePanelBaseTest, EachButtonAsksTheModelsHook)
{
    auto panel = make(0);
    panel->buttonClicked(&panel->loadButton);
    panel->buttonClicked(&panel->clearButton);
    panel->buttonClicked(&panel->extra);
    juce::TextButton stranger;
    // A button the panel doesn't know must reach none of the hooks, so the list keeps three
    // entries.
    panel->buttonClicked(&stranger);
    EXPECT_EQ(panel->asked, (std::vector<std::string>{"load", "clear", "extra"}));
}

TEST_F(SoundNamePanelBaseTest, TheBaseLeavesTheModelsOwnButtonsAloneOnceTheyAreGone)
{
    auto panel = std::make_unique<PanelWithItsOwnButton>(*processor, model(), 1);
    // The base's destructor runs after the button's bytes were overwritten, so the test passes
    // only if the base doesn't touch the button there.
    panel.reset();

    // A button that outlives its panel no longer reports to it.
    juce::TextButton lasting("Lasting");
    ButtonClicks clicks;
    lasting.addListener(&clicks);
    panel = std::make_unique<PanelWithItsOwnButton>(*processor, model(), 2, &lasting);
    // The handler is called directly, which leaves the click counter at zero and shows that the
    // second extra button reaches the hook while the panel lives.
    panel->buttonClicked(&lasting);
    EXPECT_EQ(panel->asked, (std::vector<std::string>{"extra"}));
    panel.reset();
    // Changing the state with a synchronous notification informs the button's listeners. The count
    // of 1 proves that the notice was sent, while the destroyed panel must no longer be among the
    // receivers.
    lasting.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(clicks.count, 1);
    lasting.removeListener(&clicks);
}

TEST_F(SoundNamePanelBaseTest, AToggledMenuIsOnWhileOpenAndHandsOnOnlyAChoice)
{
    // The runner takes the place of a real menu and holds the callback until answer() is called,
    // so the test decides when and how the menu ends.
    testing::RecordingRunner runner;
    ScopedMenuRunner scoped(runner);
    juce::TextButton button;
    button.setSize(90, 20);
    std::vector<int> chosen;
    // 0 is a menu dismissed without a choice, and -3 a negative result. Neither is handed on; 1
    // and 257 are.
    for (const int answer : {0, -3, 1, 257})
    {
        SCOPED_TRACE(answer);
        juce::PopupMenu menu;
        // JUCE reserves item ID 0 for "nothing chosen", so the menu gets ID 1 when the answer is
        // not a valid ID.
        menu.addItem(answer > 0 ? answer : 1, "item");
        showMenuToggling(menu, button, menuOptionsUnder(button, 28), [&](int r) { chosen.push_back(r); });
        // The button is lit as soon as the menu opens and goes out with the answer, whether or not
        // something was chosen.
        EXPECT_TRUE(button.getToggleState());
        runner.answer(answer);
        EXPECT_FALSE(button.getToggleState());
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 257}));

    const auto options = menuOptionsUnder(button, 28);
    EXPECT_EQ(options.getTargetComponent(), &button);
    // The menu is at least as wide as the button it opens under, here 90, and the 28 passed in
    // becomes the height of an item.
    EXPECT_EQ(options.getMinimumWidth(), 90);
    EXPECT_EQ(options.getMaximumNumColumns(), 1);
    EXPECT_EQ(options.getStandardItemHeight(), 28);

    // The button gone before the answer: nothing is chosen.
    auto gone = std::make_unique<juce::TextButton>();
    showMenuToggling(juce::PopupMenu(), *gone, menuOptionsUnder(*gone, 28), [&](int r) { chosen.push_back(r); });
    // The answer comes after the button is destroyed. 5 would be a valid choice, so a count that
    // stays at 2 shows that the callback was dropped because the button was gone.
    gone.reset();
    runner.answer(5);
    EXPECT_EQ(chosen.size(), 2u);
}
} // namespace
} // namespace linqora::editor_components
