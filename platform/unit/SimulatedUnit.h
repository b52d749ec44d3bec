#pragma once

// SimulatedUnit: one of the family's units as it stands on the USB bus, the
// full-featured counterpart of the unit tests' FakeUsbDevice. It keeps its
// identity (vendor and product id, UID, name) for its whole life; each time
// it is plugged in it presents a new USB device (a Port, the UsbDeviceIfc
// that the driver host hands to the driver), and the port of an earlier
// attachment answers nothing any more.
//
// What it does on the wire:
//  - descriptors of its stream generation, the configuration and alternate
//    settings, the vendor requests (UID, name, OS version, protocol
//    versions, counters; generation 1 also its channel maps and bit depths);
//  - audio on its 48 kHz clock: once the audio settings are selected and the
//    first input transfer is out, it fills input packets frame by frame and
//    plays output packets frame by frame, completing each transfer when its
//    last frame has passed; an output packet's samples, levels and private
//    data are taken when the transfer arrives;
//  - the latency pulse in the private data (output frame j) is answered with
//    a full-scale sample on its first input channel at input frame
//    j + latencyFrames, both counted from the start of the stream, so the
//    round trip the engine measures is the same every time;
//  - optional loopback: output frame j comes back as input frame j;
//  - the private bytes of generation-2 input packets: the bytes queued by
//    queuePrivateData, 28 a packet in order, then what the behaviour streams
//    of its own (UnitBehaviour::inputPrivateData), zeros for the rest;
//  - the bulk pipes (UnitBulkLink: transactions, the stored records) and a
//    heartbeat every heartbeatIntervalMs.
//
// Time moves only in run(busFrame): the bus calls it with its clock (real
// time in the driver host, a test's stepped clock in unit tests). Transfers
// complete inside run(), on the calling thread, outside the unit's lock;
// cancels, aborts, selections that drop transfers and unplugging complete
// them at once on the calling thread. Every method is thread-safe.

#include "foundation/UnitPacketLayout.h"
#include "platform/kmdf/PriorityInheritanceMutex.h"
#include "platform/kmdf/Status.h"
#include "platform/unit/PrivateDataReader.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitConfig.h"
#include "platform/unit/UnitReport.h"
#include "platform/unit/UnitStreamFormat.h"
#include "platform/usb/UsbDeviceIfc.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace linqora::unit
{
enum class UnitPipe
{
    AudioIn,
    AudioOut,
    BulkIn,
    BulkOut
};

class SimulatedUnit : public std::enable_shared_from_this<SimulatedUnit>, private PrivateDataReader::Listener
{
public:
    static constexpr uint32_t kSampleRate = 48000;
    static constexpr int32_t kFullScale = 0x7FFFFFFF;
    // The counter's sample (left-aligned) of input channel `channel` in frame `frame`.
    static int32_t counterSample(uint32_t channel, uint64_t frame)
    {
        return static_cast<int32_t>(((channel << 17) | static_cast<uint32_t>(frame & 0x1FFFF)) << 8);
    }
    // How far ahead of the input the loopback keeps output frames.
    static constexpr uint32_t kLoopbackFrames = 8192;

    // Null when the configuration names a product type that no model of
    // unitModels() has, or a USB mode the model lacks.
    static std::shared_ptr<SimulatedUnit> create(const UnitConfig& config);

    // ---- identity (fixed for the unit's life) ----
    uint64_t uid() const { return uid_; }
    int productType() const { return model_->productType; }
    const UnitModel& model() const { return *model_; }
    UsbMode mode() const { return mode_; }
    uint16_t usbProductId() const { return device_.idProduct; }
    uint16_t usbVendorId() const { return device_.idVendor; }
    const usb::DeviceDescriptor& deviceDescriptor() const { return device_; }
    const std::vector<uint8_t>& configurationDescriptor() const { return configuration_; }
    // The interface numbers of its configuration, ascending.
    std::vector<uint8_t> interfaceNumbers() const;
    UnitConfig config() const;

    // ---- controls, for tests and the driver host's control command ----
    // A stopped unit neither fills input packets nor plays output: the
    // stream's transfers stay out until audio resumes.
    void stopAudio();
    void resumeAudio();
    void setBulkMuted(bool muted);
    // At most 32 bytes are kept.
    void setName(std::string_view name);
    std::string name() const;
    void setLatency(uint32_t frames, LatencyAnswer answer);
    void setLoopback(bool on);
    // A sine on two inputs (the model's tone pair, UnitModel::toneFirstInput);
    // a frequency of 0 switches it off.
    void setTone(double frequency, double levelDb);
    // The next `count` transfers that would complete on the pipe fail
    // (STATUS_UNSUCCESSFUL, a stall): no data moves, audio keeps its pace.
    void injectTransferErrors(UnitPipe pipe, uint32_t count);
    // The next `count` requests of this type and number stall.
    void injectControlErrors(uint8_t bmRequestType, uint8_t bRequest, uint32_t count);
    // The unit sends a transfer of its own on its bulk IN pipe.
    void sendBulkTransfer(std::vector<uint8_t> bytes);
    void setPacketResponder(PacketResponder responder);
    // The model's firmware (UnitBehaviour.h); create() gives a unit the
    // default of its product type. Its starting records replace the held ones.
    void setBehaviour(std::shared_ptr<UnitBehaviour> behaviour);
    // A value changed on the unit itself, stored by its behaviour and
    // announced to the editor; false when the unit has no behaviour or the
    // behaviour no such value.
    bool changeParameter(uint8_t kind, uint16_t a, uint16_t id, uint16_t value);
    // A footswitch on one of the unit's control inputs (0 A, 1 B) pressed or
    // let go; false when the unit has no behaviour or the behaviour no such
    // input.
    bool setFootswitch(int input, bool down);
    // The unit's records (which read requests answer and writes replace):
    // set one (an empty vector is an empty record), answering its size and
    // byte sum; remove one, false when there was none.
    HeldRecord setRecord(uint8_t type, uint16_t index, std::vector<uint8_t> bytes);
    bool removeRecord(uint8_t type, uint16_t index);
    // A parameter notification (0x30) on the editor's channel E1: the
    // object, then index16, parameterId and value, each big-endian.
    void sendNotification(uint8_t type, uint16_t index, uint16_t index16, uint16_t parameterId, uint16_t value);
    // A header-only command 0 on E1: the unit accepts read requests from now on.
    void enableRequests();
    // The private bytes of the unit's input packets, to the computer: each
    // generation-2 packet carries the next up to 28 queued bytes, in order,
    // and zeros once the queue is empty; a packet lost for want of a transfer
    // takes none. The queue keeps kPrivateQueueBytes; bytes that do not all
    // fit are refused whole. Units of the other generations carry none.
    enum class PrivateQueueResult
    {
        Queued,
        Full,
        NotCarried
    };
    static constexpr size_t kPrivateQueueBytes = 256 * 80; // 256 frames of the editor's 80 bytes
    PrivateQueueResult queuePrivateData(std::span<const uint8_t> bytes);
    // The queued private bytes no input packet has carried yet.
    size_t privateDataWaiting() const;
    UnitReport report() const;
    void clearReport();

    // ---- the bus's side ----
    // A new attachment that starts at this frame of the bus clock; the port
    // of any earlier one is dead from now on.
    std::shared_ptr<usb::UsbDeviceIfc> plugIn(uint64_t busFrame);
    // Ends the attachment: every transfer still out completes with
    // STATUS_DEVICE_NOT_CONNECTED, on this thread.
    void unplug();
    bool plugged() const;
    // Moves the unit to this frame of the bus clock.
    void run(uint64_t busFrame);
    // The bus frame at which run() next has something to complete of the
    // unit's own accord (an input transfer full, an output transfer played, a
    // heartbeat due); none while nothing is under way. The bus sleeps until
    // then, so transfers complete on their frame rather than on a coarse tick.
    std::optional<uint64_t> nextEventFrame() const;
    // What the port's cyclePort() asks of the bus (leave and arrive again).
    void setCycleHandler(std::function<void()> handler);

    // The bus a unit sits on, as the unit sees it between two runs: the
    // bus's clock, and a way to have run() called soon. The bus runs a unit
    // only when nextEventFrame() says something is due, so whatever gives
    // the unit new work from another thread (a transfer, a resumed stream)
    // wakes the bus, and whatever starts counting frames reads the bus's
    // clock instead of the frame of the last run. Called under the unit's
    // lock: neither may call back into the unit.
    class BusLink
    {
    public:
        virtual ~BusLink() = default;
        virtual uint64_t busFrame() const = 0;
        virtual void wakeBus() = 0;
    };
    // Null (the default, and for a unit off any bus) leaves the clock to run().
    void setBusLink(BusLink* link);

    explicit SimulatedUnit(const UnitConfig& config, const UnitModel& model, uint16_t productId);
    ~SimulatedUnit() override;

private:
    class Port;

    struct Completion
    {
        std::shared_ptr<usb::Transfer> transfer;
        kmdf::NtStatus status = kmdf::STATUS_SUCCESS;
        int32_t usbdStatus = 0;
    };
    using Completions = std::vector<Completion>;

    struct PendingIn
    {
        std::shared_ptr<usb::Transfer> transfer;
        uint32_t packetsFilled = 0;
        uint32_t bytes = 0;
    };
    struct PendingOut
    {
        std::shared_ptr<usb::Transfer> transfer;
        uint32_t framesLeft = 0;
        bool failed = false;
    };

    // The port's operations; each checks that its attachment is current.
    kmdf::NtStatus portSetConfiguration(uint64_t session, std::span<const usb::InterfaceSelection> selections);
    kmdf::NtStatus portSetInterface(uint64_t session, uint8_t interfaceNumber, uint8_t alternateSetting);
    usb::ControlResult portControl(uint64_t session, const usb::SetupPacket& setup, std::span<uint8_t> data);
    uint32_t portFrameNumber() const;
    kmdf::NtStatus portCycle(uint64_t session);
    kmdf::NtStatus portSubmit(uint64_t session, const std::shared_ptr<usb::Transfer>& transfer);
    void portCancel(const usb::Transfer& transfer);
    void portAbort(uint8_t endpointAddress);

    bool current(uint64_t session) const { return plugged_ && session == session_; }
    // The bus frame now: the bus's clock when the unit knows it, else the
    // frame of the last run.
    uint64_t frameNowLocked() const;
    void wakeBusLocked();
    bool endpointSelected(uint8_t endpointAddress) const;
    int interfaceOfEndpoint(uint8_t endpointAddress) const;
    usb::ControlResult answer(const usb::SetupPacket& setup, std::span<uint8_t> data);
    void takePending(std::function<bool(uint8_t endpointAddress)> which, kmdf::NtStatus status, int32_t usbdStatus,
                     Completions& done);
    void complete(std::shared_ptr<usb::Transfer> transfer, uint32_t bytes, UnitPipe pipe, Completions& done);
    static void finish(Completions& done);

    void rebuildFormat();
    void endStream();
    void startStream();
    void acceptOutput(PendingOut& pending);
    void completeOutput(Completions& done);
    void stepAudioFrame(Completions& done);
    void deliverInputPacket(Completions& done);
    void resetCounters();

    // PrivateDataReader::Listener
    void latencyPulse(uint64_t frame) override;
    void transportRecord(const uint8_t* record, uint64_t frame) override;

    // Fixed identity.
    const UnitModel* model_;
    UsbMode mode_;
    uint64_t uid_;
    usb::DeviceDescriptor device_;
    std::vector<uint8_t> configuration_;
    std::vector<usb::AlternateSetting> settings_;
    uint8_t audioInInterface_ = 0xFF;
    uint8_t audioInEndpoint_ = 0;
    uint8_t audioOutInterface_ = 0xFF;
    uint8_t audioOutEndpoint_ = 0;
    uint8_t bulkInEndpoint_ = 0;
    uint8_t bulkOutEndpoint_ = 0;
    uint16_t audioInMaxPacket_ = 0;

    // One run at a time, and the completions it collects (finish() empties
    // the list and keeps its room).
    static constexpr size_t kRunCompletionsReserved = 64;
    kmdf::PriorityInheritanceMutex runMutex_;
    Completions runCompletions_;

    // The bus clock's thread runs the unit under this lock; control commands,
    // control requests and bulk transfers of ordinary threads take it too.
    mutable kmdf::PriorityInheritanceMutex mutex_;
    UnitConfig config_;
    std::array<uint8_t, UnitConfig::kNameBytes> name_{};
    std::function<void()> cycleHandler_;
    BusLink* busLink_ = nullptr;

    // The attachment.
    bool plugged_ = false;
    uint64_t session_ = 0;
    bool configured_ = false;
    std::map<uint8_t, uint8_t> alternate_; // interface number -> selected setting
    uint64_t processedFrame_ = 0;          // bus clock
    uint64_t nextHeartbeatFrame_ = 0;

    // The stream.
    Gen1StreamSettings gen1_;
    std::optional<UnitStreamFormat> format_;
    bool streaming_ = false;
    bool audioStopped_ = false;
    // The bus frames that stopped audio keeps silent, [from, until); until
    // is open while the audio stays stopped.
    uint64_t silentFrom_ = 0;
    uint64_t silentUntil_ = 0;
    uint64_t inputIndex_ = 0;  // next input frame to produce
    uint64_t outputIndex_ = 0; // next output frame to arrive
    bool outputSeen_ = false;
    bool underrunning_ = false;
    uint32_t framesInPacket_ = 0;
    std::vector<int32_t> packetSamples_;
    std::vector<int32_t> frameSamples_;
    double tonePhase_ = 0.0;
    std::vector<int32_t> loop_;
    std::vector<uint64_t> loopTag_; // frame index + 1 of what a loop slot holds
    std::deque<uint64_t> answers_;  // input frames that carry a latency answer
    uint64_t pulseCount_ = 0;
    PrivateDataReader privateReader_;
    std::vector<int32_t> decodeSamples_;
    std::vector<uint8_t> decodePrivate_;
    // The private bytes queued for the input packets: a ring of fixed room
    // (kPrivateQueueBytes), so that the bus clock's thread takes from it
    // without allocating; controls add to it under the same lock. It lasts
    // across streams and attachments, as the other controls' settings do.
    std::vector<uint8_t> privateQueue_;
    size_t privateQueueHead_ = 0;
    size_t privateQueueCount_ = 0;
    std::array<uint8_t, foundation::packet::kGen2PrivateBytes> packetPrivate_{};

    std::deque<PendingIn> audioIn_;
    std::deque<PendingOut> audioOut_;
    std::deque<std::shared_ptr<usb::Transfer>> bulkIn_;
    std::deque<std::shared_ptr<usb::Transfer>> bulkOut_;
    std::deque<std::shared_ptr<usb::Transfer>> otherPending_; // endpoints that never deliver
    UnitBulkLink bulk_;

    // Faults.
    std::array<uint32_t, 4> transferErrors_{};
    struct ControlFailure
    {
        uint8_t bmRequestType;
        uint8_t bRequest;
        uint32_t count;
    };
    std::vector<ControlFailure> controlFailures_;

    // What the report shows.
    std::array<uint32_t, foundation::kMaxOutputChannels> outputPeaks_{};
    std::array<int64_t, foundation::kMaxOutputChannels> firstAboveHalf_{};
    uint64_t outputFrames_ = 0;
    uint64_t underrunFrames_ = 0;
    uint64_t underrunEvents_ = 0;
    uint64_t inputFrames_ = 0;
    uint64_t inputPackets_ = 0;
    uint64_t inputPacketsLost_ = 0;
    uint64_t malformedOutput_ = 0;
    uint64_t errorsInjected_ = 0;
    uint64_t pulsesReceived_ = 0;
    uint64_t pulsesAnswered_ = 0;
    uint64_t transportRecords_ = 0;
    std::optional<TransportRecord> lastTransport_;
    std::deque<NoteEvent> notes_;
    uint64_t notesReceived_ = 0;
    std::vector<NoteEvent> noteScratch_;
    uint64_t controlRequests_ = 0;
};
} // namespace linqora::unit
