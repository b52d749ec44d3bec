/*
 * Turns envelope records into outlines and handles in unit coordinates, where x 0 to 1 spans the
 * graph, y 0 is full level and y 1 is silence. makeEnvelopeShape picks one of three layouts by the
 * record's kind, and a record of the second type is first copied into the first type so that both
 * share them. Each layout places its corner points, joins them with lines or curves, and lists
 * five handles in the order of the handle indices. The records then decide which handles show and
 * give access to the values they drag.
 */
#include "editor/widgets/EnvelopeShapes.h"

namespace linqora::widgets
{
namespace
{
using P = juce::Point<float>;

float unit(int value) { return static_cast<float>(value) / 127.0f; }

void stageCurve(juce::Path& path, P from, P to)
{
    // Leaves steeply and arrives flat: from (0, 0) to (1, 1) the control points are (0.23, 0.66)
    // and (0.38, 1), the second already at the target's height. The curve begins at the path's
    // current point, so from has to be that point.
    path.cubicTo(from.x + 0.23f * (to.x - from.x), from.y + 0.66f * (to.y - from.y), to.x - 0.62f * (to.x - from.x),
                 to.y, to.x, to.y);
}

// An attack that rises slowly out of its corner and arrives steeply.
void attackCurve(juce::Path& path, P corner, P to)
{
    // The first control point shares the corner's height, the second lies straight under the
    // target. For corner (0, 1) and target (0.25, 0) they are (0.125, 1) and (0.25, 0.3).
    path.cubicTo(corner.x + 0.5f * (to.x - corner.x), corner.y, to.x, to.y - 0.3f * (to.y - corner.y), to.x, to.y);
}

GraphHandle handleAt(P at, bool visible, bool vertical = false)
{
    GraphHandle handle;
    handle.x = at.x;
    handle.y = at.y;
    handle.diameter = 6.0f;
    handle.vertical = vertical;
    handle.visible = visible;
    return handle;
}

void finish(EnvelopeShape& shape, bool releaseInfinite)
{
    // An endless release has run level to x 2, so the drop to the bottom is drawn there, beyond
    // the right edge.
    if (releaseInfinite)
        shape.outline.lineTo(2.0f, 1.0f);
}
// The value each handle drags and the range a drag keeps it in, the same for
// every envelope record: the sustain has no range of its own.
template <typename Record>
int* valueOfHandle(Record& e, size_t handle)
{
    // The pointer leads into the record and is valid only as long as the record; an index past the
    // five handles gives null.
    switch (handle)
    {
    case envelopeDelayHandle:
        return &e.delay;
    case envelopeAttackHandle:
        return &e.attack;
    case envelopeDecayHandle:
        return &e.decay;
    case envelopeSustainHandle:
        return &e.sustain;
    case envelopeReleaseHandle:
        return &e.release;
    default:
        return nullptr;
    }
}

template <typename Record>
EnvelopeValueRange rangeOfHandle(const Record& e, size_t handle)
{
    switch (handle)
    {
    case envelopeDelayHandle:
        return e.delayRange;
    case envelopeAttackHandle:
        return e.attackRange;
    case envelopeDecayHandle:
        return e.decayRange;
    case envelopeReleaseHandle:
        return e.releaseRange;
    default:
        return {0, 127};
    }
}
} // namespace

EnvelopeShape layoutEnvelopeShape(const EnvDataInfDecayInfRelease& e, bool releaseInfinite, bool decayInfinite)
{
    P p0(0, 0), p1(0, 1), p2(0.1f, 0), p3(0.3f, 0.2f), p4(0.7f, 0.2f), p5(1, 1), p6(0, 1);
    // A range with a single value means the record has no attack to set: the outline then starts
    // at full level in the top left corner, and the delay is left out as well.
    if (e.attackRange.min == e.attackRange.max)
        p0 = p1 = p2 = P(0, 0);
    else
    {
        // Delay takes up to an eighth of the width and attack up to a quarter: delay 64 and attack
        // 127 put the peak at 0.063 + 0.25 = 0.313.
        p0 = P(unit(e.delay) * 0.125f, 1);
        p2.x = unit(e.attack) * 0.25f + p0.x;
    }
    p6 = P(e.skipNoteHold ? p2.x : p2.x + 0.125f, 0);
    // y grows downwards, so sustain 127 gives 0, the top, and sustain 0 gives 1, the bottom.
    const float s = 1.0f - unit(e.sustain);
    if (decayInfinite)
    {
        // A decay that never ends stays at the peak's level to x 2, and the sustain and release
        // points fall together there, out of view.
        p3 = p4 = P(2, p2.y);
        p5 = P(2, p2.y);
    }
    else
    {
        p3 = P(unit(e.decay) * 0.25f + p6.x, s);
        p4.y = s;
        p5 = releaseInfinite ? P(2, s) : P(p4.x + unit(e.release) * (e.skipNoteHold ? 0.315f : 0.29f), 1);
    }

    EnvelopeShape shape;
    auto& path = shape.outline;
    path.startNewSubPath(p1);
    // Kind 0 is all straight lines, 1 curves the decay and release, 2 curves the attack, and 3
    // curves all of them.
    const bool curvedAttack = e.kind == 2 || e.kind == 3;
    const bool curvedStages = e.kind == 1 || e.kind == 3;
    path.lineTo(p0);
    if (curvedAttack)
        attackCurve(path, p1, p2);
    else
        path.lineTo(p2);
    if (curvedStages)
    {
        // Only kind 1 draws the flat stretch from the peak to p6; its decay curve must then start
        // at p6, while that of kind 3 starts at p2, where its path stands.
        if (e.kind == 1)
            path.lineTo(p6);
        stageCurve(path, e.kind == 1 ? p6 : p2, p3);
        path.lineTo(p4);
        stageCurve(path, p4, p5);
    }
    else
    {
        path.lineTo(p3);
        path.lineTo(p4);
        path.lineTo(p5);
    }
    path.lineTo(2.0f, p5.y);
    finish(shape, releaseInfinite);

    // The order has to match the handle indices. The sustain handle sits halfway along its stage:
    // between x 0.3 and 0.7 that is 0.5. The delay handle is marked hidden here, and showHandles
    // decides on it later.
    shape.handles = {handleAt(p0, false), handleAt(p2, true), handleAt(p3, true),
                     handleAt({p4.x - (p4.x - p3.x) / 2.0f, p4.y}, true, true), handleAt(p5, !releaseInfinite)};
    return shape;
}

EnvelopeShape layoutEnvelopeShapeKinds4And5(const EnvDataInfDecayInfRelease& e, bool releaseInfinite)
{
    P q0(0, 0), q1(0, 1), q2(0, 0), q3(0.1f, 0), q4(0.3f, 0.2f), q5(0.7f, 0.2f), q6(1, 1);
    if (e.attackRange.min == e.attackRange.max)
        q0 = q1 = q2 = q3 = P(0, 0);
    else
    {
        // In these kinds the level jumps straight up when the delay ends, and the attack value
        // sets how long it stays at the top: delay and attack at 127 give a jump at 0.125 and a
        // flat top to 0.375.
        const float c = unit(e.delay) * 0.125f;
        q0 = P(c, 1);
        q2 = P(c, 0);
        q3 = P(c + unit(e.attack) * 0.25f, 0);
    }
    const float s = 1.0f - unit(e.sustain);
    q4 = P(q3.x + unit(e.decay) * 0.25f, s);
    q5.y = s;
    q6 = releaseInfinite ? P(2, s) : P(q5.x + unit(e.release) * 0.315f, 1);

    EnvelopeShape shape;
    if (e.kind == 5)
        shape.outline = makeEnvelopePath(q0, q1, q2, q3, q4, q5, q6);
    else
    {
        auto& path = shape.outline;
        path.startNewSubPath(q1);
        for (auto q : {q0, q2, q3, q4, q5, q6})
            path.lineTo(q);
        path.lineTo(2.0f, q6.y);
    }
    finish(shape, releaseInfinite);
    shape.handles = {handleAt(q0, false), handleAt(q3, true), handleAt(q4, true),
                     handleAt({q5.x - (q5.x - q4.x) / 2.0f, q5.y}, true, true), handleAt(q6, !releaseInfinite)};
    return shape;
}

EnvelopeShape layoutEnvelopeShapeKinds6And7(const EnvDataInfDecayInfRelease& e, bool releaseInfinite)
{
    P r0(0, 0), r1(0, 1), r2(0.33f, 0), r3(0.5f, 0), r4(0.67f, 0), r5(1, 1);
    r0 = P(unit(e.delay) * 0.125f, 1);
    // The sustain value is a length here, not a level: the outline stays at the top until r4. The
    // decay value is not used, so r2 and r3 coincide. With delay 0 and the rest at 127, the
    // corners lie at x 0.25, 0.5 and 0.815.
    r2.x = r3.x = r0.x + unit(e.attack) * 0.25f;
    r4.x = r3.x + unit(e.sustain) * 0.25f;
    r5 = releaseInfinite ? P(2, 0) : P(r4.x + unit(e.release) * 0.315f, 1);

    EnvelopeShape shape;
    auto& path = shape.outline;
    path.startNewSubPath(r1);
    path.lineTo(r0);
    path.lineTo(r2);
    if (e.kind == 7)
    {
        // Straight from the attack's end into the stage: this layout has no
        // note-hold corner to bend back to.
        stageCurve(path, r2, r3);
        path.lineTo(r4);
        stageCurve(path, r4, r5);
    }
    else
    {
        path.lineTo(r3);
        path.lineTo(r4);
        path.lineTo(r5);
    }
    path.lineTo(2.0f, r5.y);
    finish(shape, releaseInfinite);
    shape.handles = {handleAt(r0, false), handleAt(r2, true), handleAt(r3, false),
                     handleAt({r4.x - (r4.x - r3.x) / 2.0f, r4.y}, false, true), handleAt(r5, !releaseInfinite)};
    return shape;
}

EnvelopeShape EnvDataInfDecayInfRelease::makeShape() const
{
    return makeEnvelopeShape(*this, releaseInfinite(), decayInfinite());
}

void EnvDataInfDecayInfRelease::showHandles(std::vector<GraphHandle>& handles, const EnvelopeShape&,
                                            bool delayHandleShown) const
{
    // Visibility follows from the infinite flags, not from the fresh shape: an endless decay never
    // reaches the sustain or release, so their handles go too. The attack handle keeps the flag it
    // had.
    handles.resize(5);
    handles[envelopeDelayHandle].visible = delayHandleShown;
    handles[envelopeDecayHandle].visible = !decayInfinite();
    handles[envelopeSustainHandle].visible = !decayInfinite();
    handles[envelopeReleaseHandle].visible = !decayInfinite() && !releaseInfinite();
}



int* EnvDataInfDecayInfRelease::valueOf(size_t handle) { return valueOfHandle(*this, handle); }

EnvelopeValueRange EnvDataInfDecayInfRelease::rangeOf(size_t handle) const { return rangeOfHandle(*this, handle); }

EnvelopeShape makeEnvelopeShape(const EnvDataInfDecayInfRelease& envelope, bool releaseInfinite, bool decayInfinite)
{
    switch (envelope.kind)
    {
    case 0:
    case 1:
    case 2:
    case 3:
        return layoutEnvelopeShape(envelope, releaseInfinite, decayInfinite);
    case 4:
    case 5:
        return layoutEnvelopeShapeKinds4And5(envelope, releaseInfinite);
    case 6:
    case 7:
        return layoutEnvelopeShapeKinds6And7(envelope, releaseInfinite);
    default:
        // An unknown kind gives an empty outline and no handles, so the panel graph strokes
        // nothing.
        return {};
    }
}

EnvelopeShape makeEnvelopeShape(const EnvDataInfRelease& envelope, bool releaseInfinite, bool decayInfinite)
{
    // Each field the layouts read has to be copied here, or they would work with this record's
    // defaults. The infinite flags are passed on as arguments, so the copy's own tests are not
    // asked.
    EnvDataInfDecayInfRelease shared;
    shared.attack = envelope.attack;
    shared.decay = envelope.decay;
    shared.sustain = envelope.sustain;
    shared.release = envelope.release;
    shared.kind = envelope.shape;
    shared.delay = envelope.delay;
    shared.skipNoteHold = envelope.skipNoteHold != 0;
    shared.attackRange = envelope.attackRange;
    shared.decayRange = envelope.decayRange;
    shared.releaseRange = envelope.releaseRange;
    shared.delayRange = envelope.delayRange;
    return makeEnvelopeShape(shared, releaseInfinite, decayInfinite);
}

EnvelopeShape EnvDataInfRelease::makeShape() const
{
    return makeEnvelopeShape(*this, releaseInfinite(), false);
}

void EnvDataInfRelease::showHandles(std::vector<GraphHandle>& handles, const EnvelopeShape& fresh,
                                    bool delayHandleShown) const
{
    handles.resize(5);
    // Taking the flags from the fresh shape hides the decay and sustain handles in kinds 6 and 7,
    // and hides all but the delay handle when the shape has none. The delay flag must be set after
    // this loop, which would overwrite it.
    for (size_t i = 0; i < handles.size(); ++i)
        handles[i].visible = i < fresh.handles.size() && fresh.handles[i].visible;
    handles[envelopeDelayHandle].visible = delayHandleShown;
}

int* EnvDataInfRelease::valueOf(size_t handle) { return valueOfHandle(*this, handle); }

EnvelopeValueRange EnvDataInfRelease::rangeOf(size_t handle) const { return rangeOfHandle(*this, handle); }

void EnvDataNoAttackInfRelease::showHandles(std::vector<GraphHandle>& handles, const EnvelopeShape& fresh,
                                            bool delayHandleShown) const
{
    // The base call sets every flag, so the attack handle can only be hidden after it.
    EnvDataInfRelease::showHandles(handles, fresh, delayHandleShown);
    handles[envelopeAttackHandle].visible = false;
}
} // namespace linqora::widgets
