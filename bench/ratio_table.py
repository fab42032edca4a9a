#!/usr/bin/env python3
"""Prints one table of our figures beside their baselines from the JSON files
the benchmarks wrote (--benchmark_out): ours, baseline, ours / baseline. A
benchmark met in several runs or repetitions counts with its median."""
import json
import re
import statistics
import sys

# What each row measures, our benchmark and the baseline it runs beside. A row
# of ours with arguments ("/1000") takes the baseline with the same arguments,
# or the baseline without any. A fourth entry compares that counter of the two
# instead of their times.
PAIRS = [
    ("Indexing a device list / a bare XML read", "IndexDeviceList", "ReadOnly"),
    ("1000 status messages, no room open / memchr framing", "StatusMessage/0", "MemchrFraming"),
    ("1000 status messages, a 900-control room / memchr framing", "StatusMessage/900", "MemchrFraming"),
    ("An irrigation answer / splitting it", "DispatchIrrigationAnswer", "SplitOnly"),
    ("Camera stream scan / memchr", "ScanOurs", "ScanBareMemchr"),
    ("Camera picture decode / bare TurboJPEG", "DecodeOurs", "DecodeBareTurboJpeg"),
    ("Cold start to the first frame, demo mode / a bare Qt Quick window", "ColdStart", "BareWindowStart"),
    ("CPU time to the first frame, demo mode / a bare Qt Quick window", "StartCpu", "BareWindowStartCpu"),
    ("Peak memory by the first frame / a bare Qt Quick window", "StartPeakMemory", "BareWindowPeakMemory"),
    ("Idle in a room that never answers, wake-ups / a bare Qt Quick window", "IdleRoomWakeUps", "BareWindowWakeUps"),
    ("A 100 ms timer's longest interval, status flood / an idle loop", "TimerUnderFlood", "TimerIdle"),
    ("A room opened to its first frame / its device list read bare", "OpenRoom", "ReadRoomBare"),
    ("Peak memory of an opened room / of its device list read bare", "OpenRoom", "ReadRoomBare", "peak_bytes"),
]


def shown(value, unit):
    if unit == "B":
        return f"{value / 2**20:.3g} MiB"
    return f"{value:.3g} {unit}"


def main(paths):
    times = {}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            text = file.read()
        # A program whose benchmarks were all filtered out writes nothing.
        if not text.strip():
            continue
        for run in json.loads(text)["benchmarks"]:
            # Repeated runs count with the median the program reported.
            if run.get("run_type", "iteration") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            run_name = run.get("run_name", run["name"])
            # CPU time unless the benchmark asks for wall time or times itself
            # (the camera decode takes the whole process's CPU time, both of
            # its threads): the pairs run side by side, so the ratio survives
            # a busy machine.
            clock = "real_time" if run_name.endswith(("/real_time", "/manual_time")) else "cpu_time"
            # A run of one iteration, timed by hand, keeps the name of its benchmark.
            name = re.sub(r"/iterations:\d+", "", run_name.removesuffix("/real_time").removesuffix("/manual_time"))
            times.setdefault(name, []).append((run[clock], run["time_unit"]))
            for counter, value in run.items():
                if counter.endswith("_bytes"):
                    times.setdefault(name + "#" + counter, []).append((value, "B"))
    # Sizes and rates are compared only with their own kind.
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0, "MB": 1.0, "/s": 1.0, "B": 1.0}
    times = {name: (statistics.median(t * scale[unit] / scale[runs[0][1]] for t, unit in runs), runs[0][1])
             for name, runs in times.items()}
    rows = []
    for label, ours, baseline, *counter in PAIRS:
        suffix = "#" + counter[0] if counter else ""
        for name in sorted(times, key=lambda n: (len(n), n)):
            if not name.endswith(suffix) or "#" in name.removesuffix(suffix):
                continue
            name = name.removesuffix(suffix)
            if name != ours and not name.startswith(ours + "/"):
                continue
            arguments = name[len(ours):]
            base = times.get(baseline + arguments + suffix) or times.get(baseline + suffix)
            if base is None:
                continue
            (our_time, unit), (base_time, base_unit) = times[name + suffix], base
            ratio = our_time * scale[unit] / (base_time * scale[base_unit]) if base_time else float("inf")
            rows.append((label + (" " + arguments.lstrip("/") if arguments else ""), shown(our_time, unit),
                         shown(base_time, base_unit), f"{ratio:.2f} x"))
    header = ("What", "Ours", "Baseline", "Ratio")
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(4)]
    for row in [header, tuple("-" * w for w in widths)] + rows:
        print(" | ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)))


if __name__ == "__main__":
    main(sys.argv[1:])
