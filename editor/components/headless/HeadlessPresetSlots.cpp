/*
 * Turns preset slot options from the command line into a queue of commands, then plays that queue
 * through callbacks the model supplies. Parsing only appends to the queue, and nothing reaches the
 * unit until send walks it in the order given. Separately, a static helper lists the named presets
 * of a sound list for the dump.
 */
#include "editor/components/headless/HeadlessPresetSlots.h"

#include <fmt/format.h>

#include <cstdio>

namespace linqora::editor_components
{
void HeadlessPresetSlots::printUsage() const
{
    const int last = slots - 1;
    std::fputs(fmt::format("  --store-slot N      with the edits, store the preset in slot N (0..{}) and read the\n"
                           "                      list again, as the preset panel's Save does\n"
                           "  --load-slot N       with the edits, load the preset of slot N (0..{})\n"
                           "  --clear             with the edits, start a new preset, as the panel's clear button\n",
                           last, last)
                   .c_str(),
               stdout);
}

HeadlessPresetSlots::Option HeadlessPresetSlots::parseOption(const std::vector<std::string>& arguments, size_t& at,
                                                             std::string& error)
{
    const auto& argument = arguments[at];
    if (argument == "--clear")
    {
        // The slot stays at its default 0, which send neither passes on nor prints for a clear.
        commands.push_back({Command::clear});
        return Option::taken;
    }
    if (argument != "--store-slot" && argument != "--load-slot")
        return Option::notMine;
    const auto last = static_cast<uint32_t>(slots - 1);
    // The bounds test comes first, so an option that ends the command line gets the same refusal
    // as an unusable number.
    const auto slot =
        at + 1 < arguments.size() ? editor_core::parseHeadlessNumber(arguments[at + 1], last) : std::nullopt;
    if (! slot)
    {
        error = fmt::format("{} needs a slot 0..{}", argument, last);
        return Option::refused;
    }
    // Leaves the index on the slot value just used, not past it; a refusal leaves it on the
    // option.
    ++at;
    commands.push_back({argument == "--store-slot" ? Command::store : Command::load, static_cast<int>(*slot)});
    return Option::taken;
}

void HeadlessPresetSlots::send(const Commands& interface) const
{
    // The queue is not emptied, so a second call would send everything again.
    for (const auto& command : commands)
    {
        bool sent = false;
        std::string what;
        switch (command.kind)
        {
        case Command::store:
            sent = interface.store(command.slot);
            // Runs after the store, whether or not that was written.
            interface.readListAgain();
            what = fmt::format("store {}", command.slot);
            break;
        case Command::load:
            sent = interface.load(command.slot);
            what = fmt::format("load {}", command.slot);
            break;
        case Command::clear:
            sent = interface.clear();
            what = "clear";
            break;
        }
        editor_core::printHeadlessLine(fmt::format("slot: {} {}", what, sent ? "sent" : "not sent"));
    }
}

std::vector<std::string> HeadlessPresetSlots::dumpLines(const editor_core::SoundPoolCommon& list)
{
    std::vector<std::string> lines;
    const auto entries = list.getEntries();
    // Skipped entries still count: with only 0 and 2 named, the lines read slot 0 and slot 2.
    for (size_t slot = 0; slot < entries.size(); ++slot)
        if (entries[slot].occupied && entries[slot].name.isNotEmpty())
            lines.push_back(fmt::format("dump: slot {} {}", slot, entries[slot].name.toStdString()));
    return lines;
}
} // namespace linqora::editor_components
