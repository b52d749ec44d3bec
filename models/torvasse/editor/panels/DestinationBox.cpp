/*
 * Builds the destination menu from section codes and translates between three numberings: the
 * stored value, the destination number (value >> 8) and the combo box's item id (number + 1, or
 * kNoneItem). A choice in the menu goes through comboBoxChanged to the data object; a change in
 * the object comes back through valueChanged, which selects without notifying and rebuilds the
 * menu. Section codes are resolved by a fixed table, except for the machine section, which depends
 * on the machine the sound plays. The set of registered numbers, collected at construction,
 * decides which numbers can be selected or written.
 */
#include "models/torvasse/editor/panels/DestinationBox.h"

#include "editor/components/modulation/ModulationSlots.h"
#include "foundation/VostrelLogger.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <map>

namespace linqora::torvasse
{
namespace
{
// The destination number sits above the low 8 bits: number 10 is stored as 2560, and 2560 >> 8
// gives 10 again.
constexpr int kDestinationShift = 8;
constexpr int kSkippedSection = 512;

struct Section
{
    // The same section can offer different parameters on a sound and on an FX track. An empty list
    // means it offers none there.
    const char* title;
    std::vector<juce::Identifier> sound;
    std::vector<juce::Identifier> fx;
};

// Built on first use: the identifiers are constants of another file.
const std::map<int, Section>& sections()
{
    static const std::map<int, Section> table{
        {1,
         {"Sample",
          {Sound_SampleTune, Sound_SampleFineTune, Sound_SampleSlot, Sound_SampleBitReduction, Sound_SampleStart,
           Sound_SampleEnd, Sound_SampleLoop, Sound_SampleLevel},
          {}}},
        {2,
         {"Amp",
          {Sound_AmpAttack, Sound_AmpHold, Sound_AmpDecay, Sound_AmpOverdrive, Sound_AmpVolume, Sound_AmpPan,
           Sound_AccentLevel, Sound_AmpDelaySend, Sound_AmpReverbSend},
          {}}},
        {4,
         {"Filter",
          {Sound_FilterEnvDepth, Sound_FilterAttack, Sound_FilterDecay, Sound_FilterSustain, Sound_FilterType,
           Sound_FilterRelease, Sound_FilterFrequency, Sound_FilterResonance},
          {}}},
        {16,
         {"Lfo",
          {Sound_LfoMult, Sound_LfoWaveform, Sound_LfoTrig, Sound_LfoSpeed, Sound_LfoFade, Sound_LfoStart,
           Sound_LfoDepth},
          {FX_LfoSpeed, FX_LfoMult, FX_LfoFade, FX_LfoStart, FX_LfoTrig, FX_LfoWaveform, FX_LfoDest, FX_LfoDepth}}},
        {32,
         {"Delay",
          {},
          {FX_DelayTime, FX_DelayPingPong, FX_DelayWidth, FX_DelayFeedback, FX_DelayLpFilter, FX_DelayHpFilter,
           FX_DelayReverbSend, FX_DelayVolume}}},
        {64,
         {"Reverb",
          {},
          {FX_ReverbPreDelay, FX_ReverbDecayTime, FX_ReverbShelvingFrequency, FX_ReverbShelvingGain,
           FX_ReverbLpFilter, FX_ReverbHpFilter, FX_ReverbVolume}}},
        {128, {"Dist", {}, {FX_DistAmount, FX_DistSymmetry, FX_DelayOverdrive, FX_DelayDistComp, FX_ReverbDistComp}}},
        {256,
         {"Compressor",
          {},
          {FX_CompressorThreshold, FX_CompressorAttack, FX_CompressorRelease, FX_CompressorMakeupGain,
           FX_CompressorRatio, FX_CompressorSidechainEq, FX_CompressorMix, FX_CompressorVolume}}}};
    return table;
}

// This code is missing from the table because its title and parameters change with the machine, so
// both lookups below test for it first.
constexpr int kMachineSection = 8;
} // namespace

std::vector<int> getDestinationSections(int set)
{
    switch (set)
    {
    case 0:
        return {8, 1, 4, 2};
    case 1:
        return {8, 1, 4, 2, 16};
    case 2:
        return {32, 64, 128, 256};
    case 3:
        return {32, 64, 128, 256, 16};
    default:
        return {};
    }
}

// The machine matters for the machine section alone; other codes ignore it.
juce::String destinationSectionTitle(int code, int machine)
{
    if (code == kMachineSection)
        return Torvasse::getMachineCodeAndName(machine).first;
    const auto found = sections().find(code);
    return found != sections().end() ? juce::String(found->second.title) : juce::String("Error");
}

std::vector<juce::Identifier> destinationSectionIds(int code, bool isFx, int machine)
{
    if (code == kMachineSection)
        return isFx ? std::vector<juce::Identifier>{} : Torvasse::getMachineParameterIds(machine);
    const auto found = sections().find(code);
    if (found == sections().end())
        return {};
    // Code 16, for example, yields seven parameters for a sound and eight for an FX box, while
    // code 1 yields an empty list for an FX box.
    return isFx ? found->second.fx : found->second.sound;
}

DestinationBox::DestinationBox(editor_core::MachineDataUpdateTimer::Provider& processor,
                               editor_core::MachineDataObject& dataObject, const juce::Identifier& destination,
                               bool fx)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &dataObject, {}),
      comboBox(juce::String()), destinationParameter(destination), data(dataObject), isFx(fx)
{
    // Parameters with a negative destination number cannot be targets and are left out. The set is
    // not updated later, so the object's parameters have to be registered before the box is built.
    for (const auto& id : data.getAllParameterIds())
        if (const auto info = data.getParameterInfo(id); info && info->destinationNumber >= 0)
            registered.insert(info->destinationNumber);
    addAndMakeVisible(comboBox);
    comboBox.setTextWhenNothingSelected("None");
    comboBox.addListener(this);
    // sectionSet is still 0 here, so this first menu shows the sections of set 0. An owner that
    // assigns another set sees it at the next refresh.
    refresh();
    // The machine is followed on a sound only, because the FX box has no machine parameters to
    // relist.
    if (isFx)
        addParameterIds({destinationParameter});
    else
        addParameterIds({destinationParameter, Sound_MachineType});
}

DestinationBox::~DestinationBox() { comboBox.removeListener(this); }

int DestinationBox::getNoneNumber() const
{
    const auto info = data.getParameterInfo(isFx ? FX_None : Sound_None);
    return info ? info->destinationNumber : -1;
}

// A null identifier and a failed read both give 0, so callers cannot tell them from a stored 0.
int DestinationBox::readValue(const juce::Identifier& id) const
{
    int value = 0;
    if (id.isNull() || ! data.getValue(id, value))
        return 0;
    return value;
}

void DestinationBox::refresh()
{
    const int current = readValue(destinationParameter) >> kDestinationShift;
    auto& menu = *comboBox.getRootMenu();
    // Clearing the root menu rather than the combo box removes the items but leaves the text on
    // display, so a rebuild does not blank the box.
    menu.clear();
    // None has an item id of its own, apart from the number + 1 of the others, while its tick
    // still compares real destination numbers.
    menu.addItem(kNoneItem, "None", true, getNoneNumber() == current);
    const int machine = isFx ? 0 : readValue(Sound_MachineType);
    for (const int code : getDestinationSections(sectionSet))
        if (code != kSkippedSection)
            editor_components::addDestinationSection(menu, data, destinationSectionTitle(code, machine),
                                                     destinationSectionIds(code, isFx, machine), current);
}

// Numbers 9 to 16 mean different parameters on different machines, so the text must be worked out
// again when the machine changes even though the stored number stays the same. Numbers outside
// that block keep their text.
void DestinationBox::showMachineDestination()
{
    const int value = readValue(destinationParameter);
    const int number = value >> kDestinationShift;
    if (number < kFirstMachineDestination || number >= kFirstMachineDestination + kMachineDestinations)
        return;
    const auto machineIds =
        isFx ? std::vector<juce::Identifier>{} : Torvasse::getMachineParameterIds(readValue(Sound_MachineType));
    // A machine without parameters leaves the stored destination with nothing to point at, and the
    // box says so without changing the value.
    if (machineIds.empty())
        comboBox.setText("Disabled", juce::dontSendNotification);
    else
    {
        // The sound names its machine block through the machine it plays,
        // by the unit's slot, which is not always the panel's order.
        const juce::String target = data.getDestinationName(destinationParameter);
        // The logged index counts from the start of the machine block: number 10 is index 1.
        if (target.isEmpty())
            foundation::getGlobalLogger()->error("Index out of range. Index {}", number - kFirstMachineDestination);
        else
            comboBox.setText(data.getParameterName(juce::Identifier(target)), juce::dontSendNotification);
    }
    comboBox.repaint();
}

void DestinationBox::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == destinationParameter)
    {
        const int number = value >> kDestinationShift;
        // The unit may report "None" as its own number rather than 0.
        if (value == 0 || number == getNoneNumber())
            comboBox.setSelectedId(kNoneItem, juce::dontSendNotification);
        else if (registered.count(number) > 0)
            comboBox.setSelectedId(number + 1, juce::dontSendNotification);
        refresh();
    }
    else if (! isFx && id == Sound_MachineType)
    {
        // The menu is rebuilt first, so that the name set next is matched against the new
        // machine's items.
        refresh();
        showMachineDestination();
    }
}

void DestinationBox::comboBoxChanged(juce::ComboBox*)
{
    const int id = comboBox.getSelectedId();
    // Id 0 means that the text matches no item. Selecting None with an asynchronous notification
    // brings this callback round again with kNoneItem, and that second pass does the writing.
    if (id == 0)
    {
        comboBox.setSelectedId(kNoneItem, juce::sendNotificationAsync);
        return;
    }
    if (id == kNoneItem)
    {
        const int none = getNoneNumber();
        // An object that registers no None gives -1, which must not be shifted and stored as a
        // destination.
        if (none >= 0)
            setValueFromGui(destinationParameter, none << kDestinationShift);
        refresh();
        return;
    }
    // Ids that do not lead back to a registered number are ignored. Item 11 becomes number 10,
    // which is written below as 2560.
    if (registered.count(id - 1) == 0)
        return;
    refresh();
    setValueFromGui(destinationParameter, (id - 1) << kDestinationShift);
}

void DestinationBox::resized() { comboBox.setBounds(getLocalBounds()); }

void DestinationBox::setTooltip(const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip(newTooltip);
    comboBox.setTooltip(newTooltip);
}
} // namespace linqora::torvasse
