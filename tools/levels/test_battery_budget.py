"""Each level with the torch holds batteries enough for its own walkthrough
with a margin: a new player takes a good deal longer than the walkthrough,
and the torch is the only light in the dark corners.

Run by ctest with the game (behind its emulator in a cross build):
test_battery_budget.py [EMULATOR...] path/to/cronehouse
The walkthrough's game time is the game's own report of the run."""
import json
import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = None

# The torch drains its bar by 0.01 a second: each unit of the bar's range
# lasts 100 s, and a battery taken fills the bar.
SECONDS_PER_BAR_UNIT = 100.0
MARGIN = 2.5
# The look scan hides a battery it takes only by one of these names; any
# other could be taken again and again.
BATTERY_NAMES = {"Battery", "Battery (1)", "Battery (2)"}
LEVELS = [  # scene, its walkthrough
    ("house.json", "walkthrough_House.json"),
    ("outdoor_maze.json", "walkthrough_OutDoorScene.json"),
]


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def bar_range(objects):
    for o in walk(objects):
        if o.get("name") == "BatteryBar":
            for c in o.get("components", []):
                if c.get("type") == "Slider" and "maxValue" in c:
                    return c["maxValue"] - c.get("minValue", 0)
    return None


def battery_life():
    with open(os.path.join(ROOT, "assets", "scenes", "prefabs", "player.json")) as f:
        prefabs = json.load(f)["prefabs"]
    for prefab in prefabs.values():
        r = bar_range([prefab])
        if r is not None:
            return r * SECONDS_PER_BAR_UNIT
    raise AssertionError("no battery bar in the player's prefabs")


def game_time(walkthrough):
    run = subprocess.run(GAME + ["--headless", "--scenario", os.path.join(ROOT, "tests", "scenarios", walkthrough)],
                         capture_output=True, text=True)
    found = re.search(r"PASS .*?([0-9.]+) s of game time", run.stdout + run.stderr)
    if run.returncode != 0 or not found:
        raise AssertionError("%s did not pass: %s" % (walkthrough, (run.stdout + run.stderr)[-400:]))
    return float(found.group(1))


class Budget(unittest.TestCase):
    def test_batteries_outlast_the_walkthrough(self):
        life = battery_life()
        for scene, walkthrough in LEVELS:
            with self.subTest(scene=scene):
                with open(os.path.join(ROOT, "assets", "scenes", scene)) as f:
                    objects = json.load(f)["objects"]
                if bar_range(objects) is not None:
                    life_here = bar_range(objects) * SECONDS_PER_BAR_UNIT
                else:
                    life_here = life
                tagged = [o["name"] for o in walk(objects) if o.get("tag") == "Battery"]
                self.assertEqual([n for n in tagged if n not in BATTERY_NAMES], [],
                                 "batteries the scan would never hide")
                need = game_time(walkthrough) * MARGIN
                self.assertGreaterEqual(len(tagged) * life_here, need,
                                        "%d batteries of %.0f s for %.0f s" % (len(tagged), life_here, need))


if __name__ == "__main__":
    GAME = sys.argv[1:] or [os.path.join(ROOT, "build", "release", "src", "cronehouse")]
    del sys.argv[1:]
    unittest.main()
