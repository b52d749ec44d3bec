/*
 * Keeps the children that a parent device has reported, and creates a device for each new
 * description through the driver's callback. A report first reserves a pending entry, then runs
 * the callback with a ChildInit that gathers the identity and the created device, and last writes
 * the outcome into the entry. The mutex guards the list alone and is never held while the callback
 * or a device's removal runs.
 */
#include "platform/kmdf/ChildList.h"

#include "platform/kmdf/Device.h"

#include <algorithm>
#include <cstring>

namespace linqora::kmdf
{
// An empty string is refused and leaves the identity unchanged. Accepted ids are appended in call
// order and repeats are kept.
NtStatus ChildInit::addHardwareId(const std::string& id)
{
    if (id.empty())
        return STATUS_INVALID_PARAMETER;
    identity_.hardwareIds.push_back(id);
    return STATUS_SUCCESS;
}

NtStatus ChildInit::addCompatibleId(const std::string& id)
{
    if (id.empty())
        return STATUS_INVALID_PARAMETER;
    identity_.compatibleIds.push_back(id);
    return STATUS_SUCCESS;
}

// Unlike the id lists, this is a single value, so a later call replaces an earlier one.
NtStatus ChildInit::assignDeviceId(const std::string& id)
{
    if (id.empty())
        return STATUS_INVALID_PARAMETER;
    identity_.deviceId = id;
    return STATUS_SUCCESS;
}

NtStatus ChildInit::assignInstanceId(const std::string& id)
{
    if (id.empty())
        return STATUS_INVALID_PARAMETER;
    identity_.instanceId = id;
    return STATUS_SUCCESS;
}

NtStatus ChildInit::addDeviceText(const std::string& description, const std::string& location, uint32_t localeId)
{
    // A locale has one text: a second call with locale 0x409 overwrites the description and
    // location of the first and adds no entry.
    for (auto& text : identity_.texts)
        if (text.localeId == localeId)
        {
            text.description = description;
            text.location = location;
            return STATUS_SUCCESS;
        }
    identity_.texts.push_back(DeviceText{description, location, localeId});
    return STATUS_SUCCESS;
}

ChildList::ChildList(Device& parent, size_t identificationDescriptionSize, CreateDeviceCallback createDevice)
    : parent_(&parent), descriptionSize_(identificationDescriptionSize), createDevice_(std::move(createDevice))
{
}

ChildList::~ChildList() = default;

NtStatus ChildList::addOrUpdateChildDescriptionAsPresent(std::span<const uint8_t> identificationDescription)
{
    // The second test protects the read below: with a configured size of 2, even a description of
    // matching length is too short for its four-byte size field.
    if (identificationDescription.size() != descriptionSize_ || descriptionSize_ < sizeof(uint32_t))
        return STATUS_INVALID_PARAMETER;
    uint32_t headerSize = 0;
    // Copying avoids a cast, since the caller's bytes need not be aligned for a uint32_t.
    std::memcpy(&headerSize, identificationDescription.data(), sizeof(headerSize));
    if (headerSize != descriptionSize_)
        return STATUS_INVALID_PARAMETER;

    std::vector<uint8_t> description(identificationDescription.begin(), identificationDescription.end());
    {
        // Search and insertion share one lock. If two threads report equal descriptions, one adds
        // the pending entry and the other finds it, so the callback runs once.
        std::lock_guard lock(mutex_);
        for (const auto& child : children_)
            if (child.description == description)
                return STATUS_OBJECT_NAME_EXISTS;
        children_.push_back(Child{description, STATUS_PENDING, nullptr});
    }

    // The lock is released before this point because the mutex is not recursive: a callback that
    // calls children() or reports another child on this list would otherwise deadlock.
    ChildInit init(*this);
    NtStatus status = createDevice_ ? createDevice_(*this, identificationDescription, init) : STATUS_UNSUCCESSFUL;
    if (ntSuccess(status) && !init.created_)
        status = STATUS_UNSUCCESSFUL; // the callback made no device
    std::lock_guard lock(mutex_);
    // The entry is looked up again by its description, as the vector may have grown and moved its
    // elements during the callback.
    for (auto& child : children_)
        if (child.description == description)
        {
            // After a failure the entry stays, with its status and a null device, so deviceCount()
            // passes over it and an equal report still gets STATUS_OBJECT_NAME_EXISTS.
            child.createStatus = status;
            if (ntSuccess(status))
                child.device = init.created_;
        }
    return STATUS_SUCCESS;
}

// The caller gets a copy, whose shared pointers keep the devices alive even if removeAll() runs
// meanwhile.
std::vector<ChildList::Child> ChildList::children() const
{
    std::lock_guard lock(mutex_);
    return children_;
}

size_t ChildList::deviceCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(children_.begin(), children_.end(), [](const Child& c) { return c.device != nullptr; }));
}

void ChildList::removeAll()
{
    // Swapping empties the list in one step under the lock, and remove() then runs without it, so
    // a removal may call back into this list.
    std::vector<Child> removed;
    {
        std::lock_guard lock(mutex_);
        removed.swap(children_);
    }
    for (auto& child : removed)
        if (child.device)
            child.device->remove();
}
} // namespace linqora::kmdf
