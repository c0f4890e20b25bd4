#include "engine/app/FrameTicker.h"

#include "engine/app/Application.h"

namespace engine {

FrameTicker::FrameTicker(Application& app, RealTimeSource& realTime)
    : app(app), realTime(realTime), last(realTime.NowSeconds()) {}

void FrameTicker::Tick() {
    const double now = realTime.NowSeconds();
    app.Step(now - last);  // a clock that stepped back gives an empty frame, not a negative one
    last = now;
}

}  // namespace engine
