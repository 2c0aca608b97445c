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
import os
import re
import subprocess
import sys

from unity_batches import compiled_units

FOLDERS = ("kurs", "platform", "plandeks", "vatrapo", "bench", "reportlayout", "e2e")


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


LEXEMES = re.compile(r"""(?P<raw>(?<!\w)(?:u8|[uUL])?R"(?P<delim>[^(\s"]*)\(.*?\)(?P=delim)")"""
                     r"""|(?P<line>//[^\n]*)|(?P<block>/\*.*?(?:\*/|\Z))"""
                     r"""|(?P<text>"(?:\\.|[^"\\\n])*"?)|(?P<char>(?<!\w)(?:u8|[uUL])?'(?:\\.|[^'\\\n])+'?)""", re.S)


def stripped(text):
    """The text with comments, literals' contents and preprocessor lines blanked.

    Every character keeps its place, so offsets and line numbers stay true."""
    def blank_lexeme(m):
        s = m.group(0)
        if m.group("line") or m.group("block"):
            return re.sub(r"[^\n]", " ", s)
        first = min(i for i in (s.find('"'), s.find("'")) if i >= 0)
        return s[:first + 1] + re.sub(r"[^\n]", " ", s[first + 1:-1]) + s[-1]

    result = LEXEMES.sub(blank_lexeme, text)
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
    return [(unity, paths) for _, unity, paths in compiled_units(build_dir, source_dir) if unity]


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
    """Whether the file opens the owner or a namespace within it. An owner
    written relative to its declaring file's namespace (`using detail::X;`
    in platform::db) matches by its trailing names."""
    owner = owner.removeprefix("::")
    return any(ns == owner or ns.startswith(owner + "::") or ns.endswith("::" + owner)
               or ("::" + owner + "::") in ns for ns in namespaces)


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
    suspects = []  # (path, name, owner, alias, earlier member, unity file, offset of the first use)
    for unity, paths in groups:
        for i, path in enumerate(paths):
            if path not in scans:
                continue
            scan = scans[path][0]
            declared = set(scan.declarations) | set(scan.aliases) | scan.local_names
            for header in included_project_headers(path, scans[path][1], source_dir, scans):
                declared |= set(scans[header][0].declarations) | set(scans[header][0].aliases)
            for earlier in paths[:i]:
                if earlier not in scans:
                    continue
                other = scans[earlier][0]
                leaked = [(n, o, False) for n, o in other.declarations.items()]
                leaked += [(a, ns, True) for a, ns in other.aliases.items()]
                for name, owner, alias in leaked:
                    if (name in declared or inside(scan.namespaces, owner)
                            or named_by(scan.local_directives, owner)):
                        continue
                    found = uses(scan.code, name, alias)
                    if found:
                        suspects.append((path, name, owner, alias, earlier, unity, found[0]))
                        declared.add(name)
    names = own_names({s[0] for s in suspects})  # ctags only where it can matter: it is the slow part
    for path, name, owner, alias, earlier, unity, offset in suspects:
        if name in names.get(path, ()):
            continue
        what = f"namespace alias '{name}'" if alias else f"'{name}' ({owner}::{name})"
        faults.append(f"{os.path.relpath(path, source_dir)}:{scans[path][0].line(offset)}: uses "
                      f"{what}, declared only by the earlier batch member "
                      f"{os.path.relpath(earlier, source_dir)} ({unity}); declare it here")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} using line(s) reach across the files of a batch.")
        return 1
    print(f"No using line reaches across the files of {len(groups)} batches.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
