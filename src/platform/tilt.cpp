/*
 * Produces Tilt events that say which way gravity pulls, in g. Read uses the first accelerometer
 * the constructor could open; with none, or when a reading fails, ReadArrowKeys swings a
 * remembered angle towards the held keys. That swing depends on the time since the last such
 * reading, so its speed does not follow the frame rate.
 */
#include "platform/tilt.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kk::platform {
namespace {

// At this rate a quarter turn takes about 524 ms.
constexpr float kTurnRadiansPerMs = 0.003f;

}  // namespace

TiltSensor::TiltSensor() : lastReadMs_(SDL_GetTicks64()) {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
  }
}

TiltSensor::~TiltSensor() {
  if (sensor_) SDL_SensorClose(sensor_);
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

Gyroscope::Gyroscope() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  // SDL counts the starts of a subsystem, so the destructor gives back only one that succeeded.
  started_ = true;
  for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) sensor_ = SDL_SensorOpen(i);
  }
}

Gyroscope::~Gyroscope() {
  if (sensor_) SDL_SensorClose(sensor_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

Event TiltSensor::Read() {
  float force[3];
  if (!sensor_ || SDL_SensorGetData(sensor_, force, 3) != 0) return ReadArrowKeys();
  // The sensor reports the force that holds the phone up; games want the way things fall.
  const float toG = -1 / SDL_STANDARD_GRAVITY;
  return {.kind = Event::Kind::Tilt, .x = force[0] * toG, .y = force[1] * toG, .z = force[2] * toG};
}

Event TiltSensor::ReadArrowKeys() {
  const Uint8* held = SDL_GetKeyboardState(nullptr);
  // Opposite keys cancel out. With none held, atan2(0, 0) is 0, so gravity swings back to straight
  // down.
  const auto right = static_cast<float>(held[SDL_SCANCODE_RIGHT] - held[SDL_SCANCODE_LEFT]);
  const auto down = static_cast<float>(held[SDL_SCANCODE_DOWN] - held[SDL_SCANCODE_UP]);
  // Brings the difference between -pi and pi, to turn the shorter way: from 3 to -1.57 is -4.57,
  // which becomes 1.71.
  const float turn = std::remainder(std::atan2(right, down) - angle_, 2 * std::numbers::pi_v<float>);

  const std::uint64_t now = SDL_GetTicks64();
  // After 16 ms the angle may move by 0.048 at most.
  const float reach = kTurnRadiansPerMs * static_cast<float>(now - std::exchange(lastReadMs_, now));
  angle_ += std::clamp(turn, -reach, reach);
  return {.kind = Event::Kind::Tilt, .x = std::sin(angle_), .y = -std::cos(angle_)};
}

}  // namespace kk::platform
