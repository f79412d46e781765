"""What a level sounds like beyond its props: the Crone's own sounds, the
rooms' reverb zones, the chase layer of the music and the scares' stingers.
Shared by the level generators; the Crone prefab in
assets/scenes/prefabs/props.json carries the same voice."""

# The Crone heard: her steps at her feet, breath and cries at her head. A
# level whose player has a FootStepSound lends her its floors' clips
# (CRONE_FLOORS); elsewhere she steps on wood.
CRONE_VOICE = {"type": "CroneVoice", "steps": "./Steps", "breath": "./Breath", "voice": "./Voice"}
CRONE_FLOORS = {"type": "CroneVoice", "footsteps": "Player"}


def crone_sounds():
    """The children that hold the Crone's sounds."""
    # Her steps carry through the house as a heavy tread should: twice the
    # clips' level (the distance brings them down from there).
    return [{"name": "Steps", "position": [0, 0.1, 0], "components": [{"type": "AudioSource", "volume": 2}]},
            {"name": "Breath", "position": [0, 1.6, 0], "components": [
                {"type": "AudioSource", "clip": "crone_breath", "loop": True, "playOnCreate": True, "bus": "voice",
                 "volume": 0.7}]},
            {"name": "Voice", "position": [0, 1.6, 0], "components": [{"type": "AudioSource", "bus": "voice"}]}]


def reverb_zone(name, centre, size, preset, blend=1.0):
    """A box of one room's reverb: "room", "hall", "basement" or "outdoors"."""
    return {"name": name, "position": [round(v, 3) for v in centre], "components": [
        {"type": "ReverbZone", "preset": preset, "size": [round(v, 3) for v in size], "blend": blend}]}


def ambience(clip, volume, pitch=1.0):
    """The level's bed, flat, on the ambience bus."""
    source = {"type": "AudioSource", "clip": clip, "loop": True, "playOnCreate": True, "spatialBlend": 0,
              "volume": volume, "bus": "ambience"}
    if pitch != 1.0:
        source["pitch"] = pitch
    return {"name": "Ambience", "components": [source]}


def chase_music(crones, volume=0.8):
    """The chase layer: rises while any of the Crones chases."""
    return {"name": "ChaseMusic", "components": [
        {"type": "ChaseMusic", "crones": list(crones), "layer": "ChaseMusic", "fullVolume": volume},
        {"type": "AudioSource", "clip": "chase_layer", "loop": True, "spatialBlend": 0, "bus": "music", "volume": 0}]}


def stinger(cue, volume=0.8):
    """A stinger under the scare whose sound is on the object `cue`."""
    name = "Stinger" + cue.replace("/", "")
    return {"name": name, "components": [
        {"type": "Stinger", "cue": cue, "stinger": name},
        {"type": "AudioSource", "clip": "stinger", "spatialBlend": 0, "bus": "music", "ducks": True, "volume": volume}]}
