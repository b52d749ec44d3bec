#pragma once

// What the models' sound name panels share: the editable name of a track's
// sound, written when the user confirms it and shown without notification
// when the unit reports it; "Save", "Load" and "Clear" buttons, their texts
// and tooltips the model's; an embedded tag panel that is never shown and
// only follows the sound's tags, and the line with the tags' names ("No
// tags." when none) that it keeps up to date. What the buttons do, any
// further buttons and the layout are the model's. Message thread only.

#include "editor/components/browser/TagPanel.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextEntry.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
// The tags' names joined by ", ", or "No tags." without any.
juce::String getTagsText(uint32_t mask, const SoundTagNames& tagNames = defaultTagNames());

// The options of a menu that opens under a control: at least as wide as it,
// one column of items of the given height.
juce::PopupMenu::Options menuOptionsUnder(juce::Component& target, int itemHeight);

// Shows the menu through the shared menu runner with the button toggled on
// (without notification) until it answers; then the toggle goes off and a
// chosen item (an id above 0) goes to `chosen`. Nothing happens when the
// button has gone by then.
void showMenuToggling(juce::PopupMenu menu, juce::Button& toggled, const juce::PopupMenu::Options& options,
                      std::function<void(int)> chosen);

// A header-only transaction on the sound object type with the track as its
// argument (a reload, a clear), numbered from the counter every other writer
// uses; false when it could not be written whole.
bool sendTrackSoundCommand(editor_core::SynthAudioProcessor& processor, uint8_t command, int track);

class SoundNamePanelBase : public vostrel::Panel,
                           public editor_core::MachineDataObject::Listener<juce::String>,
                           public juce::Label::Listener,
                           public juce::Button::Listener,
                           public foundation::SafeChangeListener
{
public:
    struct ButtonText
    {
        juce::String text;
        juce::String tooltip;
    };
    struct Texts
    {
        ButtonText save;
        ButtonText load;
        ButtonText clear;
    };

    // The panel on the sound of the given track; the tag line is set with
    // the given notification.
    SoundNamePanelBase(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject& sound, int track,
                       const Texts& texts, int hue,
                       juce::NotificationType tagsNotification = juce::dontSendNotification);
    ~SoundNamePanelBase() override;

    // Watches the name from now on (its value at the next update tick).
    void setNameParameter(const juce::Identifier& identifier);
    const juce::Identifier& getNameParameter() const noexcept { return nameParameter; }

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id,
                      juce::String value) override;
    void labelTextChanged(juce::Label* label) override;
    void buttonClicked(juce::Button* button) override;
    // Only the embedded tag panel's announcements refresh the tag line.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    virtual void showLoadMenu() = 0;
    virtual void clearSound() = 0;
    // Shows the model's tag panel in a call-out pointing at Save.
    void openSavePanel();

    int getTrack() const noexcept { return track; }

    widgets::LabelNameEditor nameEditor;
    widgets::ActionButton saveButton;
    widgets::ActionButton loadButton;
    widgets::ActionButton clearButton;
    TagPanel tagModel;
    widgets::SmallLabel tagSummary;

protected:
    // The panel the call-out of Save shows.
    virtual std::unique_ptr<juce::Component> createTagCallOutPanel() = 0;
    // A click on a button the model added with addExtraButton.
    virtual void extraButtonClicked(juce::Button* /*button*/) {}
    // A further button that takes no keyboard focus and reports to
    // extraButtonClicked. The model's own buttons are its members, destroyed
    // before this base's destructor runs: the base keeps them weakly and
    // leaves the ones that are gone alone.
    void addExtraButton(juce::Button& button);

private:
    const int track;
    const juce::NotificationType tagsNotification;
    juce::Identifier nameParameter;
    std::vector<juce::Component::SafePointer<juce::Button>> extraButtons;
};
} // namespace linqora::editor_components
