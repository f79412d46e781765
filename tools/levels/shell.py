"""Room shells for level files: floors, ceilings, walls with door openings,
skirting boards and lamps, as scene-file objects (plain dicts).

A level script builds its rooms with these helpers, adds its props and
scripts by hand, and writes the scene with write_scene(), which lays the file
out the way tools/scene_format does. The shipped JSON is what the game loads;
these helpers only save typing the hundreds of boxes a house is made of.

Coordinates: x east, y up, z north, metres. A room spans [x0, x1] x [z0, z1]
on the floor at height y; its walls stand just outside that rectangle, so two
rooms that share an edge must leave a wall's thickness between them.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scene_format"))
from format_scene import fmt, tidy  # noqa: E402

WALL = 0.1          # wall thickness
DOOR_HEIGHT = 2.1   # top of a door opening above the floor
SKIRTING = 0.12     # height of the skirting boards
TILE_METRES = 1.4   # one texture repeat per this many metres


def repeats(size):
    """Texture repeats for a box: a slab repeats across its top, anything
    else along its length and up its height."""
    x, y, z = size
    u, v = (x, z) if y < min(x, z) else (max(x, z), y)
    return [max(1, round(u / TILE_METRES, 2)), max(1, round(v / TILE_METRES, 2))]


def box(name, center, size, color=(1, 1, 1), texture="", layer="Walls", collider=True, tiling=None):
    """A textured box; solid unless collider is False."""
    components = []
    if collider:
        components.append({"type": "BoxCollider"})
    renderer = {"type": "MeshRenderer", "mesh": "box", "color": list(color)}
    if texture:
        renderer["texture"] = texture
        renderer["tiling"] = list(tiling) if tiling else repeats(size)
    components.append(renderer)
    return {"name": name, "layer": layer, "position": [round(c, 4) for c in center],
            "scale": [round(s, 4) for s in size], "components": components}


def spans(length, openings):
    """The solid stretches of a wall of `length` with door `openings`, each
    (offset of its centre from the wall's start, width); sorted, clipped."""
    cuts = sorted((max(0.0, o - w / 2), min(length, o + w / 2)) for o, w in openings)
    solid, at = [], 0.0
    for a, b in cuts:
        if a < at - 1e-9:
            raise ValueError("door openings overlap")
        if a > at + 1e-9:
            solid.append((at, a))
        at = max(at, b)
    if at < length - 1e-9:
        solid.append((at, length))
    return solid


def wall(name, start, end, y, height, openings=(), color=(1, 1, 1), texture="plaster", skirting=(0.25, 0.17, 0.11)):
    """A straight wall from start (x, z) to end (x, z), axis-aligned, with
    door openings (offset from start, width) cut out up to DOOR_HEIGHT and
    skirting boards along its solid stretches, on both faces."""
    (sx, sz), (ex, ez) = start, end
    along_x = abs(ez - sz) < 1e-9
    length = abs(ex - sx) if along_x else abs(ez - sz)
    sign = 1 if (ex - sx if along_x else ez - sz) >= 0 else -1

    def at(offset):
        return (sx + sign * offset, sz) if along_x else (sx, sz + sign * offset)

    def piece(label, a, b, bottom, top, thick, tex, col):
        (cx, cz) = at((a + b) / 2)
        size = [b - a, top - bottom, thick] if along_x else [thick, top - bottom, b - a]
        return box(label, [cx, y + (bottom + top) / 2, cz], size, col, tex)

    children = []
    for i, (a, b) in enumerate(spans(length, openings)):
        children.append(piece("Wall%d" % i, a, b, 0, height, WALL, texture, color))
        if skirting:
            children.append(dict(piece("Skirting%d" % i, a, b, 0, SKIRTING, WALL + 0.03, "wood", skirting),
                                 components=[{"type": "MeshRenderer", "mesh": "box", "color": list(skirting),
                                              "texture": "wood"}]))
    for i, (o, w) in enumerate(sorted(openings)):
        if height > DOOR_HEIGHT:
            children.append(piece("Lintel%d" % i, o - w / 2, o + w / 2, DOOR_HEIGHT, height, WALL, texture, color))
    return {"name": name, "children": children}


def room(name, x0, z0, x1, z1, y=0.0, height=2.8, floor="wood", floor_color=(0.75, 0.65, 0.55),
         walls="plaster", wall_color=(0.8, 0.76, 0.7), doors=None, ceiling=True, skip=()):
    """A room: floor, ceiling and four walls (north, east, south, west).
    doors: {"north": [(offset from the west or south end, width)], ...}.
    skip: walls this room leaves to a neighbour."""
    doors = doors or {}
    w, d = x1 - x0, z1 - z0
    t = WALL / 2
    children = [box("Floor", [(x0 + x1) / 2, y - 0.05, (z0 + z1) / 2], [w, 0.1, d], floor_color, floor, "Ground")]
    if ceiling:
        children.append(box("Ceiling", [(x0 + x1) / 2, y + height + 0.05, (z0 + z1) / 2], [w, 0.1, d],
                            (0.62, 0.6, 0.58), "plaster"))
    sides = {"South": ((x0 - WALL, z0 - t), (x1 + WALL, z0 - t), WALL),
             "North": ((x0 - WALL, z1 + t), (x1 + WALL, z1 + t), WALL),
             "West": ((x0 - t, z0), (x0 - t, z1), 0.0),
             "East": ((x1 + t, z0), (x1 + t, z1), 0.0)}
    for side, (start, end, extra) in sides.items():
        if side.lower() in skip:
            continue
        openings = [(o + extra, width) for o, width in doors.get(side.lower(), [])]
        children.append(wall("Wall" + side, start, end, y, height, openings, wall_color, walls))
    return {"name": name, "children": children}


def lamp(name, position, color=(1, 0.8, 0.55), intensity=1.2, reach=6.0, cord=0.25):
    """A bare bulb on a cord: a point light with a glowing sphere."""
    return {"name": name, "position": [round(c, 4) for c in position],
            "components": [{"type": "Light", "kind": "point", "color": list(color), "intensity": intensity, "range": reach}],
            "children": [
                {"name": "Bulb", "scale": [0.12, 0.12, 0.12],
                 "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": list(color), "emission": 1}]},
                {"name": "Cord", "position": [0, cord / 2 + 0.06, 0], "scale": [0.015, cord, 0.015],
                 "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": [0.08, 0.08, 0.08]}]}]}


def write_scene(path, scene):
    """Writes the scene laid out for people (see tools/scene_format)."""
    value = tidy(scene)
    text = fmt(value, 0) + "\n"
    assert json.loads(text) == value
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
