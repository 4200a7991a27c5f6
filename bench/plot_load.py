#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the whole-process load comparison by N as one SVG of two log-log panels.

The left panel shows the median CPU time of each job by the number of parameters N, the right
one its median peak resident memory, one line per job (zellib, each release built, each peer
and its iostream variant, the floor). The input is the TSV that compare_load.sh --tsv appends
to, one row "N, job, CPU ms, peak RSS KiB" per job and run; where a file holds several rows of
one job and N, the last one counts. Regenerate the figure with:

    bench/compare_sizes.sh build-test 15 100 1000 10000 100000 1000000

which runs compare_load.sh for each N into build-test/bench/load_sizes.tsv and then

    python3 bench/plot_load.py build-test/bench/load_sizes.tsv build-test/bench/load_sizes.svg

Standard library only.
"""
import math
import sys
from xml.sax.saxutils import escape

PANEL_WIDTH = 420
PANEL_HEIGHT = 320
MARGIN_LEFT = 70
MARGIN_TOP = 40
MARGIN_BOTTOM = 50
PANEL_GAP = 90
LEGEND_WIDTH = 190

# Colours of the peers; a job's iostream variant takes its peer's colour, dashed.
PEER_COLOURS = {
    "inih": "#1b9e77",
    "inireader": "#d95f02",
    "simpleini": "#7570b3",
    "propertytree": "#e7298a",
    "toml": "#66a61e",
}
RELEASE_COLOURS = ["#9ecae1", "#6baed6", "#4292c6", "#2171b5", "#08519c"]


def read_rows(path):
    """Returns {job: {n: (cpu_ms, rss_kib)}}, the jobs in the order first seen."""
    jobs = {}
    with open(path) as table:
        for number, line in enumerate(table, 1):
            fields = line.split("\t")
            if len(fields) != 4:
                sys.exit(f"{path}:{number}: not four tab-separated fields")
            n, job, cpu, rss = int(fields[0]), fields[1], float(fields[2]), float(fields[3])
            jobs.setdefault(job, {})[n] = (cpu, rss)
    return jobs


def style_of(job, releases):
    """The colour, width and dash pattern of a job's line."""
    if job == "zellib":
        return "#000000", 2.5, ""
    if job == "floor":
        return "#777777", 1.5, "2,3"
    if job.startswith("zellib-"):
        # The newest release the darkest, next to zellib's black.
        shift = max(len(RELEASE_COLOURS) - len(releases), 0)
        colour = RELEASE_COLOURS[(shift + releases.index(job)) % len(RELEASE_COLOURS)]
        return colour, 1.5, "8,3"
    peer, _, variant = job.partition("-")
    return PEER_COLOURS.get(peer, "#a6761d"), 1.5, "5,3" if variant == "iostream" else ""


def log_bounds(values):
    """The ends of a log axis around values, with some room on either side."""
    low, high = min(values), max(values)
    if low == high:
        return low / 2, high * 2
    room = (math.log10(high) - math.log10(low)) * 0.06
    return 10 ** (math.log10(low) - room), 10 ** (math.log10(high) + room)


def log_ticks(low, high):
    """The 1-2-5 values within [low, high]; every mantissa 1 to 9 when that gives too few."""
    for mantissas in ((1,), (1, 2, 5), tuple(range(1, 10))):
        ticks = [m * 10.0 ** k
                 for k in range(math.floor(math.log10(low)), math.ceil(math.log10(high)) + 1)
                 for m in mantissas if low <= m * 10.0 ** k <= high]
        if len(ticks) >= 3:
            return ticks
    return ticks


def tick_text(value):
    for size, suffix in ((1e6, "M"), (1e3, "k")):
        if value >= size and value % size == 0:
            return f"{value / size:g}{suffix}"
    return f"{value:g}"


def panel(out, left, title, x_label, y_label, lines, releases):
    """Draws one panel at x offset left; lines is {job: [(n, value)]}."""
    xs = [n for points in lines.values() for n, _ in points]
    ys = [v for points in lines.values() for _, v in points if v > 0]
    x_low, x_high = log_bounds(xs)
    y_low, y_high = log_bounds(ys)

    def x_of(n):
        return left + PANEL_WIDTH * (math.log10(n) - math.log10(x_low)) / (
            math.log10(x_high) - math.log10(x_low))

    def y_of(v):
        return MARGIN_TOP + PANEL_HEIGHT * (math.log10(y_high) - math.log10(v)) / (
            math.log10(y_high) - math.log10(y_low))

    bottom = MARGIN_TOP + PANEL_HEIGHT
    out.append(f'<text x="{left + PANEL_WIDTH / 2}" y="{MARGIN_TOP - 14}" '
               f'text-anchor="middle" font-weight="bold">{escape(title)}</text>')
    for tick in log_ticks(x_low, x_high):
        x = x_of(tick)
        out.append(f'<line x1="{x:.1f}" y1="{MARGIN_TOP}" x2="{x:.1f}" y2="{bottom}" '
                   f'stroke="#e0e0e0"/>')
        out.append(f'<text x="{x:.1f}" y="{bottom + 16}" text-anchor="middle">'
                   f'{tick_text(tick)}</text>')
    for tick in log_ticks(y_low, y_high):
        y = y_of(tick)
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{left + PANEL_WIDTH}" y2="{y:.1f}" '
                   f'stroke="#e0e0e0"/>')
        out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">'
                   f'{tick_text(tick)}</text>')
    out.append(f'<rect x="{left}" y="{MARGIN_TOP}" width="{PANEL_WIDTH}" '
               f'height="{PANEL_HEIGHT}" fill="none" stroke="#000000"/>')
    out.append(f'<text x="{left + PANEL_WIDTH / 2}" y="{bottom + 38}" '
               f'text-anchor="middle">{escape(x_label)}</text>')
    middle = MARGIN_TOP + PANEL_HEIGHT / 2
    out.append(f'<text x="{left - 52}" y="{middle}" text-anchor="middle" '
               f'transform="rotate(-90 {left - 52} {middle})">{escape(y_label)}</text>')
    for job, points in lines.items():
        colour, width, dash = style_of(job, releases)
        coordinates = " ".join(f"{x_of(n):.1f},{y_of(v):.1f}" for n, v in points if v > 0)
        dashes = f' stroke-dasharray="{dash}"' if dash else ""
        out.append(f'<polyline points="{coordinates}" fill="none" stroke="{colour}" '
                   f'stroke-width="{width}"{dashes}/>')
        for n, v in points:
            if v > 0:
                out.append(f'<circle cx="{x_of(n):.1f}" cy="{y_of(v):.1f}" r="2.2" '
                           f'fill="{colour}"/>')


def legend(out, left, jobs, releases):
    for index, job in enumerate(jobs):
        colour, width, dash = style_of(job, releases)
        y = MARGIN_TOP + 8 + 18 * index
        dashes = f' stroke-dasharray="{dash}"' if dash else ""
        out.append(f'<line x1="{left}" y1="{y}" x2="{left + 30}" y2="{y}" stroke="{colour}" '
                   f'stroke-width="{width}"{dashes}/>')
        out.append(f'<text x="{left + 38}" y="{y + 4}">{escape(job)}</text>')


def draw(jobs):
    releases = sorted((job for job in jobs if job.startswith("zellib-")),
                      key=lambda job: [int(part) for part in job[7:].split(".") if part.isdigit()])
    cpu = {job: sorted((n, figures[0]) for n, figures in by_n.items()) for job, by_n in jobs.items()}
    rss = {job: sorted((n, figures[1] / 1024) for n, figures in by_n.items())
           for job, by_n in jobs.items()}
    second = MARGIN_LEFT + PANEL_WIDTH + PANEL_GAP
    width = second + PANEL_WIDTH + 30 + LEGEND_WIDTH
    height = max(MARGIN_TOP + PANEL_HEIGHT + MARGIN_BOTTOM, MARGIN_TOP + 18 * len(jobs) + 20)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="#ffffff"/>']
    panel(out, MARGIN_LEFT, "CPU of the whole process (median)", "parameters N",
          "CPU time, ms", cpu, releases)
    panel(out, second, "Peak resident memory (median)", "parameters N", "peak RSS, MiB", rss,
          releases)
    legend(out, second + PANEL_WIDTH + 30, list(jobs), releases)
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plot_load.py TSV SVG")
    jobs = read_rows(sys.argv[1])
    if not jobs:
        sys.exit(f"{sys.argv[1]}: no rows")
    with open(sys.argv[2], "w") as svg:
        svg.write(draw(jobs))


if __name__ == "__main__":
    main()
