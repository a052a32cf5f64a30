#!/usr/bin/env python3
"""Pictures of a `reeldebt-lab simulate` report: clear-rates.png (the clear rate of every job and
difficulty with its 95 % interval) and gold-by-turn.png (the average gold of every spin).

    python3 tools/simulate_plots.py DIR     # reads DIR/report.json, writes the pictures beside it
"""
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend is chosen first)

DIFFICULTIES = ["Easy", "Normal", "Hard"]
TARGETS = {"Easy": (0.60, 0.80), "Normal": (0.30, 0.50), "Hard": (0.10, 0.25)}


def clear_rates(results, policy, path):
    jobs = sorted({r["job"] for r in results}, key=[r["job"] for r in results].index)
    levels = [d for d in DIFFICULTIES if any(r["difficulty"] == d for r in results)]
    width = 0.8 / max(1, len(jobs))
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for j, job in enumerate(jobs):
        xs, rates, low, high = [], [], [], []
        for i, level in enumerate(levels):
            for r in results:
                if r["job"] == job and r["difficulty"] == level:
                    xs.append(i + (j - (len(jobs) - 1) / 2) * width)
                    rates.append(r["clear_rate"] * 100)
                    low.append((r["clear_rate"] - r["clear_rate_95"][0]) * 100)
                    high.append((r["clear_rate_95"][1] - r["clear_rate"]) * 100)
        ax.bar(xs, rates, width, yerr=[low, high], capsize=3, label=job, zorder=2, alpha=0.85)
    for i, level in enumerate(levels):
        lo, hi = TARGETS[level]
        ax.fill_between([i - 0.45, i + 0.45], lo * 100, hi * 100, color="grey", alpha=0.3, linewidth=0, zorder=0)
    ax.set_xticks(range(len(levels)), levels)
    ax.set_ylim(0, 100)
    ax.set_ylabel("clear rate (%)")
    ax.set_title(f"Clear rate by job and difficulty ({policy} policy; grey: target band)")
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def gold_by_turn(results, policy, path):
    levels = [d for d in DIFFICULTIES if any(r["difficulty"] == d for r in results)]
    fig, axes = plt.subplots(1, len(levels), figsize=(4.2 * len(levels), 4), sharey=True, squeeze=False)
    for ax, level in zip(axes[0], levels):
        for r in results:
            if r["difficulty"] == level:
                gold = r["gold_per_spin"]
                ax.plot(range(1, len(gold) + 1), gold, label=r["job"])
        ax.set_title(level)
        ax.set_xlabel("spin")
    axes[0][0].set_ylabel("gold per spin (average of the runs still playing)")
    axes[0][0].legend()
    fig.suptitle(f"Gold per spin ({policy} policy)")
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    with open(os.path.join(folder, "report.json"), encoding="utf-8") as file:
        report = json.load(file)
    results = report["results"]
    clear_rates(results, report["policy"], os.path.join(folder, "clear-rates.png"))
    gold_by_turn(results, report["policy"], os.path.join(folder, "gold-by-turn.png"))


if __name__ == "__main__":
    main()
