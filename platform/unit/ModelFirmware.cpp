#include "platform/unit/ModelFirmware.h"

#include "foundation/ReportPrint.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBulkLink.h"

namespace linqora::unit
{
void buildQuietly(bool (*built)(), void (*build)())
{
    if (built())
        return;
    auto previous = foundation::setReportSink([](const std::string&) {});
    build();
    foundation::setReportSink(std::move(previous));
}

ModelFirmware::ModelFirmware(std::string reportPrefix, TotalRecallSession::Types sessionTypes,
                             std::vector<uint8_t> startingImage)
    : session_(sessionTypes, std::move(startingImage)), hasSession_(true), prefix_(std::move(reportPrefix))
{
}

ModelFirmware::ModelFirmware(std::string reportPrefix)
    : session_({}, {}), hasSession_(false), prefix_(std::move(reportPrefix))
{
}

void ModelFirmware::start(UnitBehaviourLink& unit)
{
    unit.records() = UnitRecords{};
    publishAll(unit);
    if (hasSession_)
        session_.publish(unit);
}

bool ModelFirmware::transaction(UnitBehaviourLink& unit, const AsyncPacket& first, std::span<const uint8_t> payload)
{
    const auto count = [](Outcome outcome, uint64_t& applied, uint64_t& refused) {
        if (outcome == Outcome::notMine)
            return false;
        ++(outcome == Outcome::applied ? applied : refused);
        return true;
    };
    switch (first.command)
    {
    case UnitBulkLink::kCommandReadRequest:
        return false; // answered by the model (answerRead) or from the records
    case UnitBulkLink::kCommandWrite:
        if (const auto value = parameterWrite(payload))
        {
            if (applyValue(first.type, value->a, value->id, value->value))
            {
                ++parametersApplied_;
                publishValue(unit, first.type, value->a);
            }
            else
                ++parametersDropped_;
            return true;
        }
        if (hasSession_ && first.type == session_.types().image)
        {
            session_.imageWritten(unit, payload);
            ++recordsApplied_;
            return true;
        }
        return count(applyRecord(unit, first.type, first.index, payload), recordsApplied_, recordsIgnored_);
    default:
        if (hasSession_ && first.command == TotalRecallSession::kCommand)
        {
            ++(session_.command(unit, payload) ? commandsApplied_ : commandsRefused_);
            return true;
        }
        if (files_ && files_->takesSlotCommand(first.command, first.type))
            return count(outcomeOf(sampleSlotCommand(unit, first, payload)), commandsApplied_, commandsRefused_);
        return count(applyCommand(unit, first.command, first.type, first.index, payload), commandsApplied_,
                     commandsRefused_);
    }
}

std::optional<ReadAnswer> ModelFirmware::answerRead(UnitBehaviourLink&, const AsyncPacket& request)
{
    if (!files_)
        return std::nullopt;
    return files_->answerRead(request);
}

std::string ModelFirmware::perTrack(int tracks, const std::function<int(int track)>& number)
{
    std::string line;
    for (int track = 0; track < tracks; ++track)
    {
        if (track > 0)
            line += ' ';
        line += std::to_string(number(track));
    }
    return line;
}

void ModelFirmware::setSampleFiles(const SampleFileTree& files, int slots)
{
    files_ = &files;
    sampleSlots_ = slots;
}

void ModelFirmware::sampleSlotChanged(UnitBehaviourLink&, uint16_t, const SampleFileTree::SlotSample&)
{
}

bool ModelFirmware::sampleSlotCommand(UnitBehaviourLink& unit, const AsyncPacket& first,
                                      std::span<const uint8_t> payload)
{
    const auto sample = files_->slotCommand(first.command, first.index, sampleSlots_, payload);
    if (!sample)
        return false;
    sampleSlotChanged(unit, first.index, *sample);
    return true;
}

void ModelFirmware::handled(UnitBehaviourLink& unit, const AsyncPacket& first)
{
    if (first.command != UnitBulkLink::kCommandReadRequest)
        return;
    if (hasSession_ && first.type == session_.types().image)
        session_.imageRead(unit);
}

bool ModelFirmware::changeOnUnit(UnitBehaviourLink& unit, uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    if (!applyValue(kind, a, id, value))
        return false;
    ++changesOnUnit_;
    publishValue(unit, kind, a);
    unit.notify(kind, a, id, value);
    return true;
}

void ModelFirmware::describe(std::vector<std::pair<std::string, std::string>>& lines) const
{
    describeModel(lines);
    const auto line = [&](const char* key, uint64_t value) { lines.emplace_back(prefix_ + key, std::to_string(value)); };
    if (hasSession_)
    {
        line("SessionState", session_.state());
        line("SessionId", session_.sessionId());
        line("ImageBytes", session_.image().size());
    }
    line("ParametersApplied", parametersApplied_);
    line("ParametersDropped", parametersDropped_);
    line("RecordsApplied", recordsApplied_);
    line("RecordsIgnored", recordsIgnored_);
    line("CommandsApplied", commandsApplied_);
    line("CommandsRefused", commandsRefused_);
    line("ChangesOnUnit", changesOnUnit_);
}
} // namespace linqora::unit
