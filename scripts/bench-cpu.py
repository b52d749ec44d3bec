#!/usr/bin/env python3
"""CPU and wake-ups per audio period of a set of processes, from /proc.

    bench-cpu.py --frames F --periods N [--rate 48000] [--transfer-ms MS]
                 [--aside TID]... [--path-thread PID:NAME]...
                 [--clock-thread THREAD]... [--allow THREAD=N/period|N/transfer]...
                 [--label THREAD=TEXT]... [--check-wakes] [--other-limit X]
                 [--total-file PATH] [--json PATH]
                 LABEL=PID [LABEL=PID ...]
    bench-cpu.py --summary RUN.json [RUN.json ...]
    bench-cpu.py --units-summary RUN.json [RUN.json ...]

THREAD is PID:NAME (every thread of PID that /proc names NAME) or PID/TID.

Reads each thread's scheduler statistics (/proc/<pid>/task/<tid>/schedstat:
the nanoseconds it ran and the number of times it was put on a processor,
which for a thread that sleeps between its turns is its wake-ups), waits for
N periods of F frames at the rate, reads them again and prints per process
and per thread the CPU per period, the wake-ups per period and the CPU per
wake-up; "preempted" counts those of the runs per period that followed a
preemption (/proc's involuntary switches) rather than a wake-up. The periods
are counted from the wall time of the window (frames / rate seconds each), so
the figures are what the chain costs while it streams, whatever the
processes counted. The machine's steal over the window
(/proc/stat, as a share of wall time times cores) is printed beside them;
above 1 % the figures are not to be judged.

Roles: --clock-thread names a thread that stands for hardware (the simulated
unit's clock): it is listed apart and left out of the path. --aside names a
thread whose time is not the audio path's; --path-thread says that of
process PID only its thread NAME carries audio, so its other threads are set
aside (an editor's timers, its message loop, its asynchronous-data pass).
Every other thread is the path's. "all" counts every thread.

Wake-ups: --allow gives a thread its allowance, in wake-ups per period or per
transfer (--transfer-ms long each); with --check-wakes every other thread but
the clock's may wake fewer than --other-limit times per period and per
transfer (default 0.5: a thread that wakes once a period or once a transfer
is named, a slower poll is not), and the threads beyond their allowance are
named. --label gives a thread a name for the tables.

--total-file writes "<all> <path> <steal share> <path wake-ups>" per period
to PATH; --json writes the whole window for --summary, which sets our runs
beside JACK2's of the same frames.
"""

import argparse
import json
import os
import sys
import time

STEAL_LIMIT = 0.01
# Margin over an allowance before a thread is named: the scheduler also counts
# the rare run after a preemption.
ALLOWANCE_MARGIN = 0.10


def read_text(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def schedstat(path):
    """(nanoseconds run, runs) of a schedstat line, or None."""
    text = read_text(path)
    if text is None:
        return None
    fields = text.split()
    return int(fields[0]), int(fields[2])


def machine_ticks():
    """(steal ticks, core count) from /proc/stat."""
    steal, cores = 0, 0
    for line in read_text("/proc/stat").splitlines():
        if line.startswith("cpu "):
            values = [int(v) for v in line.split()[1:]]
            steal = values[7] if len(values) > 7 else 0
        elif line.startswith("cpu") and line[3:4].isdigit():
            cores += 1
    return steal, cores


def preemptions(path):
    """The thread's involuntary switches (/proc's status), or 0."""
    text = read_text(path) or ""
    for line in text.splitlines():
        if line.startswith("nonvoluntary_ctxt_switches:"):
            return int(line.split()[1])
    return 0


def sample(pids):
    """{pid: {tid: (comm, ns, runs, preemptions)}}; gone processes are left out."""
    taken = {}
    for pid in pids:
        try:
            tids = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        threads = {}
        for tid in tids:
            stat = schedstat(f"/proc/{pid}/task/{tid}/schedstat")
            comm = read_text(f"/proc/{pid}/task/{tid}/comm")
            if stat is not None and comm is not None:
                threads[int(tid)] = (comm.strip(), stat[0], stat[1], preemptions(f"/proc/{pid}/task/{tid}/status"))
        taken[pid] = threads
    return taken


def parse_thread(text, parser):
    """PID:NAME or PID/TID -> (pid, name or None, tid or None)."""
    if "/" in text:
        pid, _, tid = text.partition("/")
        if pid.isdigit() and tid.isdigit():
            return int(pid), None, int(tid)
    else:
        pid, _, name = text.partition(":")
        if pid.isdigit() and name:
            return int(pid), name, None
    parser.error(f"not PID:NAME or PID/TID: {text}")


def matches(selector, pid, tid, comm):
    spid, name, stid = selector
    return spid == pid and (tid == stid if stid is not None else comm == name)


def parse_allowance(text, parser):
    thread, _, allowance = text.rpartition("=")
    count, _, unit = allowance.partition("/")
    try:
        value = float(count)
    except ValueError:
        value = -1
    if not thread or value < 0 or unit not in ("period", "transfer"):
        parser.error(f"not THREAD=N/period or THREAD=N/transfer: {text}")
    return parse_thread(thread, parser), value, unit


def fmt_allowance(value, unit):
    return f"{value:g}/{unit}"


def measure(args, parser):
    labels = {}
    for item in args.processes:
        label, _, pid = item.rpartition("=")
        if not label or not pid.isdigit():
            parser.error(f"not LABEL=PID: {item}")
        labels[int(pid)] = label
    path_threads = [parse_thread(item, parser) for item in args.path_thread]
    clock_threads = [parse_thread(item, parser) for item in args.clock_thread]
    allowances = [parse_allowance(item, parser) for item in args.allow]
    thread_labels = []
    for item in args.label:
        thread, _, text = item.partition("=")
        thread_labels.append((parse_thread(thread, parser), text))

    period_seconds = args.frames / args.rate
    transfers_per_period = period_seconds * 1000 / args.transfer_ms if args.transfer_ms > 0 else 0.0
    steal_start, cores = machine_ticks()
    wall_start = time.monotonic()
    start = sample(labels)
    time.sleep(args.periods * period_seconds)
    end = sample(labels)
    wall = time.monotonic() - wall_start
    steal_end, _ = machine_ticks()
    periods = wall / period_seconds

    rows = []
    for pid, label in labels.items():
        if pid not in end:
            continue
        for tid, (comm, ns, runs, preempted) in end[pid].items():
            # A thread started inside the window counts from nothing; one that
            # ended inside it is lost.
            _, ns_before, runs_before, preempted_before = start.get(pid, {}).get(tid, (comm, 0, 0, 0))
            row = {
                "process": label,
                "pid": pid,
                "tid": tid,
                "thread": comm,
                "us_per_period": (ns - ns_before) / 1000 / periods,
                "wakes_per_period": (runs - runs_before) / periods,
                "preempted_per_period": (preempted - preempted_before) / periods,
                "role": "path",
                "allowance": None,
            }
            if any(matches(s, pid, tid, comm) for s in clock_threads):
                row["role"] = "unit clock"
            elif tid in args.aside:
                row["role"] = "aside"
            else:
                for selector in path_threads:
                    if selector[0] == pid and not matches(selector, pid, tid, comm):
                        if any(matches(selector, pid, t, c) for t, (c, *_) in end[pid].items()):
                            row["role"] = "aside"
            for selector, text in thread_labels:
                if matches(selector, pid, tid, comm):
                    row["thread"] = text
            for selector, value, unit in allowances:
                if matches(selector, pid, tid, comm):
                    row["allowance"] = (value, unit)
            rows.append(row)
    gone = [label for pid, label in labels.items() if pid not in end]
    for selector in path_threads:
        if selector[0] in end and not any(matches(selector, selector[0], t, c) for t, (c, *_) in
                                          end[selector[0]].items()):
            print(f"  (process {selector[0]} has no thread {selector[1] or selector[2]}: none of its threads is set aside)")

    def per_wake(us, wakes):
        return us / wakes if wakes > 0 else 0.0

    def beyond(row):
        if row["role"] == "unit clock":
            return None
        wakes = row["wakes_per_period"]
        if row["allowance"] is not None:
            value, unit = row["allowance"]
            limit = value * (transfers_per_period if unit == "transfer" else 1.0)
            return fmt_allowance(value, unit) if wakes > limit * (1 + ALLOWANCE_MARGIN) + 0.02 else None
        if not args.check_wakes:
            return None
        per_transfer = wakes / transfers_per_period if transfers_per_period > 0 else 0.0
        if wakes >= args.other_limit or per_transfer >= args.other_limit:
            return f"< {args.other_limit:g}/period and /transfer"
        return None

    print(f"window {wall:.2f} s = {periods:.0f} periods of {args.frames} frames at {args.rate} Hz "
          f"({period_seconds * 1e6:.0f} µs each)" +
          (f"; {args.transfer_ms:g} ms transfers, {transfers_per_period:.2f} a period" if transfers_per_period else ""))

    print(f"\n  {'process':<28} {'pid':>8} {'µs/period':>10} {'% of period':>12} {'wakes/period':>13} {'µs/wake':>8}")
    totals = {}
    for pid, label in labels.items():
        mine = [r for r in rows if r["pid"] == pid]
        if pid in gone:
            print(f"  {label:<28} {pid:>8} {'gone':>10}")
            continue
        us = sum(r["us_per_period"] for r in mine)
        wakes = sum(r["wakes_per_period"] for r in mine)
        totals[label] = (us, wakes)
        print(f"  {label:<28} {pid:>8} {us:>10.1f} {us / (period_seconds * 1e6) * 100:>11.1f}% "
              f"{wakes:>13.2f} {per_wake(us, wakes):>8.1f}")

    def total(select):
        chosen = [r for r in rows if select(r)]
        return sum(r["us_per_period"] for r in chosen), sum(r["wakes_per_period"] for r in chosen)

    sums = {
        "all": total(lambda r: True),
        "unit clock": total(lambda r: r["role"] == "unit clock"),
        "aside": total(lambda r: r["role"] == "aside"),
        "path": total(lambda r: r["role"] == "path"),
    }

    print(f"\n  {'process':<22} {'thread':<20} {'tid':>7} {'role':<10} {'µs/period':>10} {'wakes/period':>13}"
          f" {'µs/wake':>8} {'preempted':>9}  allowance")
    idle = 0
    for row in sorted(rows, key=lambda r: (r["process"], -r["us_per_period"])):
        if row["us_per_period"] <= 0.0 and row["wakes_per_period"] <= 0.0:
            idle += 1
            continue
        allowance = fmt_allowance(*row["allowance"]) if row["allowance"] else ""
        mark = beyond(row)
        row["beyond"] = mark
        print(f"  {row['process']:<22} {row['thread']:<20} {row['tid']:>7} {row['role']:<10} "
              f"{row['us_per_period']:>10.1f} {row['wakes_per_period']:>13.2f} "
              f"{per_wake(row['us_per_period'], row['wakes_per_period']):>8.1f} {row['preempted_per_period']:>9.2f}  {allowance}"
              f"{'  BEYOND' if mark else ''}")
    if idle:
        print(f"  ({idle} more threads neither ran nor woke)")

    print(f"\n  {'sum':<52} {'µs/period':>10} {'wakes/period':>13} {'µs/wake':>8}")
    for key, text in (("all", "all"), ("unit clock", "the unit clock (the hardware's stand-in)"),
                      ("aside", "the threads aside"), ("path", "the path (all but the clock and the threads aside)")):
        us, wakes = sums[key]
        if key in ("unit clock", "aside") and wakes == 0 and us == 0:
            continue
        print(f"  {text:<52} {us:>10.1f} {wakes:>13.2f} {per_wake(us, wakes):>8.1f}")

    named = [r for r in rows if r.get("beyond")]
    if args.check_wakes or allowances:
        if named:
            print("\n  threads that wake more often than they may:")
            for r in named:
                print(f"    {r['process']}: {r['thread']} ({r['tid']}), {r['wakes_per_period']:.2f} a period"
                      f" ({r['wakes_per_period'] / transfers_per_period if transfers_per_period else 0:.2f} a transfer),"
                      f" allowed {r['beyond']}")
        else:
            print("\n  no thread wakes more often than it may")

    steal = (steal_end - steal_start) / os.sysconf("SC_CLK_TCK")
    share = steal / (wall * cores) if wall > 0 and cores > 0 else 0.0
    print(f"\nsteal {steal:.2f} s of {wall:.1f} s on {cores} cores ({share * 100:.2f} %)")
    if share > STEAL_LIMIT:
        print("steal above 1 %: the machine took CPU time away; these figures are not to be judged")

    if args.total_file:
        with open(args.total_file, "w") as f:
            f.write(f"{sums['all'][0]:.3f} {sums['path'][0]:.3f} {share:.5f} {sums['path'][1]:.4f}\n")
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"frames": args.frames, "rate": args.rate, "transfer_ms": args.transfer_ms, "units": args.units,
                       "periods": periods, "steal": share, "load": os.getloadavg()[0], "rows": rows,
                       "sums": sums}, f)
    return 0


def summarize(files):
    runs = []
    for name in files:
        with open(name) as f:
            run = json.load(f)
        run["system"] = "JACK2" if os.path.basename(name).startswith("jack") else "ours"
        runs.append(run)

    def per_wake(us, wakes):
        return us / wakes if wakes > 0 else 0.0

    def line(text, us, wakes, extra=""):
        print(f"  {text:<46} {us:>10.1f} {wakes:>13.2f} {per_wake(us, wakes):>8.1f}{extra}")

    judged = True
    for frames in sorted({r["frames"] for r in runs}):
        ours = next((r for r in runs if r["frames"] == frames and r["system"] == "ours"), None)
        jack = next((r for r in runs if r["frames"] == frames and r["system"] == "JACK2"), None)
        print(f"\n{frames} frames:{'':<37} {'µs/period':>10} {'wakes/period':>13} {'µs/wake':>8}")
        steals = []
        if ours:
            steals.append(ours["steal"])
            line("ours (everything)", *ours["sums"]["all"])
            line("  unit clock (the hardware's stand-in)", *ours["sums"]["unit clock"])
            line("  aside (the peer's threads off the path)", *ours["sums"]["aside"])
            line("  ours, path", *ours["sums"]["path"])
            path = [r for r in ours["rows"] if r["role"] == "path"]
            rest_us = rest_wakes = 0.0
            for r in sorted(path, key=lambda r: -r["wakes_per_period"]):
                if r["allowance"]:
                    line(f"    {r['process']}: {r['thread']}", r["us_per_period"], r["wakes_per_period"],
                         f"  (allowed {fmt_allowance(*r['allowance'])})")
                else:
                    rest_us += r["us_per_period"]
                    rest_wakes += r["wakes_per_period"]
            line("    the path's other threads", rest_us, rest_wakes)
        if jack:
            steals.append(jack["steal"])
            line(f"JACK2 (server and client)", *jack["sums"]["all"])
            rest_us = rest_wakes = 0.0
            for r in sorted(jack["rows"], key=lambda r: -r["wakes_per_period"]):
                if r["wakes_per_period"] >= 0.5:
                    line(f"    {r['process']}: {r['thread']} ({r['tid']})", r["us_per_period"], r["wakes_per_period"])
                else:
                    rest_us += r["us_per_period"]
                    rest_wakes += r["wakes_per_period"]
            line("    their other threads", rest_us, rest_wakes)
        else:
            print("  JACK2: not measured")
        if ours and jack:
            path_us, path_wakes = ours["sums"]["path"]
            jack_us, jack_wakes = jack["sums"]["all"]
            jack_per_wake = per_wake(jack_us, jack_wakes)
            if jack_us > 0 and jack_wakes > 0:
                needed = sum(r["wakes_per_period"] for r in ours["rows"] if r["role"] == "path" and r["allowance"])
                print(f"  ours, path / JACK2: {path_us / jack_us:.2f}; the least the wake-ups allow"
                      f" (ours, path ÷ JACK2's wake-ups per period): {path_wakes / jack_wakes:.2f},"
                      f" {needed / jack_wakes:.2f} with only those of the threads with an allowance")
                print(f"  ours / JACK2: {ours['sums']['all'][0] / jack_us:.2f}")
                costly = [r for r in ours["rows"] if r["role"] == "path" and r["wakes_per_period"] >= 0.05
                          and per_wake(r["us_per_period"], r["wakes_per_period"]) > jack_per_wake]
                if costly:
                    print(f"  path threads whose wake-up costs more than JACK2's ({jack_per_wake:.1f} µs):")
                    for r in sorted(costly, key=lambda r: -r["us_per_period"]):
                        print(f"    {r['process']}: {r['thread']}"
                              f" {per_wake(r['us_per_period'], r['wakes_per_period']):.1f} µs")
        if ours:
            named = [r for r in ours["rows"] if r.get("beyond")]
            if named:
                print("  threads that wake more often than they may: " +
                      ", ".join(f"{r['process']}: {r['thread']} ({r['wakes_per_period']:.2f} a period)" for r in named))
            else:
                print("  every thread of ours wakes within its allowance")
        steal = max(steals) if steals else 0.0
        print(f"  steal {steal * 100:.2f} %, load average {max(r['load'] for r in runs if r['frames'] == frames):.1f}")
        if steal > STEAL_LIMIT:
            judged = False
    if not judged:
        print("\nsteal above 1 % in some window: the figures are not to be judged")
    return 0


ROLES = (("driver host", "driver host"), ("engine master", "engine master"), ("engine slave", "engine slaves"),
         ("peer", "peers"))


def units_summary(files):
    """Per unit count: the path's CPU and wake-ups per period per unit, by role,
    and their ratio to the run with one unit (runs written with --units)."""
    runs = []
    for name in files:
        with open(name) as f:
            runs.append(json.load(f))
    judged = True
    for frames in sorted({r["frames"] for r in runs}):
        mine = sorted((r for r in runs if r["frames"] == frames), key=lambda r: r.get("units", 1))
        one = next((r for r in mine if r.get("units", 1) == 1), None)

        def per_unit(run, prefix=None, role="path"):
            n = run.get("units", 1)
            rows = [r for r in run["rows"] if r["role"] == role and (prefix is None or r["process"].startswith(prefix))]
            return sum(r["us_per_period"] for r in rows) / n, sum(r["wakes_per_period"] for r in rows) / n

        def threads(run):
            # Wake-ups per period per unit of each (role, thread name) of the path.
            n = run.get("units", 1)
            found = {}
            for r in run["rows"]:
                if r["role"] != "path":
                    continue
                role = next((text for prefix, text in ROLES if r["process"].startswith(prefix)), r["process"])
                key = (role, r["thread"])
                found[key] = found.get(key, 0.0) + r["wakes_per_period"] / n
            return found

        print(f"\n{frames} frames: per unit, per period (ratio: to one unit)")
        print(f"  {'units':>5} {'role':<16} {'µs/unit':>9} {'ratio':>6} {'wakes/unit':>11} {'ratio':>6}")
        for run in mine:
            n = run.get("units", 1)
            for prefix, text in ROLES + ((None, "ours, path"),):
                us, wakes = per_unit(run, prefix)
                base_us, base_wakes = per_unit(one, prefix) if one else (0.0, 0.0)
                ratio_us = f"{us / base_us:.2f}" if base_us > 0 else "-"
                ratio_wakes = f"{wakes / base_wakes:.2f}" if base_wakes > 0 else "-"
                print(f"  {n:>5} {text:<16} {us:>9.1f} {ratio_us:>6} {wakes:>11.2f} {ratio_wakes:>6}")
            clock_us, clock_wakes = per_unit(run, role="unit clock")
            missed = run.get("missed")
            print(f"  {n:>5} {'(unit clock)':<16} {clock_us:>9.1f} {'':>6} {clock_wakes:>11.2f}"
                  f"   missed periods in the window: {'?' if missed is None else missed},"
                  f" steal {run['steal'] * 100:.2f} %, load {run['load']:.1f}")
            if run["steal"] > STEAL_LIMIT:
                judged = False
            if one and run is not one:
                base = threads(one)
                changed = [(key, base.get(key, 0.0), value) for key, value in threads(run).items()
                           if abs(value - base.get(key, 0.0)) > max(0.05, 0.1 * base.get(key, 0.0))]
                for (role, thread), before, after in sorted(changed, key=lambda c: -abs(c[2] - c[1])):
                    print(f"        {role}: {thread} wakes {after:.2f} a period per unit, {before:.2f} at one unit")
    if not judged:
        print("\nsteal above 1 % in some window: the figures are not to be judged")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--summary", nargs="+", metavar="RUN.json")
    parser.add_argument("--units-summary", nargs="+", metavar="RUN.json")
    parser.add_argument("--units", type=int, default=1)
    parser.add_argument("--frames", type=int)
    parser.add_argument("--periods", type=int)
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--transfer-ms", type=float, default=0.0)
    parser.add_argument("--total-file")
    parser.add_argument("--json")
    parser.add_argument("--aside", type=int, action="append", default=[], metavar="TID")
    parser.add_argument("--path-thread", action="append", default=[], metavar="PID:NAME")
    parser.add_argument("--clock-thread", action="append", default=[], metavar="THREAD")
    parser.add_argument("--allow", action="append", default=[], metavar="THREAD=N/UNIT")
    parser.add_argument("--label", action="append", default=[], metavar="THREAD=TEXT")
    parser.add_argument("--check-wakes", action="store_true")
    parser.add_argument("--other-limit", type=float, default=0.5)
    parser.add_argument("processes", nargs="*", metavar="LABEL=PID")
    args = parser.parse_args()
    if args.summary:
        return summarize(args.summary)
    if args.units_summary:
        return units_summary(args.units_summary)
    if args.frames is None or args.periods is None or not args.processes:
        parser.error("--frames, --periods and LABEL=PID are needed")
    return measure(args, parser)


if __name__ == "__main__":
    sys.exit(main())
