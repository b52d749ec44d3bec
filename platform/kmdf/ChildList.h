#pragma once

// ChildList: the dynamic list of child devices that a function device acts as
// bus driver for. The driver reports a child by its identification
// description (a block of bytes whose first u32 is its own size, the size
// configured at device add); descriptions compare byte by byte, so reporting
// an equal description again creates nothing new. A new description makes the
// framework call the create-device callback with a ChildInit on which the
// driver sets the child's identity and then creates the child device; a
// failing callback leaves no child. Children go away with their parent.

#include "platform/kmdf/Capabilities.h"
#include "platform/kmdf/Status.h"

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace linqora::kmdf
{
class Device;
class ChildList;

class ChildInit
{
public:
    NtStatus addHardwareId(const std::string& id);
    NtStatus addCompatibleId(const std::string& id);
    NtStatus assignDeviceId(const std::string& id);
    NtStatus assignInstanceId(const std::string& id);
    NtStatus addDeviceText(const std::string& description, const std::string& location, uint32_t localeId);
    void setDefaultLocale(uint32_t localeId) { identity_.defaultLocale = localeId; }

    ChildList& childList() const { return *list_; }
    const ChildIdentity& identity() const { return identity_; }

private:
    friend class ChildList;
    friend class Device;
    explicit ChildInit(ChildList& list) : list_(&list) {}

    ChildList* list_;
    ChildIdentity identity_;
    std::shared_ptr<Device> created_;
};

class ChildList
{
public:
    using CreateDeviceCallback =
        std::function<NtStatus(ChildList&, std::span<const uint8_t> identificationDescription, ChildInit&)>;

    ChildList(Device& parent, size_t identificationDescriptionSize, CreateDeviceCallback createDevice);
    ~ChildList();

    Device& device() const { return *parent_; }

    // STATUS_INVALID_PARAMETER when the description's size field or length is
    // not the configured size; STATUS_OBJECT_NAME_EXISTS when an equal
    // description is already present; else STATUS_SUCCESS (whether or not the
    // create-device callback then made a child).
    NtStatus addOrUpdateChildDescriptionAsPresent(std::span<const uint8_t> identificationDescription);

    struct Child
    {
        std::vector<uint8_t> description;
        NtStatus createStatus = STATUS_PENDING;
        std::shared_ptr<Device> device; // null when creation failed
    };
    std::vector<Child> children() const;
    // Children that exist as devices.
    size_t deviceCount() const;

    void removeAll();

private:
    Device* parent_;
    size_t descriptionSize_;
    CreateDeviceCallback createDevice_;
    mutable std::mutex mutex_;
    std::vector<Child> children_;
};
} // namespace linqora::kmdf
