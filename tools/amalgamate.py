#!/usr/bin/env python3
"""Writes judgekit as one header, and a checker as one source beside it.

  amalgamate.py header  --generated-include DIR --out judgekit.hpp
  amalgamate.py checker --name linecheck --out linecheck.cpp

The header holds the public API; the translation unit that defines
JUDGEKIT_IMPLEMENTATION before including it also gets the implementation. The
platform and the Real80 backend are chosen inside the header from the
compiler's predefined macros, since no build system runs on a judge that
compiles one uploaded file.

Every source becomes part of one translation unit, so names with internal
linkage (anonymous namespaces, static, namespace-scope const) that two files
both define would clash or, as overloads, silently change meaning. The
generator finds them and refuses; so it does for a macro or a using-directive
that a source leaves behind for the files after it.
"""

import argparse
import itertools
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIBRARY = os.path.join(ROOT, "judgekit")
PUBLIC_INCLUDE = os.path.join(LIBRARY, "include")
INTERNAL_INCLUDE = os.path.join(LIBRARY, "src")

# The umbrella header's order is the API section's order.
UMBRELLA = "judgekit/judgekit.h"

# Sources by section, found by folder so that the list cannot fall behind the
# build's: a translation unit holds the portable ones (the run, the streams,
# the reals, src/platform/ and the conventions, but not the objects that choose
# a convention, choose_<convention>.cpp, which are linked beside a program's
# main, never into the library), one backend (src/real80/) and one platform
# (src/platform/<name>/).
CHOICE_PREFIX = "choose_"


def sources_in(folder, exclude=()):
    directory = os.path.join(INTERNAL_INCLUDE, folder)
    return sorted(os.path.join(folder, f) if folder else f for f in os.listdir(directory)
                  if f.endswith(".cpp") and f not in exclude and not f.startswith(CHOICE_PREFIX))


PORTABLE = (sources_in("run") + sources_in("streams") + sources_in("reals") + sources_in("platform") +
            sources_in("conventions"))
BACKENDS = {"x87": ["real80/x87_backend.cpp"],
            "software": sources_in("real80", exclude=("x87_backend.cpp",))}
PLATFORMS = {name: sources_in(os.path.join("platform", name)) for name in ("posix", "windows")}

# The test for the x87 format, shared with the build's configure check and
# the x87 backend.
X87_FORMAT = "real80/x87_format.h"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"\s*$')
PRAGMA_ONCE = re.compile(r"^\s*#\s*pragma\s+once\s*$")


class Failure(Exception):
    pass


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def rel(path):
    return os.path.relpath(path, ROOT)


def project_version():
    text = read(os.path.join(ROOT, "CMakeLists.txt"))
    match = re.search(r"project\(\s*judgekit\s+VERSION\s+([0-9.]+)", text)
    if not match:
        raise Failure("no project(judgekit VERSION ...) in CMakeLists.txt")
    return match.group(1)


# ---- Inlining -------------------------------------------------------------------

class Inliner:
    """Inlines quoted includes once each, searching beside the including file
    and then in the include directories. Where a file was first inlined
    (its section) is remembered: a file first inlined inside one conditional
    section cannot serve another."""

    def __init__(self, include_dirs, generated_dir=None):
        self.include_dirs = include_dirs
        self.generated_dir = generated_dir and os.path.realpath(generated_dir)
        self.done = {}  # real path -> section it was inlined in

    def label(self, path):
        if self.generated_dir and path.startswith(self.generated_dir + os.sep):
            return os.path.relpath(path, self.generated_dir) + " (configured by CMake)"
        return rel(path)

    def resolve(self, name, including):
        for directory in [os.path.dirname(including)] + self.include_dirs:
            candidate = os.path.join(directory, name)
            if os.path.isfile(candidate):
                return os.path.realpath(candidate)
        raise Failure(f"{rel(including)}: cannot find \"{name}\"")

    def file(self, path, section, out):
        path = os.path.realpath(path)
        if path in self.done:
            if self.done[path] not in ("api", "common", section):
                raise Failure(f"{rel(path)} was inlined in section {self.done[path]}, "
                              f"but is needed in section {section} too")
            return
        self.done[path] = section
        label = self.label(path)
        out.append(f"// ---- {label} " + "-" * max(0, 70 - len(label)))
        for line in read(path).splitlines():
            if PRAGMA_ONCE.match(line):
                continue
            match = INCLUDE.match(line)
            if match:
                self.file(self.resolve(match.group(1), path), section, out)
                continue
            out.append(line)


# ---- Names a source keeps to itself ------------------------------------------------

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|\S")
TARGET_REGION = re.compile(r"JUDGEKIT_(BEGIN|END)_AVX\w*$")
KEYWORDS = {"static_assert", "using", "namespace", "template", "operator", "extern", "typedef"}


def tokens_of(text):
    """C++ tokens, without comments, literals' contents or preprocessor lines."""
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"R\"(\w*)\(.*?\)\1\"", '""', text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])+'", "0", text)
    text = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("#"))
    # The macros that open and close a region compiled for a processor's
    # vectors stand for pragmas alone: read through them, or the region
    # would be taken for one declaration and its names never seen.
    return [token for token in TOKEN.findall(text) if not TARGET_REGION.match(token)]


def skip_balanced(tokens, i, opening, closing):
    depth = 0
    while i < len(tokens):
        if tokens[i] == opening:
            depth += 1
        elif tokens[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def declared_name(declaration):
    """The name a namespace-scope declaration introduces, or None."""
    tokens = []
    i = 0
    while i < len(declaration):  # attributes out
        if declaration[i] == "[" and i + 1 < len(declaration) and declaration[i + 1] == "[":
            i = skip_balanced(declaration, i, "[", "]")
            continue
        tokens.append(declaration[i])
        i += 1
    if not tokens or tokens[0] in KEYWORDS - {"using", "template"}:
        return None
    if tokens[0] == "template":
        tokens = tokens[skip_balanced(tokens, 1, "<", ">"):]
    if tokens and tokens[0] == "using":
        return tokens[1] if len(tokens) > 2 and tokens[2] == "=" else None
    if tokens and tokens[0] in ("struct", "class", "union", "enum"):
        rest = tokens[1:]
        if rest and rest[0] in ("class", "struct"):
            rest = rest[1:]
        return rest[0] if rest and re.match(r"[A-Za-z_]", rest[0]) else None
    for j, token in enumerate(tokens):
        if token in ("(", "=", "{", "[", ";", ","):
            for k in range(j - 1, -1, -1):
                if re.match(r"[A-Za-z_]\w*$", tokens[k]) and tokens[k] not in KEYWORDS:
                    return tokens[k]
            return None
    return None


def declared_names(path):
    """(namespace, name, internal) for what a source declares at namespace
    scope, and the using-directives it leaves there."""
    tokens = tokens_of(read(path))
    names, directives = [], []

    def scope(i, namespaces, anonymous):
        while i < len(tokens):
            token = tokens[i]
            if token == "}":
                return i + 1
            if token == ";":
                i += 1
                continue
            if token == "namespace" or (token == "inline" and tokens[i + 1:i + 2] == ["namespace"]):
                if token == "inline":
                    i += 1
                j = i + 1
                parts = []
                while tokens[j] != "{":
                    if tokens[j] not in ("::", "inline"):
                        parts.append(tokens[j])
                    j += 1
                if parts and tokens[j - 1] == "=":  # a namespace alias
                    raise Failure(f"{rel(path)}: namespace alias not understood")
                i = scope(j + 1, namespaces + (parts or [""]), anonymous or not parts)
                continue
            if token == "using" and tokens[i + 1:i + 2] == ["namespace"]:
                j = tokens.index(";", i)
                directives.append(("::".join(namespaces), "".join(tokens[i + 2:j])))
                i = j + 1
                continue
            # One declaration: to its semicolon, or through a function body.
            start = i
            is_type = token in ("struct", "class", "union", "enum")
            while i < len(tokens):
                if tokens[i] == "{":
                    initializer = i > start and tokens[i - 1] == "="
                    i = skip_balanced(tokens, i, "{", "}")
                    if i < len(tokens) and tokens[i] == ";":
                        i += 1
                        break
                    if not (is_type or initializer):
                        break  # a function body
                    continue
                if tokens[i] == "(":
                    i = skip_balanced(tokens, i, "(", ")")
                    continue
                if tokens[i] == ";":
                    i += 1
                    break
                i += 1
            declaration = tokens[start:i]
            end = next((k for k, t in enumerate(declaration) if t in ("(", "=", "{", "[", ";")),
                       len(declaration))
            specifiers = set(declaration[:end])
            is_function = end < len(declaration) and declaration[end] == "("
            # const and constexpr give a variable internal linkage, not a function.
            internal = anonymous or "static" in specifiers or (
                not is_function and ("const" in specifiers or "constexpr" in specifiers)
                and "extern" not in specifiers)
            name = declared_name(declaration)
            if name:
                names.append(("::".join(n for n in namespaces if n), name, internal))
        return i

    scope(0, [], False)
    return names, directives


def leaked_macros(path):
    defined = []
    for line in read(path).splitlines():
        match = re.match(r"\s*#\s*(define|undef)\s+(\w+)", line)
        if match and match.group(1) == "define":
            defined.append(match.group(2))
        elif match and match.group(2) in defined:
            defined.remove(match.group(2))
    return defined


def check_one_unit(groups):
    """Fails when the files of one translation unit clash. groups: lists of
    (label, paths) that are compiled together in one of the header's
    configurations."""
    problems = []
    for combination in groups:
        # A name one file keeps to itself must not appear in another file of
        # the unit at all: not even as an overload, which would compile.
        seen, internal = {}, set()
        for path in combination:
            names, _ = declared_names(path)
            for namespace, name, is_internal in names:
                seen.setdefault((namespace, name), set()).add(path)
                if is_internal:
                    internal.add((namespace, name))
        for key in sorted(internal):
            if len(seen[key]) > 1:
                problems.append(f"{key[0] or '(global)'}::{key[1]}, internal to a file, is declared in "
                                + " and ".join(sorted(rel(p) for p in seen[key])))
    for path in sorted({p for combination in groups for p in combination}):
        for macro in leaked_macros(path):
            problems.append(f"{rel(path)} leaves the macro {macro} defined")
    return sorted(set(problems))


def library_combinations():
    portable = [os.path.join(INTERNAL_INCLUDE, f) for f in PORTABLE]
    for backend, platform in itertools.product(BACKENDS, PLATFORMS):
        yield portable + [os.path.join(INTERNAL_INCLUDE, f)
                          for f in BACKENDS[backend] + PLATFORMS[platform]]


def checker_sources(name):
    directory = os.path.join(ROOT, name)
    sources = sorted(f for f in os.listdir(directory) if f.endswith(".cpp"))
    # main last: it only calls what the others define.
    sources.sort(key=lambda f: f == "main.cpp")
    return [os.path.join(directory, f) for f in sources]


# ---- The header -------------------------------------------------------------------

def licence_comment():
    return ["// " + line if line else "//" for line in read(os.path.join(ROOT, "LICENSE")).splitlines()]


def write_header(generated_include, out_path):
    combos = list(library_combinations())
    problems = check_one_unit(combos)
    for path in sorted({p for c in combos for p in c}):
        for namespace, target in declared_names(path)[1]:
            problems.append(f"{rel(path)} leaves 'using namespace {target}' in {namespace or 'the global namespace'}")
    if problems:
        raise Failure("sources that cannot share one translation unit:\n  " + "\n  ".join(problems))

    version = project_version()
    configured = read(os.path.join(generated_include, "judgekit", "version.h"))
    if f'"{version}"' not in configured:
        raise Failure(f"{generated_include}/judgekit/version.h is not for version {version}: reconfigure")

    inliner = Inliner([PUBLIC_INCLUDE, generated_include, INTERNAL_INCLUDE], generated_include)
    out = [f"// judgekit {version} as a single header: generated by tools/amalgamate.py from",
           "// judgekit's sources. Do not edit; regenerate.",
           "//",
           "// Every file that uses judgekit includes this header; exactly one of them",
           "// defines JUDGEKIT_IMPLEMENTATION first, and so compiles the library in:",
           "//",
           "//   #define JUDGEKIT_IMPLEMENTATION",
           "//   #include \"judgekit.hpp\"",
           "//   void Check() { ... judgekit::Finish(judgekit::VerdictOk, \"Ok\"); }",
           "//   int main(int argc, char** argv) { judgekit::RunChecker(argc, argv, Check); }",
           "//",
           "// C++20 with GCC or Clang (mingw-w64 on Windows). Real arithmetic uses the x87",
           "// unit where long double is its 80-bit format, integer code elsewhere; define",
           "// JUDGEKIT_REAL80_SOFTWARE=1 to force the latter. On Windows the implementation",
           "// includes <windows.h> (with NOMINMAX and WIN32_LEAN_AND_MEAN).",
           "//"] + licence_comment() + [
           "#ifndef JUDGEKIT_HPP_INCLUDED",
           "#define JUDGEKIT_HPP_INCLUDED",
           "",
           "// The backend, from the compiler's own macros (the CMake build decides the",
           "// same by a configure test on the same file)."]
    inliner.file(os.path.join(INTERNAL_INCLUDE, X87_FORMAT), "api", out)
    out += ["#ifndef JUDGEKIT_REAL80_SOFTWARE",
            "#if JUDGEKIT_X87_LONG_DOUBLE",
            "#define JUDGEKIT_REAL80_SOFTWARE 0",
            "#else",
            "#define JUDGEKIT_REAL80_SOFTWARE 1",
            "#endif",
            "#endif",
            ""]
    inliner.file(os.path.join(PUBLIC_INCLUDE, UMBRELLA), "api", out)
    out += ["",
            "#endif  // JUDGEKIT_HPP_INCLUDED",
            "",
            "#if defined(JUDGEKIT_IMPLEMENTATION) && !defined(JUDGEKIT_IMPLEMENTATION_INCLUDED)",
            "#define JUDGEKIT_IMPLEMENTATION_INCLUDED",
            ""]
    for source in PORTABLE:
        inliner.file(os.path.join(INTERNAL_INCLUDE, source), "common", out)
    out += ["", "#if JUDGEKIT_REAL80_SOFTWARE"]
    for source in BACKENDS["software"]:
        inliner.file(os.path.join(INTERNAL_INCLUDE, source), "software", out)
    out += ["#else"]
    for source in BACKENDS["x87"]:
        inliner.file(os.path.join(INTERNAL_INCLUDE, source), "x87", out)
    out += ["#endif", "", "#if defined(_WIN32)",
            "#ifndef NOMINMAX", "#define NOMINMAX", "#endif",
            "#ifndef WIN32_LEAN_AND_MEAN", "#define WIN32_LEAN_AND_MEAN", "#endif"]
    for source in PLATFORMS["windows"]:
        inliner.file(os.path.join(INTERNAL_INCLUDE, source), "windows", out)
    out += ["#else"]
    for source in PLATFORMS["posix"]:
        inliner.file(os.path.join(INTERNAL_INCLUDE, source), "posix", out)
    out += ["#endif", "", "#endif  // JUDGEKIT_IMPLEMENTATION", ""]
    with open(out_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))


# ---- A checker as one source ---------------------------------------------------------

def write_checker(name, out_path):
    sources = checker_sources(name)
    combos = [c + sources for c in library_combinations()]
    problems = check_one_unit(combos)
    if problems:
        raise Failure(f"{name} cannot share one translation unit with the library:\n  "
                      + "\n  ".join(problems))
    # What judgekit.hpp already holds in every configuration: the public
    # headers, and the internal ones the portable sources include.
    provided = {os.path.realpath(os.path.join(PUBLIC_INCLUDE, "judgekit", entry))
                for entry in os.listdir(os.path.join(PUBLIC_INCLUDE, "judgekit")) if entry.endswith(".h")}
    dry_run = Inliner([PUBLIC_INCLUDE, INTERNAL_INCLUDE])
    for source in PORTABLE:
        dry_run.file(os.path.join(INTERNAL_INCLUDE, source), "common", [])
    provided |= set(dry_run.done)
    checker_dir = os.path.join(ROOT, name)
    inliner = Inliner([checker_dir, PUBLIC_INCLUDE, INTERNAL_INCLUDE])
    inliner.done.update({path: "api" for path in provided})
    out = [f"// {name} as one source, generated by tools/amalgamate.py from {name}/; do not",
           "// edit. Compile it beside judgekit.hpp, e.g. g++ -std=c++20 -O2 " + f"{name}.cpp -o {name}",
           "#define JUDGEKIT_IMPLEMENTATION",
           '#include "judgekit.hpp"',
           ""]
    for source in sources:
        inliner.file(source, "checker", out)
    with open(out_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    header = sub.add_parser("header")
    header.add_argument("--generated-include", required=True,
                        help="the build tree's generated/include (holds judgekit/version.h)")
    header.add_argument("--out", required=True)
    checker = sub.add_parser("checker")
    checker.add_argument("--name", required=True, choices=["linecheck", "realcheck", "tokencheck"])
    checker.add_argument("--out", required=True)
    args = parser.parse_args()
    try:
        if args.command == "header":
            write_header(args.generated_include, args.out)
        else:
            write_checker(args.name, args.out)
    except Failure as failure:
        print(f"amalgamate.py: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
