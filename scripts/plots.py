#!/usr/bin/python3
"""Draws the pictures of the reports from their tables:
docs/accuracy.png from docs/accuracy-exhaustive.csv (results that are not
correctly rounded, per function, ours beside the system library's, on a log
scale), docs/performance.png from the table of docs/performance.md (our
throughput time over the system's, per function and range) and
docs/performance-vector.png from its vector table (per element, our vector
forms over libmvec's and our widest form over our scalar loop).  Needs
matplotlib (Debian: python3-matplotlib)."""
import csv
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCS = os.path.join(ROOT, "docs")

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    sys.exit("plots.py: matplotlib is missing (apt-get install python3-matplotlib); no pictures drawn")


def accuracy():
    counts = {}
    with open(os.path.join(DOCS, "accuracy-exhaustive.csv")) as f:
        for row in csv.DictReader(f):
            counts.setdefault(row["function"], {})[row["library"]] = int(row["not_correctly_rounded"])
    functions = sorted(counts)
    fig, ax = plt.subplots(figsize=(10, 4.2))
    width = 0.4
    xs = range(len(functions))
    # A count of 0 cannot sit on a log scale: drawn at 0.5, labelled 0.
    for offset, library, colour in ((-width / 2, "vexal", "tab:blue"), (width / 2, "system", "tab:gray")):
        values = [counts[f].get(library, 0) for f in functions]
        bars = ax.bar([x + offset for x in xs], [max(v, 0.5) for v in values], width,
                      label=library if library == "vexal" else "system C library", color=colour)
        for bar, v in zip(bars, values):
            ax.annotate(f"{v:,}" if v < 10**5 else f"{v:.1e}", (bar.get_x() + bar.get_width() / 2,
                        bar.get_height()), ha="center", va="bottom", fontsize=6, rotation=90)
    ax.set_yscale("log")
    ax.set_ylim(0.4, 10**10)
    ax.set_xticks(list(xs), functions, rotation=30)
    ax.set_ylabel("results not correctly rounded")
    ax.set_title("Every float input (hypotf: 2^30 pairs)")
    ax.legend(loc="upper left", bbox_to_anchor=(1.0, 1.0), fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(DOCS, "accuracy.png"), dpi=110)


def performance():
    rows = []
    with open(os.path.join(DOCS, "performance.md")) as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) == 8 and re.match(r"^[0-9.]+$", cells[4]):
                rows.append((f"{cells[0]} {cells[1]}", float(cells[4]), float(cells[7])))
    rows.sort()
    fig, ax = plt.subplots(figsize=(9, max(4, 0.2 * len(rows))))
    ys = range(len(rows))
    ax.barh([y - 0.2 for y in ys], [r[1] for r in rows], 0.4, label="throughput", color="tab:blue")
    ax.barh([y + 0.2 for y in ys], [r[2] for r in rows], 0.4, label="latency", color="tab:orange")
    ax.axvline(1.0, color="black", linewidth=0.8)
    ax.set_yticks(list(ys), [r[0] for r in rows], fontsize=7)
    ax.invert_yaxis()
    ax.set_xlabel("our time / the system library's (below 1: faster)")
    ax.legend(loc="lower right")
    fig.tight_layout()
    fig.savefig(os.path.join(DOCS, "performance.png"), dpi=110)


def vector_table():
    """The vector section's table: its header cells and rows of cells."""
    header, rows, inside = None, [], False
    with open(os.path.join(DOCS, "performance.md")) as f:
        for line in f:
            if line.startswith("## "):
                inside = line.startswith("## Vector and array forms")
            if not inside or not line.startswith("|") or line.startswith("|---"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if header is None:
                header = cells
            else:
                rows.append(cells)
    return header, rows


def performance_vector():
    header, rows = vector_table()
    if header is None:
        return
    sets = [h.split()[1] for h in header if h.startswith("ours ")]
    rows.sort()
    labels = [f"{r[0]} {r[1]}" for r in rows]
    fig, (left, right) = plt.subplots(1, 2, sharey=True, figsize=(11, max(4, 0.2 * len(rows))))
    ys = range(len(rows))
    height = 0.8 / len(sets)
    colours = ["tab:gray", "tab:blue", "tab:green"]
    for k, s in enumerate(sets):
        ours, theirs = header.index(f"ours {s}"), header.index(f"libmvec {s}")
        values = [float(r[ours]) / float(r[theirs]) if r[theirs] else float("nan") for r in rows]
        left.barh([y - 0.4 + (k + 0.5) * height for y in ys], values, height, label=s,
                  color=colours[k % len(colours)])
    left.axvline(1.0, color="black", linewidth=0.8)
    left.set_xscale("log")
    left.set_xlabel("ours / libmvec's, per element (below 1: faster)")
    left.legend(loc="lower right", fontsize=8)
    scalar = header.index("widest / scalar")
    right.barh(list(ys), [float(r[scalar]) for r in rows], 0.6, color="tab:orange")
    right.axvline(1.0, color="black", linewidth=0.8)
    right.set_xscale("log")
    right.set_xlabel("our widest form / our scalar loop")
    left.set_yticks(list(ys), labels, fontsize=7)
    left.invert_yaxis()
    fig.tight_layout()
    fig.savefig(os.path.join(DOCS, "performance-vector.png"), dpi=110)


if __name__ == "__main__":
    what = sys.argv[1:] or ["accuracy", "performance"]
    if "accuracy" in what:
        accuracy()
    if "performance" in what and os.path.exists(os.path.join(DOCS, "performance.md")):
        performance()
        performance_vector()
