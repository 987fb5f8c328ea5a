// The cost of composing Zimbor's face: every part set, drawn into the face texture by the GL renderer
// offscreen (the software canvas where no context can be made), as the wardrobe does at each change;
// and the memory Zimbor's worn face takes while it is composed.
#pragma once

namespace cli {

// Milliseconds of one composition, the median of many, the device's work included.
double MeasureFaceComposeMs();
// Kilobytes of heap in use at the peak of composing the worn face (every part worn), above what was in
// use before: the part pictures the composition holds at once.
double MeasureFaceComposePeakKb();

}  // namespace cli
