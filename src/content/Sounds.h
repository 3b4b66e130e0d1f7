#pragma once
// Every sound of the game is synthesised by this code at start-up; none is loaded.
#include <string_view>
#include <vector>

namespace content {

struct Sound {
  int sampleRate = 22050;
  std::vector<float> samples;  // mono, -1..1
  bool loop = false;
  float seconds() const { return float(samples.size()) / float(sampleRate); }
};

// Makes the clip known by its field name (e.g. "whistleSound", "backGroundMusic"); names
// starting with "dive" or "firework" pick those families, a trailing digit the variant.
// An unknown name gives a short soft click.
Sound makeSound(std::string_view clipName);

}  // namespace content
