#!/usr/bin/python3
# Designs the resampler's low-pass prototype and writes PolyphaseCoefficients.cpp.
# Run by hand with Debian's python3-scipy (/usr/bin/python3); the build never
# runs it, the emitted source is committed.
#
# The prototype runs at 32 times the input rate: 1057 taps, pass band up to
# 0.375 of the input rate, stop band from 0.54 on, stop band weighted 100.
# It is cut into 33 phases of 33 taps (phase p, tap k = h[32 k - p + 32]), so
# phase 32 is phase 0 one tap later. Every phase sums to about 67.40 million
# (2^26 is unity, so the gain is 1.0043), within the range that keeps a
# constant input of 1,000,000 at 1,004,288 after one pass.
import os
import sys

import numpy as np
from scipy import signal

TAPS = 1057
PHASES = 32
PHASE_TAPS = 33
# The phase sums that give A >> 32 = 7846 for an input of 1,000,000.
SUM_LOW = 67_396_627
SUM_HIGH = 67_405_216

def design():
    return signal.remez(TAPS, [0.0, 0.375, 0.54, PHASES / 2], [1.0, 0.0], weight=[1.0, 100.0],
                        fs=PHASES, maxiter=200, grid_density=32)

def phase_taps(h, p):
    return [h[32 * k - p + 32] for k in range(PHASE_TAPS)]

def phase_sums(h):
    return [sum(phase_taps(h, p)) for p in range(PHASES + 1)]

def quantise(h):
    # The phases' sums differ by the prototype's stop-band response at the
    # multiples of the input rate (about 4e-5 of a sum). Forcing them equal
    # would cost some 7 dB of stop band, so the table is scaled to put the
    # middle of their spread on the middle of the allowed range and rounded.
    sums = phase_sums(h)
    scale = (SUM_LOW + SUM_HIGH) / 2 / ((min(sums) + max(sums)) / 2)
    q = np.rint(h * scale).astype(np.int64)
    for p, s in enumerate(phase_sums(q)):
        assert SUM_LOW <= s <= SUM_HIGH, (p, s)
    return q

def main():
    h = design()
    q = quantise(h)
    dc = float(q.sum())
    sums = phase_sums(q)
    print(f"phase sums {min(sums)} .. {max(sums)}", file=sys.stderr)
    def db(freqs):
        return 20 * np.log10(np.abs(signal.freqz(q.astype(float), worN=freqs, fs=PHASES)[1]) / dc)
    passband = db(np.linspace(0, 0.375, 2000))
    stopband = db(np.linspace(0.54, PHASES / 2, 200000))
    print(f"pass band ripple {passband.max() - passband.min():.4f} dB (max |dev| "
          f"{np.abs(passband).max():.4f} dB), stop band {-stopband.max():.1f} dB", file=sys.stderr)
    for f in (0.417, 0.4375, 0.459):
        print(f"  {f}: {db(np.array([f]))[0]:.2f} dB", file=sys.stderr)

    rows = []
    for r in range(PHASES):
        a, b = phase_taps(q, r), phase_taps(q, r + 1)
        rows.append([int(v) for pair in zip(a, b) for v in pair])
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "PolyphaseCoefficients.cpp")
    with open(out, "w") as f:
        f.write("// Written by scripts/design_polyphase_table.py; edit the script, not this file.\n")
        f.write("// Row r: phase r at the even positions, phase r + 1 at the odd ones.\n\n")
        f.write('#include "asio/dsp/PolyphaseCoefficients.h"\n\n')
        f.write("namespace linqora::asio_dsp\n{\n")
        f.write("const int32_t kPolyphaseCoefficients[kPolyphaseRows][kPolyphaseRowLength] = {\n")
        for row in rows:
            f.write("    {")
            for i in range(0, len(row), 6):
                chunk = ", ".join(str(v) for v in row[i:i + 6])
                f.write(("" if i == 0 else "\n     ") + chunk + ("," if i + 6 < len(row) else ""))
            f.write("},\n")
        f.write("};\n} // namespace linqora::asio_dsp\n")

if __name__ == "__main__":
    main()
