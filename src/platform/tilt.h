#pragma once

#include "platform/event.h"

struct _SDL_Sensor;

namespace kk::platform {

/// Reads the accelerometer. Where there is none, the arrow keys turn an imaginary upright phone so
/// that things fall the way they point.
class TiltSensor {
 public:
  TiltSensor();
  ~TiltSensor();
  TiltSensor(const TiltSensor&) = delete;
  TiltSensor& operator=(const TiltSensor&) = delete;

  Event Read();

 private:
  Event ReadArrowKeys();

  _SDL_Sensor* sensor_ = nullptr;
  float angle_ = 0;  // Of gravity, anticlockwise from straight down, in radians.
  std::uint64_t lastReadMs_ = 0;
};

/// Keeps the gyroscope running for as long as it lives, where there is one.
class Gyroscope {
 public:
  Gyroscope();
  ~Gyroscope();
  Gyroscope(const Gyroscope&) = delete;
  Gyroscope& operator=(const Gyroscope&) = delete;

 private:
  _SDL_Sensor* sensor_ = nullptr;
  bool started_ = false;
};

}  // namespace kk::platform
