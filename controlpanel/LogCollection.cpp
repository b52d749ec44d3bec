/*
 * Packs the family's logs into a zip or clears them, each behind a warning box. Both actions are
 * chains of callbacks: missing hooks are filled with defaults, the box opens, and the work runs
 * only when its `closed` callback fires, so nothing may rely on the work being done when
 * `compressLogs` or `clearLogs` returns. Clearing also takes the program's own logger down first
 * and brings it back before any error is shown.
 */
#include "controlpanel/LogCollection.h"

#include "controlpanel/LinqoraControlPanelApplication.h"
#include "controlpanel/YesNoCancelDialog.h"
#include "foundation/FamilyFolder.h"
#include "foundation/FamilyVersion.h"
#include "foundation/VostrelLogger.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::controlpanel
{
namespace
{
constexpr int kArchiveBufferSize = 16384;
constexpr int kTruncateBufferSize = 32768;

// The user's answer is dropped; what follows hangs on `closed` alone.
void defaultShowMessage(const juce::String& title, const juce::String& text, std::function<void()> closed)
{
    showMessageDialog(title, text, [](YesNoCancelDialogComponent::Response) {}, std::move(closed));
}

void defaultChooseSaveFile(std::function<void(const juce::File&)> chosen)
{
    auto chooser = std::make_shared<juce::FileChooser>("Select where you want to save the logs",
                                                       juce::File::getSpecialLocation(juce::File::userHomeDirectory),
                                                       "*.zip", true);
    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                      | juce::FileBrowserComponent::warnAboutOverwriting;
    // `launchAsync` returns at once, and a FileChooser that is destroyed takes its dialog with it,
    // so the callback holds the shared pointer to keep it alive until the user has answered.
    chooser->launchAsync(flags, [chooser, chosen = std::move(chosen)](const juce::FileChooser& c) {
        chosen(c.getResult());
    });
}

LogActionHooks withDefaults(const LogActionHooks& hooks)
{
    // Each hook is filled in separately, so a caller may replace just one and keep the defaults
    // for the rest.
    LogActionHooks full = hooks;
    if (! full.showMessage)
        full.showMessage = defaultShowMessage;
    if (! full.chooseSaveFile)
        full.chooseSaveFile = defaultChooseSaveFile;
    if (full.fileOperations == nullptr)
        full.fileOperations = std::make_shared<LogFileOperations>();
    return full;
}

juce::Array<juce::File> familyLogFiles()
{
    return foundation::getFamilyFolder().findChildFiles(juce::File::findFiles, false, "*.log");
}
} // namespace

bool LogFileOperations::truncateFile(const juce::File& file)
{
    juce::FileOutputStream stream(file, kTruncateBufferSize);
    if (! stream.openedOk())
        return false;
    // JUCE opens an existing file with the position at its end, and `truncate` cuts at the current
    // position; without the step back to 0 the whole content would stay.
    stream.setPosition(0);
    return stream.truncate().wasOk();
}

std::vector<juce::File> collectLogFiles()
{
    std::vector<juce::File> files;
    auto logs = familyLogFiles();
    // Sorted, so that the archive's order does not depend on the order in which the folder lists
    // its files.
    logs.sort();
    for (const auto& file : logs)
        files.push_back(file);
    const juce::File installerLog = foundation::getFamilyFolder().getParentDirectory().getChildFile(kInstallerLogName);
    if (installerLog.existsAsFile())
        files.push_back(installerLog);
    return files;
}

bool writeLogArchive(const std::vector<juce::File>& files, const juce::File& target)
{
    juce::ZipFile::Builder builder;
    // `addFile` only notes the file; it is read in `writeToStream`, so a log that has vanished by
    // then fails the whole archive.
    for (const auto& file : files)
        builder.addFile(file, 0, file.getFileName());
    // Written beside the target first, so that a failure leaves an old file as it was.
    const juce::TemporaryFile temporary(target);
    {
        // The inner scope closes the stream before the temporary file replaces the target.
        juce::FileOutputStream stream(temporary.getFile(), kArchiveBufferSize);
        if (! stream.openedOk() || ! builder.writeToStream(stream, nullptr))
            return false;
        // Up to a buffer of data may still be waiting here, so a full disk can show only after the
        // flush; the status is therefore checked after it.
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

// Works on the family folder's logs only: the installer's log is packed by `collectLogFiles` but
// not cleared here. Of three logs, one deleted, one emptied and one that allows neither, only the
// third is returned.
juce::StringArray clearLogFiles(LogFileOperations& operations)
{
    juce::StringArray notRemoved;
    for (const auto& file : familyLogFiles())
    {
        if (operations.deleteFile(file))
            continue;
        if (! operations.truncateFile(file))
            notRemoved.add(file.getFileName());
    }
    return notRemoved;
}

void compressLogs(const LogActionHooks& given)
{
    // The callbacks run later, when `given` may be gone, so they capture this completed copy by
    // value.
    const LogActionHooks hooks = withDefaults(given);
    hooks.showMessage("Compress logs", kCloseProgramsWarning, [hooks] {
        hooks.chooseSaveFile([](const juce::File& target) {
            if (target == juce::File())
                return;
            auto logger = foundation::getGlobalLogger();
            if (writeLogArchive(collectLogFiles(), target))
                logger->info("Saved zip file: {}", target.getFileName().toStdString());
            else
                logger->error("Failed to create zip: {}", target.getFileName().toStdString());
        });
    });
}

void clearLogs(const LogActionHooks& given, foundation::GlobalPreferencesIfc& preferences)
{
    const LogActionHooks hooks = withDefaults(given);
    // `preferences` is held by reference and used once the box is closed, so it must outlive the
    // box.
    hooks.showMessage("Clear logs", kCloseProgramsWarning, [hooks, &preferences] {
        // The program's own log is among the files to clear, so its logger is shut down before
        // they are touched.
        foundation::shutdownLogger();
        const juce::StringArray notRemoved = clearLogFiles(*hooks.fileOperations);
        const auto recreate = [&preferences] {
            foundation::initialiseLogger(foundation::makeLogSettings(preferences), kControlPanelLogName);
            auto logger = foundation::getGlobalLogger();
            logger->info("Recreated logger after clearing logs. LQ version: {}", foundation::kFamilyVersion);
            logger->info("{}", describeComputer().toStdString());
        };
        // The logger comes back before the box is answered: the box does not block.
        recreate();
        if (notRemoved.isEmpty())
            return;
        hooks.showMessage("Clear logs error",
                          "Couldn't remove all the logs. Please exit all Vostrel Applications and Plugins you have "
                          "running and try again. The logs that couldn't be removed are: \n"
                              + notRemoved.joinIntoString(", "),
                          [] {});
    });
}
} // namespace linqora::controlpanel
