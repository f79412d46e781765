#!/usr/bin/env python3
"""Lays out a scene (or any content) JSON file for people: lists of numbers
and small objects on one line, everything else indented by two spaces.
Usage: format_scene.py FILE... (rewrites each file in place; the JSON value
is unchanged but for floats rounded to six decimals)."""
import json
import sys

WIDTH = 110


def tidy(v):
    """Floats to six decimals: 2.8499999999999996 reads as 2.85."""
    if isinstance(v, float):
        r = round(v, 6)
        return int(r) if r == int(r) and abs(r) < 1e15 else r
    if isinstance(v, list):
        return [tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: tidy(x) for k, x in v.items()}
    return v


def flat(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def fmt(v, indent):
    pad = "  " * indent
    one = flat(v)
    scalars = lambda xs: all(not isinstance(x, (dict, list)) for x in xs)
    if not isinstance(v, (dict, list)):
        return one
    if isinstance(v, list) and scalars(v):
        return one
    # A small object whose values are plain (numbers, strings, lists of
    # numbers) reads best on one line.
    plain = lambda x: not isinstance(x, dict) and not (isinstance(x, list) and not scalars(x))
    if len(one) + len(pad) <= WIDTH and (isinstance(v, dict) and all(plain(x) for x in v.values())):
        return one
    inner = "  " * (indent + 1)
    if isinstance(v, list):
        return "[\n" + ",\n".join(inner + fmt(x, indent + 1) for x in v) + "\n" + pad + "]"
    return "{\n" + ",\n".join(inner + json.dumps(k, ensure_ascii=False) + ": " + fmt(x, indent + 1)
                             for k, x in v.items()) + "\n" + pad + "}"


for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        value = tidy(json.load(f))
    text = fmt(value, 0) + "\n"
    assert json.loads(text) == value
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
