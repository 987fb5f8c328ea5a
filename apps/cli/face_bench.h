// The cost of composing Zimbor's face: every part set, drawn into the face texture by the GL renderer
// offscreen (the software canvas where no context can be made), as the wardrobe does at each change.
#pragma once

namespace cli {

// Milliseconds of one composition, the median of many, the device's work included.
double MeasureFaceComposeMs();

}  // namespace cli
