"""What the build compiles, read from BUILD_DIR/compile_commands.json.

The checks of the unity build (check-file-local-names.py, check-using-lines.py)
both need each compile command's project .cpp files: a unity batch stands for
the files it includes, in their order; any other command for its own file.
"""
import json
import os
import re

UNITY_SOURCE = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")


def compiled_units(build_dir, source_dir):
    """Yields (target, unity file relative to build_dir or None, project .cpp files in order)."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    for entry in commands:
        out = re.search(r"(?:^|\s)-o\s+(\S+)", entry["command"])
        target = re.search(r"CMakeFiles/([^/]+)\.dir/", out.group(1) if out else "")
        source = entry["file"]
        unity = UNITY_SOURCE.search(source) is not None
        if unity:
            with open(source, encoding="utf-8") as f:
                members = re.findall(r'^#include "([^"]+)"', f.read(), re.M)
        else:
            members = [source]
        paths = [os.path.normpath(os.path.join(entry["directory"], m)) for m in members]
        yield (target.group(1) if target else None,
               os.path.relpath(source, build_dir) if unity else None,
               [p for p in paths if p.startswith(source_dir + os.sep) and p.endswith(".cpp")])
