#pragma once

// The common base of the Quillon's data objects (the kit with its eight
// sounds and FX track, the settings) and the face of the device interface
// they send through.
//
// A parameter declared from a row of the parameter table carries the row as
// its logical number, the row's device number (its word in a setup record)
// and object id (the number the unit knows it by), the row's flag word and
// fine flag, and is filed under the row's kind. The entries and records the
// objects send are the editor core's (TransmittingDataObject).

#include "editor/core/TransmittingDataObject.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <vector>

namespace linqora::quillon
{
namespace Quillon
{
class Kit;
class Settings;
} // namespace Quillon

// What the data objects need of the device interface that owns them: the
// link to the unit (its ring of entries, its transaction counter and
// channels), the other objects the kit and the settings read, and the one
// job a change asks for. Small so that the objects are tested without a
// device interface.
class QuillonLink
{
public:
    virtual ~QuillonLink() = default;

    virtual editor_core::AsyncIoProcessor& getIoProcessor() = 0;
    // Null while the object does not exist (before and after the interface).
    virtual Quillon::Kit* getKit() = 0;
    virtual Quillon::Settings* getSettings() = 0;
    // Posts the "UpdateKit" job, which reads the kit from the unit again.
    virtual void requestKitUpdate() = 0;
    // The sample file system's names of sample files by hash; null when
    // there is none.
    virtual const torvasse::SampleFileSystemNameCacheIfc* getSampleNameCache() const = 0;
};

class QuillonDataObject : public editor_core::TransmittingDataObject
{
public:
    QuillonDataObject(QuillonLink& link, Hooks hooks);

    // The first identifier this object declared from a table row; empty for
    // none.
    juce::Identifier getIdentifierForRow(int row) const;

    // One declaration from the table: the identifier, its row and the tag
    // (the host parameter group) it is declared with.
    struct TableDeclaration
    {
        const juce::Identifier* id;
        int row;
        int tag;
    };

protected:
    // Declares a parameter from its table row: range, default, fine flag,
    // name ("T<track + 1> " when a track is given, the row's group, a blank,
    // its name), device number, object id, flag word and kind.
    void addTableParameter(const juce::Identifier& id, int row, bool exposedToHost,
                           std::optional<int> track = std::nullopt, int tag = 0);
    // A value the unit keeps whole (tags, hashes, sizes): the full signed
    // 32-bit range, so that every value from a record is stored.
    void addWholeWordParameter(const juce::Identifier& id);

    // A name as a record carries it: the unit's character set and name
    // filter, a zero-filled 16-byte field.
    static std::array<char, 16> toDeviceName(const juce::String& name);

    QuillonLink& link;

private:
    // Filled by the constructors only and read without a lock.
    std::vector<juce::Identifier> idsByRow;
};
} // namespace linqora::quillon
