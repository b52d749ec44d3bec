#pragma once

// The preset slot options of an effects unit's headless host, as its preset
// panel sends the commands: --store-slot N (then the list read again, as the
// panel's Save does), --load-slot N and --clear, kept in their command-line
// order and sent once the edits are made, each printed ("slot: store 5
// sent"), and the dump's lines of the stored presets. The model gives the
// slot count and the commands of its interface.
//
// Message thread only.

#include "editor/core/SoundPool.h"
#include "editor/core/tools/HeadlessEditor.h"

#include <functional>
#include <string>
#include <vector>

namespace linqora::editor_components
{
class HeadlessPresetSlots
{
public:
    using Option = editor_core::HeadlessModel::Option;

    // What the model's interface does for each command; each answers whether
    // its transaction was written.
    struct Commands
    {
        std::function<bool(int slot)> store;
        std::function<void()> readListAgain;
        std::function<bool(int slot)> load;
        std::function<bool()> clear;
    };

    explicit HeadlessPresetSlots(int slots) : slots(slots) {}

    void printUsage() const;
    // The three options; notMine for any other.
    Option parseOption(const std::vector<std::string>& arguments, size_t& at, std::string& error);
    void send(const Commands& commands) const;

    // "dump: slot N NAME" for each stored preset of the unit's list.
    static std::vector<std::string> dumpLines(const editor_core::SoundPoolCommon& list);

private:
    struct Command
    {
        enum Kind
        {
            store,
            load,
            clear
        } kind;
        int slot = 0;
    };

    const int slots;
    std::vector<Command> commands;
};
} // namespace linqora::editor_components
