#!/usr/bin/env python3
"""Lays out the four stage levels and their walkthroughs.

Each stage is three dark rooms in a row running north: the entry where the
player starts, a middle room where the key lies, and beyond a locked door the
exit room, whose end volume brings up the level-complete panel. The rooms,
the scares and the props differ from stage to stage. It writes
assets/scenes/stage<N>.json, tests/scenarios/walkthrough_Stage<N>.json and
stage<N>_first_steps_crone.json (the stage played with the Crone), all
laid out by tools/scene_format.
Run from anywhere: python3 tools/stages/make_stages.py"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
sys.path.insert(0, HERE)
from atmosphere import ambience, chase_music  # noqa: E402
from shell import box, lamp, room, write_scene  # noqa: E402
from walk import STAGE_PANEL, Walk  # noqa: E402

START = [2, 0.9, 1]
DOOR_Z = 8.15          # the locked door stands in the middle room's north wall
HINGE_X = 1.45
LOCK = [HINGE_X + 0.95, 1.2, DOOR_Z - 0.06]
# Where the lock would be once the door has swung its quarter turn about z.
LOCK_SWUNG = [HINGE_X - 1.2, 0.95, DOOR_Z - 0.06]
KEY = [0.7, 0.8, 6.1]
CRONE_START = [3.6, 0, 10.7]


def trigger(name, center, size, comps, active=True, children=None):
    """A trigger volume, out of the look ray's way: a look through it reaches
    the lock or key behind it."""
    o = {"name": name, "layer": "Ignore Raycast", "position": list(center),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}] + comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def solid(name, center, size, color, texture="wood", **extra):
    o = box(name, center, size, color, texture)
    o.update(extra)
    return o


def sound(clip, loop=False, volume=1.0):
    return {"type": "AudioSource", "clip": clip, "loop": loop, "volume": volume}


def figure(name, position, color=(0.12, 0.1, 0.09), active=False, extra=None):
    """A gaunt standing shape: scenery for the scares."""
    o = {"name": name, "position": list(position), "components": extra or [],
         "children": [{"name": "Body", "position": [0, 0.8, 0], "scale": [0.4, 1.6, 0.3],
                       "components": [{"type": "MeshRenderer", "mesh": "box", "color": list(color), "texture": "carpet"}]},
                      {"name": "Head", "position": [0, 1.75, 0], "scale": [0.26, 0.3, 0.26],
                       "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0.75, 0.7, 0.62]}]}]}
    if not active:
        o["active"] = False
    return o


def ui_rect(anchor, pos, size):
    return {"type": "UiRect", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}


def label(name, text, pos, size, font=30, color=(1, 0.92, 0.8, 1)):
    return {"name": name, "components": [ui_rect([0.5, 0.5], pos, size),
                                         {"type": "Text", "text": text, "fontSize": font, "color": list(color),
                                          "alignment": "center"}]}


def panel_button(name, text, pos, target, method):
    return {"name": name, "components": [ui_rect([0.5, 0.5], pos, [260, 70]), {"type": "Image", "color": [0.25, 0.05, 0.05, 0.95]},
                                         {"type": "Button", "onClick": [{"target": target, "method": method}]}],
            "children": [label("Text", text, [0, 0], [260, 70], color=(1, 1, 1, 1))]}


def level_complete(n):
    nxt = "main.Stage%d" % (n + 1) if n < 4 else "main.mains"
    full = {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    # A canvas of its own over the HUD, as the shared screen's panels are.
    return {"name": "LevelComplete", "active": False,
            "components": [{"type": "Canvas", "sortOrder": 2}, full, {"type": "Image", "color": [0, 0, 0, 0.85]}],
            "children": [label("Title", "STAGE %d CLEARED" % n, [0, 130], [700, 110], font=64, color=(0.9, 0.85, 0.6, 1)),
                         panel_button("ContinueBtn", "Next stage" if n < 4 else "Continue", [-150, -90], "LevelFlow", nxt),
                         panel_button("MenuBtn", "Stage select", [150, -90], "LevelFlow", "main.mains")]}


def base(n, look):
    """The rooms, the key, the locked door and the level end every stage shares."""
    f, w, lamp_col = look["floor"], look["walls"], look["lamp"]
    objects = [
        room("Entry", 0, 0, 4, 4, floor=f[0], floor_color=f[1], walls=w[0], wall_color=w[1],
             doors={"north": [(2, 1.2)]}),
        room("Middle", 0, 4.1, 4, 8.1, floor=f[0], floor_color=f[1], walls=w[0], wall_color=w[1], skip=("south",),
             doors={"north": [(2, 1.2)]}),
        room("Exit", 0, 8.2, 4, 11, floor="tiles", floor_color=(0.4, 0.4, 0.42), walls=w[0], wall_color=w[1],
             skip=("south",)),
        lamp("EntryLamp", (2, 2.5, 2), color=lamp_col, intensity=1.0, reach=4.5),
        lamp("MiddleLamp", (1.2, 2.5, 6), color=lamp_col, intensity=1.1, reach=4),
        lamp("ExitLamp", (2, 2.5, 10), color=(0.6, 0.8, 1), intensity=0.8, reach=3.5),
        solid("KeyTable", [KEY[0], 0.37, KEY[2]], [0.7, 0.74, 0.5], (0.42, 0.3, 0.2)),
        {"prefab": "Key", "name": "Key1", "position": KEY, "rotation": [0, 30, 0]},
        {"name": "LockedDoor", "layer": "NavIgnored", "position": [HINGE_X, 0, DOOR_Z],
         "components": [{"type": "BoxCollider", "center": [0.55, 1.1, 0], "size": [1.1, 2.2, 0.06]},
                        sound("door_creak"), {"type": "FIrstDoor", "player": "Player"}],
         "children": [{"name": "Leaf", "position": [0.55, 1.1, 0], "scale": [1.1, 2.2, 0.06],
                       "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.45, 0.32, 0.22], "texture": "wood"}]},
                      {"prefab": "Lock", "position": [0.95, 1.2, -0.06]}]},
        trigger("LevelEnd", [2, 1.2, 9.6], [4, 2.4, 0.6],
                [{"type": "LevelEndTrigger", "deactivateObjs": ["ExitLamp"], "activateObjs": ["Canvas/LevelComplete"]}]),
        {"name": "Ads", "components": [{"type": "bannerads"}]},
        {"name": "LevelFlow", "components": [{"type": "main", "ads": "Ads"}]},
        ambience("ambience_house", 0.5),
        chase_music(["Crone"]),
        # The Crone waits in the exit room's far corner, behind the locked
        # door, when the stage is played with her; practice play leaves her
        # out. The entry, its doorway and the middle room with the key are
        # out of her sight; the open door shows her there, and the way to
        # the end keeps to the far wall from her. Losing the player, she goes
        # back to her corner.
        {"name": "CronePath", "children": [
            {"prefab": "Waypoint", "name": "Corner", "layer": "Ignore Raycast", "position": [CRONE_START[0], 1, CRONE_START[2]], "active": False,
             "components": [{"type": "Waypoints", "nxtpoint": "CronePath/Corner", "nextpoint": "CronePath/Corner"}]},
            {"name": "Spawn", "position": CRONE_START}]},
        {"prefab": "Crone", "position": CRONE_START, "components": [
            {"type": "EnemyController", "lookRadius": 2.5, "waypoints": "CronePath/Corner", "crones": ["Crone"],
             "spawnPoints": ["CronePath/Spawn"]}]},
        {"name": "EnemyMarker", "position": [CRONE_START[0], 1, CRONE_START[2]]},
        {"prefab": "Player", "position": START, "components": [
            {"type": "PlayerController", "crone": "Crone"},
            {"type": "FirstPersonController", "enemyAC": "Crone", "enemy": "EnemyMarker"},
            {"type": "LoadSave", "ZeroPosition": START}]},
    ]
    canvas = {"prefab": "PlayerCanvas", "children": [
        {"name": "Buttons", "children": [
            # The key undoes the lock as the door opens and stays in it: no lock
            # is left on the door to offer the key again, and no key in the
            # hand to lay down.
            {"name": "UnlockBtn", "components": [{"type": "Button", "onClick": [
                {"target": "LockedDoor", "method": "FIrstDoor.OnOpen"},
                {"target": "LockedDoor/Lock", "method": "Entity.SetActive", "arg": False},
                {"target": "Player/FirstPersonCharacter/KeyInHand", "method": "Entity.SetActive", "arg": False},
                {"target": "Canvas/Buttons/goldkeydropbtn", "method": "Entity.SetActive", "arg": False}]}]},
            {"name": "goldkeydropbtn", "components": [{"type": "Button", "onClick": [
                {"target": "Player", "method": "PlayerController.OnGoldKeyDrop", "arg": "Key1"}]}]}]},
        level_complete(n)]}
    objects.append(canvas)
    return objects, canvas


def to_door(w, n, before_key=None, crone=False):
    """From the stage select through the first two rooms: the key, and the
    north door unlocked with it."""
    w.note("the stage select, %s: night %d's button" %
           ("with the Crone" if crone else "in practice since the house was last played that way", n))
    w.frames(1)
    w.press("Canvas/Stage%d" % n)
    w.until(timeout=2, scene="Stage%d" % n)
    w.frames(5)
    w.expect(shown=["Player"], hidden=["Canvas/LevelComplete"])
    if crone:
        w.note("a new player reads the objective and looks about first")
        w.wait(6)
    if before_key:
        before_key(w)
    w.note("the key on the table in the middle room")
    w.walk(2, 5.2)
    w.offer(KEY, "pickUpBtn")
    w.expect(field={"Player/PlayerController.hasKey1": True}, hidden=["Key1"])
    if crone:
        w.expect(field={"Player/FirstPersonController.isCaught": False})
    w.note("the lock is offered as soon as the look finds it, across the room and the volumes in it")
    w.look(LOCK, {"shown": ["Canvas/Buttons/UnlockBtn"]})
    w.note("the key opens the lock on the north door")
    w.walk(2, 7.3)
    w.offer(LOCK, "UnlockBtn")
    w.wait(0.8)
    w.expect(field={"LockedDoor/FIrstDoor.islock3": True})
    w.note("the lock came off with the door: where it would have swung to, nothing is offered")
    w.look(LOCK_SWUNG, {"hidden": ["Canvas/Buttons/UnlockBtn"]})
    w.frames(5)
    w.expect(hidden=["LockedDoor/Lock", "Canvas/Buttons/UnlockBtn", "Player/FirstPersonCharacter/KeyInHand",
                     "Canvas/Buttons/goldkeydropbtn"])


def walkthrough(n, before_key=None, after_door=None):
    w = Walk(START, STAGE_PANEL)
    to_door(w, n, before_key)
    if after_door:
        after_door(w)
    w.note("through the door and past the end of the stage")
    w.walk(2, 10.4)
    w.until(shown=["Canvas/LevelComplete"])
    w.note("the panel's first button goes on to the next stage, after the last one to the stage select")
    w.press("Canvas/LevelComplete/ContinueBtn")
    w.until(timeout=2, scene="Stage%d" % (n + 1) if n < 4 else "Start")
    return {"scene": "Start", "prefs": {"BunnyOn": 0}, "ads": {"consent": True}, "steps": w.steps}


LOOKS = {
    1: {"floor": ("wood", (0.5, 0.38, 0.27)), "walls": ("plaster", (0.6, 0.55, 0.45)), "lamp": (1, 0.75, 0.5)},
    2: {"floor": ("carpet", (0.4, 0.16, 0.14)), "walls": ("plaster", (0.45, 0.5, 0.42)), "lamp": (1, 0.7, 0.45)},
    3: {"floor": ("concrete", (0.42, 0.42, 0.4)), "walls": ("concrete", (0.5, 0.5, 0.48)), "lamp": (0.9, 0.85, 0.7)},
    4: {"floor": ("wood", (0.35, 0.27, 0.2)), "walls": ("plaster", (0.52, 0.48, 0.44)), "lamp": (1, 0.6, 0.4)},
}


def first_steps(n, before_key=None):
    """Played with the Crone: a new player's way to the door never comes in
    her reach, the open door shows her far off, and the far wall from her
    leads past the end of the stage."""
    w = Walk(START, STAGE_PANEL)
    to_door(w, n, before_key, crone=True)
    w.expect(shown=["Crone"], field={"Player/FirstPersonController.isCaught": False, "Crone/EnemyController.gameOver": False})
    w.note("through the open door she is seen waiting in the exit room's far corner")
    w.expect(position={"Crone": {"at": CRONE_START, "within": 0.3, "axes": "xz"}})
    w.note("along the far wall from her, past the end of the stage")
    w.walk(2, 8.6)
    w.walk(0.5, 9.0)
    w.walk(0.5, 10.4)
    w.until(shown=["Canvas/LevelComplete"])
    w.expect(field={"Player/FirstPersonController.isCaught": False})
    return {"scene": "Start", "prefs": {"BunnyOn": 1}, "ads": {"consent": True}, "steps": w.steps}


def write(n, scene, walks):
    scene_path = os.path.join(ROOT, "assets", "scenes", "stage%d.json" % n)
    write_scene(scene_path, scene)
    for name, walk in walks.items():
        walk_path = os.path.join(ROOT, "tests", "scenarios", name % n)
        with open(walk_path, "w") as f:
            json.dump(walk, f)
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "scene_format", "format_scene.py"), walk_path],
                       check=True)


def stage(n, extras, clips=None, controllers=None, before_key=None, after_door=None):
    objects, canvas = base(n, LOOKS[n])
    extras(objects, canvas)
    scene = {"name": "Stage%d" % n,
             "prefabLibrary": ["scenes/prefabs/ui.json", "scenes/prefabs/player.json", "scenes/prefabs/props.json"],
             "environment": {"ambient": [0.02, 0.02, 0.025], "fogColor": [0.005, 0.005, 0.008], "fogDensity": 0.12},
             # No agent walks a stage, but its walkthrough walks the mesh.
             "navigation": {},
             "objects": objects}
    if clips or controllers:
        scene["animation"] = {}
        if controllers:
            scene["animation"]["controllers"] = controllers
        if clips:
            scene["animation"]["clips"] = clips
    write(n, scene, {"walkthrough_Stage%d.json": walkthrough(n, before_key, after_door),
                     "stage%d_first_steps_crone.json": first_steps(n, before_key)})


if __name__ == "__main__":
    from stage_extras import STAGES  # noqa: E402
    for number, parts in STAGES.items():
        stage(number, **parts)
