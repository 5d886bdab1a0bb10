#include "web/web_program.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/main_loop.h"
#include "app/start_up.h"

namespace whirligo {

namespace {

Pace::Nanos Nanos(double seconds) {
  return std::chrono::duration_cast<Pace::Nanos>(std::chrono::duration<double>(seconds));
}

}  // namespace

WebProgram::WebProgram(const StartOptions& options)
    : options_(options), plan_(PlanPage(window_, options.fit, options.scale, OrbitRoom())) {
  NewRun();
}

void WebProgram::NewRun() {
  device_ = std::make_unique<WebDevice>(options_.speed);
  device_->SetFittedScreen(plan_.fitted ? std::optional(plan_.grid) : std::nullopt);
  console_ = std::make_unique<TextConsole>(*device_);
  state_ = std::make_unique<ProgramState>();
  phase_ = Phase::kNew;
  endShown_ = false;
  paceFrames_ = 0;
}

void WebProgram::Start(double now) {
  started_ = now;
  device_->SetUptime(0.0);
  // The run's start and end are the terminal's; the main loop between them
  // runs here frame by frame.
  BeginRun(options_, *state_, *console_);
  device_->Input().Start(Nanos(now));
  phase_ = Phase::kRunning;
}

void WebProgram::End() {
  EndRun(*state_, *console_);
  phase_ = Phase::kEnded;
}

bool WebProgram::Frame(double now) {
  if (phase_ == Phase::kNew) Start(now);
  if (phase_ == Phase::kEnded) {
    if (endShown_) return false;
    endShown_ = true;
    ++frames_;
    return true;
  }
  device_->SetUptime(now - started_);
  const bool begun = device_->Input().Advance(Nanos(now));
  ProgramState& state = *state_;
  while (state.running && passes_ != passLimit_ && device_->GrantPass()) {
    RunPass(state, *console_);
    ++passes_;
  }
  if (!state.running) {
    End();
    endShown_ = true;
    ++frames_;
    return true;
  }
  const bool shown = begun && paceFrames_++ % frameStride_ == 0;
  if (shown) ++frames_;
  return shown;
}

OrbitOffset WebProgram::Orbit() const {
  if (OrbitRoom() == 0) return {};
  return OrbitAt(static_cast<long long>(std::floor(device_->Uptime() / options_.orbitStep)));
}

void WebProgram::SetFramesShown(int perSecond) {
  frameStride_ = std::max(1, kFramesPerSecond / std::clamp(perSecond, 1, kFramesPerSecond));
}

void WebProgram::Key(std::string key, bool repeat) {
  lastKey_ = key;
  // A kiosk's display goes on whatever is pressed.
  if (options_.kiosk) return;
  if (phase_ == Phase::kEnded) {
    if (!repeat) NewRun();
    return;
  }
  device_->QueueKey(std::move(key));
}

void WebProgram::Pointer(bool click) {
  if (options_.kiosk) return;
  if (phase_ == Phase::kEnded) {
    if (click) NewRun();
    return;
  }
  if (options_.screensaver) device_->QueueKey("\x1b");
}

void WebProgram::SetWindow(PageWindow window) {
  window_ = window;
  plan_ = PlanPage(window, options_.fit, options_.scale, OrbitRoom());
  device_->SetFittedScreen(plan_.fitted ? std::optional(plan_.grid) : std::nullopt);
}

}  // namespace whirligo
