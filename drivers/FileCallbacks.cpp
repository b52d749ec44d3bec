// Opening and closing clients. The kind is decided here; the state each kind
// keeps comes with the client kinds and the I/O control interface.
#include "drivers/FileCallbacks.h"

#include "drivers/DeviceContext.h"

#include <cctype>
#include <cstdio>

using namespace linqora::kmdf;

ClientKind clientKindOfFileName(std::string_view fileName)
{
    auto equalNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (uint32_t kind = 0; kind < kKindInterfaces.size(); ++kind)
    {
        char expected[128];
        const std::string word(clientKindWord(kind));
        std::snprintf(expected, sizeof(expected), "\\%s", word.c_str());
        if (equalNoCase(fileName, expected))
            return static_cast<ClientKind>(kind);
    }
    return ClientKind::None;
}

void linqoraFileCreate(Device& device, const RequestPtr& request, FileObject& file)
{
    const ClientKind kind = clientKindOfFileName(file.fileName());
    auto* client = file.context<ClientContext>();
    if (kind == ClientKind::None || client == nullptr)
    {
        request->complete(STATUS_UNSUCCESSFUL);
        return;
    }
    client->kind = kind;
    client->device = &device;
    device.reference();
    request->complete(STATUS_SUCCESS);
}

void linqoraFileCleanup(FileObject& file)
{
    auto* client = file.context<ClientContext>();
    if (client != nullptr && client->device != nullptr)
    {
        client->device->dereference();
        client->device = nullptr;
    }
}

void linqoraFileClose(FileObject&) {}
