#!/usr/bin/env python3
"""Checks the House generator: the shipped level and walkthroughs are what it
writes today (a hand edit to either would be lost at the next run), and the
level is built on the shared player and screen rather than a copy of them;
the walkthroughs start at the stage select and walk as a player does."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
OUTPUTS = ["assets/scenes/house.json", "tests/scenarios/walkthrough_House.json",
           "tests/scenarios/walkthrough_House_Crone.json"]
# What the generator reads besides itself.
INPUTS = ["assets/scenes/fixtures/enemy_house.json"]


def shipped(path):
    with open(os.path.join(ROOT, path)) as f:
        return f.read()


class HouseFiles(unittest.TestCase):
    def test_shipped_files_are_the_generators_output(self):
        with tempfile.TemporaryDirectory() as tmp:
            for folder in ("house", "levels", "scene_format"):
                shutil.copytree(os.path.join(ROOT, "tools", folder), os.path.join(tmp, "tools", folder))
            for path in INPUTS:
                os.makedirs(os.path.dirname(os.path.join(tmp, path)), exist_ok=True)
                shutil.copy(os.path.join(ROOT, path), os.path.join(tmp, path))
            os.makedirs(os.path.join(tmp, "tests", "scenarios"))
            subprocess.run([sys.executable, os.path.join(tmp, "tools", "house", "make_house.py")], check=True)
            for path in OUTPUTS:
                with open(os.path.join(tmp, path)) as made:
                    self.assertEqual(made.read(), shipped(path), path + " is stale: run tools/house/make_house.py")

    def test_the_player_and_the_screen_are_the_shared_prefabs(self):
        scene = json.loads(shipped("assets/scenes/house.json"))
        self.assertIn("scenes/prefabs/player.json", scene["prefabLibrary"])
        instances = [o["prefab"] for o in scene["objects"] if "prefab" in o]
        plain = [o["name"] for o in scene["objects"] if "prefab" not in o]
        for name, prefab in (("Player", "Player"), ("Canvas", "PlayerCanvas")):
            with self.subTest(name=name):
                self.assertEqual(instances.count(prefab), 1)
                self.assertNotIn(name, plain, "a copy of the shared " + name + " beside the prefab")

    def test_walkthroughs_start_at_the_stage_select_and_never_move_the_body_by_hand(self):
        for name, button in (("walkthrough_House", "Canvas/Practice"), ("walkthrough_House_Crone", "Canvas/Play")):
            walk = json.loads(shipped("tests/scenarios/%s.json" % name))
            with self.subTest(walk=name):
                self.assertEqual(walk["scene"], "Start")
                self.assertNotIn("prefs", walk)
                presses = [s["press"] for s in walk["steps"] if "press" in s]
                self.assertEqual(presses[0], button)
                self.assertFalse([s for s in walk["steps"] if "place" in s])
                self.assertTrue([s for s in walk["steps"] if "walkTo" in s])


if __name__ == "__main__":
    unittest.main()
