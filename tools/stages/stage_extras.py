"""What each stage adds to the shared rooms: its scares, props and scripts.
Each entry's `extras` appends to the scene's objects and to the player's
canvas; `clips` and `controllers` are the stage's animations."""
from make_stages import figure, sound, trigger, solid  # noqa: E402
from shell import box  # noqa: E402


def by_prefab(objects, name):
    return next(o for o in objects if o.get("prefab") == name)


def by_name(objects, name):
    return next(o for o in objects if o.get("name") == name)


def hidden(o):
    o["active"] = False
    return o


def screen_image(name, anchor_min, anchor_max, color, enabled=True, children=None):
    o = {"name": name, "components": [
        {"type": "UiRect", "anchorMin": anchor_min, "anchorMax": anchor_max, "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
        {"type": "Image", "color": list(color), "enabled": enabled}]}
    if children:
        o["children"] = children
    return o


def closet_door(name, position, rotation_y, script=None, clip=None, tag="Untagged"):
    """A narrow cupboard door against a wall, turned about its hinge by y."""
    comps = [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0.35], "size": [0.6, 2, 1.2]}]
    if script:
        comps.append({"type": script})
    if clip:
        comps.append({"type": "ClipPlayer", "clip": clip})
    return {"name": name, "tag": tag, "layer": "NavIgnored", "position": list(position), "rotation": [0, rotation_y, 0],
            "components": comps,
            "children": [{"name": "Leaf", "position": [0, 1, 0.35], "scale": [0.05, 2, 0.7],
                          "components": [{"type": "BoxCollider"},
                                         {"type": "MeshRenderer", "mesh": "box", "color": [0.38, 0.26, 0.18], "texture": "wood"}]}]}


# ---------------------------------------------------------------- Stage 1
def stage1(objects, canvas):
    """The nursery: a face peeks round the doorway, a picture flashes on
    the screen at the table, dust swirls by the door."""
    player = by_prefab(objects, "Player")
    player["components"].append({"type": "FootStepSound", "RayGo": "Player", "AS": "Player", "dist": 1.4,
                                 "PitchWalk": 1, "PitchRun": 1.3,
                                 "clipsMetal": ["footstep_metal_1", "footstep_metal_2"],
                                 "clipsDirt": ["footstep_dirt_1", "footstep_dirt_2"]})
    objects += [
        solid("Cot", [3.3, 0.35, 2.8], [0.8, 0.7, 1.3], (0.55, 0.5, 0.45)),
        solid("Rocker", [0.6, 0.4, 1.2], [0.5, 0.8, 0.5], (0.35, 0.25, 0.18)),
        hidden(figure("PeekingFace", [0.9, 0, 4.3], color=(0.08, 0.07, 0.07),
                      extra=[{"type": "ClipPlayer", "clip": "PeekOut"}])),
        trigger("PeekVolume", [2, 1, 3.3], [1.5, 2, 0.8],
                [sound("laugh"), {"type": "FirstLevelPeekingTom", "peekingTom": "PeekingFace", "laugh": "PeekVolume",
                                  "peekingAnim": "PeekingFace"}]),
        # The picture is drawn on the volume's own canvas: it flashes while
        # the player stands at the table and goes with the volume, which
        # hides itself as he leaves (the image itself stays enabled).
        trigger("PictureVolume", [1.5, 1, 5.6], [1.4, 2, 1.2],
                [{"type": "FirstLevelTrigger", "img": "PictureVolume/NurseryPicture"}, {"type": "Canvas"}],
                children=[screen_image("NurseryPicture", [0.44, 0.78], [0.56, 0.96], (0.45, 0.05, 0.05, 0.35),
                                       enabled=False)]),
        hidden({"name": "Dust", "position": [2, 1.4, 7.6], "children": [
            {"name": "Mote%d" % i, "position": [0.3 * (i % 3) - 0.3, 0.25 * (i // 3) - 0.3, 0.1 * i], "scale": [0.04, 0.04, 0.04],
             "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0.8, 0.78, 0.7], "emission": 0.4}]}
            for i in range(9)]}),
        trigger("DustVolume", [2, 1, 7.4], [1.6, 2, 1.0], [{"type": "particleScript", "Particle": "Dust"}]),
        {"name": "StageManager", "components": [{"type": "PlayerManager", "player": "Player"},
                                                 {"type": "ComfortSettings"}]},
    ]
    canvas["children"] += [
        {"name": "LookStrip", "components": [
            {"type": "UiRect", "anchorMin": [0.3, 0.9], "anchorMax": [0.7, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "TouchLogic"},
            {"type": "FixedTouchField", "player": "Player", "play": "Player"}]},
    ]


def walk1(w):
    w.note("the face in the doorway peeks while the player passes")
    w.walk(2, 3.3)
    w.expect(shown=["PeekingFace"])


STAGE1_CLIPS = {"PeekOut": {"length": 0.6, "keys": [{"t": 0, "position": [0.9, 0, 4.3]}, {"t": 0.6, "position": [1.2, 0, 4.3]}]}}


# ---------------------------------------------------------------- Stage 2
def stage2(objects, canvas):
    """The parlour: a figure walks past the entry and leaves the key behind
    on the table; the closet slams; words on the wall bring a drifting ghost."""
    by_name(objects, "Key1")["active"] = False
    objects += [
        hidden(figure("PassingFigure", [3.5, 0, 0.4], color=(0.1, 0.08, 0.08))),
        # The hint bar is drawn on the volume's own canvas, so it goes when
        # the scare ends and hides the volume, not over the rest of the stage.
        trigger("PassingVolume", [2, 1, 2], [4, 2, 0.8],
                [sound("squeak"), {"type": "PassingByCrone", "passingCrone": "PassingFigure", "Bar": "PassingVolume/HintBar",
                                   "key": "Key1", "fillArea": "PassingVolume/HintBar/Fill", "pasncronesound": "PassingVolume"},
                 {"type": "Canvas"}],
                children=[hidden(screen_image("HintBar", [0.35, 0.92], [0.65, 0.95], (0.1, 0.1, 0.1, 0.8), children=[
                    screen_image("Fill", [0, 0], [0.7, 1], (0.7, 0.1, 0.1, 0.9))]))]),
        closet_door("Closet", [3.95, 0, 6.6], 0, clip="ClosetSlam"),
        trigger("SlamVolume", [2, 1, 6.9], [4, 2, 0.5],
                [sound("door_slam"), {"type": "SuddenDoorClose", "doorAnim": "Closet", "doorclose": "SlamVolume",
                                      "doorOpenAnim": "Closet"}]),
        hidden(box("Writing", [0.06, 1.5, 9.5], [0.02, 0.5, 1.2], (0.5, 0.02, 0.02), collider=False)),
        hidden(figure("Ghost", [0.8, 0.3, 8.5], color=(0.7, 0.75, 0.8), extra=[{"type": "GhostMovement"}])),
        trigger("WritingVolume", [2, 1, 8.9], [4, 2, 0.6],
                [{"type": "EventTrig", "NachObject": "Ghost", "Trigger": "Player", "TimeDestroy": 3}]),
        {"name": "StageManager", "components": [{"type": "WatchVideo", "ads": "Ads"}]},
    ]


def walk2(w):
    w.note("at the entry a figure crosses the room; the key lies on the table after it")
    w.walk(2, 2)
    w.until(shown=["PassingFigure", "Key1", "PassingVolume/HintBar"])


STAGE2_CLIPS = {"ClosetSlam": {"length": 0.3, "keys": [{"t": 0, "rotation": [0, -80, 0]}, {"t": 0.3, "rotation": [0, 0, 0]}]},
                "GhostDoorAnimation 1": {"length": 0.3, "keys": [{"t": 0, "rotation": [0, -80, 0]}, {"t": 0.3, "rotation": [0, 0, 0]}]}}


# ---------------------------------------------------------------- Stage 3
def stage3(objects, canvas):
    """The cellar: a dead girl rises and crawls off, a body drops with a
    parasite that runs; the Crone's closets swing as she passes; a wardrobe
    opens with Q; a side door slams behind the player."""
    cam = {"name": "FirstPersonCharacter", "components": [
        {"type": "Door", "_AudioSource": "Wardrobe", "audioClipLock": "door_creak", "_Animation": "Wardrobe",
         "animationOpenClip": "WardrobeOpen", "animationCloseClip": "WardrobeClose", "RayDistance": 2.5,
         "NameTagLock": "Wardrobe"}]}
    by_prefab(objects, "Player").setdefault("children", []).append(cam)
    girl = figure("DeadGirl", [0.6, 0, 2.5], color=(0.8, 0.8, 0.78), active=True, extra=[{"type": "AnimationGraph"}])
    girl["rotation"] = [0, 180, 0]
    objects += [
        girl,
        trigger("GirlVolume", [2, 1, 1.8], [4, 2, 0.6],
                [sound("ghost_whisper"), sound("scream"), sound("laugh"),
                 {"type": "DeadGirlCrawl", "deadGirl": "DeadGirl", "girlStandingSound": "GirlVolume",
                  "Scream": "GirlVolume", "evilLaugh": "GirlVolume"}]),
        hidden(figure("FallenBody", [0.7, 0, 9.6], color=(0.6, 0.58, 0.55))),
        hidden(figure("Parasite", [3.3, 0, 9.2], color=(0.05, 0.05, 0.05), extra=[{"type": "AnimationGraph"}])),
        trigger("FallVolume", [2, 1, 8.7], [4, 2, 0.5],
                [sound("falling_body"), sound("laugh"),
                 {"type": "DeadGirlFalling", "fallingGirl": "FallenBody", "parasite": "Parasite",
                  "parasiteLaugh": "FallVolume", "fallingSound": "FallVolume"}]),
        closet_door("BrownDoor", [3.95, 0, 4.4], -70, "BrownDoorEnemy"),
        closet_door("CoalDoor", [3.95, 0, 6.0], 0, "BasementDoorTrigger"),
        closet_door("StoreDoor", [3.95, 0, 7.2], 0, "SecondLvlDoor"),
        dict(closet_door("Wardrobe", [0.05, 0, 4.6], 180, clip="WardrobeOpen", tag="Wardrobe"),
             components=[{"type": "BoxCollider", "center": [0, 1, 0.35], "size": [0.1, 2, 0.7]},
                         {"type": "ClipPlayer", "clip": "WardrobeOpen"}, sound("door_creak")]),
        closet_door("BoilerDoor", [0.05, 0, 1.0], 180),
        trigger("BoilerLocker", [2, 1, 1.6], [4, 2, 0.6], [{"type": "BasementDoorLocker", "door": "BoilerDoor"}]),
    ]
    # The wardrobe's collider sits on its own object so that the Q ray finds the tag.
    wardrobe = by_name(objects, "Wardrobe")
    wardrobe["children"][0]["components"] = [wardrobe["children"][0]["components"][1]]
    by_name(objects, "BoilerDoor")["rotation"] = [0, 180, 0]


def walk3(w):
    w.note("the dead girl stands up as the player passes")
    w.walk(2, 2.4)
    w.expect(animator={"DeadGirl": {"PlayerEnterd": True}})
    w.note("the boiler door slams shut behind the player")
    w.walk(2, 3.4)
    w.until(tag={"BoilerDoor": "Door8"})
    w.note("Q opens the wardrobe when looked at")
    w.walk(2, 4.6)
    w.walk(1.0, 4.6)
    w.look([0.05, 1.2, 4.25])
    w.steps.append({"key": "Q"})
    w.steps.append({"frames": 2})
    w.expect(playing=["Wardrobe"])


STAGE3_CLIPS = {"WardrobeOpen": {"length": 0.6, "keys": [{"t": 0, "rotation": [0, 180, 0]}, {"t": 0.6, "rotation": [0, 90, 0]}]},
                "WardrobeClose": {"length": 0.6, "keys": [{"t": 0, "rotation": [0, 90, 0]}, {"t": 0.6, "rotation": [0, 180, 0]}]}}
STAGE3_CONTROLLERS = {"DeadGirl": {"parameters": {"PlayerEnterd": False, "Run": False}, "states": {"Lying": {"clip": ""}}},
                      "Parasite": {"parameters": {"Run": False}, "states": {"Crouched": {"clip": ""}}}}


# ---------------------------------------------------------------- Stage 4
def stage4(objects, canvas):
    """The attic: crossing out of the entry swaps the old stage's leftovers
    for this one's, and the key appears; nails, a shutter and a crate."""
    by_name(objects, "Key1")["active"] = False
    objects += [
        box("OldChest", [3.3, 0.3, 1.2], [0.9, 0.6, 0.5], (0.3, 0.22, 0.15), "wood"),
        {"prefab": "Key", "name": "OldKey", "position": [3.3, 0.63, 1.2]},
        hidden(box("NewChest", [3.3, 0.3, 6.6], [0.9, 0.6, 0.5], (0.4, 0.12, 0.1), "wood")),
        # What the last stage left lying about, and what this one brings.
        trinket("OldSilverKey", [3.1, 0.62, 1.1], (0.8, 0.82, 0.85)),
        trinket("OldHammer", [3.5, 0.62, 1.3], (0.45, 0.3, 0.2)),
        hidden(trinket("AtticSilverKey", [3.1, 0.62, 6.5], (0.8, 0.82, 0.85))),
        hidden(trinket("AtticHammer", [3.4, 0.62, 6.7], (0.45, 0.3, 0.2))),
        hidden(trinket("AtticAxe", [3.6, 0.62, 6.5], (0.6, 0.6, 0.62))),
        figure("OldCrone", [3.4, 0, 3.2], color=(0.09, 0.08, 0.08), active=True),
        trigger("StageSwap", [2, 1, 3.6], [1.4, 2, 0.6],
                [{"type": "LockDoor", "toTurnOn": "NewChest", "toTurnOff": "OldChest", "threeLineBar": "Canvas/ThreeLineBar",
                  "fourLineBar": "Canvas/FourLineBar", "fillarea": "Canvas/FourLineBar/Fill", "crone2": "OldCrone",
                  "lvl3silverkey": "OldSilverKey", "lvl3goldenkey": "OldKey", "lvl3hammer": "OldHammer",
                  "lvl4silverkey": "AtticSilverKey", "lvl4goldenkey": "Key1", "lvl4hammer": "AtticHammer",
                  "lvl4axe": "AtticAxe"}]),
        dict(box("NailBox", [3.4, 0.1, 9.0], [0.3, 0.2, 0.2], (0.5, 0.5, 0.52), "metal"),
             components=[{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "color": [0.5, 0.5, 0.52], "texture": "metal"},
                         {"type": "Nails"}]),
        trigger("ShutterVolume", [2, 1, 10.6], [4, 2, 0.4], [{"type": "ShutterTrigger"}]),
        box("Shutter", [2, 1.6, 11.04], [1.4, 1, 0.04], (0.3, 0.3, 0.32), "metal", collider=False),
        dict(box("Crate", [0.6, 0.35, 5.0], [0.7, 0.7, 0.7], (0.45, 0.35, 0.22), "wood"),
             components=[{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "color": [0.45, 0.35, 0.22], "texture": "wood"},
                         {"type": "MoveableObjects"}]),
    ]
    bar = [0.38, 0.93], [0.62, 0.96]
    canvas["children"] += [
        screen_image("ThreeLineBar", *bar, (0.15, 0.15, 0.15, 0.8)),
        hidden(screen_image("FourLineBar", *bar, (0.15, 0.15, 0.15, 0.8), children=[
            hidden(screen_image("Fill", [0, 0], [0.25, 1], (0.7, 0.1, 0.1, 0.9)))]))]


def trinket(name, position, color):
    return box(name, position, [0.16, 0.03, 0.05], color, "metal", collider=False)


def walk4(w):
    w.note("the chest by the entry and its key belong to the last stage; past the doorway they are gone and the key is here")
    w.walk(2, 4.6)
    w.expect(hidden=["OldChest", "OldKey", "OldCrone", "Canvas/ThreeLineBar", "StageSwap"],
             shown=["NewChest", "Key1", "AtticAxe", "Canvas/FourLineBar/Fill"])


STAGES = {
    1: {"extras": stage1, "clips": STAGE1_CLIPS, "before_key": walk1},
    2: {"extras": stage2, "clips": STAGE2_CLIPS, "before_key": walk2},
    3: {"extras": stage3, "clips": STAGE3_CLIPS, "controllers": STAGE3_CONTROLLERS, "before_key": walk3},
    4: {"extras": stage4, "before_key": walk4},
}
