#pragma once

// The support actions on the family's log files: pack them (and the
// installer's log) into a zip archive the user chooses, or delete them. Every
// program of the family writes its logs straight into the family folder; a
// program that is still running may hold its file open, so a file that cannot
// be deleted is emptied instead, and one that cannot even be opened is named
// to the user. Message thread only.

#include "foundation/GlobalPreferencesIfc.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::controlpanel
{
inline constexpr const char* kInstallerLogName = "linqora_install_log.txt";
inline constexpr const char* kControlPanelLogName = "LinqoraControlPanel.log";
inline constexpr const char* kCloseProgramsWarning =
    "Please exit all Vostrel Applications and Plugins you have running before continuing. Remember to also exit "
    "Linqora Engine.";

// The file calls of "Clear logs", so that their failures can be tested.
class LogFileOperations
{
public:
    virtual ~LogFileOperations() = default;
    virtual bool deleteFile(const juce::File& file) { return file.deleteFile(); }
    // Opens the file for writing and cuts it to nothing; false when it cannot be opened.
    virtual bool truncateFile(const juce::File& file);
};

struct LogActionHooks
{
    // Shows a message and calls `closed` once the user has closed it.
    std::function<void(const juce::String& title, const juce::String& text, std::function<void()> closed)> showMessage;
    // Asks where to save the archive; an empty file when the user cancels.
    std::function<void(std::function<void(const juce::File&)> chosen)> chooseSaveFile;
    std::shared_ptr<LogFileOperations> fileOperations;
};

// The family folder's "*.log" files (no subfolders), then the installer's log
// beside the family folder when it is a file.
std::vector<juce::File> collectLogFiles();

// A zip with one stored (uncompressed) entry per file, named by the file's
// name only, replacing `target`.
bool writeLogArchive(const std::vector<juce::File>& files, const juce::File& target);

// Deletes or empties every log file; the names of those that could be neither.
juce::StringArray clearLogFiles(LogFileOperations& operations);

// "Compress logs": warning, save dialog, archive.
void compressLogs(const LogActionHooks& hooks);

// "Clear logs": warning, the program's own logger closed, files cleared, the
// names that stayed shown, the logger made again.
void clearLogs(const LogActionHooks& hooks, foundation::GlobalPreferencesIfc& preferences);
} // namespace linqora::controlpanel
