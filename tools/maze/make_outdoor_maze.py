#!/usr/bin/env python3
"""Lays out the outdoor maze level (assets/scenes/outdoor_maze.json), its
walkthrough (tests/scenarios/walkthrough_OutDoorScene.json) and a run where the
Crone catches a trapped player (walkthrough_OutDoorScene_trapped.json).

Run by hand from the repository root after changing the layout:
    python3 tools/maze/make_outdoor_maze.py
The shipped JSON is what the game loads and what --check validates; this
script only saves laying out a hedge maze box by box. The player with its
screen and the Crones are the shared prefabs, rewired and bound for the maze.

The night, from south to north:
  garden   the lane from the house; the player wakes here (the entry volume)
  maze     7 x 7 hedge cells of 3 m; a rucksack and a torch with a dead
           battery at the entrance, a battery and the wire cutter in two far
           dead ends, two foot traps on the way, the Crone on a patrol ring
  passage  the way out of the maze, closed by a hedge until the player has
           walked into the maze, and closed again behind him
  court    the fuse box, the live fence it feeds, and beyond the fence the
           gate key on the wall and the iron gate
"""
import json
import math
import os
import random
import subprocess
import sys
from collections import deque

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE_OUT = os.path.join(ROOT, "assets", "scenes", "outdoor_maze.json")
WALK_OUT = os.path.join(ROOT, "tests", "scenarios", "walkthrough_OutDoorScene.json")
CAUGHT_OUT = os.path.join(ROOT, "tests", "scenarios", "walkthrough_OutDoorScene_trapped.json")
FIRST_OUT = os.path.join(ROOT, "tests", "scenarios", "maze_first_steps_crone.json")
FORMAT = os.path.join(ROOT, "tools", "scene_format", "format_scene.py")

N = 7            # cells a side
CELL = 3.0       # metres a cell
X0, Z0 = -N * CELL / 2, 0.0
HEDGE_H, HEDGE_T = 2.6, 0.5
ENTRY_COL = EXIT_COL = 3
SEED = 41        # the maze's shape; a different seed is a different level

PASSAGE_END = 24.0   # the exit passage runs from the maze's north edge to here
FENCE_Z = 28.0       # the live fence across the court
GATE_Z = 31.0        # the court's north wall with the gate
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
from atmosphere import CRONE_FLOORS, ambience, chase_music, reverb_zone  # noqa: E402
from overrides import on  # noqa: E402
from walk import LookPanel, Walk  # noqa: E402
# The look panel turns 12 degrees per pixel per 1/60 s step: 0.2 degrees a
# pixel of swipe. A finger over another widget does not turn the view, so the
# swipes keep to a band of the panel (1280 x 720) that no button, hint, bar
# or message covers, and each turns at most 90 degrees across, 30 up or down.
# How far from a trap's centre its volume catches the foot.
TRAP_CATCH = 0.85
MAZE_PANEL = LookPanel(12 / 60, (90, 30), (780, 1240), (347, 497))


def r6(v):
    return [round(x, 3) for x in v]


def box(name, pos, size, color, texture="", tiling=None, layer=None, collider=True, emission=0.0, tag=None, **extra):
    comps = []
    if collider:
        comps.append({"type": "BoxCollider"})
    mr = {"type": "MeshRenderer", "mesh": "box", "color": color}
    if texture:
        mr["texture"] = texture
    if tiling:
        mr["tiling"] = tiling
    if emission:
        mr["emission"] = emission
    comps.append(mr)
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    o.update({"position": r6(pos), "scale": r6(size), "components": comps})
    o.update(extra)
    return o


def volume(name, lo, hi, components, active=True):
    """A trigger volume from its lower to its upper corner, out of the look ray's way."""
    c = [(a + b) / 2 for a, b in zip(lo, hi)]
    s = [b - a for a, b in zip(lo, hi)]
    o = {"name": name, "layer": "Ignore Raycast", "position": r6(c),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": r6(s)}] + components}
    if not active:
        o["active"] = False
    return o


def light(name, pos, color, intensity, rng, kind="point", children=None, **extra):
    o = {"name": name, "position": r6(pos),
         "components": [{"type": "Light", "kind": kind, "color": color, "intensity": intensity, "range": rng}]}
    o.update(extra)
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- the maze

def carve():
    """A perfect maze (one way between any two cells) by a seeded depth-first walk."""
    rnd = random.Random(SEED)
    open_ = set()   # frozenset({a, b}) of neighbouring cells with no hedge between
    seen = {(ENTRY_COL, 0)}
    stack = [(ENTRY_COL, 0)]
    while stack:
        i, j = stack[-1]
        nxt = [(i + di, j + dj) for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1))
               if 0 <= i + di < N and 0 <= j + dj < N and (i + di, j + dj) not in seen]
        if not nxt:
            stack.pop()
            continue
        c = rnd.choice(nxt)
        open_.add(frozenset({(i, j), c}))
        seen.add(c)
        stack.append(c)
    return open_


def neighbours(open_, c):
    i, j = c
    return [n for n in ((i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)) if frozenset({c, n}) in open_]


def route(open_, a, b):
    prev = {a: None}
    q = deque([a])
    while q:
        c = q.popleft()
        for n in neighbours(open_, c):
            if n not in prev:
                prev[n] = c
                q.append(n)
    path = [b]
    while path[-1] != a:
        path.append(prev[path[-1]])
    return path[::-1]


def centre(c, y=0.0):
    return [X0 + (c[0] + 0.5) * CELL, y, Z0 + (c[1] + 0.5) * CELL]


def hedges(open_):
    """Hedge boxes on the cell edges, runs of closed edges merged into one box."""
    out = []
    # Edges along x (between rows j-1 and j, and the outer south and north edges).
    for j in range(N + 1):
        run = None
        for i in range(N + 1):
            closed = False
            if i < N:
                if j in (0, N):
                    closed = not ((j == 0 and i == ENTRY_COL) or (j == N and i == EXIT_COL))
                else:
                    closed = frozenset({(i, j - 1), (i, j)}) not in open_
            if closed and run is None:
                run = i
            if not closed and run is not None:
                x_lo, x_hi = X0 + run * CELL - HEDGE_T / 2, X0 + i * CELL + HEDGE_T / 2
                out.append(((x_lo + x_hi) / 2, Z0 + j * CELL, x_hi - x_lo, HEDGE_T))
                run = None
    # Edges along z.
    for i in range(N + 1):
        run = None
        for j in range(N + 1):
            closed = False
            if j < N:
                closed = i in (0, N) or frozenset({(i - 1, j), (i, j)}) not in open_
            if closed and run is None:
                run = j
            if not closed and run is not None:
                z_lo, z_hi = Z0 + run * CELL + HEDGE_T / 2, Z0 + j * CELL - HEDGE_T / 2
                out.append((X0 + i * CELL, (z_lo + z_hi) / 2, HEDGE_T, z_hi - z_lo))
                run = None
    objs = []
    for k, (x, z, sx, sz) in enumerate(out):
        objs.append(box("Hedge%02d" % k, [x, HEDGE_H / 2, z], [sx, HEDGE_H, sz], [0.16, 0.3, 0.14], "grass",
                        [max(sx, sz) / 1.5, 1.7]))
    return objs


def dead_ends(open_):
    return [(i, j) for i in range(N) for j in range(N) if len(neighbours(open_, (i, j))) == 1 and j > 0]


def side_of_cell(open_, c):
    """The point by a closed hedge of the cell (where an item rests) and the direction to it."""
    i, j = c
    for d in ((0, 1), (1, 0), (-1, 0), (0, -1)):
        n = (i + d[0], j + d[1])
        if frozenset({c, n}) not in open_:
            return d
    return (0, 1)


# ---------------------------------------------------------------- the player and UI

def find(children, name):
    for c in children:
        if c.get("name") == name:
            return c
    raise KeyError(name)


def set_comp(o, type_, **fields):
    for c in o["components"]:
        if c["type"] == type_:
            c.update(fields)
            return c
    raise KeyError(type_)


def text_of(o, text):
    for c in o.get("children", []):
        if c["name"] == "Text":
            set_comp(c, "Text", text=text)
            return
    set_comp(o, "Text", text=text)


def ui_text(name, text, pos, size, font=28, color=(1, 0.92, 0.8, 1), anchor=(0.5, 0.5), active=True):
    o = {"name": name, "components": [
        {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)},
        {"type": "Text", "text": text, "fontSize": font, "color": list(color), "alignment": "center"}]}
    if not active:
        o["active"] = False
    return o


def ui_button(name, label, pos, size, on_click, anchor=(0.5, 0.5), color=(0.08, 0.07, 0.06, 0.85), active=True):
    o = {"name": name, "components": [
        {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)},
        {"type": "Image", "color": list(color)},
        {"type": "Button", "onClick": on_click}],
        "children": [{"name": "Text", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            {"type": "Text", "text": label, "fontSize": 28, "color": [1, 1, 1, 1], "alignment": "center"}]}]}
    if not active:
        o["active"] = False
    return o


def panel(name, children, color=(0.02, 0.02, 0.03, 0.85), active=False):
    # A canvas of its own over the HUD, as the shared screen's panels are.
    o = {"name": name, "components": [{"type": "Canvas", "sortOrder": 2},
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
        {"type": "Image", "color": list(color)}], "children": children}
    if not active:
        o["active"] = False
    return o


def click(target, method, **extra):
    return {"type": "Button", "onClick": [dict({"target": target, "method": method}, **extra)]}


def label(text):
    return on("Text", components=[{"type": "Text", "text": text}])


def player_and_ui(start, start_yaw):
    """The shared player and its screen, with what the maze adds and binds."""
    player = {"prefab": "Player", "position": r6(start), "rotation": [0, start_yaw, 0], "components": [
        {"type": "PlayerController", "crone": "Crone",
         "mainGatekey": "Player/FirstPersonCharacter/GateKeyInHand",
         "wireCutter": "Player/FirstPersonCharacter/WireCutterInHand",
         "MainGatedropBtn": "Canvas/Buttons/GateLock/UseGateKey"},
        {"type": "FirstPersonController", "enemyAC": "Crone", "enemy": "CronePath/EnemyMarker"},
        # A fresh start (not a continued save) puts the player here: the lane.
        {"type": "LoadSave", "ZeroPosition": r6(start)},
        # Steps by the ground underfoot: grass between the hedges, gravel on the paths.
        {"type": "FootStepSound", "RayGo": "Player", "AS": "Player/Steps", "dist": 1.5, "PitchWalk": 1, "PitchRun": 1.2,
         "clipsGrass": ["footstep_grass_%d" % k for k in range(1, 5)],
         "clipsDirt": ["footstep_dirt_%d" % k for k in range(1, 5)]}],
        "children": [
            on("FirstPersonCharacter", [
                {"name": "GateKeyInHand", "active": False, "position": [0.25, -0.3, 0.5], "rotation": [0, 70, 0],
                 "scale": [0.16, 0.025, 0.05],
                 "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.55, 0.5, 0.45], "texture": "metal"}]},
                {"name": "WireCutterInHand", "active": False, "position": [-0.25, -0.3, 0.5], "rotation": [0, -20, 0],
                 "scale": [0.05, 0.03, 0.2],
                 "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.7, 0.12, 0.08], "texture": "metal"}]}]),
            {"name": "Steps", "position": [0, -0.9, 0],
             "components": [{"type": "AudioSource", "spatialBlend": 0, "volume": 0.6}]}]}

    canvas = {"prefab": "PlayerCanvas", "children": [
        on("Buttons", [
            on("pickupMainGatekeyBtn", [label("Take the key")],
               components=[click("Player", "PlayerController.OnPickUpGateKey")]),
            on("UnlockWireBtn", [label("Cut the wires")],
               components=[click("Gate", "OutDoorLevelUnlockObj.OnCutCurrent")]),
            # The bag is taken, not only opened: it leaves its place by the hedge.
            on("BagPickUpBtn", [label("Take the bag")],
               components=[{"type": "Button", "onClick": [
                   {"target": "Player", "method": "PlayerController.OnBagPickUp"},
                   {"target": "Bag", "method": "Entity.SetActive", "arg": False}]}]),
            on("pickUpBatteryBtn", [label("Take battery")]),
            # The gate's lock. No look-ray row offers it, so two switches do:
            # the volume in front of the gate shows this holder while the
            # player stands there, and taking the gate key shows the button in
            # it (the key's "drop" button in the player record). Both must be
            # on for the press.
            {"name": "GateLock", "active": False, "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}],
             "children": [ui_button("UseGateKey", "Unlock the gate", [-170, -60], [240, 70],
                                    [{"target": "Gate", "method": "OutDoorLevelUnlockObj.OnGateUnlocked"}],
                                    anchor=(1, 0.5), active=False)]},
        ]),
        on("Hints", [
            on("WireCutterText", components=[{"type": "Text", "text": "Live wires. You need something to cut them"}]),
            on("flashTxt", components=[{"type": "Text", "text": "A torch! Open the bag to hold it"}]),
        ]),
        on("InventoryButton", components=[{"type": "ClipPlayer", "clip": "BagPulse"}]),
        ui_text("StartText", "Somewhere past the hedges a gate leads home", [0, 200], [700, 50], 32, active=False),
        trapped_text("TrapedTextOuter", "OuterTrap", "OuterMazeTraps"),
        trapped_text("TrapedTextFoot", "FootTrap", "TrapScript"),
        panel("GameComplete", [
            ui_text("Title", "YOU ESCAPED", [0, 120], [700, 120], 90, (0.85, 0.8, 0.6, 1)),
            ui_text("Subtitle", "The gate shuts behind you. The Crone stays in her maze.", [0, 20], [700, 80], 30,
                    (0.85, 0.8, 0.75, 1)),
            ui_button("MenuBtn", "Main menu", [0, -100], [260, 70],
                      [{"target": "Crone", "method": "EnemyController.OnMainMenu"}], color=(0.12, 0.1, 0.1, 0.95)),
        ]),
    ]}
    return player, canvas


def trapped_text(name, trap, kind):
    """The trapped message with the button that frees the foot (the joystick comes back)."""
    return {"name": name, "active": False, "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 140],
         "sizeDelta": [900, 200]}], "children": [
        ui_text("Text", "A trap has your foot! She heard it snap.", [0, 40], [700, 90], 36, (1, 0.35, 0.25, 1)),
        ui_button("FreeBtn", "Pull free", [0, -50], [240, 70], [{"target": "Traps/" + trap, "method": kind + ".ConrolsOn"}]),
    ]}


# ---------------------------------------------------------------- the enemy

def enemies(patrol, spawns, drop_point, arrival):
    """The Crone on a ring of waypoints round the maze's corners, and the two
    who sleep here. She is not in the maze at first: the battery's dead end
    brings her in at the arrival cell (see build), walking to her ring."""
    crones = ["Crone", "CronePath/Crone2", "CronePath/Crone3"]
    spawn_paths = ["CronePath/Spawn%d" % k for k in range(len(spawns))]
    crone = {"prefab": "Crone", "active": False, "position": r6(centre(arrival)), "components": [
        {"type": "NavAgent", "stoppingDistance": 0.8},
        {"type": "EnemyController", "lookRadius": 6, "attackRadius": 1.4,
         "waypoints": "CronePath/Waypoint%d" % (len(patrol) - 1), "crones": crones, "spawnPoints": spawn_paths},
        CRONE_FLOORS]}
    path = {"name": "CronePath", "children": []}
    for k, c in enumerate(patrol):
        nxt = "CronePath/Waypoint%d" % ((k + 1) % len(patrol))
        w = {"prefab": "Waypoint", "name": "Waypoint%d" % k, "layer": "Ignore Raycast", "position": r6(centre(c, 1)),
             "components": [{"type": "Waypoints", "nxtpoint": nxt, "nextpoint": nxt, "ec": "Crone"}]}
        if k:
            w["active"] = False
        path["children"].append(w)
    for k, c in enumerate(spawns):
        path["children"].append({"name": "Spawn%d" % k, "position": r6(centre(c))})
    path["children"].append({"name": "EnemyMarker", "position": r6(centre(patrol[0], 1))})
    path["children"].append({"name": "TrapDrop", "position": r6(centre(drop_point))})
    path["children"].append({"name": "Arrival", "position": r6(centre(arrival))})
    # The second and third Crone sleep in this maze; the traps still call them.
    for name in ("Crone2", "Crone3"):
        path["children"].append({"prefab": "Crone", "name": name, "active": False, "position": r6(centre(spawns[0])),
                                 "components": [{"type": "EnemyController", "waypoints": "CronePath/Waypoint0",
                                                 "crones": crones, "spawnPoints": spawn_paths}]})
    return crone, path


# ---------------------------------------------------------------- the level

def item(name, tag, pos, scale, color, collider, texture="", mesh="box", rotation=None, image=None, emission=0.0):
    o = {"name": name, "tag": tag, "position": r6(pos)}
    if rotation:
        o["rotation"] = rotation
    o["scale"] = r6(scale)
    mr = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if texture:
        mr["texture"] = texture
    if emission:
        mr["emission"] = emission
    o["components"] = [{"type": "BoxCollider", "size": collider}, mr]
    if image:
        o["components"].append({"type": "Item", "_image": image})
    return o


def trap(name, script, at, extra):
    x, _, z = at
    jaws = {"name": "Jaws", "position": [0, 0.04, 0], "scale": [0.6, 0.08, 0.6], "components": [
        {"type": "MeshRenderer", "mesh": "cylinder", "color": [0.3, 0.28, 0.26], "texture": "metal"},
        {"type": "AudioSource", "clip": "trap_snap", "spatialBlend": 0.6}]}
    teeth = [{"name": "Tooth%d" % k, "position": r6([0.25 * math.cos(a), 0.6, 0.25 * math.sin(a)]),
              "scale": [0.08, 1.2, 0.08], "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.5, 0.48, 0.45]}]}
             for k, a in enumerate([i * math.pi / 4 for i in range(8)])]
    jaws["children"] = teeth
    fields = {"type": script, "player": "Player", "trap": "Traps/%s/Jaws" % name, "enemy1": "Crone",
              "enemy2": "CronePath/Crone2", "enemy3": "CronePath/Crone3",
              "joyStick": "Canvas/JoystickBG/Knob", "joyStickbg": "Canvas/JoystickBG",
              "trapedText": "Canvas/TrapedText" + ("Outer" if script == "OuterMazeTraps" else "Foot")}
    fields.update(extra)
    return {"name": name, "layer": "Ignore Raycast", "position": r6([x, 0, z]),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.2, 1.0], "center": [0, 0.6, 0]}, fields],
            "children": [jaws]}


def build():
    open_ = carve()
    entry, exit_ = (ENTRY_COL, 0), (EXIT_COL, N - 1)
    ends = sorted(dead_ends(open_), key=lambda c: -len(route(open_, entry, c)))
    west = [c for c in ends if c[0] < ENTRY_COL]
    east = [c for c in ends if c[0] > ENTRY_COL]
    battery_cell, cutter_cell = east[0], west[0]
    legs = [route(open_, entry, battery_cell), route(open_, battery_cell, cutter_cell), route(open_, cutter_cell, exit_)]
    # The maze's own trap lies on the way out; the snapping one where the
    # player walks only once.
    outer_trap_cell = legs[2][len(legs[2]) // 2]
    walked = [c for leg in legs for c in leg[1:]]
    once = [c for c in legs[0][2:-1] if walked.count(c) == 1]
    foot_trap_cell = once[len(once) // 2]

    start = [0, 0.9, -3.6]
    player, canvas = player_and_ui(start, 0)
    patrol = [(N - 1, N - 1), (N - 1, 0), (0, 0), (0, N - 1)]
    # Where the maze's trap puts the Crone: three cells off the trap, not on
    # the player's way out (she comes at him, not from in front of the exit).
    ahead = route(open_, outer_trap_cell, exit_)
    drop_cell = next(c for i in range(N) for j in range(N) for c in [(i, j)]
                     if len(route(open_, outer_trap_cell, c)) == 4 and c not in ahead)
    # She comes in at the south-east corner once the player has found the
    # battery, walking north to her ring while he is leaving the dead end
    # westwards: the first minutes in the dark are his to learn the way.
    crone, crone_path = enemies(patrol, [(0, N - 1), (N - 1, N - 1)], drop_cell, (N - 1, 0))

    grass_dark = [0.2, 0.3, 0.18]
    stone = [0.42, 0.41, 0.4]
    xs = N * CELL / 2
    objects = []
    objects.append(box("Ground", [0, -0.25, 16], [N * CELL + 4, 0.5, 48], grass_dark, "grass", [18, 34], layer="Ground", tag="Grass"))
    # The garden: a walled lane from the house to the maze's mouth.
    objects += [
        box("GardenWallWest", [-3.25, 1.5, -3.25], [0.5, 3, 6.5], stone, "concrete", [3, 1.5]),
        box("GardenWallEast", [3.25, 1.5, -3.25], [0.5, 3, 6.5], stone, "concrete", [3, 1.5]),
        box("GardenWallSouth", [0, 1.5, -6.25], [7, 3, 0.5], stone, "concrete", [3.5, 1.5]),
        box("GardenPath", [0, 0.01, -3.2], [2, 0.02, 6], [0.35, 0.33, 0.3], "concrete", [1, 3], layer="Ground", tag="Dirt"),
        box("GardenMouthWest", [-2.25, 1.5, -0.85], [1.5, 3, 0.5], stone, "concrete"),
        box("GardenMouthEast", [2.25, 1.5, -0.85], [1.5, 3, 0.5], stone, "concrete"),
        light("GardenLantern", [2.4, 2.2, -5.4], [1, 0.7, 0.4], 1.1, 7, children=[
            {"name": "Glass", "scale": [0.16, 0.24, 0.16], "components": [
                {"type": "MeshRenderer", "mesh": "box", "color": [1, 0.75, 0.45], "emission": 1}]},
            {"name": "Post", "position": [0, -1.1, 0], "scale": [0.08, 2.1, 0.08], "components": [
                {"type": "MeshRenderer", "mesh": "cylinder", "color": [0.1, 0.1, 0.1], "texture": "metal"}]}]),
    ]
    objects += hedges(open_)
    # The passage out of the maze and the court.
    objects += [
        box("PassageWest", [-1.75, HEDGE_H / 2, (N * CELL + PASSAGE_END) / 2], [0.5, HEDGE_H, PASSAGE_END - N * CELL],
            [0.16, 0.3, 0.14], "grass", [2, 1.7]),
        box("PassageEast", [1.75, HEDGE_H / 2, (N * CELL + PASSAGE_END) / 2], [0.5, HEDGE_H, PASSAGE_END - N * CELL],
            [0.16, 0.3, 0.14], "grass", [2, 1.7]),
        box("CourtSouthWest", [-(xs + 1.5) / 2 - 0.25, 1.5, PASSAGE_END], [xs - 1.5 + 0.5, 3, 0.5], stone, "concrete", [4, 1.5]),
        box("CourtSouthEast", [(xs + 1.5) / 2 + 0.25, 1.5, PASSAGE_END], [xs - 1.5 + 0.5, 3, 0.5], stone, "concrete", [4, 1.5]),
        box("CourtWest", [-xs - 0.25, 1.5, (PASSAGE_END + GATE_Z) / 2], [0.5, 3, GATE_Z - PASSAGE_END], stone, "concrete", [3, 1.5]),
        box("CourtEast", [xs + 0.25, 1.5, (PASSAGE_END + GATE_Z) / 2], [0.5, 3, GATE_Z - PASSAGE_END], stone, "concrete", [3, 1.5]),
        box("CourtNorthWest", [-(xs + 2) / 2, 1.5, GATE_Z + 0.25], [xs - 2, 3, 0.5], stone, "concrete", [4, 1.5]),
        box("CourtNorthEast", [(xs + 2) / 2, 1.5, GATE_Z + 0.25], [xs - 2, 3, 0.5], stone, "concrete", [4, 1.5]),
        box("CourtGravel", [0, 0.01, (PASSAGE_END + GATE_Z) / 2], [N * CELL, 0.02, GATE_Z - PASSAGE_END],
            [0.3, 0.29, 0.28], "concrete", [8, 3], layer="Ground", tag="Dirt"),
        box("GatePierWest", [-2.3, 1.8, GATE_Z + 0.25], [0.6, 3.6, 0.7], stone, "concrete"),
        box("GatePierEast", [2.3, 1.8, GATE_Z + 0.25], [0.6, 3.6, 0.7], stone, "concrete"),
        # Beyond the gate: the road home, and the outer walls that keep it short.
        box("Road", [0, 0.01, GATE_Z + 4], [3, 0.02, 7], [0.28, 0.27, 0.26], "concrete", [1.5, 3.5], layer="Ground", tag="Dirt"),
        box("RoadWallWest", [-2.25, 1.5, GATE_Z + 4], [0.5, 3, 7], stone, "concrete", [3, 1.5]),
        box("RoadWallEast", [2.25, 1.5, GATE_Z + 4], [0.5, 3, 7], stone, "concrete", [3, 1.5]),
        box("RoadEnd", [0, 1.5, GATE_Z + 7.75], [5, 3, 0.5], stone, "concrete", [2.5, 1.5]),
        light("RoadLamp", [0, 2.8, GATE_Z + 5], [1, 0.78, 0.5], 1.2, 8, children=[
            {"name": "Bulb", "scale": [0.18, 0.18, 0.18], "components": [
                {"type": "MeshRenderer", "mesh": "sphere", "color": [1, 0.85, 0.6], "emission": 1}]}]),
    ]

    # The exits' blocks: hedges the maze grows shut, ignored by the enemy's
    # navigation (she walks where hedges move; the player does not).
    block_color = [0.13, 0.26, 0.12]
    objects += [
        box("ExitBlock", [0, HEDGE_H / 2, N * CELL + 0.5], [3, HEDGE_H, 0.5], block_color, "grass", [2, 1.7], layer="NavIgnored"),
        box("EntryBlock", [0, HEDGE_H / 2, -0.85], [3, HEDGE_H, 0.5], block_color, "grass", [2, 1.7], layer="NavIgnored",
            active=False),
        # The garden is the entry's volume: the only way out of it is into
        # the maze, so the way back can close without shutting anyone out.
        volume("MazeEntry", [-3, 0, -6], [3, 2.5, 0.6], [
            {"type": "MazeTriggerController", "exitBlock": "ExitBlock", "exitTrigger": "MazeExit", "entryBlock": "EntryBlock"}]),
        # The maze and the passage's first metre are the exit's volume; once
        # the player walks out of it into the passage both ways are shut.
        volume("MazeExit", [-xs, 0, 0], [xs, 2.5, N * CELL + 1.0], [
            {"type": "MazeExitTrigger", "exitBlock": "ExitBlock", "entryBlock": "EntryBlock"}], active=False),
    ]

    # The rucksack at the entrance, with a torch whose battery is dead.
    e = centre(entry)
    objects += [
        item("Bag", "Bag", [e[0] - 0.9, 0.22, e[2] + 0.3], [0.45, 0.44, 0.3], [0.42, 0.27, 0.15], [1, 1, 1], "carpet",
             rotation=[0, 25, 0]),
        box("Stump", [e[0] + 0.85, 0.15, e[2] + 0.95], [0.4, 0.3, 0.4], [0.3, 0.22, 0.15], "wood"),
        item("FlashLight", "FlashLight", [e[0] + 0.85, 0.34, e[2] + 0.95], [0.07, 0.11, 0.07], [0.15, 0.15, 0.17],
             [2.2, 2.2, 2.2], "metal", mesh="cylinder", rotation=[0, 0, 90], image="item_flashlight"),
    ]
    # A battery and the wire cutter rest by the far hedge of two dead ends.
    def resting(cell, height):
        d = side_of_cell(open_, cell)
        c = centre(cell)
        return [c[0] + d[0] * 1.0, height, c[2] + d[1] * 1.0]
    cutter_at, battery_at = resting(cutter_cell, 0.08), resting(battery_cell, 0.05)
    # Two spares: one by a hedge halfway from the battery to the wire cutter,
    # one in the passage out; the look scan hides a battery it takes only by
    # these three names.
    spare_at = resting(legs[1][len(legs[1]) // 2], 0.05)
    objects += [
        item("Battery", "Battery", battery_at, [0.035, 0.05, 0.035], [0.85, 0.55, 0.1], [3, 3, 3],
             mesh="cylinder", rotation=[0, 0, 90], emission=0.15),
        item("Battery (1)", "Battery", spare_at, [0.035, 0.05, 0.035], [0.85, 0.55, 0.1], [3, 3, 3],
             mesh="cylinder", rotation=[0, 0, 90], emission=0.15),
        item("Battery (2)", "Battery", [1.15, 0.05, N * CELL + 1.5], [0.035, 0.05, 0.035], [0.85, 0.55, 0.1], [3, 3, 3],
             mesh="cylinder", rotation=[0, 0, 90], emission=0.15),
        item("WireCutter", "WireCutter", cutter_at, [0.1, 0.05, 0.35], [0.7, 0.12, 0.08], [3, 4, 1.2], "metal",
             rotation=[0, 30, 0], image="item_wirecutter"),
    ]
    # A lantern on a tall pole over each of the three goals (the battery, the
    # wire cutter, the way out): its glass shows above the hedges from across
    # the maze, and its light picks out the dead end round it.
    def beacon(name, at, toward):
        top = [at[0] + toward[0] * 0.15, 3.1, at[2] + toward[1] * 0.15]
        return {"name": name, "position": r6(top), "children": [
            {"name": "Glass", "scale": [0.18, 0.26, 0.18], "components": [
                {"type": "MeshRenderer", "mesh": "box", "color": [1, 0.75, 0.45], "emission": 1}]},
            {"name": "Pole", "position": [0, -1.55, 0], "scale": [0.06, 3.0, 0.06], "components": [
                {"type": "MeshRenderer", "mesh": "cylinder", "color": [0.1, 0.1, 0.1], "texture": "metal"}]},
            # Its light hangs out in front of the hedge, into the dead end.
            light("Glow", [-toward[0] * 0.9, -1.0, -toward[1] * 0.9], [1, 0.72, 0.42], 0.9, 5.5)]}
    ex = centre(exit_)
    objects += [beacon("BatteryLantern", battery_at, side_of_cell(open_, battery_cell)),
                beacon("CutterLantern", cutter_at, side_of_cell(open_, cutter_cell)),
                beacon("ExitLantern", [ex[0] + 1.1, 0, ex[2] + 1.1], (1, 0))]
    bc = centre(battery_cell)
    objects.append(volume("CroneArrives", [bc[0] - 1.2, 0, bc[2] - 1.2], [bc[0] + 1.2, 2.5, bc[2] + 1.2], [
        {"type": "CheckPoint2", "Enemy": "Crone", "Enemyobj": "Crone", "spwanPoint2": "CronePath/Arrival",
         "Destination": "CronePath/Waypoint0", "waypoint": "CronePath/Waypoint0"}]))

    # Traps on the way: the snapping kind that calls the Crone once, and the
    # maze's own kind that calls her every time and first puts her close by.
    objects.append({"name": "Traps", "children": [
        trap("OuterTrap", "OuterMazeTraps", centre(outer_trap_cell), {"point": "CronePath/TrapDrop"}),
        trap("FootTrap", "TrapScript", centre(foot_trap_cell), {}),
    ]})

    # The court: the fuse box feeding the live fence before the gate.
    fuse = [-5.5, 1.3, PASSAGE_END + 1.2]
    objects += [
        {"name": "FuseBox", "tag": "FuseBox", "position": r6(fuse), "scale": [0.7, 0.9, 0.35], "components": [
            {"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "color": [0.35, 0.4, 0.36], "texture": "metal"},
            {"type": "ClipPlayer", "clip": "FuseBoxJolt"},
            {"type": "AudioSource", "clip": "wire_cut", "spatialBlend": 0.7}],
         "children": [
            {"name": "Warning", "position": [0.52, 0.2, 0], "scale": [0.02, 0.3, 0.5], "components": [
                {"type": "MeshRenderer", "mesh": "box", "color": [0.9, 0.75, 0.1], "emission": 0.3}]}]},
        {"name": "FusePost", "position": r6([fuse[0], 0.45, fuse[2] + 0.3]), "scale": [0.15, 0.9, 0.15], "components": [
            {"type": "MeshRenderer", "mesh": "box", "color": [0.2, 0.18, 0.16], "texture": "wood"}]},
        light("CourtLamp", [fuse[0] + 0.2, 2.6, fuse[2] - 0.6], [0.85, 0.8, 0.65], 0.9, 6, children=[
            {"name": "Bulb", "scale": [0.14, 0.14, 0.14], "components": [
                {"type": "MeshRenderer", "mesh": "sphere", "color": [1, 0.95, 0.8], "emission": 1}]}]),
    ]
    fence = {"name": "Fence", "children": []}
    for k, x in enumerate([-xs + 0.3 + i * (2 * xs - 0.6) / 10 for i in range(11)]):
        fence["children"].append({"name": "Post%d" % k, "position": r6([x, 1.0, FENCE_Z]), "scale": [0.12, 2, 0.12],
                                  "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.25, 0.22, 0.2],
                                                 "texture": "wood"}]})
    wires = [{"name": "Wire%d" % k, "position": [0, y, 0], "scale": [2 * xs, 0.035, 0.035], "components": [
        {"type": "MeshRenderer", "mesh": "box", "color": [0.55, 0.85, 1], "emission": 1}]} for k, y in enumerate([0.4, 0.9, 1.4, 1.9])]
    wires.append({"name": "Crackle", "position": [0, 1.2, -0.6], "components": [
        {"type": "Light", "kind": "point", "color": [0.45, 0.75, 1], "intensity": 1.3, "range": 5},
        {"type": "AudioSource", "clip": "ghost_whisper", "loop": True, "playOnCreate": True, "spatialBlend": 1,
         "volume": 0.35, "pitch": 2.2}]})
    # The current holds the way: it is the fence's barrier as well as its glow.
    objects.append({"name": "Current", "position": [0, 0, FENCE_Z], "components": [
        {"type": "BoxCollider", "center": [0, 1.25, 0], "size": [2 * xs, 2.5, 0.3]}],
        "layer": "NavIgnored", "children": wires})
    objects.append(fence)

    # The gate key hangs on the court's north wall, beyond the live fence.
    key_at = [-5.0, 1.3, GATE_Z - 0.1]
    objects += [
        item("GateKey", "GateKey", key_at, [0.25, 0.04, 0.07], [0.55, 0.5, 0.45], [1.6, 6, 3], "metal", emission=0.1),
        box("KeyNail", [key_at[0], key_at[1] + 0.06, key_at[2]], [0.03, 0.03, 0.03], [0.2, 0.2, 0.2], collider=False),
    ]

    # The gate, its lock, and the volume before it where the key is used.
    def leaf(name, hinge_x, sign, clip, sound):
        bars = [{"name": "Bar%d" % k, "position": r6([sign * (0.2 + k * 0.36), 1.3, 0]), "scale": [0.06, 2.6, 0.06],
                 "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.12, 0.12, 0.13], "texture": "metal"}]}
                for k in range(6)]
        bars += [{"name": "Rail%d" % k, "position": r6([sign * 1.0, y, 0]), "scale": [2, 0.08, 0.08],
                  "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.12, 0.12, 0.13], "texture": "metal"}]}
                 for k, y in enumerate([0.3, 2.4])]
        comps = [{"type": "BoxCollider", "center": [sign * 1.0, 1.3, 0], "size": [2, 2.6, 0.15]},
                 {"type": "ClipPlayer", "clip": clip}]
        if sound:
            comps.append({"type": "AudioSource", "clip": "door_creak", "spatialBlend": 0.6})
        return {"name": name, "layer": "NavIgnored", "position": [hinge_x, 0, GATE_Z + 0.25], "components": comps,
                "children": bars}
    objects += [
        {"name": "Gate", "components": [
            {"type": "OutDoorLevelUnlockObj", "fuseBox": "FuseBox", "gateleft": "GateLeft", "gateRight": "GateRight",
             "pC": "Player", "current": "Current", "gameComplete": "Canvas/GameComplete", "ads": "Ads"}]},
        leaf("GateLeft", -2.0, 1, "GateLeftOpen", True),
        leaf("GateRight", 2.0, -1, "GateRightOpen", False),
        box("GatePadlock", [0, 1.2, GATE_Z + 0.1], [0.16, 0.2, 0.08], [0.55, 0.45, 0.2], "metal", collider=False),
        volume("GateLockZone", [-2, 0, FENCE_Z + 0.8], [2, 2.5, GATE_Z], [
            {"type": "StairTriggerScript", "text": "Canvas/Buttons/GateLock"}]),
    ]

    # The night over it all.
    objects += [
        # High enough to reach down between the hedges: the corridors read
        # by moonlight with the torch off.
        {"name": "Moon", "rotation": [55, 20, 0], "components": [
            {"type": "Light", "kind": "directional", "color": [0.5, 0.58, 0.85], "intensity": 1.5}]},
        ambience("ambience_maze", 0.45),
        chase_music(["Crone", "CronePath/Crone2", "CronePath/Crone3"]),
        # The whole level is under the night sky.
        reverb_zone("Outdoors", [0, 0, 0], [1000, 200, 1000], "outdoors"),
        {"name": "Ads", "components": [{"type": "bannerads"}]},
        {"name": "GameManager", "components": [
            {"type": "GameManager", "player": "Player", "startText": "Canvas/StartText"},
            {"type": "PlayerManager", "player": "Player"}]},
        crone, crone_path, player, canvas,
    ]

    scene = {
        "name": "OutDoorScene",
        "prefabLibrary": ["scenes/prefabs/ui.json", "scenes/prefabs/player.json", "scenes/prefabs/props.json"],
        "environment": {"ambient": [0.11, 0.12, 0.17], "fogColor": [0.03, 0.04, 0.07], "fogDensity": 0.07},
        "navigation": {"agentRadius": 0.35},
        "animation": {
            "clips": {
                "BagPulse": {"length": 0.8, "loop": True},
                "GateLeftOpen": {"length": 2.5, "keys": [{"t": 0, "rotation": [0, 0, 0]}, {"t": 2.5, "rotation": [0, -100, 0]}]},
                "GateRightOpen": {"length": 2.5, "keys": [{"t": 0, "rotation": [0, 0, 0]}, {"t": 2.5, "rotation": [0, 100, 0]}]},
                "FuseBoxJolt": {"length": 0.4, "keys": [
                    {"t": 0, "position": r6(fuse)}, {"t": 0.1, "position": r6([fuse[0] + 0.03, fuse[1], fuse[2]])},
                    {"t": 0.2, "position": r6([fuse[0] - 0.03, fuse[1], fuse[2]])}, {"t": 0.4, "position": r6(fuse)}]},
            },
        },
        "objects": objects,
    }
    plan = {"open": open_, "entry": entry, "exit": exit_, "legs": legs, "cutter": cutter_at, "key": key_at,
            "battery": battery_at, "drop": drop_cell,
            "outer_trap": outer_trap_cell, "foot_trap": foot_trap_cell, "start": start, "fuse": fuse,
            "cutter_cell": cutter_cell, "battery_cell": battery_cell}
    return scene, plan


# ---------------------------------------------------------------- the walkthrough

class MazeWalk(Walk):
    """The shared walk, and the maze's traps: walking into a trap's cell
    checks that it snaps shut (and that the joystick comes back once the foot
    is pulled free) or, once sprung, that it stays open."""

    def __init__(self, start, traps):
        super().__init__(start, MAZE_PANEL)
        self.traps = traps

    def edge(self, p):
        """Where a walk from here into the trap centred on p is held."""
        dx, dz = p[0] - self.x, p[2] - self.z
        run = math.hypot(dx, dz)
        return [p[0] - dx / run * TRAP_CATCH, p[1], p[2] - dz / run * TRAP_CATCH]

    def cells(self, cells):
        for c in cells[1:]:
            p = centre(c)
            if c in self.traps:
                self.trapped(p, *self.traps[c])
            self.walk(p[0], p[2])

    def trapped(self, p, name, fires, free=True):
        """A trap in the cell centred on p: one that fires holds the foot
        where it snaps, short of the centre, so the way there is walked with
        the stick pushed at the centre until it does; the walk on to the
        centre follows once the foot is pulled free."""
        text = "Canvas/TrapedText" + ("Outer" if name == "OuterTrap" else "Foot")
        if not fires():
            self.walk(p[0], p[2])
            self.add({"frames": 3}, {"expect": {"field": {"Traps/FootTrap/TrapScript.isTraped": False},
                                                "widget": {"Canvas/JoystickBG": {"enabled": True}}}})
            return
        # The stick pushed straight at the trap's centre, from the body's
        # facing: its flat forward is shortened by the pitch, as in walkTo.
        dx, dz = p[0] - self.x, p[2] - self.z
        yaw, pitch = math.radians(self.yaw), math.radians(self.pitch)
        stick = [dx * math.cos(yaw) - dz * math.sin(yaw), (dx * math.sin(yaw) + dz * math.cos(yaw)) / math.cos(pitch)]
        length = math.hypot(*stick)
        stick = [stick[0] / length, stick[1] / length]
        self.add({"note": "a trap snaps shut on the foot: the joystick goes, and the walk with it"},
                 {"pad": {"leftStick": [round(stick[0], 4), round(stick[1], 4)]}},
                 {"until": {"widget": {"Canvas/JoystickBG": {"enabled": False}}}, "timeout": 2},
                 {"expect": {"shown": [text], "widget": {"Canvas/JoystickBG/Knob": {"enabled": False}}}})
        if not free:
            return
        self.add({"note": "held at the volume's edge for all the pushing"},
                 {"seconds": 0.5},
                 {"expect": {"position": {"Player": {"at": r6(self.edge(p)), "within": 0.25, "axes": "xz"}}}},
                 {"pad": {"leftStick": [0, 0]}},
                 {"note": "pull the foot free: the joystick comes back"},
                 {"press": text + "/FreeBtn"}, {"frames": 1},
                 {"expect": {"widget": {"Canvas/JoystickBG": {"enabled": True}, "Canvas/JoystickBG/Knob": {"enabled": True}}}})


def maze_walk(plan):
    foot = iter([True])  # the snapping trap fires at the first step in, never again
    return MazeWalk(plan["start"], {plan["outer_trap"]: ("OuterTrap", lambda: True),
                                    plan["foot_trap"]: ("FootTrap", lambda: next(foot, False))})


def to_battery(w, plan):
    """The first steps: up the lane, the rucksack and the torch at the
    entrance, through the dark to the battery, and the torch on."""
    legs = plan["legs"]
    e = centre(plan["entry"])
    w.note("walk up the lane into the maze: the way back grows shut, the way out opens")
    w.walk(0, -2.0)
    w.walk(e[0], e[2])
    w.add({"frames": 3},
          {"expect": {"shown": ["EntryBlock", "MazeExit"], "hidden": ["ExitBlock", "MazeEntry"]}})

    w.note("a rucksack by the hedge: take it")
    w.look([e[0] - 0.9, 0.22, e[2] + 0.3], {"shown": ["Canvas/Buttons/BagPickUpBtn"]})
    w.add({"press": "Canvas/Buttons/BagPickUpBtn"}, {"frames": 1},
          {"expect": {"shown": ["Canvas/InventoryButton"], "hidden": ["Bag"]}})
    w.note("a torch beside it goes into the bag at a look")
    w.look([e[0] + 0.85, 0.34, e[2] + 0.95], {"hidden": ["FlashLight"]})
    w.add({"expect": {"shown": ["Canvas/Hints/flashTxt"], "widget": {"Canvas/HUD/Inventory/Slot0/Button/Icon": {"enabled": True}}}},
          {"press": "Canvas/InventoryButton"}, {"frames": 1},
          {"press": "Canvas/HUD/Inventory/Slot0/Button"}, {"frames": 1},
          {"expect": {"field": {"Player/PlayerController.hasFlash": True}, "shown": ["Canvas/Buttons/FlashSwitch"]}})
    w.note("its battery is dead")
    w.add({"press": "Canvas/Buttons/FlashSwitch/On"}, {"frames": 1},
          {"expect": {"shown": ["Canvas/Hints/needBatteryTxt"],
                      "field": {"Player/FirstPersonCharacter/Flashlight/Light.enabled": False}}})

    w.note("into the dark to a dead end where a battery lies; a trap on the way")
    w.cells(legs[0])
    w.look(plan["battery"], {"shown": ["Canvas/Buttons/pickUpBatteryBtn"]})
    w.add({"press": "Canvas/Buttons/pickUpBatteryBtn"}, {"frames": 1},
          {"expect": {"field": {"Player/PlayerController.hasBattery": True}, "hidden": ["Battery"]}},
          {"note": "the torch lights now"},
          {"press": "Canvas/Buttons/FlashSwitch/On"}, {"frames": 1},
          {"expect": {"field": {"Player/FirstPersonCharacter/Flashlight/Light.enabled": True}}})


def walkthrough(plan):
    w = maze_walk(plan)
    legs = plan["legs"]
    w.add({"note": "wake in the garden lane at night; the maze's exit is grown shut"},
          {"frames": 5},
          {"expect": {"shown": ["Player", "ExitBlock", "MazeEntry"], "hidden": ["EntryBlock", "MazeExit", "Crone"]}})
    to_battery(w, plan)

    w.note("across the maze to the dead end where the wire cutter lies")
    w.cells(legs[1])
    w.look(plan["cutter"], {"hidden": ["WireCutter"]})
    w.add({"press": "Canvas/HUD/Inventory/Slot1/Button"}, {"frames": 1},
          {"expect": {"field": {"Player/PlayerController.hasWireCutter": True},
                      "shown": ["Player/FirstPersonCharacter/WireCutterInHand"]}})

    w.note("to the maze's exit, over the maze's own trap")
    w.cells(legs[2])
    w.note("out through the passage: the maze shuts behind")
    w.walk(0, N * CELL + 2.0)
    w.add({"frames": 3}, {"expect": {"shown": ["ExitBlock", "EntryBlock"], "hidden": ["MazeExit"]}})

    w.note("the fuse box feeds the fence before the gate; cut its wires")
    fuse = plan["fuse"]
    w.walk(0, PASSAGE_END + 1.5)
    w.walk(fuse[0] + 1.6, fuse[2])
    w.look(fuse, {"shown": ["Canvas/Buttons/UnlockWireBtn"]})
    w.add({"press": "Canvas/Buttons/UnlockWireBtn"}, {"frames": 1},
          {"expect": {"hidden": ["Current"], "prefs": {"CurrentOff": 1},
                      "field": {"Player/PlayerController.hasWireCutter": False}}})

    w.note("through the dead fence: the gate key hangs on the wall")
    w.walk(0, FENCE_Z - 1.0)
    w.walk(0, GATE_Z - 1.2)
    w.add({"frames": 3}, {"expect": {"shown": ["Canvas/Buttons/GateLock"], "hidden": ["Canvas/Buttons/GateLock/UseGateKey"]}})
    w.walk(plan["key"][0], GATE_Z - 1.2)
    w.add({"frames": 3}, {"expect": {"hidden": ["Canvas/Buttons/GateLock"]}})
    w.look(plan["key"], {"shown": ["Canvas/Buttons/pickupMainGatekeyBtn"]})
    w.add({"press": "Canvas/Buttons/pickupMainGatekeyBtn"}, {"frames": 1},
          {"expect": {"field": {"Player/PlayerController.hasGateKey": True, "Player/PlayerController.keyInHand": True},
                      "hidden": ["GateKey"], "shown": ["Player/FirstPersonCharacter/GateKeyInHand"]}})
    w.note("and the key in the gate's lock")
    w.walk(0, GATE_Z - 1.2)
    w.add({"frames": 3},
          {"expect": {"shown": ["Canvas/Buttons/GateLock/UseGateKey"]}},
          {"press": "Canvas/Buttons/GateLock/UseGateKey"}, {"frames": 1},
          {"expect": {"field": {"Player/PlayerController.hasGateKey": False, "Player/PlayerController.keyInHand": False},
                      "prefs": {"CurrentOff": 0}, "hidden": ["Canvas/GameComplete"]}},
          {"note": "the gate swings; three seconds later the night is over"},
          {"until": {"shown": ["Canvas/GameComplete"]}, "timeout": 5},
          {"expect": {"timeScale": 0}},
          {"note": "and home to the menu"},
          {"press": "Canvas/GameComplete/MenuBtn"}, {"frames": 3},
          {"expect": {"scene": "MainMenu", "timeScale": 1}})
    # The house's level-complete panel continues here, in practice when the
    # house was played in practice (walkthrough_House ends on that button).
    return {"scene": "OutDoorScene", "prefs": {"BunnyOn": 0, "OutterLevelLoaded": 1}, "steps": w.steps}


def caught_in_trap(plan):
    """With the Crone about: the maze's trap holds the foot, puts her close by
    and calls her, and she catches the trapped player where he stands.
    (Caught, the player can no more walk away than pull free.)"""
    trap_cell = plan["outer_trap"]
    drop = centre(plan["drop"])
    e = centre(plan["entry"])
    # The snapping trap on the way holds the foot first; pulled free, on.
    w = MazeWalk(plan["start"], {plan["foot_trap"]: ("FootTrap", lambda: True)})
    w.add({"frames": 5}, {"expect": {"hidden": ["Crone"]}})
    w.note("up the lane, into the maze and to the battery's dead end, which brings her in")
    w.walk(0, -2.0)
    w.walk(e[0], e[2])
    w.cells(route(plan["open"], plan["entry"], plan["battery_cell"]))
    w.add({"until": {"shown": ["Crone"]}, "timeout": 5})
    w.note("through the corridors to the trap")
    w.cells(route(plan["open"], plan["battery_cell"], trap_cell)[:-1])
    p = centre(trap_cell)
    w.trapped(p, "OuterTrap", lambda: True, free=False)
    w.add({"note": "the trap has put her at its point and sent her to the player"},
          {"expect": {"position": {"Crone": {"at": r6(drop), "within": 0.8, "axes": "xz"}}}},
          {"until": {"shown": ["Canvas/DeathPanel"]}, "timeout": 40},
          {"expect": {"timeScale": 0, "field": {"Player/FirstPersonController.isCaught": True}}},
          {"note": "held where the trap shut, and caught there"},
          {"expect": {"position": {"Player": {"at": r6(w.edge(p)), "within": 0.25, "axes": "xz"}}}})
    return {"scene": "OutDoorScene", "prefs": {"BunnyOn": 1}, "steps": w.steps}


def first_steps(plan):
    """With the Crone about, a new player's first minute: up the lane, the
    rucksack and torch, and on to the battery; she is far off all the while."""
    w = maze_walk(plan)
    w.add({"note": "wake in the garden lane"}, {"frames": 5})
    w.note("the player reads the objective and looks about for a while first")
    w.wait(20)
    to_battery(w, plan)
    w.add({"expect": {"field": {"Player/FirstPersonController.isCaught": False}}})
    w.note("she comes into the maze at its far corner, and he leaves the dead end ahead of her, towards the wire cutter")
    w.add({"until": {"shown": ["Crone"]}, "timeout": 5})
    onward = route(plan["open"], plan["battery_cell"], plan["cutter_cell"])
    w.cells(onward[:onward.index(plan["outer_trap"])] if plan["outer_trap"] in onward else onward)
    w.add({"expect": {"field": {"Player/FirstPersonController.isCaught": False, "Crone/EnemyController.gameOver": False}}})
    return {"scene": "OutDoorScene", "prefs": {"BunnyOn": 1}, "steps": w.steps}


def main():
    scene, plan = build()
    with open(SCENE_OUT, "w") as f:
        json.dump(scene, f)
    with open(WALK_OUT, "w") as f:
        json.dump(walkthrough(plan), f)
    with open(CAUGHT_OUT, "w") as f:
        json.dump(caught_in_trap(plan), f)
    with open(FIRST_OUT, "w") as f:
        json.dump(first_steps(plan), f)
    subprocess.check_call([sys.executable, FORMAT, SCENE_OUT, WALK_OUT, CAUGHT_OUT, FIRST_OUT])
    print("maze: battery in", plan["battery_cell"], "wire cutter in", plan["cutter_cell"],
          "traps in", plan["outer_trap"], plan["foot_trap"])


if __name__ == "__main__":
    main()
