/*
 * Fills a combo box with modulation destinations and keeps it in step with one stored parameter,
 * whose high byte is the destination index. The list depends on the section type and, for a sound,
 * on its machine type, so a change of machine or LFO waveform rebuilds it and shows the selection
 * again. showDestination turns a value into a selected item or a "Disabled" text, and relies on
 * the set of destinations collected in the constructor and on the menu as last filled.
 */
#include "models/pembrak/editor/panels/DestinationBox.h"

#include "editor/components/modulation/ModulationSlots.h"
#include "editor/widgets/SmallIndicators.h"
#include "foundation/VostrelLogger.h"
#include "models/pembrak/editor/binding/PanelSupport.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterMaps.h"

#include <functional>
#include <map>
#include <memory>

namespace linqora::pembrak
{
namespace
{
const juce::Identifier machineTypeId("Sound_MachineType");
const juce::Identifier soundNoneId("Sound_None"), fxNoneId("FX_None");
const juce::Identifier soundLfo1WaveformId("Sound_Lfo1Waveform"), soundLfo2WaveformId("Sound_Lfo2Waveform");
const juce::Identifier fxLfo1WaveformId("FX_Lfo1Waveform"), fxLfo2WaveformId("FX_Lfo2Waveform");

// Keyed by section flag, one bit each; 2 and 4 share a heading. fillDestinationBox gives a flag
// without an entry an empty heading.
const std::map<int, const char*> kHeadings{{1, "Amp"},    {2, "Filter"},   {4, "Filter"},
                                           {8, "Syn"},    {16, "Lfo1"},    {32, "Lfo2"},
                                           {64, "Delay"}, {128, "Reverb"}, {512, "Ext-In"}};

// A machine parameter reads "SYN" and its name from the first blank on
// ("BD Hard Decay" gives "SYN Hard Decay").
juce::String machineText(const juce::String& name)
{
    const int blank = name.indexOfChar(' ');
    // The substring starts at the blank itself, so no separator has to be added after "SYN".
    return "SYN" + (blank > 0 ? name.substring(blank) : name);
}

bool containsItem(const juce::PopupMenu& menu, int id)
{
    // With true the iterator goes into submenus as well, so an item is found at whatever depth it
    // sits.
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == id)
            return true;
    return false;
}
} // namespace

DestinationBox::DestinationBox(WembelAudioProcessor& processor, editor_core::MachineDataObject& data,
                               const juce::Identifier& destination, bool fx)
    : editor_components::DestinationBoxBase(processor, data, fx ? fxNoneId : soundNoneId), isFx(fx)
{
    // Collected from all parameters of the object, whatever the current machine, and before the
    // first value is shown, because showDestination ignores an index that is not in the set. A
    // negative number marks a parameter that is no destination.
    for (const auto& id : data.getAllParameterIds())
        if (const auto info = data.getParameterInfo(id); info && info->destinationNumber >= 0)
            registeredDestinations.insert(info->destinationNumber);
    comboBox.setTextWhenNothingSelected("None");
    rebuildItems();
    setDestinationParameter(destination);
}

DestinationBox::~DestinationBox() = default;

void DestinationBox::setDestinationParameter(const juce::Identifier& id)
{
    // The listener cannot forget a watched parameter; one watched before
    // is still polled but neither shown nor written (valueChanged compares
    // with the current one).
    destinationParameter = id;
    // Besides the destination itself, the parameters that make valueChanged rebuild the list are
    // watched. An FX object is followed without a machine type.
    if (isFx)
        addParameterIds({id, fxLfo1WaveformId, fxLfo2WaveformId});
    else
        addParameterIds({id, machineTypeId, soundLfo1WaveformId, soundLfo2WaveformId});
}

// Falls back to 0 when no parameter is set or the read fails, and showDestination shows 0 as the
// "None" item.
int DestinationBox::currentValue() const
{
    int value = 0;
    if (destinationParameter.isNull() || ! destinationData.getValue(destinationParameter, value))
        return 0;
    return value;
}

bool DestinationBox::isOfferedDestination(int index) const { return registeredDestinations.count(index) > 0; }

bool DestinationBox::isMachineCode(int index) const
{
    return ! isFx && index >= kFirstMachineCode && index <= kLastMachineCode;
}

void DestinationBox::fillDestinationBox()
{
    const int none = getNoneDestinationIndex();
    // Set before the sections are added, since addSection passes it on with each of them.
    currentIndex = currentValue() >> 8;
    auto& menu = *comboBox.getRootMenu();
    menu.clear();
    auto noneItem = std::make_unique<widgets::ItalicComponent>();
    noneItem->isCurrent = none == currentIndex;
    // Item ids are the index plus 1, because a juce::ComboBox keeps id 0 for "nothing selected".
    // showDestination adds the same 1.
    menu.addCustomItem(none + 1, std::move(noneItem), nullptr, "None");
    int machineType = 0;
    if (! isFx && ! destinationData.getValue(machineTypeId, machineType))
        machineType = 0;
    for (const int flag : getDestinationSections(sectionType))
    {
        const auto heading = kHeadings.find(flag);
        addSection(heading != kHeadings.end() ? juce::translate(heading->second) : juce::String(),
                   getModulationDestinationIds(flag, isFx, machineType), flag == kPageMachine);
    }
}

void DestinationBox::addSection(const juce::String& heading, const std::vector<juce::Identifier>& targets,
                                bool isMachineSection)
{
    std::function<juce::String(const juce::Identifier&)> nameOf;
    // Only the machine section brings its own naming; for the others the function stays empty.
    if (isMachineSection)
        nameOf = [this](const juce::Identifier& id) { return machineText(destinationData.getParameterName(id)); };
    editor_components::addDestinationSection(*comboBox.getRootMenu(), destinationData, heading, targets, currentIndex,
                                             nameOf);
}

void DestinationBox::showDestination(int value)
{
    if (value == 0)
    {
        comboBox.setSelectedId(getNoneDestinationIndex() + 1, juce::dontSendNotification);
        return;
    }
    // A stored 1280 is index 5 and selects item 6. An index that is not registered leaves the box
    // as it was.
    const int index = value >> 8;
    if (! isOfferedDestination(index))
        return;
    // Another machine's parameter of that slot is registered too; an empty
    // slot of the current machine must not fall back to an empty text.
    if (isMachineCode(index) && ! containsItem(*comboBox.getRootMenu(), index + 1))
    {
        comboBox.setText(juce::translate("Disabled"), juce::dontSendNotification);
        return;
    }
    comboBox.setSelectedId(index + 1, juce::dontSendNotification);
}

void DestinationBox::valueChanged(editor_core::MachineDataObject* object, const juce::Identifier& id, int value)
{
    if (! id.isValid())
        return;
    if (id == destinationParameter)
    {
        showDestination(value);
        // Remembered so that a later change of machine can show this value again.
        lastDataObject = object;
        lastParameter = id;
        lastValue = value;
        rebuildItems();
        return;
    }
    if (! isFx && id == machineTypeId)
    {
        // Rebuilt first, because showDestination searches the menu to tell whether the new machine
        // offers the slot.
        rebuildItems();
        const int index = currentValue() >> 8;
        if (isMachineCode(index))
        {
            // "Disabled" stays when the new machine has no parameters or none for this slot.
            // Otherwise the slot is resolved to a logical number, and the first id for that number
            // supplies the name.
            juce::String text = juce::translate("Disabled");
            if (! getMachineParameterIds(value).empty())
            {
                const auto logical = getLogicalParamIdForSlot(index, value);
                const auto ids =
                    logical > 0 ? destinationData.getIdsForNumber(logical) : std::vector<juce::Identifier>{};
                if (ids.empty())
                    foundation::getGlobalLogger()->error("Index out of range. Index {}", index - kFirstMachineCode);
                else
                    text = machineText(destinationData.getParameterName(ids.front()));
            }
            comboBox.setText(text, juce::dontSendNotification);
            comboBox.repaint();
        }
        // The comparison keeps out a value remembered from an earlier destination parameter.
        if (lastDataObject != nullptr && lastParameter.isValid() && lastParameter == destinationParameter)
            showDestination(lastValue);
        return;
    }
    const bool waveform = isFx ? (id == fxLfo1WaveformId || id == fxLfo2WaveformId)
                               : (id == soundLfo1WaveformId || id == soundLfo2WaveformId);
    if (waveform)
    {
        rebuildItems();
        const int current = currentValue();
        // After the rebuild the selection is made again; a value of 0 is left alone.
        if (current != 0)
            showDestination(current);
    }
}

void DestinationBox::setTooltip(const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip(newTooltip);
    // JUCE asks the component under the mouse for its tip, and over the list that is the combo
    // box, so it needs the text too.
    comboBox.setTooltip(newTooltip);
}
} // namespace linqora::pembrak
