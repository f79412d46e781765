# The same room as ours (boxes.json, written by room.py), a capsule walked
# with the same input pattern at 50 physics steps a second, and one 6 m ray
# a frame; or N trivial scripts, static boxes or bare nodes. Prints the mean
# frame time after a warm-up and quits.
#   godot3-server --fixed-fps 60 --path DIR mode=walk|stand|scripts|statics|bare [count=N] [frames=N]
extends Spatial

const WARMUP = 120
const WALK_SPEED = 2.4
const EYE = 0.7

var mode = "walk"
var count = 0
var frames = 3000
var frame = 0
var started = 0
var walker = null
var fall = 0.0

func _ready():
	for a in OS.get_cmdline_args():
		if a.begins_with("mode="):
			mode = a.substr(5, a.length())
		elif a.begins_with("count="):
			count = int(a.substr(6, a.length()))
		elif a.begins_with("frames="):
			frames = int(a.substr(7, a.length()))
	if mode == "walk" or mode == "stand":
		build_room()
		add_walker()
	else:
		build_scaling()

func add_box(centre, half, rotation):
	var body = StaticBody.new()
	var shape = CollisionShape.new()
	var box = BoxShape.new()
	box.extents = half
	shape.shape = box
	body.add_child(shape)
	body.transform = Transform(Basis(rotation), centre)
	add_child(body)

func build_room():
	var f = File.new()
	f.open("res://boxes.json", File.READ)
	var boxes = parse_json(f.get_as_text())
	f.close()
	for b in boxes:
		var r = b.rotation
		add_box(Vector3(b.centre[0], b.centre[1], b.centre[2]), Vector3(b.half[0], b.half[1], b.half[2]),
				Quat(r[0], r[1], r[2], r[3]))

func add_walker():
	walker = KinematicBody.new()
	var shape = CollisionShape.new()
	var capsule = CapsuleShape.new()
	capsule.radius = 0.35
	capsule.height = 1.8 - 2 * 0.35  # Godot's height leaves out the two caps
	shape.shape = capsule
	shape.rotation_degrees = Vector3(90, 0, 0)  # Godot's capsule lies along z
	walker.add_child(shape)
	walker.translation = Vector3(0, 0.9, -1.6)
	add_child(walker)

# As bench_world's scaling levels: a grid from (30, 0.25, 30), one metre apart.
func build_scaling():
	var side = 1 + int(sqrt(count))
	add_box(Vector3(20, -0.5, 20), Vector3(20, 0.5, 20), Quat())
	for i in range(count - 1):
		var at = Vector3((i % side) + 30.0, 0.25 + (i / side / side), ((i / side) % side) + 30.0)
		if mode == "statics":
			add_box(at, Vector3(0.25, 0.25, 0.25), Quat())
		else:
			var node
			if mode == "scripts":
				node = Node.new()
				node.set_script(preload("res://idle.gd"))
			else:
				node = Spatial.new()
				node.translation = at
			add_child(node)

func _physics_process(delta):
	if walker == null:
		return
	var v = Vector3.ZERO
	if mode == "walk":
		var back = (frame / 120) % 2 == 1
		var forward = -1.0 if back else 1.0
		var side = 0.5 if (frame / 45) % 3 == 0 else 0.0
		v = Vector3(side, 0, forward).normalized() * WALK_SPEED
	fall = -2.0 if walker.is_on_floor() else fall - 9.81 * 2.0 * delta
	v.y = fall
	walker.move_and_slide(v, Vector3.UP)

func _process(_delta):
	frame += 1
	if walker != null:
		var from = walker.translation + Vector3(0, EYE, 0)
		get_world().direct_space_state.intersect_ray(from, from + Vector3(0, 0, 6))
	if frame == WARMUP:
		started = OS.get_ticks_usec()
	elif frame == WARMUP + frames:
		print("frame_us %f" % (float(OS.get_ticks_usec() - started) / frames))
		get_tree().quit()
