#!/usr/bin/env python3
"""Writes assets/scenes/fixtures/shell_rooms.json: a hall and a parlour built
by the room-shell helpers, with the shared player, so a scenario can prove
the shells are walkable (the doorway open, the walls solid).
Run from anywhere: python3 tools/levels/make_shell_rooms.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shell import lamp, room, write_scene  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

scene = {
    "name": "ShellRooms",
    "prefabLibrary": ["scenes/prefabs/ui.json", "scenes/prefabs/player.json", "scenes/prefabs/props.json"],
    "environment": {"ambient": [0.03, 0.03, 0.04], "fogColor": [0.01, 0.01, 0.015], "fogDensity": 0.08},
    "objects": [
        room("Hall", 0, 0, 4, 3, doors={"east": [(1.5, 1.0)]}),
        room("Parlour", 4.1, 0, 8, 3, skip=("west",), floor="carpet", floor_color=(0.45, 0.2, 0.18),
             wall_color=(0.55, 0.5, 0.42)),
        lamp("HallLamp", (2, 2.5, 1.5)),
        lamp("ParlourLamp", (6, 2.5, 1.5), color=(1, 0.7, 0.45), intensity=0.8),
        {"name": "Ads", "components": [{"type": "bannerads"}]},
        {"name": "CronePath", "children": [
            {"prefab": "Waypoint", "name": "WaypointA", "position": [7, 1, 2.5],
             "components": [{"type": "Waypoints", "nxtpoint": "CronePath/WaypointA"}]},
            {"name": "Spawn", "position": [7, 0, 2.5]}]},
        {"prefab": "Crone", "position": [7, 0, 2.5], "components": [
            {"type": "EnemyController", "waypoints": "CronePath/WaypointA", "crones": ["Crone"],
             "spawnPoints": ["CronePath/Spawn"]}]},
        {"name": "EnemyMarker", "position": [7, 1, 2.5]},
        {"prefab": "Player", "position": [1, 0.9, 1.5], "rotation": [0, 90, 0], "components": [
            {"type": "PlayerController", "crone": "Crone"},
            {"type": "FirstPersonController", "enemyAC": "Crone", "enemy": "EnemyMarker"},
            {"type": "LoadSave", "ZeroPosition": [1, 0.9, 1.5]}]},
        {"prefab": "PlayerCanvas"},
    ],
}

write_scene(os.path.join(ROOT, "assets", "scenes", "fixtures", "shell_rooms.json"), scene)
