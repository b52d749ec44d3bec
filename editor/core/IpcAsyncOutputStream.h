#pragma once

#include <cstdint>
#include <vector>

namespace linqora::editor_core
{
namespace Vostrel
{
class noncopyable
{
protected:
    noncopyable() = default;
    ~noncopyable() = default;

public:
    noncopyable(const noncopyable&) = delete;
    noncopyable& operator=(const noncopyable&) = delete;
};

// A byte sink that may hold bytes back until flush.
class AbstractOutputStream : public noncopyable
{
public:
    virtual ~AbstractOutputStream() = default;
    virtual bool writeByte(uint8_t byte) = 0;
    virtual bool flush() = 0;
    // Byte by byte, stopping at the first refusal; true for nothing to write.
    virtual bool write(const uint8_t* data, int length);
    virtual void reserved1() {}
    virtual void reserved2() {}
    virtual bool reserved3() { return false; }
    virtual bool reserved4() { return true; }
};
} // namespace Vostrel

// The packet buffer between a transaction channel and the engine link: holds
// at most one packet of 1023 bytes and sends it as one frame when it is full
// or flushed. A failed send keeps the bytes.
class IpcAsyncOutputStream : public Vostrel::AbstractOutputStream
{
public:
    static constexpr int kMaxPacketBytes = 1023;

    class AsyncInterface
    {
    public:
        virtual ~AsyncInterface() = default;
        // Sends the bytes as one frame; true only when the whole frame went out.
        virtual bool write(const void* data, int length) = 0;
    };

    explicit IpcAsyncOutputStream(AsyncInterface& asyncInterface);
    // Sends a packet still holding bytes, once.
    ~IpcAsyncOutputStream() override;

    bool writeByte(uint8_t byte) override;
    bool flush() override;
    bool write(const uint8_t* data, int length) override;

    int held() const noexcept { return static_cast<int>(packet.size()); }
    int room() const noexcept { return kMaxPacketBytes - held(); }
    bool empty() const noexcept { return packet.empty(); }
    // Takes back the last bytes put in (a transaction that could not go out
    // whole); never more than the packet holds.
    void dropLast(int count) noexcept;

private:
    bool sendPacket();

    AsyncInterface& asyncInterface;
    std::vector<uint8_t> packet;
};
} // namespace linqora::editor_core
