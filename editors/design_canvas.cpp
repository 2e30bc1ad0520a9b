#include "editors/design_canvas.h"

namespace kelvor {

DesignCanvasState DesignCanvas;

}  // namespace kelvor
