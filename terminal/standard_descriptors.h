// The three standard descriptors, made sure of before anything else opens
// one: a program started with one of them closed would otherwise get a
// descriptor of its own in that place (its terminal output taken for the
// keyboard, say).
#pragma once

namespace whirligo {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null
// (standard input for reading, the others for writing).
void OpenClosedStandardDescriptors();

}  // namespace whirligo
