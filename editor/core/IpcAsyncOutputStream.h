#pragma once

namespace linqora::editor_core
{
// Where the editor's asynchronous transactions leave for the unit: the
// engine link's face that the transaction writer sends its packets through.
class IpcAsyncOutputStream
{
public:
    class AsyncInterface
    {
    public:
        virtual ~AsyncInterface() = default;
        // Sends the bytes as one frame; true only when the whole frame went out.
        virtual bool write(const void* data, int length) = 0;
    };
};
} // namespace linqora::editor_core
