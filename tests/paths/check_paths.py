#!/usr/bin/env python3
"""Every file path named in docs/, the README and code comments exists.

Usage: check_paths.py REPO_ROOT

A path is a word that names a file or folder of the repository: one starting
with a top folder (src/, tests/, docs/, ...), one under src/ or src/platform/
written from there (platform/core/world.h, content/files.h), or a file name with
an extension (engine.md). A path resolves against the repository, src/,
src/platform/, the naming file's own folder, or, for a bare file name, any file
of that name. Words with placeholders (<file>, *, $VAR, ~, ...) are examples,
and so are the entries of allowed_paths.txt beside this script.
"""
import os
import re
import subprocess
import sys

TOP = ("src", "tests", "docs", "assets", "tools", "scripts", "cmake", "bench", "packaging", ".ci")
SRC_DIRS = ("platform", "player", "enemies", "world", "scares", "movement", "flow", "camera", "desktop", "app", "testing")
ROOMS = ("core", "content", "services", "physics", "navigation")
# A bare file name is checked when it names a source or a document; a bare
# data file's name (prefs.json, IMG_0.png) is most often one in the player's
# data folder.
EXTENSIONS = ("md", "h", "cpp", "cc", "py", "sh", "cmake")
CODE = {".cpp": "//", ".cc": "//", ".h": "//", ".py": "#", ".sh": "#", ".cmake": "#", ".txt": "#", "": "#"}
WORD = re.compile(r"[A-Za-z0-9_.\-/<>*$~{}]+")


def comment_lines(path, text):
    ext = os.path.splitext(path)[1]
    if ext in (".md",):
        return text.splitlines()
    marker = CODE.get(ext)
    if marker is None or (ext == "" and not text.startswith("#!")):
        return []
    if os.path.basename(path) != "CMakeLists.txt" and ext == ".txt":
        return []
    out = []
    for line in text.splitlines():
        i = line.find(marker)
        # a marker inside a string (a URL's //, a "#include") is no comment
        if i >= 0 and line[:i].count('"') % 2 == 0 and not line.lstrip().startswith("#include"):
            out.append(line[i + len(marker):])
    return out


def candidates(line):
    for word in WORD.findall(line):
        word = word.strip(".-")
        if not word or any(c in word for c in "<>*$~{}") or "..." in word or "//" in word:
            continue
        head = word.split("/")[0]
        if "/" in word and (head in TOP or head in SRC_DIRS or head in ROOMS):
            yield word
        elif "/" not in word and re.fullmatch(r"[A-Za-z0-9_\-]+\.(%s)" % "|".join(EXTENSIONS), word):
            yield word


def exists(root, source, word, names):
    if "/" not in word:
        return word in names
    bases = (root, os.path.join(root, "src"), os.path.join(root, "src", "platform"), os.path.dirname(source))
    # a program is named by its source (bench/bench_frame: bench/bench_frame.cpp)
    return any(os.path.exists(os.path.join(base, word + ext)) for base in bases for ext in ("", ".cpp", ".cc"))


def repository_files(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
                                capture_output=True, text=True, check=True).stdout.split()
        return [f for f in listed if os.path.isfile(os.path.join(root, f))]
    except (OSError, subprocess.CalledProcessError):  # no git, or not a clone: every file but the builds
        return [os.path.relpath(os.path.join(d, f), root) for d, dirs, fs in os.walk(root)
                if not os.path.relpath(d, root).startswith(("build", ".git")) for f in fs]


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "allowed_paths.txt")) as f:
        allowed = {l.strip() for l in f if l.strip() and not l.startswith("#")}
    files = repository_files(root)
    names = {os.path.basename(f) for f in files} | {os.path.basename(f).removesuffix(".in") for f in files}
    stale = []
    for rel in files:
        full = os.path.join(root, rel)
        if rel.startswith(("build/", "assets/", "tests/scenarios/", "tests/fuzz/corpus/")):
            continue
        if not (rel.startswith("docs/") or rel == "README.md" or os.path.splitext(rel)[1] in CODE):
            continue
        try:
            text = open(full, encoding="utf-8").read()
        except (UnicodeDecodeError, OSError):
            continue
        for number, line in enumerate(comment_lines(rel, text), 1):
            for word in candidates(line):
                if word not in allowed and not exists(root, full, word, names):
                    stale.append(f"{rel}: names {word}, which does not exist")
    for s in sorted(set(stale)):
        print(s)
    if stale:
        print(f"{len(set(stale))} stale paths")
        return 1
    print("every named path exists")
    return 0


if __name__ == "__main__":
    sys.exit(main())
