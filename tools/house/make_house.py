#!/usr/bin/env python3
"""Lays out the House level and its walkthrough.

Run by hand from the repository root:
    python3 tools/house/make_house.py
It writes assets/scenes/house.json and tests/scenarios/walkthrough_House.json
(then formats both with tools/scene_format/format_scene.py). The player and
the on-screen UI are the shared prefabs (scenes/prefabs/player.json), which
already wire every button and hint the look scan needs; this script adds the
house's own and rebinds the buttons to the house's props.
The walkthrough is written here too so that its standing points and view
angles follow the props when they move.
"""
import copy
import json
import math
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
from atmosphere import CRONE_FLOORS, CRONE_VOICE, ambience, chase_music, crone_sounds, reverb_zone, stinger  # noqa: E402
from overrides import on  # noqa: E402

OUT_SCENE = os.path.join(ROOT, "assets/scenes/house.json")
OUT_WALK = os.path.join(ROOT, "tests/scenarios/walkthrough_House.json")

H = 2.8          # ground-floor ceiling height
BASE = -3.0      # basement floor

WALL = [0.78, 0.72, 0.62]      # faded wallpaper over plaster
WALL_B = [0.55, 0.55, 0.52]    # basement concrete
WOOD = [0.52, 0.38, 0.26]
DARK_WOOD = [0.33, 0.22, 0.14]

objects = []


def mesh(mesh_name, color, texture=None, tiling=None, emission=None):
    c = {"type": "MeshRenderer", "mesh": mesh_name, "color": color}
    if texture:
        c["texture"] = texture
    if tiling:
        c["tiling"] = tiling
    if emission is not None:
        c["emission"] = emission
    return c


def box(name, center, size, color=WALL, texture="plaster", solid=True, layer="Walls", tag=None,
        tiling=None, rotation=None, extra=None, emission=None):
    o = {"name": name, "position": list(center), "scale": list(size), "components": []}
    if rotation:
        o["rotation"] = list(rotation)
    if layer:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    if solid:
        o["components"].append({"type": "BoxCollider"})
    o["components"].append(mesh("box", color, texture, tiling, emission))
    if extra:
        o["components"] += extra
    return o


# What the player's steps sound like on each floor: the step script knows a
# floor by one of five tags, and the house gives each of its floor finishes
# one of them, with that finish's own step clips (see the player below).
SURFACES = {"wood": ("Tree", "footstep_wood"), "concrete": ("Dirt", "footstep_concrete"),
            "tiles": ("Water", "footstep_tile"), "carpet": ("Grass", "footstep_carpet")}


def room(prefix, x0, x1, z0, z1, floor_y=0.0, height=H, floor_tex="wood", floor_col=WOOD, wall_col=WALL,
         wall_tex="plaster", gaps=None, skip=()):
    """Floor, ceiling, skirting and four walls; gaps maps a side ("N", "S",
    "E", "W") to a list of (from, to, top) openings along that wall."""
    gaps = gaps or {}
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    out = [box(prefix + "Floor", [cx, floor_y - 0.05, cz], [w, 0.1, d], floor_col, floor_tex, layer="Ground",
               tag=SURFACES[floor_tex][0], tiling=[w / 2, d / 2]),
           box(prefix + "Ceiling", [cx, floor_y + height + 0.05, cz], [w, 0.1, d], [0.6, 0.58, 0.55], "plaster")]
    sides = {"N": (z1, x0, x1, "x"), "S": (z0, x0, x1, "x"), "E": (x1, z0, z1, "z"), "W": (x0, z0, z1, "z")}
    for side, (at, a, b, axis) in sides.items():
        if side in skip:
            continue
        cuts = sorted(gaps.get(side, []))
        pieces, cursor = [], a
        for (g0, g1, top) in cuts:
            if g0 > cursor:
                pieces.append((cursor, g0, floor_y, floor_y + height))
            pieces.append((g0, g1, floor_y + top, floor_y + height))  # lintel over the opening
            cursor = g1
        if cursor < b:
            pieces.append((cursor, b, floor_y, floor_y + height))
        for i, (p0, p1, y0, y1) in enumerate(pieces):
            if y1 - y0 < 0.01:
                continue
            mid, length = (p0 + p1) / 2, p1 - p0
            name = "%sWall%s%d" % (prefix, side, i)
            if axis == "x":
                out.append(box(name, [mid, (y0 + y1) / 2, at], [length, y1 - y0, 0.1], wall_col, wall_tex,
                               tiling=[length / 2, (y1 - y0) / 2]))
                if y0 == floor_y:  # skirting board along the foot of the wall
                    off = -0.06 if side == "N" else 0.06
                    out.append(box(name + "Skirting", [mid, floor_y + 0.07, at + off], [length, 0.14, 0.03],
                                   DARK_WOOD, "wood", solid=False))
            else:
                out.append(box(name, [at, (y0 + y1) / 2, mid], [0.1, y1 - y0, length], wall_col, wall_tex,
                               tiling=[length / 2, (y1 - y0) / 2]))
                if y0 == floor_y:
                    off = -0.06 if side == "E" else 0.06
                    out.append(box(name + "Skirting", [at + off, floor_y + 0.07, mid], [0.03, 0.14, length],
                                   DARK_WOOD, "wood", solid=False))
    return out


# Clips of the failing bulbs, by lamp: filled by lamp(), played by each
# lamp's own clip player from the start, round and round.
flicker_clips = {}


def flicker_clip(base, length, dips):
    """A bulb's light and glow over one round: steady at base (and full
    glow), dropping to a share of both for each (start, seconds, share); each
    drop and recovery takes a frame or so, the way a loose filament stutters."""
    def key(t, share):
        return {"t": round(t, 3), "intensity": round(base * share, 3), "emission": share}
    keys = [key(0, 1)]
    for start, seconds, share in dips:
        keys += [key(start, 1), key(start + 0.02, share), key(start + seconds, share), key(start + seconds + 0.03, 1)]
    keys.append(key(length, 1))
    return {"length": length, "loop": True, "keys": keys}


def lamp(name, pos, color=(1, 0.8, 0.55), intensity=1.1, rng=5.5, bulb=True, flicker=None):
    """A bulb on its cord; flicker = (round length, dips) makes it a failing
    one: its light then sits on the bulb, which plays the stutter on both."""
    light = {"type": "Light", "kind": "point", "color": list(color), "intensity": intensity, "range": rng}
    o = {"name": name, "position": list(pos), "components": []}
    glass = {"name": "Bulb", "scale": [0.12, 0.12, 0.12], "components": [mesh("sphere", [1, 0.9, 0.7], emission=1)]}
    if bulb:
        o["children"] = [glass, {"name": "Cord", "position": [0, 0.2, 0], "scale": [0.015, 0.4, 0.015],
                                 "components": [mesh("cylinder", [0.08, 0.08, 0.08])]}]
    if flicker:
        flicker_clips[name + "Flicker"] = flicker_clip(intensity, *flicker)
        glass["components"] += [light, {"type": "ClipPlayer", "clip": name + "Flicker", "playAutomatically": True}]
    else:
        o["components"].append(light)
    return o


def table(name, pos, size=(1.3, 0.75, 0.7), color=WOOD):
    w, h, d = size
    kids = [box("Top", [0, h, 0], [w, 0.05, d], color, "wood")]
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        kids.append(box("Leg%d" % i, [sx * (w / 2 - 0.05), h / 2, sz * (d / 2 - 0.05)], [0.06, h, 0.06], color, "wood",
                        solid=False))
    return {"name": name, "position": list(pos), "children": kids}


def item(name, tag, pos, scale, meshname, color, image, rotation=None, collider=2.5, texture="metal", take=True):
    """A small prop the look ray finds; with take, an inventory item."""
    o = {"name": name, "tag": tag, "position": list(pos), "scale": list(scale),
         "components": [{"type": "BoxCollider", "size": [collider] * 3}, mesh(meshname, color, texture, emission=0.12)]}
    if rotation:
        o["rotation"] = list(rotation)
    if take:
        o["components"].append({"type": "Item", "_image": image})
    return o


# The Crone pushes a door by walking into its volume: the width of the
# opening, reaching DOOR_REACH either side of the wall and up to the lintel.
# Her own volume (0.6 m round her middle) meets it 1.2 m before she reaches
# the leaf, so the swing is under way as she walks through; walking the
# middle of the hall (HALL_Z) she touches none of the hall's doors.
DOOR_REACH = 0.6


def door_x(name, tag, hinge_x, z, extra=None, color=(0.55, 0.42, 0.3), rest_y=0, across=False, pushed=True):
    """A door in a wall running along x, turned about its hinge by z
    rotation (modelled lying down, stood up by x = -90) and resting shut at
    world y rest_y. Its leaf runs along local x (towards +x at rest_y 0, -x
    at 180); an `across` door's leaf runs along local y instead, pointing
    into -z at world y 0, so that it rests shut at -90 and y 0 opens it.
    A pushed door has the volume the Crone walks into."""
    if across:
        leaf, size, handle = [0, 0.55, 1.1], [0.06, 1.1, 2.2], ([0.06, 0.95, 1], [0.04, 0.12, 0.04])
        volume = ([0, 0.55, 1.0], [2 * DOOR_REACH, 1.1, 2.0])
    else:
        leaf, size, handle = [0.55, 0, 1.1], [1.1, 0.06, 2.2], ([0.95, 0.06, 1], [0.12, 0.04, 0.04])
        volume = ([0.55, 0, 1.0], [1.1, 2 * DOOR_REACH, 2.0])
    return {"name": name, "tag": tag, "layer": "NavIgnored", "position": [hinge_x, 0, z],
            "rotation": [-90, rest_y, 0],
            "components": [{"type": "BoxCollider", "center": leaf, "size": size}] +
                          ([{"type": "BoxCollider", "isTrigger": True, "center": volume[0], "size": volume[1]}] if pushed else []) +
                          [{"type": "AudioSource", "clip": "door_creak"},
                           {"type": "AnimationController", "pc": "Player"}] + (extra or []),
            "children": [{"name": "Leaf", "position": leaf, "scale": size,
                          "components": [mesh("box", list(color), "wood", [1.5, 1.5])]},
                         {"name": "Handle", "position": handle[0], "scale": handle[1],
                          "components": [mesh("box", [0.9, 0.85, 0.6], "metal")]}]}


def door_y(name, tag, hinge, rest_y, extra=None, children=None, color=(0.5, 0.36, 0.24)):
    """A door turned about the vertical: its leaf runs along local +z from
    the hinge, so at y 0 it closes an opening in a wall along z."""
    kids = [{"name": "Leaf", "position": [0, 1.1, 0.55], "scale": [0.06, 2.2, 1.1],
             "components": [mesh("box", list(color), "wood", [1.5, 1.5])]},
            {"name": "Handle", "position": [0.06, 1.0, 0.95], "scale": [0.04, 0.04, 0.12],
             "components": [mesh("box", [0.9, 0.85, 0.6], "metal")]}] + (children or [])
    return {"name": name, "tag": tag, "layer": "NavIgnored", "position": list(hinge), "rotation": [0, rest_y, 0],
            "components": [{"type": "BoxCollider", "center": [0, 1.1, 0.55], "size": [0.06, 2.2, 1.1]},
                           {"type": "AudioSource", "clip": "door_creak"}] + (extra or []),
            "children": kids}


def trigger(name, center, size, comps, active=True):
    """A trigger volume, out of the look ray's way (as are the waypoints and
    the lockers' volumes): a look through it reaches what lies behind."""
    o = {"name": name, "layer": "Ignore Raycast", "position": list(center),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}] + comps}
    if not active:
        o["active"] = False
    return o


# ---------------------------------------------------------------- the rooms
# Ground floor: a porch (start) south of a long hall; foyer with the main
# door north of the hall, living room west of it, kitchen east; bathroom
# south-west; bedroom east behind the keyhole door; stairs west down to the
# basement.
objects += room("Porch", -1.5, 1.5, -4, 0, floor_tex="concrete", floor_col=[0.5, 0.5, 0.48],
                gaps={"N": [(-0.55, 0.55, 2.2)]})
objects += room("Hall", -9, 9, 0, 3, floor_col=[0.58, 0.42, 0.28],
                gaps={"S": [(-0.55, 0.55, 2.2), (-6.6, -5.5, 2.2)], "N": [(-6.6, -5.5, 2.2), (-1.2, 1.2, 2.4), (5.5, 6.6, 2.2)],
                      "E": [(1.3, 2.4, 2.2)], "W": [(0.5, 2.5, 2.4)]})
objects += room("Foyer", -3, 3, 3, 9, floor_tex="tiles", floor_col=[0.7, 0.66, 0.6],
                gaps={"N": [(-0.6, 0.6, 2.3)], "S": [(-1.2, 1.2, 2.4)]}, skip=("S", "E", "W"))
objects += room("Living", -9, -3, 3, 9, floor_tex="carpet", floor_col=[0.55, 0.2, 0.18], skip=("S",),
                wall_col=[0.72, 0.62, 0.5])
objects += room("Kitchen", 3, 9, 3, 9, floor_tex="tiles", floor_col=[0.8, 0.8, 0.75], skip=("S",),
                wall_col=[0.75, 0.76, 0.66])
objects += room("Bath", -9, -4, -5, 0, floor_tex="tiles", floor_col=[0.85, 0.88, 0.9], skip=("N",),
                wall_col=[0.7, 0.8, 0.82])
objects += room("Bedroom", 9, 14, -2, 5, floor_col=[0.45, 0.32, 0.22], skip=("W",), wall_col=[0.62, 0.55, 0.66])
# Walls the rooms share with the hall, pieced around the bedroom's door.
objects += [box("BedroomWallW0", [9, H / 2, -1], [0.1, H, 2]), box("BedroomWallW1", [9, H / 2, 4], [0.1, H, 2])]
# The foyer's side walls, shared with the living room and kitchen.
objects += [box("FoyerWallW", [-3, H / 2, 6], [0.1, H, 6]), box("FoyerWallE", [3, H / 2, 6], [0.1, H, 6])]

# Stairs: a ramp from the hall's west opening down to the basement, with
# treads on top for the look of it.
run, drop = 5.0, -BASE
slope = math.degrees(math.atan2(drop, run))
objects.append(box("StairRamp", [-11.5, drop * -0.5 - 0.05, 1.5], [math.hypot(run, drop), 0.1, 2], DARK_WOOD, "wood",
                   layer="Ground", tag=SURFACES["wood"][0], rotation=[0, 0, slope]))
for i in range(12):
    x = -9.2 - (i + 0.5) * run / 12
    y = -(i + 0.5) * drop / 12
    objects.append(box("StairTread%d" % i, [x, y + 0.02, 1.5], [run / 12, 0.05, 2], WOOD, "wood", solid=False))
objects += [box("StairWallS", [-11.5, -0.1, 0], [5, 5.8, 0.1], WALL, "plaster"),
            box("StairWallN", [-11.5, -0.1, 3], [5, 5.8, 0.1], WALL, "plaster"),
            box("StairCeiling", [-11.5, H + 0.05, 1.5], [5, 0.1, 3], [0.6, 0.58, 0.55], "plaster")]
objects += room("Basement", -20, -14, -4, 7, floor_y=BASE, height=2.6, floor_tex="concrete",
                floor_col=[0.42, 0.42, 0.4], wall_col=WALL_B, wall_tex="concrete",
                gaps={"E": [(0, 3, 2.6)], "N": [(-17.6, -16.4, 2.2)]})

# Each room's reverb: plaster rooms small and soft, the long hall and the
# tiled foyer ringing, the stairs and the cellar stone.
REVERB = [("Porch", -1.5, 1.5, -4, 0, 0, H, "room"), ("Hall", -9, 9, 0, 3, 0, H, "hall"),
          ("Foyer", -3, 3, 3, 9, 0, H, "hall"), ("Living", -9, -3, 3, 9, 0, H, "room"),
          ("Kitchen", 3, 9, 3, 9, 0, H, "room"), ("Bath", -9, -4, -5, 0, 0, H, "room"),
          ("Bedroom", 9, 14, -2, 5, 0, H, "room"), ("Stairs", -14, -9, 0, 3, BASE, H - BASE, "basement"),
          ("Basement", -20, -14, -4, 7, BASE, 2.6, "basement")]
objects.append({"name": "Reverb", "children": [
    reverb_zone(name, [(x0 + x1) / 2, y + h / 2, (z0 + z1) / 2], [x1 - x0, h, z1 - z0], preset)
    for name, x0, x1, z0, z1, y, h, preset in REVERB]})

# Furniture that makes it lived in.
objects += [
    table("PorchTable", [0, 0, -3.2], (1.2, 0.75, 0.6)),
    box("HallRunner", [0, 0.005, 1.5], [14, 0.01, 1.2], [0.5, 0.15, 0.12], "carpet", solid=False, layer=None),
    box("HallConsole", [4, 0.45, 2.75], [1.4, 0.9, 0.4], DARK_WOOD, "wood"),
    box("HallMirror", [4, 1.6, 2.93], [0.8, 1.0, 0.03], [0.25, 0.28, 0.3], "metal", solid=False),
    box("Sofa", [-8.3, 0.4, 6], [1.0, 0.8, 2.6], [0.35, 0.12, 0.1], "carpet"),
    box("SofaBack", [-8.7, 0.9, 6], [0.3, 1.0, 2.6], [0.32, 0.1, 0.08], "carpet"),
    box("LivingRug", [-6, 0.005, 6], [3, 0.01, 2.2], [0.6, 0.45, 0.3], "carpet", solid=False, layer=None),
    table("CoffeeTable", [-7.4, 0, 6.2], (1.0, 0.45, 0.6)),
    box("Fireplace", [-6, 0.6, 8.8], [1.8, 1.2, 0.3], [0.35, 0.3, 0.3], "concrete"),
    box("KitchenCounter", [8.6, 0.45, 6], [0.7, 0.9, 5.5], [0.6, 0.6, 0.58], "tiles"),
    box("CupboardBase", [6, 0.25, 8.7], [2.2, 0.5, 0.5], DARK_WOOD, "wood"),
    box("CupboardTop", [6, 1.8, 8.7], [2.2, 0.4, 0.5], DARK_WOOD, "wood"),
    box("CupboardSideW", [4.95, 1.0, 8.7], [0.1, 2.0, 0.5], DARK_WOOD, "wood"),
    box("CupboardSideE", [7.05, 1.0, 8.7], [0.1, 2.0, 0.5], DARK_WOOD, "wood"),
    table("KitchenTable", [4.6, 0, 5.5], (1.4, 0.78, 0.9)),
    box("Bathtub", [-8.4, 0.3, -2.5], [1.0, 0.6, 2.2], [0.9, 0.9, 0.88], "tiles"),
    box("Sink", [-4.5, 0.85, -4.5], [0.5, 0.15, 0.4], [0.9, 0.9, 0.9], "tiles"),
    box("Bed", [12.5, 0.3, 3.5], [2.0, 0.6, 2.4], [0.5, 0.42, 0.5], "carpet"),
    box("BedHead", [13.9, 0.8, 3.5], [0.1, 1.4, 2.4], DARK_WOOD, "wood"),
    box("Wardrobe", [11, 1.1, -1.6], [1.6, 2.2, 0.7], DARK_WOOD, "wood"),
    box("Workbench", [-19.5, 0.45 + BASE, 2], [0.8, 0.9, 3], [0.4, 0.33, 0.25], "wood"),
    box("BoilerTank", [-15, 0.9 + BASE, -3.2], [0.9, 1.8, 0.9], [0.4, 0.42, 0.4], "metal"),
    box("Crates", [-19.2, 0.4 + BASE, -3.2], [1.2, 0.8, 1.2], [0.45, 0.35, 0.22], "wood"),
    box("Pipe", [-17, 2.3 + BASE, 1], [0.12, 0.12, 10], [0.3, 0.3, 0.3], "metal", solid=False),
]

# Light: a dim porch bulb, a failing hall bulb far down the hall, a cold pool
# over the kitchen table, a stuttering bulb over the cellar stairs and
# another by the basement exit; the foyer, living room, bathroom and the
# rest of the basement are dark but for what the flashlight finds.
objects += [lamp("PorchLamp", [0, 2.4, -2], intensity=0.9, rng=4.5),
            lamp("HallLamp", [6.5, 2.4, 1.5], intensity=0.8, rng=4,
                 flicker=(4.3, [(0.9, 0.08, 0.15), (1.05, 0.05, 0.5), (1.2, 0.14, 0.05), (2.9, 0.06, 0.3)])),
            lamp("KitchenLamp", [5, 2.3, 5.5], color=(0.75, 0.85, 1.0), intensity=0.9, rng=4.5),
            lamp("BedsideLamp", [12.5, 1.1, 1.6], color=(1, 0.55, 0.3), intensity=0.7, rng=3),
            lamp("StairLamp", [-10.4, 2.4, 1.5], color=(1, 0.75, 0.5), intensity=0.7, rng=5,
                 flicker=(5.1, [(0.4, 0.1, 0.2), (2.2, 0.05, 0.05), (2.35, 0.3, 0.35), (4.0, 0.07, 0.1)])),
            lamp("BasementBulb", [-17, BASE + 2.3, 5.5], color=(1, 0.7, 0.4), intensity=0.6, rng=3.5,
                 flicker=(6.7, [(3.1, 0.12, 0.1), (3.3, 0.05, 0.4), (5.8, 0.2, 0.0)]))]



def moon_window(name, center, size, inward, intensity=0.5, rng=5.5):
    """A pane of moonlit glass in an outer wall, and the cold light it lets
    into the room, a little inside it (inward: the room's side, x or z)."""
    light_at = [center[0] + inward[0] * 0.6, center[1], center[2] + inward[1] * 0.6]
    return [box(name, center, size, [0.45, 0.55, 0.75], None, solid=False, layer=None, emission=0.55),
            {"name": name + "Light", "position": light_at, "components": [
                {"type": "Light", "kind": "point", "color": [0.55, 0.65, 1.0], "intensity": intensity, "range": rng}]}]


# Away from the bulbs the way on must still be readable with the torch off:
# moonlight through a window in each dark room, a dim bulb at the hall's west
# end by the living room and bathroom doors, a lamp over the main door (the
# way out, seen down the foyer from the hall) and one over the workbench.
objects += moon_window("LivingWindow", [-8.97, 1.6, 6], [0.04, 1.1, 1.4], (1, 0), intensity=0.8, rng=7)
objects += moon_window("BathWindow", [-7, 1.7, -4.97], [1.0, 0.8, 0.04], (0, 1), intensity=0.45, rng=4.5)
objects += moon_window("BedroomWindow", [13.97, 1.6, 0.5], [0.04, 1.0, 1.2], (-1, 0), intensity=0.4)
objects += [lamp("HallWestLamp", [-5.5, 2.4, 1.5], intensity=0.5, rng=4.5),
            lamp("MainDoorLamp", [0.6, 2.5, 8.4], color=(1, 0.75, 0.45), intensity=0.7, rng=5),
            lamp("WorkbenchLamp", [-18.6, BASE + 2.3, 1.8], color=(1, 0.75, 0.5), intensity=0.7, rng=4.5)]

# ------------------------------------------------------- items and puzzles
objects += [
    item("FlashLight", "FlashLight", [-0.3, 0.81, -3.2], [0.07, 0.11, 0.07], "cylinder", [0.15, 0.15, 0.17],
         "item_flashlight", rotation=[0, 0, 90], collider=2.2),
    item("Battery", "Battery", [0.3, 0.8, -3.1], [0.035, 0.05, 0.035], "cylinder", [0.85, 0.55, 0.1], "", take=False,
         rotation=[0, 0, 90], collider=3),
    # Spare batteries on the way: on the hall console by the kitchen door,
    # and on the safe in the basement. The look scan hides a battery it
    # takes only by these three names.
    item("Battery (1)", "Battery", [4.4, 0.925, 2.7], [0.035, 0.05, 0.035], "cylinder", [0.85, 0.55, 0.1], "", take=False,
         rotation=[0, 0, 90], collider=3),
    item("Battery (2)", "Battery", [-15.2, BASE + 0.925, 6.0], [0.035, 0.05, 0.035], "cylinder", [0.85, 0.55, 0.1], "",
         take=False, rotation=[0, 0, 90], collider=3),
    {"name": "Bag", "tag": "Bag", "position": [1.1, 0.22, -3.4], "rotation": [0, 25, 0], "scale": [0.45, 0.44, 0.3],
     "components": [{"type": "BoxCollider"}, mesh("box", [0.42, 0.27, 0.15], "carpet")]},
]

# Living room: the dresser whose drawer hides the golden key; the plunger.
dresser = {"name": "Dresser", "position": [-4, 0, 7.8], "rotation": [0, 180, 0], "children": [
    box("Body", [-0.49, 0.45, 0], [0.5, 0.9, 0.9], DARK_WOOD, "wood", layer=None),
    box("Top", [-0.47, 0.91, 0], [0.56, 0.04, 0.96], WOOD, "wood", solid=False, layer=None),
    {"name": "Drawer", "tag": "Drawer", "position": [-0.4788747, 0.7, 0],
     "components": [{"type": "BoxCollider", "center": [0.26, 0, 0], "size": [0.05, 0.16, 0.8]},
                    {"type": "DrawerScript", "player": "Player"}, {"type": "AudioSource", "clip": "drawer_slide"}],
     "children": [box("Front", [0.26, 0, 0], [0.03, 0.16, 0.8], WOOD, "wood", solid=False, layer=None),
                  box("Knob", [0.29, 0, 0], [0.03, 0.04, 0.08], [0.85, 0.75, 0.4], "metal", solid=False, layer=None),
                  box("Bottom", [0, -0.07, 0], [0.5, 0.02, 0.78], WOOD, "wood", solid=False, layer=None),
                  {"name": "Key1", "tag": "interacrablekey1", "position": [0.05, -0.045, 0.1], "scale": [0.12, 0.02, 0.04],
                   "components": [{"type": "BoxCollider", "size": [2, 4, 4]}, mesh("box", [1, 0.8, 0.25], "metal", emission=0.25)]}]}]}
objects.append(dresser)
objects.append(item("Plunger", "Plunger", [-3.5, 0.3, 4], [0.08, 0.3, 0.08], "cylinder", [0.55, 0.1, 0.1], "item_plunger",
                    texture=None, collider=2.5))

# Bathroom: the toilet with its lid, the blockage and the gear under it.
objects.append({"name": "Toilet", "position": [-5, 0, -4.4], "components": [
    {"type": "ToiletPlunger", "blockage": "Toilet/Blockage", "gear": "Toilet/GearKey"}], "children": [
    box("Bowl", [0, 0.18, 0], [0.45, 0.36, 0.6], [0.92, 0.92, 0.9], "tiles", layer=None),
    box("Cistern", [0, 0.65, -0.27], [0.45, 0.5, 0.18], [0.92, 0.92, 0.9], "tiles", layer=None),
    {"name": "Lid", "tag": "ToiletLid", "position": [0, 0.46, -0.25], "components": [
        {"type": "BoxCollider", "center": [0, 0, 0.3], "size": [0.45, 0.04, 0.6]},
        {"type": "ClipPlayer", "clip": "LidOpen"}],
     "children": [box("Seat", [0, 0, 0.3], [0.45, 0.03, 0.6], [0.95, 0.95, 0.93], "tiles", solid=False, layer=None)]},
    {"name": "Blockage", "tag": "Blockage", "position": [0, 0.4, 0.05], "scale": [0.3, 0.05, 0.35],
     "components": [{"type": "BoxCollider"}, mesh("box", [0.3, 0.25, 0.15], "concrete")]},
    {"name": "GearKey", "tag": "Gear", "active": False, "position": [0, 0.41, 0.05], "rotation": [90, 0, 0],
     "scale": [0.14, 0.03, 0.14], "components": [{"type": "BoxCollider", "size": [2, 4, 2]},
                                                  mesh("cylinder", [0.7, 0.6, 0.3], "metal", emission=0.2),
                                                  {"type": "Item", "_image": "item_gear"}]}]})

# Kitchen: the gear box beside the cupboard whose shutter it raises; the
# silver key behind the shutter; the screwdriver; the fan on its screws with
# the code file behind it.
gears = []
for i in range(6):
    gears.append({"name": "Gear%d" % (i + 1), "position": [-0.25 + 0.25 * (i % 3), 0.15 - 0.3 * (i // 3), -0.06],
                  "rotation": [90, 0, 0], "scale": [0.1, 0.02, 0.1],
                  "components": [mesh("cylinder", [0.55, 0.5, 0.4], "metal"), {"type": "ClipPlayer", "clip": "GearSpin"}]})
objects.append({"name": "GearBox", "position": [3.8, 1.4, 8.9], "components": [
    {"type": "GearBox", "gearTobeOn": "GearBox/GearInPlace", "gearToBeOff": "GearBox/EmptySlot",
     "gear1": "GearBox/Gear1", "gear2": "GearBox/Gear2", "gear3": "GearBox/Gear3", "gear4": "GearBox/Gear4",
     "gear5": "GearBox/Gear5", "gear6": "GearBox/Gear6", "gearKeyAnim": "GearBox/GearInPlace",
     "shutterAnim": "KitchenShutter", "shutterSound": "KitchenShutter"},
    {"type": "AudioSource", "clip": "gear_turn"}],
    "children": [box("Case", [0, 0, 0.05], [0.9, 0.8, 0.1], [0.3, 0.32, 0.3], "metal", layer=None, solid=False)] + gears + [
        {"name": "EmptySlot", "tag": "MissingGear", "position": [0.25, -0.15, -0.06], "rotation": [90, 0, 0],
         "scale": [0.12, 0.02, 0.12], "components": [{"type": "BoxCollider", "size": [2.5, 3, 2.5]},
                                                      mesh("cylinder", [0.05, 0.05, 0.05])]},
        {"name": "GearInPlace", "active": False, "position": [0.25, -0.15, -0.07], "rotation": [90, 0, 0],
         "scale": [0.12, 0.02, 0.12], "components": [mesh("cylinder", [0.7, 0.6, 0.3], "metal", emission=0.2),
                                                     {"type": "ClipPlayer", "clip": "GearSpin"}]}]})
objects.append({"name": "KitchenShutter", "position": [6, 1.0, 8.42], "components": [
    {"type": "ClipPlayer", "clip": "ShutterUp"}, {"type": "AudioSource", "clip": "shutter_roll"}],
    "children": [box("Slats", [0, 0, 0], [2.0, 1.0, 0.04], [0.45, 0.45, 0.42], "metal", layer=None)]})
objects.append(item("key2 MD", "key2", [6, 1.0, 8.75], [0.12, 0.02, 0.04], "box", [0.8, 0.82, 0.85], "item_key",
                    collider=3))
objects.append(item("ScrewDriver", "ScrewDriver", [4.8, 0.82, 5.4], [0.03, 0.12, 0.03], "cylinder", [0.9, 0.7, 0.1],
                    "item_screwdriver", rotation=[0, 0, 90], collider=3))
screws = [{"name": "Screw%d" % i, "tag": "Screw", "position": [sx, sy, -0.04], "rotation": [90, 0, 0],
           "scale": [0.04, 0.02, 0.04], "components": [{"type": "BoxCollider", "size": [3, 3, 3]},
                                                       mesh("cylinder", [0.7, 0.7, 0.7], "metal", emission=0.2)]}
          for i, (sx, sy) in enumerate([(-0.3, 0.3), (0.3, 0.3), (0, -0.3)])]
objects.append({"name": "Vent", "position": [8.9, 1.9, 4.2], "rotation": [0, 90, 0], "children": [
    {"name": "Fan", "position": [0, 0, -0.02], "scale": [0.8, 0.8, 0.03],
     "components": [{"type": "BoxCollider"}, mesh("box", [0.35, 0.36, 0.36], "metal")]}] + screws})
objects.append(item("book", "Untagged", [8.92, 1.9, 4.2], [0.03, 0.25, 0.18], "box", [0.5, 0.1, 0.1], "item_book",
                    texture=None, collider=2))

# Basement: the keyhole key, the safe key, the safe with the chain's key,
# the wire cutter, the nail gun and nails, and the basement exit.
objects += [
    item("KeyholeKey", "keyholekey", [-19.4, BASE + 0.93, 1.6], [0.1, 0.02, 0.04], "box", [0.6, 0.45, 0.3], "",
         take=False, collider=3),
    item("SafeKey", "SafeKey", [-19.4, BASE + 0.93, 2.5], [0.08, 0.02, 0.03], "box", [0.7, 0.7, 0.75], "item_safekey",
         collider=3),
    item("WireCutter", "WireCutter", [-19.4, BASE + 0.93, 3.1], [0.2, 0.03, 0.06], "box", [0.8, 0.15, 0.1],
         "item_wirecutter", collider=2.5),
    item("Nail Gun", "Untagged", [-19.4, BASE + 0.96, 0.8], [0.25, 0.12, 0.06], "box", [0.9, 0.5, 0.1], "item_nailgun",
         collider=2),
    item("Nails", "Nails", [-19.4, BASE + 0.93, 1.2], [0.12, 0.04, 0.08], "box", [0.6, 0.6, 0.6], "", take=False,
         collider=3),
]
objects.append({"name": "Safe", "position": [-15, BASE, 5.8], "components": [
    {"type": "SafeUnlock", "safeLock": "Safe/SafeLock", "safeAnim": "Safe/SafeDoor"}], "children": [
    box("Back", [0, 0.45, 0.63], [0.8, 0.9, 0.06], [0.2, 0.22, 0.22], "metal", layer=None),
    box("Top", [0, 0.88, 0.3], [0.8, 0.04, 0.7], [0.2, 0.22, 0.22], "metal", layer=None),
    box("Bottom", [0, 0.02, 0.3], [0.8, 0.04, 0.7], [0.2, 0.22, 0.22], "metal", layer=None),
    box("SideW", [-0.38, 0.45, 0.3], [0.04, 0.9, 0.7], [0.2, 0.22, 0.22], "metal", layer=None),
    box("SideE", [0.38, 0.45, 0.3], [0.04, 0.9, 0.7], [0.2, 0.22, 0.22], "metal", layer=None),
    {"name": "SafeDoor", "position": [-0.38, 0.45, -0.07], "components": [{"type": "ClipPlayer", "clip": "SafeOpen"}],
     "children": [box("Plate", [0.38, 0, 0], [0.76, 0.8, 0.04], [0.25, 0.27, 0.27], "metal", layer=None)]},
    {"name": "SafeLock", "tag": "SafeLock", "position": [0.2, 0.5, -0.12], "scale": [0.12, 0.12, 0.05],
     "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, mesh("cylinder", [0.8, 0.7, 0.3], "metal", emission=0.2)]},
    {"name": "GoldenLockKey", "tag": "goldenkeylock", "position": [0, 0.3, 0.3], "scale": [0.12, 0.02, 0.04],
     "components": [{"type": "BoxCollider", "size": [3, 5, 5]}, mesh("box", [1, 0.75, 0.1], "metal", emission=0.3)]}]})

basement_exit = {"name": "BasementExit", "position": [-17, BASE, 6.92], "components": [
    {"type": "AnimationGraph", "controller": "BasementExit"},
    {"type": "BasementDoor", "fileKey": "Player/FirstPersonCharacter/FileInHand",
     "hammer1": "Player/FirstPersonCharacter/HammerInHand", "mainGateKey": "Player/FirstPersonCharacter/GateKeyInHand",
     "wireCutter": "Player/FirstPersonCharacter/WireCutterInHand", "wireAnimation": "BasementExit/Wire",
     "player": "Player", "cut": "BasementExit/Wire", "gameComplete": "Canvas/LevelComplete"}],
    "children": [
        {"name": "Leaf", "position": [0, 1.1, 0], "components": [{"type": "BoxCollider", "size": [1.2, 2.2, 0.08]},
                                                                mesh("box", [0.3, 0.28, 0.26], "metal")],
         "scale": [1, 1, 1]},
        {"name": "Pannel", "tag": "Pannel", "position": [0.9, 1.3, -0.1], "scale": [0.25, 0.35, 0.05],
         "components": [{"type": "BoxCollider"}, mesh("box", [0.15, 0.3, 0.2], "metal", emission=0.4)]},
        {"name": "FuseBox", "tag": "FuseBox", "position": [-0.95, 1.6, -0.1], "scale": [0.3, 0.4, 0.1],
         "components": [{"type": "BoxCollider"}, mesh("box", [0.5, 0.45, 0.2], "metal")]},
        {"name": "Wire", "position": [-0.95, 1.0, -0.12], "scale": [0.02, 0.8, 0.02],
         "components": [mesh("cylinder", [0.8, 0.1, 0.05], emission=0.3), {"type": "ClipPlayer", "clip": "WireCut"},
                        {"type": "AudioSource", "clip": "wire_cut"}]},
        {"name": "GateLock", "tag": "GateLock", "position": [0.45, 1.0, -0.1], "scale": [0.12, 0.16, 0.06],
         "components": [{"type": "BoxCollider"}, mesh("box", [0.6, 0.5, 0.3], "metal")]},
        {"name": "PlankTop", "tag": "plank1", "position": [0, 1.7, -0.12], "rotation": [0, 0, 8], "scale": [1.5, 0.18, 0.05],
         "components": [{"type": "BoxCollider"}, mesh("box", WOOD, "wood")]},
        {"name": "PlankLow", "tag": "plank1", "position": [0, 0.7, -0.12], "rotation": [0, 0, -6], "scale": [1.5, 0.18, 0.05],
         "components": [{"type": "BoxCollider"}, mesh("box", WOOD, "wood")]}]}
objects.append(basement_exit)
# The gate key was left in the exit's second lock: turning it undoes that lock.
objects.append(item("GateKey", "GateKey", [-16.55, BASE + 1.0, 6.78], [0.12, 0.02, 0.04], "box", [0.5, 0.5, 0.45], "",
                    take=False, collider=3))

# Bedroom, behind the keyhole door: the hammer, and a wardrobe to hide in.
objects.append(item("Hammer", "hammer2", [12.6, 0.64, 3.2], [0.06, 0.3, 0.06], "box", [0.5, 0.35, 0.2], "item_hammer",
                    rotation=[0, 0, 90], texture="wood", collider=2.5))

# --------------------------------------------------------------- the doors
# The porch door stands open for good, swung flat against the hall's wall:
# nothing slams it. A locker here would shut it whichever way the player left
# its volume, so that a step into the hall and back would leave him on the
# porch with the house shut to him.
objects.append(door_y("PorchDoor", "Untagged", [0.55, 0, 0.1], 90))
# Each inner door gives way to a Crone walking into it, each in its own
# way: the living room door swings wide once (its open buttons' script sees
# to that for a "Door"); the kitchen door, on the hall Crone's round, swings
# to y 110, 70 degrees into the hall, where its volume still meets a look
# at the doorway; the bathroom door, shut across its frame, is pushed to y 0; the
# bedroom door, once unlocked, is nudged ajar and swings back. The bedroom's
# volume keeps to the bedroom side so that the keyhole stays in view from
# the hall. Opened (y -90) the bedroom door lies along the hall, its hinge
# far enough from the hall's south wall that the player fits in the space
# behind it and can always walk out.
objects.append(door_x("LivingDoor", "Door", -6.6, 3))
objects.append(door_x("KitchenDoor", "Door2", 6.6, 3, extra=[{"type": "SecondLvlDoor"}], rest_y=180))
objects.append(door_x("BathDoor", "Door3", -6.6, 0, extra=[{"type": "BrownDoorEnemy"}], rest_y=-90, across=True))
objects.append(door_y("BedroomDoor", "Door8", [9, 0, 1.3], 0,
                      extra=[{"type": "BoxCollider", "isTrigger": True, "center": [0.65, 1.0, 0.55], "size": [1.1, 2.0, 1.1]},
                             {"type": "AnimationController", "pc": "Player"}, {"type": "HouseDoor"}],
                      children=[{"name": "Keyhole", "tag": "keyhole", "position": [-0.06, 1.0, 0.8], "scale": [0.05, 0.1, 0.06],
                                 "components": [{"type": "BoxCollider", "size": [2, 2, 3]},
                                                mesh("box", [0.2, 0.15, 0.1], "metal", emission=0.1),
                                                {"type": "AudioSource", "clip": "lock_unlock"},
                                                {"type": "FirstFloorMD", "player": "Player", "lockedDoor": "BedroomDoor"}]}]))
# Built-in cupboards, one for each remaining door tag the look scan knows;
# each tag's open button swings its door a quarter turn one way on the first
# press (the table below), so the hinge goes where that turn opens the door
# into the room rather than through the cupboard.
FIRST_TURN = {"Door4": -90, "Door5": -90, "Door6": -90, "Door7": 90, "Door9": 90}
CLOSETS = [  # name, tag, its open button's handler, centre of its front, the way out into the room
    ("FoyerCupboard", "Door4", "OnOpen3", (-2.4, 4.9), (1, 0)),
    ("HallCupboard", "Door5", "OnOpen4", (3.0, 0.6), (0, 1)),
    ("BedroomCloset", "Door6", "OnOpen5", (10.6, 4.4), (0, -1)),
    ("CoatCupboard", "Door7", "OnOpen6", (-2.4, 7.0), (1, 0)),
    ("LinenCupboard", "Door9", "OnOpen7", (2.4, 4.9), (-1, 0)),
]


def closet(name, tag, front, out):
    """A cupboard 0.6 deep against a wall, and its door (name + "Door")
    across its front. At world y `yaw` a door's leaf runs from the hinge
    along (cos, -sin) and the first turn of its button swings the leaf onto
    local z, so local z points out of the cupboard for a -90 turn and into
    it for +90."""
    turn = FIRST_TURN[tag]
    yaw = math.degrees(math.atan2(out[0], out[1]) if turn < 0 else math.atan2(-out[0], -out[1]))
    a = math.radians(yaw)
    hinge = (front[0] - 0.55 * math.cos(a), front[1] + 0.55 * math.sin(a))
    back = 1 if turn > 0 else -1  # local z of the cupboard's inside
    shell = [box("Back", [0.55, 1.15, back * 0.6], [1.2, 2.3, 0.05], DARK_WOOD, "wood", layer="Walls"),
             box("SideA", [-0.05, 1.15, back * 0.3], [0.05, 2.3, 0.6], DARK_WOOD, "wood", layer="Walls"),
             box("SideB", [1.15, 1.15, back * 0.3], [0.05, 2.3, 0.6], DARK_WOOD, "wood", layer="Walls"),
             box("Top", [0.55, 2.325, back * 0.3], [1.3, 0.05, 0.65], DARK_WOOD, "wood", layer="Walls")]
    return [{"name": name, "position": [round(hinge[0], 4), 0, round(hinge[1], 4)], "rotation": [0, round(yaw, 4), 0],
             "children": shell},
            door_x(name + "Door", tag, round(hinge[0], 4), round(hinge[1], 4), rest_y=round(yaw, 4), pushed=False,
                   color=(0.42, 0.3, 0.2))]


for name, tag, _, front, out in CLOSETS:
    objects += closet(name, tag, front, out)

# The main door: two key locks, the plank across it and the chain.
objects.append({"name": "MainDoor", "position": [-0.6, 0, 8.88], "components": [
    {"type": "AnimationGraph", "controller": "MainDoor"}, {"type": "AudioSource", "clip": "lock_unlock"},
    {"type": "MainDoor", "key": "Player/FirstPersonCharacter/KeyInHand", "silverKey": "Player/FirstPersonCharacter/SilverKeyInHand",
     "hammerKey": "Player/FirstPersonCharacter/HammerInHand", "axeKey": "Player/FirstPersonCharacter/GoldenLockKeyInHand",
     "ads": "Ads", "gameEndPanel": "Canvas/LevelComplete", "player": "Player"}],
    "children": [
        {"name": "Leaf", "position": [0.6, 1.15, 0], "scale": [1.2, 2.3, 0.08],
         "components": [{"type": "BoxCollider"}, mesh("box", [0.36, 0.2, 0.14], "wood", [1, 2])]},
        {"name": "Lock1", "tag": "Lock1", "position": [0.95, 1.35, -0.08], "scale": [0.1, 0.14, 0.06],
         "components": [{"type": "BoxCollider", "size": [1.5, 1.2, 2]}, mesh("box", [0.85, 0.7, 0.3], "metal", emission=0.2)]},
        {"name": "Lock2", "tag": "Lock2", "position": [0.95, 0.85, -0.08], "scale": [0.1, 0.14, 0.06],
         "components": [{"type": "BoxCollider", "size": [1.5, 1.2, 2]}, mesh("box", [0.75, 0.75, 0.8], "metal", emission=0.2)]},
        {"name": "Plank", "tag": "Plank", "position": [0.6, 1.85, -0.1], "rotation": [0, 0, 6], "scale": [1.6, 0.18, 0.05],
         "components": [{"type": "BoxCollider"}, mesh("box", WOOD, "wood")]},
        {"name": "Chain", "tag": "goldenlock", "position": [0.3, 1.1, -0.1], "scale": [0.12, 0.5, 0.04],
         "components": [{"type": "BoxCollider"}, mesh("box", [0.55, 0.55, 0.5], "metal", emission=0.1)]}]})

# ---------------------------------------------------------------- enemies
def crone(name, pos, waypoint, spawns):
    """A Crone; a revival puts her back at the farther of her own spawns."""
    comps = [{"type": "AnimationGraph", "controller": "Crone"},
             {"type": "NavAgent", "speed": 1, "stoppingDistance": 0.5, "radius": 0.35, "height": 1.8, "angularSpeed": 360},
             {"type": "RigidBody", "isKinematic": True, "useGravity": False},
             {"type": "SphereCollider", "isTrigger": True, "radius": 0.6, "center": [0, 0.9, 0]},
             {"type": "AudioSource", "clip": "enemy_attack"}, {"type": "BaseOffsetHandler"},
             {"type": "EnemyController", "lookRadius": 2.5, "attackRadius": 4, "target": "Player", "waypoints": waypoint,
              "playerfalling": name + "/Fall", "watchVideo": "Canvas/WatchVideo", "pausePanel": "Canvas/PausePanel",
              "youDied": "Canvas/DeathPanel", "crones": [name],
              "spawnPoints": ["Spawns/" + sp for sp in spawns], "ads": "Ads"}, dict(CRONE_VOICE, **CRONE_FLOORS)]
    return {"name": name, "tag": "Enemy", "position": list(pos), "components": comps, "children": [
        {"name": "Body", "position": [0, 0.85, 0], "scale": [0.6, 0.85, 0.6], "components": [mesh("capsule", [0.3, 0.28, 0.25])]},
        {"name": "Head", "position": [0, 1.62, 0.05], "scale": [0.34, 0.34, 0.34], "components": [mesh("sphere", [0.72, 0.68, 0.6])]},
        {"name": "EyeLeft", "position": [-0.07, 1.66, 0.2], "scale": [0.05, 0.05, 0.03], "components": [mesh("sphere", [0.9, 0.1, 0.05], emission=1)]},
        {"name": "EyeRight", "position": [0.07, 1.66, 0.2], "scale": [0.05, 0.05, 0.03], "components": [mesh("sphere", [0.9, 0.1, 0.05], emission=1)]},
        {"name": "Fall", "components": [{"type": "AudioSource", "clip": "falling_body", "spatialBlend": 0}]}] + crone_sounds()}


def waypoint(name, pos, nxt, active=True):
    o = {"name": name, "tag": "waypoints", "layer": "Ignore Raycast", "position": list(pos), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 2, 0.8]},
        {"type": "Waypoints", "nxtpoint": "Patrols/" + nxt, "nextpoint": "Patrols/" + nxt}]}
    if not active:
        o["active"] = False
    return o


HALL_Z = 1.6
HALL_WEST = [-7.8, 1, HALL_Z]
# Before her round the hall Crone paces between the kitchen's far corner and
# the hall's east end, under the failing bulb: a player stepping out of the
# porch sees her eight metres off, and she comes no nearer the porch door
# than the hall's east third until her pacing is done, over a minute in.
PACE_KITCHEN = [(3.6, 8.1), (3.7, 7.8), (3.6, 7.5), (3.8, 8.0), (3.7, 7.6)]
PACE_HALL = [(8.2, 0.8), (8.3, 1.1), (8.2, 0.6), (8.3, 1.0), (8.2, 0.9)]
PACE = [p for pair in zip(PACE_KITCHEN, PACE_HALL) for p in pair]
CRONE_START = [PACE[0][0], 0, PACE[0][1]]
pacing = [waypoint("Pace%d" % k, [x, 1, z], "Pace%d" % (k + 1) if k + 1 < len(PACE) else "HallWest", active=k == 0)
          for k, (x, z) in enumerate(PACE)]
objects.append({"name": "Patrols", "children": pacing + [
    # The hall's west end keeps clear of the living and bathroom doors'
    # volumes, so that turning there pushes neither; the east end turns her
    # through the kitchen door.
    waypoint("HallWest", HALL_WEST, "HallEast", active=False),
    waypoint("HallEast", [7, 1, HALL_Z], "KitchenPass", active=False),
    waypoint("KitchenPass", [6, 1, 6], "HallWest", active=False),
    waypoint("LivingA", [-8, 1, 5], "LivingB", active=False), waypoint("LivingB", [-7.5, 1, 8], "LivingA", active=False),
    waypoint("CellarA", [-17, BASE + 1, -2], "CellarB"), waypoint("CellarB", [-17, BASE + 1, 4.5], "CellarA", active=False),
    waypoint("BedA", [11, 1, 0.5], "BedB"), waypoint("BedB", [12, 1, 4], "BedA", active=False)]})
objects.append({"name": "Spawns", "children": [{"name": "Kitchen", "position": [7, 0, 7]},
                                               {"name": "LivingRoom", "position": [-8, 0, 8]},
                                               {"name": "Basement", "position": [-18, BASE, -3]},
                                               {"name": "BasementNorth", "position": [-19, BASE, 6]},
                                               {"name": "Bedroom", "position": [12, 0, -1]},
                                               {"name": "BedroomEast", "position": [13.3, 0, 1.5]}]})
objects.append(crone("Crone", CRONE_START, "Patrols/HallEast", ["Kitchen", "LivingRoom"]))
objects.append(crone("CroneBasement", [-17, BASE, -2], "Patrols/CellarB", ["Basement", "BasementNorth"]))
objects.append(crone("CroneUpstairs", [11, 0, 0.5], "Patrols/BedB", ["Bedroom", "BedroomEast"]))
objects.append({"name": "EnemyMarker", "position": HALL_WEST})

# Checkpoints: stepping into the foyer takes the hall Crone away and sets
# her walking the living room; the cellar's far end brings the cellar Crone
# back on its two points; the bedroom's corner brings the bedroom Crone.
objects.append(trigger("FoyerCheckpoint", [0.35, 1, 3.6], [2.4, 2, 0.6], [
    {"type": "CheckPoint2", "Enemy": "Crone", "Enemyobj": "Crone", "spwanPoint2": "Spawns/LivingRoom",
     "Destination": "Patrols/LivingA", "waypoint": "Patrols/LivingA"}]))
objects.append(trigger("CellarCheckpoint", [-17, BASE + 1, -3], [1.5, 2, 1.5], [
    {"type": "CheckPoint3", "Enemy": "CroneBasement", "Enemyobj": "CroneBasement", "spwanPoint2": "Spawns/Basement",
     "Destination": "Patrols/CellarA", "waypoint1": "Patrols/CellarA", "waypoint": "Patrols/CellarB"}]))
objects.append(trigger("BedroomCheckpoint", [10.5, 1, -1.5], [1, 2, 1], [
    {"type": "CheckPoint1", "Enemy": "CroneUpstairs", "Enemyobj": "CroneUpstairs", "spwanPoint1": "Spawns/Bedroom",
     "Destination": "Patrols/BedA", "bookimg": "Canvas/Hints/HammerHint", "keyimg": "Canvas/Hints/KeyholeHint",
     "pbarBg": "Canvas/ProgressBg", "fillArea": "Canvas/ProgressBg/Fill"}]))



def hiding_locker(name, pos, rotation_y, hide_btn, unhide_btn):
    """A metal locker to hide in: first child the inside, second the
    outside; the spot in front offers the hide button."""
    o = {"name": name, "position": list(pos), "children": [
        {"name": "Inside", "position": [0.05, 0.95, 0]}, {"name": "Outside", "position": [-0.95, 0.95, 0]},
        {"name": "Spot", "layer": "Ignore Raycast", "position": [-0.95, 1, 0], "components": [
            # The spot reaches just into the inside: stepping in by the hide
            # button must not count as leaving it, which would withdraw the
            # way out the button has just shown. It stops short of the
            # locker's walls and of its volume, so it overlaps neither.
            {"type": "BoxCollider", "isTrigger": True, "center": [0.115, 0, 0], "size": [1.13, 2, 0.9]},
            {"type": "HidingScript", "hideBtn1": hide_btn, "unhideBtn": unhide_btn, "enemyAnim1": "Crone",
             "enemyAnim2": "CroneBasement", "enemyAnim3": "CroneUpstairs", "scream": name + "/Spot"},
            {"type": "AudioSource", "clip": "scream", "spatialBlend": 0}]},
        {"name": "Volume", "layer": "Ignore Raycast", "position": [0.05, 1, 0], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 2, 0.6]}, {"type": "LockerHidingTrigger", "player": "Player"}]},
        box("Back", [0.48, 1.05, 0], [0.05, 2.1, 1], [0.4, 0.47, 0.44], "metal"),
        box("SideNorth", [0.05, 1.05, 0.5], [0.9, 2.1, 0.05], [0.4, 0.47, 0.44], "metal"),
        box("SideSouth", [0.05, 1.05, -0.5], [0.9, 2.1, 0.05], [0.4, 0.47, 0.44], "metal"),
        box("Roof", [0.05, 2.12, 0], [0.9, 0.05, 1], [0.4, 0.47, 0.44], "metal")]}
    if rotation_y:
        o["rotation"] = [0, rotation_y, 0]
    return o


# A locker in the porch, by the door to the hall, and the wardrobe-locker
# in the bedroom.
objects.append(hiding_locker("PorchLocker", [1.0, 0, -1.0], 0, "Canvas/PorchHideBtn", "Canvas/PorchUnhideBtn"))
objects.append(hiding_locker("HidingLocker", [13.5, 0, -1.2], 0, "Canvas/HideBtn", "Canvas/UnhideBtn"))

# ------------------------------------------------------------------ scares
objects.append({"name": "Ghost", "position": [-7.6, 0, -3.8], "children": [
    {"name": "Body", "position": [0, 0.85, 0], "scale": [0.5, 0.85, 0.5], "components": [mesh("capsule", [0.85, 0.85, 0.9], emission=0.4)]},
    {"name": "Head", "position": [0, 1.75, 0], "scale": [0.3, 0.3, 0.3], "components": [mesh("sphere", [0.9, 0.9, 0.95], emission=0.5)]}]})
objects.append({"name": "BathMirrorDoor", "position": [-4.05, 0, -1.3], "rotation": [0, 60, 0], "components": [
    {"type": "ClipPlayer", "clips": ["GhostDoorAnimation"]}, {"type": "AudioSource", "clip": "door_slam", "spatialBlend": 0.5}],
    "children": [box("Leaf", [-0.03, 1.1, -0.5], [0.06, 2.2, 1], [0.62, 0.48, 0.36], "wood", solid=False, layer=None)]})
objects.append(trigger("BathSlam", [-6, 1, -0.8], [1.6, 2, 0.6], [
    {"type": "GhostDoorClose", "doorCloseAnim": "BathMirrorDoor", "doorclosesound": "BathMirrorDoor", "ghost": "Ghost",
     "laughSound": "BathSlam"}, {"type": "AudioSource", "clip": "laugh"}]))
objects.append(trigger("StairGhost", [-10, 0.2, 1.5], [1, 2, 2], [
    {"type": "FloatingGhost", "blackOut": "Canvas/BlackOut", "ghost": "StairFigure", "scream": "StairGhost"},
    {"type": "AudioSource", "clip": "scream", "spatialBlend": 0}]))
objects.append({"name": "StairFigure", "active": False, "position": [-13.5, BASE, 1.5], "children": [
    {"name": "Body", "position": [0, 0.85, 0], "scale": [0.45, 0.85, 0.45], "components": [mesh("capsule", [0.2, 0.2, 0.22])]}]})
objects.append(trigger("StairSqueak", [-12, -1.2, 1.5], [1, 2, 2], [
    {"type": "SqueekingSound"}, {"type": "AudioSource", "clip": "squeak"}]))
objects.append(trigger("StairHint", [-9.6, 1, 1.5], [0.8, 2, 2], [{"type": "StairTriggerScript", "text": "Canvas/Hints/StairText"}]))
objects.append(trigger("BedroomKnock", [8.3, 1, 1.85], [0.8, 2, 1.2], [
    {"type": "KnockingDoor", "knockingdoorAnim": "BedroomKnockClip"}, {"type": "AudioSource", "clip": "knock"}]))
objects.append({"name": "BedroomKnockClip", "components": [{"type": "ClipPlayer", "clip": "Knock"}]})

# Save points: checkpoints that remember where the player was, and the
# slot buttons of the pause panel.
objects.append(trigger("SavePointHall", [-3.5, 1, 1.5], [0.6, 2, 3], [{"type": "PrefSetTrigger"}]))
objects.append(trigger("SavePointBasement", [-17, BASE + 1, 0], [2, 2, 1], [{"type": "PrefSetTrigger"}]))
objects.append(ambience("ambience_house", 0.6))
objects.append(chase_music(("Crone", "CroneBasement", "CroneUpstairs")))
# The music's jolt under the scares that make a sound of their own.
objects += [stinger(cue) for cue in ("BathSlam", "StairGhost", "BedroomKnock")]
objects.append({"name": "GameManager", "components": [
    {"type": "GameManager", "player": "Player", "startText": "Canvas/StartText"}]})

# ------------------------------------------------- player and on-screen UI
# The shared player (with its camera, in-hand models and menus) and the
# shared screen, from the prefab library; the house adds what only it has and
# binds the context buttons to its own props.
def calls(*rows):
    """Button listeners from (target, method[, arg]) rows."""
    return [dict(zip(("target", "method", "arg"), r)) for r in rows]


def click(*rows):
    return {"type": "Button", "onClick": calls(*rows)}


def rebind(name, *rows):
    return on(name, components=[click(*rows)])


START = [0, 0.9, -2.2]
P = "Player/FirstPersonCharacter/"
PCN = "PlayerController."
player = {"prefab": "Player", "position": list(START), "components": [
    # The look ray also finds the walls (so nothing is picked through them)
    # and the doors, which stand on the layer the navigation bake leaves out.
    {"type": "PlayerController", "layerToInteract": ["Default", "Walls", "NavIgnored"], "rayLength": 5,
     "crone": "Crone", "enemy": "Crone", "lidAnim": "Toilet/Lid", "remainingNails": "Canvas/NailsRemaining",
     "nailFireBtn": "Canvas/Buttons/FireBtn",
     # One safe key and one hammer in this house: both names hold the same model.
     "silverKey1": P + "SafeKeyInHand", "hammer2": P + "HammerInHand"},
    {"type": "FirstPersonController", "enemyAC": "Crone", "enemy": "EnemyMarker"},
    {"type": "UnlockScrew", "fan": "Vent/Fan", "codeFile": "book"},
    {"type": "LoadSave", "ZeroPosition": list(START),
     "ButtonsSaved": ["Canvas/PausePanel/Save%d/Text" % i for i in range(3)]},
    # The used-up scares a save slot remembers: the bedroom's knocking.
    {"type": "SavedTriggers", "TriggerObjects": ["BedroomKnock"], "TagTrigger": "Save",
     "_NumsSaveds": [{"SaveTrig": [0]}, {"SaveTrig": [0]}, {"SaveTrig": [0]}]},
    dict({"type": "FootStepSound", "RayGo": "Player", "AS": "Player/Steps", "dist": 1.4, "PitchWalk": 1, "PitchRun": 1.3},
         **{"clips" + tag: ["%s_%d" % (clip, i) for i in range(1, 5)]
            for tag, clip in sorted(SURFACES.values())})],
    "children": [on("FirstPersonCharacter", [
        on("NailGunInHand", components=[{"type": "ClipPlayer", "clip": "NailRecoil"},
                                        {"type": "AudioSource", "clip": "nail_gun", "spatialBlend": 0}])]),
        # The steps have a source of their own, at the feet: the body's own
        # source is the pick-up and door sounds'.
        {"name": "Steps", "position": [0, -0.9, 0],
         "components": [{"type": "AudioSource", "spatialBlend": 0, "volume": 0.6}]}]}


def show(path, on_):
    return (path, "Entity.SetActive", on_)


def locker_calls(locker, hide_name, unhide_name):
    """The listeners of each locker's pair: hiding swaps its button for the
    way out, leaving swaps them back."""
    hide, unhide = "Canvas/" + hide_name, "Canvas/" + unhide_name
    return ([(locker + "/Spot", "HidingScript.OnHide1"), show(unhide, True), show(hide, False)],
            [(locker + "/Spot", "HidingScript.OnUnHide1", locker + "/Outside"), show(unhide, False), show(hide, True)])


def label(name, text, anchor, pos, size, font=30, color=(1, 0.92, 0.8, 1), active=False):
    o = {"name": name, "components": [
        {"type": "UiRect", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size},
        {"type": "Text", "text": text, "fontSize": font, "color": list(color), "alignment": "center"}]}
    if not active:
        o["active"] = False
    return o


def panel_button(name, text, pos, rows, color=(0.25, 0.05, 0.05, 0.95), width=260, font=30, height=70):
    return {"name": name, "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": pos, "sizeDelta": [width, height]},
        {"type": "Image", "color": list(color)}, click(*rows)],
        "children": [label("Text", text, [0.5, 0.5], [0, 0], [width, 70], font, active=True, color=(1, 1, 1, 1))]}


def side_button(name, text, y, rows):
    """A button of the right-hand column, like the shared screen's own."""
    return {"name": name, "active": False, "components": [
        {"type": "UiRect", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-170, y], "sizeDelta": [220, 70]},
        {"type": "Image", "color": [0.08, 0.07, 0.06, 0.85]}, click(*rows)],
        "children": [{"name": "Text", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": text, "fontSize": 30, "color": [1, 1, 1, 1], "alignment": "center"}]}]}


CRONES = ("Crone", "CroneBasement", "CroneUpstairs")
buttons = on("Buttons", [
    rebind("pickUpBtn", ("Player", PCN + "OnPickUp")),
    rebind("pickUpKey2Btn", ("Player", PCN + "OnPickUp")),
    # The gate key turns in the basement exit's lock as it is taken.
    rebind("pickupMainGatekeyBtn", ("Player", PCN + "OnPickUpGateKey"), ("BasementExit", "BasementDoor.UnlockLock2")),
    rebind("toiletLidBtn", ("Player", PCN + "OnLidOpenBtn")),
    # The bag is taken, not only opened: it leaves the porch table.
    rebind("BagPickUpBtn", ("Player", PCN + "OnBagPickUp"), show("Bag", False)),
    rebind("goldkeydropbtn", ("Player", PCN + "OnGoldKeyDrop", "Dresser/Drawer/Key1")),
    rebind("MainGatedropBtn", ("Player", PCN + "OnGateKeyDrop", "GateKey")),
    # A key used on its lock is gone from the hand: its drop button goes too,
    # or a press would lay the used key down again.
    rebind("UnlockBtn", ("MainDoor", "MainDoor.UnlockLock1", "MainDoor/Lock1"), ("MainDoor", "AudioSource.Play"),
           show("Canvas/Buttons/goldkeydropbtn", False)),
    rebind("UnlockKey2Btn", ("MainDoor", "MainDoor.UnlockLock2", "MainDoor/Lock2"), ("MainDoor", "AudioSource.Play")),
    rebind("UnlockPlankBtn", ("MainDoor", "MainDoor.UnlockPlank", "MainDoor/Plank")),
    rebind("UnlockGoldlockBtn", ("MainDoor", "MainDoor.UnlockChain", "MainDoor/Chain"),
           show("Canvas/Buttons/GoldlockdropBtn", False)),
    rebind("UnlockSafekeyBtn", ("Safe", "SafeUnlock.OnSafeUnlock")),
    rebind("UnlockFileBtn", ("BasementExit", "BasementDoor.Unlockpannel")),
    rebind("UnlockWireBtn", ("BasementExit", "BasementDoor.UnlockElecticLock")),
    rebind("Unlockhamer1Btn", ("BasementExit", "BasementDoor.UnLockPlanks")),
    rebind("UnlockkeyholeBtn", ("BedroomDoor/Keyhole", "FirstFloorMD.OnUnlockKeyhole")),
    rebind("UnlockScrew", ("Player", "UnlockScrew.OnUnlockScrew")),
    rebind("UnlockBlockageBtn", ("Toilet", "ToiletPlunger.OnUnlockBlockage")),
    rebind("unlockGearBtn", ("GearBox", "GearBox.OnGearUnlock")),
    rebind("openBtn", ("LivingDoor", "AnimationController.OnOpen")),
    rebind("openBtn1", ("KitchenDoor", "AnimationController.OnOpen1")),
    rebind("openBtn2", ("BathDoor", "AnimationController.OnOpen2")),
    rebind("H_DoorBtn", ("BedroomDoor", "AnimationController.OnH_Door")),
] + [rebind("openBtn%d" % (3 + i), (name + "Door", "AnimationController." + handler))
     for i, (name, _, handler, _, _) in enumerate(CLOSETS)] + [
    rebind("openDrawerBtn", ("Dresser/Drawer", "DrawerScript.OnOpenDrawer"), ("Dresser/Drawer", "AudioSource.Play")),
    rebind("closeDrawerBtn", ("Dresser/Drawer", "DrawerScript.OnCloseDrawer"), ("Dresser/Drawer", "AudioSource.Play")),
    rebind("hammerdropbtn", ("Player", PCN + "OnHammerDrop", "Hammer")),
    rebind("GoldlockdropBtn", ("Player", PCN + "onGoldenLockKeyDrop", "Safe/GoldenLockKey")),
    # The nail gun's fire button under the name the walkthroughs watch for
    # (the player record's nailFireBtn points here).
    side_button("FireBtn", "Fire", 60, [("Player", PCN + "OnFireBtn")]),
])
full = {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
canvas = {"prefab": "PlayerCanvas", "children": [
    buttons,
    # A saved slot's label is the date and time ("Saved: 12/24/2026 05:58:16"):
    # the smaller type keeps it on one line inside the button. One under
    # another, they fit a portrait phone's width.
    on("PausePanel", [panel_button("Save%d" % i, "Save slot %d" % (i + 1), [0, -135 - 72 * i], [("Player", "LoadSave.PlayerSaved", i)],
                     color=(0.12, 0.1, 0.1, 0.95), width=360, font=22, height=60) for i in range(3)]),
    # Whichever Crone made the catch, the revival resets all three.
    on("WatchVideo", [on("WatchBtn", components=[click(*[(c, "EnemyController.OnWatchVideo") for c in CRONES])])]),
    on("InventoryButton", components=[{"type": "ClipPlayer", "clip": "BagPulse"}]),
    rebind("HideBtn", *locker_calls("HidingLocker", "HideBtn", "UnhideBtn")[0]),
    rebind("UnhideBtn", *locker_calls("HidingLocker", "HideBtn", "UnhideBtn")[1]),
    # The porch locker's own pair, where the shared screen's pair stands.
    side_button("PorchHideBtn", "Hide", 40, locker_calls("PorchLocker", "PorchHideBtn", "PorchUnhideBtn")[0]),
    side_button("PorchUnhideBtn", "Leave", 40, locker_calls("PorchLocker", "PorchHideBtn", "PorchUnhideBtn")[1]),
    # Panels are canvases of their own, over the HUD (2; the Escape menu 3).
    {"name": "LevelComplete", "active": False, "components": [{"type": "Canvas", "sortOrder": 2}, full,
                                                             {"type": "Image", "color": [0, 0, 0, 0.85]}],
     "children": [label("Title", "YOU GOT OUT", [0.5, 0.5], [0, 130], [700, 110], font=80, color=(0.9, 0.85, 0.6, 1), active=True),
                  label("Subtitle", "The house lets you go... for now.", [0.5, 0.5], [0, 40], [700, 50], active=True),
                  panel_button("ContinueBtn", "Continue", [-150, -90], [("Crone", "EnemyController.OnLevelCompleteContinue")]),
                  panel_button("MenuBtn", "Main menu", [150, -90], [("Crone", "EnemyController.OnMainMenu")],
                               color=(0.12, 0.1, 0.1, 0.95))]},
    {"name": "BlackOut", "active": False, "components": [dict(full), {"type": "Image", "color": [0, 0, 0, 1]}]},
    label("StartText", "Get out of the house. Find the keys.", [0.5, 0.8], [0, 0], [700, 60], font=36),
    # The house's own hints join the look's, above the aim and clear of the
    # joystick, the bag and the offered buttons: shown together they stack.
    on("Hints", [label("StairText", "The cellar. Mind the stairs.", [0.5, 0.5], [0, 125], [700, 50]),
                 label("HammerHint", "Something heavy lies on the bed.", [0.5, 0.5], [0, 125], [700, 50]),
                 label("KeyholeHint", "The bedroom is locked: find its key.", [0.5, 0.5], [0, 125], [700, 50])]),
    {"name": "ProgressBg", "active": False, "components": [
        {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -40], "sizeDelta": [400, 16]},
        {"type": "Image", "color": [0.1, 0.1, 0.1, 0.8]}],
     "children": [{"name": "Fill", "active": False, "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.75, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
         {"type": "Image", "color": [0.7, 0.1, 0.05, 1]}]}]},
]}

# The consent question, asked once; its answer starts the advertising
# service that the revival offer and the exit's interstitial need.
fixture = json.load(open(os.path.join(ROOT, "assets/scenes/fixtures/enemy_house.json")))
gdpr = next(c for c in next(o for o in fixture["objects"] if o["name"] == "Canvas")["children"] if c["name"] == "GdprMenu")
gdpr = copy.deepcopy(gdpr)
gdpr["components"].insert(0, {"type": "Canvas", "sortOrder": 2})  # over the HUD, as the panels are
title = next(c for c in gdpr["children"] if c["name"] == "Title")["components"]
title[0]["sizeDelta"], title[1]["fontSize"] = [700, 100], 48  # within a portrait phone's width
canvas["children"].append(gdpr)
objects.append({"name": "Consent", "components": [{"type": "Gdpr", "GDPRmenu": "Canvas/GdprMenu"}]})
objects.append({"name": "Ads", "components": [{"type": "bannerads"}]})

anim = {"clips": dict(flicker_clips), "controllers": {}}
anim["clips"].update({
    "BagPulse": {"length": 0.8, "loop": True},
    "MainDoorOpen": {"length": 1.5, "keys": [{"t": 0, "rotation": [0, 0, 0]}, {"t": 1.5, "rotation": [0, -100, 0]}]},
    "BasementExitOpen": {"length": 2, "keys": [{"t": 0, "position": [-17, BASE, 6.92]}, {"t": 2, "position": [-15.8, BASE, 6.92]}]},
    "LidOpen": {"length": 0.6, "keys": [{"t": 0, "rotation": [0, 0, 0]}, {"t": 0.6, "rotation": [-95, 0, 0]}]},
    "GearSpin": {"length": 1, "loop": True, "keys": [{"t": 0, "rotation": [90, 0, 0]}, {"t": 1, "rotation": [90, 360, 0]}]},
    "ShutterUp": {"length": 4, "keys": [{"t": 0, "position": [6, 1.0, 8.42]}, {"t": 4, "position": [6, 2.45, 8.42]}]},
    "SafeOpen": {"length": 1.2, "keys": [{"t": 0, "rotation": [0, 0, 0]}, {"t": 1.2, "rotation": [0, 110, 0]}]},
    "WireCut": {"length": 0.5, "keys": [{"t": 0, "position": [-0.95, 1.0, -0.12]}, {"t": 0.5, "position": [-0.95, 0.3, -0.12]}]},
    "Knock": {"length": 0.6, "loop": True},
    "NailRecoil": {"length": 0.2, "keys": [{"t": 0, "position": [0.25, -0.28, 0.45]}, {"t": 0.1, "position": [0.25, -0.26, 0.38]},
                                            {"t": 0.2, "position": [0.25, -0.28, 0.45]}]},
    "GhostDoorAnimation": {"length": 0.35, "keys": [{"t": 0, "rotation": [0, 60, 0]}, {"t": 0.35, "rotation": [0, 0, 0]}]},
})
anim["controllers"]["MainDoor"] = {"parameters": {"isUnlocked": False}, "default": "Shut",
                                   "states": {"Shut": {}, "Open": {"clip": "MainDoorOpen"}},
                                   "transitions": [{"from": "Shut", "to": "Open", "when": {"isUnlocked": True}}]}
anim["controllers"]["BasementExit"] = {
    "parameters": {"hasCode": False, "IsWireLockOff": False, "IsLock2Done": False, "Plank1removed": False},
    "default": "Barred", "states": {"Barred": {}, "Open": {"clip": "BasementExitOpen"}},
    "transitions": [{"from": "Barred", "to": "Open",
                     "when": {"hasCode": True, "IsWireLockOff": True, "IsLock2Done": True, "Plank1removed": True}}]}

scene = {"name": "House",
         "prefabLibrary": ["scenes/prefabs/ui.json", "scenes/prefabs/player.json", "scenes/prefabs/props.json"],
         "environment": {"ambient": [0.018, 0.017, 0.022], "fogColor": [0.005, 0.005, 0.008], "fogDensity": 0.09},
         "animation": anim,
         "objects": objects + [player, canvas]}
with open(OUT_SCENE, "w") as f:
    json.dump(scene, f)


# ------------------------------------------------------------ walkthrough
from walk import HOUSE_PANEL, Walk  # noqa: E402


def world_of(path):
    """World position of an object of this file, by its path (rotations of
    the parents about y only, which is all the props use)."""
    names = path.split("/")
    o = next(x for x in objects if x["name"] == names[0])
    chain = [o]
    for n in names[1:]:
        o = next(c for c in o.get("children", []) if c["name"] == n)
        chain.append(o)
    pos = [0.0, 0.0, 0.0]
    for o in reversed(chain):
        p = o.get("position", [0, 0, 0])
        pos = [p[0] + pos[0], p[1] + pos[1], p[2] + pos[2]]
        r = o.get("rotation", [0, 0, 0])
        if o is not chain[0]:
            pass
        parent = chain[chain.index(o) - 1] if chain.index(o) > 0 else None
        if parent and parent.get("rotation"):
            a = math.radians(parent["rotation"][1])
            lx, lz = pos[0], pos[2]
            pos = [lx * math.cos(a) + lz * math.sin(a), pos[1], -lx * math.sin(a) + lz * math.cos(a)]
    return pos


def porch(w):
    w.note("the bag brings the inventory button; the torch goes into it by looking; the battery charges it")
    w.offer(world_of("Bag"), "BagPickUpBtn")
    w.expect(shown=["Canvas/InventoryButton"], hidden=["Bag"])
    w.take(world_of("FlashLight"), "FlashLight")
    w.offer(world_of("Battery"), "pickUpBatteryBtn")
    w.expect(field={"Player/PlayerController.hasBattery": True})
    w.press("Canvas/InventoryButton")
    w.slot(0)
    w.press("Canvas/Buttons/FlashSwitch/On")
    w.wait(0.5)
    w.expect(field={"Player/FirstPersonCharacter/Flashlight/Light.enabled": True, "Player/PlayerController.hasFlash": True})


def house(w, hooks=None):
    """The puzzle chain from the hall to the main door; hooks maps a place
    on the way to steps of the enemy's run inserted there."""
    hooks = hooks or {}
    s = w.steps
    w.note("into the hall: the porch door stays open behind")
    w.walk(0, 1.9)
    w.wait(3.2)
    w.expect(tag={"PorchDoor": "Untagged"})

    w.note("the living room door; the plunger by the wall; the golden key in the dresser drawer")
    w.walk(-6.05, 1.9)
    w.offer([-6.05, 1.1, 3.0], "openBtn")
    w.wait(0.6)
    w.walk(-6.05, 4.6)
    w.take(world_of("Plunger"), "Plunger")
    w.walk(-5.0, 7.8)
    w.offer([-3.78, 0.7, 7.8], "openDrawerBtn")
    w.expect(field={"Dresser/Drawer/DrawerScript.drawerClosed": False})
    w.offer([-4.0, 0.66, 7.7], "pickUpBtn")
    w.expect(field={"Player/PlayerController.hasKey1": True}, hidden=["Dresser/Drawer/Key1"],
             shown=["Canvas/Hints/TakeNote"], widget={"Canvas/Hints/TakeNote": {"text": "In your hand: the golden key"}})

    w.note("the main door: the golden key opens its first lock")
    w.route((-6.05, 4.6), (-6.05, 1.6))
    if "hall" in hooks:
        hooks["hall"](w)
    w.route((0.35, 1.6), (0.35, 7.6))
    w.offer(world_of("MainDoor/Lock1"), "UnlockBtn")
    w.expect(field={"MainDoor/MainDoor.isLock1Unlocked": True, "Player/PlayerController.keyInHand": False},
             hidden=["MainDoor/Lock1", "Canvas/Buttons/goldkeydropbtn"])
    w.look(world_of("MainDoor/Lock2"), {"shown": ["Canvas/Hints/mainDoorKeyTxt"]})
    w.look(world_of("MainDoor/Plank"), {"shown": ["Canvas/Hints/hammer1Text"]})
    w.note("the two hints stay up together, one line above the other")
    w.frames(1)
    w.expect(shown=["Canvas/Hints/mainDoorKeyTxt"], field={"Canvas/Hints/hammer1Text/UiRect.anchoredPosition": [0, 125],
                                                          "Canvas/Hints/mainDoorKeyTxt/UiRect.anchoredPosition": [0, 175]})

    w.note("the bathroom: the lid lifted, the plunger clears the blockage and frees a gear")
    w.route((0.35, 1.2), (-6.05, 1.2))
    w.offer([-6.05, 1.1, 0.0], "openBtn2")
    w.wait(0.6)
    w.route((-6.05, -2.2), (-5.0, -3.2))
    w.offer([-5.0, 0.46, -4.35], "toiletLidBtn")
    w.wait(0.7)
    w.slot(1)
    w.expect(field={"Player/PlayerController.hasplunger": True})
    w.offer([-5.0, 0.4, -4.35], "UnlockBlockageBtn")
    w.until(hidden=["Toilet/GearKey"])
    w.expect(hidden=["Toilet/Blockage"], field={"Player/Inventory.mItems": ["FlashLight", "Plunger", "Toilet/GearKey"]})

    w.note("the kitchen: the screwdriver on the table, the gear into the gear box, the shutter rises on the silver key")
    w.route((-6.05, -2.2), (-6.05, 1.2), (4.4, 1.6))
    w.note("a spare battery on the hall console fills the torch's bar again")
    w.offer(world_of("Battery (1)"), "pickUpBatteryBtn")
    w.expect(hidden=["Battery (1)"], field={"Player/PlayerController.hasBattery": True})
    w.walk(6.05, 1.2)
    w.offer([6.05, 1.1, 3.0], "openBtn1")
    w.wait(0.6)
    w.walk(6.05, 4.6)
    w.take(world_of("ScrewDriver"), "ScrewDriver")
    w.walk(5.0, 7.3)
    w.slot(2)
    w.offer(world_of("GearBox/EmptySlot"), "unlockGearBtn")
    w.expect(shown=["GearBox/GearInPlace"], hidden=["GearBox/EmptySlot"])
    w.wait(6)
    w.walk(6.0, 7.3)
    w.take(world_of("key2 MD"), "key2 MD")
    w.slot(4)
    w.expect(field={"Player/PlayerController.hasKey2": True})

    w.note("the fan in the kitchen wall: three screws out, and the code book behind it can be taken")
    w.route((7.5, 4.2))
    w.slot(3)
    for i in range(3):
        target = world_of("Vent/Screw%d" % i)
        w.offer([8.8, target[1], target[2]], "UnlockScrew")
    w.frames(2)
    w.expect(hidden=["Vent/Fan", "Player/FirstPersonCharacter/ScrewDriverInHand"], tag={"book": "File"})
    w.take([8.92, 1.9, 4.2], "book")

    w.note("down the cellar stairs")
    w.route((6.05, 4.0), (6.05, 1.5), (-8.6, 1.5))
    w.walk(-14.6, 1.5, floor=BASE)
    w.note("the figure on the stairs: the lights go out three times, and no swipe turns the view in the dark")
    w.until(timeout=10, hidden=["StairGhost"])
    w.walk(-18.3, 1.9)
    w.note("the workbench: the nail gun and its nails, the keyhole key, the safe key and the wire cutter")
    w.take(world_of("Nail Gun"), "Nail Gun")
    w.slot(6)
    w.offer(world_of("Nails"), "pickUpNailBtn")
    w.expect(field={"Player/PlayerController.hasNail": True, "Player/PlayerController.hasNailGun": True},
             shown=["Canvas/Buttons/FireBtn", "Canvas/NailsRemaining"])
    w.slot(6)
    w.offer(world_of("KeyholeKey"), "pickUpkeyholekeyBtn")
    w.expect(field={"Player/PlayerController.haskeyholekey": True})
    w.take(world_of("SafeKey"), "SafeKey")
    w.take(world_of("WireCutter"), "WireCutter")

    w.note("the safe: the safe key opens it on the chain's key")
    w.walk(-15.0, 4.3)
    w.slot(7)
    w.offer(world_of("Safe/SafeLock"), "UnlockSafekeyBtn")
    w.wait(1.4)
    w.offer(world_of("Safe/GoldenLockKey"), "pickUpGoldenLockkeyBtn")
    w.expect(field={"Player/PlayerController.hasGoldlockKey": True}, hidden=["Safe/GoldenLockKey"])

    w.note("the basement exit: the code book on its panel, the wire cut; its planks wait for a hammer")
    w.walk(-17.0, 5.6)
    w.slot(5)
    w.offer(world_of("BasementExit/Pannel"), "UnlockFileBtn")
    w.slot(8)
    w.offer(world_of("BasementExit/FuseBox"), "UnlockWireBtn")
    w.expect(animator={"BasementExit": {"hasCode": True, "IsWireLockOff": True, "Plank1removed": False}},
             hidden=["Player/FirstPersonCharacter/WireCutterInHand", "Player/FirstPersonCharacter/FileInHand"],
             shown=["Canvas/Buttons/UnlockWireBtn"])
    w.look(world_of("BasementExit/PlankTop"), {"shown": ["Canvas/Hints/hammer1Text"]})

    if "cellar" in hooks:
        hooks["cellar"](w)
    w.note("back up the stairs and along the hall: the keyhole key opens the bedroom")
    w.route((-15.5, 1.5))
    w.walk(-8.6, 1.5, floor=0)
    w.walk(7.8, 1.85)
    w.offer(world_of("BedroomDoor/Keyhole"), "UnlockkeyholeBtn")
    w.expect(tag={"BedroomDoor": "HouseDoor"}, field={"Player/PlayerController.haskeyholekey": False})
    w.offer([8.97, 1.2, 1.4], "H_DoorBtn")
    w.wait(0.7)
    w.note("the hammer on the bed")
    w.route((10.4, 1.85), (11.0, 2.0))
    w.take(world_of("Hammer"), "Hammer")
    w.slot(9)
    w.expect(field={"Player/PlayerController.hashammer1": True})
    if "bedroom" in hooks:
        hooks["bedroom"](w)

    w.note("the main door again: the plank off, the chain cut, the silver key in the second lock")
    w.route((10.4, 1.85), (0.35, 1.85), (0.35, 7.6))
    w.offer(world_of("MainDoor/Plank"), "UnlockPlankBtn")
    w.offer(world_of("MainDoor/Chain"), "UnlockGoldlockBtn")
    w.expect(hidden=["Canvas/LevelComplete", "Canvas/Buttons/GoldlockdropBtn"])
    w.offer(world_of("MainDoor/Lock2"), "UnlockKey2Btn")
    s.append({"until": {"shown": ["Canvas/LevelComplete"]}, "timeout": 1})
    w.expect(field={"MainDoor/MainDoor.isPlankUnlocked": True, "MainDoor/MainDoor.isChainUnlocked": True,
                    "MainDoor/MainDoor.isLock2Unlocked": True},
             animator={"MainDoor": {"isUnlocked": True}})


def from_start(w, button, practice):
    """Into the house as a player comes: the stage-select scene's Play or
    Practice button, the loading screen, then the house."""
    w.note("the stage select: " + ("practice, without the Crones" if practice else "play, with the Crones"))
    w.frames(1)
    w.press("Canvas/" + button)
    w.expect(shown=["Canvas/LoadingScreen"], scene="Start", prefs={"BunnyOn": 0 if practice else 1})
    w.until(timeout=2, scene="House")
    w.frames(5)


def house_walkthrough():
    w = Walk(START, HOUSE_PANEL)
    from_start(w, "Practice", True)
    w.note("the porch at night: a dim bulb, a table with a torch, a battery and a bag")
    w.expect(shown=["Player"],
             hidden=["Canvas/InventoryButton", "Crone", "CroneBasement", "CroneUpstairs", "Canvas/LevelComplete"])
    porch(w)
    house(w)
    w.note("the exit's advertisement covers the panel until the player closes it")
    w.until(timeout=5, ads={"showing": "interstitial"})
    w.add({"ads": "close"})
    w.until(ads={"showing": "none"}, shown=["Canvas/LevelComplete"])
    w.note("the panel's continue button goes on to the maze, still in practice")
    w.press("Canvas/LevelComplete/ContinueBtn")
    w.until(timeout=2, scene="OutDoorScene")
    w.frames(2)
    w.expect(prefs={"BunnyOn": 0, "OutterLevelLoaded": 1}, hidden=["Crone"], timeScale=1)
    return {"scene": "Start", "ads": {"consent": True}, "steps": w.steps}


def enemy_walkthrough():
    w = Walk(START, HOUSE_PANEL)
    s = w.steps
    from_start(w, "Play", False)
    w.note("with the Crones: one walks the hall, one the cellar, one the bedroom")
    w.expect(shown=["Crone", "CroneBasement", "CroneUpstairs"], hidden=["Canvas/LevelComplete", "Canvas/WatchVideo"])
    porch(w)
    w.note("she is coming down the hall: into the porch locker")
    w.walk(0.05, -1.0)
    s.append({"until": {"shown": ["Canvas/PorchHideBtn"]}, "timeout": 1})
    w.press("Canvas/PorchHideBtn")
    s.append({"frames": 3})
    w.expect(field={"Player/PlayerController.isHidden": True}, position={"Player": {"at": [1.05, 0.99, -1.0], "within": 0.2, "axes": "xz"}})
    s.append({"until": {"position": {"Crone": {"at": [0.5, 0, 2.2], "within": 1.0, "axes": "xz"}}}, "timeout": 15})
    w.expect(field={"Crone/NavAgent.speed": 1, "Player/FirstPersonController.isCaught": False,
                    "Player/PlayerController.isHidden": True})
    w.note("hiding sent her back to her round: west down the hall, and back east to the kitchen")
    s.append({"until": {"position": {"Crone": {"at": [6.5, 0, 2.2], "within": 1.0, "axes": "xz"}}}, "timeout": 40})
    w.expect(shown=["Canvas/PorchUnhideBtn"], hidden=["Canvas/PorchHideBtn"])
    w.note("she has passed: out of the locker by its Leave button")
    w.press("Canvas/PorchUnhideBtn")
    s.append({"frames": 3})
    w.expect(field={"Player/PlayerController.isHidden": False}, shown=["Canvas/PorchHideBtn"],
             hidden=["Canvas/PorchUnhideBtn"], position={"Player": {"at": [0.05, 0.99, -1.0], "within": 0.2, "axes": "xz"}})
    w.x, w.z = 0.05, -1.0

    def caught(w, where="back in the hall she is waiting", enemy="Crone"):
        w.note(where + ": caught, and revived by watching a video")
        s.append({"until": {"field": {"Player/FirstPersonController.isCaught": True}}, "timeout": 20})
        w.expect(field={enemy + "/EnemyController.gameOver": True})
        s.append({"until": {"shown": ["Canvas/WatchVideo"]}, "timeout": 8})
        w.expect(timeScale=0)
        s.append({"until": {"ads": {"showing": "interstitial"}}, "timeout": 3})
        s.append({"until": {"ads": {"showing": "none"}}, "timeout": 3})
        w.press("Canvas/WatchVideo/WatchBtn")
        w.expect(timeScale=1, hidden=["Canvas/WatchVideo"],
                 field={enemy + "/EnemyController.gameOver": False, "Player/FirstPersonController.isCaught": False})
        s.append({"frames": 3})
        w.expect(field={"Player/FirstPersonController.revived": False})
        w.note("on again from where she caught us: a swipe brings the view back from her")
        w.resync()

    house(w, {"hall": caught,
              "cellar": lambda w: caught(w, "the cellar Crone is back on her round by the exit", "CroneBasement")})
    return {"scene": "Start",
            "ads": {"consent": True, "loadSeconds": 0.5, "autoCloseSeconds": 1}, "steps": s}


OUT_ENEMY = OUT_WALK.replace(".json", "_Crone.json")
with open(OUT_WALK, "w") as f:
    json.dump(house_walkthrough(), f)
with open(OUT_ENEMY, "w") as f:
    json.dump(enemy_walkthrough(), f)
for path in (OUT_SCENE, OUT_WALK, OUT_ENEMY):
    subprocess.run([sys.executable, os.path.join(ROOT, "tools/scene_format/format_scene.py"), path], check=True)
