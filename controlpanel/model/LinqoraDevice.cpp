/*
 * Keeps a unit's settings in an editable document and carries them both ways between the unit and
 * the user interface. A read turns the unit's channel maps into bit masks over the model's channel
 * table; getStreamSettings turns the masks back into maps for applyConfig to write. The path is
 * refresh, edits of the document, applyConfig, then refresh again after an accepted write. A
 * getter called before the first refresh answers with a default.
 */
#include "controlpanel/model/LinqoraDevice.h"

#include "controlpanel/model/ChannelNameTable.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"

#include <fmt/format.h>

#include <exception>

namespace linqora::controlpanel_model
{
namespace
{
// The first entry with the code wins: tables whose codes repeat (all 0) set
// only their first channel's bit.
int mapToMask(const std::vector<uint8_t>& map, const std::vector<ChannelName>& channels)
{
    // A code that the table lacks sets no bit. With 0xA0 and 0xA1 as the table's first two codes
    // and no 0xFF in it, the map {0xA0, 0xA1, 0xFF, 0xFF} gives mask 3. Table entries from index
    // 32 on have no bit in an int, hence the bound on i.
    int mask = 0;
    for (const uint8_t code : map)
        for (size_t i = 0; i < channels.size() && i < 32; ++i)
            if (static_cast<uint8_t>(channels[i].code & 0xFF) == code)
            {
                mask |= static_cast<int>(1u << i);
                break;
            }
    return mask;
}

// The unit's texts are bytes as it keeps them: a name cut inside a character
// (the unit keeps 31 bytes) or bytes of no character at all. JUCE's string
// reads such bytes past their end, so each byte that starts no whole UTF-8
// character is left out.
juce::String unitText(const std::string& bytes)
{
    std::string valid;
    valid.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();)
    {
        const auto lead = static_cast<uint8_t>(bytes[at]);
        // The lead byte tells the length; 0x80 to 0xBF only continue a character and give 0. The
        // size test must come before isValidString, which would otherwise read past the end of a
        // cut character.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead == 0 || at + length > bytes.size()
            || ! juce::CharPointer_UTF8::isValidString(bytes.data() + at, static_cast<int>(length)))
        {
            // Skipping one byte, not the supposed length, keeps good text after a bad lead: E2 82
            // 41 loses E2 and 82 but keeps the "A".
            ++at;
            continue;
        }
        valid.append(bytes, at, length);
        at += length;
    }
    return juce::String::fromUTF8(valid.data(), static_cast<int>(valid.size()));
}

// The driver's access throws for a bit depth it has no index for, and a unit
// may report any depth; Apply runs on the message thread, where an exception
// would end the program, so such a write fails.
bool writeStreamSettings(ControlPanelDeviceIfc& access, const StreamSettings& settings)
{
    try
    {
        return access.setStreamSettings(settings);
    }
    catch (const std::exception& error)
    {
        // A thrown error ends as the same false as a refusal, so applyConfig goes on to its revert
        // in both cases.
        foundation::getGlobalLogger()->error("Could not write the stream settings: {}", error.what());
        return false;
    }
}

std::string nameAt(const std::vector<ChannelName>& channels, int index)
{
    // An index outside the list gives an empty name, which also covers product types whose table
    // is empty.
    if (index < 0 || static_cast<size_t>(index) >= channels.size())
        return {};
    return channels[static_cast<size_t>(index)].name;
}
} // namespace

LinqoraDevice::LinqoraDevice(std::shared_ptr<ControlPanelDeviceIfc> deviceAccess)
    : access(std::move(deviceAccess))
{
    // In the body, access is the member; the parameter has already been moved from. The product
    // type is read once here and later picks the channel table for each conversion. The ready flag
    // is also settled here and refresh does not renew it.
    productType = access->getProductType();
    // The name is not part of the test: a unit without one is still listed.
    ready = access->getDriverVersion().has_value() && access->getInputBitDepth().has_value()
            && access->getOutputBitDepth().has_value() && access->getChannelMaps().has_value()
            && access->getUid().has_value() && access->getOsVersion().has_value();
}

std::string LinqoraDevice::modelName() const
{
    return std::string(foundation::getModelName(productType));
}

void LinqoraDevice::readFromDevice()
{
    auto logger = foundation::getGlobalLogger();
    // This makes document refer to a new tree. A ValueTree is a shared handle, so a copy of the
    // handle taken earlier still refers to the old tree, while the reference from getDocument sees
    // the new one.
    document = juce::ValueTree(SettingsIds::settings);

    std::string name;
    if (const auto value = access->getName())
    {
        logger->info("Device name \"{}\"", *value);
        name = *value;
    }
    else
    {
        logger->warn("Could not get device name");
        name = std::string(foundation::getModelName(access->getProductType()));
    }
    document.setProperty(SettingsIds::name, unitText(name), nullptr);

    // A failed read leaves 1, which differs from the 0 that getUid gives before the first read.
    uint64_t uid = 1;
    if (const auto value = access->getUid())
    {
        logger->info("UID: {}", *value);
        uid = *value;
    }
    else
        logger->warn("Could not get device UID");
    // A var holds signed 64-bit integers. An id with the top bit set is stored as a negative
    // number, and getUid casts it back to the same bits.
    document.setProperty(SettingsIds::id, static_cast<juce::int64>(uid), nullptr);

    OsVersion os;
    if (const auto value = access->getOsVersion())
    {
        logger->info("OS version: {}, OS version name {}", value->number, value->name);
        os = *value;
    }
    else
        logger->warn("Could not get version and version name");
    document.setProperty(SettingsIds::osVersion, os.number, nullptr);
    document.setProperty(SettingsIds::osName, unitText(os.name), nullptr);

    std::string driverVersion = "N/A";
    if (const auto value = access->getDriverVersion())
    {
        logger->info("driver version: {}", *value);
        driverVersion = *value;
    }
    else
        logger->warn("Could not get driver version ");
    document.setProperty(SettingsIds::driverVersion, unitText(driverVersion), nullptr);

    uint32_t inputBits = 0;
    if (const auto value = access->getInputBitDepth())
    {
        logger->info("Input bit depth: {}", *value);
        inputBits = *value;
    }
    else
        logger->warn("Could not get input bit depth");
    document.setProperty(SettingsIds::inputBitDepth, static_cast<int>(inputBits), nullptr);

    uint32_t outputBits = 0;
    if (const auto value = access->getOutputBitDepth())
    {
        logger->info("Output bit depth: {}", *value);
        outputBits = *value;
    }
    else
        logger->warn("Could not get output bitdepth");
    document.setProperty(SettingsIds::outputBitDepth, static_cast<int>(outputBits), nullptr);

    // Without maps both masks stay unset and read as 0, while the properties above are already in
    // place.
    const auto maps = access->getChannelMaps();
    if (! maps)
    {
        logger->error("Could not read channel maps");
        return;
    }
    logger->debug("Channel maps: from device: {}, to device: {}", channelMapToString(maps->input),
                  channelMapToString(maps->output));
    const ChannelNameTable table = getChannelNameTable(productType);
    // A mask keeps which channels are on, but not their order in the map. Written back, they come
    // out in table order.
    document.setProperty(SettingsIds::inputConfig, mapToMask(maps->input, table.fromDevice), nullptr);
    document.setProperty(SettingsIds::outputConfig, mapToMask(maps->output, table.toDevice), nullptr);
}

void LinqoraDevice::refresh()
{
    readFromDevice();
    // The copy must be deep, since plain assignment would share one tree and edits would never
    // show as pending. It is taken before the listeners run, so they see no pending changes.
    lastRead = document.createCopy();
    notifyChanged();
}

void LinqoraDevice::notifyChanged()
{
    listeners.call([](Listener& listener) { listener.deviceChanged(); });
}

std::string LinqoraDevice::getName() const
{
    if (! document.hasProperty(SettingsIds::name))
        return "N/A";
    const juce::String name = document[SettingsIds::name].toString();
    return name.isEmpty() ? modelName() : name.toStdString();
}

std::string LinqoraDevice::getDisplayName() const
{
    const juce::String value = document[SettingsIds::name].toString();
    const std::string name = value.isEmpty() ? modelName() : value.toStdString();
    std::string ascii;
    // Each byte of a multi-byte UTF-8 character has its top bit set, so such a character
    // disappears whole: "Café" becomes "Caf".
    for (const char c : name)
        if ((static_cast<unsigned char>(c) & 0x80) == 0)
            ascii += c;
    return ascii;
}

uint64_t LinqoraDevice::getUid() const
{
    return static_cast<uint64_t>(static_cast<juce::int64>(document.getProperty(SettingsIds::id, 0)));
}

int LinqoraDevice::getInputBitDepth() const
{
    // The 24 holds only until the first read, because readFromDevice sets this property even on
    // failure, then to 0.
    return document.getProperty(SettingsIds::inputBitDepth, 24);
}

int LinqoraDevice::getOutputBitDepth() const
{
    return document.getProperty(SettingsIds::outputBitDepth, 16);
}

int LinqoraDevice::getInputConfig() const
{
    return document.getProperty(SettingsIds::inputConfig, 0);
}

int LinqoraDevice::getOutputConfig() const
{
    return document.getProperty(SettingsIds::outputConfig, 0);
}

std::string LinqoraDevice::getInputChannelName(int index) const
{
    return nameAt(getChannelNameTable(productType).fromDevice, index);
}

std::string LinqoraDevice::getOutputChannelName(int index) const
{
    return nameAt(getChannelNameTable(productType).toDevice, index);
}

bool LinqoraDevice::hasFixedChannels() const
{
    return getChannelNameTable(productType).fixedChannels;
}

std::string LinqoraDevice::describe() const
{
    return fmt::format("\"{}\", {}, 0x{:016X}", getName(), modelName(), getUid());
}

StreamSettings LinqoraDevice::getStreamSettings() const
{
    // Built from the document, so unapplied edits are included.
    StreamSettings settings;
    settings.inputBitDepth = document.getProperty(SettingsIds::inputBitDepth, 0);
    settings.outputBitDepth = document.getProperty(SettingsIds::outputBitDepth, 0);
    settings.fromDevice = inputConfigToChannelMap(getInputConfig(), productType);
    settings.toDevice = outputConfigToChannelMap(getOutputConfig(), productType);
    return settings;
}

bool LinqoraDevice::applyConfig()
{
    auto logger = foundation::getGlobalLogger();
    const StreamSettings settings = getStreamSettings();
    if (! hasFixedChannels())
    {
        std::string errorText;
        if (! validateStreamSettings(settings, errorText))
        {
            logger->error("Invalid settings. {}. Config: {}", errorText, describeStreamSettings(settings));
            return false;
        }
    }

    // The old settings are read before anything is written. If one of these reads fails there is
    // nothing to go back to, so the unit is left untouched.
    const auto oldInputBits = access->getInputBitDepth();
    const auto oldOutputBits = access->getOutputBitDepth();
    const auto oldMaps = access->getChannelMaps();
    if (! oldInputBits || ! oldOutputBits || ! oldMaps)
        return false;
    // The revert uses the maps as the unit reported them, with their order and empty places, not
    // maps rebuilt from masks.
    const StreamSettings old{oldMaps->input, oldMaps->output, static_cast<int>(*oldInputBits),
                             static_cast<int>(*oldOutputBits)};

    if (writeStreamSettings(*access, settings))
    {
        // Reading back replaces the edits with what the unit now reports.
        refresh();
        return true;
    }
    logger->error("Could not write new config: {}", describeStreamSettings(settings));
    if (! writeStreamSettings(*access, old))
        logger->error("Could not revert to old config: {}", describeStreamSettings(old));
    return false;
}

DeviceLevels LinqoraDevice::getLevelSnapshot() const
{
    // The returned copy is made before the lock is released, so a reader never gets a mix of two
    // snapshots.
    std::lock_guard lock(levelsMutex);
    return levels;
}

void LinqoraDevice::setLevelSnapshot(const DeviceLevels& snapshot)
{
    std::lock_guard lock(levelsMutex);
    levels = snapshot;
}
} // namespace linqora::controlpanel_model
