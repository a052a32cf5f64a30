#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer (docs/architecture.md).

    check_layers.py [ROOT]

Every quoted include that names a project folder ("slot/Slot.h") is checked against the table
below: a file may include its own folder and the folders of lower layers. Folders that share a
layer (the effect families) do not include each other. Prints one line per offending include and
exits with 1 when there is any.
"""

import pathlib
import re
import sys

# Bottom to top. A tuple is one layer of folders that stand side by side.
ENGINE = ["engine/core", "engine/media", "engine/text", "engine/ui"]
RULES = [
    "rulecore",
    "catalogue",
    "online",
    "run",
    "progression",
    "persistence",
    "slot",
    ("effects/gold", "effects/destroy", "effects/addremove", "effects/exchangestack",
     "effects/turnchange", "effects/treasure"),
    "effects",
    "controller",
    "economy",
    "headless",
]


def layer_table():
    """folder -> (chain, index in chain)."""
    table = {}
    for chain_name, chain in (("engine", ENGINE), ("rules", RULES)):
        for index, entry in enumerate(chain):
            for folder in entry if isinstance(entry, tuple) else (entry,):
                table[folder] = (chain_name, index)
    return table


TABLE = layer_table()
# The rules stand on engine/core only; never on SDL, engine/media, engine/ui.
RULES_MAY_USE = {"engine/core"}
# Above the rules: each may include the rules, the engine and the folders listed.
UPPER = {
    "presentation": set(),
    "app": {"presentation"},
    "tools": {"presentation"},
    "server": set(),
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """The longest table folder that holds `path` (a path relative to the root), or None."""
    parts = pathlib.PurePosixPath(path).parts[:-1]
    for length in range(len(parts), 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in TABLE or candidate in UPPER:
            return candidate
    return None


def allowed(source, target):
    if source == target:
        return True
    if source in UPPER:
        if target in UPPER:
            return target in UPPER[source]
        if source == "server":
            return target in TABLE and (TABLE[target][0] == "rules" or target == "engine/core")
        return True
    if target in UPPER:
        return False
    source_chain, source_index = TABLE[source]
    target_chain, target_index = TABLE[target]
    if source_chain == "rules" and target_chain == "engine":
        return target in RULES_MAY_USE
    if source_chain != target_chain:
        return False
    return target_index < source_index


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    checked_roots = ["engine"] + [f for f in TABLE if "/" not in f] + list(UPPER)
    problems = []
    for top in sorted(set(checked_roots)):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            source = folder_of(relative)
            if source is None:
                problems.append(f"{relative}: folder not in the layer table (scripts/check_layers.py)")
                continue
            for target_path in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = folder_of(target_path)
                if target is None:
                    continue  # a file of the same folder, or a generated header
                if not allowed(source, target):
                    problems.append(f"{relative}: includes {target_path} ({target}/ is not below {source}/)")
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} include(s) break the layers; see docs/architecture.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
