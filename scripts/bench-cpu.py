#!/usr/bin/env python3
"""CPU per audio period of a set of processes, from /proc.

    bench-cpu.py --frames F --periods N [--rate 48000] [--total-file PATH]
                 [--aside TID]... [--path-thread PID:NAME]...
                 LABEL=PID [LABEL=PID ...]

Reads utime+stime of every process (/proc/<pid>/stat) and of each of its
threads (/proc/<pid>/task/<tid>/stat, named by .../comm), waits for N periods
of F frames at the rate, reads them again and prints microseconds of CPU per
period: one table per process, one per thread. The periods are counted from
the wall time of the window (frames / rate seconds each), so the figures are
what the chain costs while it streams, whatever the processes counted. The
machine's steal over the window (/proc/stat, as a share of wall time times
cores) is printed beside them; above 1 % the figures are not to be judged.
--aside names a thread whose time is not the audio path's: it is listed as
usual and a second sum leaves it out. --path-thread says that of process PID
only its thread NAME (as /proc shows it) carries audio: its other threads are
set aside (an editor's timers, its message loop, its asynchronous-data pass). --total-file writes "<sum> <sum without the threads set aside>
<steal share>" to PATH.
"""

import argparse
import os
import sys
import time

STEAL_LIMIT = 0.01
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def read_text(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def cpu_ticks(stat_text):
    """utime + stime of a /proc stat line; the name in brackets may hold spaces."""
    if stat_text is None:
        return None
    fields = stat_text[stat_text.rfind(")") + 2:].split()
    # After the name: state is field 3 of the line, utime 14 and stime 15.
    return int(fields[11]) + int(fields[12])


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


def sample(pids):
    """{pid: (process ticks, {tid: (comm, ticks)})}; gone processes are left out."""
    taken = {}
    for pid in pids:
        total = cpu_ticks(read_text(f"/proc/{pid}/stat"))
        if total is None:
            continue
        threads = {}
        try:
            tids = os.listdir(f"/proc/{pid}/task")
        except OSError:
            tids = []
        for tid in tids:
            ticks = cpu_ticks(read_text(f"/proc/{pid}/task/{tid}/stat"))
            comm = read_text(f"/proc/{pid}/task/{tid}/comm")
            if ticks is not None and comm is not None:
                threads[int(tid)] = (comm.strip(), ticks)
        taken[pid] = (total, threads)
    return taken


def microseconds(ticks, periods):
    return ticks / TICKS_PER_SECOND * 1e6 / periods


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--frames", type=int, required=True)
    parser.add_argument("--periods", type=int, required=True)
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--total-file")
    parser.add_argument("--aside", type=int, action="append", default=[], metavar="TID")
    parser.add_argument("--path-thread", action="append", default=[], metavar="PID:NAME")
    parser.add_argument("processes", nargs="+", metavar="LABEL=PID")
    args = parser.parse_args()

    labels = {}
    for item in args.processes:
        label, _, pid = item.rpartition("=")
        if not label or not pid.isdigit():
            parser.error(f"not LABEL=PID: {item}")
        labels[int(pid)] = label

    path_threads = {}
    for item in args.path_thread:
        pid, _, name = item.partition(":")
        if not pid.isdigit() or not name:
            parser.error(f"not PID:NAME: {item}")
        path_threads[int(pid)] = name

    period_seconds = args.frames / args.rate
    steal_start, cores = machine_ticks()
    wall_start = time.monotonic()
    start = sample(labels)
    time.sleep(args.periods * period_seconds)
    end = sample(labels)
    wall = time.monotonic() - wall_start
    steal_end, _ = machine_ticks()

    periods = wall / period_seconds
    print(f"window {wall:.2f} s = {periods:.0f} periods of {args.frames} frames at {args.rate} Hz "
          f"({period_seconds * 1e6:.0f} µs each); clock tick {1e6 / TICKS_PER_SECOND:.0f} µs = "
          f"{microseconds(1, periods):.2f} µs per period")

    total = 0.0
    print(f"\n  {'process':<28} {'pid':>8} {'µs/period':>10} {'% of period':>12}")
    thread_rows = []
    for pid, label in labels.items():
        if pid not in start or pid not in end:
            print(f"  {label:<28} {pid:>8} {'gone':>10}")
            continue
        used = microseconds(end[pid][0] - start[pid][0], periods)
        total += used
        print(f"  {label:<28} {pid:>8} {used:>10.1f} {used / (period_seconds * 1e6) * 100:>11.1f}%")
        start_threads = start[pid][1]
        for tid, (comm, ticks) in end[pid][1].items():
            # A thread started inside the window counts from nothing; one that
            # ended inside it is lost (its time stays in the process's figure).
            before = start_threads.get(tid, (comm, 0))[1]
            thread_rows.append((label, comm, tid, microseconds(ticks - before, periods)))
    print(f"  {'all':<28} {'':>8} {total:>10.1f} {total / (period_seconds * 1e6) * 100:>11.1f}%")
    aside_tids = set(args.aside)
    for pid, name in path_threads.items():
        if pid not in end:
            continue
        if not any(comm == name for comm, _ in end[pid][1].values()):
            print(f"  (process {pid} has no thread named \"{name}\": none of its threads is set aside)")
            continue
        aside_tids.update(tid for tid, (comm, _) in end[pid][1].items() if comm != name)
    aside = sum(used for _, _, tid, used in thread_rows if tid in aside_tids)
    if aside_tids:
        kept = total - aside
        print(f"  {'all but the threads aside':<28} {'':>8} {kept:>10.1f} {kept / (period_seconds * 1e6) * 100:>11.1f}%")

    print(f"\n  {'process':<28} {'thread':<18} {'tid':>8} {'µs/period':>10}")
    idle = 0
    for label, comm, tid, used in sorted(thread_rows, key=lambda row: (row[0], -row[3])):
        if used <= 0.0:
            idle += 1
            continue
        mark = "  (aside)" if tid in aside_tids else ""
        print(f"  {label:<28} {comm:<18} {tid:>8} {used:>10.1f}{mark}")
    if idle:
        print(f"  ({idle} more threads used no measurable CPU)")

    steal = (steal_end - steal_start) / TICKS_PER_SECOND
    share = steal / (wall * cores) if wall > 0 and cores > 0 else 0.0
    print(f"\nsteal {steal:.2f} s of {wall:.1f} s on {cores} cores ({share * 100:.2f} %)")
    if share > STEAL_LIMIT:
        print("steal above 1 %: the machine took CPU time away; these figures are not to be judged")

    if args.total_file:
        with open(args.total_file, "w") as f:
            f.write(f"{total:.3f} {total - aside:.3f} {share:.5f}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
