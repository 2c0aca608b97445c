#!/usr/bin/env python3
"""Fails when a .h/.cpp under kurs/ defines code in a namespace that is not its folder's.

A file in kurs/a/b (a `tests` folder counts as the folder it tests) may open
`kurs::a::b` or a parent folder's `kurs::a`, either of them optionally followed
by one sub-namespace of its own: `testing`, `detail`, or a name for a family of
helpers (`kurs::data::kural`) that is not the name of a subfolder there. A block
that only forward-declares classes may name any namespace.

    check-namespaces.py [TREE]     (TREE defaults to the tree the script is in)
"""
import os
import re
import sys

NS_OPEN = re.compile(r'^[ \t]*namespace[ \t]+(kurs(?:::\w+)*)[ \t]*\{', re.M)
FORWARD = re.compile(r'(?:class|struct|enum(?:\s+class|\s+struct)?)\s+\w+(?:\s*:\s*[\w:]+)?')
ALWAYS_ALLOWED_SUBS = {'testing', 'detail'}


def without_comments(text):
    text = re.sub(r'/\*.*?\*/', lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def block_body(text, open_brace):
    depth = 0
    for i in range(open_brace, len(text)):
        if text[i] == '{':
            depth += 1
        elif text[i] == '}':
            depth -= 1
            if depth == 0:
                return text[open_brace + 1:i]
    return text[open_brace + 1:]


def only_forward_declarations(body):
    statements = [s.strip() for s in body.split(';') if s.strip()]
    return bool(statements) and all(FORWARD.fullmatch(s) for s in statements)


def allowed(namespace, folder_parts, kurs_dir):
    parts = namespace.split('::')[1:]
    for n in range(1, len(folder_parts) + 1):
        base = folder_parts[:n]
        if parts == base:
            return True
        if len(parts) == n + 1 and parts[:n] == base:
            sub = parts[n]
            if sub in ALWAYS_ALLOWED_SUBS:
                return True
            if not os.path.isdir(os.path.join(kurs_dir, *base, sub)):
                return True
    return False


def check(tree):
    kurs_dir = os.path.join(tree, 'kurs')
    faults = []
    for dirpath, dirnames, filenames in os.walk(kurs_dir):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, name)
            folder_parts = [p for p in os.path.relpath(dirpath, kurs_dir).split(os.sep) if p not in ('.', 'tests')]
            with open(path, encoding='utf-8') as f:
                text = without_comments(f.read())
            for m in NS_OPEN.finditer(text):
                namespace = m.group(1)
                if allowed(namespace, folder_parts, kurs_dir):
                    continue
                if only_forward_declarations(block_body(text, m.end() - 1)):
                    continue
                line = text.count('\n', 0, m.start()) + 1
                faults.append('%s:%d: namespace %s is not its folder\'s (kurs::%s)'
                              % (os.path.relpath(path, tree), line, namespace, '::'.join(folder_parts)))
    return faults


def main():
    tree = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    faults = check(os.path.abspath(tree))
    for fault in faults:
        print(fault)
    if faults:
        print('%d namespace(s) outside their folder' % len(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
