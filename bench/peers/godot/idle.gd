# The cheapest script there is: clears an array every frame.
extends Node

var scratch = []

func _process(_delta):
	scratch.clear()
