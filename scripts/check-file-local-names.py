#!/usr/bin/env python3
"""Fails when two files of one target define a file-local name alike.

The build compiles each target's files together in batches (CMake's unity
build). A function, class or variable kept to its file (anonymous namespace
or `static`) then shares one translation unit with the other files of its
batch: two such functions of one name become overloads of each other, and a
call in one file can bind to the other file's function. Names that are unique
within a target keep every call where its file put it, whatever the batches.

Usage: check-file-local-names.py BUILD_DIR  (reads BUILD_DIR/compile_commands.json)
"""
import collections
import os
import re
import subprocess
import sys

from unity_batches import compiled_units

# GoogleTest macros that ctags takes for functions; PrintTo is found through
# the type it prints, so one per test file is how GoogleTest wants it.
ALLOWED = {"PrintTo"}
MACRO = re.compile(r"^[A-Z][A-Z0-9_]*$")


def target_files(build_dir, source_dir):
    """Maps each target to its own .cpp files, batched or not."""
    files = collections.defaultdict(set)
    for target, _, paths in compiled_units(build_dir, source_dir):
        if target:
            files[target].update(paths)
    return files


def file_local_names(paths):
    """(kind, name) of each file's file-local functions, classes and variables."""
    names = collections.defaultdict(set)
    if not paths:
        return names
    result = subprocess.run(
        ["ctags", "--language-force=c++", "--kinds-c++=fcsvgut", "--fields=+Ks",
         "--fields-c++=+{properties}", "-o", "-", *sorted(paths)],
        capture_output=True, text=True, check=True)
    for line in result.stdout.splitlines():
        parts = line.split("\t")
        if len(parts) < 4 or parts[0].startswith("__anon"):
            continue
        name, path = parts[0], parts[1]
        fields = dict(p.split(":", 1) for p in parts[3:] if ":" in p)
        kind = parts[3]
        scope = next((p for p in parts[4:]
                      if p.split(":", 1)[0] in ("namespace", "function", "class", "struct",
                                                "union", "enum")), "")
        scope_kind, _, scope_name = scope.partition(":")
        if scope_kind not in ("", "namespace"):
            continue  # members and locals do not meet other files
        anonymous = "__anon" in scope_name
        static = "static" in fields.get("properties", "").split(",")
        if not (anonymous or (static and kind in ("function", "variable"))):
            continue
        if MACRO.match(name) or name in ALLOWED:
            continue
        names[path].add((kind, name))
    return names


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    files = target_files(build_dir, source_dir)
    names = file_local_names({p for ps in files.values() for p in ps})
    clashes = 0
    for target in sorted(files):
        where = collections.defaultdict(set)
        for path in files[target]:
            for kind, name in names.get(path, ()):
                where[name].add(os.path.relpath(path, source_dir))
        for name in sorted(n for n, ps in where.items() if len(ps) > 1):
            clashes += 1
            print(f"{target}: '{name}' is file-local in {len(where[name])} files: "
                  + ", ".join(sorted(where[name])))
    if clashes:
        print(f"{clashes} file-local name(s) repeat within a target; give each its own name.")
        return 1
    print(f"File-local names are unique within each of {len(files)} targets.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
