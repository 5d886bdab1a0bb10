// Burn-in care for a screen left on for hours, in every edition that draws
// pixels: the picture's place follows an orbit, a font pixel a step, along
// the top edge of a square of kOrbitSpan font pixels, down the right, back
// along the bottom and up the left. On either axis it goes further than the
// widest stroke of the frame's glyphs (the double rules' two strokes and
// their gap take 5 font pixels), so every pixel the frame lights is dark at
// some step. A host keeps a margin of kOrbitSpan font pixels for it and
// takes a step a minute (StartOptions::orbitStep); the orbit moves the
// picture only, so a run draws the same wherever the picture is.
#pragma once

namespace whirligo {

inline constexpr int kOrbitSpan = 6;
inline constexpr int kOrbitSteps = 4 * kOrbitSpan;

struct OrbitOffset {
  int x = 0;
  int y = 0;

  friend bool operator==(const OrbitOffset&, const OrbitOffset&) = default;
};

// The offset at a step of the orbit (any step; the orbit repeats every
// kOrbitSteps), each coordinate from 0 to kOrbitSpan.
OrbitOffset OrbitAt(long long step);

}  // namespace whirligo
