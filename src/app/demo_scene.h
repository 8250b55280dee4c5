#pragma once

namespace torvane {

// A showcase of the engine, measured by the frame benchmark: a train of meshing gears turning
// on a board, a button that reverses them and a text. A tap on a gear powers it up (a new look
// and number, a burst of sparks, a sound). It shows that input, the world and UI drawing,
// particles, tweens and sound work together.
void BuildDemoScene();

}  // namespace torvane
