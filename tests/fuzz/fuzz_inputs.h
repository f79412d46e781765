#pragma once
// What each fuzzer feeds its bytes to. Shared by the libFuzzer programs
// (libfuzzer_main.cc, built with clang) and by the corpus replay test that
// runs in every build, so every case in corpus/ stays fixed.
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The bytes as a scene file, loaded, then two frames of the loaded world.
void Scene(const std::uint8_t* data, std::size_t size);
// The bytes as prefs.json in a data folder of its own: read, one key
// written, saved at the end of a frame.
void Prefs(const std::uint8_t* data, std::size_t size);
// The bytes as a scenario file, run headless in a data folder of its own.
void Scenario(const std::uint8_t* data, std::size_t size);
// The bytes as a PNG: decoded within the limits, and a picture that decodes
// survives being saved and read again unchanged.
void Image(const std::uint8_t* data, std::size_t size);
// The bytes as a WAV: parsed, and as a clip under assets/sounds that a scene
// names and plays for a few frames.
void Sound(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
