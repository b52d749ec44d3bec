/*
 * Builds the unit's device object and carries it through its life. linqoraDeviceAdd sets up
 * callbacks, interfaces and two request queues; linqoraPrepareHardware opens the USB device,
 * selects a configuration and builds the workers, transport, stream engine and transfer state;
 * linqoraDeviceDestroy takes those apart again. They share the DeviceContext attached to the
 * device object, whose prepared flag tells the destroy callback whether there is anything to take
 * apart. Suspend stops the streams and transfers but keeps the objects, so restart works on the
 * same engine.
 */
#include "drivers/DeviceAdd.h"

#include "drivers/ChildAudioDevice.h"
#include "drivers/DeviceContext.h"
#include "drivers/DriverEntry.h"
#include "drivers/EndpointPlan.h"
#include "drivers/FileCallbacks.h"
#include "drivers/IoctlDispatch.h"
#include "drivers/StreamTransfers.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "platform/kmdf/ChildList.h"
#include "platform/kmdf/Clock.h"

#include <new>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;

namespace
{
constexpr uint32_t kUsbdClientContractVersion = 0x602;
constexpr uint32_t kControlTimeoutMs = 5000;
// After stopping the streams, suspend waits this long (100 ns units).
constexpr uint64_t kSuspendSettle100ns = 5'000'000;

NtStatus succeed(Device&) { return STATUS_SUCCESS; }
void nothing(Device&) {}

// Dereferences without a check, so it suits only callbacks on a device that was created with a
// DeviceContext; the destroy callback tests the pointer itself instead.
DeviceContext& contextOf(Device& device) { return *device.context<DeviceContext>(); }

// The interface with that number among the target's interfaces
// 0 .. bNumInterfaces - 1; null when there is none.
usb::UsbInterface* findInterface(usb::UsbTargetDevice& target, uint8_t numInterfaces, uint8_t number)
{
    // The index is a position, not an interface number: interface 3 may sit at index 2, so each
    // candidate's own number is compared. Both counts bound the loop, because numInterfaces comes
    // from the parsed descriptor and the target may expose fewer.
    for (uint8_t index = 0; index < numInterfaces && index < target.getNumInterfaces(); ++index)
        if (auto* candidate = target.getInterface(index); candidate && candidate->interfaceNumber() == number)
            return candidate;
    return nullptr;
}

// Generation 2 units are configured from the parsed interface descriptors and the plan, without
// the three interface pointers. Other units are configured from pairs of interface and alternate
// setting, without parsed and plan.
NtStatus selectConfiguration(int productType, usb::UsbTargetDevice& target, const ParsedConfiguration& parsed,
                             const EndpointPlan& plan, usb::UsbInterface* audioIn, usb::UsbInterface* audioOut,
                             usb::UsbInterface* bulk)
{
    if (foundation::isGeneration2(productType))
    {
        std::vector<usb::InterfaceDescriptor> descriptors;
        for (uint8_t number :
             {plan.audioInput.interfaceNumber, plan.audioOutput.interfaceNumber, plan.bulk.interfaceNumber})
        {
            // The search does not stop at the first match, so the last record with this number
            // wins. If the descriptor lists interface 1 with alternate settings 0, 1 and 2 in that
            // order, setting 2 is selected.
            const usb::InterfaceDescriptor* last = nullptr;
            for (const auto& record : parsed.interfaces)
                if (record.descriptor.bInterfaceNumber == number)
                    last = &record.descriptor;
            if (last == nullptr)
            {
                foundation::getGlobalLogger()->error("driver: the configuration has no interface {}", number);
                return STATUS_UNSUCCESSFUL;
            }
            descriptors.push_back(*last);
        }
        return target.selectConfigByInterfaceDescriptors(descriptors);
    }
    const uint8_t audioSetting = productType == foundation::kGeneration3ProductType ? 1 : 2;
    std::vector<usb::SettingPair> pairs{{audioIn, audioSetting}, {audioOut, audioSetting}};
    // The bulk interface is optional on this path: when it is null, the configuration is selected
    // with the two audio pairs alone.
    if (bulk != nullptr)
        pairs.push_back({bulk, 0});
    return target.selectConfigBySettingPairs(pairs);
}

// Shared between the suspend callback and the work it runs on the audio worker. It lives on the
// suspending thread's stack, so suspend must not return while a queued stop task can still set the
// event.
struct StopStreamWork
{
    UnitStreamEngine* engine;
    Event stopped;
    bool queued = false;
};
} // namespace

// Everything that goes into init comes first, because Device::create builds the device from it;
// the interfaces and queues need the finished device and follow. A failing step returns its status
// at once.
NtStatus linqoraDeviceAdd(Driver&, std::unique_ptr<DeviceInit>& init)
{
    PnpPowerCallbacks pnp;
    pnp.d0Entry = &succeed;
    pnp.d0Exit = &succeed;
    pnp.selfManagedIoInit = &succeed;
    pnp.queryRemove = &succeed;
    pnp.queryStop = &succeed;
    // Frees nothing: what linqoraPrepareHardware made stays in the context until
    // linqoraDeviceDestroy.
    pnp.releaseHardware = &succeed;
    pnp.prepareHardware = &linqoraPrepareHardware;
    pnp.selfManagedIoSuspend = &linqoraSelfManagedIoSuspend;
    pnp.selfManagedIoRestart = &linqoraSelfManagedIoRestart;
    pnp.selfManagedIoCleanup = &nothing;
    pnp.selfManagedIoFlush = &nothing;
    pnp.surpriseRemoval = &nothing;
    init->setPnpPowerEventCallbacks(pnp);

    FileObjectConfig files;
    files.create = &linqoraFileCreate;
    files.cleanup = &linqoraFileCleanup;
    files.close = &linqoraFileClose;
    files.context = ContextType::of<ClientContext>();
    init->setFileObjectConfig(files);

    ChildListConfig children;
    children.identificationDescriptionSize = sizeof(AudioDriverIdentificationDescription);
    children.createDevice = &createChildAudioDevice;
    init->setDefaultChildListConfig(children);

    Device* device = nullptr;
    NtStatus status = Device::create(init, ContextType::of<DeviceContext>(), &linqoraDeviceDestroy, device);
    if (!ntSuccess(status))
        return status;
    DeviceContext* context = device->context<DeviceContext>();

    // This interface has no reference string; the loop below adds one interface per client kind,
    // each with the string that identifies the kind when a handle is opened.
    if (status = device->createDeviceInterface(driver_interface::kLinqoraDeviceInterfaceGuid, std::nullopt); !ntSuccess(status))
        return status;
    for (const auto& kind : driver_interface::kKindInterfaces)
        if (status = device->createDeviceInterface(kind.interfaceClass, std::string(kind.referenceString));
            !ntSuccess(status))
            return status;

    IoQueue* defaultQueue = nullptr;
    // Both queue handlers capture the raw context pointer. It belongs to the same device object as
    // the queues, so it must not be replaced while they can deliver requests.
    status = device->createQueue(
        [context](IoQueue& queue, const RequestPtr& request, size_t out, size_t in, uint32_t code) {
            linqoraDefaultQueueDeviceControl(*context, queue, request, out, in, code);
        },
        true, defaultQueue);
    if (!ntSuccess(status))
        return status;

    IoQueue* controlQueue = nullptr;
    status = device->createQueue(
        [context](IoQueue& queue, const RequestPtr& request, size_t out, size_t in, uint32_t code) {
            linqoraControlQueueDeviceControl(*context, queue, request, out, in, code);
        },
        false, controlQueue);
    if (!ntSuccess(status))
        return status;
    context->ioctlQueue = controlQueue;
    return STATUS_SUCCESS;
}

// Ends activity before freeing memory: streaming stops first, then the asynchronous transfers, and
// only then do the objects go. A unit that was never fully prepared is left alone, and clearing
// prepared at the end makes a second call return at once.
void linqoraDeviceDestroy(Device& device)
{
    DeviceContext* context = device.context<DeviceContext>();
    if (context == nullptr || !context->prepared)
        return;
    // Nothing may still be in flight on the unit once its objects go.
    if (context->engine)
        shutDownStreaming(*context->engine, context->audioWorker.get());
    endAllAsyncTransfers(*context);
    context->stateLock.reset();
    // Stopping joins the thread, so no operation of the audio worker can still be using the engine
    // when it is released below.
    if (context->audioWorker)
        context->audioWorker->stop();
    context->audioWorker.reset();
    // The engine was built with pointers to the transport and the holder reference, so it goes
    // before both. The holder follows them, because both were given its address.
    context->engine.reset();
    context->usbDeviceHolderRef.reset();
    context->stateCell.reset();
    context->transport.reset();
    context->usbDeviceHolder.reset();
    // The control worker is joined before asyncState goes, so none of its operations can run
    // against freed state. asyncState was made with the worker's pointer and therefore goes before
    // the worker object.
    if (context->controlWorker)
        context->controlWorker->stop();
    context->asyncState.reset();
    context->controlWorker.reset();
    context->prepared = false;
}

// Apart from usbDevice and the product numbers, everything is built in local owners and moved into
// the context only when complete, so a failure before the move frees those objects through their
// destructors. After the move prepared is set, and a failure leaves the teardown to
// linqoraDeviceDestroy.
NtStatus linqoraPrepareHardware(Device& device)
{
    DeviceContext& context = contextOf(device);
    auto logger = foundation::getGlobalLogger();
    if (context.usbDevice)
        return STATUS_SUCCESS; // prepared already

    NtStatus status = usb::UsbTargetDevice::create(device, kUsbdClientContractVersion, context.usbDevice);
    if (!ntSuccess(status))
    {
        logger->error("driver: cannot open the unit's USB device: 0x{:08X}", static_cast<uint32_t>(status));
        return status;
    }
    usb::UsbTargetDevice& target = *context.usbDevice;

    std::array<uint8_t, 18> deviceDescriptor{};
    if (status = target.retrieveDeviceDescriptor(deviceDescriptor); !ntSuccess(status))
        return status;
    // The USB device descriptor stores the product id low byte first at offsets 10 and 11: the
    // bytes 0x34 0x12 give 0x1234.
    context.usbProductId = static_cast<uint16_t>(deviceDescriptor[10] | (deviceDescriptor[11] << 8));
    const int productType = foundation::productTypeFromUsbProductId(context.usbProductId);
    context.productType = static_cast<uint32_t>(productType);
    logger->info("driver: unit with USB product id 0x{:04X}, product type {} ({}), generation {}",
                 context.usbProductId, productType, foundation::getModelName(productType), foundation::streamGeneration(productType));

    uint16_t length = 0;
    // Called without a buffer to learn the length, so "too small" is the one expected answer. Any
    // other status, success included, ends the preparation.
    if (target.retrieveConfigDescriptor(nullptr, length) != STATUS_BUFFER_TOO_SMALL)
        return STATUS_UNSUCCESSFUL;
    std::vector<uint8_t> configuration;
    try
    {
        configuration.assign(length, 0);
    }
    catch (const std::bad_alloc&)
    {
        return STATUS_UNSUCCESSFUL;
    }
    if (!ntSuccess(target.retrieveConfigDescriptor(configuration.data(), length)))
        return STATUS_UNSUCCESSFUL;
    const auto parsed = parseConfigurationDescriptor(configuration);
    if (!parsed)
        return STATUS_UNSUCCESSFUL;

    const EndpointPlan plan = buildEndpointPlan(productType, *parsed);
    // A plan entry that the descriptors never set names no interface (its
    // number 0 would otherwise pick interface 0 a second time).
    const bool fixedPlan = foundation::isStreamingProductType(productType);
    // For streaming product types the plan's number is looked up even when no endpoint address was
    // set. For the others an unset entry gives null, and a null bulk then leaves its pair out of
    // the selection.
    auto planned = [&](uint8_t number, bool set) {
        return fixedPlan || set ? findInterface(target, parsed->numInterfaces, number) : nullptr;
    };
    usb::UsbInterface* audioIn = planned(plan.audioInput.interfaceNumber, plan.audioInput.endpointAddress != 0);
    usb::UsbInterface* audioOut = planned(plan.audioOutput.interfaceNumber, plan.audioOutput.endpointAddress != 0);
    usb::UsbInterface* bulk = planned(plan.bulk.interfaceNumber, plan.bulk.inEndpointAddress != 0);

    if (status = selectConfiguration(productType, target, *parsed, plan, audioIn, audioOut, bulk);
        !ntSuccess(status))
    {
        logger->error("driver: selecting the configuration failed: 0x{:08X}", static_cast<uint32_t>(status));
        return status;
    }

    // The workers are started before the transport and the asynchronous state, which take raw
    // pointers to them. If a later step fails, the local owner's destructor stops and joins the
    // thread.
    auto audioWorker = DriverWorkerThread::create("audioWorker");
    if (!audioWorker || !audioWorker->start(kAudioWorkerPriority))
        return STATUS_UNSUCCESSFUL;
    std::unique_ptr<UsbDeviceHolder> holder(new (std::nothrow) UsbDeviceHolder{&target});
    if (!holder)
        return STATUS_UNSUCCESSFUL;
    auto controlWorker = DriverWorkerThread::create("controlWorker");
    if (!controlWorker || !controlWorker->start(kControlWorkerPriority))
        return STATUS_UNSUCCESSFUL;
    // The raw pointers passed here remain valid after the moves below, since moving a unique_ptr
    // changes the owner and not the object's address.
    std::unique_ptr<UsbTransport> transport(new (std::nothrow) UsbTransport(
        audioIn, audioOut, bulk, holder.get(), audioWorker.get(), controlWorker.get(), &context));
    std::unique_ptr<uint8_t> stateCell(new (std::nothrow) uint8_t(0));
    std::unique_ptr<UsbDeviceHolderRef> holderRef(new (std::nothrow) UsbDeviceHolderRef{holder.get()});
    if (!transport || !stateCell || !holderRef)
        return STATUS_UNSUCCESSFUL;

    auto engine = createUnitStreamEngine(productType, transport.get(), holderRef.get(), plan);
    if (!engine)
    {
        logger->error("driver: the unit's stream engine could not be made");
        return STATUS_UNSUCCESSFUL;
    }
    // Applied while the engine is still local, before other code can find it through the context,
    // so the registry values are in place by then.
    applyPerformanceModeSettings(*engine);

    std::unique_ptr<AsyncState> asyncState = AsyncState::create(engine.get(), controlWorker.get());
    std::unique_ptr<SpinLock> stateLock(new (std::nothrow) SpinLock());
    if (!asyncState || !stateLock)
        return STATUS_UNSUCCESSFUL;

    context.transport = std::move(transport);
    context.stateCell = std::move(stateCell);
    context.usbDeviceHolder = std::move(holder);
    context.usbDeviceHolderRef = std::move(holderRef);
    context.engine = std::move(engine);
    context.audioWorker = std::move(audioWorker);
    context.asyncState = std::move(asyncState);
    context.controlWorker = std::move(controlWorker);
    context.stateLock = std::move(stateLock);
    context.prepared = true;

    std::array<uint8_t, 8> uid{};
    const auto answer = context.transport->vendorControlTransfer(0xC0, 0, 0, 0, uid, kControlTimeoutMs);
    // A short answer counts as a failure too, because the identifier needs all 8 bytes.
    if (!answer.ok || answer.bytesTransferred != uid.size())
    {
        logger->error("driver: the unit's identifier could not be read ({} bytes)", answer.bytesTransferred);
        return STATUS_UNSUCCESSFUL;
    }
    // Byte 0 is the lowest: it is shifted in last, so 01 02 00 00 00 00 00 00 gives 0x201. The
    // eight shifts of 8 bits also push out whatever uid held before.
    for (int i = 7; i >= 0; --i)
        context.uid = (context.uid << 8) | uid[static_cast<size_t>(i)];
    logger->info("driver: unit 0x{:X} prepared: {} in, {} out", context.uid, context.engine->inChannels,
                 context.engine->outChannels);

    // Needs the identifier, so it comes last. A failure is only logged: the unit stays prepared,
    // without a child audio device.
    if (status = announceChildAudioDevice(device, context.uid, context.usbProductId); !ntSuccess(status))
        logger->error("driver: the child audio device could not be announced: 0x{:08X}",
                      static_cast<uint32_t>(status));
    return STATUS_SUCCESS;
}

// Stops the audio stream, then the asynchronous transfers, then lets the unit settle. Each stop is
// skipped when its worker is not running, and the result is success in every case.
NtStatus linqoraSelfManagedIoSuspend(Device& device)
{
    DeviceContext& context = contextOf(device);
    if (context.engine && context.audioWorker && context.audioWorker->isRunning())
    {
        StopStreamWork work{context.engine.get(), {}, false};
        // Only the queuing runs on the audio worker; the wait happens on this thread, so the
        // worker stays free for other work meanwhile. If the task was not queued, nothing would
        // set the event and the wait would not end, hence the check.
        context.audioWorker->runSynchronously(
            [&work] { work.queued = addTask(*work.engine, makeStopAudioTask(&work.stopped)); });
        if (work.queued)
            work.stopped.wait();
    }
    if (context.asyncState && context.controlWorker && context.controlWorker->isRunning())
        stopAsyncTransfersAndWait(context);
    // 5,000,000 units times 100 ns is 500,000,000 ns: half a second, spent even when nothing was
    // streaming.
    systemClock().delay(std::chrono::nanoseconds(kSuspendSettle100ns * 100));
    return STATUS_SUCCESS;
}

// The engine hears of the wake-up before the port is cycled. Neither step affects the returned
// status.
NtStatus linqoraSelfManagedIoRestart(Device& device)
{
    DeviceContext& context = contextOf(device);
    if (context.engine)
        context.engine->notifyWakeupFromSleep();
    if (context.usbDevice)
        context.usbDevice->cyclePortSynchronously();
    return STATUS_SUCCESS;
}
} // namespace linqora::driver
