#include "editor/core/PluginState.h"

#include "foundation/ProductTypes.h"
#include "foundation/SharedStateIdentifiers.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace linqora::editor_core
{
namespace ids = linqora::foundation::ids;

namespace
{
const juce::String kNoDeviceSelected{"No Device Selected"};
constexpr int kDefaultUiScale = 100;

// The characters of JUCE's MemoryBlock base-64 text, in their order.
constexpr std::string_view kBase64Characters{".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"};

// The stored text comes from the host's project file. JUCE's decoder believes
// the byte count in front of the dot and allocates it before it looks at the
// characters, so a damaged count ("-1.", "2000000000.") would take the host
// down. Only a text of exactly the form JUCE writes is handed to it.
bool isWellFormedBase64Text(const juce::String& text)
{
    auto c = text.getCharPointer();

    juce::int64 byteCount = 0;
    int digits = 0;
    for (; *c != '.'; ++c)
    {
        if (*c < '0' || *c > '9' || ++digits > 10)
            return false; // also the end of the text before any dot
        byteCount = byteCount * 10 + (*c - '0');
    }
    if (digits == 0 || byteCount > std::numeric_limits<int>::max())
        return false;

    juce::int64 characters = 0;
    for (++c; ! c.isEmpty(); ++c, ++characters)
        if (*c > 127 || kBase64Characters.find(static_cast<char>(*c)) == std::string_view::npos)
            return false;

    return characters == (byteCount * 8 + 5) / 6;
}
} // namespace

PluginState::PluginState(std::set<int> productTypes)
    : state(ids::PluginSettings),
      compatibleProductTypes(std::move(productTypes)),
      defaultOutputBusRouting(makeDefaultOutputBusRouting(compatibleProductTypes))
{
    // Nobody else can see the object yet; the derived class adds its own
    // defaults from its own constructor.
    PluginState::addMissingDefaults();
}

PluginState::~PluginState() = default;

bool PluginState::decodeBase64Text(const juce::String& text, juce::MemoryBlock& out)
{
    if (isWellFormedBase64Text(text) && out.fromBase64Encoding(text))
        return true;
    out.reset();
    return false;
}

juce::var PluginState::makeDefaultOutputBusRouting(const std::set<int>& productTypes)
{
    uint32_t channels = 0;
    for (const int productType : productTypes)
        channels = std::max(channels, foundation::channelCountsOf(productType).inputs);

    juce::Array<juce::var> routing;
    for (uint32_t i = 0; i < channels; ++i)
        routing.add(static_cast<int>(i));
    return juce::var(routing);
}

void PluginState::prepareForSave()
{
}

void PluginState::stateRestored()
{
}

bool PluginState::restoreState(const juce::ValueTree& tree)
{
    const juce::ScopedLock scopedLock(lock);
    if (! tree.getChildWithName(ids::PluginSettings).isValid())
        return false;

    // Shared, not copied: listeners of the old root hear valueTreeRedirected.
    state = tree;
    addMissingDefaults();
    stateRestored();
    return true;
}

void PluginState::addMissingDefaults()
{
    const juce::ScopedLock scopedLock(lock);
    auto settings = getOrCreateSettings();

    // A state that names a unit but predates the flag keeps its unit.
    setMissingProperty(settings, ids::AutoSelectDeviceEnabled, ! settings.hasProperty(ids::SelectedDeviceUID));
    setMissingProperty(settings, ids::SelectedDeviceUID, 0);
    setMissingProperty(settings, ids::SelectedDeviceName, kNoDeviceSelected);
    setMissingProperty(settings, ids::UIScale, kDefaultUiScale);
    setMissingProperty(settings, ids::ShowKeyboard, false);
    // A copy of its own, so that nothing done to the tree's array reaches the default.
    setMissingProperty(settings, ids::OutputBusRouting, defaultOutputBusRouting.clone());
}

void PluginState::setMissingProperty(juce::ValueTree& tree, const juce::Identifier& id, const juce::var& value)
{
    const juce::ScopedLock scopedLock(lock);
    if (! tree.hasProperty(id))
        tree.setProperty(id, value, nullptr);
    sendChangeMessage(id);
}

juce::ValueTree PluginState::getState() const
{
    const juce::ScopedLock scopedLock(lock);
    return state;
}

juce::ValueTree PluginState::getSettings() const
{
    return state.getChildWithName(ids::PluginSettings);
}

juce::ValueTree PluginState::getOrCreateSettings()
{
    return state.getOrCreateChildWithName(ids::PluginSettings, nullptr);
}

int PluginState::getIntProperty(const juce::Identifier& id, int defaultValue) const
{
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    if (! settings.isValid())
        return defaultValue;
    return static_cast<int>(settings.getProperty(id));
}

bool PluginState::getBoolProperty(const juce::Identifier& id, bool defaultValue) const
{
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    if (! settings.isValid())
        return defaultValue;
    return static_cast<bool>(settings.getProperty(id));
}

bool PluginState::getBoolPropertyOr(const juce::Identifier& id, bool fallback) const
{
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    return settings.isValid() ? static_cast<bool>(settings.getProperty(id, fallback)) : fallback;
}

juce::int64 PluginState::getInt64Property(const juce::Identifier& id, juce::int64 defaultValue) const
{
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    if (! settings.isValid())
        return defaultValue;
    return static_cast<juce::int64>(settings.getProperty(id));
}

juce::String PluginState::getStringProperty(const juce::Identifier& id, const juce::String& defaultText) const
{
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    return settings.isValid() ? settings.getProperty(id, defaultText).toString() : defaultText;
}

double PluginState::getDoubleProperty(const juce::Identifier& id, double defaultValue) const
{
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    return settings.isValid() ? static_cast<double>(settings.getProperty(id, defaultValue)) : defaultValue;
}

void PluginState::setSettingsProperty(const juce::Identifier& id, const juce::var& value)
{
    const juce::ScopedLock scopedLock(lock);
    getOrCreateSettings().setProperty(id, value, nullptr);
    sendChangeMessage(id);
}

void PluginState::setIntProperty(const juce::Identifier& id, int value)
{
    setSettingsProperty(id, value);
}

void PluginState::setBoolProperty(const juce::Identifier& id, bool value)
{
    setSettingsProperty(id, value);
}

void PluginState::setInt64Property(const juce::Identifier& id, juce::int64 value)
{
    setSettingsProperty(id, value);
}

void PluginState::setStringProperty(const juce::Identifier& id, const juce::String& text)
{
    setSettingsProperty(id, text);
}

void PluginState::setDoubleProperty(const juce::Identifier& id, double value)
{
    setSettingsProperty(id, value);
}

juce::String PluginState::getSelectedDeviceName() const
{
    return getSelectedDeviceName(kNoDeviceSelected);
}

juce::String PluginState::getSelectedDeviceName(const juce::String& defaultName) const
{
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    if (! settings.isValid())
        return defaultName;
    return settings.getProperty(ids::SelectedDeviceName).toString();
}

void PluginState::setSelectedDeviceName(const juce::String& name)
{
    const juce::ScopedLock scopedLock(lock);
    getOrCreateSettings().setProperty(ids::SelectedDeviceName, name, nullptr);
    sendChangeMessage(ids::SelectedDeviceName);
}

juce::var PluginState::getOutputBusRouting() const
{
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    // A deep copy: a var shares its array, and the caller reads it without the lock.
    if (! settings.isValid())
        return defaultOutputBusRouting.clone();
    return settings.getProperty(ids::OutputBusRouting).clone();
}

std::optional<int> PluginState::getOutputBusRoutingEntry(int index) const
{
    if (index < 0)
        return std::nullopt;
    const auto routing = getOutputBusRouting();
    const auto* array = routing.getArray();
    if (array == nullptr || array->size() <= index)
        return std::nullopt;
    return static_cast<int>(array->getReference(index));
}

bool PluginState::setChannelOutputRouting(int channel, int value)
{
    const juce::ScopedLock scopedLock(lock);
    // A copy: the stored array is replaced as a whole, so the tree sees a new
    // value and its own listeners hear of it.
    auto routing = getOutputBusRouting();
    auto* array = routing.getArray();
    if (channel < 0 || array == nullptr || channel >= array->size())
        return false;
    array->set(channel, value);
    getOrCreateSettings().setProperty(ids::OutputBusRouting, routing, nullptr);
    sendChangeMessage(ids::OutputBusRouting);
    return true;
}

std::optional<juce::var> PluginState::getArrayPropertyElement(const juce::Identifier& id, int index) const
{
    if (index < 0)
        return std::nullopt;
    const juce::ScopedLock scopedLock(lock);
    const auto settings = getSettings();
    if (! settings.isValid())
        return std::nullopt;
    const auto* array = settings.getProperty(id).getArray();
    if (array == nullptr || array->size() <= index)
        return std::nullopt;
    return array->getReference(index).clone();
}
} // namespace linqora::editor_core
