#!/usr/bin/env python3
"""Reads the suite's JSON and prints the table and one RATIO line per comparison.

Each comparison's benchmark alternates the game's side and the reference side round by round and
records the median of the per-round ratios; over the repetitions the median of those is taken."""
import json
import statistics
import sys

# name, benchmark, how the ratio is read, goal. A comparison's own benchmark runs both sides in
# alternation and carries the median ratio of its rounds; the memory figures are counters.
COMPARISONS = [
    ("load_100k", "load_100k", "pair", 0.5),
    ("save_100k", "save_100k", "pair", 1.2),
    ("load_scaling", "load_scaling", "pair", 10.5),
    ("save_scaling", "save_scaling", "pair", 10.5),
    ("board_frame_100", "board_frame_100", "pair", 1.05),
    ("board_frame_1000", "board_frame_1000", "pair", 1.05),
    ("board_frame_10000", "board_frame_10000", "pair", 1.05),
    ("board_frame_10000_dragging", "board_frame_10000_dragging", "pair", 1.05),
    ("fullscreen_frame_10000", "fullscreen_frame_10000", "pair", 1.0),
    ("archive_frame", "archive_frame", "pair", 1.05),
    ("startup", "startup", "pair", 1.2),
    ("startup_100k", "startup_100k", "pair", 1.4),
    ("quit_100k", "quit_100k", "pair", 1.4),
    ("memory_per_element", "memory_100k", "held_per_element/100", 0.3),
    ("load_peak_memory", "memory_100k", "peak_over_file/4", 0.125),
]


def runs(data):
    """benchmark name -> list of its repetitions (the JSON entries of kind iteration)."""
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        out.setdefault(b["run_name"].split("/")[0], []).append(b)
    return out


def fmt_time(s):
    if s is None:
        return "-"
    if s >= 1:
        return f"{s:.2f} s"
    if s >= 1e-3:
        return f"{s * 1e3:.2f} ms"
    return f"{s * 1e6:.1f} us"


def main(path):
    with open(path) as f:
        data = json.load(f)
    by = runs(data)
    rows, ratios = [], []
    for name, bench, how, goal in COMPARISONS:
        reps = by.get(bench, [])
        errors = [b["error_message"] for b in reps if b.get("error_occurred")]
        same = [b["same"] for b in reps if "same" in b]
        same_text = "-" if not same else ("yes" if all(x == 1 for x in same) else "NO")
        if errors or not reps:
            rows.append((name, "-", "-", "n/a", goal,
                         "not run: " + (errors[0] if errors else "missing"), same_text))
            ratios.append((name, None, goal))
            continue
        if how == "pair":
            value = statistics.median(b["ratio"] for b in reps)
            ours = fmt_time(statistics.median(b["game_s"] for b in reps))
            theirs = fmt_time(statistics.median(b["ref_s"] for b in reps))
        else:
            counter, scale = how.split("/")
            values = [b[counter] for b in reps]
            value = statistics.median(values) / float(scale)
            ours = f"{statistics.median(values):.1f}"
            theirs = scale
        status = "ok" if value <= goal else "MISSED"
        if same_text == "NO":
            status += " (work differs)"
        rows.append((name, ours, theirs, f"{value:.2f}", goal, status, same_text))
        ratios.append((name, value, goal))

    context = data.get("context", {})
    print(f"host {context.get('host_name', '?')}, {context.get('num_cpus', '?')} CPUs at "
          f"{context.get('mhz_per_cpu', '?')} MHz, {context.get('date', '')}")
    head = ("comparison", "game", "reference", "ratio", "goal", "status", "same work")
    widths = [max(len(str(x[i])) for x in rows + [head]) for i in range(len(head))]
    line = lambda cells: "  ".join(str(c).ljust(w) for c, w in zip(cells, widths))
    print(line(head))
    print(line(["-" * w for w in widths]))
    for row in rows:
        print(line((row[0], row[1], row[2], row[3], f"<= {row[4]}", row[5], row[6])))
    print()
    for name, value, goal in ratios:
        shown = "n/a" if value is None else f"{value:.2f}"
        print(f"RATIO {name} {shown} goal <= {goal}")


if __name__ == "__main__":
    main(sys.argv[1])
