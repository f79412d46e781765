#!/usr/bin/env python3
"""Lays out a scene (or any content) JSON file for people: whatever fits in
a line on one line (but never a scene object with components or children),
everything else indented by two spaces.
Usage: format_scene.py FILE... (rewrites each file in place; the JSON value
is unchanged but for floats rounded to six decimals)."""
import json
import sys

WIDTH = 110
LONG = 150  # the most a record of plain values may take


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
    # Anything that fits reads best on one line (a component with its
    # bindings, a list of small objects), except an object of the scene's
    # tree, which keeps its components and children one under the other.
    tree = isinstance(v, dict) and any(k in v for k in ("components", "children", "objects", "prefabs"))
    if len(one) + len(pad) <= WIDTH and not tree:
        return one
    # An object of plain values (a binding, a component's numbers) stays one
    # record on one line even when it runs a little long.
    plain = lambda x: not isinstance(x, dict) and not (isinstance(x, list) and not scalars(x))
    if isinstance(v, dict) and not tree and all(plain(x) for x in v.values()) and len(one) + len(pad) <= LONG:
        return one
    inner = "  " * (indent + 1)
    if isinstance(v, list):
        return "[\n" + ",\n".join(inner + fmt(x, indent + 1) for x in v) + "\n" + pad + "]"
    return "{\n" + ",\n".join(inner + json.dumps(k, ensure_ascii=False) + ": " + fmt(x, indent + 1)
                             for k, x in v.items()) + "\n" + pad + "}"


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            value = tidy(json.load(f))
        text = fmt(value, 0) + "\n"
        assert json.loads(text) == value
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":  # the level tools import fmt and tidy
    main(sys.argv[1:])
