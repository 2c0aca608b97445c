#!/usr/bin/env python3
"""Fails when a `using` line of one file can reach the later files of its batch.

The build compiles each target's files together in batches (CMake's unity
build), so whatever a file puts at namespace scope is still in force in the
files that follow it in the batch. A file that compiles only thanks to an
earlier file's `using`, or whose name lookup such a line changes, would go
unnoticed. So:

(a) no .cpp or .h of the project has a using-directive (`using namespace X;`)
    at namespace scope (global scope, inside `namespace ... {}` or inside
    `extern "C" {}`); inside a function it is fine.
(b) a namespace-scope using-declaration (`using ns::Name;`) or namespace alias
    (`namespace a = ns;`) of a batch member is not relied on by a later member:
    a file that uses `Name` unqualified (an alias: `a::`) while only an earlier
    file of its batch declares it is refused, unless the file declares it
    itself, has a name of its own spelt alike (ctags: functions, members,
    locals, parameters...), or opens the namespace that owns the name.

What it cannot see: (b) matches spellings, not C++ lookup. It may take a
macro argument or a word that names something else for a use (and refuse too
much), and a file's own name of the same spelling lets a real use of the
leaked name through (too little). A header's using lines count for the files
that include it, directly or through project headers, only where the include
is spelt from the tree root or beside the including file. Braces opened in
both branches of an `#if`/`#else` can mislead the scope tracking. A file that
compiles only thanks to an earlier file's #include is not its business.

Usage: check-using-lines.py BUILD_DIR  (reads the unity batches of BUILD_DIR)
"""
import collections
import json
import os
import re
import subprocess
import sys

FOLDERS = ("kurs", "platform", "plandeks", "vatrapo", "bench", "reportlayout", "e2e")


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def stripped(text):
    """The text with comments, literals' contents and preprocessor lines blanked."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum() and i + 1 < n
                                             and text[i + 1].isalnum() and text[i - 1].isdigit())):
            raw = c == '"' and re.search(r"(?:^|[^\w])(?:u8|[uUL])?R$", text[max(0, i - 3):i])
            if raw:
                m = re.compile(r'"([^(\s]*)\(').match(text, i)
                end = text.find(")" + m.group(1) + '"', m.end()) if m else -1
                j = n if end < 0 else end + len(m.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j = min(j + 1, n)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j - 1]) + c)
            i = j
        else:
            out.append(c)
            i += 1
    result = "".join(out)
    return re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", blank, result, flags=re.M)


class Scan:
    """What one file puts at namespace scope."""

    def __init__(self, text):
        self.code = stripped(text)
        self.directives = []        # (line, namespace) at namespace scope
        self.declarations = {}      # name -> owner namespace as written, at namespace scope
        self.aliases = {}           # alias -> namespace, at namespace scope
        self.local_names = set()    # names a function-scope using line declares
        self.local_directives = set()  # namespaces a function-scope directive names
        self.namespaces = set()     # namespaces the file opens, fully spelt
        self._walk()

    def line(self, pos):
        return self.code.count("\n", 0, pos) + 1

    def _walk(self):
        code = self.code
        stack = []                  # for each open brace: namespace name, '' for extern "C", None otherwise
        start = 0                   # start of the current statement
        for m in re.finditer(r"[{};]", code):
            statement = code[start:m.start()]
            at_namespace_scope = all(s is not None for s in stack)
            if m.group(0) == "{":
                ns = re.search(r"(?:^|[;\s])(?:inline\s+)?namespace(?:\s+([\w:]+))?\s*(?:\[\[[^\]]*\]\]\s*)?$",
                               statement)
                if ns:
                    stack.append(ns.group(1) or "(anonymous)")
                    self.namespaces.add("::".join(s for s in stack if s and s != "(anonymous)"))
                elif re.search(r"(?:^|\s)extern\s*\"\s*\"\s*$", statement):
                    stack.append("")
                else:
                    stack.append(None)
                start = m.end()
                continue
            if m.group(0) == "}":
                if stack:
                    stack.pop()
                start = m.end()
                continue
            self._statement(statement, start, at_namespace_scope)
            start = m.end()

    def _statement(self, statement, start, at_namespace_scope):
        body = statement.strip()
        directive = re.search(r"(?:^|[\s{;)])using\s+namespace\s+([\w:]+)$", body)
        if directive:
            if at_namespace_scope and body.startswith("using"):
                self.directives.append((self.line(start + statement.index("using")), directive.group(1)))
            else:
                self.local_directives.add(directive.group(1).lstrip(":"))
            return
        declaration = re.search(r"(?:^|[\s{;)])using\s+(?:typename\s+)?((?:::)?[\w:]*?)::"
                                r"(\w+|operator\s*\"\s*\"\s*\w+)$", body)
        if declaration:
            name = re.sub(r"\s+", "", declaration.group(2))
            if at_namespace_scope and body.startswith("using"):
                self.declarations[name] = declaration.group(1).lstrip(":")
            else:
                self.local_names.add(name)
            return
        alias = re.search(r"(?:^|[\s{;)])namespace\s+(\w+)\s*=\s*((?:::)?[\w:]+)$", body)
        if alias:
            if at_namespace_scope and body.startswith("namespace"):
                self.aliases[alias.group(1)] = alias.group(2)
            else:
                self.local_names.add(alias.group(1))


def project_files(source_dir):
    for folder in FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(source_dir, folder)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(dirpath, name)


def batches(build_dir, source_dir):
    """Each unity batch's project .cpp files in the order the batch includes them."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    result = []
    for entry in commands:
        source = entry["file"]
        if not re.search(r"/Unity/unity_\d+_cxx\.cxx$", source):
            continue
        with open(source, encoding="utf-8") as f:
            members = re.findall(r'^#include "([^"]+)"', f.read(), re.M)
        paths = [os.path.normpath(os.path.join(entry["directory"], m)) for m in members]
        result.append((os.path.relpath(source, build_dir),
                       [p for p in paths if p.startswith(source_dir + os.sep) and p.endswith(".cpp")]))
    return result


def own_names(paths):
    """Every name ctags sees each file define: functions, members, locals, parameters...

    A base class's name counts too: inside a class it names the base itself."""
    names = collections.defaultdict(set)
    if not paths:
        return names
    result = subprocess.run(
        ["ctags", "--language-force=c++", "--kinds-c++=*", "--fields=+Ki", "--extras=-{qualified}",
         "-o", "-", *sorted(paths)], capture_output=True, text=True, check=True)
    for line in result.stdout.splitlines():
        parts = line.split("\t")
        fields = line.split(';"\t', 1)[-1].split("\t")
        if len(parts) < 4 or fields[0] in ("header", "using", "name", "alias"):
            continue
        names[parts[1]].add(parts[0])
        for field in fields[1:]:
            if field.startswith("inherits:"):
                for base in field[len("inherits:"):].split(","):
                    names[parts[1]].add(re.sub(r"<.*", "", base).split("::")[-1])
    return names


def included_project_headers(path, text, source_dir, scans, seen=None):
    seen = set() if seen is None else seen
    for include in re.findall(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', text, re.M):
        for candidate in (os.path.join(os.path.dirname(path), include), os.path.join(source_dir, include)):
            candidate = os.path.normpath(candidate)
            if candidate in scans and candidate not in seen:
                seen.add(candidate)
                included_project_headers(candidate, scans[candidate][1], source_dir, scans, seen)
                break
    return seen


def inside(namespaces, owner):
    return any(ns == owner or ns.startswith(owner + "::") for ns in namespaces)


def named_by(directives, owner):
    """Whether one of a function's `using namespace` lines may name the owner."""
    return any(owner == d or owner.endswith("::" + d) or d.endswith("::" + owner) for d in directives)


def uses(code, name, alias=False):
    """Positions where `name` is used unqualified (an alias: as `name::`)."""
    pattern = (r"(?<![\w.:>])(?<!->)" + re.escape(name)
               + (r"\s*::" if alias else r"(?!\w)"))
    if name.startswith("operator"):
        pattern = r"\"\s*" + re.escape(name[len('operator""'):]) + r"(?!\w)"
    return [m.start() for m in re.finditer(pattern, code)]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    scans = {}
    for path in project_files(source_dir):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        scans[path] = (Scan(text), text)
    faults = []
    for path, (scan, _) in sorted(scans.items()):
        for line, namespace in scan.directives:
            faults.append(f"{os.path.relpath(path, source_dir)}:{line}: 'using namespace {namespace};' at "
                          "namespace scope reaches the later files of a unity batch; declare the names "
                          "used (using ns::Name;) or qualify them")

    groups = batches(build_dir, source_dir)
    members = {p for _, ps in groups for p in ps}
    names = own_names(members)
    for unity, paths in groups:
        for i, path in enumerate(paths):
            scan = scans[path][0] if path in scans else None
            if scan is None:
                continue
            headers = included_project_headers(path, scans[path][1], source_dir, scans)
            declared = set(scan.declarations) | set(scan.aliases) | scan.local_names
            for header in headers:
                declared |= set(scans[header][0].declarations) | set(scans[header][0].aliases)
            for earlier in paths[:i]:
                other = scans.get(earlier, (None,))[0]
                if other is None:
                    continue
                leaked = [(n, o, False) for n, o in other.declarations.items()]
                leaked += [(a, ns, True) for a, ns in other.aliases.items()]
                for name, owner, alias in leaked:
                    if (name in declared or name in names.get(path, ()) or inside(scan.namespaces, owner)
                            or named_by(scan.local_directives, owner)):
                        continue
                    found = uses(scan.code, name, alias)
                    if found:
                        what = f"namespace alias '{name}'" if alias else f"'{name}' ({owner}::{name})"
                        faults.append(f"{os.path.relpath(path, source_dir)}:{scan.line(found[0])}: uses "
                                      f"{what}, declared only by the earlier batch member "
                                      f"{os.path.relpath(earlier, source_dir)} ({unity}); declare it here")
                        declared.add(name)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} using line(s) reach across the files of a batch.")
        return 1
    print(f"No using line reaches across the files of {len(groups)} batches.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
