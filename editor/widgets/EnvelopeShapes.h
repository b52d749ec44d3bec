#pragma once

#include "editor/widgets/GraphShapes.h"

#include <cstddef>
#include <vector>

namespace linqora::widgets
{
struct EnvelopeValueRange
{
    int min;
    int max;
};

// The five handles of an envelope shape, in the order the layouts give them.
enum EnvelopeHandle : size_t
{
    envelopeDelayHandle,
    envelopeAttackHandle,
    envelopeDecayHandle,
    envelopeSustainHandle,
    envelopeReleaseHandle
};

// The envelope record of the envelope panels. A decay above its range's
// maximum is infinite, and so is such a release; an attack range with
// min = max means the envelope has no delay and attack stage.
struct EnvDataInfDecayInfRelease
{
    int attack = 0;
    int decay = 0;
    int sustain = 0;
    int release = 0;
    // Outline kind 0..7; any other number draws nothing.
    int kind = 1;
    int delay = 0;
    // The envelope skips the note-hold top after the attack.
    bool skipNoteHold = true;
    EnvelopeValueRange attackRange{0, 127};
    EnvelopeValueRange decayRange{0, 126};
    EnvelopeValueRange releaseRange{0, 126};
    EnvelopeValueRange delayRange{0, 127};

    bool decayInfinite() const { return decay > decayRange.max; }
    bool releaseInfinite() const { return release > releaseRange.max; }

    // What EnvelopePanelGraph asks of its record (another record type answers
    // the same four): the shape in the unit square;
    EnvelopeShape makeShape() const;
    // which of the graph's handles show, given the freshly laid out shape
    // and whether the owner wants the delay handle: here the delay handle
    // when wanted, decay and sustain while the decay is finite, the release
    // while both are, the attack as the graph was built;
    void showHandles(std::vector<GraphHandle>& handles, const EnvelopeShape& fresh, bool delayHandleShown) const;
    // the value a handle drags (null for none) and the range a drag keeps it in.
    int* valueOf(size_t handle);
    EnvelopeValueRange rangeOf(size_t handle) const;
};

// The envelope record whose decay always ends and whose release alone can be
// infinite (above its range's maximum): the envelope editor's and the FM
// operator envelopes'.
struct EnvDataInfRelease
{
    int attack = 0;
    int decay = 0;
    int sustain = 0;
    int release = 0;
    // The outline kind; the panels use the shape numbers 0..5.
    int shape = 1;
    int delay = 0;
    // Handed to the outline as its "skip the note-hold top" flag.
    int skipNoteHold = 1;
    EnvelopeValueRange attackRange{0, 127};
    EnvelopeValueRange decayRange{0, 127};
    // A release above this maximum is infinite.
    EnvelopeValueRange releaseRange{0, 126};
    EnvelopeValueRange delayRange{0, 127};

    bool releaseInfinite() const { return release > releaseRange.max; }

    // The four members EnvelopePanelGraph asks of its record: the shape; the
    // handles the fresh shape shows, the delay handle only when wanted (so
    // the release goes while it is infinite); the value a handle drags and
    // its range.
    EnvelopeShape makeShape() const;
    void showHandles(std::vector<GraphHandle>& handles, const EnvelopeShape& fresh, bool delayHandleShown) const;
    int* valueOf(size_t handle);
    EnvelopeValueRange rangeOf(size_t handle) const;
};

// The envelope record without an attack stage (the outline starts at full
// level): an EnvDataInfRelease whose attack range is empty, so the layouts
// leave the delay and attack out, and whose attack handle never shows.
struct EnvDataNoAttackInfRelease : EnvDataInfRelease
{
    EnvDataNoAttackInfRelease() { attackRange = {0, 0}; }

    void showHandles(std::vector<GraphHandle>& handles, const EnvelopeShape& fresh, bool delayHandleShown) const;
};

// The shared outline of the record's kind, in the unit square, with its five
// handles (delay, attack, decay, sustain, release).
EnvelopeShape makeEnvelopeShape(const EnvDataInfRelease& envelope, bool releaseInfinite, bool decayInfinite);

// The layouts of the envelope kinds in a unit square (x 0..1, points beyond
// 1 run off the graph; y 0 full level, 1 zero level), each with five handles:
// delay (hidden), attack, decay, sustain (vertical), release (hidden when the
// release is infinite).
// Kinds 0..3: delay, attack, an optional note-hold top, decay to the
// sustain level, release; straight (even kinds) or curved (odd) stages, the
// attack bent for kinds 2 and 3.
EnvelopeShape layoutEnvelopeShape(const EnvDataInfDecayInfRelease& envelope, bool releaseInfinite,
                                  bool decayInfinite);
// Kinds 4 and 5: the level jumps to full at the end of the delay and the
// attack value is the length of the top.
EnvelopeShape layoutEnvelopeShapeKinds4And5(const EnvDataInfDecayInfRelease& envelope, bool releaseInfinite);
// Kinds 6 and 7: attack, a top whose length is the sustain value, release;
// the decay and sustain handles are hidden.
EnvelopeShape layoutEnvelopeShapeKinds6And7(const EnvDataInfDecayInfRelease& envelope, bool releaseInfinite);
// The layout of the record's kind; an empty shape for kinds outside 0..7.
EnvelopeShape makeEnvelopeShape(const EnvDataInfDecayInfRelease& envelope, bool releaseInfinite, bool decayInfinite);
} // namespace linqora::widgets
