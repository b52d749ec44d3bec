/*
 * Builds a context menu for one parameter and turns the chosen item id back into a write. The ids
 * link the two halves: showMenu gives each source its own block of ids, and handleMenuResult
 * recovers source and slot from the id alone. The parameter name has to be set beforehand, as a
 * choice without one writes nothing. Apart from the menu, getModulationDisplay looks up the live
 * modulation range of a parameter.
 */
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"

#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <array>
#include <utility>

namespace linqora::pembrak
{
namespace
{
struct SourceItems
{
    int kind;
    // Has to be a multiple of ten, since handleMenuResult rounds an id down to its ten to find the
    // source. That leaves room for ten slots per source.
    int firstItemId;
};
// The menu's order: "Pitch Bend" before "Velocity".
constexpr std::array<SourceItems, 8> kSources{{{0, 20}, {1, 30}, {4, 140}, {3, 120}, {5, 130}, {6, 150}, {7, 160}, {8, 170}}};

// The result points into the given sources and is valid only as long as they are. Null means the
// track lacks this source, and showMenu then leaves its sub-menu out.
const juce::String* findSourceName(const editor_core::MachineDataObject::ModulationSources& sources, int kind)
{
    for (const auto& [key, name] : sources)
        if (key == kind)
            return &name;
    return nullptr;
}
} // namespace

ModulationPopupMenu::ModulationPopupMenu(WembelAudioProcessor& processor, int trackIndex, bool lfo1, bool lfo2)
    : kit(&processor.getWembelInterface().getKit()), track(trackIndex), offerLfo1(lfo1), offerLfo2(lfo2)
{
}

editor_core::MachineDataObject& ModulationPopupMenu::getDataObject() const { return kit->getTrackDataObject(track); }

void ModulationPopupMenu::showMenu()
{
    menu.clear();
    auto& data = getDataObject();
    const juce::String title =
        parameterName.isEmpty() ? juce::String() : data.getParameterName(juce::Identifier(parameterName));
    menu.addItem(kHeaderItem, title, false, false);
    menu.addSeparator();
    menu.addItem(kResetItem, juce::translate("Reset to default value"), true, false);
    menu.addSeparator();
    const auto& sources = data.getModulationSources();
    for (const auto& source : kSources)
    {
        if ((source.kind == 0 && ! offerLfo1) || (source.kind == 1 && ! offerLfo2))
            continue;
        const juce::String* name = findSourceName(sources, source.kind);
        if (name == nullptr)
            continue;
        juce::StringArray names;
        // A slot without a target still adds its empty name, so an item's position stays equal to
        // its slot index.
        for (const auto& slot : data.getModulationSlotIds(source.kind))
            names.add(getDestinationName(slot));
        menu.addSubMenu(*name, editor_components::makeDestinationItemTexts(source.firstItemId, names), true);
    }
}

juce::String ModulationPopupMenu::getDestinationName(const juce::Identifier& slot) const
{
    auto& data = getDataObject();
    int value = 0;
    if (! data.getValue(slot, value))
        return {};
    // The object names the target (a sound's machine codes through the
    // current machine's slot map).
    const juce::String target = data.getDestinationName(slot);
    if (target.isEmpty())
        return {};
    return data.getParameterName(juce::Identifier(target));
}

void ModulationPopupMenu::handleMenuResult(int itemId)
{
    if (itemId <= 0 || parameterName.isEmpty())
        return;
    // Item 142 gives block 140, so kind 4 and slot 2. The reset item 99999 gives 99990, which
    // matches no source, and kind stays -1.
    const int block = itemId / 10 * 10;
    int kind = -1;
    for (const auto& source : kSources)
        if (source.firstItemId == block)
            kind = source.kind;
    if (kind < 0)
        return;
    auto& data = getDataObject();
    const auto info = data.getParameterInfo(juce::Identifier(parameterName));
    // A parameter without a destination number cannot be a modulation target.
    if (! info || info->destinationNumber < 0)
        return;
    const auto slots = data.getModulationSlotIds(kind);
    const int slot = itemId - block;
    // The slots are fetched anew here, so the index is checked against the current list.
    if (slot >= static_cast<int>(slots.size()))
        return;
    // The number is written times 256: destination 5 becomes 1280.
    data.setValueFromGui(slots[static_cast<size_t>(slot)], info->destinationNumber * 256);
}

std::optional<std::pair<float, float>> getModulationDisplay(WembelAudioProcessor& processor, int track,
                                                            const editor_core::MachineDataObject& data,
                                                            const juce::Identifier& id)
{
    const auto info = data.getParameterInfo(id);
    if (! info || info->logicalNumber < 0)
        return std::nullopt;
    const int slot = getParameterTableEntry(info->logicalNumber).destinationCode;
    if (slot < 0 || slot >= WembelAudioProcessor::kModulationSlots)
        return std::make_pair(0.0f, 0.0f);
    auto& states = processor.getModulationStates(track);
    const auto [low, high] = states.getRange(slot);
    states.markShown(slot);
    // Keeps the pair in order: a low of 0.6 with a high of 0.2 is returned as (0.6, 0.6).
    return std::make_pair(low, std::max(low, high));
}

void ModulationPopupMenu::showAndHandle(std::function<void(int)> done)
{
    showMenu();
    // The choice arrives later, when this object may be gone. The weak pointer expires together
    // with the member it watches, so it is tested before anything reached through this.
    std::weak_ptr<bool> stillHere = alive;
    editor_components::getMenuRunner().show(menu, [this, stillHere, done = std::move(done)](int itemId) {
        if (stillHere.expired())
            return;
        handleMenuResult(itemId);
        // Called after the write, and also for ids that handleMenuResult ignores; acting on the
        // reset item is therefore up to the callback.
        if (done)
            done(itemId);
    });
}
} // namespace linqora::pembrak
