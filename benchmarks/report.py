#!/usr/bin/env python3
"""Reads the suite's JSON and prints the table and one RATIO line per comparison.

Every ratio is the median of per-repetition ratios: repetition i of the game's side over
repetition i of the reference side, both from the same interleaved run."""
import json
import statistics
import sys

# name: (game benchmark, reference benchmark or None, how the ratio is formed, goal)
COMPARISONS = [
    ("load_100k", "load_100k/game", "load_100k/ref", "time", 1.0),
    ("save_100k", "save_100k/game", "save_100k/ref", "time", 1.5),
    ("load_scaling", "load_100k/game", "load_10k/game", "time", 11.0),
    ("save_scaling", "save_100k/game", "save_10k/game", "time", 11.0),
    ("board_frame_100", "board_frame_100/game", "board_frame_100/ref", "time", 1.05),
    ("board_frame_1000", "board_frame_1000/game", "board_frame_1000/ref", "time", 1.05),
    ("board_frame_10000", "board_frame_10000/game", "board_frame_10000/ref", "time", 1.05),
    ("board_frame_10000_dragging", "board_frame_10000_dragging/game",
     "board_frame_10000_dragging/ref", "time", 1.10),
    ("fullscreen_frame_10000", "fullscreen_frame_10000/game", "fullscreen_frame_10000/ref",
     "time", 1.10),
    ("archive_frame", "archive_frame/game", "archive_frame/ref", "time", 1.05),
    ("startup", "startup/game", "startup/ref", "time", 1.5),
    ("startup_100k", "startup_100k/game", "startup_100k/ref", "time", 1.5),
    ("quit_100k", "quit_100k/game", "quit_100k/ref", "time", 1.5),
    ("memory_per_element", "memory_100k/game", None, "held_per_element/100", 1.0),
    ("load_peak_memory", "memory_100k/game", None, "peak_over_file/4", 1.0),
]

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def runs(data):
    """benchmark family name -> list of (repetition index, seconds, counters, error)."""
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].split("/")
        base = "/".join(name[:2])
        seconds = b.get("real_time", 0.0) * UNIT[b.get("time_unit", "ns")]
        out.setdefault(base, []).append(
            (b.get("repetition_index", 0), seconds, b, b.get("error_message")))
    for v in out.values():
        v.sort(key=lambda r: r[0])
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
    for name, game, ref, how, goal in COMPARISONS:
        g = by.get(game, [])
        r = by.get(ref, []) if ref else []
        errors = [e for (_, _, _, e) in g + r if e]
        same = [b.get("same") for (_, _, b, _) in r if "same" in b]
        same_text = "-" if not same else ("yes" if all(s == 1 for s in same) else "NO")
        if errors or not g or (ref and not r):
            rows.append((name, "-", "-", "n/a", goal, "not run: " + (errors[0] if errors else "missing"), same_text))
            ratios.append((name, None, goal))
            continue
        if how == "time":
            pairs = list(zip([x[1] for x in g], [x[1] for x in r]))
            value = statistics.median(a / b for a, b in pairs if b > 0)
            ours = fmt_time(statistics.median(x[1] for x in g))
            theirs = fmt_time(statistics.median(x[1] for x in r))
        else:
            counter, scale = how.split("/")
            values = [x[2][counter] for x in g]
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
