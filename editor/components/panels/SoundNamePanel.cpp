/*
 * Keeps a name label, three buttons and a tag line in step with one track's sound. The name
 * travels out through labelTextChanged and comes back through valueChanged, and both ignore it
 * until setNameParameter has supplied a valid identifier. Clicks all arrive in buttonClicked,
 * which picks the action by the button's address, while a change in tagModel rewrites the tag
 * line.
 */
#include "editor/components/panels/SoundNamePanel.h"

#include "editor/components/browser/TagButtons.h"
#include "editor/components/panels/ParameterMenu.h"
#include "editor/components/panels/ScaledMainContent.h"
#include "editor/core/LqAsyncDataHeader.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace
{
constexpr int kTransactionChannel = 1;
} // namespace

juce::String getTagsText(uint32_t mask, const SoundTagNames& tagNames)
{
    const auto names = getTagNames(mask, tagNames).joinIntoString(", ");
    return names.isEmpty() ? juce::translate("No tags.") : names;
}

juce::PopupMenu::Options menuOptionsUnder(juce::Component& target, int itemHeight)
{
    return juce::PopupMenu::Options()
        .withTargetComponent(&target)
        .withMinimumWidth(target.getWidth())
        .withMaximumNumColumns(1)
        .withStandardItemHeight(itemHeight);
}

void showMenuToggling(juce::PopupMenu menu, juce::Button& toggled, const juce::PopupMenu::Options& options,
                      std::function<void(int)> chosen)
{
    toggled.setToggleState(true, juce::dontSendNotification);
    // The answer can arrive after the button is deleted. The safe pointer then reads null, and
    // `chosen` is skipped too, since what it captured may have gone with the button.
    juce::Component::SafePointer<juce::Button> button(&toggled);
    getMenuRunner().showPlaced(std::move(menu), options, [button, chosen = std::move(chosen)](int result) {
        if (button == nullptr)
            return;
        // The toggle goes off before `chosen` runs, so `chosen` may delete the button without this
        // callback touching it afterwards. A dismissed menu, with result 0, gets this far as well.
        button->setToggleState(false, juce::dontSendNotification);
        if (result > 0 && chosen)
            chosen(result);
    });
}

bool sendTrackSoundCommand(editor_core::SynthAudioProcessor& processor, uint8_t command, int track)
{
    auto& io = processor.getAsyncWorker().getIoProcessor();
    return io.channel(kTransactionChannel)
        .writeHeaderOnlyTransaction(io.nextSeqNr(), command, editor_core::AsyncObjectType::kSound,
                                    static_cast<uint16_t>(track));
}

SoundNamePanelBase::SoundNamePanelBase(editor_core::SynthAudioProcessor& processor,
                                       editor_core::MachineDataObject& sound, int trackIndex, const Texts& texts,
                                       int hue, juce::NotificationType tags)
    : editor_core::MachineDataObject::Listener<juce::String>(processor, &sound, {}),
      saveButton(texts.save.text, texts.save.tooltip), loadButton(texts.load.text, texts.load.tooltip),
      clearButton(texts.clear.text, texts.clear.tooltip), tagModel(processor, trackIndex), tagSummary({}),
      track(trackIndex), tagsNotification(tags)
{
    nameEditor.setBorderSize(juce::BorderSize<int>(4));
    nameEditor.addListener(this);
    addAndMakeVisible(nameEditor);
    for (auto* button : {&saveButton, &loadButton, &clearButton})
    {
        button->setWantsKeyboardFocus(false);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    addAndMakeVisible(tagSummary);
    // The tag line was built empty, and this constructor leaves it so: its text comes with the
    // first change tagModel announces.
    tagModel.addChangeListener(this);
    setHue(hue);
}

SoundNamePanelBase::~SoundNamePanelBase()
{
    tagModel.removeChangeListener(this);
    // A button that is still alive has to be detached, or its next click would call a destroyed
    // listener.
    for (auto& button : extraButtons)
        if (button != nullptr)
            button->removeListener(this);
    for (auto* button : {&saveButton, &loadButton, &clearButton})
        button->removeListener(this);
    nameEditor.removeListener(this);
}

void SoundNamePanelBase::addExtraButton(juce::Button& button)
{
    button.setWantsKeyboardFocus(false);
    button.addListener(this);
    // Adding the same button twice leaves one entry here, and JUCE ignores a listener that is
    // already registered, so a click is still reported once.
    if (std::find(extraButtons.begin(), extraButtons.end(), &button) == extraButtons.end())
        extraButtons.emplace_back(&button);
    addAndMakeVisible(button);
}

void SoundNamePanelBase::setNameParameter(const juce::Identifier& identifier)
{
    // A later call moves the label to another identifier. The earlier one is not removed from the
    // watched ids here, but valueChanged drops its values because they no longer match.
    nameParameter = identifier;
    addParameterIds({identifier});
}

void SoundNamePanelBase::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id,
                                      juce::String value)
{
    if (! nameParameter.isValid() || id != nameParameter)
        return;
    // With a notification, labelTextChanged would write the value just received straight back to
    // the sound.
    nameEditor.setText(value, juce::dontSendNotification);
    nameEditor.repaint();
}

void SoundNamePanelBase::labelTextChanged(juce::Label* label)
{
    if (label == &nameEditor && nameParameter.isValid())
        setStringValue(nameParameter, nameEditor.getText());
}

void SoundNamePanelBase::buttonClicked(juce::Button* button)
{
    // The null check in the last branch matters because an entry whose button was deleted also
    // reads null, so a null argument could otherwise match it.
    if (button == &loadButton)
        showLoadMenu();
    else if (button == &clearButton)
        clearSound();
    else if (button == &saveButton)
        openSavePanel();
    else if (button != nullptr && std::find(extraButtons.begin(), extraButtons.end(), button) != extraButtons.end())
        extraButtonClicked(button);
}

void SoundNamePanelBase::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &tagModel)
        return;
    tagSummary.setText(getTagsText(tagModel.tagButtons.mask, tagModel.tagButtons.names), tagsNotification);
    tagSummary.repaint();
}

void SoundNamePanelBase::openSavePanel()
{
    // The call-out takes ownership of its panel, so one is requested for each opening and the
    // embedded tagModel stays with this object.
    openCallOutFrom(saveButton, createTagCallOutPanel());
}
} // namespace linqora::editor_components
