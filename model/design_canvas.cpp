#include "model/design_canvas.h"

namespace kelvor {

DesignCanvasState DesignCanvas;

}  // namespace kelvor
