/*
 * Keeps a list of drawing calls, each with its arguments and the colours, line style and write
 * mode in force when it began. A RecordedCall object on a primitive's stack enters the call and
 * holds the depth up until it is destroyed, which keeps nested primitives out of the list.
 * Starting empties the list; stopping leaves it readable.
 */
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_private.h"

namespace kelvor::platform {

namespace {

struct DrawingRecordState {
  bool On = false;
  int Depth = 0;  // primitives running: only the outermost is entered
  std::vector<DrawingCall> Calls;
};
DrawingRecordState DrawingRecord;

void Enter(const char* primitive, std::vector<int> arguments, const std::string& text) {
  if (!DrawingRecord.On || DrawingRecord.Depth > 0) return;
  DrawingCall call;
  call.Primitive = primitive;
  call.Arguments = std::move(arguments);
  call.Text = text;
  call.Colour = Graphics.Colour;
  call.FillColour = Graphics.FillColour;
  call.LinePattern = Graphics.LinePattern;
  call.Thickness = Graphics.Thickness;
  call.Write = Graphics.Write;
  DrawingRecord.Calls.push_back(std::move(call));
}

}  // namespace

RecordedCall::RecordedCall(const char* primitive, std::initializer_list<int> arguments, const std::string& text) {
  Enter(primitive, std::vector<int>(arguments), text);
  // Raised after Enter, which would otherwise take the call itself for a nested one. It counts
  // even while the record is off, so the destructor's decrement always matches.
  ++DrawingRecord.Depth;
}

RecordedCall::RecordedCall(const char* primitive, std::span<const GraphicsPoint> points) {
  std::vector<int> arguments;
  for (const GraphicsPoint& p : points) {
    arguments.push_back(p.X);
    arguments.push_back(p.Y);
  }
  Enter(primitive, std::move(arguments), "");
  ++DrawingRecord.Depth;
}

RecordedCall::~RecordedCall() { --DrawingRecord.Depth; }

void StartDrawingRecord() {
  DrawingRecord.Calls.clear();
  DrawingRecord.On = true;
}

void StopDrawingRecord() { DrawingRecord.On = false; }

const std::vector<DrawingCall>& RecordedDrawingCalls() { return DrawingRecord.Calls; }

}  // namespace kelvor::platform
